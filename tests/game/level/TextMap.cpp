/*
 * Turns a level drawn as rows of characters into the text of a TMX map, so that tests can write
 * small levels by hand. A character can be a tile, which goes into the one layer that lists it, or
 * a marker, which becomes an object in that cell; others leave the cell empty. The layers are
 * written first, then the markers row by row, then the objects passed in by the caller. Tile
 * numbers come from a character's place in the tile order, and the tile properties in the header
 * rely on that same order.
 */
#include "TextMap.h"

#include <cstring>

namespace {

// A layer with no symbols is still written, filled with zeros, because the game asks for it by
// name.
struct LayerDef {
    const char* name;
    const char* symbols;   // the symbols drawn on this layer
};
// Every layer the game asks for, in draw order.
constexpr LayerDef kLayers[] = {
    {"cloud", ""}, {"block", "=?LX"}, {"pipe", "P"}, {"land", "#"},
    {"trap", "T"}, {"coin", "C"},    {"flagpole", "F"},
};
// Local tile ids by symbol (GID = id + 1).
constexpr const char* kTileOrder = "#=?LPTCFX";

// The GID is the place in kTileOrder plus one: '#' gives 1, '?' gives 3 and 'X' gives 9. Other
// characters give 0, the empty cell. The extra test on symbol is needed because strchr also finds
// the terminating zero.
int gidOf(char symbol) {
    const char* at = std::strchr(kTileOrder, symbol);
    return at && symbol ? int(at - kTileOrder) + 1 : 0;
}

std::string objectXml(int id, const std::string& name, const std::string& type, int col, int row,
                      const std::vector<std::pair<std::string, std::string>>& properties = {}) {
    // Stored at the cell's top-left: the game then finds the object in that cell.
    const std::string t = std::to_string(kTextMapTile);
    // Names, types and values go in as they are, so they must not hold characters that XML needs
    // escaped.
    std::string xml = "  <object id=\"" + std::to_string(id) + "\" name=\"" + name + "\" type=\"" + type +
                      "\" x=\"" + std::to_string(col * kTextMapTile) + "\" y=\"" +
                      std::to_string(row * kTextMapTile) + "\" width=\"" + t + "\" height=\"" + t + "\"";
    if (properties.empty()) return xml + "/>\n";
    xml += "><properties>";
    for (const auto& [key, value] : properties)
        xml += "<property name=\"" + key + "\" value=\"" + value + "\"/>";
    return xml + "</properties></object>\n";
}

}  // namespace

std::string textMapTmx(const std::vector<std::string>& rows, const std::vector<TextMapObject>& objects) {
    const int height = int(rows.size());
    // The first row sets the width for the whole map, so the other rows must be at least as long.
    // No rows give a map of size 0 by 0.
    const int width = height ? int(rows[0].size()) : 0;
    const std::string w = std::to_string(width), h = std::to_string(height);
    const std::string t = std::to_string(kTextMapTile);
    // The tile ids 2, 3 and 8 are the places of '?', 'L' and 'X' in kTileOrder, so a change of
    // that order must be made here too. The image is nine tiles of 40 wide.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
                      w + "\" height=\"" + h + "\" tilewidth=\"" + t + "\" tileheight=\"" + t +
                      "\" infinite=\"0\">\n"
                      " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"" + t + "\" tileheight=\"" + t +
                      "\" tilecount=\"9\" columns=\"9\">\n"
                      "  <image source=\"tiles.png\" width=\"360\" height=\"40\"/>\n"
                      "  <tile id=\"2\"><properties><property name=\"blockType\" value=\"1\"/></properties></tile>\n"
                      "  <tile id=\"3\"><properties><property name=\"blockType\" value=\"5\"/></properties></tile>\n"
                      "  <tile id=\"8\"><properties><property name=\"blockType\" value=\"2\"/></properties></tile>\n"
                      " </tileset>\n";
    int id = 1;
    for (const LayerDef& layer : kLayers) {
        xml += " <layer id=\"" + std::to_string(id++) + "\" name=\"" + layer.name + "\" width=\"" + w +
               "\" height=\"" + h + "\"><data encoding=\"csv\">\n";
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const char s = rows[r][c];
                // A marker such as 'B' is in no layer's symbols, so its cell is 0 on every layer.
                const bool here = s != '.' && std::strchr(layer.symbols, s);
                xml += std::to_string(here ? gidOf(s) : 0);
                // The comma follows each value but the very last, also across line ends, as the
                // CSV data needs.
                if (r + 1 < height || c + 1 < width) xml += ",";
            }
            xml += "\n";
        }
        xml += "</data></layer>\n";
    }
    // The object group takes the next id after the layers, while the objects are numbered on their
    // own from 1.
    xml += " <objectgroup id=\"" + std::to_string(id++) + "\" name=\"objects\">\n";
    int objectId = 1;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const char* name = "others";
            const char* type = nullptr;
            // Only marker characters reach the call below; tiles and dots go on to the next cell.
            switch (rows[r][c]) {
            case 'B': type = "BirthPoint"; break;
            case 'E': type = "finalpoint"; break;
            case 'S': type = "bossstartpos"; break;
            case 'N': type = "bossendpos"; break;
            case 'K': name = "enemy"; type = "boss_tortoise"; break;
            case 'G': name = "enemy"; type = "boss"; break;
            case 'Q': type = "flagpoint"; break;
            case 'R': type = "bridgestartpos"; break;
            default: continue;
            }
            xml += objectXml(objectId++, name, type, c, r);
        }
    }
    // These can share a cell with a tile, as a reward does with its block, which one character in
    // the rows could not express.
    for (const TextMapObject& o : objects) xml += objectXml(objectId++, o.name, o.type, o.col, o.row, o.properties);
    xml += " </objectgroup>\n</map>\n";
    return xml;
}
