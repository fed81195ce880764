/*
 * Drives the editor's game loop from test-made SDL events. The event helpers stamp each event with
 * a caller-given time, and frame queues the events unchanged, moves the test clock to their latest
 * stamp, points the mouse override at the last pointer position, then pumps and runs one frame.
 * openTwos resets the loop, key state and working save so each run starts alike. The point helpers
 * turn modules, wires and open board into screen points, and the name helpers sort their lists so
 * comparisons ignore order.
 */
#include "gesture_loop.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "fixture.h"
#include "shell/input.h"

void GestureLoop::SetUp() {
  EditorRoad::SetUp();
  // Turned off again in TearDown before the base teardown runs.
  setEventStampsOnGameClock(true);
  clock->set(now);
  openTwos();
}

void GestureLoop::TearDown() {
  setEventStampsOnGameClock(false);
  EditorRoad::TearDown();
}

void GestureLoop::openTwos() {
  // Dropping the loop and key state first keeps anything from an earlier run, such as a held
  // Shift, out of the new one.
  loop.reset();
  keyState = KeyState{};
  const puzzle_id twos = puzzleNamed("Twos");
  // With the working save gone, enter loads the puzzle as it opens.
  std::filesystem::remove(machineFilePath(twos, saveLocationWorking));
  enter(twos);
  number = moduleOfKind(kNumberKind);
  adder = moduleOfKind(kAdderKind);
  writer = moduleOfKind(kWriterKind);
  ASSERT_TRUE(number && adder && writer);
  // now never goes back, so stamps made after a reopen stay later than the clock.
  if (now < clock->now()) now = clock->now();
}

SDL_Event GestureLoop::motionAt(Point p, Tick at, Uint32 buttons) const {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.timestamp = Uint32(at);
  e.motion.x = p.x;
  e.motion.y = p.y;
  e.motion.state = buttons;
  return e;
}

SDL_Event GestureLoop::buttonAt(bool down, Point p, Tick at, Uint8 button) const {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.timestamp = Uint32(at);
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = p.x;
  e.button.y = p.y;
  return e;
}

SDL_Event GestureLoop::keyAt(bool down, SDL_Scancode scancode, SDL_Keycode keycode, Tick at, Uint16 mod) const {
  SDL_Event e = keyboardEvent(down ? SDL_KEYDOWN : SDL_KEYUP, scancode, keycode);
  e.key.timestamp = Uint32(at);
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event GestureLoop::textAt(const char* text, Tick at) const {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_TEXTINPUT;
  e.text.timestamp = Uint32(at);
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", text);
  return e;
}

SDL_Event GestureLoop::focusLostAt(Tick at) const {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_WINDOWEVENT;
  e.window.timestamp = Uint32(at);
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

void GestureLoop::frame(const std::vector<SDL_Event>& events) {
  // Starting from the clock means neither an empty frame nor early stamps move it back: clock
  // 20016 with stamps 20100 and 20130 ends at 20130.
  Tick last = clock->now();
  for (SDL_Event e : events) {
    // Added as they are: a push would stamp them with SDL's own clock.
    SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0);
    last = std::max<Tick>(last, e.common.timestamp);
    // mouse keeps the point of the last motion or button event.
    if (e.type == SDL_MOUSEMOTION) mouse = {e.motion.x, e.motion.y};
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) mouse = {e.button.x, e.button.y};
  }
  clock->set(last);
  // SDL's polled mouse is where the last event left it.
  setMousePositionOverride(mouse);
  loop->pumpEvents();
  loop->runFrame();
}

void GestureLoop::idleFrame() {
  // Only now moves on: with no events, frame leaves the clock where it was.
  now = std::max(now, clock->now()) + 16;
  frame({});
}

Point GestureLoop::bodyPoint(const Module& m) const {
  const GeoRect r = screen()->display.findModule(&m)->rect();
  return toScreen(r.x + 6, r.y + r.h - 6);
}

Point GestureLoop::wirePoint(const Port* into) const {
  for (const DisplayWire& w : screen()->display.wires) {
    if (w.destinationPort() != into) continue;
    const std::vector<GeoPoint>& points = w.cachedPath().points;
    // A wire without a cached path ends the search and fails the test.
    if (points.empty()) break;
    // The middle point of the path: five points give index 2.
    const GeoPoint p = points[points.size() / 2];
    return toScreen(p.x, p.y);
  }
  ADD_FAILURE() << "no wire into " << into->describe();
  return {-1, -1};
}

Point GestureLoop::emptySpot(int n) const {
  const Point a = moduleCentre(*adder);
  // n = 0, 1, 2 gives x offsets of -120, -30 and 60, all 230 below the Adder's centre.
  return {a.x - 120 + 90 * n, a.y + 230};
}

Point GestureLoop::moduleAt(const Module& m) const { return moduleCentre(m); }

std::vector<std::string> GestureLoop::selectedNames() const {
  std::vector<std::string> out;
  for (const auto& m : screen()->selectedModules) out.push_back(m->name);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> GestureLoop::selectedWireNames() const {
  std::vector<std::string> out;
  for (const WireEnds& w : screen()->selectedWires)
    out.push_back(w.first->describe() + " > " + w.second->describe());
  std::sort(out.begin(), out.end());
  return out;
}
