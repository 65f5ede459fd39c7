// The text form of a level, parsed but not yet checked against the tile and
// object catalogues.
//
//   ; a comment line (also after any header or object line)
//   level adventure 1        mode (adventure, challenge, boss) and number
//   style tree               tile set style (tree, sand, water, fire)
//   size 200 12              width and height in cells
//   map                      then exactly `height` rows of `width` characters
//   ...
//   objects                  then one object per line:
//   enemy tortoise 40,9 worldType=0     name, type, cell (column,row), properties
//
// Rows count from the top (row 0), columns from the left, as in the map grid.
#pragma once

#include <string>
#include <vector>

namespace levels {

// Line and column (from 1) of a token in the source.
struct SourcePlace {
    int line = 0;
    int column = 0;
};

struct PropertySource {
    std::string key;
    std::string value;
    SourcePlace place;
};

struct ObjectSource {
    std::string name;
    std::string type;
    int column = 0;  // cell column
    int row = 0;     // cell row, 0 = top
    std::vector<PropertySource> properties;
    SourcePlace place;      // the name token
    SourcePlace cellPlace;  // the cell token
};

struct LevelSource {
    std::string file;
    std::string mode;
    int number = 0;
    SourcePlace levelPlace;
    std::string style;
    SourcePlace stylePlace;
    int width = 0;   // cells
    int height = 0;  // cells
    SourcePlace sizePlace;
    std::vector<std::string> rows;  // `height` rows of `width` characters
    int firstRowLine = 0;           // source line of rows[0]
    std::vector<ObjectSource> objects;
    int objectsLine = 0;  // line of the "objects" keyword, 0 when absent
    int lineCount = 0;
};

// Parses `text` read from `file`; throws LevelError on a malformed source.
LevelSource parseLevelSource(const std::string& file, const std::string& text);

// Reads and parses a file; throws LevelError when it cannot be read.
LevelSource readLevelSource(const std::string& path);

}  // namespace levels
