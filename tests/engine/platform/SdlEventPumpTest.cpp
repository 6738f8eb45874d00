// The SDL event pump: events queued with SDL_PushEvent (the event subsystem only, no display)
// become the primary pointer in drawable pixels (y up), game keys, and the window's resize,
// focus, minimise and quit for the live runtime.

#include "engine/platform/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

namespace {

using engine::Key;
using engine::Vec2;

// Records what the main loop tells the components about the application.
class AppEventsProbe : public engine::Component {
    SCENE_COMPONENT(AppEventsProbe)
public:
    // Kept in order of arrival with one entry per call, so a repeated or misplaced notice makes
    // the comparison fail.
    std::vector<std::string> events;

protected:
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
};

// The helpers put real SDL events on SDL's own queue, Frame() hands them to the pump, and the
// tests then read the results from the input, the runtime and the probe.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the event subsystem starts, which is when SDL reads it. SDL then
        // leaves the interrupt and terminate signals alone instead of turning them into quit
        // events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The queue belongs to the process, not the fixture, so leftovers could otherwise reach
        // this test's first poll.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        probe = app.World().CreateObject("Probe")->AddComponent<AppEventsProbe>();
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // SDL copies the event, so the local one may go out of scope. A result of 0 means it was
    // filtered out and a negative one an error; either fails the test, though the assert leaves
    // only this helper.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events keep their coordinates in different
        // members, so the type decides which one to fill. The button argument is ignored for
        // motion.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        Push(e);
    }
    // Finger coordinates are fractions of the window from 0 to 1 with y down, unlike the mouse's
    // whole window units.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Window(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        Push(e);
    }
    void KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        // Only the key code is set and the scancode stays zero, so the pump has to go by key code.
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        Push(e);
    }
    // One frame of input: edges cleared, then the queue pumped.
    void Frame() {
        // Clearing after the poll would wipe out the presses and releases it had just recorded.
        input.BeginFrame();
        pump.Poll(input, 1);
    }

    testing_support::TestApp app;
    AppEventsProbe* probe = nullptr;
    // A HiDPI window: 540 x 960 screen coordinates, 1080 x 1920 pixels drawn.
    engine::WindowGeometry geometry{.window_size = {540, 960}, .drawable_px = {1080, 1920}};
    // The pump asks for the geometry through this callback, so a test can change the field and
    // later events use the new size.
    engine::SdlEventPump pump{[this] { return geometry; }};
    engine::Input input;
};

// Mouse positions map as x = (px + 0.5) * 2 and y = (960 - (py + 0.5)) * 2. Pixel (269, 479) gives
// 269.5 * 2 = 539 and 480.5 * 2 = 961.
TEST_F(SdlEventPumpTest, TheMouseIsThePointerInDrawablePixelsWithYUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    Frame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
    // The top-left window pixel's centre, doubled, measured from the bottom.
    EXPECT_EQ(input.PointerPosition(), Vec2(1.0F, 1919.0F));
    EXPECT_TRUE(input.KeyboardAttached());

    Mouse(SDL_MOUSEMOTION, 269, 479);
    Frame();
    // The press shows for one frame only, while the hold lasts until the release.
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(539.0F, 961.0F));

    // Other buttons are not the finger; a quick click is down and up in one frame.
    Mouse(SDL_MOUSEBUTTONUP, 539, 959, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_TRUE(input.PointerHeld());
    // The left button is still held from the first frame, so this release ends that press before
    // the quick click begins.
    Mouse(SDL_MOUSEBUTTONUP, 539, 959);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    Frame();
    // Both edges are kept for the frame whatever their order, while the held state and position
    // follow the last event: 10.5 * 2 = 21 and 949.5 * 2 = 1899.
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(21.0F, 1899.0F));
}

// The first finger's id is remembered until it lifts, and other ids are ignored meanwhile.
// Fractions scale straight to pixels with y flipped and no half-pixel shift: (0.25, 0.75) gives
// 0.25 * 1080 = 270 and 0.25 * 1920 = 480.
TEST_F(SdlEventPumpTest, TheFirstFingerIsThePointerAndTouchMadeMouseEventsCountNot) {
    Finger(SDL_FINGERDOWN, 7, 0.25F, 0.75F);
    // SDL's mouse copy of the touch, and a second finger: neither moves the pointer.
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 8, 0.9F, 0.1F);
    Frame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(270.0F, 480.0F));

    Finger(SDL_FINGERMOTION, 8, 0.8F, 0.2F);
    // The second finger's lift must not release the pointer, which still belongs to finger 7.
    Finger(SDL_FINGERUP, 8, 0.8F, 0.2F);
    Finger(SDL_FINGERMOTION, 7, 0.5F, 0.5F);
    Frame();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerWentUp());
    EXPECT_EQ(input.PointerPosition(), Vec2(540.0F, 960.0F));

    // The lift carries a position of its own, and the pointer takes it before going up.
    Finger(SDL_FINGERUP, 7, 1.0F, 0.0F);
    Frame();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_EQ(input.PointerPosition(), Vec2(1080.0F, 1920.0F));
    // The next finger down is the pointer again.
    Finger(SDL_FINGERDOWN, 9, 0.0F, 1.0F);
    Frame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(0.0F, 0.0F));
}

// Several SDL keys may share one game key, as Return and keypad Enter do, and a key with no
// counterpart gives nullopt.
TEST_F(SdlEventPumpTest, KeysByKeyCodeWithoutRepeats) {
    const struct {
        SDL_Keycode sym;
        Key key;
    } known[] = {{SDLK_a, Key::A},
                 {SDLK_c, Key::C},
                 {SDLK_z, Key::Z},
                 {SDLK_0, Key::Num0},
                 {SDLK_9, Key::Num9},
                 {SDLK_F1, Key::F1},
                 {SDLK_F12, Key::F12},
                 {SDLK_SPACE, Key::Space},
                 {SDLK_RETURN, Key::Return},
                 {SDLK_KP_ENTER, Key::Return},
                 {SDLK_ESCAPE, Key::Escape},
                 {SDLK_LSHIFT, Key::LeftShift},
                 {SDLK_RCTRL, Key::RightControl},
                 {SDLK_LGUI, Key::LeftCommand},
                 {SDLK_DOWN, Key::Down}};
    for (const auto& k : known) {
        SCOPED_TRACE(SDL_GetKeyName(k.sym));
        EXPECT_EQ(engine::SdlEventPump::KeyFromSdl(k.sym), k.key);
    }
    EXPECT_EQ(engine::SdlEventPump::KeyFromSdl(SDLK_F13), std::nullopt);
    EXPECT_EQ(engine::SdlEventPump::KeyFromSdl(SDLK_CAPSLOCK), std::nullopt);

    KeyEvent(SDL_KEYDOWN, SDLK_c);
    // An unmapped key in the queue must be passed over without disturbing the press before it.
    KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK);
    Frame();
    EXPECT_TRUE(input.KeyWentDown(Key::C));
    KeyEvent(SDL_KEYUP, SDLK_c);
    KeyEvent(SDL_KEYDOWN, SDLK_c, 1);  // auto-repeat after the release: not a new press
    Frame();
    EXPECT_TRUE(input.KeyWentUp(Key::C));
    // Had the repeat counted as a press, the key would be held again here.
    EXPECT_FALSE(input.KeyHeld(Key::C));
}

TEST_F(SdlEventPumpTest, WindowEventsReachTheRuntimeAndAStuckTouchGoesUp) {
    // The new size is in place before the event is pumped. The click at (100, 100) then gives (600
    // - 100.5) * 2 = 999 for y; the old height would give 1719.
    geometry = {.window_size = {800, 600}, .drawable_px = {1600, 1200}};
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    // The event says 800 x 600, so the pixel size comes from the geometry callback. The pump is
    // handed no runtime and reaches the live one itself, which is why the fixture keeps a TestApp.
    EXPECT_EQ(app.Rt().ScreenSize(), Vec2(1600.0F, 1200.0F));
    EXPECT_EQ(input.PointerPosition(), Vec2(201.0F, 999.0F));

    // The button is still down and no release was queued, so the pump makes one itself and leaves
    // the pointer where it last was.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_EQ(input.PointerPosition(), Vec2(201.0F, 999.0F));

    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_MINIMIZED);  // said twice, paused once
    Frame();
    EXPECT_TRUE(pump.Minimised());
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(pump.Minimised());
    // One exact list covers both order and count: a second pause from the doubled minimise would
    // fail it.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(pump.QuitRequested());

    Window(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(pump.QuitRequested());
}

// With a null input, pointer and key events are taken off the queue and dropped, while a quit
// still registers.
TEST_F(SdlEventPumpTest, WithoutAnInputOnlyTheWindowsOwnEventsCount) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    KeyEvent(SDL_KEYDOWN, SDLK_c);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    pump.Pump(nullptr);
    EXPECT_TRUE(pump.QuitRequested());
    // The dropped events are gone, not kept for later.
    Frame();
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_FALSE(input.KeyHeld(Key::C));
}

}  // namespace
