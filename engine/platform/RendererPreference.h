// Which of SDL's renderers draws a window.
#pragma once

namespace eng {

enum class RendererPreference {
    automatic,  // accelerated where the OpenGL driver is hardware, else software
    gpu,        // SDL's accelerated renderer, whatever runs it (even a software GL)
    software,   // SDL's software renderer onto the window surface: no GL at all
};

}  // namespace eng
