// Writes mono samples (-1..1, at kSampleRate) as wav, ogg (Vorbis) or mp3.
#pragma once

#include <string>
#include <vector>

namespace sound {

// Picks the format from the file's extension. False with a reason on failure.
bool writeSound(const std::string& path, const std::vector<float>& samples, std::string& error);

}  // namespace sound
