#include "monkey_actions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// The keys the game binds (the bars, the drawers, the module hotkeys, the
// memory views, the tick arrows, zoom), the ones every screen reads
// (Escape, Tab, Return, space), and a few it doesn't.
const char* const keys[] = {
    "Escape", "Escape", "Tab",    "Return", "space", "space", "BackSpace", "Delete", "Left", "Right", "Up",
    "Down",   "Prior",  "Next",   "Home",   "End",   "F1",        "F11",    "0",    "1",     "2",
    "3",      "4",      "5",      "6",      "7",     "8",     "9",         "a",      "b",    "c",     "d",
    "e",      "f",      "g",      "h",      "i",     "j",     "k",         "l",      "m",    "n",     "o",
    "p",      "q",      "r",      "s",      "t",     "u",     "v",         "w",      "x",    "y",     "z",
    "minus",  "plus",   "comma",  "period", "KP_Enter"};
const char* const chords[] = {"ctrl+z",     "ctrl+y",      "ctrl+c",     "ctrl+v",     "ctrl+a",
                              "ctrl+x",     "ctrl+s",      "ctrl+d",     "ctrl+shift+z", "ctrl+Return",
                              "shift+Left", "shift+Right", "shift+Tab",  "ctrl+Left",  "ctrl+Right",
                              "alt+Return", "shift+Delete", "ctrl+BackSpace"};
// What typed entries meet: names, numbers (signed, huge), punctuation.
const char* const words[] = {"Adder",  "clock", "copy",   "Mux 2", "c v z y", "-5",    "0",        "12",
                             "255",    "-128",  "99999999999", "1e9", "0x1F",  "  ",    "name!?",   "a/b\\c",
                             "x,y.z",  "ünï",   "\"quote\"", "#%&*", "tab\there", "01234567890123456789"};

// What an edit panel is given: values in and out of range, a name, nothing.
const char* const values[] = {"0", "1", "3", "7", "12", "15", "-1", "-128", "255", "256", "99999999999", "x", ""};
// The palette's group hotkeys, in slot order.
const char* const groupKeys[] = {"w", "e", "r", "t"};
// The palette's group slots at 1280x1024: the first one's centre and the step.
constexpr int paletteSlotX = 370, paletteSlotY = 858, paletteSlotStep = 76;

template <size_t N>
const char* pick(MonkeyDice& dice, const char* const (&list)[N]) {
  return list[dice.below(int(N))];
}

std::string scaled(int v, int base, int size) {
  return std::to_string(std::clamp(int(std::int64_t(v) * size / base), 0, std::max(size - 1, 0)));
}

std::string secondsText(int ms) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.3f", ms / 1000.0);
  return buffer;
}
}  // namespace

std::uint64_t MonkeyDice::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int MonkeyDice::below(int n) { return n <= 1 ? 0 : int(next() % std::uint64_t(n)); }
int MonkeyDice::between(int low, int high) { return low + below(high - low + 1); }
bool MonkeyDice::chance(int percent) { return below(100) < percent; }

const char* monkeyKindName(MonkeyKind kind) {
  static const char* const names[monkeyKindCount] = {
      "click", "tap",   "double-click", "right-click", "drag",          "right-drag", "wheel",     "key",
      "chord", "text",  "close",        "copy-paste",  "palette-place", "wire-drag",  "edit-value"};
  return names[int(kind)];
}

bool isGesture(MonkeyKind kind) {
  return kind == MonkeyKind::CopyPaste || kind == MonkeyKind::PalettePlace || kind == MonkeyKind::WireDrag ||
         kind == MonkeyKind::EditValue;
}

void MonkeyActions::place(MonkeyAction& a) {
  const int band = dice_.below(100);
  if (band < 15) {  // the same spot again, or nearly: a second look at what the first changed
    a.x = lastX_ + dice_.between(-6, 6);
    a.y = lastY_ + dice_.between(-6, 6);
  } else if (band < 40) {  // the bottom bars and drawers
    a.x = dice_.below(monkeyBaseWidth);
    a.y = dice_.between(860, monkeyBaseHeight - 1);
  } else if (band < 50) {  // the top and its tabs
    a.x = dice_.below(monkeyBaseWidth);
    a.y = dice_.below(140);
  } else if (band < 60) {  // the side panels
    a.x = dice_.chance(50) ? dice_.below(220) : dice_.between(1060, monkeyBaseWidth - 1);
    a.y = dice_.below(monkeyBaseHeight);
  } else {
    a.x = dice_.below(monkeyBaseWidth);
    a.y = dice_.below(monkeyBaseHeight);
  }
  a.x = std::clamp(a.x, 0, monkeyBaseWidth - 1);
  a.y = std::clamp(a.y, 0, monkeyBaseHeight - 1);
  lastX_ = a.x;
  lastY_ = a.y;
}

MonkeyAction MonkeyActions::next() {
  MonkeyAction a;
  // Weights per thousand.
  const int roll = dice_.below(1000);
  struct Weight {
    MonkeyKind kind;
    int weight;
  };
  static const Weight weights[] = {
      {MonkeyKind::Click, 185},    {MonkeyKind::Tap, 65},         {MonkeyKind::DoubleClick, 35},
      {MonkeyKind::RightClick, 65}, {MonkeyKind::Drag, 105},      {MonkeyKind::RightDrag, 25},
      {MonkeyKind::Wheel, 50},     {MonkeyKind::Key, 170},        {MonkeyKind::Chord, 50},
      {MonkeyKind::Text, 80},      {MonkeyKind::Close, 3},        {MonkeyKind::CopyPaste, 45},
      {MonkeyKind::PalettePlace, 45}, {MonkeyKind::WireDrag, 50}, {MonkeyKind::EditValue, 27}};
  int sum = 0;
  for (const Weight& w : weights) {
    sum += w.weight;
    if (roll < sum) {
      a.kind = w.kind;
      break;
    }
  }
  a.holdMs = dice_.between(15, 160);
  a.pauseMs = dice_.chance(10) ? dice_.between(300, 900) : dice_.between(20, 200);
  switch (a.kind) {
    case MonkeyKind::Click:
    case MonkeyKind::Tap:
    case MonkeyKind::DoubleClick:
    case MonkeyKind::RightClick:
      place(a);
      break;
    case MonkeyKind::Drag:
    case MonkeyKind::RightDrag: {
      place(a);
      if (dice_.chance(65)) {
        a.x2 = std::clamp(a.x + dice_.between(-260, 260), 0, monkeyBaseWidth - 1);
        a.y2 = std::clamp(a.y + dice_.between(-260, 260), 0, monkeyBaseHeight - 1);
      } else {
        a.x2 = dice_.below(monkeyBaseWidth);
        a.y2 = dice_.below(monkeyBaseHeight);
      }
      a.count = dice_.between(1, 10);
      lastX_ = a.x2;
      lastY_ = a.y2;
      break;
    }
    case MonkeyKind::Wheel:
      place(a);
      a.count = dice_.between(1, 6) * (dice_.chance(50) ? 1 : -1);
      break;
    case MonkeyKind::Key:
      a.text = pick(dice_, keys);
      break;
    case MonkeyKind::Chord:
      a.text = pick(dice_, chords);
      break;
    case MonkeyKind::Text:
      if (dice_.chance(60)) {
        a.text = pick(dice_, words);
      } else {  // a run of letters and digits, now and then long
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -_.";
        const int length = dice_.chance(10) ? dice_.between(20, 60) : dice_.between(1, 8);
        for (int i = 0; i < length; ++i) a.text += letters[dice_.below(int(sizeof letters) - 1)];
      }
      break;
    case MonkeyKind::Close:
      break;
    case MonkeyKind::CopyPaste:
    case MonkeyKind::PalettePlace:
      // From a spot on the board to where the copy goes down, and a second
      // spot for when the first is taken.
      a.x = dice_.between(260, 1020);
      a.y = dice_.between(160, 780);
      a.x2 = std::clamp(a.x + dice_.between(-300, 300), 40, 1040);
      a.y2 = std::clamp(a.y + dice_.between(-240, 240), 60, 800);
      a.count = dice_.between(3, 8);
      a.pick = dice_.below(4);
      a.byClick = dice_.chance(40);
      a.pick2 = dice_.between(-120, 120);  // the second spot's offset
      lastX_ = a.x2;
      lastY_ = a.y2;
      break;
    case MonkeyKind::WireDrag:
    case MonkeyKind::EditValue:
      place(a);
      a.x2 = dice_.below(monkeyBaseWidth);
      a.y2 = dice_.below(monkeyBaseHeight);
      a.count = dice_.between(3, 10);
      a.pick = dice_.below(1 << 20);
      a.pick2 = dice_.below(1 << 20);
      a.byClick = dice_.chance(50);  // the edit panel: on the box, or just below it on the body
      if (a.kind == MonkeyKind::EditValue) a.text = pick(dice_, values);
      break;
  }
  return a;
}

std::vector<PortBox> findPortBoxes(const std::vector<std::uint32_t>& pixels, int width, int height) {
  // The box face as drawn in each family's tint (grey, yellow, tan).
  static const int tints[3][3] = {{233, 232, 232}, {248, 245, 220}, {242, 224, 202}};
  auto isBox = [&](std::uint32_t p) {
    const int r = int(p >> 16 & 0xff), g = int(p >> 8 & 0xff), b = int(p & 0xff);
    for (const auto& t : tints)
      if (std::abs(r - t[0]) <= 4 && std::abs(g - t[1]) <= 4 && std::abs(b - t[2]) <= 4) return true;
    return false;
  };
  struct Run {
    int x0, x1, y;
  };
  std::vector<Run> runs;
  for (int y = 0; y < height; y += 2) {
    // A run of face pixels; the value's digits break it by a few pixels at a
    // time, the gap between two boxes side by side is wider.
    int start = -1, last = -1;
    for (int x = 0; x <= width; ++x) {
      const bool on = x < width && size_t(y) * size_t(width) + size_t(x) < pixels.size() &&
                      isBox(pixels[size_t(y) * size_t(width) + size_t(x)]);
      if (on) {
        if (start < 0) start = x;
        last = x;
      } else if (start >= 0 && (x - last > 5 || x == width)) {
        if (last - start + 1 >= 24 && last - start + 1 <= 120) runs.push_back({start, last, y});
        start = -1;
      }
    }
  }
  // Runs stacked under one another make one box.
  struct Group {
    int x0, x1, y0, y1;
  };
  std::vector<Group> groups;
  for (const Run& r : runs) {
    bool joined = false;
    for (Group& g : groups) {
      if (r.y - g.y1 <= 6 && r.x0 <= g.x1 && r.x1 >= g.x0) {
        g.x0 = std::min(g.x0, r.x0);
        g.x1 = std::max(g.x1, r.x1);
        g.y1 = r.y;
        joined = true;
        break;
      }
    }
    if (!joined) groups.push_back({r.x0, r.x1, r.y, r.y});
  }
  std::vector<PortBox> boxes;
  for (const Group& g : groups) {
    const int w = g.x1 - g.x0 + 1, h = g.y1 - g.y0 + 1;
    // A value box is about 72 by 28 at the closest zoom and half that further
    // out; the pieces of a wider panel split by its text are too flat.
    if (h < 6 || h > 28 || w > 110 || w < h || 4 * h < w) continue;
    boxes.push_back({(g.x0 + g.x1) / 2, (g.y0 + g.y1) / 2, w, h});
  }
  return boxes;
}

std::vector<std::string> xdotoolWords(const MonkeyAction& a, unsigned long window, int width, int height,
                                      const std::vector<PortBox>& boxes) {
  const std::string id = std::to_string(window);
  auto moveTo = [&](std::vector<std::string>& w, int x, int y) {
    w.insert(w.end(), {"mousemove", "--window", id, scaled(x, monkeyBaseWidth, width),
                       scaled(y, monkeyBaseHeight, height)});
  };
  // Window pixels, as the port boxes are found, not scaled.
  auto moveToPixel = [&](std::vector<std::string>& w, int x, int y) {
    w.insert(w.end(), {"mousemove", "--window", id, std::to_string(std::clamp(x, 0, std::max(width - 1, 0))),
                       std::to_string(std::clamp(y, 0, std::max(height - 1, 0)))});
  };
  // A gesture's steps wait for the game between them: a screen switch drops
  // the input queued behind the event that caused it.
  auto chord = [&](std::vector<std::string>& w, const std::string& keys) {
    w.insert(w.end(), {"keydown", keys, "sleep", "0.06", "keyup", keys, "sleep", "0.25"});
  };
  auto leftClick = [&](std::vector<std::string>& w) {
    w.insert(w.end(), {"mousedown", "1", "sleep", "0.06", "mouseup", "1", "sleep", "0.25"});
  };
  // Carries what follows the pointer from where it is to (x2, y2) in steps.
  auto carry = [&](std::vector<std::string>& w) {
    for (int i = 1; i <= a.count; ++i) {
      moveTo(w, a.x + (a.x2 - a.x) * i / a.count, a.y + (a.y2 - a.y) * i / a.count);
      w.insert(w.end(), {"sleep", "0.04"});
    }
    w.insert(w.end(), {"sleep", "0.15"});
  };
  const std::string hold = secondsText(a.holdMs);
  std::vector<std::string> w;
  switch (a.kind) {
    case MonkeyKind::Click:
    case MonkeyKind::RightClick: {
      const std::string button = a.kind == MonkeyKind::Click ? "1" : "3";
      moveTo(w, a.x, a.y);
      w.insert(w.end(), {"sleep", "0.02", "mousedown", button, "sleep", hold, "mouseup", button});
      break;
    }
    case MonkeyKind::Tap:  // down and up back to back: they reach the game in one frame
      moveTo(w, a.x, a.y);
      w.insert(w.end(), {"click", "1"});
      break;
    case MonkeyKind::DoubleClick:
      moveTo(w, a.x, a.y);
      w.insert(w.end(), {"click", "--repeat", "2", "--delay", "60", "1"});
      break;
    case MonkeyKind::Drag:
    case MonkeyKind::RightDrag: {
      const std::string button = a.kind == MonkeyKind::Drag ? "1" : "3";
      moveTo(w, a.x, a.y);
      w.insert(w.end(), {"mousedown", button, "sleep", "0.1"});
      for (int i = 1; i <= a.count; ++i) {
        moveTo(w, a.x + (a.x2 - a.x) * i / a.count, a.y + (a.y2 - a.y) * i / a.count);
        w.insert(w.end(), {"sleep", "0.03"});
      }
      w.insert(w.end(), {"sleep", "0.05", "mouseup", button});
      break;
    }
    case MonkeyKind::Wheel:
      moveTo(w, a.x, a.y);
      w.insert(w.end(), {"click", "--repeat", std::to_string(a.count < 0 ? -a.count : a.count), "--delay", "30",
                         a.count > 0 ? "4" : "5"});
      break;
    case MonkeyKind::Key:
    case MonkeyKind::Chord:
      w.insert(w.end(), {"keydown", a.text, "sleep", hold, "keyup", a.text});
      break;
    case MonkeyKind::Text:
      w.insert(w.end(), {"type", "--delay", "30", "--", a.text});
      break;
    case MonkeyKind::Close:
      break;
    case MonkeyKind::CopyPaste:
      chord(w, "ctrl+a");
      chord(w, "ctrl+c");
      moveTo(w, a.x, a.y);
      w.insert(w.end(), {"sleep", "0.1"});
      chord(w, "ctrl+v");
      carry(w);
      leftClick(w);
      // Taken there: the copy still follows the pointer; a second spot.
      moveTo(w, std::clamp(a.x2 + a.pick2, 0, monkeyBaseWidth - 1), std::clamp(a.y2 - a.pick2, 0, 820));
      w.insert(w.end(), {"sleep", "0.1"});
      leftClick(w);
      break;
    case MonkeyKind::PalettePlace:
      moveTo(w, a.x, a.y);
      chord(w, "4");
      if (a.byClick) {
        moveTo(w, paletteSlotX + a.pick * paletteSlotStep, paletteSlotY);
        w.insert(w.end(), {"sleep", "0.1"});
        leftClick(w);
        moveTo(w, a.x, a.y);
      } else {
        chord(w, groupKeys[a.pick % 4]);
      }
      carry(w);
      leftClick(w);
      moveTo(w, std::clamp(a.x2 + a.pick2, 0, monkeyBaseWidth - 1), std::clamp(a.y2 - a.pick2, 0, 820));
      w.insert(w.end(), {"sleep", "0.1"});
      leftClick(w);
      chord(w, "Escape");  // back from the palette the placement returned to
      break;
    case MonkeyKind::WireDrag: {
      if (boxes.size() < 2) {  // nothing to aim at: a plain drag
        moveTo(w, a.x, a.y);
        w.insert(w.end(), {"mousedown", "1", "sleep", "0.1"});
        carry(w);
        w.insert(w.end(), {"mouseup", "1"});
        break;
      }
      const PortBox& from = boxes[size_t(a.pick) % boxes.size()];
      size_t toIndex = size_t(a.pick2) % (boxes.size() - 1);
      if (toIndex >= size_t(a.pick) % boxes.size()) ++toIndex;
      const PortBox& to = boxes[toIndex];
      moveToPixel(w, from.x, from.y);
      w.insert(w.end(), {"sleep", "0.05", "mousedown", "1", "sleep", "0.15"});
      for (int i = 1; i <= a.count; ++i) {
        moveToPixel(w, from.x + (to.x - from.x) * i / a.count, from.y + (to.y - from.y) * i / a.count);
        w.insert(w.end(), {"sleep", "0.04"});
      }
      w.insert(w.end(), {"sleep", "0.15", "mouseup", "1", "sleep", "0.2"});
      break;
    }
    case MonkeyKind::EditValue: {
      if (boxes.empty()) {
        moveTo(w, a.x, a.y);
      } else {
        const PortBox& box = boxes[size_t(a.pick) % boxes.size()];
        moveToPixel(w, box.x, a.byClick ? box.y : box.y + box.h);
      }
      w.insert(w.end(), {"sleep", "0.05", "mousedown", "3", "sleep", "0.06", "mouseup", "3", "sleep", "0.4"});
      if (!a.text.empty()) w.insert(w.end(), {"type", "--delay", "40", "--", a.text});
      w.insert(w.end(), {"sleep", "0.15"});
      chord(w, "Return");
      break;
    }
  }
  return w;
}

std::string describe(const MonkeyAction& a) {
  std::string out = monkeyKindName(a.kind);
  auto at = [](int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); };
  switch (a.kind) {
    case MonkeyKind::Drag:
    case MonkeyKind::RightDrag:
      return out + at(a.x, a.y) + " ->" + at(a.x2, a.y2);
    case MonkeyKind::Wheel:
      return out + at(a.x, a.y) + " " + (a.count > 0 ? "up " : "down ") + std::to_string(a.count > 0 ? a.count : -a.count);
    case MonkeyKind::Key:
    case MonkeyKind::Chord:
      return out + " " + a.text;
    case MonkeyKind::Text:
      return out + " \"" + a.text + "\"";
    case MonkeyKind::Close:
      return out + " the window";
    case MonkeyKind::CopyPaste:
      return out + at(a.x, a.y) + " ->" + at(a.x2, a.y2);
    case MonkeyKind::PalettePlace:
      return out + " group " + std::to_string(a.pick + 1) + (a.byClick ? " by its slot" : " by its key") +
             at(a.x, a.y) + " ->" + at(a.x2, a.y2);
    case MonkeyKind::WireDrag:
      return out + " boxes " + std::to_string(a.pick) + " -> " + std::to_string(a.pick2);
    case MonkeyKind::EditValue:
      return out + " box " + std::to_string(a.pick) + (a.byClick ? "" : " (below)") + " \"" + a.text + "\"";
    default:
      return out + at(a.x, a.y);
  }
}
