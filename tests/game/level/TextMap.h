// Level maps for tests, drawn as text: one string per row, top row first.
//
//   '#' land   '=' block   '?' coin block   'L' hidden extra-life block
//   'X' brick
//   'P' pipe   'T' trap    'C' coin         'F' flagpole    '.' nothing
//   'B' the hero's birth point    'E' the final point
//   'S' and 'N' the boss arena's start and end    'K' a skeleton boss
//   'G' a generic boss   'Q' the flag point   'R' the bridge's first cell
//   (the objects stand in empty cells)
//
// Tiles are 40 x 40 px; the tile set's picture does not exist, so nothing
// is drawn, which the game allows.
#pragma once

#include <string>
#include <utility>
#include <vector>

constexpr int kTextMapTile = 40;

// One more object of the "objects" group, in the cell (col, row), with its
// properties as text.
struct TextMapObject {
    std::string name, type;
    int col, row;
    std::vector<std::pair<std::string, std::string>> properties;
};

// The TMX text of the map.
std::string textMapTmx(const std::vector<std::string>& rows, const std::vector<TextMapObject>& objects = {});
