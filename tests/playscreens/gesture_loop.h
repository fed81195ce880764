#pragma once
// The editor in a real window with events queued as SDL queues them, each
// with its own time stamp on the test clock, and handed to the game loop in
// frames the test cuts: a whole gesture in one slow frame, or one event per
// frame.
#include <SDL.h>

#include <string>
#include <vector>

#include "editor_road.h"

class GestureLoop : public EditorRoad {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the puzzle "Twos" afresh (its working save removed first).
  void openTwos();

  SDL_Event motionAt(Point p, Tick at, Uint32 buttons = SDL_BUTTON_LMASK) const;
  SDL_Event buttonAt(bool down, Point p, Tick at, Uint8 button = SDL_BUTTON_LEFT) const;
  SDL_Event keyAt(bool down, SDL_Scancode scancode, SDL_Keycode keycode, Tick at, Uint16 mod = 0) const;
  SDL_Event textAt(const char* text, Tick at) const;
  SDL_Event focusLostAt(Tick at) const;

  // One frame: the events queued with their stamps, the clock moved on to
  // the last of them, the pump, then the frame's update and drawing.
  void frame(const std::vector<SDL_Event>& events);
  // A frame with no input, a little later.
  void idleFrame();

  // A point on the body of a module, clear of its ports.
  Point bodyPoint(const Module& m) const;
  // A point on the wire into port, clear of ports and modules.
  Point wirePoint(const Port* into) const;
  // Open board below the machine.
  Point emptySpot(int n = 0) const;
  Point moduleAt(const Module& m) const;

  std::vector<std::string> selectedNames() const;
  std::vector<std::string> selectedWireNames() const;
  Port* sourceOf(const Port* into) const { return into->source; }

  std::shared_ptr<Module> number, adder, writer;
  Tick now = 20000;  // the stamp of the next event the tests make up
};
