/*
 * Drains SDL's event queue and passes pointer and key events to an `Input`, and size, focus and
 * pause changes to the current `Runtime`. Mouse and touch feed one shared pointer, whose held
 * state and last position are remembered so that a loss of focus can end a press. Positions are
 * converted with the cached window geometry, which is refreshed on a size change, so events later
 * in the queue use the new size. Without an `Input`, pointer and key reports are dropped while
 * window and quit events still count.
 */
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include <utility>

#include "engine/app/Runtime.h"

namespace engine {

namespace {

// Letters, digits and F-keys come in runs, both in SDL's key codes and in `Key`.
std::optional<Key> KeyInRun(SDL_Keycode code, SDL_Keycode first, SDL_Keycode last, Key key) {
    // Needs both runs to be unbroken and in the same order: SDLK_c is two past SDLK_a, so it gives
    // the key two past `Key::A`.
    if (code < first || code > last) {
        return std::nullopt;
    }
    return static_cast<Key>(static_cast<int>(key) + (code - first));
}

}  // namespace

SdlEventPump::SdlEventPump(std::function<WindowGeometry()> geometry)
    : query_geometry_(std::move(geometry)) {
    // Tests the member because the parameter has been moved from. Without a callback, `geometry_`
    // keeps its initial value until a size change arrives.
    if (query_geometry_) {
        geometry_ = query_geometry_();
    }
}

void SdlEventPump::Poll(Input& input, std::int64_t /*frame*/) {
    input.SetKeyboardAttached(true);
    Pump(&input);
}

Vec2 SdlEventPump::ToInputPixels(Vec2 window_point) const {
    // At least one pixel each way, so that a window of size zero does not divide by zero.
    const Vec2 window = glm::max(geometry_.window_size, Vec2(1.0F));
    const Vec2 scale = geometry_.drawable_px / window;
    // The centre of the window pixel, flipped so that y grows upwards from the bottom edge.
    return Vec2((window_point.x + 0.5F) * scale.x, (window.y - (window_point.y + 0.5F)) * scale.y);
}

std::optional<Key> SdlEventPump::KeyFromSdl(std::int32_t keycode) {
    const auto code = static_cast<SDL_Keycode>(keycode);
    if (auto k = KeyInRun(code, SDLK_a, SDLK_z, Key::A)) {
        return k;
    }
    if (auto k = KeyInRun(code, SDLK_0, SDLK_9, Key::Num0)) {
        return k;
    }
    if (auto k = KeyInRun(code, SDLK_F1, SDLK_F12, Key::F1)) {
        return k;
    }
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        // The keypad's Enter counts as Return, but keypad digits have codes outside the digit run
        // and give no key.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_LGUI:
            return Key::LeftCommand;
        case SDLK_RGUI:
            return Key::RightCommand;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

void SdlEventPump::SetMinimised(bool minimised) {
    // Several events can announce the same state. Stopping here keeps a window that is shown or
    // maximised while not minimised from lifting a pause set elsewhere.
    if (minimised_ == minimised) {
        return;
    }
    minimised_ = minimised;
    if (Runtime* rt = Runtime::Current()) {
        rt->SetPaused(minimised);
    }
}

// With a null event SDL leaves what arrived in the queue, so the next pump still sees it. A
// timeout and an event return alike.
void SdlEventPump::WaitForEvent(int timeout_ms) {
    (void)SDL_WaitEventTimeout(nullptr, timeout_ms);
}

void SdlEventPump::Pump(Input* input) {
    // These three helpers keep `pointer_held_` and `pointer_px_` in line with what `input` was
    // told, so they change only when a report is made.
    const auto pointer_down = [&](Vec2 p) {
        if (input != nullptr) {
            input->ReportPointerDown(p);
            pointer_held_ = true;
            pointer_px_ = p;
        }
    };
    const auto pointer_move = [&](Vec2 p) {
        if (input != nullptr) {
            input->ReportPointerMove(p);
            pointer_px_ = p;
        }
    };
    const auto pointer_up = [&](Vec2 p) {
        if (input != nullptr) {
            input->ReportPointerUp(p);
            pointer_held_ = false;
            pointer_px_ = p;
        }
    };
    // Touch positions are fractions of the window, top-left origin.
    const auto finger_px = [this](const SDL_TouchFingerEvent& f) {
        // A finger position is an exact point, not a pixel index, so the half pixel that
        // `ToInputPixels` adds is taken off first. The fraction (0.5, 0.5) lands exactly in the
        // middle of the drawable.
        return ToInputPixels(Vec2(f.x, f.y) * geometry_.window_size - Vec2(0.5F));
    };

    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                // Only sets a flag: the loop goes on to empty the queue, and nothing here clears
                // the flag again.
                quit_requested_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetMinimised(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetMinimised(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_requested_ = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Window size and drawable size differ on high-density displays. Without a
                        // callback the event's size serves as both, which makes the scale 1.
                        geometry_ = query_geometry_
                                        ? query_geometry_()
                                        : WindowGeometry{Vec2(e.window.data1, e.window.data2),
                                                         Vec2(e.window.data1, e.window.data2)};
                        if (Runtime* rt = Runtime::Current()) {
                            rt->SetScreenSize(geometry_.drawable_px);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (Runtime* rt = Runtime::Current()) {
                            rt->SetFocused(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The release may never reach a window without focus, so the press is
                        // ended at the last known position, before the runtime hears of the loss.
                        // Forgetting the finger makes its later motion and lift events be ignored.
                        if (pointer_held_) {
                            pointer_up(pointer_px_);
                            finger_.reset();
                        }
                        if (Runtime* rt = Runtime::Current()) {
                            rt->SetFocused(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetMinimised(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        SetMinimised(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches; letting those through would report a
                // touch twice, here and in the finger cases.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    pointer_down(ToInputPixels(Vec2(e.button.x, e.button.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    pointer_up(ToInputPixels(Vec2(e.button.x, e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    pointer_move(ToInputPixels(Vec2(e.motion.x, e.motion.y)));
                }
                break;
            case SDL_FINGERDOWN:
                // The first finger owns the pointer until it lifts; others that land meanwhile are
                // ignored, even after it has gone, until they touch down anew.
                if (!finger_ && input != nullptr) {
                    finger_ = e.tfinger.fingerId;
                    pointer_down(finger_px(e.tfinger));
                }
                break;
            case SDL_FINGERMOTION:
                // An empty `finger_` equals no id, so motion without a tracked finger is dropped.
                if (finger_ == e.tfinger.fingerId) {
                    pointer_move(finger_px(e.tfinger));
                }
                break;
            case SDL_FINGERUP:
                if (finger_ == e.tfinger.fingerId) {
                    finger_.reset();
                    pointer_up(finger_px(e.tfinger));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat of a held key is skipped, so holding it reports a single press.
                if (input != nullptr && e.key.repeat == 0) {
                    // `sym` follows the keyboard layout, not the key's physical place. Keys
                    // without a mapping are dropped for press and release alike.
                    if (const std::optional<Key> key = KeyFromSdl(e.key.keysym.sym)) {
                        if (e.type == SDL_KEYDOWN) {
                            input->ReportKeyDown(*key);
                        } else {
                            input->ReportKeyUp(*key);
                        }
                    }
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
