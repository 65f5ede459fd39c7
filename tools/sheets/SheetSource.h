// The text description of one sprite-frame sheet, read from assets-src/sheets/*.sheet.
//
// Lines (# starts a comment):
//   art <file.svg>                      the frames, drawn side by side
//   sheet <path without extension>      output, relative to the asset dir
//   frame <name> <x> <y> <w> <h>        a frame and its rectangle in the SVG, pixels
#pragma once

#include <string>
#include <vector>

namespace sheets {

struct FrameSource {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // in the SVG, pixels
    std::string where;                        // "file:line" of the description line, for errors
};

struct SheetSource {
    std::string artPath;    // beside the description
    std::string sheetPath;  // relative to the asset dir, no extension
    std::vector<FrameSource> frames;
};

// Reads the description; false with `error` naming the file and line of the fault.
bool readSheetSource(const std::string& path, SheetSource& out, std::string& error);

// Every frame lies inside a picture of this size in pixels; false with `error`
// naming the frame's line otherwise.
bool checkFramesInside(const SheetSource& sheet, int artWidth, int artHeight, std::string& error);

}  // namespace sheets
