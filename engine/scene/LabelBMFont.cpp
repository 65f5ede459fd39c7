/*
 * Turns a string into textured quads with a bitmap font that labels share through a cache keyed by
 * path. Creation loads or reuses the font and passes it to init(), which fetches a texture for
 * each font page and computes the layout. Setters recompute that layout on a real change, and
 * draw() reads it to emit one batch of triangles per page.
 */
#include "engine/scene/LabelBMFont.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

// The cache holds strong references and a loaded font is not evicted here, so it outlives the
// labels that use it.
std::unordered_map<std::string, std::shared_ptr<const BitmapFont>>& fontCache() {
    static std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> cache;
    return cache;
}

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntAssetPath, TextAlignment alignment) {
    // operator[] inserts an empty entry for a new path; the reference lets the loaded font be
    // stored below without a second lookup.
    std::shared_ptr<const BitmapFont>& font = fontCache()[fntAssetPath];
    if (!font) {
        auto loaded = std::make_shared<BitmapFont>();
        std::string error;
        if (!loadBitmapFont(fntAssetPath, *loaded, error)) {
            ENG_LOG_ERROR("%s", error.c_str());
            // Drops the empty entry made above. `font` dangles from here on, so it must not be
            // used before the return.
            fontCache().erase(fntAssetPath);
            return nullptr;
        }
        font = std::move(loaded);
    }
    return makeAutoreleased<LabelBMFont>(text, font, alignment);
}

bool LabelBMFont::init(const std::string& text, std::shared_ptr<const BitmapFont> font, TextAlignment alignment) {
    font_ = std::move(font);
    // pages_ keeps the order of font_->pages, nulls included, because draw() matches its index
    // against a glyph's page number.
    for (const std::string& page : font_->pages) pages_.emplace_back(TextureCache::instance().addImage(page));
    text_ = text;
    alignment_ = alignment;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    relayout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    relayout();
}

void LabelBMFont::relayout() {
    layout_ = layoutText(*font_, text_, alignment_);
    setContentSize(layout_.size);
}

void LabelBMFont::draw(DrawContext& context, const Affine& transform) {
    if (!context.draws() || layout_.quads.empty()) return;
    const Color4 color = displayedColor4();
    if (color.a == 0) return;
    // UVs from the file's page size, so a page loaded at another resolution still maps right.
    const float scaleU = 1.0f / float(font_->scaleW), scaleV = 1.0f / float(font_->scaleH);
    std::vector<Vertex> vertices;
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        if (!pages_[page]) continue;
        vertices.clear();
        for (const GlyphQuad& glyph : layout_.quads) {
            if (std::size_t(glyph.page) != page) continue;
            const Rect& q = glyph.quad;
            const Rect& t = glyph.textureRect;
            // With scaleW 256, a textureRect running from x 64 to 96 gives u0 = 0.25 and u1 =
            // 0.375.
            const float u0 = t.minX() * scaleU, u1 = t.maxX() * scaleU;
            const float v0 = t.minY() * scaleV, v1 = t.maxY() * scaleV;  // v0 = the glyph's top row
            const Vertex bl{{q.minX(), q.minY()}, color, {u0, v1}};
            const Vertex br{{q.maxX(), q.minY()}, color, {u1, v1}};
            const Vertex tr{{q.maxX(), q.maxY()}, color, {u1, v0}};
            const Vertex tl{{q.minX(), q.maxY()}, color, {u0, v0}};
            // Six vertices per glyph: two triangles that share the bl-tr diagonal.
            vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
        }
        if (!vertices.empty())
            context.drawTriangles(pages_[page].get(), transform, vertices.data(), int(vertices.size()));
    }
}

}  // namespace eng
