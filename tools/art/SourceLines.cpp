/*
 * Splits a text file into statements and passes each to a handler with its place, leading word and
 * remaining words. Comments are cut first, and lines left without a word are skipped.
 */
#include "SourceLines.h"

#include <fstream>

namespace tools {

namespace {

void dropComment(std::string& line, Comments comments) {
    if (comments == Comments::AnyHash) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        return;
    }
    if (const auto first = line.find_first_not_of(" \t"); first != std::string::npos && line[first] == '#')
        line.clear();
}

}  // namespace

bool readSourceLines(const std::string& path, Comments comments, std::string& error, const Statement& statement) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        // Counted before any line is skipped, so reported numbers match the file.
        ++number;
        dropComment(line, comments);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        // The handler has set the error by now, so it is passed on untouched.
        if (!statement(path + ":" + std::to_string(number), word, words)) return false;
    }
    return true;
}

// Reads a word to find out, so call it last.
bool nothingLeft(std::istringstream& rest) {
    std::string extra;
    return !(rest >> extra);
}

}  // namespace tools
