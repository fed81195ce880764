/*
 * Keeps the process-wide record of held keys and mouse buttons, and the context of the event being
 * handed out, and turns SDL events into InputRecords. The loop calls setHandledEvent around each
 * event, so mousePosition and handledEventTick answer with that event's own point and time rather
 * than SDL's current state. trackKey and MouseTracker::handleEvent must see an event before
 * inputRecordOf does, since the record's modifiers and held buttons come from them.
 */
#include "shell/input.h"

#include <string>

#include "base/log.h"
#include "shell/button_table.h"

KeyState keyState;

namespace {
std::optional<Point> mouseOverride;
// Both are cleared by every setHandledEvent call; handledEventMouse stays empty for events without
// a mouse point, so those fall back to the override or SDL.
std::optional<Point> handledEventMouse;
std::optional<Tick> handledEventTickValue;
Point lastEventMouse{0, 0};
bool stampsOnGameClock = false;
WindowLayout windowLayout;
}  // namespace

void setMouseWindowLayout(const WindowLayout& layout) { windowLayout = layout; }

// Precedence: the handled event's own point, then the test override, then SDL's state mapped into
// layout points.
Point mousePosition() {
  if (handledEventMouse) return *handledEventMouse;
  if (mouseOverride) return *mouseOverride;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  // Events come already in layout points; the raw state is in window points.
  const LayoutPoint p = windowLayout.toLayout(x, y);
  return {p.x, p.y};
}

void setMousePositionOverride(std::optional<Point> position) { mouseOverride = position; }

void setHandledEvent(const SDL_Event* event) {
  handledEventMouse.reset();
  handledEventTickValue.reset();
  // Null ends the handled event: both values stay empty, so mousePosition and handledEventTick go
  // back to their fallbacks.
  if (!event) return;
  handledEventTickValue = eventTick(*event);
  if (event->type == SDL_MOUSEMOTION) handledEventMouse = Point{event->motion.x, event->motion.y};
  if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP)
    handledEventMouse = Point{event->button.x, event->button.y};
  if (handledEventMouse) lastEventMouse = *handledEventMouse;
}

Point lastEventMousePosition() { return lastEventMouse; }

void setEventStampsOnGameClock(bool onGameClock) { stampsOnGameClock = onGameClock; }

Tick eventTick(const SDL_Event& event) {
  const Uint32 stamp = event.common.timestamp;
  if (stampsOnGameClock) return Tick(stamp);
  const Uint32 sdlNow = SDL_GetTicks();
  // A stamp from ahead of SDL's clock (or none) is taken as now.
  const Tick age = stamp != 0 && stamp <= sdlNow ? Tick(sdlNow - stamp) : 0;
  // For example, SDL at 5000 and a stamp of 4980 give an age of 20, so the event is dated 20 ticks
  // before the game's current tick.
  return ticksNow() - age;
}

Tick handledEventTick() { return handledEventTickValue ? *handledEventTickValue : ticksNow(); }

void trackKey(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) {
    int sc = int(event.key.keysym.scancode);
    // A repeated key down keeps the first down's tick, so the map tells how long the key has been
    // held.
    if (!isKeyHeld(sc)) keyState.heldKeys[sc] = ticksNow();
    logLine("pressing " + std::to_string(sc));
  } else if (event.type == SDL_KEYUP) {
    int sc = int(event.key.keysym.scancode);
    // The entry is kept at -1 rather than erased; isKeyHeld treats both as not held.
    keyState.heldKeys[sc] = -1;
    logLine("releasing " + std::to_string(sc));
  }
}

InputRecord inputRecordOf(const SDL_Event& event) {
  InputRecord in;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      in.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputKind::press : InputKind::release;
      in.button = event.button.button;
      in.x = event.button.x;
      in.y = event.button.y;
      break;
    case SDL_MOUSEMOTION:
      in.kind = InputKind::motion;
      in.x = event.motion.x;
      in.y = event.motion.y;
      in.motionButtons = event.motion.state;
      break;
    case SDL_MOUSEWHEEL:
      in.kind = InputKind::wheel;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      in.kind = event.type == SDL_KEYDOWN ? InputKind::keyDown : InputKind::keyUp;
      in.scancode = int(event.key.keysym.scancode);
      in.keycode = int(event.key.keysym.sym);
      in.keyRepeat = event.key.repeat != 0;
      break;
    case SDL_TEXTINPUT:
      in.kind = InputKind::text;
      in.text = event.text.text;
      break;
    case SDL_USEREVENT:
      // Only user events carrying every bit of buttonRefireFlag are repeats; the button id is the
      // code with those bits cleared, and other user events stay kind none.
      if ((event.user.code & buttonRefireFlag) == buttonRefireFlag) {
        in.kind = InputKind::repeat;
        in.repeatedButton = event.user.code & ~buttonRefireFlag;
      }
      break;
    default:
      break;
  }
  // Kinds without their own coordinates take mousePosition, which for a key event is the override
  // or SDL's state, since setHandledEvent stores no point for it.
  if (in.kind != InputKind::press && in.kind != InputKind::release && in.kind != InputKind::motion) {
    const Point m = mousePosition();
    in.x = m.x;
    in.y = m.y;
  }
  // The event's own modifiers count too: a chord may arrive before its
  // Control key down was seen (a switch, a focus change).
  const bool eventCtrl = (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && (event.key.keysym.mod & KMOD_CTRL);
  const bool eventShift =
      (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && (event.key.keysym.mod & KMOD_SHIFT);
  in.ctrl = isCtrlHeld() || eventCtrl;
  in.shift = isShiftHeld() || eventShift;
  // Read from the tracker, so these include this event only if MouseTracker::handleEvent has
  // already seen it.
  in.leftHeld = keyState.mouse.isButtonDown(SDL_BUTTON_LEFT);
  in.rightHeld = keyState.mouse.isButtonDown(SDL_BUTTON_RIGHT);
  return in;
}

bool isKeyHeld(int scancode) {
  auto it = keyState.heldKeys.find(scancode);
  return it != keyState.heldKeys.end() && it->second != -1;
}

bool isShiftHeld() { return isKeyHeld(SDL_SCANCODE_LSHIFT) || isKeyHeld(SDL_SCANCODE_RSHIFT); }
bool isCtrlHeld() { return isKeyHeld(SDL_SCANCODE_LCTRL) || isKeyHeld(SDL_SCANCODE_RCTRL); }

void MouseTracker::handleEvent(const SDL_Event& event) {
  Point p = mousePosition();
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    Uint8 b = event.button.button;
    // A second down without an up keeps the first press's tick and point.
    if (!isButtonDown(b)) presses_[b] = {ticksNow(), p.x, p.y};
    logLine("mouse-pressing " + std::to_string(int(b)));
  } else if (event.type == SDL_MOUSEBUTTONUP) {
    Uint8 b = event.button.button;
    // operator[] creates an entry for a release never seen pressed; a release keeps x and y, so
    // pressPosition still answers with the last press point.
    presses_[b].pressTick = -1;
    logLine("mouse-releasing " + std::to_string(int(b)));
  }
}

bool MouseTracker::isButtonDown(Uint8 button) const {
  auto it = presses_.find(button);
  return it != presses_.end() && it->second.pressTick != -1;
}

Tick MouseTracker::pressTick(Uint8 button) const {
  auto it = presses_.find(button);
  return it == presses_.end() ? -1 : it->second.pressTick;
}

Point MouseTracker::pressPosition(Uint8 button) const {
  auto it = presses_.find(button);
  if (it == presses_.end()) return {0, 0};
  return {it->second.x, it->second.y};
}
