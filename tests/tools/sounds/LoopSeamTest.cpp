// Every music loop as the game plays it: decoded by SDL_mixer from the built
// file, it lasts exactly its score's length (no encoder delay or padding left
// in) and runs on from its last sample into its first without a jump.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SoundScore.h"
#include "Synth.h"

namespace {

namespace fs = std::filesystem;

// A jump at the seam no larger than 99 in 100 of those between neighbours
// inside the track, give or take what the lossy codec adds at a stream's edges.
constexpr double kSeamSlack = 1.25;

class LoopSeams : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        // Mono at the tool's rate: the decoded chunk is the file's own samples.
        ASSERT_EQ(Mix_OpenAudio(sound::kSampleRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(LoopSeams, EveryMusicLoopLastsItsScoreAndJoinsWithoutAJump) {
    const fs::path scores = fs::path(FLAGRUN_TEST_DATA) / "../assets-src/sounds";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(scores)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sound::Score score;
        std::string error;
        ASSERT_TRUE(sound::parseScore(text.str(), entry.path().string(), score, error)) << error;
        if (!score.music) continue;
        const std::string name = entry.path().stem().string();  // "menu.mp3"
        const fs::path built = fs::path(FLAGRUN_ASSET_DIR) / "sounds" / name;
        if (!fs::exists(built)) GTEST_SKIP() << "the sounds are not built";
        Mix_Chunk* chunk = Mix_LoadWAV(built.c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(std::int16_t);
        EXPECT_EQ(count, std::size_t(std::llround(score.length * sound::kSampleRate))) << name;
        std::vector<int> steps;
        for (std::size_t i = 1; i < count; ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int usualStep = steps[steps.size() * 99 / 100];
        const int seamStep = std::abs(samples[0] - samples[count - 1]);
        EXPECT_LE(seamStep, usualStep * kSeamSlack) << name << ": the seam jumps by " << seamStep;
        Mix_FreeChunk(chunk);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
