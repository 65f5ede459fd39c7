/*
 * Turns level text into a LevelSource in one pass, stopping with a LevelError at the first problem
 * found. readLevelSource loads a file and hands its text to parseLevelSource, which builds a
 * Parser for a single parse() call. The constructor cuts the text into lines; parse() takes header
 * lines by keyword, lets readRows consume the grid in one go and, after "objects", gives each
 * later line that has tokens to parseObject. The result gathers in source_, which parse() moves
 * out at the end. Object types, map characters and cell bounds are not judged here.
 */
#include "LevelSource.h"

#include "LevelError.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace levels {

namespace {

struct Token {
    std::string text;
    int column = 0;
};

// Splits a line at spaces and tabs; a ';' starts a comment.
std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        // A ';' ends the line even in the middle of a word, so "a b;c" yields "a" at column 1 and
        // "b" at column 3.
        if (line[i] == ';') break;
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ';') ++i;
        tokens.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return tokens;
}

// Accepts the text only if it is a whole number from end to end: "-4" passes, while "", "+4", "4x"
// and a number too large for int fail.
bool parseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

class Parser {
public:
    Parser(const std::string& file, const std::string& text) : file_(file) {
        source_.file = file;
        std::string line;
        std::istringstream in(text);
        while (std::getline(in, line)) {
            // getline leaves the '\r' of a Windows line end in place; kept, it would count as an
            // extra cell in a map row.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(line);
        }
        source_.lineCount = static_cast<int>(lines_.size());
    }

    LevelSource parse() {
        enum class Section { Header, Objects } section = Section::Header;
        bool sawMap = false;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const int lineNumber = static_cast<int>(i) + 1;
            std::vector<Token> tokens = tokenize(lines_[i]);
            if (tokens.empty()) continue;
            const std::string& keyword = tokens[0].text;
            // Nothing switches the section back, so a "level" or "style" line after "objects"
            // would be read as an object. Headers and map must come first.
            if (section == Section::Objects) {
                parseObject(tokens, lineNumber);
            } else if (keyword == "level") {
                expectCount(tokens, 3, lineNumber, "level MODE NUMBER");
                // A token is never empty, so a non-empty mode proves that an earlier "level" line
                // was read; style works the same way.
                if (!source_.mode.empty()) fail(lineNumber, 1, "a second \"level\" line");
                source_.mode = tokens[1].text;
                source_.levelPlace = {lineNumber, tokens[1].column};
                source_.number = positive(tokens[2], lineNumber, "level number");
            } else if (keyword == "style") {
                expectCount(tokens, 2, lineNumber, "style NAME");
                if (!source_.style.empty()) fail(lineNumber, 1, "a second \"style\" line");
                source_.style = tokens[1].text;
                source_.stylePlace = {lineNumber, tokens[1].column};
            } else if (keyword == "size") {
                expectCount(tokens, 3, lineNumber, "size WIDTH HEIGHT");
                // positive() refuses 0, so any other width marks a size already given. This also
                // keeps the size from changing after the map was read against it.
                if (source_.width) fail(lineNumber, 1, "a second \"size\" line");
                source_.sizePlace = {lineNumber, tokens[1].column};
                source_.width = positive(tokens[1], lineNumber, "width");
                source_.height = positive(tokens[2], lineNumber, "height");
            } else if (keyword == "map") {
                expectCount(tokens, 1, lineNumber, "map");
                if (sawMap) fail(lineNumber, 1, "a second \"map\" section");
                // Width and height come from the same line, so testing the width covers both.
                if (source_.width == 0) fail(lineNumber, 1, "\"size\" must come before \"map\"");
                sawMap = true;
                // readRows returns the index of the last row, and the loop's ++i steps past it.
                // With "map" at index 4 and a height of 12 it returns 16, so reading goes on at
                // index 17.
                i = readRows(i + 1);
            } else if (keyword == "objects") {
                expectCount(tokens, 1, lineNumber, "objects");
                if (!sawMap) fail(lineNumber, 1, "\"map\" must come before \"objects\"");
                section = Section::Objects;
                source_.objectsLine = lineNumber;
            } else {
                fail(lineNumber, tokens[0].column, "unknown keyword \"" + keyword + "\"");
            }
        }
        // A missing part has no line of its own, so it is reported one line past the end with
        // column 0. "size" needs no check here, as "map" is refused without it.
        const int end = source_.lineCount + 1;
        if (source_.mode.empty()) fail(end, 0, "no \"level MODE NUMBER\" line");
        if (source_.style.empty()) fail(end, 0, "no \"style NAME\" line");
        if (!sawMap) fail(end, 0, "no \"map\" section");
        // The move spares a copy of all rows and objects but leaves source_ in a moved-from state,
        // so parse() can run only once per Parser.
        return std::move(source_);
    }

private:
    [[noreturn]] void fail(int line, int column, const std::string& message) const {
        throw LevelError(file_, line, column, message);
    }

    // The keyword is counted too, so "size 200 12" has 3 tokens. The list must not be empty, since
    // tokens[0] gives the error its column; parse() skips empty lines before it calls this.
    void expectCount(const std::vector<Token>& tokens, size_t count, int line, const char* form) const {
        if (tokens.size() != count) fail(line, tokens[0].column, std::string("expected \"") + form + "\"");
    }

    int positive(const Token& token, int line, const char* what) const {
        int value = 0;
        if (!parseInt(token.text, value) || value <= 0)
            fail(line, token.column, std::string(what) + " must be a positive whole number, not \"" + token.text + "\"");
        return value;
    }

    // Reads the grid that follows "map"; returns the index of its last line.
    size_t readRows(size_t first) {
        source_.firstRowLine = static_cast<int>(first) + 1;
        for (int row = 0; row < source_.height; ++row) {
            const size_t index = first + row;
            const int lineNumber = static_cast<int>(index) + 1;
            if (index >= lines_.size())
                fail(lineNumber, 0, "the map has " + std::to_string(row) + " rows, the size says " +
                                        std::to_string(source_.height));
            // Rows are taken raw, without tokenize(), so a ';' or a space inside the grid is a
            // cell and does not start a comment or split the row.
            const std::string& text = lines_[index];
            const int length = static_cast<int>(text.size());
            if (length != source_.width) {
                // Points at the first wrong cell: with a width of 5, a row of 3 reports column 4,
                // where a cell is missing, and a row of 7 reports column 6, the first surplus one.
                // Lengths are in bytes.
                const int column = length < source_.width ? length + 1 : source_.width + 1;
                fail(lineNumber, column, "map row " + std::to_string(row) + " has " + std::to_string(length) +
                                             " cells, the size says " + std::to_string(source_.width));
            }
            source_.rows.push_back(text);
        }
        return first + source_.height - 1;
    }

    void parseObject(const std::vector<Token>& tokens, int line) {
        if (tokens.size() < 3) fail(line, tokens[0].column, "expected \"NAME TYPE COLUMN,ROW [KEY=VALUE ...]\"");
        ObjectSource object;
        object.name = tokens[0].text;
        object.type = tokens[1].text;
        object.place = {line, tokens[0].column};
        object.cellPlace = {line, tokens[2].column};
        const std::string& cell = tokens[2].text;
        // Splits at the first comma: "40,9" gives 40 and 9. "1,2,3" fails because parseInt stops
        // at the second comma, and "40, 9" fails because the space has made two tokens of it.
        // Negative cells and cells outside the map still pass here.
        const size_t comma = cell.find(',');
        if (comma == std::string::npos || !parseInt(cell.substr(0, comma), object.column) ||
            !parseInt(cell.substr(comma + 1), object.row))
            fail(line, tokens[2].column, "expected a cell COLUMN,ROW, not \"" + cell + "\"");
        for (size_t i = 3; i < tokens.size(); ++i) {
            const std::string& text = tokens[i].text;
            // The first '=' divides key and value, so "a=b=c" is key "a" with value "b=c"; "=b"
            // and "a=" are refused.
            const size_t equals = text.find('=');
            if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
                fail(line, tokens[i].column, "expected a property KEY=VALUE, not \"" + text + "\"");
            PropertySource property{text.substr(0, equals), text.substr(equals + 1), {line, tokens[i].column}};
            // Keeps keys unique within an object, so a lookup by key has one answer.
            for (const PropertySource& other : object.properties)
                if (other.key == property.key)
                    fail(line, tokens[i].column, "property \"" + property.key + "\" is given twice");
            object.properties.push_back(std::move(property));
        }
        source_.objects.push_back(std::move(object));
    }

    std::string file_;
    std::vector<std::string> lines_;
    LevelSource source_;
};

}  // namespace

LevelSource parseLevelSource(const std::string& file, const std::string& text) {
    return Parser(file, text).parse();
}

LevelSource readLevelSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelError(path, 0, 0, "cannot read the file");
    std::ostringstream text;
    // An empty file leaves the string empty, and parse() then rejects it for having no "level"
    // line.
    text << in.rdbuf();
    return parseLevelSource(path, text.str());
}

}  // namespace levels
