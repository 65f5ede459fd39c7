// PlatformError: an SDL failure, turned into our own error at the platform layer.
//
// Only engine/platform/ talks to SDL; whatever it cannot do it throws as a
// PlatformError whose text says what we tried and what SDL said.
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& what) : std::runtime_error(what) {}

    // "<what we tried>: <SDL_GetError()>".
    static PlatformError fromSdl(const std::string& attempt);
};

}  // namespace eng
