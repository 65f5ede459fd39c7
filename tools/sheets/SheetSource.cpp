/*
 * Turns a sheet description into a SheetSource line by line: readSheetSource passes each line to
 * statement, which goes by its first word and fills `out`. A refused line sets `error` through
 * fail and makes the whole read fail. checkFramesInside is a separate step for later, because it
 * needs the picture's size, which the description does not give.
 */
#include "SheetSource.h"

#include "SourceLines.h"
#include "ToolPaths.h"

namespace sheets {

namespace {

// Always returns false, so a caller can set the error and leave in one statement.
bool fail(std::string& error, const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
}

// One description line into `out`; `sourceDir` is where the art lies.
bool statement(const std::string& sourceDir, SheetSource& out, std::string& error, const std::string& where,
               const std::string& word, std::istringstream& words) {
    using tools::nothingLeft;
    if (word == "art") {
        std::string name;
        // A surplus word is refused as well as a missing one, so a file name with a space in it
        // does not pass.
        if (!(words >> name) || !nothingLeft(words)) return fail(error, where, "expected \"art <file.svg>\"");
        out.artPath = sourceDir + "/" + name;
        return true;
    }
    if (word == "sheet") {
        if (!(words >> out.sheetPath) || !nothingLeft(words))
            return fail(error, where, "expected \"sheet <path without extension>\"");
        if (!tools::staysInside(out.sheetPath)) return fail(error, where, "the sheet must lie inside the asset dir");
        return true;
    }
    if (word == "frame") {
        FrameSource frame;
        frame.where = where;
        if (!(words >> frame.name >> frame.x >> frame.y >> frame.width >> frame.height) || !nothingLeft(words) ||
            frame.width <= 0 || frame.height <= 0)
            return fail(error, where, "expected \"frame <name> <x> <y> <w> <h>\" with w and h above 0");
        // Compares with the frames read so far, so the error names the line of the second use.
        for (const auto& other : out.frames)
            if (other.name == frame.name) return fail(error, where, "frame " + frame.name + " named twice");
        out.frames.push_back(frame);
        return true;
    }
    return fail(error, where, "unknown word \"" + word + "\"");
}

}  // namespace

bool readSheetSource(const std::string& path, SheetSource& out, std::string& error) {
    const std::string sourceDir = tools::directoryOf(path);
    const bool read = tools::readSourceLines(
        path, tools::Comments::AnyHash, error,
        [&](const std::string& where, const std::string& word, std::istringstream& words) {
            return statement(sourceDir, out, error, where, word, words);
        });
    if (!read) return false;
    // No single line can show that a statement is absent, so this waits for the end and the error
    // names just the file.
    if (out.artPath.empty() || out.sheetPath.empty() || out.frames.empty())
        return fail(error, path, "needs art, sheet and frames");
    return true;
}

bool checkFramesInside(const SheetSource& sheet, int artWidth, int artHeight, std::string& error) {
    // A frame may touch the edges: in a picture 100 wide, x 90 with width 10 fits, as 90 is not
    // above 100 - 10, while x 91 fails. A frame wider than the picture makes the limit negative
    // and fails even at x 0.
    for (const auto& frame : sheet.frames) {
        // compared as differences, so no sum of two large numbers can overflow
        if (frame.x < 0 || frame.y < 0 || frame.x > artWidth - frame.width || frame.y > artHeight - frame.height) {
            error = frame.where + ": frame " + frame.name + " lies outside " +
                    sheet.artPath + " (" + std::to_string(artWidth) + " x " + std::to_string(artHeight) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace sheets
