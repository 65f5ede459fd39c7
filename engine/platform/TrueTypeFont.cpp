/*
 * Opens TrueType faces through SDL_ttf, keeps them in a process-wide table keyed by path and pixel
 * size, and measures and draws single lines with them. open() starts SDL_ttf when it is not
 * running yet. The table owns the faces, so callers must not delete the pointer they get. Drawing
 * renders to a temporary SDL surface and copies its pixels into the caller's Image.
 */
#include "engine/platform/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <unordered_set>

#include "engine/core/Log.h"

namespace eng {

const TrueTypeFont* TrueTypeFont::open(const std::string& path, int pixelSize) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<TrueTypeFont>> faces;
    // Failed opens are not cached, so a later call tries again; this set just limits the log to
    // one message per path.
    static std::unordered_set<std::string> reported;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported.insert("").second) ENG_LOG_ERROR("text: TTF_Init failed: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(path, pixelSize);
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (reported.insert(path).second) ENG_LOG_ERROR("font \"%s\" not opened: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    return faces.emplace(key, std::unique_ptr<TrueTypeFont>(new TrueTypeFont(font))).first->second.get();
}

TrueTypeFont::~TrueTypeFont() { TTF_CloseFont(font_); }

int TrueTypeFont::lineHeight() const { return TTF_FontLineSkip(font_); }

int TrueTypeFont::textWidth(std::string_view line) const {
    if (line.empty()) return 0;
    // SDL_ttf needs a null-terminated string, which a string_view does not promise, hence the
    // copy.
    const std::string text(line);
    int width = 0, height = 0;
    return TTF_SizeUTF8(font_, text.c_str(), &width, &height) == 0 ? width : 0;
}

void TrueTypeFont::drawLine(std::string_view line, Image& image, int x, int y) const {
    if (line.empty()) return;
    const std::string text(line);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= image.height()) continue;
        // Rows are stepped by pitch, not by width times 4, because SDL may pad them.
        const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= image.width()) continue;
            const std::uint8_t* p = source + col * 4;
            image.setPixel(tx, ty, Color4{p[0], p[1], p[2], p[3]});
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace eng
