// A small TMX reader for the tests: what the compiler wrote, read back with expat.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TmxProperty {
    std::string type;  // "" for string
    std::string value;
};

struct TmxTileSet {
    unsigned firstGid = 0;
    std::string name, image;
    int tileCount = 0, columns = 0, imageWidth = 0, imageHeight = 0;
    std::map<int, std::map<std::string, TmxProperty>> tileProperties;
};

struct TmxLayer {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint32_t> gids;
};

struct TmxObject {
    int id = 0;
    std::string name, type;
    int x = 0, y = 0, width = 0, height = 0;
    std::map<std::string, TmxProperty> properties;
};

struct TmxMap {
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    std::vector<TmxTileSet> tileSets;
    std::vector<TmxLayer> layers;
    std::vector<std::string> objectGroups;
    std::vector<TmxObject> objects;
};

// Parses the text; on malformed XML returns false with the expat message.
bool readTmx(const std::string& text, TmxMap& map, std::string& error);
