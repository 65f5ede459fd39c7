// The window's two renderers, OpenGL and SDL's software renderer, draw a
// level the same, under a virtual X server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "RunFlagrun.h"
#include "engine/platform/Image.h"

namespace {

namespace fs = std::filesystem;

// Filtering and edge coverage differ a little between rasterisers; a wrong
// picture (a missing layer, a flipped or shifted view) differs far more.
constexpr double kMaxMeanDifference = 3.0;  // per channel, of 255
constexpr int kStrongDifference = 96;       // per channel
constexpr double kMaxStronglyDifferentShare = 0.01;
constexpr int kShotFrame = 150;

bool hasXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Under the sanitizers: SDL loads the X11 libraries (and Mesa's GL driver, or
// D-Bus) at run time and unloads them at exit, before LeakSanitizer can name
// them, so their caches cannot be suppressed by library. Windowed runs are
// checked for memory errors, not leaks, while one of these lives (every
// headless run of the same game code is checked for both).
class WindowedRunLeakChecksOff {
public:
    WindowedRunLeakChecksOff() {
        if (const char* options = std::getenv("ASAN_OPTIONS")) {
            saved_ = options;
            setenv("ASAN_OPTIONS", (*saved_ + ":detect_leaks=0").c_str(), 1);
        }
    }
    ~WindowedRunLeakChecksOff() {
        if (saved_) setenv("ASAN_OPTIONS", saved_->c_str(), 1);
    }
    WindowedRunLeakChecksOff(const WindowedRunLeakChecksOff&) = delete;
    WindowedRunLeakChecksOff& operator=(const WindowedRunLeakChecksOff&) = delete;

private:
    std::optional<std::string> saved_;
};

TEST(Renderers, OpenGlAndSoftwareDrawTheSameLevel) {
    if (!hasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    char pattern[] = "/tmp/flagrun-renderers-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    std::ofstream(root / "walk.txt") << "1 down right\n60 down jump\n61 up jump\n";
    eng::Image shots[2];
    const char* renderers[] = {"gpu", "software"};
    const WindowedRunLeakChecksOff windowed;
    for (int i = 0; i < 2; ++i) {
        const std::string shot = (root / (std::string(renderers[i]) + ".png")).string();
        const Outcome o = runFlagrun(
            {"--assets", FLAGRUN_ASSET_DIR, "--data-dir", (root / renderers[i]).string(), "--seed", "1", "--level",
             "adventure:1", "--input", (root / "walk.txt").string(), "--window", "800x480", "--renderer",
             renderers[i], "--frames", std::to_string(kShotFrame), "--screenshot",
             std::to_string(kShotFrame) + ":" + shot},
            root / "said.txt", {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24"});
        ASSERT_EQ(o.exitCode, 0) << renderers[i] << ": " << o.said;
        std::string error;
        ASSERT_TRUE(shots[i].loadFile(shot, &error)) << error;
    }
    ASSERT_EQ(shots[0].width(), 800);
    ASSERT_EQ(shots[0].height(), 480);
    ASSERT_EQ(shots[1].width(), 800);
    ASSERT_EQ(shots[1].height(), 480);
    double total = 0;
    long strong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 800; ++x) {
            const eng::Color4 a = shots[0].pixel(x, y), b = shots[1].pixel(x, y);
            const int d[] = {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)};
            total += d[0] + d[1] + d[2];
            if (std::max({d[0], d[1], d[2]}) > kStrongDifference) ++strong;
        }
    }
    const double pixels = 800.0 * 480.0;
    EXPECT_LT(total / (pixels * 3), kMaxMeanDifference);
    EXPECT_LT(double(strong) / pixels, kMaxStronglyDifferentShare);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

// Drawing in software means no GL at all: SDL would otherwise show the
// software renderer's picture through a GL texture, loading a GL driver
// (tens of MiB and its threads) to copy each frame.
TEST(Renderers, TheSoftwareRendererLoadsNoGlDriver) {
    if (!hasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    char pattern[] = "/tmp/flagrun-renderers-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const WindowedRunLeakChecksOff windowed;
    const Outcome o = runFlagrun({"--assets", FLAGRUN_ASSET_DIR, "--data-dir", (root / "data").string(), "--level",
                                  "adventure:1", "--window", "800x480", "--renderer", "software", "--frames", "10"},
                                 root / "said.txt",
                                 {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "env", "LD_DEBUG=files"});
    ASSERT_EQ(o.exitCode, 0) << o.said;
    ASSERT_NE(o.said.find("libSDL2"), std::string::npos) << "the loader's report is missing: " << o.said.substr(0, 400);
    for (const char* gl : {"libGL.so", "libGLX", "libEGL", "_dri.so"})
        EXPECT_EQ(o.said.find(gl), std::string::npos) << gl << " was loaded";
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
