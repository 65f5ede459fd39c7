#include "engine/scene/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"

namespace eng {

namespace {

constexpr const char* kSansFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Names that mean a plain sans-serif face (compared lower-case).
constexpr const char* kSansNames[] = {"arial", "helvetica", "sans", "sans-serif", "liberation sans"};

bool fileExists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

// Opened faces stay open for the process: labels re-render often.
TTF_Font* openFont(const std::string& path, int pixelSize) {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    static std::unordered_set<std::string> reported;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported.insert("init").second) ENG_LOG_ERROR("text labels: TTF_Init failed: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (reported.insert(path).second) ENG_LOG_ERROR("font \"%s\" not opened: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts.emplace(key, font);
    return font;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Splits on "\n"; with a width limit (pixels, > 0) also wraps between words.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
            lines.push_back(std::move(paragraph));
        } else {
            std::string line;
            std::size_t pos = 0;
            while (pos <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', pos);
                if (space == std::string::npos) space = paragraph.size();
                const std::string word = paragraph.substr(pos, space - pos);
                const std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && textWidth(font, candidate) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                pos = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Copies a rendered line (white, straight alpha) into `image` at (x, y), clipped.
void blitLine(SDL_Surface* rendered, Image& image, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= image.height()) continue;
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= image.width()) continue;
            const std::uint8_t* p = src + col * 4;
            image.setPixel(tx, ty, Color4{p[0], p[1], p[2], p[3]});
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

LabelTTF* LabelTTF::create(std::string_view text, std::string_view fontName, float fontSize, Size dimensions,
                           TextHAlign hAlign, TextVAlign vAlign) {
    return makeAutoreleased<LabelTTF>(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

bool LabelTTF::init(std::string_view text, std::string_view fontName, float fontSize, Size dimensions,
                    TextHAlign hAlign, TextVAlign vAlign) {
    Sprite::init();
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    render();
    return true;
}

std::string LabelTTF::fontFileFor(std::string_view fontName) {
    std::string lower(fontName);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // A font shipped with the assets wins.
    if (lower.ends_with(".ttf"))
        if (auto path = FileSystem::instance().resolveAsset(fontName)) return *path;
    const bool sans = std::find(std::begin(kSansNames), std::end(kSansNames), lower) != std::end(kSansNames);
    const char* wanted = sans ? kSansFont : kBoldFont;
    const char* other = sans ? kBoldFont : kSansFont;
    return fileExists(wanted) || !fileExists(other) ? wanted : other;
}

void LabelTTF::setText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontName(std::string_view fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void LabelTTF::setDimensions(Size dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlign align) {
    if (align == hAlign_) return;
    hAlign_ = align;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlign align) {
    if (align == vAlign_) return;
    vAlign_ = align;
    render();
}

void LabelTTF::render() {
    ++renderCount_;
    const int pixelSize = std::max(1, int(std::lround(fontSize_)));
    TTF_Font* font = text_.empty() ? nullptr : openFont(fontFileFor(fontName_), pixelSize);
    if (!font) {
        setTexture(nullptr);
        setTextureRect(Rect(Vec2(), dimensions_));
        return;
    }

    const int boxWidth = int(dimensions_.width), boxHeight = int(dimensions_.height);
    const std::vector<std::string> lines = layoutLines(font, text_, boxWidth);
    const int lineHeight = TTF_FontLineSkip(font);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, textWidth(font, line));
    const int textHeight = lineHeight * int(lines.size());
    const int width = std::max(1, boxWidth > 0 ? boxWidth : widest);
    const int height = std::max(1, boxHeight > 0 ? boxHeight : textHeight);

    Image image(width, height);
    int y = 0;
    if (vAlign_ == TextVAlign::Center) y = (height - textHeight) / 2;
    if (vAlign_ == TextVAlign::Bottom) y = height - textHeight;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            const int lineWidth = textWidth(font, line);
            int x = 0;
            if (hAlign_ == TextHAlign::Center) x = (width - lineWidth) / 2;
            if (hAlign_ == TextHAlign::Right) x = width - lineWidth;
            if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                blitLine(rendered, image, x, y);
                SDL_FreeSurface(rendered);
            }
        }
        y += lineHeight;
    }
    Texture* texture = Texture::createFromImage(std::move(image));
    setTexture(texture);
    setTextureRect(Rect(0, 0, float(width), float(height)));
}

}  // namespace eng
