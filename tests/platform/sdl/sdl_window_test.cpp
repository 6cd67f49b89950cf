/*
 * Feeds made-up SDL events through SDL's own queue and checks what the window's poll and waitEvent
 * make of them: pointer, key, quit and away-or-back events. The fixture opens a new window for
 * each of its tests and empties the queue first, so a later poll returns only what the test itself
 * pushed. Positions go in as window coordinates with y down and come out in canvas units with y
 * up; at 450x800 for a 720x1280 canvas, one window unit is 1.6 canvas units. The last test does
 * without the fixture, because there opening a window is expected to fail.
 */
#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>

#include "offscreen_fixture.h"
#include "support/scoped_env.h"

namespace tb::test {
namespace {

// SDL's dummy video driver (set for these tests) gives a real window object with no display.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = SdlWindow::open(fonts_, nullptr, log_, &error);
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
    // window_ without checking it for null.
    ASSERT_NE(window_, nullptr) << error;
    window_->render(DrawList{});
    window_->poll();  // what the window system said while the window opened
  }

  // SDL copies the event into its queue, so passing the address of the by-value parameter is
  // enough. SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. A
  // failed assertion here leaves only this helper, not the test that called it.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Fits presses and releases only, since it fills the button part of the event union; motion
  // events are built by hand in the test that needs them.
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y down, not as window
  // coordinates.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
  }

  FontSet fonts_ = systemFonts();
  Log log_{[](LogLevel, std::string_view) {}};
  // Declared last so that it is destroyed first, while the fonts and the log it was opened with
  // still exist.
  std::unique_ptr<SdlWindow> window_;
};

using Kind = PlatformEvent::Kind;

TEST_F(WindowTest, OpensPortraitAndMapsTheCanvasIntoIt) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
  EXPECT_EQ(w, 450);
  EXPECT_EQ(h, 800);
  EXPECT_STREQ(SDL_GetWindowTitle(window_->sdlWindow()), "Tindlebox");
  // 450 / 720 and 800 / 1280 are both 0.625, so the canvas fills the window with no margins.
  EXPECT_FLOAT_EQ(window_->viewport().scale, 0.625f);
}

TEST_F(WindowTest, TheMouseIsThePointerInCanvasUnits) {
  // The middle of the window: 225 / 0.625 = 360 and (800 - 400) / 0.625 = 640.
  push(mouse(SDL_MOUSEBUTTONDOWN, 225, 400));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 0;
  move.motion.y = 800;
  push(move);
  push(mouse(SDL_MOUSEBUTTONUP, 450, 0));
  const auto events = window_->poll();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::PointerDown);
  EXPECT_EQ(events[0].canvas, (Vec2{360, 640}));
  EXPECT_EQ(events[1].kind, Kind::PointerMove);
  // The motion event's own button state was left at zero, so this has to come from the press
  // before it.
  EXPECT_TRUE(events[1].pressed);
  EXPECT_EQ(events[1].canvas, (Vec2{0, 0}));  // the lower-left corner: y points up
  EXPECT_EQ(events[2].kind, Kind::PointerUp);
  EXPECT_EQ(events[2].canvas, (Vec2{720, 1280}));
}

TEST_F(WindowTest, IgnoresOtherButtonsAndMouseEventsMadeUpFromTouch) {
  SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  right.button.button = SDL_BUTTON_RIGHT;
  push(right);
  // SDL can send a mouse event alongside each touch; taking both would report one tap twice.
  push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  push(mouse(SDL_MOUSEBUTTONUP, 10, 10));  // no press came before it
  EXPECT_TRUE(window_->poll().empty());
}

TEST_F(WindowTest, TheFirstFingerIsThePointerUntilItLifts) {
  // The fractions scale to the canvas and y flips: 0.5 * 720 = 360 and (1 - 0.25) * 1280 = 960.
  push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  push(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger: ignored
  push(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
  push(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  push(finger(SDL_FINGERUP, 7, 1.0f, 0.5f));
  const auto events = window_->poll();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::PointerDown);
  EXPECT_EQ(events[0].canvas, (Vec2{360, 960}));
  EXPECT_EQ(events[1].kind, Kind::PointerMove);
  EXPECT_EQ(events[1].canvas, (Vec2{360, 640}));
  EXPECT_EQ(events[2].kind, Kind::PointerUp);
  EXPECT_EQ(events[2].canvas, (Vec2{720, 640}));
}

TEST_F(WindowTest, MapsTheGamesKeys) {
  const std::pair<SDL_Keycode, Key> keys[] = {{SDLK_LEFT, Key::Left},
                                              {SDLK_RIGHT, Key::Right},
                                              {SDLK_UP, Key::Up},
                                              {SDLK_DOWN, Key::Down},
                                              {SDLK_SPACE, Key::Space},
                                              {SDLK_RETURN, Key::Enter},
                                              {SDLK_ESCAPE, Key::Escape},
                                              {SDLK_BACKSPACE, Key::Backspace},
                                              {SDLK_r, Key::R},
                                              {SDLK_n, Key::N},
                                              {SDLK_p, Key::P},
                                              {SDLK_m, Key::M},
                                              {SDLK_t, Key::T}};
  for (const auto& [code, expected] : keys) {
    push(key(code));
    // Polling after each key keeps the events apart, so a failure names the key that caused it.
    const auto events = window_->poll();
    ASSERT_EQ(events.size(), 1u) << SDL_GetKeyName(code);
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[0].key, expected) << SDL_GetKeyName(code);
    EXPECT_FALSE(events[0].repeat);
  }
  // A held key's repeats are passed on but flagged, so the one event expected below is this one
  // and not the unknown key.
  push(key(SDLK_LEFT, true));
  push(key(SDLK_q));  // not one of the game's keys
  const auto events = window_->poll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].repeat);
}

TEST_F(WindowTest, ClosingIsQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // The quit is already queued when the wait begins, so the wait has something to return.
  const auto events = window_->waitEvent(1000);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::Quit);
}

TEST_F(WindowTest, SaysWhenThePlayerStopsLookingAndWhenTheyLookAgain) {
  // One window event after another, and what the window makes of each: the player looks only
  // while the window is shown, not minimised and has the focus.
  const struct {
    const char* what;
    Uint8 event;
    Kind says;
  } steps[] = {
      {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, Kind::PlayerAway},
      {"focus back", SDL_WINDOWEVENT_FOCUS_GAINED, Kind::PlayerBack},
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, Kind::PlayerAway},
      {"focus while still minimised", SDL_WINDOWEVENT_FOCUS_GAINED, Kind::PlayerAway},
      {"restored", SDL_WINDOWEVENT_RESTORED, Kind::PlayerBack},
      {"hidden", SDL_WINDOWEVENT_HIDDEN, Kind::PlayerAway},
      {"shown", SDL_WINDOWEVENT_SHOWN, Kind::PlayerBack},
      {"focus lost again", SDL_WINDOWEVENT_FOCUS_LOST, Kind::PlayerAway},
      {"maximised without the focus", SDL_WINDOWEVENT_MAXIMIZED, Kind::PlayerAway},
      {"focus back at last", SDL_WINDOWEVENT_FOCUS_GAINED, Kind::PlayerBack},
  };
  // All steps act on the same window, so their order matters: each answer depends on what the
  // earlier events left behind. Gaining the focus while minimised still says away, and restoring
  // then says back because the focus was kept. Each step yields exactly one event, even when the
  // answer is the same as before.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = step.event;
    e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
    push(e);
    const auto events = window_->poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, step.says);
  }
}

// SetUp emptied the queue, so the wait runs out and must give an empty list rather than block.
TEST_F(WindowTest, WaitingWithNothingToDoReturnsNothing) { EXPECT_TRUE(window_->waitEvent(20).empty()); }

TEST(WindowWithoutDisplay, GivesNothingAndSaysWhy) {
  Log log([](LogLevel, std::string_view) {});
  std::string error;
  {
    // The inner block ends this override before another one is made for the same variable.
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    EXPECT_EQ(SdlWindow::open(systemFonts(), nullptr, log, &error), nullptr);
    EXPECT_NE(error.find("No display"), std::string::npos) << error;
  }
  // Left to itself SDL would fall back to drawing nowhere: that is no window either.
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  // These two variables tell SDL where to find an X11 or a Wayland display.
  ScopedEnv x11("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  // Emptied so that the message from the first attempt cannot satisfy the check on the second.
  error.clear();
  auto window = SdlWindow::open(systemFonts(), nullptr, log, &error);
  if (window) {
    // A machine with a real console driver (KMS) may still open one.
    EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "dummy");
  } else {
    EXPECT_NE(error.find("No display"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tb::test
