/*
 * Fills a TmxMap from TMX text in one pass of expat, whose three callbacks share a ReadState.
 * `start` appends tile sets, layers and objects to the map, `characters` collects a layer's text,
 * and `end` turns that text into gids. Nested elements go to the last record appended, so the code
 * relies on the document's order: a tile set before its image, a layer before its data. Layer data
 * is read as CSV whatever its encoding attribute says.
 */
#include "TmxReader.h"

#include <expat.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

struct ReadState {
    TmxMap* map;
    std::string text;
    // -1 stands for outside, since 0 is a valid tile id.
    int tileId = -1;                         // inside a tile set's <tile>
    bool inObject = false;
    bool inLayerData = false;
};

// Expat passes names and values in turn, ended by a null pointer, hence the step of two. A missing
// attribute gives an empty string, which `number` turns into 0.
std::string attribute(const char** attributes, const char* name) {
    for (int i = 0; attributes[i]; i += 2)
        if (std::strcmp(attributes[i], name) == 0) return attributes[i + 1];
    return {};
}

// atoi stops at the first character that is not a digit, so a position of "12.5" reads as 12.
int number(const char** attributes, const char* name) { return std::atoi(attribute(attributes, name).c_str()); }

void start(void* data, const char* element, const char** attributes) {
    auto& state = *static_cast<ReadState*>(data);
    TmxMap& map = *state.map;
    const std::string name = element;
    if (name == "map") {
        map.width = number(attributes, "width");
        map.height = number(attributes, "height");
        map.tileWidth = number(attributes, "tilewidth");
        map.tileHeight = number(attributes, "tileheight");
    } else if (name == "tileset") {
        TmxTileSet set;
        set.firstGid = static_cast<unsigned>(number(attributes, "firstgid"));
        set.name = attribute(attributes, "name");
        set.tileCount = number(attributes, "tilecount");
        set.columns = number(attributes, "columns");
        map.tileSets.push_back(set);
    } else if (name == "image") {
        map.tileSets.back().image = attribute(attributes, "source");
        map.tileSets.back().imageWidth = number(attributes, "width");
        map.tileSets.back().imageHeight = number(attributes, "height");
    } else if (name == "tile") {
        state.tileId = number(attributes, "id");
    } else if (name == "layer") {
        map.layers.push_back({attribute(attributes, "name"), number(attributes, "width"), number(attributes, "height"), {}});
    } else if (name == "data") {
        state.inLayerData = true;
        // The buffer is shared by all layers; without this the next layer would begin with the
        // cells of the one before.
        state.text.clear();
    } else if (name == "objectgroup") {
        map.objectGroups.push_back(attribute(attributes, "name"));
    } else if (name == "object") {
        TmxObject object;
        object.id = number(attributes, "id");
        object.name = attribute(attributes, "name");
        object.type = attribute(attributes, "type");
        object.x = number(attributes, "x");
        object.y = number(attributes, "y");
        object.width = number(attributes, "width");
        object.height = number(attributes, "height");
        map.objects.push_back(object);
        state.inObject = true;
    } else if (name == "property") {
        TmxProperty property{attribute(attributes, "type"), attribute(attributes, "value")};
        const std::string key = attribute(attributes, "name");
        // `inObject` and `tileId` tell whose property this is. One that belongs to neither, such
        // as the map's own, is dropped.
        if (state.inObject) map.objects.back().properties[key] = property;
        else if (state.tileId >= 0) map.tileSets.back().tileProperties[state.tileId][key] = property;
    }
}

void end(void* data, const char* element) {
    auto& state = *static_cast<ReadState*>(data);
    const std::string name = element;
    if (name == "data") {
        std::istringstream csv(state.text);
        std::string cell;
        // A cell after a row's end starts with the line break, which strtoul skips. It is parsed
        // as unsigned because flip flags sit in the top bits: 2147483650 is tile 2 with the
        // highest bit set and would not fit an int.
        while (std::getline(csv, cell, ','))
            state.map->layers.back().gids.push_back(static_cast<uint32_t>(std::strtoul(cell.c_str(), nullptr, 10)));
        state.inLayerData = false;
    } else if (name == "tile") {
        state.tileId = -1;
    } else if (name == "object") {
        state.inObject = false;
    }
}

// Expat may hand over one text in several pieces, without a closing zero, so each is appended by
// its length.
void characters(void* data, const char* text, int length) {
    auto& state = *static_cast<ReadState*>(data);
    if (state.inLayerData) state.text.append(text, static_cast<size_t>(length));
}

}  // namespace

// Appends to `map` without clearing it, so pass a fresh one. After a failure it keeps whatever was
// read before the error.
bool readTmx(const std::string& text, TmxMap& map, std::string& error) {
    ReadState state{&map, {}, -1, false, false};
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, start, end);
    XML_SetCharacterDataHandler(parser, characters);
    // The final 1 marks the text as complete, so a document cut short is an error too.
    const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    if (!ok) error = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return ok;
}
