// flagrun-font: rasterises a font description into a BMFont text descriptor and
// one page picture.
//   flagrun-font <name.font> <output.fnt>
// The page is written beside the descriptor as <name>_0.png.
#include "FontSource.h"

#include "AtomicFile.h"
#include "Canvas.h"
#include "ShelfPacker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

constexpr int kFirstChar = 32;   // space
constexpr int kLastChar = 126;   // tilde
constexpr int kPageWidth = 512;  // pixels, unless a glyph is wider
constexpr int kSpacing = 2;      // pixels between glyphs in the page
constexpr int kMinimumPageHeight = 16;  // pixels

// One glyph: straight-alpha coverage of fill and of outline, each width x height.
struct Glyph {
    int code = 0;
    // Both stay 0 for a character without ink, such as the space; its coverage is then empty and
    // pack() gives it no place in the page.
    int width = 0, height = 0;
    // Offsets run from the pen position and the line's top to the padded picture's top left
    // corner, y down.
    int xoffset = 0, yoffset = 0, xadvance = 0;
    // The ring also covers the area under the fill; composePage() lays the fill over it.
    std::vector<uint8_t> fill, ring;
    // Set by pack(); left at 0 for a glyph without ink.
    int pageX = 0, pageY = 0;
};

// The outline is the fill coverage spread by a disc of the outline radius.
std::vector<uint8_t> dilate(const std::vector<uint8_t>& source, int width, int height, int radius) {
    // Not just a shortcut: with radius 0 the formula below gives a reach of 0.5 and would halve
    // the coverage.
    if (radius == 0) return source;
    std::vector<uint8_t> out(source.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    // Pixels beyond the edge count as empty, so the caller must pad the picture by
                    // the radius or the spread is cut off.
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    // soft edge: coverage falls off over the last pixel of the disc
                    const double reach = radius + 0.5 - std::sqrt(dx * dx + dy * dy);
                    if (reach <= 0) continue;
                    // With radius 2, the offset (1,1) has reach 1.09 and counts fully, (2,0) has
                    // 0.5 and counts half, (2,1) has 0.26, and (2,2) is out of reach.
                    const int value = static_cast<int>(source[sy * width + sx] * std::min(1.0, reach));
                    // The strongest neighbour wins. A sum would overflow a byte and thicken soft
                    // edges.
                    best = std::max(best, value);
                }
            out[y * width + x] = static_cast<uint8_t>(best);
        }
    return out;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "flagrun-font: %s\n", message.c_str());
    return 1;
}

// The file name without folder and extension.
std::string fileStem(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    // Only the last extension goes: "out/a.b.fnt" gives "a.b".
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The difference is taken as int, so a falling gradient works: from 200 to 100 at 0.25 gives 175.
uint8_t mix(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

// Vertical metrics of the rasterised font, in pixels.
struct LineMetrics {
    int ascender = 0;
    int base = 0;        // from the line's top to the baseline
    int lineHeight = 0;
};

LineMetrics lineMetrics(FT_Face face, const fonts::FontSource& source) {
    const int pad = source.outline;
    // FreeType gives these metrics in 1/64 pixel, with the descender negative below the baseline.
    // Rounding up here and down below moves both away from the baseline, so no part of a row is
    // lost.
    const int ascender = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
    const int descender = static_cast<int>(std::floor(face->size->metrics.descender / 64.0));
    // An ascender of 18.5 and a descender of -4.2 round to 19 and -5. With outline 2 and shadow 3
    // the base is 21 and the line height 19 + 5 + 4 + 3 = 31.
    return {ascender, ascender + pad, ascender - descender + 2 * pad + source.shadow};
}

// Every printable character's coverage, padded for the outline and shadow.
// Returns an error text, empty on success.
std::string rasterise(FT_Face face, const fonts::FontSource& source, const LineMetrics& metrics,
                      std::vector<Glyph>& glyphs) {
    const int pad = source.outline;
    for (int code = kFirstChar; code <= kLastChar; ++code) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
            return "no glyph for character " + std::to_string(code) + " in " + source.facePath;
        // FreeType reuses this slot for the next character, so all that is needed later is copied
        // into the glyph.
        const FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.code = code;
        // The outline widens a glyph by `pad` on each side: the advance grows by `pad`
        // and the glyph moves right by half of it, so neighbouring outlines just meet.
        glyph.xadvance = static_cast<int>(std::lround(slot->advance.x / 64.0)) + pad;
        const int bw = static_cast<int>(slot->bitmap.width), bh = static_cast<int>(slot->bitmap.rows);
        // A character without a bitmap skips this block but is still added below, because its
        // advance moves the pen.
        if (bw > 0 && bh > 0) {
            glyph.width = bw + 2 * pad;
            // The extra rows at the bottom give the shadow room below the outline.
            glyph.height = bh + 2 * pad + source.shadow;
            // With an outline of 3 this goes 3 left for the padding and 1 back right, as 3 / 2 is
            // 1.
            glyph.xoffset = slot->bitmap_left - pad + pad / 2;  // see the advance above
            // bitmap_top counts upwards from the baseline. With base 21, bitmap_top 14 and outline
            // 2 the padded picture starts at row 5, its ink at row 7, and 14 rows further down is
            // the baseline at 21.
            glyph.yoffset = metrics.base - slot->bitmap_top - pad;
            glyph.fill.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
            // Rows in the FreeType bitmap are pitch bytes apart, which need not equal its width.
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    glyph.fill[(y + pad) * glyph.width + x + pad] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
            glyph.ring = dilate(glyph.fill, glyph.width, glyph.height, pad);
        }
        glyphs.push_back(std::move(glyph));
    }
    return {};
}

// Digits share one advance, centred in it, so counters do not wobble as they change.
void evenDigits(std::vector<Glyph>& glyphs) {
    // The widest digit has to be known before any digit is moved, hence two passes.
    int digitAdvance = 0;
    for (const auto& glyph : glyphs)
        if (glyph.code >= '0' && glyph.code <= '9') digitAdvance = std::max(digitAdvance, glyph.xadvance);
    for (auto& glyph : glyphs) {
        if (glyph.code < '0' || glyph.code > '9') continue;
        // With a shared advance of 14, a "1" of advance 9 moves right by 2 and then advances 14
        // too.
        glyph.xoffset += (digitAdvance - glyph.xadvance) / 2;
        glyph.xadvance = digitAdvance;
    }
}

// Shelf packing of the inked glyphs in character order.
art::PageSize pack(std::vector<Glyph>& glyphs) {
    std::vector<art::ShelfSlot> slots;
    // Runs parallel to the slots, so slot i belongs to inked[i]. The pointers lead into the glyph
    // vector, which must not grow while they are in use.
    std::vector<Glyph*> inked;
    for (auto& glyph : glyphs) {
        if (glyph.width == 0) continue;
        slots.push_back({glyph.width, glyph.height});
        inked.push_back(&glyph);
    }
    const art::PageSize page = art::packShelves(slots, kPageWidth, kSpacing, kMinimumPageHeight);
    for (std::size_t i = 0; i < inked.size(); ++i) {
        inked[i]->pageX = slots[i].x;
        inked[i]->pageY = slots[i].y;
    }
    return page;
}

// Shadow, outline and gradient fill, premultiplied for cairo.
art::Canvas composePage(const std::vector<Glyph>& glyphs, const fonts::FontSource& source,
                        const LineMetrics& metrics, art::PageSize size) {
    art::Canvas page(size.width, size.height);
    // Cairo requires a flush before its pixels are touched directly, and mark_dirty afterwards so
    // that it notices the change.
    cairo_surface_flush(page.surface());
    unsigned char* data = cairo_image_surface_get_data(page.surface());
    const int stride = cairo_image_surface_get_stride(page.surface());
    // The gradient runs from the ascender to the baseline in line coordinates, not per glyph, so
    // the colours of neighbouring letters match row by row. With outline 2 and ascender 19, row 2
    // has the top colour and row 21 and all below it the bottom one. The minimum of 1 prevents a
    // division by zero.
    const double gradientTop = source.outline, gradientSpan = std::max(1, metrics.ascender);
    for (const auto& glyph : glyphs) {
        for (int gy = 0; gy < glyph.height; ++gy) {
            // The stride is in bytes, so it is applied before the cast to 32-bit pixels.
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(glyph.pageY + gy) * stride);
            const double t = std::clamp((glyph.yoffset + gy - gradientTop) / gradientSpan, 0.0, 1.0);
            const fonts::Colour fill{mix(source.fillTop.r, source.fillBottom.r, t),
                                     mix(source.fillTop.g, source.fillBottom.g, t),
                                     mix(source.fillTop.b, source.fillBottom.b, t)};
            for (int gx = 0; gx < glyph.width; ++gx) {
                const size_t at = static_cast<size_t>(gy) * glyph.width + gx;
                double ring = glyph.ring[at] / 255.0;
                // The shadow is the ring moved down by that many rows and merged by maximum. The
                // row check keeps the index from going before the start of the ring. With outline
                // 0 the ring equals the fill, so the shadow still has the glyph's shape.
                if (source.shadow > 0 && gy >= source.shadow)
                    ring = std::max(ring, glyph.ring[at - static_cast<size_t>(source.shadow) * glyph.width] / 255.0);
                const double cover = glyph.fill[at] / 255.0;
                // fill over outline, straight alpha
                const double alpha = cover + ring * (1 - cover);
                if (alpha <= 0) continue;
                // For a cover of 0.5 over a full ring, fill 200 and outline 40 give 100 + 20 = 120
                // with alpha 1. No division by alpha follows, as cairo's ARGB32 stores
                // premultiplied colours.
                auto channel = [&](uint8_t f, uint8_t o) {
                    return (f * cover + o * ring * (1 - cover));  // premultiplied
                };
                const auto& o = source.outlineColour;
                const uint32_t a8 = static_cast<uint32_t>(std::lround(alpha * 255));
                const uint32_t r8 = static_cast<uint32_t>(std::lround(channel(fill.r, o.r)));
                const uint32_t g8 = static_cast<uint32_t>(std::lround(channel(fill.g, o.g)));
                const uint32_t b8 = static_cast<uint32_t>(std::lround(channel(fill.b, o.b)));
                row[glyph.pageX + gx] = (a8 << 24) | (r8 << 16) | (g8 << 8) | b8;
            }
        }
    }
    cairo_surface_mark_dirty(page.surface());
    return page;
}

// The BMFont text descriptor.
std::string descriptorText(const std::vector<Glyph>& glyphs, const fonts::FontSource& source,
                           const LineMetrics& metrics, art::PageSize page, const std::string& face,
                           const std::string& pageName) {
    std::ostringstream text;
    text << "info face=\"" << face << "\" size=" << source.size
         << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
         << kSpacing << "," << kSpacing << " outline=" << source.outline << "\n";
    text << "common lineHeight=" << metrics.lineHeight << " base=" << metrics.base << " scaleW=" << page.width
         << " scaleH=" << page.height << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    text << "page id=0 file=\"" << pageName << "\"\n";
    // Counts and lists glyphs without ink too, with width and height 0, so that the space keeps
    // its advance.
    text << "chars count=" << glyphs.size() << "\n";
    for (const auto& glyph : glyphs) {
        text << "char id=" << glyph.code << " x=" << glyph.pageX << " y=" << glyph.pageY << " width=" << glyph.width
             << " height=" << glyph.height << " xoffset=" << glyph.xoffset << " yoffset=" << glyph.yoffset
             << " xadvance=" << glyph.xadvance << " page=0 chnl=15\n";
    }
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: flagrun-font <name.font> <output.fnt>\n");
        return 2;
    }
    fonts::FontSource source;
    std::string error;
    if (!fonts::readFontSource(argv[1], source, error)) return fail(error);

    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library)) return fail("cannot start FreeType");
    if (FT_New_Face(library, source.facePath.c_str(), 0, &face)) return fail("cannot load " + source.facePath);
    // A width of 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(source.size)))
        return fail("cannot size " + source.facePath + " to " + std::to_string(source.size) + " pixels");
    const LineMetrics metrics = lineMetrics(face, source);
    std::vector<Glyph> glyphs;
    error = rasterise(face, source, metrics, glyphs);
    // Released before the error is looked at, so both outcomes free FreeType. The metrics and
    // glyphs are copies and outlive the face, which has to go before its library.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!error.empty()) return fail(error);
    // Has to come before the descriptor is written, since it changes offsets and advances.
    evenDigits(glyphs);
    const art::PageSize page = pack(glyphs);

    const std::string fntPath = argv[2];
    // Keeps the trailing slash. For a bare name npos + 1 wraps to 0, which gives an empty folder.
    const std::string dir = fntPath.substr(0, fntPath.find_last_of('/') + 1);
    const std::string pageName = fileStem(fntPath) + "_0.png";
    // The page goes first: if saving it fails, the descriptor is not written and cannot name a
    // page that was never saved.
    if (const auto saveError = composePage(glyphs, source, metrics, page).save(dir + pageName); !saveError.empty())
        return fail(saveError);
    const std::string text = descriptorText(glyphs, source, metrics, page, fileStem(fntPath), pageName);
    if (const auto saveError = tools::saveTextAtomically(fntPath, text); !saveError.empty()) return fail(saveError);
    return 0;
}
