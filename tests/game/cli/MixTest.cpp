// The sound of a scripted level as the player hears it: the game in a window
// on SDL's dummy video driver, its mix written by SDL's disk audio driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunFlagrun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 300;
constexpr int kFullScale = 32767;
// Music alone is well above this: proof that something was mixed at all.
constexpr double kAudibleRms = 300;

TEST(Mix, AScriptedLevelWithEffectsOverTheMusicNeverReachesFullScale) {
    char pattern[] = "/tmp/flagrun-mix-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    // Walk right and jump as often as the hero can: jumps, coins and the music at once.
    std::ofstream script(root / "jumps.txt");
    script << "1 down right\n";
    for (int frame = 10; frame < kFrames; frame += 12) script << frame << " down jump\n" << frame + 6 << " up jump\n";
    script.close();
    const fs::path raw = root / "mix.raw";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    std::vector<std::string> args = {"--assets", FLAGRUN_ASSET_DIR, "--data-dir", (root / "data").string(), "--seed",
                                     "1", "--level", "adventure:1", "--input", (root / "jumps.txt").string(),
                                     "--frames", std::to_string(kFrames)};
    // runFlagrun mutes; this run must not.
    const Outcome o = runFlagrun(args, root / "said.txt", {}, /*mute=*/false);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_EQ(o.exitCode, 0) << o.said;

    std::ifstream in(raw, std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    ASSERT_GT(samples.size(), 44100u) << "at least a second of stereo sound";
    double energy = 0;
    int atFullScale = 0;
    for (std::int16_t s : samples) {
        energy += double(s) * s;
        if (std::abs(int(s)) >= kFullScale) ++atFullScale;
    }
    EXPECT_GT(std::sqrt(energy / double(samples.size())), kAudibleRms);
    EXPECT_EQ(atFullScale, 0);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
