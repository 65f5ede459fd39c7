/*
 * Reads a sprite sheet from property-list bytes into a SpriteSheet, checking as it goes. The file
 * size limit comes first, then parsing, the metadata and the frames, because the format in the
 * metadata decides which keys a frame is read by and the texture size bounds its rectangle. Frame
 * helpers return false and leave a message in a shared reader, which is copied to the caller's
 * error. The first bad frame refuses the whole sheet, and a failed read may leave the sheet partly
 * filled, so use it only after true.
 */
#include "engine/scene/SpriteSheet.h"

#include <charconv>
#include <cmath>

#include "engine/platform/FileSystem.h"
#include "engine/scene/SpriteSheetPlist.h"

namespace eng {
namespace {

// "{a,b}" or "{{a,b},{c,d}}" with optional spaces; exactly `count` numbers.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Dropping braces and whitespace first turns "{{1,2},{3,4}}" into "1,2,3,4", so one loop
    // serves both shapes.
    std::string stripped;
    for (char c : text)
        if (c != '{' && c != '}' && c != ' ' && c != '\t' && c != '\n' && c != '\r') stripped.push_back(c);
    std::string_view rest = stripped;
    for (int i = 0; i < count; ++i) {
        std::size_t comma = rest.find(',');
        // A comma must follow each number but the last. For two numbers, "1" fails at i = 0 for
        // lack of one and "1,2,3" at i = 1 for having one.
        if ((comma == std::string_view::npos) != (i == count - 1)) return false;
        std::string_view part = rest.substr(0, comma);
        // from_chars does not accept a leading plus sign.
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        double value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end test refuses trailing text such as "12px"; isfinite is needed because from_chars
        // reads "inf" and "nan". Numbers before a bad one are already in `out`, so a caller must
        // discard it on false.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || !std::isfinite(value) ||
            std::fabs(value) > kSpriteSheetMaxPixels * 4)
            return false;
        out[i] = static_cast<float>(value);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return true;
}

// Carries the path and current frame name for messages; readSpriteSheet reuses one reader and sets
// frameName before each frame.
struct FrameReader {
    std::string path;
    std::string frameName;
    std::string error;

    bool fail(const std::string& what) {
        error = path + ": frame \"" + frameName + "\": " + what;
        return false;
    }
    bool number(const Value& dict, const char* key, float& value, bool required) {
        const Value& entry = dict[key];
        // A missing optional key leaves `value` as the caller set it, which is how readFrame's
        // zeros become defaults.
        if (entry.isNull() && !required) return true;
        if (!entry.isNumber()) return fail(std::string("\"") + key + "\" must be a number");
        double wide = entry.asDouble();
        // Checked as a double, before narrowing to float.
        if (!std::isfinite(wide) || std::fabs(wide) > kSpriteSheetMaxPixels * 4)
            return fail(std::string("\"") + key + "\" is out of range");
        value = static_cast<float>(wide);
        return true;
    }
    bool numbers(const Value& dict, const char* key, float* out, int count, bool required) {
        const Value& entry = dict[key];
        if (entry.isNull() && !required) return true;
        if (!entry.isString() || !parseNumbers(entry.asString(), out, count))
            return fail(std::string("\"") + key + "\" must be " + (count == 2 ? "{a,b}" : "{{x,y},{w,h}}"));
        return true;
    }
    bool boolean(const Value& dict, const char* key, bool& value) {
        const Value& entry = dict[key];
        if (entry.isNull()) return true;
        if (!entry.isBool()) return fail(std::string("\"") + key + "\" must be <true/> or <false/>");
        value = entry.asBool();
        return true;
    }
};

// Fills `frame` from `dict` by the key names of the given format, gathering the numbers in local
// arrays so that the range checks after the switch are shared by the formats.
bool readFrame(FrameReader& reader, int format, const Value& dict, SpriteSheetFrame& frame) {
    if (!dict.isMap()) return reader.fail("must be a <dict>");
    float rect[4] = {0, 0, 0, 0}, offset[2] = {0, 0}, source[2] = {0, 0};
    bool hasSource = false;
    switch (format) {
        case 0:
            if (!reader.number(dict, "x", rect[0], true) || !reader.number(dict, "y", rect[1], true) ||
                !reader.number(dict, "width", rect[2], true) || !reader.number(dict, "height", rect[3], true) ||
                !reader.number(dict, "offsetX", offset[0], false) || !reader.number(dict, "offsetY", offset[1], false) ||
                !reader.number(dict, "originalWidth", source[0], false) ||
                !reader.number(dict, "originalHeight", source[1], false))
                return false;
            // The sign is dropped, so an original width of -64 counts as 64.
            source[0] = std::fabs(source[0]);
            source[1] = std::fabs(source[1]);
            hasSource = !dict["originalWidth"].isNull();
            break;
        case 1:
        case 2:
            if (!reader.numbers(dict, "frame", rect, 4, true) || !reader.numbers(dict, "offset", offset, 2, false) ||
                !reader.numbers(dict, "sourceSize", source, 2, false))
                return false;
            hasSource = !dict["sourceSize"].isNull();
            if (format == 2 && !reader.boolean(dict, "rotated", frame.rotated)) return false;
            break;
        case 3: {
            float anchor[2] = {0, 0};
            if (!reader.numbers(dict, "textureRect", rect, 4, true) ||
                !reader.numbers(dict, "spriteOffset", offset, 2, false) ||
                !reader.numbers(dict, "spriteSourceSize", source, 2, false) ||
                !reader.boolean(dict, "textureRotated", frame.rotated) ||
                !reader.numbers(dict, "anchor", anchor, 2, false))
                return false;
            hasSource = !dict["spriteSourceSize"].isNull();
            // Tells a missing anchor from one given as {0,0}.
            frame.hasAnchor = !dict["anchor"].isNull();
            frame.anchor = {anchor[0], anchor[1]};
            // Entries that are not strings are skipped without failing the frame.
            for (const Value& alias : dict["aliases"].asList())
                if (alias.isString()) frame.aliases.push_back(alias.asString());
            break;
        }
    }
    frame.textureRect = Rect(rect[0], rect[1], rect[2], rect[3]);
    const Size packed = frame.packedSize();
    // The far edges are worked out with the packed size rather than the upright size in `rect`. A
    // frame ending exactly at the limit passes.
    if (rect[0] < 0 || rect[1] < 0 || rect[2] < 0 || rect[3] < 0 || rect[0] + packed.width > kSpriteSheetMaxPixels ||
        rect[1] + packed.height > kSpriteSheetMaxPixels)
        return reader.fail("rectangle is out of range");
    frame.offset = {offset[0], offset[1]};
    // Without a source size the frame counts as untrimmed, so its own size serves.
    frame.sourceSize = hasSource ? Size(source[0], source[1]) : Size(rect[2], rect[3]);
    // The number readers let negatives through, as offsets need them, so sizes are tested here.
    if (frame.sourceSize.width < 0 || frame.sourceSize.height < 0) return reader.fail("source size is negative");
    return true;
}

}  // namespace

bool readSpriteSheet(std::string_view bytes, const std::string& assetPath, SpriteSheet& sheet, std::string& error) {
    // Starts from an empty sheet so that nothing of an earlier read remains.
    sheet = SpriteSheet{};
    sheet.path = assetPath;
    if (bytes.size() > kSpriteSheetMaxFileBytes) {
        error = assetPath + ": file is larger than " + std::to_string(kSpriteSheetMaxFileBytes >> 20) + " MiB";
        return false;
    }
    Value root;
    std::string plistError;
    if (!parsePlist(bytes, root, plistError)) {
        error = assetPath + ": " + plistError;
        return false;
    }
    if (!root.isMap()) {
        error = assetPath + ": the property list's root must be a <dict>";
        return false;
    }
    const Value& metadata = root["metadata"];
    const Value& format = metadata["format"];
    if (!format.isNull()) {
        // The floor test refuses fractions such as 2.5, and with the range test leaves asInt()
        // only 0 to 3.
        if (!format.isNumber() || format.asDouble() < 0 || format.asDouble() > 3 ||
            format.asDouble() != std::floor(format.asDouble())) {
            error = assetPath + ": metadata format must be 0, 1, 2 or 3";
            return false;
        }
        sheet.format = format.asInt();
    }
    // textureFileName wins over realTextureFileName; the sheet's own name is the last resort.
    std::string texture = metadata["textureFileName"].asString();
    if (texture.empty()) texture = metadata["realTextureFileName"].asString();
    if (texture.empty()) {
        // The sheet's own file name with .png for its extension.
        std::size_t slash = assetPath.rfind('/');
        // The directory is cut off first, so a dot in a folder name cannot be taken for the
        // extension: "ui.v2/menu.plist" gives "menu.png", and a name with no dot just gains
        // ".png".
        std::string base = assetPath.substr(slash == std::string::npos ? 0 : slash + 1);
        texture = base.substr(0, base.rfind('.')) + ".png";
    }
    std::optional<std::string> texturePath = FileSystem::normaliseAssetPath(texture, assetPath);
    if (!texturePath) {
        error = assetPath + ": texture \"" + texture + "\" leaves the asset root";
        return false;
    }
    sheet.texturePath = *texturePath;
    if (metadata["size"].isString()) {
        float size[2];
        if (!parseNumbers(metadata["size"].asString(), size, 2) || size[0] < 0 || size[1] < 0 ||
            size[0] > kSpriteSheetMaxPixels || size[1] > kSpriteSheetMaxPixels) {
            error = assetPath + ": metadata size must be {w,h} within " + std::to_string(int(kSpriteSheetMaxPixels));
            return false;
        }
        sheet.textureSize = Size(size[0], size[1]);
    }
    sheet.premultipliedAlpha = metadata["premultiplyAlpha"].asBool();
    const Value& frames = root["frames"];
    if (!frames.isMap()) {
        error = assetPath + ": no \"frames\" dict";
        return false;
    }
    FrameReader reader{assetPath, {}, {}};
    for (const auto& [name, dict] : frames.asMap()) {
        if (name.size() > kSpriteSheetMaxNameBytes) {
            error = assetPath + ": frame \"" + name.substr(0, 32) + "…\": name is longer than " +
                    std::to_string(kSpriteSheetMaxNameBytes) + " bytes";
            return false;
        }
        SpriteSheetFrame frame;
        frame.name = name;
        reader.frameName = name;
        if (!readFrame(reader, sheet.format, dict, frame)) {
            error = reader.error;
            return false;
        }
        const Size& limit = sheet.textureSize;
        // Runs only when both sides are above zero. In a texture 256 wide, a frame at x = 200 may
        // be 56 wide, as 256 is not above the limit, but not 57.
        if (limit.width > 0 && limit.height > 0) {
            const Size packed = frame.packedSize();
            if (frame.textureRect.origin.x + packed.width > limit.width ||
                frame.textureRect.origin.y + packed.height > limit.height) {
                error = assetPath + ": frame \"" + name + "\": rectangle lies outside the " +
                        std::to_string(int(limit.width)) + " x " + std::to_string(int(limit.height)) + " texture";
                return false;
            }
        }
        sheet.frames.push_back(std::move(frame));
    }
    return true;
}

// Returns before `sheet` is touched when the asset cannot be read; `error` is handed to readAsset
// for the reason.
bool loadSpriteSheet(const std::string& assetPath, SpriteSheet& sheet, std::string& error) {
    std::string bytes;
    if (!FileSystem::instance().readAsset(assetPath, bytes, &error)) return false;
    return readSpriteSheet(bytes, assetPath, sheet, error);
}

}  // namespace eng
