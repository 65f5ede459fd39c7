// The phone and tablet screens the game can be run as (--device NAME): each
// one's landscape pixel size, its display cut-out and how it is played.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/platform/ScreenMetrics.h"

struct DeviceProfile {
    const char* name;
    const char* aspect;        // "19.5:9": the previews picture one profile per aspect
    int width, height;         // landscape, screen pixels
    eng::SafeInsets cutout;    // pixels at the left or right end that nothing enters
    bool touchOnly;            // no keys: controls always shown, no key hints
};

namespace devices {

std::span<const DeviceProfile> all();
// nullptr for a name not in the table.
const DeviceProfile* find(std::string_view name);
// "phone-16x9 (1920x1080), ..." for messages.
std::string namesList();

// The profile the game runs as; nullptr (the default) is a desktop window
// with keys and no cut-out.
const DeviceProfile* active();
void setActive(const DeviceProfile* profile);
// Whether the screen is played by touch alone.
bool touchOnly();

}  // namespace devices
