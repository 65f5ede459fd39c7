/*
 * Turns TMX maps and TSX tile sets into TmxMap and TmxTileset, refusing input that breaks a limit
 * or names a tile no set has. XML text becomes an element tree, and a Reader carries the file's
 * path and first error through the functions that walk it. A map's tile sets are read before its
 * layers, because cells and tile objects are checked against them. Groups are flattened by passing
 * their combined state down, and template objects are merged into plain elements before they are
 * read. The load functions fetch the bytes from the asset file system and then fit tile grids to
 * the real pictures; the read functions leave that step out.
 */
#include "engine/tilemap/TmxReader.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/platform/FileSystem.h"
#include "engine/tilemap/Base64.h"
#include "engine/tilemap/XmlTree.h"

namespace eng {
namespace {

// The largest id that fits in the 28 bits left beside the four flag bits.
constexpr std::uint32_t kMaxGid = 0x0FFFFFFFu;

// An object template (.tx) as read: its object and the tile set its gid counts in.
struct ObjectTemplate {
    // Owns the tree that object points into. Moving an ObjectTemplate moves this pointer and not
    // the element, so object stays valid.
    std::unique_ptr<XmlElement> root;
    const XmlElement* object = nullptr;
    // Stays 0 when the template has no <tileset>.
    std::uint32_t firstGid = 0;
    std::string tilesetSource;  // asset path, empty when it names no tile set
};

// Parsing state of one file: where errors point.
struct Reader {
    // Prefixes the errors and is also the base for relative asset paths, so each file that is
    // parsed needs a Reader with its own path.
    std::string path;
    std::string error;
    const TmxFileSource* source = nullptr;  // other files the map names
    // A std::map keeps its elements in place on insertion, so pointers handed out by readTemplate
    // survive later additions.
    std::map<std::string, ObjectTemplate> templates;  // by asset path, read once

    // Returns false so that a caller can report and leave in one statement. The first error stays:
    // one reported later while unwinding does not replace it.
    bool fail(const XmlElement& element, const std::string& what) {
        if (error.empty())
            error = path + ": line " + std::to_string(element.line) + ": <" + element.name + ">: " + what;
        return false;
    }
};

// What a file another one names holds when it is not XML: the map editor's
// JSON formats, told apart by their "type" (old JSON tile sets have none).
// Empty when the bytes look like XML (or like nothing known).
std::string jsonKind(std::string_view bytes) {
    // Skips a UTF-8 byte order mark, which would otherwise hide the opening brace.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    while (!bytes.empty() && std::isspace(static_cast<unsigned char>(bytes.front()))) bytes.remove_prefix(1);
    if (bytes.empty() || bytes.front() != '{') return "";
    // Looks at each "type" in the text, at whatever depth. One without a colon and a string after
    // it is passed over, and so is an unknown kind such as an object's own "type": "door", because
    // the file's own type may come later.
    for (std::size_t at = bytes.find("\"type\""); at != std::string_view::npos; at = bytes.find("\"type\"", at + 1)) {
        // The 6 is the length of "type" with its two quotes.
        std::size_t value = bytes.find_first_not_of(" \t\r\n", at + 6);
        if (value == std::string_view::npos || bytes[value] != ':') continue;
        value = bytes.find_first_not_of(" \t\r\n", value + 1);
        if (value == std::string_view::npos || bytes[value] != '"') continue;
        std::string_view kind = bytes.substr(value + 1);
        kind = kind.substr(0, kind.find('"'));
        if (kind == "tileset") return "a JSON tile set";
        if (kind == "template") return "a JSON template";
        if (kind == "map") return "a JSON map";
    }
    return "a JSON file";
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. The number
// must then use up the whole text: " +12 " gives 12, while "12px", an empty text and a value
// beyond 64 bits fail.
bool parseLong(std::string_view text, long long& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Works as parseLong does, without regard to the locale. from_chars also accepts "inf" and "nan",
// which the isfinite test refuses.
bool parseDouble(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

// Integer attribute within [low, high]; `fallback` when absent.
bool intAttribute(Reader& reader, const XmlElement& element, const char* key, long long low, long long high,
                  long long fallback, long long& value) {
    const std::string* text = element.attribute(key);
    if (!text) {
        // The fallback is not checked against the range. Callers use this to spot a missing
        // attribute: they pass a value outside [low, high], such as 0 for a width that starts at
        // 1, and test for it afterwards.
        value = fallback;
        return true;
    }
    if (!parseLong(*text, value)) return reader.fail(element, std::string(key) + "=\"" + *text + "\" is not an integer");
    if (value < low || value > high)
        return reader.fail(element, std::string(key) + "=" + *text + " is out of range [" + std::to_string(low) +
                                        ", " + std::to_string(high) + "]");
    return true;
}

bool intAttribute(Reader& reader, const XmlElement& element, const char* key, long long low, long long high,
                  long long fallback, int& value) {
    // Parses and checks the range in 64 bits before narrowing; value is written only on success.
    long long wide = 0;
    if (!intAttribute(reader, element, key, low, high, fallback, wide)) return false;
    value = static_cast<int>(wide);
    return true;
}

bool floatAttribute(Reader& reader, const XmlElement& element, const char* key, float fallback, float& value) {
    const std::string* text = element.attribute(key);
    if (!text) {
        value = fallback;
        return true;
    }
    double wide = 0;
    // Parsed as a double and limited to 1e9 either way before narrowing to float, so later sums of
    // positions start from finite, moderate numbers.
    if (!parseDouble(*text, wide) || std::fabs(wide) > 1e9)
        return reader.fail(element, std::string(key) + "=\"" + *text + "\" is not a number");
    value = static_cast<float>(wide);
    return true;
}

bool boolAttribute(Reader& reader, const XmlElement& element, const char* key, bool fallback, bool& value) {
    long long number = 0;
    // Accepts the numbers 0 and 1. The words true and false belong to properties of type bool,
    // which readProperties handles itself.
    if (!intAttribute(reader, element, key, 0, 1, fallback ? 1 : 0, number)) return false;
    value = number != 0;
    return true;
}

std::string stringAttribute(const XmlElement& element, const char* key) {
    const std::string* text = element.attribute(key);
    // An absent attribute and an empty one look the same to the caller; code that must tell them
    // apart asks element.attribute directly.
    return text ? *text : std::string();
}

// A name attribute, refused when longer than any editor would write.
bool nameAttribute(Reader& reader, const XmlElement& element, const char* key, std::string& name) {
    // A missing name is no error and gives an empty string.
    name = stringAttribute(element, key);
    if (name.size() > kTmxMaxNameBytes)
        return reader.fail(element, std::string(key) + " is longer than " + std::to_string(kTmxMaxNameBytes) + " bytes");
    return true;
}

// An asset path named in the file, resolved against the file.
bool assetPathAttribute(Reader& reader, const XmlElement& element, const char* key, std::string& path) {
    const std::string* text = element.attribute(key);
    // Unlike a name, a path is required: absent and empty are both errors.
    if (!text || text->empty()) return reader.fail(element, std::string("missing ") + key);
    // Relative paths start from the file being read, so a picture named in a .tsx is found
    // relative to that .tsx and not to the map.
    std::optional<std::string> normalised = FileSystem::normaliseAssetPath(*text, reader.path);
    if (!normalised) return reader.fail(element, std::string(key) + "=\"" + *text + "\" leaves the asset root");
    path = *normalised;
    return true;
}

// --- properties ----------------------------------------------------------------------

bool readProperties(Reader& reader, const XmlElement& element, TmxProperties& properties) {
    for (const auto& child : element.children) {
        if (child->name != "property") continue;
        const XmlElement& property = *child;
        std::string name;
        if (!nameAttribute(reader, property, "name", name)) return false;
        std::string type = stringAttribute(property, "type");
        const std::string* value = property.attribute("value");
        // Without a value attribute the element's own text is the value, which is how text of
        // several lines is stored.
        std::string text = value ? *value : property.text;
        Value result;
        if (type.empty() || type == "string" || type == "color") {
            result = text;
        } else if (type == "int" || type == "object") {
            long long number = 0;
            // A number without a value attribute skips the parse and stays 0; float does the same
            // below.
            if (value && !parseLong(text, number)) return reader.fail(property, "property \"" + name + "\" is not an integer");
            // The editor keeps these in 32 bits (object ids unsigned).
            const long long low = type == "int" ? INT32_MIN : 0, high = type == "int" ? INT32_MAX : UINT32_MAX;
            // Parsing went through 64 bits, so a number that overflows 32 is refused here rather
            // than wrapped. An int may be -1, an object id may not.
            if (number < low || number > high)
                return reader.fail(property, "property \"" + name + "\" = " + text + " does not fit in 32 bits");
            result = static_cast<std::int64_t>(number);
        } else if (type == "float") {
            double number = 0;
            if (value && !parseDouble(text, number)) return reader.fail(property, "property \"" + name + "\" is not a number");
            result = number;
        } else if (type == "bool") {
            // Other spellings such as "1" are refused instead of quietly reading as false.
            if (value && text != "true" && text != "false")
                return reader.fail(property, "property \"" + name + "\" is not true or false");
            result = text == "true";
        } else if (type == "file") {
            // An empty path or "." means no file. It is kept as an empty string and not resolved,
            // which would turn it into a folder.
            if (text.empty() || text == ".") {
                result = std::string();
            } else {
                std::optional<std::string> normalised = FileSystem::normaliseAssetPath(text, reader.path);
                if (!normalised) return reader.fail(property, "file property \"" + name + "\" leaves the asset root");
                result = *normalised;
            }
        } else if (type == "class") {
            // Members of a class are properties themselves, so the function calls itself for them.
            // A class without a nested <properties> becomes an empty map.
            TmxProperties members;
            if (const XmlElement* nested = property.child("properties"))
                if (!readProperties(reader, *nested, members)) return false;
            result = std::move(members);
        } else if (type == "list") {
            // Items are kept as the text of their value attribute, whatever type they state.
            Value::List items;
            for (const auto& item : property.children)
                if (item->name == "item") items.push_back(stringAttribute(*item, "value"));
            result = std::move(items);
        } else {
            result = text;  // unknown type from a newer editor: keep the text
        }
        // When a name appears twice, the later property replaces the earlier one.
        properties[name] = std::move(result);
    }
    return true;
}

bool readPropertiesChild(Reader& reader, const XmlElement& element, TmxProperties& properties) {
    const XmlElement* list = element.child("properties");
    // A missing <properties> is fine and leaves the map as it was.
    return !list || readProperties(reader, *list, properties);
}

// --- tile sets -----------------------------------------------------------------------

bool endsWithNoCase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    // Only the text is lowered, so the suffix must be given in lower case. The cast keeps bytes
    // above 127 valid for tolower.
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

bool readImage(Reader& reader, const XmlElement& image, std::string& path, int& width, int& height) {
    if (!assetPathAttribute(reader, image, "source", path)) return false;
    // Tested on the resolved path and reported against the <image> element, so the message names
    // the line to change.
    if (endsWithNoCase(path, ".svg") || endsWithNoCase(path, ".svgz"))
        return reader.fail(image, "picture " + path + " is an SVG drawing, which is not drawn here; export it as PNG");
    // A size left out becomes 0, which readTileGrid takes as unknown.
    return intAttribute(reader, image, "width", 0, kTmxMaxImageSide, 0, width) &&
           intAttribute(reader, image, "height", 0, kTmxMaxImageSide, 0, height);
}

// Fills in the columns and tile count an image tile set left out, from the
// picture's size hints (the picture itself decides once it is read: see
// fitToPicture), and refuses a grid no picture can hold (its tile
// rectangles' sums would overflow).
bool readTileGrid(Reader& reader, const XmlElement& element, TmxTileset& tileset) {
    // A stride is the distance from one tile's edge to the same edge of the next. It is held in 64
    // bits so the products below cannot overflow.
    const long long strideX = tileset.tileWidth + tileset.spacing, strideY = tileset.tileHeight + tileset.spacing;
    if (tileset.columns == 0 && tileset.imageWidth > 0)
        tileset.columns = tmxTilesAcross(tileset.imageWidth, tileset.margin, tileset.spacing, tileset.tileWidth);
    // Rounds up so that a partly filled last row counts: 10 tiles in 4 columns make (10 + 3) / 4 =
    // 3 rows.
    long long rows = tileset.columns > 0 ? (tileset.tileCount + tileset.columns - 1LL) / tileset.columns : 0;
    if (tileset.tileCount == 0 && tileset.imageHeight > 0)
        rows = tmxTilesAcross(tileset.imageHeight, tileset.margin, tileset.spacing, tileset.tileHeight);
    // The left sides are the right and bottom edges of the last tile; the final spacing is taken
    // off because no tile follows it. With margin 2 and 8 columns of 16 px tiles 1 px apart, that
    // is 2 + 8 * 17 - 1 = 137.
    if (tileset.margin + tileset.columns * strideX - tileset.spacing > kTmxMaxImageSide ||
        tileset.margin + rows * strideY - tileset.spacing > kTmxMaxImageSide)
        return reader.fail(element, "a grid of " + std::to_string(tileset.columns) + " x " + std::to_string(rows) +
                                        " tiles is larger than a picture can be");
    // A stated count is kept. Otherwise it is columns times rows, which stays 0 when the file gave
    // no usable size hints; hasTile then goes by the largest picture side.
    if (tileset.tileCount == 0) {
        if (tileset.columns * rows > kTmxMaxTileCount)
            return reader.fail(element, "the picture holds more than " + std::to_string(kTmxMaxTileCount) + " tiles");
        tileset.tileCount = static_cast<int>(tileset.columns * rows);
    }
    return true;
}

bool readTilesetBody(Reader& reader, const XmlElement& element, TmxTileset& tileset) {
    if (!nameAttribute(reader, element, "name", tileset.name)) return false;
    // These come first because readTileGrid and hasTile, used further down, depend on the tile
    // size, spacing, margin and counts.
    if (!intAttribute(reader, element, "tilewidth", 1, kTmxMaxTileSize, 0, tileset.tileWidth) ||
        !intAttribute(reader, element, "tileheight", 1, kTmxMaxTileSize, 0, tileset.tileHeight) ||
        !intAttribute(reader, element, "spacing", 0, kTmxMaxTileSize, 0, tileset.spacing) ||
        !intAttribute(reader, element, "margin", 0, kTmxMaxTileSize, 0, tileset.margin) ||
        !intAttribute(reader, element, "tilecount", 0, kTmxMaxTileCount, 0, tileset.tileCount) ||
        !intAttribute(reader, element, "columns", 0, kTmxMaxTileCount, 0, tileset.columns))
        return false;
    // The fallback 0 lies outside the allowed range, so a zero here means the attribute was
    // absent.
    if (tileset.tileWidth == 0 || tileset.tileHeight == 0) return reader.fail(element, "missing tilewidth or tileheight");
    tileset.objectAlignment = stringAttribute(element, "objectalignment");
    if (const XmlElement* offset = element.child("tileoffset")) {
        if (!intAttribute(reader, *offset, "x", -kTmxMaxTileSize, kTmxMaxTileSize, 0, tileset.offsetX) ||
            !intAttribute(reader, *offset, "y", -kTmxMaxTileSize, kTmxMaxTileSize, 0, tileset.offsetY))
            return false;
    }
    if (!readPropertiesChild(reader, element, tileset.properties)) return false;
    if (const XmlElement* image = element.child("image")) {
        if (!readImage(reader, *image, tileset.image, tileset.imageWidth, tileset.imageHeight)) return false;
        // Kept as text because fitToPicture may log a warning about this picture once the element
        // tree is gone.
        tileset.imageWhere = reader.path + ": line " + std::to_string(image->line);
        tileset.transparentColor = stringAttribute(*image, "trans");
        if (!readTileGrid(reader, element, tileset)) return false;
    }
    for (const auto& child : element.children) {
        if (child->name != "tile") continue;
        const XmlElement& tileElement = *child;
        TmxTile tile;
        long long id = 0;
        // The fallback -1 marks a missing id, since 0 is a real local id.
        if (!intAttribute(reader, tileElement, "id", 0, kTmxMaxTileCount - 1, -1, id)) return false;
        if (id < 0) return reader.fail(tileElement, "missing id");
        tile.id = static_cast<std::uint32_t>(id);
        tile.type = stringAttribute(tileElement, "type");
        // The type may be stored as class instead; type wins when both are filled in.
        if (tile.type.empty()) tile.type = stringAttribute(tileElement, "class");
        if (!readPropertiesChild(reader, tileElement, tile.properties)) return false;
        if (const XmlElement* image = tileElement.child("image"))
            if (!readImage(reader, *image, tile.image, tile.imageWidth, tile.imageHeight)) return false;
        if (const XmlElement* animation = tileElement.child("animation")) {
            for (const auto& frameElement : animation->children) {
                if (frameElement->name != "frame") continue;
                TmxFrame frame;
                long long frameId = 0;
                // A frame without tileid shows tile 0, and one without duration gets 0 ms. The
                // upper limit for a duration is one hour in milliseconds.
                if (!intAttribute(reader, *frameElement, "tileid", 0, kTmxMaxTileCount - 1, 0, frameId) ||
                    !intAttribute(reader, *frameElement, "duration", 0, 3'600'000, 0, frame.durationMs))
                    return false;
                frame.localId = static_cast<std::uint32_t>(frameId);
                tile.animation.push_back(frame);
            }
        }
        // A second <tile> with the same id replaces the first entirely; the two are not merged.
        tileset.tiles[tile.id] = std::move(tile);
    }
    // Whether the set has one shared picture is known by now. With a shared picture, <tile>
    // entries are extras and need no image of their own.
    if (tileset.image.empty()) {
        // Image collection: every tile needs its own image.
        for (const auto& [id, tile] : tileset.tiles)
            if (tile.image.empty())
                return reader.fail(element, "tile " + std::to_string(id) + " of an image collection has no image");
        // This is how many tiles there are, not the highest id, and the two differ when ids have
        // gaps.
        if (tileset.tileCount == 0) tileset.tileCount = static_cast<int>(tileset.tiles.size());
    }
    // Done in a second pass because a frame may name a tile that comes later in the file, and
    // because hasTile needs the final picture and tile count.
    for (const auto& [id, tile] : tileset.tiles)
        for (const TmxFrame& frame : tile.animation)
            if (!tileset.hasTile(frame.localId))
                return reader.fail(element, "animation of tile " + std::to_string(id) + " names missing tile " +
                                                std::to_string(frame.localId));
    return true;
}

bool readTsxDocument(std::string_view bytes, Reader& reader, TmxTileset& tileset) {
    // Checked before parsing so that an oversized file costs no element tree. There is no element
    // to point at yet, so the error is written without a line.
    if (bytes.size() > kTmxMaxFileBytes) {
        reader.error = reader.path + ": file is larger than " + std::to_string(kTmxMaxFileBytes >> 20) + " MiB";
        return false;
    }
    std::string xmlError;
    std::unique_ptr<XmlElement> root = parseXml(bytes, xmlError);
    if (!root) {
        reader.error = reader.path + ": " + xmlError;
        return false;
    }
    if (root->name != "tileset") return reader.fail(*root, "not a tile set (root must be <tileset>)");
    // firstGid is not part of a .tsx; the map that names the tile set sets it afterwards.
    return readTilesetBody(reader, *root, tileset);
}

// --- layers ----------------------------------------------------------------------------

bool inflateExactly(std::string_view input, std::string& output, std::size_t size) {
    // The output gets its final size up front, so compressed data cannot make it grow beyond what
    // the layer needs.
    output.assign(size, '\0');
    z_stream stream{};
    // 15 is the largest window, and adding 32 makes zlib recognise a zlib or a gzip header by
    // itself, so one function serves both compressions.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    // The cast is needed because the field may be declared without const; inflate does not write
    // to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(size);
    // The whole input and output are at hand, so one call with Z_FINISH must reach the end. Data
    // that is cut off or too long does not return Z_STREAM_END, and data that is too short fails
    // the total_out test.
    int status = inflate(&stream, Z_FINISH);
    bool ok = status == Z_STREAM_END && stream.total_out == size;
    // Frees zlib's state on success and failure alike, after total_out has been read.
    inflateEnd(&stream);
    return ok;
}

// Every frame of `input` decoded into exactly `size` bytes; the output buffer
// is the whole window, so a frame cannot ask for more memory than that.
bool unzstdExactly(std::string_view input, std::string& output, std::size_t size) {
    output.assign(size, '\0');
    std::size_t written = ZSTD_decompress(output.data(), size, input.data(), input.size());
    // Too much data makes ZSTD_decompress report an error, and too little shows in the written
    // size.
    return !ZSTD_isError(written) && written == size;
}

bool isCsvSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool readCsv(std::string_view text, std::vector<std::uint32_t>& gids) {
    std::size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && isCsvSpace(text[position])) ++position;
        // Ends the loop after a trailing comma, so "1,2,\n" gives two values. An empty field in
        // the middle, as in "1,,2", fails in from_chars instead.
        if (position == text.size()) break;
        std::uint32_t gid = 0;
        // Values are unsigned 32-bit with the flip bits included. A minus sign or a larger number
        // is an error.
        auto [end, ec] = std::from_chars(text.data() + position, text.data() + text.size(), gid);
        if (ec != std::errc()) return false;
        gids.push_back(gid);
        position = static_cast<std::size_t>(end - text.data());
        while (position < text.size() && isCsvSpace(text[position])) ++position;
        if (position == text.size()) break;
        if (text[position] != ',') return false;
        ++position;
        // Stops a long list from filling memory; readLayerData compares the exact count
        // afterwards.
        if (gids.size() > static_cast<std::size_t>(kTmxMaxCells)) return false;
    }
    return true;
}

bool readLayerData(Reader& reader, const XmlElement& data, TmxLayer& layer) {
    // Both factors are widened before multiplying, so the product is not formed in int.
    std::size_t cells = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    std::string encoding = stringAttribute(data, "encoding");
    std::string compression = stringAttribute(data, "compression");
    if (data.child("chunk")) return reader.fail(data, "chunked (infinite) layer data is not supported");
    layer.gids.clear();
    // Without an encoding, the cells are <tile> elements, one per cell in row order.
    if (encoding.empty()) {
        if (!compression.empty()) return reader.fail(data, "compression without encoding");
        layer.gids.reserve(cells);
        for (const auto& tile : data.children) {
            if (tile->name != "tile") continue;
            // Refused at the first surplus tile, so the vector does not grow past the space
            // reserved for it.
            if (layer.gids.size() == cells) return reader.fail(*tile, "more tiles than the layer holds");
            long long gid = 0;
            // A <tile> without a gid is an empty cell, 0. The range covers 32 bits because flip
            // bits are part of the number.
            if (!intAttribute(reader, *tile, "gid", 0, 0xFFFFFFFFll, 0, gid)) return false;
            layer.gids.push_back(static_cast<std::uint32_t>(gid));
        }
    } else if (encoding == "csv") {
        if (!compression.empty()) return reader.fail(data, "csv data cannot be compressed");
        if (!readCsv(data.text, layer.gids)) return reader.fail(data, "malformed csv tile data");
    } else if (encoding == "base64") {
        std::string bytes;
        if (!decodeBase64(data.text, bytes)) return reader.fail(data, "malformed base64 tile data");
        if (compression == "zlib" || compression == "gzip") {
            std::string inflated;
            // A cell takes four bytes, so the decoded size is known beforehand and a mismatch
            // counts as corrupt data.
            if (!inflateExactly(bytes, inflated, cells * 4))
                return reader.fail(data, compression + " tile data is corrupt or does not hold " +
                                             std::to_string(cells) + " tiles");
            bytes.swap(inflated);
        } else if (compression == "zstd") {
            std::string decoded;
            if (!unzstdExactly(bytes, decoded, cells * 4))
                return reader.fail(data, "zstd tile data is corrupt or does not hold " + std::to_string(cells) + " tiles");
            bytes.swap(decoded);
        } else if (!compression.empty()) {
            return reader.fail(data, "unknown compression \"" + compression + "\"");
        }
        // Decompressed data has its exact size by now; this catches base64 data that was not
        // compressed.
        if (bytes.size() != cells * 4)
            return reader.fail(data, "tile data holds " + std::to_string(bytes.size() / 4) + " tiles, expected " +
                                         std::to_string(cells));
        layer.gids.resize(cells);
        for (std::size_t i = 0; i < cells; ++i) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
            // Bytes are stored lowest first and joined by shifts, so the result does not depend on
            // the machine's byte order. 05 00 00 80 becomes 0x80000005, tile 5 flipped
            // horizontally.
            layer.gids[i] = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                            std::uint32_t(b[3]) << 24;
        }
    } else {
        return reader.fail(data, "unknown encoding \"" + encoding + "\"");
    }
    // Catches csv and <tile> lists that are too short or too long. Past this point gidAt can rely
    // on width * height entries.
    if (layer.gids.size() != cells)
        return reader.fail(data, "tile data holds " + std::to_string(layer.gids.size()) + " tiles, expected " +
                                     std::to_string(cells));
    return true;
}

// What a <group> passes down to the layers inside it.
struct GroupState {
    // Holds values already combined with the groups further out, so a layer needs just the state
    // of its nearest group. The defaults leave a layer's own offset, opacity and visibility
    // unchanged.
    float offsetX = 0, offsetY = 0;
    float opacity = 1;
    bool visible = true;
    TmxTint tint;
};

// "tintcolor": #AARRGGBB, #RRGGBB or #RGB; anything else (also a value
// without '#') means no tint, as in the editor.
TmxTint tintAttribute(const XmlElement& element) {
    std::string text = stringAttribute(element, "tintcolor");
    if (text.size() < 2 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return {};
    std::string hex = text.substr(1);
    // Short forms are widened in steps: "#f80" becomes ff8800, then ffff8800 with full alpha,
    // which reads as red 255, green 136, blue 0. Lengths other than 3, 6 and 8 give no tint.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() == 6) hex = "ff" + hex;
    if (hex.size() != 8) return {};
    const unsigned long value = std::stoul(hex, nullptr, 16);
    // Alpha comes first in the text but last in the colour, so its shift is the largest. The casts
    // drop the bits above each channel.
    return {static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 24)};
}

bool readCommonLayer(Reader& reader, const XmlElement& element, const GroupState& group, int& id, std::string& name,
                     float& opacity, bool& visible, float& offsetX, float& offsetY, TmxProperties& properties,
                     TmxTint& tint) {
    // Shared by tile, object and image layers. The outputs are separate parameters because the
    // three structs have no common base.
    if (!nameAttribute(reader, element, "name", name) || !intAttribute(reader, element, "id", 0, 1ll << 31, 0, id) ||
        !floatAttribute(reader, element, "opacity", 1, opacity) ||
        !boolAttribute(reader, element, "visible", true, visible) ||
        !floatAttribute(reader, element, "offsetx", 0, offsetX) ||
        !floatAttribute(reader, element, "offsety", 0, offsetY))
        return false;
    // The layer's own opacity is clamped before the group's is applied, so the result stays within
    // 0..1: 0.5 inside a group of 0.5 gives 0.25.
    opacity = std::clamp(opacity, 0.0f, 1.0f) * group.opacity;
    // A hidden group hides the layers inside it, whatever they say themselves.
    visible = visible && group.visible;
    offsetX += group.offsetX;
    offsetY += group.offsetY;
    tint = multiplyTints(tintAttribute(element), group.tint);
    return readPropertiesChild(reader, element, properties);
}

bool readImageLayer(Reader& reader, const XmlElement& element, const GroupState& group, TmxMap& map) {
    TmxImageLayer layer;
    if (!readCommonLayer(reader, element, group, layer.id, layer.name, layer.opacity, layer.visible, layer.offsetX,
                         layer.offsetY, layer.properties, layer.tint) ||
        !boolAttribute(reader, element, "repeatx", false, layer.repeatX) ||
        !boolAttribute(reader, element, "repeaty", false, layer.repeatY))
        return false;
    // Old files place the picture with whole-pixel x and y instead.
    if (!element.attribute("offsetx") && !element.attribute("offsety")) {
        float x = 0, y = 0;
        if (!floatAttribute(reader, element, "x", 0, x) || !floatAttribute(reader, element, "y", 0, y)) return false;
        // Added to the offset rather than assigned, because offsetX and offsetY already hold the
        // offsets of the groups around the layer.
        layer.offsetX += x, layer.offsetY += y;
    }
    const XmlElement* image = element.child("image");
    // Returns before the push_back, so such a layer does not appear in map.imageLayers.
    if (!image) return true;  // the editor allows an image layer without a picture: it draws nothing
    int width = 0, height = 0;
    if (!readImage(reader, *image, layer.image, width, height)) return false;
    layer.transparentColor = stringAttribute(*image, "trans");
    // Layers arrive bottom first, so the number of tile layers read so far is the picture's place
    // among them: after two tile layers it is 2.
    layer.tileLayersBelow = map.layers.size();
    map.imageLayers.push_back(std::move(layer));
    return true;
}

bool readTileLayer(Reader& reader, const XmlElement& element, const GroupState& group, TmxMap& map,
                   long long& totalCells) {
    TmxLayer layer;
    // A layer that leaves out its size takes the map's, and one that states a size must match it.
    // Code that draws or looks up cells can use either.
    if (!readCommonLayer(reader, element, group, layer.id, layer.name, layer.opacity, layer.visible, layer.offsetX,
                         layer.offsetY, layer.properties, layer.tint) ||
        !intAttribute(reader, element, "width", 1, kTmxMaxSide, map.width, layer.width) ||
        !intAttribute(reader, element, "height", 1, kTmxMaxSide, map.height, layer.height))
        return false;
    if (layer.width != map.width || layer.height != map.height)
        return reader.fail(element, "layer size differs from the map size");
    // The total runs over the whole map, groups included, and is tested before the data is
    // decoded. Many layers that are each acceptable can still be too much together.
    totalCells += static_cast<long long>(layer.width) * layer.height;
    if (totalCells > kTmxMaxTotalCells) return reader.fail(element, "too many tiles over all layers");
    const XmlElement* data = element.child("data");
    if (!data) return reader.fail(element, "layer without <data>");
    if (!readLayerData(reader, *data, layer)) return false;
    // Each filled cell must name a real tile. Cells holding 0 after the flags are removed are
    // empty and are skipped.
    for (std::size_t i = 0; i < layer.gids.size(); ++i) {
        std::uint32_t id = gidWithoutFlags(layer.gids[i]);
        if (id == 0) continue;
        // The tile sets must already be in the map at this point; readTmx reads them first for
        // this reason.
        const TmxTileset* tileset = map.tilesetForGid(id);
        if (!tileset || !tileset->hasTile(id - tileset->firstGid))
            return reader.fail(*data, "cell (" + std::to_string(i % layer.width) + ", " +
                                          std::to_string(i / layer.width) + ") holds tile " + std::to_string(id) +
                                          ", which no tile set has");
    }
    map.layers.push_back(std::move(layer));
    return true;
}

bool readPoints(const std::string& text, std::vector<Vec2>& points) {
    // Points are "x,y" pairs split at blanks, so "0,0 16,8" gives (0, 0) and (16, -8). Doubled
    // blanks produce empty pairs, which are skipped.
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t space = rest.find(' ');
        std::string_view pair = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        if (pair.empty()) continue;
        std::size_t comma = pair.find(',');
        double x = 0, y = 0;
        if (comma == std::string_view::npos || !parseDouble(pair.substr(0, comma), x) ||
            !parseDouble(pair.substr(comma + 1), y))
            return false;
        // The points are relative to the object, so turning y up takes just a change of sign and
        // not the map's height.
        points.emplace_back(static_cast<float>(x), static_cast<float>(-y));
    }
    // A shape without points counts as malformed. After a failure, points may still hold the pairs
    // read before the bad one.
    return !points.empty();
}

// Returns the template from the cache or reads and stores it. On failure it returns nullptr with
// reader.error set, and nothing is stored.
const ObjectTemplate* readTemplate(Reader& reader, const XmlElement& instance) {
    std::string path;
    if (!assetPathAttribute(reader, instance, "template", path)) return nullptr;
    // Many objects can share one template, so it is fetched and parsed once per resolved path.
    if (auto found = reader.templates.find(path); found != reader.templates.end()) return &found->second;
    std::string bytes, loadError, xmlError;
    // Readers made for .tsx and .tx files have no source, and the source itself may be an empty
    // function. Both count as a failed read.
    if (!reader.source || !*reader.source || !(*reader.source)(path, bytes, loadError)) {
        reader.fail(instance, "cannot read template " + path + ": " + loadError);
        return nullptr;
    }
    if (bytes.size() > kTmxMaxFileBytes) {
        reader.fail(instance, "template " + path + " is larger than " + std::to_string(kTmxMaxFileBytes >> 20) + " MiB");
        return nullptr;
    }
    if (std::string kind = jsonKind(bytes); !kind.empty()) {
        reader.fail(instance, "template " + path + " is " + kind + "; save it as .tx in Tiled");
        return nullptr;
    }
    ObjectTemplate loaded;
    loaded.root = parseXml(bytes, xmlError);
    if (!loaded.root) {
        reader.fail(instance, "template " + path + ": " + xmlError);
        return nullptr;
    }
    // A second Reader carries the template's path, so errors name the .tx and its line, and the
    // tile set path resolves from there. Its error must be copied to the map's Reader, as the
    // caller looks only at that one.
    Reader templateReader{path, {}, nullptr, {}};
    if (loaded.root->name != "template" || !(loaded.object = loaded.root->child("object"))) {
        templateReader.fail(*loaded.root, "not an object template (root must be <template> holding an <object>)");
        reader.error = templateReader.error;
        return nullptr;
    }
    // Forbidding a chain of templates means one merge is enough and two templates cannot refer to
    // each other in a circle.
    if (loaded.object->attribute("template")) {
        templateReader.fail(*loaded.object, "a template cannot name another template");
        reader.error = templateReader.error;
        return nullptr;
    }
    if (const XmlElement* tileset = loaded.root->child("tileset")) {
        long long firstGid = 0;
        // A template's tile set without a firstgid counts from 1.
        if (!intAttribute(templateReader, *tileset, "firstgid", 1, kMaxGid, 1, firstGid) ||
            !assetPathAttribute(templateReader, *tileset, "source", loaded.tilesetSource)) {
            reader.error = templateReader.error;
            return nullptr;
        }
        loaded.firstGid = static_cast<std::uint32_t>(firstGid);
    }
    // The map takes over the tree, and the pointer returned refers to the stored entry, not to the
    // local one that is about to go.
    return &reader.templates.emplace(path, std::move(loaded)).first->second;
}

// Depth is bounded by the parser's nesting limit.
std::unique_ptr<XmlElement> cloneElement(const XmlElement& element) {
    // Copies the subtree instead of moving it, because the cached template must stay whole for
    // later instances.
    auto clone = std::make_unique<XmlElement>();
    clone->name = element.name;
    clone->attributes = element.attributes;
    clone->text = element.text;
    clone->line = element.line;
    for (const auto& child : element.children) clone->children.push_back(cloneElement(*child));
    return clone;
}

// The instance's attributes and children over the template's: properties
// merge by name, the instance's shape replaces the template's.
std::unique_ptr<XmlElement> mergeTemplate(const XmlElement& instance, const XmlElement& templateObject) {
    auto merged = std::make_unique<XmlElement>();
    merged->name = instance.name;
    // Errors found in the merged element point to the instance in the map, even where the value
    // came from the template.
    merged->line = instance.line;
    merged->attributes = templateObject.attributes;
    for (const auto& attribute : instance.attributes) {
        // Must be left out: readObject would otherwise see a template attribute on the merged
        // element and start over without end.
        if (attribute.first == "template") continue;
        auto same = std::find_if(merged->attributes.begin(), merged->attributes.end(),
                                 [&](const auto& existing) { return existing.first == attribute.first; });
        if (same != merged->attributes.end()) same->second = attribute.second;
        else merged->attributes.push_back(attribute);
    }
    auto copy = [](const XmlElement& element) { return cloneElement(element); };
    auto properties = std::make_unique<XmlElement>();
    properties->name = "properties";
    properties->line = instance.line;
    // The template goes first, so that an instance property of the same name removes and replaces
    // it. Properties without a name match nothing and are kept.
    for (const XmlElement* source : {&templateObject, &instance}) {
        if (const XmlElement* list = source->child("properties")) {
            for (const auto& property : list->children) {
                const std::string* name = property->attribute("name");
                auto& items = properties->children;
                items.erase(std::remove_if(items.begin(), items.end(),
                                           [&](const auto& item) {
                                               const std::string* other = item->attribute("name");
                                               return name && other && *name == *other;
                                           }),
                            items.end());
                items.push_back(copy(*property));
            }
        }
    }
    merged->children.push_back(std::move(properties));
    bool instanceHasShape = false;
    // A child other than <properties> counts as a shape. If the instance has one, none of the
    // template's are copied, so a template's ellipse cannot remain beside the instance's polygon.
    for (const auto& child : instance.children) instanceHasShape = instanceHasShape || child->name != "properties";
    for (const auto& child : (instanceHasShape ? instance : templateObject).children)
        if (child->name != "properties") merged->children.push_back(copy(*child));
    return merged;
}

// Declared ahead because readTemplateObject and readObject call each other.
bool readObject(Reader& reader, const XmlElement& element, const TmxMap& map, TmxObject& object);

bool readTemplateObject(Reader& reader, const XmlElement& element, const TmxMap& map, TmxObject& object) {
    const ObjectTemplate* objectTemplate = readTemplate(reader, element);
    if (!objectTemplate) return false;
    std::unique_ptr<XmlElement> merged = mergeTemplate(element, *objectTemplate->object);
    // A gid kept from the template counts in the template's tile set: find that set in the map.
    const std::string* instanceGid = element.attribute("gid");
    const std::string* templateGid = objectTemplate->object->attribute("gid");
    // A gid written on the instance already counts in the map's tile sets and needs no
    // translation.
    if (templateGid && !instanceGid) {
        long long gid = 0;
        // A throwaway Reader: its message is dropped in favour of the one below, which points at
        // the instance.
        Reader templateReader{reader.path, {}, nullptr, {}};
        if (!intAttribute(templateReader, *objectTemplate->object, "gid", 0, 0xFFFFFFFFll, 0, gid))
            return reader.fail(element, "template gid is not a number");
        const TmxTileset* target = nullptr;
        // Both sources are resolved asset paths, so they compare equal even when the two files
        // spell the path differently. If the map uses the same set twice, the last one is taken.
        for (const TmxTileset& tileset : map.tilesets)
            if (!objectTemplate->tilesetSource.empty() && tileset.source == objectTemplate->tilesetSource) target = &tileset;
        std::uint32_t id = gidWithoutFlags(std::uint32_t(gid));
        // The id test also keeps the subtraction below from wrapping.
        if (!target || id < objectTemplate->firstGid)
            return reader.fail(element, "the template's tile set " + objectTemplate->tilesetSource + " is not in the map");
        // Moves the local id over to the map's numbering and keeps the flags. With firstgid 1 in
        // the template and 101 in the map, 0x80000005 becomes 105 with the horizontal flip,
        // 0x80000069.
        std::uint32_t mapped = (std::uint32_t(gid) & kGidFlagMask) | (target->firstGid + (id - objectTemplate->firstGid));
        // Written back as text because readObject parses the merged element like any other; it
        // also checks that the tile exists.
        for (auto& [key, value] : merged->attributes)
            if (key == "gid") value = std::to_string(mapped);
    }
    return readObject(reader, *merged, map, object);
}

bool readObject(Reader& reader, const XmlElement& element, const TmxMap& map, TmxObject& object) {
    if (element.attribute("template")) return readTemplateObject(reader, element, map, object);
    long long gid = 0;
    float storedY = 0;
    if (!intAttribute(reader, element, "id", 0, 1ll << 31, 0, object.id) ||
        !floatAttribute(reader, element, "x", 0, object.x) || !floatAttribute(reader, element, "y", 0, storedY) ||
        !floatAttribute(reader, element, "width", 0, object.width) ||
        !floatAttribute(reader, element, "height", 0, object.height) ||
        !floatAttribute(reader, element, "rotation", 0, object.rotation) ||
        !intAttribute(reader, element, "gid", 0, 0xFFFFFFFFll, 0, gid) ||
        !boolAttribute(reader, element, "visible", true, object.visible))
        return false;
    if (!nameAttribute(reader, element, "name", object.name)) return false;
    object.type = stringAttribute(element, "type");
    if (object.type.empty()) object.type = stringAttribute(element, "class");
    // Turns y up: in a map 160 px high, a stored y of 40 becomes 120. Width, height and rotation
    // stay as they are in the file.
    object.y = static_cast<float>(map.pixelHeight()) - storedY;
    object.gid = static_cast<std::uint32_t>(gid);
    // A gid with flag bits but no id enters this branch and is refused, since id 0 has no tile
    // set.
    if (object.gid) {
        std::uint32_t id = gidWithoutFlags(object.gid);
        const TmxTileset* tileset = map.tilesetForGid(id);
        if (!tileset || !tileset->hasTile(id - tileset->firstGid))
            return reader.fail(element, "tile object names tile " + std::to_string(id) + ", which no tile set has");
    }
    if (!readPropertiesChild(reader, element, object.properties)) return false;
    // An object with none of these children stays a rectangle, tile objects included. If several
    // are present, the later test wins.
    if (element.child("ellipse")) object.shape = TmxShape::Ellipse;
    if (element.child("point")) object.shape = TmxShape::Point;
    if (const XmlElement* text = element.child("text")) {
        object.shape = TmxShape::Text;
        object.text = text->text;
    }
    for (const char* kind : {"polygon", "polyline"}) {
        if (const XmlElement* poly = element.child(kind)) {
            // The fifth letter tells the two names apart: g in polygon, l in polyline.
            object.shape = kind[4] == 'g' ? TmxShape::Polygon : TmxShape::Polyline;
            if (!readPoints(stringAttribute(*poly, "points"), object.points))
                return reader.fail(*poly, "malformed points");
        }
    }
    return true;
}

bool readObjectGroup(Reader& reader, const XmlElement& element, const GroupState& group, TmxMap& map) {
    TmxObjectGroup objectGroup;
    if (!readCommonLayer(reader, element, group, objectGroup.id, objectGroup.name, objectGroup.opacity,
                         objectGroup.visible, objectGroup.offsetX, objectGroup.offsetY, objectGroup.properties,
                         objectGroup.tint))
        return false;
    objectGroup.className = stringAttribute(element, "class");
    for (const auto& child : element.children) {
        // Other children, such as <properties>, were handled by readCommonLayer or are not
        // objects.
        if (child->name != "object") continue;
        TmxObject object;
        if (!readObject(reader, *child, map, object)) return false;
        objectGroup.objects.push_back(std::move(object));
    }
    // The group's offset, opacity and tint stay on the group; the positions of its objects do not
    // include them.
    map.objectGroups.push_back(std::move(objectGroup));
    return true;
}

bool readLayers(Reader& reader, const XmlElement& parent, const GroupState& group, TmxMap& map, long long& totalCells) {
    // Children are taken in file order, which is bottom first, and the vectors in the map keep
    // that order.
    for (const auto& child : parent.children) {
        const XmlElement& element = *child;
        if (element.name == "layer") {
            if (!readTileLayer(reader, element, group, map, totalCells)) return false;
        } else if (element.name == "objectgroup") {
            if (!readObjectGroup(reader, element, group, map)) return false;
        } else if (element.name == "group") {
            // A group leaves no entry of its own in the map. Its effect on the layers inside is
            // combined with the outer state and handed to the next call.
            GroupState inner;
            bool visible = true;
            float opacity = 1, offsetX = 0, offsetY = 0;
            if (!floatAttribute(reader, element, "opacity", 1, opacity) ||
                !boolAttribute(reader, element, "visible", true, visible) ||
                !floatAttribute(reader, element, "offsetx", 0, offsetX) ||
                !floatAttribute(reader, element, "offsety", 0, offsetY))
                return false;
            inner.opacity = group.opacity * std::clamp(opacity, 0.0f, 1.0f);
            inner.visible = group.visible && visible;
            // Offsets add up while opacities and tints multiply: a group at x 10 inside one at x 5
            // passes down 15.
            inner.offsetX = group.offsetX + offsetX;
            inner.offsetY = group.offsetY + offsetY;
            inner.tint = multiplyTints(tintAttribute(element), group.tint);
            // totalCells is passed by reference, so layers inside groups count toward the same
            // limit.
            if (!readLayers(reader, element, inner, map, totalCells)) return false;
        } else if (element.name == "imagelayer") {
            if (!readImageLayer(reader, element, group, map)) return false;
        }
        // Unknown elements: not drawn by this engine.
    }
    return true;
}

bool readTilesets(Reader& reader, const XmlElement& root, const TmxFileSource& source, TmxMap& map) {
    for (const auto& child : root.children) {
        if (child->name != "tileset") continue;
        const XmlElement& element = *child;
        TmxTileset tileset;
        long long firstGid = 0;
        if (!intAttribute(reader, element, "firstgid", 1, kMaxGid, 0, firstGid)) return false;
        // The fallback 0 is outside the range, so it shows that the attribute is absent. A map
        // cannot place a tile set without it.
        if (firstGid == 0) return reader.fail(element, "missing firstgid");
        if (element.attribute("source")) {
            std::string tsxPath;
            if (!assetPathAttribute(reader, element, "source", tsxPath)) return false;
            std::string bytes, loadError;
            if (!source || !source(tsxPath, bytes, loadError))
                return reader.fail(element, "cannot read tile set " + tsxPath + ": " + loadError);
            // Tested before parsing so that a JSON file gets a message naming its kind instead of
            // an XML syntax error.
            if (std::string kind = jsonKind(bytes); !kind.empty())
                return reader.fail(element, "tile set " + tsxPath + " is " + kind + "; save it as .tsx in Tiled");
            // Has the .tsx path, so that its errors and relative picture paths refer to that file.
            // The error is then passed on with the map's name added.
            Reader tsxReader{tsxPath, {}, nullptr, {}};
            if (!readTsxDocument(bytes, tsxReader, tileset)) {
                reader.error = tsxReader.error + " (tile set of " + reader.path + ")";
                return false;
            }
            tileset.source = tsxPath;
        } else if (!readTilesetBody(reader, element, tileset)) {
            return false;
        }
        // Set after the body is read, because it comes from the map's element for embedded and
        // external tile sets alike.
        tileset.firstGid = static_cast<std::uint32_t>(firstGid);
        // The last id of the set, computed in 64 bits, must stay below the flag bits. A set of 100
        // tiles starting at 1 ends at 100.
        if (static_cast<long long>(tileset.firstGid) + tileset.tileCount - 1 > kMaxGid)
            return reader.fail(element, "tile ids exceed the largest GID");
        // tilesetForGid stops at the first larger firstGid, so a set out of order would hide
        // others. Equal values are refused too.
        if (!map.tilesets.empty() && tileset.firstGid <= map.tilesets.back().firstGid)
            return reader.fail(element, "tile sets must appear in ascending firstgid order");
        map.tilesets.push_back(std::move(tileset));
    }
    return true;
}

}  // namespace

bool readTmx(std::string_view bytes, const std::string& assetPath, const TmxFileSource& source, TmxMap& map,
             std::string& error) {
    // Clears what an earlier read left behind. After a failure the map may be partly filled and
    // should not be used.
    map = TmxMap{};
    map.path = assetPath;
    // Keeps a pointer to source for reading templates; it does not outlive this call.
    Reader reader{assetPath, {}, &source, {}};
    if (bytes.size() > kTmxMaxFileBytes) {
        error = assetPath + ": file is larger than " + std::to_string(kTmxMaxFileBytes >> 20) + " MiB";
        return false;
    }
    std::string xmlError;
    std::unique_ptr<XmlElement> root = parseXml(bytes, xmlError);
    if (!root) {
        error = assetPath + ": " + xmlError;
        return false;
    }
    // Hands the Reader's error to the caller on failure. Each return after this point goes through
    // it; the earlier ones write error themselves.
    auto finish = [&](bool ok) {
        if (!ok) error = reader.error;
        return ok;
    };
    if (root->name != "map") return finish(reader.fail(*root, "not a tile map (root must be <map>)"));
    std::string orientation = stringAttribute(*root, "orientation");
    // A missing orientation reads as empty and is refused as well.
    if (orientation != "orthogonal")
        return finish(reader.fail(*root, "orientation \"" + orientation + "\" is not supported (only orthogonal)"));
    bool infinite = false;
    if (!boolAttribute(reader, *root, "infinite", false, infinite)) return finish(false);
    if (infinite) return finish(reader.fail(*root, "infinite maps are not supported"));
    if (!intAttribute(reader, *root, "width", 1, kTmxMaxSide, 0, map.width) ||
        !intAttribute(reader, *root, "height", 1, kTmxMaxSide, 0, map.height) ||
        !intAttribute(reader, *root, "tilewidth", 1, kTmxMaxTileSize, 0, map.tileWidth) ||
        !intAttribute(reader, *root, "tileheight", 1, kTmxMaxTileSize, 0, map.tileHeight))
        return finish(false);
    // A zero means the attribute was absent, because a written 0 already failed the range check.
    if (!map.width || !map.height || !map.tileWidth || !map.tileHeight)
        return finish(reader.fail(*root, "missing width, height, tilewidth or tileheight"));
    if (static_cast<long long>(map.width) * map.height > kTmxMaxCells)
        return finish(reader.fail(*root, "map of " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                                             " tiles is too large"));
    map.className = stringAttribute(*root, "class");
    // Looks the attribute up directly so that the default "right-down" remains when it is absent.
    if (const std::string* order = root->attribute("renderorder")) map.renderOrder = *order;
    map.backgroundColor = stringAttribute(*root, "backgroundcolor");
    long long totalCells = 0;
    // The order matters: layers and tile objects are checked against the tile sets, so those come
    // first. The && stops at the first failure.
    return finish(readPropertiesChild(reader, *root, map.properties) && readTilesets(reader, *root, source, map) &&
                  readLayers(reader, *root, GroupState{}, map, totalCells));
}

bool readTsx(std::string_view bytes, const std::string& assetPath, TmxTileset& tileset, std::string& error) {
    tileset = TmxTileset{};
    // Needs no source, since a tile set is read without opening templates or other tile sets.
    Reader reader{assetPath, {}, nullptr, {}};
    if (!readTsxDocument(bytes, reader, tileset)) {
        error = reader.error;
        return false;
    }
    // readTsxDocument does not set this. firstGid keeps its default of 1, as no map has placed the
    // set.
    tileset.source = assetPath;
    return true;
}

namespace {

bool readAssetFile(const std::string& assetPath, std::string& bytes, std::string& error) {
    // Has the shape of a TmxFileSource, so loadTmx can hand it to readTmx for tile sets and
    // templates.
    return FileSystem::instance().readAsset(assetPath, bytes, &error);
}

// Width and height of a PNG picture, from its header (other kinds of picture
// are measured when TileMap loads them).
bool pictureSize(const std::string& assetPath, int& width, int& height) {
    std::string bytes, error;
    if (!readAssetFile(assetPath, bytes, error)) return false;
    constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), the first chunk's length (4), its name IHDR (4), the
    // width (4) and the height (4), so bytes 16 to 23 can be read below.
    if (bytes.size() >= 24 && std::string_view(bytes).substr(0, 8) == kPngSignature &&
        std::string_view(bytes).substr(12, 4) == "IHDR") {
        auto bigEndian = [&](std::size_t at) {
            std::uint32_t value = 0;
            // PNG stores numbers highest byte first: 00 00 01 00 is 256.
            for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
            return value;
        };
        // Compared while still unsigned, so a huge value cannot turn negative in the cast to int.
        // Returning false leaves the grid taken from the file in place.
        if (bigEndian(16) > std::uint32_t(kTmxMaxImageSide) || bigEndian(20) > std::uint32_t(kTmxMaxImageSide)) return false;
        width = static_cast<int>(bigEndian(16)), height = static_cast<int>(bigEndian(20));
        return true;
    }
    return false;
}

// The grid of a tile set whose picture is at hand comes from the picture.
void fitToPicture(TmxTileset& tileset) {
    int width = 0, height = 0;
    // An image collection has no shared grid and is skipped. A picture that cannot be read or is
    // not a PNG is no error here: the tile set keeps the grid it has.
    if (!tileset.image.empty() && pictureSize(tileset.image, width, height)) tileset.fitToPicture(width, height);
}

}  // namespace

bool loadTmx(const std::string& assetPath, TmxMap& map, std::string& error) {
    std::string bytes;
    if (!readAssetFile(assetPath, bytes, error)) return false;
    if (!readTmx(bytes, assetPath, readAssetFile, map, error)) return false;
    // Runs after the cells have been checked. It may change the columns, and so where a tile lies
    // in the picture, but it leaves a tile count that is already known.
    for (TmxTileset& tileset : map.tilesets) fitToPicture(tileset);
    return true;
}

bool loadTsx(const std::string& assetPath, TmxTileset& tileset, std::string& error) {
    std::string bytes;
    if (!readAssetFile(assetPath, bytes, error)) return false;
    if (!readTsx(bytes, assetPath, tileset, error)) return false;
    // Done here as well, so a tile set loaded alone gets the same grid as one loaded with a map.
    fitToPicture(tileset);
    return true;
}

}  // namespace eng
