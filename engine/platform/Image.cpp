/*
 * Decodes picture files into tightly packed RGBA bytes and writes such bytes back as PNG.
 * loadFile() reads the file and passes it to loadMemory(), which checks the size announced in the
 * header, lets SDL_image decode, then has fromSurface() check the real size and convert the
 * pixels. The size is tested twice because the header check knows just PNG and JPEG and may find
 * nothing. Loading starts by emptying the image, so a failure leaves no old picture behind.
 */
#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <cctype>
#include <cstring>
#include <algorithm>
#include <limits>

#include "engine/platform/FileSystem.h"

namespace eng {
namespace {

// Pictures larger than this on a side are refused (no texture can hold them),
// and so are pictures of more pixels than this in all (64 MB decoded): a
// small file can announce a huge picture.
constexpr int kMaxImageSide = 16384;
constexpr std::uint64_t kMaxImagePixels = 4096 * 4096;

// Takes 64-bit values so that the product of two 32-bit sides cannot overflow. 16384 x 1024 is
// exactly the pixel limit and passes; 16384 x 1025 is refused although each side is allowed.
bool tooLarge(std::uint64_t width, std::uint64_t height) {
    return width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels;
}

std::string sizeOutOfRange(const std::string& name, std::uint64_t width, std::uint64_t height) {
    return name + ": picture size " + std::to_string(width) + " x " + std::to_string(height) +
           " is out of range (at most " + std::to_string(kMaxImageSide) + " on a side and " +
           std::to_string(kMaxImagePixels) + " pixels in all)";
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Copies any SDL surface into RGBA bytes.
bool fromSurface(SDL_Surface* surface, const std::string& name, int& width, int& height,
                 std::vector<std::uint8_t>& bytes, std::string* error) {
    if (surface->w <= 0 || surface->h <= 0 || tooLarge(std::uint64_t(surface->w), std::uint64_t(surface->h))) {
        // Negative sides are shown as 0; cast directly they would print as enormous numbers.
        setError(error, sizeOutOfRange(name, std::uint64_t(std::max(surface->w, 0)),
                                       std::uint64_t(std::max(surface->h, 0))));
        return false;
    }
    // RGBA32 names the byte order in memory, R G B A on any processor, which is the layout Image
    // promises.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        setError(error, name + ": cannot convert the picture: " + SDL_GetError());
        return false;
    }
    width = rgba->w;
    height = rgba->h;
    bytes.resize(std::size_t(width) * height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4, while our rows have no
    // padding.
    for (int y = 0; y < height; ++y) {
        std::memcpy(bytes.data() + std::size_t(y) * width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// The first byte is the most significant: 0x01 0x90 gives 1 * 256 + 144 = 400. The result holds at
// most 4 bytes.
std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
    return value;
}

// The size a PNG or JPEG header announces, read before decoding so that a
// file claiming a gigantic picture is refused without allocating for it.
// False when the header says nothing we can use (the decoder then decides).
bool announcedSize(std::string_view bytes, std::uint32_t& width, std::uint32_t& height) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Width and height are the first fields after the "IHDR" tag, ending at byte 24, hence the
    // minimum length.
    if (n >= 24 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        width = bigEndian(p + 16, 4);
        height = bigEndian(p + 20, 4);
        return true;
    }
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    // JPEG: walk the marker segments up to the frame header.
    for (std::size_t at = 2; at + 4 <= n;) {
        if (p[at] != 0xFF) return false;
        const unsigned char marker = p[at + 1];
        if (marker == 0xFF) { ++at; continue; }  // fill byte
        const std::size_t length = bigEndian(p + at + 2, 2);
        // The three excluded markers lie in the same range but carry no frame size.
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            // The loop condition guarantees just 4 bytes here, while the size fields reach up to
            // byte 9 of the segment.
            if (at + 9 > n) return false;
            height = bigEndian(p + at + 5, 2);
            width = bigEndian(p + at + 7, 2);
            return true;
        }
        // The length counts its own two bytes, so a smaller one is malformed. The marker's two
        // bytes are not counted: a segment at 2 with length 16 puts the next one at 20.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

bool hasTgaName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string suffix = name.substr(name.size() - 4);
    // Through unsigned char, because tolower() is undefined for negative values, which a plain
    // char may hold in non-ASCII names.
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix == ".tga";
}

}  // namespace

Image::Image(int width, int height, Color4 fill) : width_(width), height_(height) {
    assert(width >= 0 && height >= 0);
    // The cast comes first so the multiplication is done in size_t rather than int. If either side
    // is 0 there are no bytes.
    bytes_.resize(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

bool Image::loadFile(const std::string& path, std::string* error) {
    *this = Image();
    std::string bytes;
    if (!readWholeFile(path, bytes, error)) return false;  // its reason names the file
    return loadMemory(bytes, path, error);
}

void Image::endDecodingThread() { SDL_TLSCleanup(); }

// Besides labelling errors, `name` picks the decoder: a name ending in ".tga" forces TGA, anything
// else is recognised by content.
bool Image::loadMemory(std::string_view bytes, const std::string& name, std::string* error) {
    *this = Image();
    // The upper limit is there because SDL takes the length of a memory stream as an int.
    if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
        setError(error, name + ": the picture file is empty or too large");
        return false;
    }
    if (std::uint32_t w = 0, h = 0; announcedSize(bytes, w, h) && tooLarge(w, h)) {
        setError(error, sizeOutOfRange(name, w, h));
        return false;
    }
    // The stream refers to `bytes` without copying, so they must outlive the decoding. The load
    // call is told to close the stream, also on failure, so it is not closed here.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream) {
        setError(error, name + ": cannot read the picture: " + SDL_GetError());
        return false;
    }
    // TGA files have no signature to be recognised by: go by the name.
    SDL_Surface* surface = hasTgaName(name) ? IMG_LoadTyped_RW(stream, 1, "TGA") : IMG_Load_RW(stream, 1);
    if (!surface) {
        setError(error, name + ": cannot decode the picture: " + IMG_GetError());
        return false;
    }
    bool ok = fromSurface(surface, name, width_, height_, bytes_, error);
    SDL_FreeSurface(surface);
    if (!ok) *this = Image();
    return ok;
}

bool Image::savePng(const std::string& path, std::string* error) const {
    if (empty()) {
        setError(error, path + ": nothing to save (empty picture)");
        return false;
    }
    // The surface borrows our pixels, which are only read while saving; the const_cast is there
    // because SDL takes a non-const pointer. Freeing the surface leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(bytes_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        setError(error, path + ": cannot save the picture: " + SDL_GetError());
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        setError(error, path + ": cannot save the picture: " + IMG_GetError());
        return false;
    }
    return true;
}

Color4 Image::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    // In a picture 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48. The range is
    // checked by the assert alone, so callers must keep to it in builds without asserts.
    const std::uint8_t* p = bytes_.data() + (std::size_t(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4 color) {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    std::uint8_t* p = bytes_.data() + (std::size_t(y) * width_ + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

}  // namespace eng
