/*
 * Appends SDL's last error message to the attempted action's description.
 */
#include "engine/platform/PlatformError.h"

#include <SDL.h>

namespace eng {

PlatformError PlatformError::fromSdl(const std::string& attempt) {
    return PlatformError(attempt + ": " + SDL_GetError());
}

}  // namespace eng
