#include "game/app/DeviceProfiles.h"

namespace devices {
namespace {

// Cut-outs: a notch or punch hole at one end of the landscape screen, about
// 4 to 5 % of the width, on the side the phone turns it to.
constexpr DeviceProfile kProfiles[] = {
    {"phone-16x9", "16:9", 1920, 1080, {0, 0}, true},
    {"phone-19.5x9", "19.5:9", 2340, 1080, {96, 0}, true},
    {"phone-20x9", "20:9", 2400, 1080, {0, 110}, true},
    {"phone-qhd-19.5x9", "19.5:9", 3120, 1440, {128, 0}, true},
    {"tablet-4x3", "4:3", 2048, 1536, {0, 0}, true},
};

const DeviceProfile* s_active = nullptr;

}  // namespace

std::span<const DeviceProfile> all() { return kProfiles; }

const DeviceProfile* find(std::string_view name) {
    for (const DeviceProfile& profile : kProfiles)
        if (name == profile.name) return &profile;
    return nullptr;
}

std::string namesList() {
    std::string out;
    for (const DeviceProfile& p : kProfiles) {
        if (!out.empty()) out += ", ";
        out += std::string(p.name) + " (" + std::to_string(p.width) + "x" + std::to_string(p.height) + ")";
    }
    return out;
}

const DeviceProfile* active() { return s_active; }
void setActive(const DeviceProfile* profile) { s_active = profile; }
bool touchOnly() { return s_active && s_active->touchOnly; }

}  // namespace devices
