#pragma once
// What the monkey does, decided by its seed alone: a stream of random player
// actions (clicks, taps, drags, right-clicks, wheel turns, keys, chords and
// typed text, and a player's whole gestures: copy and paste, a palette
// placement, a port-to-port drag, an edit panel with a typed value) and the
// xdotool words that perform one in a window. Nothing here looks at the game,
// so one seed always gives the same actions; only the port boxes a gesture
// aims at are found on the screen when it is sent (see PortBox).
#include <cstdint>
#include <string>
#include <vector>

// splitmix64: the same numbers from a seed on every machine and library.
class MonkeyDice {
 public:
  explicit MonkeyDice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  int below(int n);                 // 0..n-1
  int between(int low, int high);   // low..high
  bool chance(int percent);

 private:
  std::uint64_t state_;
};

enum class MonkeyKind {
  Click,
  Tap,
  DoubleClick,
  RightClick,
  Drag,
  RightDrag,
  Wheel,
  Key,
  Chord,
  Text,
  Close,
  // The gestures: each a player's whole move, step by step at a hand's pace.
  CopyPaste,     // Ctrl+A, Ctrl+C, over the board, Ctrl+V, carried off and put down
  PalettePlace,  // the palette drawer, a group's slot (or its hotkey), carried off and put down
  WireDrag,      // from one port box to another
  EditValue,     // a right-click on a module, a typed value, Return
};
const char* monkeyKindName(MonkeyKind kind);
constexpr int monkeyKindCount = 15;
bool isGesture(MonkeyKind kind);

// Positions are on a 1280x1024 window and scaled to the window's size when
// sent, so a window the game has resized still gets the same spots.
constexpr int monkeyBaseWidth = 1280;
constexpr int monkeyBaseHeight = 1024;

struct MonkeyAction {
  MonkeyKind kind = MonkeyKind::Click;
  int x = 0, y = 0;        // where it starts
  int x2 = 0, y2 = 0;      // where a drag ends
  int count = 1;           // wheel notches (negative: towards the player), drag steps
  std::string text;        // a key, a chord or typed text
  int holdMs = 0;          // how long a button or key stays down
  int pauseMs = 0;         // the rest before the next action
  // A gesture: which group, slot or port boxes it picks (taken modulo what
  // there is), and whether a palette slot is clicked rather than keyed.
  int pick = 0, pick2 = 0;
  bool byClick = false;
};

// A port's value box as found on the screen (window pixels, centre and size).
struct PortBox {
  int x = 0, y = 0, w = 0, h = 0;
};

class MonkeyActions {
 public:
  explicit MonkeyActions(std::uint64_t seed) : dice_(seed) {}
  MonkeyAction next();

 private:
  void place(MonkeyAction& a);
  MonkeyDice dice_;
  int lastX_ = monkeyBaseWidth / 2, lastY_ = monkeyBaseHeight / 2;
};

// The xdotool arguments (after "xdotool") that perform the action in that
// window of that size; none for a Close, which goes to the window manager.
// A port-to-port drag and an edit panel aim at the given port boxes (window
// pixels); with too few of them they fall back on the action's own spots.
std::vector<std::string> xdotoolWords(const MonkeyAction& action, unsigned long window, int width, int height,
                                      const std::vector<PortBox>& boxes = {});
// The port value boxes in a picture of the window (0xRRGGBB, row by row):
// the light grey, yellow and tan boxes the three module families show their
// values in, at any zoom, in reading order.
std::vector<PortBox> findPortBoxes(const std::vector<std::uint32_t>& pixels, int width, int height);
// One line for the report: "drag 412,300 -> 640,512".
std::string describe(const MonkeyAction& action);
