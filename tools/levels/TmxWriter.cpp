/*
 * Streams a compiled level into one string as TMX text. writeTmx opens the map element and has the
 * helpers append tile sets, layers and objects in turn, so the order of its calls is the order of
 * elements in the file. Text from the level passes through escaped(); sizes, GIDs and object ids
 * go out as the level gives them, unchecked.
 */
#include "TmxWriter.h"

#include <sstream>

namespace levels {

namespace {

// Level names, types and property values come from checked tokens, but the
// writer does not rely on it.
std::string escaped(const std::string& text) {
    // One pass over the input, so the ampersand of an inserted entity is not escaped again. Single
    // quotes can stay, as attribute values are written in double quotes.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

void writeTileSet(std::ostream& out, const TileSetInfo& set) {
    out << " <tileset firstgid=\"" << set.firstGid << "\" name=\"" << escaped(set.name) << "\" tilewidth=\""
        << kTileSize << "\" tileheight=\"" << kTileSize << "\" tilecount=\"" << set.tileCount << "\" columns=\""
        << set.columns << "\">\n";
    // The height rounds up to whole rows: 7 tiles in 4 columns take 2 rows, so the image is 160 x
    // 80 pixels.
    out << "  <image source=\"" << escaped(set.image) << "\" width=\"" << set.imageWidth() << "\" height=\""
        << set.imageHeight() << "\"/>\n";
    // These ids are local to the set, not GIDs: id 2 in a set with firstGid 8 is GID 10 in the
    // layers.
    for (const auto& [id, blockType] : set.blockTypes) {
        out << "  <tile id=\"" << id << "\">\n   <properties>\n    <property name=\"blockType\" value=\""
            << escaped(blockType) << "\"/>\n   </properties>\n  </tile>\n";
    }
    out << " </tileset>\n";
}

void writeLayer(std::ostream& out, const TileLayers& layers, LayerId layer) {
    const int id = static_cast<int>(layer) + 1;
    out << " <layer id=\"" << id << "\" name=\"" << layerName(layer) << "\" width=\"" << layers.width
        << "\" height=\"" << layers.height << "\">\n  <data encoding=\"csv\">\n";
    for (int row = 0; row < layers.height; ++row) {
        for (int column = 0; column < layers.width; ++column) {
            out << layers.at(layer, column, row);
            // Row ends need a comma too; just the layer's last cell goes without. A 3 x 2 layer
            // gets 5 commas.
            const bool last = row + 1 == layers.height && column + 1 == layers.width;
            if (!last) out << ',';
        }
        out << '\n';
    }
    out << "</data>\n </layer>\n";
}

void writeObject(std::ostream& out, const PlacedObject& object) {
    out << "  <object id=\"" << object.id << "\" name=\"" << escaped(object.name) << "\" type=\""
        << escaped(object.type) << "\" x=\"" << object.x << "\" y=\"" << object.y << "\" width=\"" << kTileSize
        << "\" height=\"" << kTileSize << "\"";
    if (object.properties.empty()) {
        out << "/>\n";
        return;
    }
    out << ">\n   <properties>\n";
    for (const PlacedProperty& property : object.properties) {
        out << "    <property name=\"" << escaped(property.key) << "\" type=\""
            << (property.kind == PropertyKind::Int ? "int" : "float") << "\" value=\"" << escaped(property.value)
            << "\"/>\n";
    }
    out << "   </properties>\n  </object>\n";
}

}  // namespace

std::string writeTmx(const CompiledLevel& level) {
    std::ostringstream out;
    // The tile layers take ids 1 to 7, so the object group gets 8 and nextlayerid is 9.
    const int objectGroupId = kLayerCount + 1;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
        << level.layers.width << "\" height=\"" << level.layers.height << "\" tilewidth=\"" << kTileSize
        << "\" tileheight=\"" << kTileSize << "\" infinite=\"0\" nextlayerid=\"" << objectGroupId + 1
        << "\" nextobjectid=\"" << level.objects.size() + 1 << "\">\n";
    out << " <properties>\n  <property name=\"mode\" value=\"" << escaped(level.mode) << "\"/>\n"
        << "  <property name=\"number\" type=\"int\" value=\"" << level.number << "\"/>\n"
        << "  <property name=\"style\" value=\"" << escaped(level.style) << "\"/>\n </properties>\n";
    for (const TileSetInfo& set : level.tileSets) writeTileSet(out, set);
    // Relies on the LayerId values running from 0 to kLayerCount - 1; a layer added to the enum is
    // written once the count is raised too.
    for (int layer = 0; layer < kLayerCount; ++layer) writeLayer(out, level.layers, static_cast<LayerId>(layer));
    out << " <objectgroup id=\"" << objectGroupId << "\" name=\"objects\">\n";
    for (const PlacedObject& object : level.objects) writeObject(out, object);
    out << " </objectgroup>\n</map>\n";
    return out.str();
}

}  // namespace levels
