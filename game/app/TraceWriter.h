// Writes the per-frame trace: one JSON object per line.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// What one frame of a level shows.
struct LevelTraceSample {
    float x = 0, y = 0;        // hero position, map pixels
    float vx = 0, vy = 0;      // the level's hero speeds, px/frame
    int state = 0;             // heroDirection
    int body = 0;              // BodyType
    int face = 0;              // 0 left, 1 right
    bool inAir = false;
    int jumps = 0;             // jumps left before landing
    int coins = 0;
    int time = 0;              // seconds left on the level clock
    bool passed = false, dead = false;
};

// What the running scene holds beyond the hero; -1 (or no dialog) where the
// thing does not exist in it.
struct SceneTraceSample {
    int enemies = -1;                   // live enemies in the map's list
    int bullets = -1;                   // the hero's projectiles in flight
    int boss = -1;                      // the boss's health
    int lives = -1;                     // lives held
    int runLives = -1;                  // the challenge run's lives
    int keys = -1;
    std::optional<std::string> dialog;  // the dialog or screen open over the scene
    std::optional<std::string> focus;   // the button the keyboard focus frame shows
};

struct TraceSample {
    long frame = 0;
    std::string scene;                      // class of the running scene's main layer
    std::optional<LevelTraceSample> level;  // only while a level runs
    SceneTraceSample extra{};               // in every line
};

// The JSON line for a sample, without the newline. Numbers are written in
// their shortest exact form (3.04, not 3.0399999).
std::string formatTraceLine(const TraceSample& sample);

class TraceWriter {
public:
    TraceWriter() = default;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    ~TraceWriter();

    // Creates (truncates) the file. False with a reason when it cannot be opened.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    void write(const TraceSample& sample);
    // Writes out what is buffered and closes the file.
    void close();

private:
    std::FILE* file_ = nullptr;
};
