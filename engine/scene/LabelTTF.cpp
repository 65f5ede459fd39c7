/*
 * Rasterises a string into an image of its own and shows it as the sprite's texture. init() and
 * the setters store their values and end in render(), which finds a font file, breaks the text
 * into lines, sizes the image, draws the lines by alignment and swaps in the new texture. Setters
 * go through reshape(), so passing an equal value costs no rendering.
 */
#include "engine/scene/LabelTTF.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/platform/TrueTypeFont.h"

namespace eng {

namespace {

constexpr const char* kSansFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Names that mean a plain sans-serif face (compared lower-case).
constexpr const char* kSansNames[] = {"arial", "helvetica", "sans", "sans-serif", "liberation sans"};

// The error_code overload reports a failed lookup as false instead of throwing.
bool fileExists(const char* path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Splits on "\n"; with a width limit (pixels, > 0) also wraps between words.
std::vector<std::string> layoutLines(const TrueTypeFont& font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty pieces are kept: "a\n" gives "a" and "", so a trailing newline still takes up a line's
    // height.
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth <= 0 || font.textWidth(paragraph) <= maxWidth) {
            lines.push_back(std::move(paragraph));
        } else {
            std::string line;
            std::size_t pos = 0;
            // The <= lets a trailing space yield one last empty word at pos == size; pos then
            // becomes size + 1 and the loop ends.
            while (pos <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', pos);
                if (space == std::string::npos) space = paragraph.size();
                const std::string word = paragraph.substr(pos, space - pos);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // An empty line takes any word, so a word wider than maxWidth stays whole on its
                // own line. With maxWidth 100, words of 40 and spaces of 10, "aaa bbb" (90) fits,
                // adding "ccc" (140) does not, and "ccc" starts the next line.
                if (!line.empty() && font.textWidth(candidate) > maxWidth) {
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
    // The other font is used only when the wanted one is missing and the other exists. With
    // neither present, the wanted path is returned all the same.
    return fileExists(wanted) || !fileExists(other) ? wanted : other;
}

void LabelTTF::setText(std::string_view text) { reshape(text_, text); }

void LabelTTF::setFontName(std::string_view fontName) { reshape(fontName_, fontName); }

void LabelTTF::setFontSize(float size) { reshape(fontSize_, size); }

void LabelTTF::setDimensions(Size dimensions) { reshape(dimensions_, dimensions); }

void LabelTTF::setHorizontalAlignment(TextHAlign align) { reshape(hAlign_, align); }

void LabelTTF::setVerticalAlignment(TextVAlign align) { reshape(vAlign_, align); }

void LabelTTF::render() {
    ++renderCount_;
    // Rounds to whole pixels and keeps at least 1: 11.6 becomes 12, and 0.2 becomes 1.
    const int pixelSize = std::max(1, int(std::lround(fontSize_)));
    const TrueTypeFont* font = text_.empty() ? nullptr : TrueTypeFont::open(fontFileFor(fontName_), pixelSize);
    // Empty text and a font that does not open end the same way: no texture, while the texture
    // rect still takes the requested dimensions.
    if (!font) {
        setTexture(nullptr);
        setTextureRect(Rect(Vec2(), dimensions_));
        return;
    }

    // Fractions are cut off, so a width of 99.9 wraps at 99. A value of 0 leaves that axis to the
    // text's own extent.
    const int boxWidth = int(dimensions_.width), boxHeight = int(dimensions_.height);
    const std::vector<std::string> lines = layoutLines(*font, text_, boxWidth);
    const int lineHeight = font->lineHeight();
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, font->textWidth(line));
    const int textHeight = lineHeight * int(lines.size());
    // The floor of 1 matters for text such as "\n", whose lines are all of zero width.
    const int width = std::max(1, boxWidth > 0 ? boxWidth : widest);
    const int height = std::max(1, boxHeight > 0 ? boxHeight : textHeight);

    Image image(width, height);
    int y = 0;
    // y counts down from the image's top row. Two lines of 20 in a height of 100 start at 30 for
    // Center and 60 for Bottom; text taller than the box makes y negative.
    if (vAlign_ == TextVAlign::Center) y = (height - textHeight) / 2;
    if (vAlign_ == TextVAlign::Bottom) y = height - textHeight;
    for (const std::string& line : lines) {
        const int lineWidth = font->textWidth(line);
        int x = 0;
        // Lines are aligned one by one: in a width of 200, a line of 120 starts at 40 for Center
        // and 80 for Right.
        if (hAlign_ == TextHAlign::Center) x = (width - lineWidth) / 2;
        if (hAlign_ == TextHAlign::Right) x = width - lineWidth;
        font->drawLine(line, image, x, y);
        y += lineHeight;
    }
    Texture* texture = Texture::createFromImage(std::move(image));
    setTexture(texture);
    setTextureRect(Rect(0, 0, float(width), float(height)));
}

}  // namespace eng
