/*
 * Turns the bytes of a bitmap-font descriptor into one flat list of tagged key=value records, so
 * that later code can look up the same keys whatever the form. The text splitter cuts each line
 * into words, the XML one adds a record from Expat's start-element callback, and the binary one
 * walks typed blocks and writes their fields out as decimal strings. Values stay strings and only
 * the structure is checked here, not their ranges. Records are appended in file order, each with
 * the place it came from; on failure the ones read so far stay in the list.
 */
#include "engine/scene/BitmapFontForms.h"

#include <expat.h>

#include <cstdint>
#include <cstring>

namespace eng {

// Linear search in file order, so the first of two equal keys wins. Null means the key is absent,
// which differs from a key with an empty value. The pointer goes into `pairs` and lasts until that
// vector changes.
const std::string* FontLine::find(std::string_view key) const {
    for (const auto& pair : pairs)
        if (pair.first == key) return &pair.second;
    return nullptr;
}

namespace {

constexpr std::size_t kMaxXmlDepth = 8;  // font > chars > char is all there is

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits one text line; false (naming the key in `unterminated`) when a
// quoted value has no closing quote.
bool splitLine(std::string_view line, FontLine& result, std::string& unterminated) {
    // One index walks the line from left to right: "char id=65 x=2" gives the tag "char" and the
    // pairs (id, 65) and (x, 2). A blank line leaves the tag empty, which splitTextFont uses to
    // drop it.
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    result.tag = line.substr(start, i - start);
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) break;
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) ++i;
        std::string_view key = line.substr(keyStart, i - keyStart);
        if (i == line.size() || line[i] != '=') continue;  // a bare word: ignore
        ++i;
        std::string_view value;
        // For letter=""" the first quote opens the value, the second is followed by another quote
        // and so belongs to it, and the third stands at the line end and closes it: the value is
        // one quote character.
        if (i < line.size() && line[i] == '"') {
            // A quote ends the value only when whitespace or the line end follows.
            std::size_t valueStart = ++i;
            while (i < line.size() && !(line[i] == '"' && (i + 1 == line.size() || isBlank(line[i + 1])))) ++i;
            if (i == line.size()) {
                unterminated = key;
                return false;
            }
            value = line.substr(valueStart, i - valueStart);
            ++i;
        } else {
            std::size_t valueStart = i;
            while (i < line.size() && !isBlank(line[i])) ++i;
            // An unquoted value runs to the next blank, so "x=" gives an empty string rather than
            // an error.
            value = line.substr(valueStart, i - valueStart);
        }
        result.pairs.emplace_back(std::string(key), std::string(value));
    }
    return true;
}

// --- XML ----------------------------------------------------------------------------------

struct XmlState {
    // Callbacks receive nothing but the user data, so the parser is kept here for them to stop it
    // and to ask for the current line.
    XML_Parser parser = nullptr;
    std::vector<FontLine>* lines = nullptr;
    std::size_t depth = 0;
    // Stays empty unless a callback stopped the parse; splitXmlFont then prefers it to Expat's own
    // message.
    std::string error;
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* state = static_cast<XmlState*>(data);
    // The depth is raised before the test, so eight nested elements pass and the ninth stops the
    // parse. Counting the refused one too keeps the number in step with endElement, which Expat
    // may still call for an empty element after the stop.
    if (++state->depth > kMaxXmlDepth) {
        state->error = "elements nested too deeply";
        // XML_FALSE makes the stop final: XML_Parse returns an error instead of a suspended state.
        XML_StopParser(state->parser, XML_FALSE);
        return;
    }
    FontLine line;
    line.tag = name;
    line.where = "line " + std::to_string(XML_GetCurrentLineNumber(state->parser));
    // Expat passes names and values alternately, ended by a null, hence the step of two. The
    // strings are copied because they belong to the parser.
    for (const XML_Char** a = attributes; a[0] && a[1]; a += 2) line.pairs.emplace_back(a[0], a[1]);
    state->lines->push_back(std::move(line));
}

void XMLCALL endElement(void* data, const XML_Char*) { --static_cast<XmlState*>(data)->depth; }

// Entity declarations could expand without bound: refuse them.
void XMLCALL entityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*) {
    auto* state = static_cast<XmlState*>(data);
    state->error = "entity declarations are not allowed";
    XML_StopParser(state->parser, XML_FALSE);
}

// --- binary --------------------------------------------------------------------------------

// Little-endian fields of one block.
struct BlockReader {
    // Covers just the bytes of one header or block, with `position` counted from its start. The
    // number readers do no bounds check of their own, so has() must be asked before them.
    std::string_view data;
    std::size_t position = 0;
    bool has(std::size_t bytes) const { return position + bytes <= data.size(); }
    unsigned byte() { return static_cast<unsigned char>(data[position++]); }
    // The low byte is read in a statement of its own, because the operands of | have no fixed
    // order of evaluation.
    unsigned u16() { unsigned v = byte(); return v | byte() << 8; }
    // The narrowing restores the sign: 0xFFFE becomes -2.
    int s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() { std::uint32_t v = u16(); return v | std::uint32_t(u16()) << 16; }
    // A NUL-terminated string; false when the NUL is missing.
    bool text(std::string& out) {
        std::size_t end = data.find('\0', position);
        if (end == std::string_view::npos) return false;
        out.assign(data.substr(position, end - position));
        position = end + 1;
        return true;
    }
};

FontLine tagged(const char* tag, std::size_t offset, std::vector<std::pair<std::string, std::string>> pairs) {
    return FontLine{tag, std::move(pairs), "byte " + std::to_string(offset)};
}

std::string number(long long value) { return std::to_string(value); }

// `block` is a copy holding one payload, and `offset` is where that payload starts in the file, so
// that errors and records can name file positions.
bool binaryBlock(int type, BlockReader block, std::size_t offset, std::vector<FontLine>& lines, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = "byte " + std::to_string(offset) + ": " + what;
        return false;
    };
    switch (type) {
        case 1: {  // info
            if (!block.has(14)) return fail("info block is too short");
            int size = block.s16();
            // The 2 bytes of the size and these 12 make up the 14 checked above; the name follows
            // them.
            block.position += 12;  // flags, charset, stretch, aa, padding, spacing, outline
            std::string face;
            if (!block.text(face)) return fail("font name without its NUL");
            lines.push_back(tagged("info", offset, {{"face", face}, {"size", number(size)}}));
            return true;
        }
        case 2: {  // common
            if (!block.has(15)) return fail("common block is too short");
            // Initializers in one declaration run from left to right, so the fields are read in
            // file order. As function arguments they would have no such order.
            unsigned lineHeight = block.u16(), base = block.u16(), scaleW = block.u16(), scaleH = block.u16();
            unsigned pages = block.u16(), bits = block.byte();
            lines.push_back(tagged("common", offset,
                                   {{"lineHeight", number(lineHeight)}, {"base", number(base)},
                                    {"scaleW", number(scaleW)}, {"scaleH", number(scaleH)},
                                    {"pages", number(pages)}, {"packed", number((bits >> 7) & 1)}}));
            return true;
        }
        case 3: {  // pages: NUL-terminated names
            // Page ids are not stored; they follow from the order of the names, starting at 0.
            for (int id = 0; block.position < block.data.size(); ++id) {
                std::string file;
                if (!block.text(file)) return fail("page name without its NUL");
                lines.push_back(tagged("page", offset, {{"id", number(id)}, {"file", file}}));
            }
            return true;
        }
        case 4: {  // chars, 20 bytes each
            if (block.data.size() % 20) return fail("chars block is not a whole number of 20-byte glyphs");
            while (block.has(20)) {
                // Taken before the fields move the position. If the payload starts at byte 9, the
                // second glyph reports byte 29.
                std::size_t at = offset + block.position;
                std::uint32_t id = block.u32();
                unsigned x = block.u16(), y = block.u16(), width = block.u16(), height = block.u16();
                int xOffset = block.s16(), yOffset = block.s16(), xAdvance = block.s16();
                unsigned page = block.byte(), channel = block.byte();
                // All bits set marks the fallback glyph, whose id is -1 elsewhere; other ids keep
                // their unsigned value.
                long long code = id == 0xFFFFFFFFu ? -1 : static_cast<long long>(id);
                lines.push_back(tagged("char", at,
                                       {{"id", number(code)}, {"x", number(x)}, {"y", number(y)},
                                        {"width", number(width)}, {"height", number(height)},
                                        {"xoffset", number(xOffset)}, {"yoffset", number(yOffset)},
                                        {"xadvance", number(xAdvance)}, {"page", number(page)},
                                        {"chnl", number(channel)}}));
            }
            return true;
        }
        case 5: {  // kerning pairs, 10 bytes each
            if (block.data.size() % 10) return fail("kerning block is not a whole number of 10-byte pairs");
            while (block.has(10)) {
                std::size_t at = offset + block.position;
                std::uint32_t first = block.u32(), second = block.u32();
                int amount = block.s16();
                // Same mapping as for glyph ids, so that a pair and its glyphs agree on the code.
                auto code = [](std::uint32_t id) { return id == 0xFFFFFFFFu ? -1 : static_cast<long long>(id); };
                lines.push_back(tagged("kerning", at,
                                       {{"first", number(code(first))}, {"second", number(code(second))},
                                        {"amount", number(amount)}}));
            }
            return true;
        }
        default:
            return true;  // a later version's block: skipped
    }
}

}  // namespace

bool splitTextFont(std::string_view bytes, std::vector<FontLine>& lines, std::string& error) {
    // Without this the byte order mark would become part of the first line's tag.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    for (int number = 1; !bytes.empty(); ++number) {
        std::size_t newline = bytes.find('\n');
        std::string_view text = bytes.substr(0, newline);
        // With no newline left, the text above took all the rest and the empty view ends the loop,
        // so a last line without a newline still counts.
        bytes = newline == std::string_view::npos ? std::string_view{} : bytes.substr(newline + 1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        FontLine line;
        line.where = "line " + std::to_string(number);
        std::string unterminated;
        if (!splitLine(text, line, unterminated)) {
            error = line.where + ": the quoted value of " + unterminated + " has no closing quote";
            return false;
        }
        // Blank lines give no record but still raise the number, which keeps error positions true
        // to the file.
        if (!line.tag.empty()) lines.push_back(std::move(line));
    }
    return true;
}

bool splitXmlFont(std::string_view bytes, std::vector<FontLine>& lines, std::string& error) {
    XmlState state;
    // Naming the encoding here overrides the one in the document's own declaration.
    state.parser = XML_ParserCreate("UTF-8");
    if (!state.parser) {
        error = "out of memory";
        return false;
    }
    state.lines = &lines;
    XML_SetUserData(state.parser, &state);
    XML_SetElementHandler(state.parser, startElement, endElement);
    XML_SetEntityDeclHandler(state.parser, entityDeclaration);
    // The whole document goes in as one final chunk, so an unclosed element is an error here too.
    bool ok = XML_Parse(state.parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    if (!ok) {
        // The line and error code must be read before the parser is freed.
        error = "line " + std::to_string(XML_GetCurrentLineNumber(state.parser)) + ": " +
                (state.error.empty() ? XML_ErrorString(XML_GetErrorCode(state.parser)) : state.error);
    }
    XML_ParserFree(state.parser);
    return ok;
}

bool splitBinaryFont(std::string_view bytes, std::vector<FontLine>& lines, std::string& error) {
    constexpr std::size_t kHeader = 4, kBlockHeader = 5;
    if (bytes.size() < kHeader || bytes.substr(0, 3) != "BMF") {
        error = "byte 0: not a binary font descriptor";
        return false;
    }
    if (static_cast<unsigned char>(bytes[3]) != 3) {
        error = "byte 3: binary version " + std::to_string(static_cast<unsigned char>(bytes[3])) +
                " is not supported (3 is)";
        return false;
    }
    std::size_t position = kHeader;
    while (position < bytes.size()) {
        // Once this passes, `start` below is at most the file size, so the subtraction that checks
        // the block size cannot wrap.
        if (position + kBlockHeader > bytes.size()) {
            error = "byte " + std::to_string(position) + ": block header cut short";
            return false;
        }
        BlockReader header{bytes.substr(position, kBlockHeader)};
        int type = static_cast<int>(header.byte());
        std::uint32_t size = header.u32();
        std::size_t start = position + kBlockHeader;
        // Compares with what is left instead of adding to `start`, which a huge size could
        // overflow. In a 20-byte file a block at byte 4 has its payload at 9, so a size of 11 fits
        // and 12 is refused.
        if (size > bytes.size() - start) {
            error = "byte " + std::to_string(position) + ": block " + std::to_string(type) + " of " +
                    std::to_string(size) + " bytes runs past the end of the file";
            return false;
        }
        if (!binaryBlock(type, BlockReader{bytes.substr(start, size)}, start, lines, error)) return false;
        // Moves on by at least the 5 header bytes, so empty blocks cannot stall the loop.
        position = start + size;
    }
    return true;
}

}  // namespace eng
