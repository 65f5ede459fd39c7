/*
 * Checks that a picture exists, decodes and is large enough for the rectangles cut from it. The
 * tests run in that order and the first failure ends the check with a message that names the
 * referrer; `error` is left alone on success.
 */
#include "engine/scene/PictureCheck.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"

namespace eng {

bool checkPicture(const std::string& picturePath, int needWidth, int needHeight, const std::string& referrer,
                  std::string& error) {
    const std::string prefix = referrer + ": picture " + picturePath;
    std::string bytes, reason;
    if (!FileSystem::instance().resolveAsset(picturePath) || !FileSystem::instance().readAsset(picturePath, bytes, &reason)) {
        error = prefix + " does not exist";
        return false;
    }
    Image picture;
    if (!picture.loadMemory(bytes, picturePath, &reason)) {
        error = prefix + " does not decode: " + reason;
        return false;
    }
    // The needed size is a minimum: for 256 x 128, a 256 x 100 picture fails and a 512 x 128 one
    // passes.
    if (picture.width() < needWidth || picture.height() < needHeight) {
        error = prefix + " is " + std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
                " px, smaller than the " + std::to_string(needWidth) + " x " + std::to_string(needHeight) +
                " px its rectangles need";
        return false;
    }
    return true;
}

}  // namespace eng
