// The words of the pictures in another language: every caption has its
// translation, and a translated picture keeps everything but its words and face.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Captions.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored. A file that cannot be opened yields an empty string
// rather than an error.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(Captions, ATranslatedPictureChangesOnlyItsWordsAndFace) {
    // SHOP is left out on purpose, so one picture covers both a translated and an untranslated
    // caption.
    const art::CaptionTable table = {{"PAUSED", "已暂停"}};
    const std::string svg =
        "<svg><rect x=\"1\"/><text x=\"2\" font-family=\"DejaVu Sans\" font-size=\"24\">PAUSED</text>"
        "<text font-family=\"DejaVu Sans\">SHOP</text></svg>";
    std::vector<std::string> missing;
    // The font changes even on the untranslated SHOP, while the rect, the positions and the font
    // size stay as they were.
    EXPECT_EQ(art::translateSvg(svg, table, missing),
              "<svg><rect x=\"1\"/><text x=\"2\" font-family=\"WenQuanYi Zen Hei\" font-size=\"24\">已暂停</text>"
              "<text font-family=\"WenQuanYi Zen Hei\">SHOP</text></svg>");
    EXPECT_EQ(missing, std::vector<std::string>{"SHOP"});
    // Captions come from the untranslated picture, in document order.
    EXPECT_EQ(art::svgCaptions(svg), (std::vector<std::string>{"PAUSED", "SHOP"}));
}

TEST(Captions, EveryCaptionOfThePicturesHasItsChinese) {
    const fs::path sources = fs::path(FLAGRUN_SOURCE_DIR) / "assets-src";
    art::CaptionTable chinese;
    // Fatal, because without the table each caption below would be reported as untranslated.
    ASSERT_TRUE(art::readCaptionTable((sources / "languages" / "zh.txt").string(), chinese));
    for (const auto& entry : fs::recursive_directory_iterator(sources / "art")) {
        if (entry.path().extension() != ".svg") continue;
        // A non-fatal check per caption, so a single run lists all the missing lines.
        for (const std::string& words : art::svgCaptions(readAll(entry.path())))
            EXPECT_TRUE(chinese.count(words)) << entry.path().filename() << ": \"" << words
                                              << "\" wants a line in assets-src/languages/zh.txt";
    }
}

}  // namespace
