// Checks one built asset against what the game needs from it. Each check returns
// an empty string when the file is fine, else what is wrong with it.
#pragma once

#include <string>
#include <vector>

namespace assets {

// One manifest line: a kind, a path relative to the asset dir, and its arguments.
struct ManifestEntry {
    std::string kind;
    std::string path;
    std::vector<std::string> arguments;
    int line = 0;
    bool todo = false;  // listed as not made yet
};

// Reads the manifest; malformed lines become an error text.
std::vector<ManifestEntry> readManifest(const std::string& path, std::string& error);

// Dispatches on the entry's kind.
std::string checkEntry(const std::string& assetDir, const ManifestEntry& entry);

std::string checkPng(const std::string& file, int minWidth, int minHeight);
// Every frame of a strip (cells of frameWidth x frameHeight from the left)
// holds ink; `grounded` also wants each frame's lowest ink on the bottom edge.
std::string checkFrames(const std::string& file, int frameWidth, int frameHeight, bool grounded);
// A button's pressed look: the same size as its normal look and visibly darker.
std::string checkPressedPair(const std::string& normal, const std::string& pressed);
std::string checkJpeg(const std::string& file, int minWidth, int minHeight);
std::string checkFont(const std::string& file);
std::string checkSkeleton(const std::string& base, const std::vector<std::string>& animations);
std::string checkSheet(const std::string& file, const std::vector<std::string>& frames);
// Sounds: the container the extension names (RIFF WAVE, Ogg, MP3), not empty.
std::string checkSound(const std::string& file);


// Mean difference (0..255 per channel) between a JPEG's last and first pixel
// columns: how visible the seam is when the picture tiles horizontally.
// Negative when the file cannot be decoded.
double horizontalSeam(const std::string& file);

}  // namespace assets
