/*
 * Opens the SDL window and turns SDL's event queue into the engine's own input. pollEvents drains
 * the queue through translate, which fills one Events value and passes controller events on to
 * translateController. Between polls the window remembers the mouse button, the fingers that are
 * down and the open controllers, because later events are checked against them. Positions leave
 * here in design units.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/PlatformError.h"
#include "engine/platform/SdlInputNames.h"

namespace eng {
namespace {

// Drivers that create windows without showing them; the comparison ignores case.
bool isInvisibleDriver(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
           SDL_strcasecmp(driver, "evdev") == 0;
}

}  // namespace

Window::Window(const std::string& title, int width, int height, bool fullscreen) {
    // Fingers give their own touches; the mouse copies SDL makes of them would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse copy is off too, or a mouse click would arrive both as touch 0 and as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw PlatformError::fromSdl("cannot start the display");
    // With no display SDL falls back to drivers that show nothing; a window
    // nobody sees is only wanted when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset and the driver "offscreen" this throws; with it set to "dummy"
    // and the driver "dummy" the window opens.
    if (driver && isInvisibleDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        // The destructor does not run when a constructor throws, so each failure path shuts down
        // what was started.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw PlatformError(std::string("no display to open a window on (SDL found only its '") + driver +
                            "' driver)");
    }
    ENG_LOG_DEBUG("video driver: %s", driver ? driver : "none");
    // The game can be played without controllers, so a failure here is only logged.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        ENG_LOG_WARN("game controllers unavailable: %s", SDL_GetError());
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        // SDL's error text is captured before the shutdown calls, which could change it.
        PlatformError error = PlatformError::fromSdl("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    fullscreen_ = fullscreen;
}

Window::~Window() {
    // Controllers are closed while their subsystem is still running.
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        ENG_LOG_WARN("cannot change full screen: %s", SDL_GetError());
        return;
    }
    // Updated only after SDL accepted the change, so a failed switch can be asked for again.
    fullscreen_ = fullscreen;
}

void Window::setSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::drawableSize(int& width, int& height) const {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
}

// Built from the size in points, not drawable pixels, because mouse events come in points. The
// size is read at each call, so a resize counts from the next position converted.
ScreenMetrics Window::pointMetrics() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return ScreenMetrics(width, height);
}

Window::Events Window::pollEvents() {
    Events events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, events);
    return events;
}

// Returns the touch id of a finger, or -1 when it is unknown and allocate is false. Freed ids are
// used again: with touches 1 and 2 down, lifting 1 gives the next finger id 1, not 3.
int Window::fingerTouchId(std::int64_t finger, bool allocate) {
    auto found = fingers_.find(finger);
    if (found != fingers_.end()) return found->second;
    if (!allocate) return -1;
    // The smallest id from 1 up that no finger down uses (0 is the mouse).
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void Window::translate(const SDL_Event& event, Events& out) {
    switch (event.type) {
    case SDL_QUIT:
        out.quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        // Each focus event clears the opposite flag, so after a poll at most one is set and the
        // latest change wins.
        case SDL_WINDOWEVENT_MINIMIZED: out.focusLost = true; out.focusGained = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: out.focusGained = true; out.focusLost = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            out.devices.push_back({DeviceInput::Kind::Resize, 0, false, event.window.data1, event.window.data2});
            break;
        case SDL_WINDOWEVENT_EXPOSED: out.exposed = true; break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A press or release that repeats the known state is dropped, so Began and Ended for touch
        // 0 alternate.
        if (down == mouseDown_) break;
        mouseDown_ = down;
        Vec2 at = pointMetrics().pixelToDesign(Vec2(float(event.button.x), float(event.button.y)));
        out.input.push_back(InputEvent::touch(down ? TouchPhase::Began : TouchPhase::Ended, 0, at));
        break;
    }
    case SDL_MOUSEMOTION: {
        // Motion counts as a touch only while the left button is held.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        Vec2 at = pointMetrics().pixelToDesign(Vec2(float(event.motion.x), float(event.motion.y)));
        out.input.push_back(InputEvent::touch(TouchPhase::Moved, 0, at));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        ScreenMetrics metrics = pointMetrics();
        // SDL gives finger positions as fractions of the window: 0.5 across a window 800 points
        // wide is 400.
        Vec2 point(event.tfinger.x * float(metrics.pixelWidth()), event.tfinger.y * float(metrics.pixelHeight()));
        Vec2 at = metrics.pixelToDesign(point);
        // Only a finger going down gets a new id; motion or release of an unknown finger is
        // dropped below.
        int id = fingerTouchId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) break;
        TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : event.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
        // The id was looked up first, so Ended still carries it while the number becomes free for
        // the next finger.
        if (phase == TouchPhase::Ended) fingers_.erase(event.tfinger.fingerId);
        out.input.push_back(InputEvent::touch(phase, id, at));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Skipping repeats also keeps a held F11 from toggling again and again.
        if (event.key.repeat) break;
        bool pressed = event.type == SDL_KEYDOWN;
        // Reported before the mapping, so keys the engine has no KeyCode for still reach devices.
        out.devices.push_back({DeviceInput::Kind::Key, int(event.key.keysym.sym), pressed});
        KeyCode key = keyFromSdlKey(event.key.keysym.sym);
        if (key == KeyCode::Unknown) break;
        // The key is passed on as input as well.
        if (key == KeyCode::F11 && pressed) setFullscreen(!fullscreen_);
        out.input.push_back(InputEvent::keyEvent(key, pressed));
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        translateController(event, out);
        break;
    default:
        break;
    }
}

void Window::translateController(const SDL_Event& event, Events& out) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added device `which` is a device index, while the other controller events carry
        // the instance id. The map is therefore keyed by the id read from the opened handle.
        SDL_GameController* handle = SDL_GameControllerOpen(event.cdevice.which);
        if (!handle) {
            ENG_LOG_WARN("cannot open game controller: %s", SDL_GetError());
            break;
        }
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
        if (controllers_.count(id)) {
            SDL_GameControllerClose(handle);  // already open: SDL reports some devices twice
            break;
        }
        controllers_[id] = handle;
        ENG_LOG_INFO("game controller: %s", SDL_GameControllerName(handle));
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto found = controllers_.find(event.cdevice.which);
        if (found == controllers_.end()) break;
        // Runs before the erase, which would invalidate found, and is given the input list so that
        // it can add events for the lost controller.
        controllerKeys_.removed(found->first, out.input);
        SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second));
        controllers_.erase(found);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons of controllers not opened here are ignored. The raw button is reported even when
        // padButtonFromSdl has no match for it, in which case controllerKeys_ is not told.
        if (controllers_.count(event.cbutton.which))
            out.devices.push_back({DeviceInput::Kind::PadButton, int(event.cbutton.button),
                                   event.type == SDL_CONTROLLERBUTTONDOWN});
        if (auto button = padButtonFromSdl(event.cbutton.button); button && controllers_.count(event.cbutton.which))
            controllerKeys_.button(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN, out.input);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // Only the left stick's horizontal axis is used, and its raw value goes to
        // controllerKeys_; axis motion adds nothing to devices.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX && controllers_.count(event.caxis.which))
            controllerKeys_.stickX(event.caxis.which, event.caxis.value, out.input);
        break;
    default:
        break;
    }
}

}  // namespace eng
