// Window: the game's SDL window and the events it receives, turned into ours.
//
// Resizable; fullscreen is the desktop's size. Mouse left button is touch 0,
// SDL fingers are touches 1, 2, ... (numbered while down), game controllers
// act as keys: d-pad or left stick left/right as Left/Right, A as Space,
// B or X as X, Start as P, Back as Back. Keyboard auto-repeat is ignored.
// Throws PlatformError when SDL's video cannot start or the window cannot
// open, and when there is no display (SDL's invisible "offscreen" or "dummy"
// drivers are used only when SDL_VIDEODRIVER names them).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/platform/ControllerKeys.h"
#include "engine/platform/DeviceInput.h"
#include "engine/platform/ScreenMetrics.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class Window {
public:
    // What the window reports besides input.
    struct Events {
        std::vector<InputEvent> input;
        std::vector<DeviceInput> devices;  // the keys, buttons and sizes behind them
        bool quit = false;
        bool focusLost = false;    // lost focus or minimised
        bool focusGained = false;  // regained focus or restored
        bool resized = false;
        bool exposed = false;      // the window's contents must be shown again
    };

    // Width and height in screen pixels.
    Window(const std::string& title, int width, int height, bool fullscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    // Reads every pending event. F11 also toggles full screen here.
    Events pollEvents();
    void setFullscreen(bool fullscreen);
    // Screen points.
    void setSize(int width, int height);
    void size(int& width, int& height) const;
    bool isFullscreen() const { return fullscreen_; }
    // The window's inside in drawable pixels (more than its size in screen
    // points on high-density displays; mouse positions come in points).
    void drawableSize(int& width, int& height) const;

private:
    void translate(const SDL_Event& event, Events& out);
    void translateController(const SDL_Event& event, Events& out);
    // Window points (mouse units) <-> design units.
    ScreenMetrics pointMetrics() const;
    int fingerTouchId(std::int64_t finger, bool allocate);

    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> our touch id
    std::map<int, void*> controllers_;     // joystick instance id -> SDL_GameController
    ControllerKeys controllerKeys_;
};

}  // namespace eng
