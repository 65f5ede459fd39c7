/*
 * Turns a text manifest into entries and tests the file behind an entry, without the game or its
 * engine running. readManifest validates a line's shape first, and checkEntry relies on that when
 * it indexes and converts the arguments. Pictures go through decodePng, which the font, skeleton
 * and sheet checks also use for the textures they name, so a good descriptor with a broken picture
 * still fails. A check stops at the first problem it meets and returns it as text. horizontalSeam
 * stands apart: it yields a number and leaves the limit to its caller.
 */
#include "AssetChecks.h"

#include <jansson.h>
#include <jpeglib.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace assets {

namespace {

// Characters every bitmap font must hold.
const std::string kRequiredFontChars =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz:/-x!? ";

// Binary mode keeps the bytes as stored, which the JPEG and sound checks need. An empty file still
// counts as read and gives empty text, so callers test the size before they index into it.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

// "fonts/a.fnt" gives "fonts" and a bare "a.fnt" gives ".". For "/a.fnt" the result is empty,
// which still works because the callers append "/" and the name.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Decodes the whole picture, so a truncated or corrupt file is caught too.
std::string decodePng(const std::string& file, int& width, int& height, std::vector<unsigned char>* rgba = nullptr) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return file + ": not a readable PNG";
    // The format must be set after the header is read and before PNG_IMAGE_SIZE, which depends on
    // it. RGBA makes libpng convert whatever the file holds to four bytes per pixel, so the
    // callers can take alpha at offset 3.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return file + ": PNG data is damaged";
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    if (rgba) *rgba = std::move(pixels);
    return "";
}

// The sizes are minimums, so a larger picture passes. PNG and JPEG share this wording.
std::string sizeProblem(const std::string& file, int width, int height, int minWidth, int minHeight) {
    if (width >= minWidth && height >= minHeight) return "";
    return file + ": " + std::to_string(width) + "x" + std::to_string(height) + " is smaller than the needed " +
           std::to_string(minWidth) + "x" + std::to_string(minHeight);
}

// The tag and key=value pairs of one BMFont descriptor line (quotes removed).
std::map<std::string, std::string> fields(const std::string& line, std::string& tag) {
    std::map<std::string, std::string> out;
    std::istringstream words(line);
    words >> tag;
    std::string word;
    while (words >> word) {
        // Words without "=" are skipped, so only pairs reach the map.
        const auto equals = word.find('=');
        if (equals == std::string::npos) continue;
        std::string value = word.substr(equals + 1);
        if (!value.empty() && value.front() == '"') {
            // Splitting on spaces also splits quoted values, so words are joined until the closing
            // quote: file="my font.png" arrives as two words and is stored as my font.png. The
            // size test covers a value that is a lone quote, where the first character is also the
            // last and must not count as the closing one. A run of spaces inside quotes comes back
            // as one space.
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(words >> more)) break;
                value += " " + more;
            }
            value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
        }
        out[word.substr(0, equals)] = value;
    }
    return out;
}

// At most five digits, so the largest value is 99999 and the later std::stoi calls can neither
// throw nor overflow. Signs and decimal points are refused.
bool isCount(const std::string& text) {
    return !text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string::npos;
}

// A missing key and a value that is not a number both give -1, which the callers can tell from a
// real size or coordinate.
int number(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end()) return -1;
    try {
        return std::stoi(found->second);
    } catch (...) {
        return -1;
    }
}

}  // namespace

// On failure the text goes to `error` and the list comes back empty, even when earlier lines were
// good. On success `error` is left untouched, so the caller must pass in an empty string.
std::vector<ManifestEntry> readManifest(const std::string& path, std::string& error) {
    std::vector<ManifestEntry> entries;
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open";
        return entries;
    }
    static const std::set<std::string> kinds{"png", "jpg", "font", "skeleton", "sheet", "sound", "pressed"};
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        std::istringstream words(line);
        ManifestEntry entry;
        entry.line = number;
        // Blank lines and lines starting with "#" are skipped but still counted, so the stored
        // number matches what an editor shows.
        if (!(words >> entry.kind) || entry.kind[0] == '#') continue;
        if (entry.kind == "todo") {
            entry.todo = true;
            words >> entry.kind;
        }
        if (!kinds.count(entry.kind) || !(words >> entry.path)) {
            error = path + ":" + std::to_string(number) + ": bad line \"" + line + "\"";
            return {};
        }
        std::string argument;
        while (words >> argument) entry.arguments.push_back(argument);
        const size_t sizes = entry.arguments.size();
        // In "png run.png 320 40 frames 64 40 grounded" the arguments are 320, 40, frames, 64, 40,
        // grounded. The count is tested before the indexing, so arguments[2] and arguments[5]
        // exist whenever they are read.
        const bool framed = entry.kind == "png" && (sizes == 5 || sizes == 6) && entry.arguments[2] == "frames" &&
                            (sizes == 5 || entry.arguments[5] == "grounded");
        // With fewer than two arguments this is true without looking at them, which avoids reading
        // past the end. Kinds other than png and jpg compute it too, but nothing uses the result
        // for them.
        const bool numeric = sizes < 2 || (isCount(entry.arguments[0]) && isCount(entry.arguments[1]) &&
                                           (!framed || (isCount(entry.arguments[3]) && isCount(entry.arguments[4]))));
        if ((entry.kind == "png" || entry.kind == "jpg") && ((sizes != 2 && !framed) || !numeric)) {
            error = path + ":" + std::to_string(number) + ": " + entry.kind + " needs a width and a height" +
                    " (png: then optionally frames <w> <h> [grounded])";
            return {};
        }
        // The normal picture is the entry's path and the pressed one its single argument, so one
        // argument means two pictures.
        if (entry.kind == "pressed" && entry.arguments.size() != 1) {
            error = path + ":" + std::to_string(number) + ": pressed needs the normal and the pressed picture";
            return {};
        }
        entries.push_back(entry);
    }
    return entries;
}

std::string checkPng(const std::string& file, int minWidth, int minHeight) {
    int width = 0, height = 0;
    if (auto problem = decodePng(file, width, height); !problem.empty()) return problem;
    return sizeProblem(file, width, height, minWidth, minHeight);
}

// Cells are taken from a single row at the top left of the strip. Columns left over after the last
// full cell are ignored: a strip 100 wide with cells of 30 has three frames, and columns 90 to 99
// are not looked at.
std::string checkFrames(const std::string& file, int frameWidth, int frameHeight, bool grounded) {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    if (auto problem = decodePng(file, width, height, &rgba); !problem.empty()) return problem;
    // Rules out a division by zero in the frame count, and keeps the row loop inside the decoded
    // pixels.
    if (frameWidth <= 0 || frameHeight <= 0 || frameHeight > height) return file + ": bad frame size";
    // A frame's feet stand on the cell's bottom edge when its lowest ink is this close to it.
    constexpr int kGroundSlack = 2;  // pixels
    for (int frame = 0; frame < width / frameWidth; ++frame) {
        // Rows count downwards and later ones overwrite `lowest`, so it ends as the bottommost row
        // with any alpha above zero. It stays -1 for a fully transparent cell.
        int lowest = -1;
        for (int y = 0; y < frameHeight; ++y)
            for (int x = frame * frameWidth; x < (frame + 1) * frameWidth; ++x)
                if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] > 0) lowest = y;
        const std::string where = file + ": frame " + std::to_string(frame) + " at x " + std::to_string(frame * frameWidth);
        if (lowest < 0) return where + " is empty";
        // For a cell 40 high, the lowest ink must be in row 37, 38 or 39.
        if (grounded && lowest < frameHeight - 1 - kGroundSlack) return where + " does not stand on the bottom edge";
    }
    return "";
}

std::string checkPressedPair(const std::string& normal, const std::string& pressed) {
    int nw = 0, nh = 0, pw = 0, ph = 0;
    std::vector<unsigned char> a, b;
    if (auto problem = decodePng(normal, nw, nh, &a); !problem.empty()) return problem;
    if (auto problem = decodePng(pressed, pw, ph, &b); !problem.empty()) return problem;
    // Comes before the brightness test, so a pair of different sizes is reported as such however
    // dark the pressed picture is.
    if (nw != pw || nh != ph) return pressed + ": not the size of " + normal;
    // Mean brightness of the inked pixels, weighted by coverage.
    const auto brightness = [](const std::vector<unsigned char>& rgba) {
        double sum = 0, weight = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            // Weighting by alpha keeps the colour stored under transparent pixels out of the mean:
            // an opaque grey 200 beside a fully transparent white still averages 200. A picture
            // with no ink at all counts as 0.
            const double alpha = rgba[i + 3] / 255.0;
            sum += alpha * (0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2]);
            weight += alpha;
        }
        return weight > 0 ? sum / weight : 0.0;
    };
    constexpr double kDarker = 4.0;  // brightness steps (0..255) a pressed look must lose at least
    if (brightness(b) > brightness(a) - kDarker) return pressed + ": not visibly darker than " + normal;
    return "";
}

// Reads the structure only and decodes no pixels: start and end markers first, then the segment
// headers up to the one with the size.
std::string checkJpeg(const std::string& file, int minWidth, int minHeight) {
    std::string data;
    if (!readFile(file, data)) return file + ": missing";
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(data[at]); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return file + ": not a JPEG";
    // The end marker must be the last two bytes, so extra bytes after it also count as truncation.
    if (byte(data.size() - 2) != 0xFF || byte(data.size() - 1) != 0xD9) return file + ": JPEG is truncated";
    // Walk the marker segments to the frame header, which holds the size.
    size_t at = 2;
    // The frame header fields are read up to at + 8, so the bound keeps each access inside the
    // data. If no frame header turns up before that, the loop ends and the last return reports it.
    while (at + 9 < data.size()) {
        if (byte(at) != 0xFF) return file + ": damaged JPEG marker";
        const unsigned marker = byte(at + 1);
        const size_t length = (byte(at + 2) << 8) | byte(at + 3);
        // 0xC0 to 0xC2 are the baseline, extended and progressive frame headers. After the marker
        // and length comes one precision byte, then height before width, both high byte first: 01
        // E0 is 480 and 03 20 is 800.
        if (marker >= 0xC0 && marker <= 0xC2) {
            const int height = (byte(at + 5) << 8) | byte(at + 6);
            const int width = (byte(at + 7) << 8) | byte(at + 8);
            return sizeProblem(file, width, height, minWidth, minHeight);
        }
        // The stored length includes its own two bytes but not the two of the marker, hence the
        // extra 2. A segment at 2 with length 4 leads to the next marker at 8.
        at += 2 + length;
    }
    return file + ": JPEG has no frame header";
}

// The descriptor is read completely before anything is judged, so the order of its lines does not
// matter. When an id occurs twice, the later line replaces the earlier one.
std::string checkFont(const std::string& file) {
    std::ifstream in(file);
    if (!in) return file + ": missing";
    std::string line, tag;
    int scaleW = -1, scaleH = -1;
    std::map<int, std::string> pages;
    struct Rect { int x, y, w, h, page; };
    std::map<int, Rect> chars;
    while (std::getline(in, line)) {
        const auto values = fields(line, tag);
        if (tag == "common") {
            scaleW = number(values, "scaleW");
            scaleH = number(values, "scaleH");
        } else if (tag == "page") {
            pages[number(values, "id")] = values.count("file") ? values.at("file") : "";
        } else if (tag == "char") {
            chars[number(values, "id")] = {number(values, "x"), number(values, "y"), number(values, "width"),
                                           number(values, "height"), number(values, "page")};
        }
    }
    if (scaleW <= 0 || scaleH <= 0) return file + ": no common line with the page size";
    if (pages.empty()) return file + ": no page";
    for (const auto& [id, name] : pages) {
        int width = 0, height = 0;
        const std::string page = directoryOf(file) + "/" + name;
        // Page names are relative to the descriptor's own folder. The decoded size must equal
        // scaleW x scaleH exactly, because the glyph rectangles are given in those units.
        if (auto problem = decodePng(page, width, height); !problem.empty()) return file + ": page " + problem;
        if (width != scaleW || height != scaleH) return file + ": page " + name + " is not scaleW x scaleH";
    }
    for (const char c : kRequiredFontChars) {
        const auto found = chars.find(static_cast<unsigned char>(c));
        if (found == chars.end()) return file + ": no glyph for '" + std::string(1, c) + "'";
        // Rectangles are checked just for the required characters; other glyphs in the font may be
        // anything. A missing x or y was stored as -1 and is caught by the test for negatives.
        const Rect& r = found->second;
        if (!pages.count(r.page) || r.x < 0 || r.y < 0 || r.x + r.w > scaleW || r.y + r.h > scaleH)
            return file + ": glyph '" + std::string(1, c) + "' lies outside its page";
    }
    return "";
}

// `base` has no extension; ".json" and ".atlas" are added to it. The first fault is kept in
// `problem`, and the later stages test it before they go on, instead of returning early. That
// leaves one way out, where `root` is released.
std::string checkSkeleton(const std::string& base, const std::vector<std::string>& animations) {
    json_error_t jsonError;
    json_t* root = json_load_file((base + ".json").c_str(), 0, &jsonError);
    if (!root) return base + ".json: " + jsonError.text;
    std::string problem;
    // Jansson's getters return null when given null or the wrong type, so the nested lookups need
    // no checks between them. The values are borrowed from `root` and must not be used after
    // json_decref.
    const char* version = json_string_value(json_object_get(json_object_get(root, "skeleton"), "spine"));
    json_t* animationTable = json_object_get(root, "animations");
    // rfind from position 0 is a prefix test, so "4.1.24" passes.
    if (!version || std::string(version).rfind("4.1", 0) != 0) problem = base + ".json: not a 4.1 skeleton";
    for (const auto& name : animations)
        if (problem.empty() && !json_object_get(animationTable, name.c_str()))
            problem = base + ".json: no animation \"" + name + "\"";

    // Every region attachment must be in the atlas, inside its page.
    std::set<std::string> regions;
    std::ifstream atlas(base + ".atlas");
    if (problem.empty() && !atlas) problem = base + ".atlas: missing";
    std::string line, pageName;
    int pageWidth = 0, pageHeight = 0;
    std::string region;
    while (problem.empty() && std::getline(atlas, line)) {
        // A blank line ends a page, and the next line without a colon then names a new one.
        // Further lines without a colon are region names, and lines with a colon are properties of
        // the page or region above them.
        if (line.empty()) { pageName.clear(); continue; }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            if (pageName.empty()) {
                pageName = line;
                int width = 0, height = 0;
                if (auto bad = decodePng(directoryOf(base) + "/" + pageName, width, height); !bad.empty())
                    problem = base + ".atlas: page " + bad;
                // The page size comes from the decoded picture and not from the atlas's own
                // "size:" line, so bounds are held against the real texture.
                pageWidth = width;
                pageHeight = height;
            } else {
                region = line;
                regions.insert(region);
            }
            continue;
        }
        int x = 0, y = 0, w = 0, h = 0;
        // The + 7 skips "bounds:". With a 32 x 32 page, "bounds: 0, 0, 16, 16" fits, while
        // "bounds: 20, 0, 16, 16" reaches x 36 and is reported.
        if (line.rfind("bounds:", 0) == 0 && std::sscanf(line.c_str() + 7, "%d , %d , %d , %d", &x, &y, &w, &h) == 4 &&
            (x < 0 || y < 0 || x + w > pageWidth || y + h > pageHeight))
            problem = base + ".atlas: region " + region + " lies outside its page";
    }
    json_t* skins = json_object_get(root, "skins");
    for (size_t i = 0; problem.empty() && i < json_array_size(skins); ++i) {
        const char* slotName;
        json_t* slot;
        json_object_foreach(json_object_get(json_array_get(skins, i), "attachments"), slotName, slot) {
            const char* attachmentName;
            json_t* attachment;
            json_object_foreach(slot, attachmentName, attachment) {
                const char* path = json_string_value(json_object_get(attachment, "path"));
                // An attachment's "path" takes precedence over its name when the atlas region is
                // looked up; without one, the name is the region.
                const std::string name = path ? path : attachmentName;
                if (problem.empty() && !regions.count(name))
                    problem = base + ": attachment " + name + " has no atlas region";
            }
        }
    }
    json_decref(root);
    return problem;
}

// Works by plain text search without parsing the XML, so the tags must be written exactly as here,
// with no spaces inside them.
std::string checkSheet(const std::string& file, const std::vector<std::string>& frames) {
    std::string text;
    if (!readFile(file, text)) return file + ": missing";
    if (text.find("<plist") == std::string::npos) return file + ": not an XML property list";
    for (const auto& frame : frames)
        if (text.find("<key>" + frame + "</key>") == std::string::npos) return file + ": no frame " + frame;
    const std::string tag = "<key>textureFileName</key>";
    const auto at = text.find(tag);
    if (at == std::string::npos) return file + ": no texture name";
    // The search starts at the texture key, so strings earlier in the file are not picked up, and
    // 8 is the length of "<string>". The name found is relative to the sheet's folder.
    const auto start = text.find("<string>", at) + 8;
    const auto end = text.find("</string>", start);
    int width = 0, height = 0;
    if (auto problem = decodePng(directoryOf(file) + "/" + text.substr(start, end - start), width, height);
        !problem.empty())
        return file + ": texture " + problem;
    return "";
}

// Looks at the size and the first bytes; the audio is not decoded. Extensions are matched in lower
// case, so "a.WAV" ends as an unknown one.
std::string checkSound(const std::string& file) {
    std::string data;
    if (!readFile(file, data)) return file + ": missing";
    const auto has = [&](size_t at, const std::string& magic) { return data.compare(at, magic.size(), magic) == 0; };
    const auto ends = [&](const std::string& tail) {
        return file.size() >= tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
    };
    constexpr size_t kSmallestSound = 64;  // bytes: a header and a little audio
    // Must precede the magic tests: they read as far as byte 11, and data[0] and data[1] need to
    // exist.
    if (data.size() < kSmallestSound) return file + ": too short to hold a sound";
    // Bytes 4 to 7 between the two words hold the chunk size and are not checked.
    if (ends(".wav")) return has(0, "RIFF") && has(8, "WAVE") ? "" : file + ": not a RIFF WAVE file";
    if (ends(".ogg")) return has(0, "OggS") ? "" : file + ": not an Ogg file";
    if (ends(".mp3")) {
        // An MP3 without an ID3 tag starts directly with a frame, whose first eleven bits are set:
        // FF, then a byte such as FB, where FB & E0 is E0.
        const bool frameSync = static_cast<unsigned char>(data[0]) == 0xFF && (static_cast<unsigned char>(data[1]) & 0xE0) == 0xE0;
        return has(0, "ID3") || frameSync ? "" : file + ": not an MP3 file";
    }
    return file + ": unknown sound extension";
}

// The std::stoi calls and argument indexes have no checks of their own, so the entry must come
// from readManifest or satisfy the same rules.
std::string checkEntry(const std::string& assetDir, const ManifestEntry& entry) {
    const std::string path = assetDir + "/" + entry.path;
    if (entry.kind == "png") {
        auto problem = checkPng(path, std::stoi(entry.arguments[0]), std::stoi(entry.arguments[1]));
        // The strip is examined only once its overall size is right, so a picture that is too
        // small gets the plainer message.
        if (problem.empty() && entry.arguments.size() >= 5 && entry.arguments[2] == "frames")
            problem = checkFrames(path, std::stoi(entry.arguments[3]), std::stoi(entry.arguments[4]),
                                  entry.arguments.size() > 5 && entry.arguments[5] == "grounded");
        return problem;
    }
    if (entry.kind == "jpg") return checkJpeg(path, std::stoi(entry.arguments[0]), std::stoi(entry.arguments[1]));
    if (entry.kind == "font") return checkFont(path);
    if (entry.kind == "skeleton") return checkSkeleton(path, entry.arguments);
    if (entry.kind == "sheet") return checkSheet(path, entry.arguments);
    if (entry.kind == "sound") return checkSound(path);
    if (entry.kind == "pressed") return checkPressedPair(path, assetDir + "/" + entry.arguments[0]);
    return path + ": unknown kind " + entry.kind;
}

namespace {

struct JpegErrors {
    // Must stay the first member: libjpeg hands back a pointer to the manager, and onJpegError
    // casts it to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

// libjpeg's default handler ends the process, and a replacement must not return to the library.
// The jump goes back to the setjmp in horizontalSeam, which then cleans up and returns -1.
void onJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }

}  // namespace

double horizontalSeam(const std::string& file) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return -1;
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
    // Set before the first decompress call, so an error in any of them finds a valid target.
    // `info` starts zeroed, which lets the destroy call run even if creation failed.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        std::fclose(in);
        return -1;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    // Reading the header chooses a default colour space, so this must come after it and before
    // decompression starts. RGB gives three bytes per pixel for grey files too.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * 3;
    std::vector<unsigned char> row(rowBytes);
    double total = 0;
    size_t samples = 0;
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        // Compares the first pixel of the row with the last, channel by channel. At width 64 a row
        // has 192 bytes, so bytes 0 to 2 are set against 189 to 191.
        for (int c = 0; c < 3; ++c) total += std::abs(row[c] - row[rowBytes - 3 + c]);
        samples += 3;
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    return samples ? total / samples : -1;
}

}  // namespace assets
