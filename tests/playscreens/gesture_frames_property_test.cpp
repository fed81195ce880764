// A gesture means the same however the frames cut it. Random sequences of
// gestures on the editor (clicks, drags, right clicks, Shift, Ctrl chords,
// Delete, typed text; no Escape or Tab, which leave the editor), every event with its own time stamp, go through the
// real game loop twice: one event per frame, then cut into random frames.
// Both runs must leave the same screen, working save, selection, undo
// history and clipboard, and the gestures must have changed the machine or
// its undo history: two runs that saw no input at all would agree too.
// Every seed of the list is played, however long it takes, so the test
// covers as much on a loaded machine as on an idle one.
//
// A gesture always starts a frame of its own, and so does a key down other
// than a modifier: a state switch drops the presses and keys queued behind
// it in its frame, so these may rightly differ from the same in frames of
// their own. Every other cut is free.
//
// BRASSWICK_GESTURE_SEED=n replays one seed (a failure names its seed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gesture_loop.h"

namespace {

using Names = std::vector<std::string>;

// An event with its time after the sequence's start, and what it is in
// words for a failure's report.
struct Step {
  SDL_Event event;
  std::string what;
};
using Gesture = std::vector<Step>;

struct Outcome {
  std::string screen;
  std::string save;
  Names selected;
  Names selectedWires;
  Names undo;
  Names redo;
  Names clipboard;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Names& names) {
  out << "[";
  for (const std::string& n : names) out << n << "; ";
  return out << "]";
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "screen " << o.screen << "\nselected " << o.selected << " wires " << o.selectedWires << "\nundo "
             << o.undo << " redo " << o.redo << "\nclipboard " << o.clipboard << "\nsave:\n"
             << o.save;
}

class GestureFrames : public GestureLoop {
 protected:
  // The points gestures aim at, on the machine as the puzzle opens.
  struct Spots {
    std::vector<Point> modules, ports, wires, empty;
  };

  Spots spots() const {
    Spots s;
    for (const auto& m : editor()->machine) {
      s.modules.push_back(bodyPoint(*m));
      for (const auto& p : m->ports) {
        s.ports.push_back(portCentre(p.get()));
        if (p->source) s.wires.push_back(wirePoint(p.get()));
      }
    }
    for (int i = 0; i < 3; ++i) s.empty.push_back(emptySpot(i));
    return s;
  }

  class Maker {
   public:
    Maker(const GestureFrames& f, std::mt19937& rng) : f_(f), rng_(rng) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    Tick gap(Tick lo, Tick hi) { return std::uniform_int_distribution<Tick>(lo, hi)(rng_); }
    Point any(const std::vector<Point>& points) { return points[size_t(pick(int(points.size())))]; }

    void motion(Gesture& g, Point p, Uint32 buttons) {
      t_ += gap(4, 60);
      g.push_back({f_.motionAt(p, t_, buttons), "motion " + text(p) + (buttons ? " held" : "")});
      at_ = p;
    }
    void button(Gesture& g, bool down, Point p, Uint8 b = SDL_BUTTON_LEFT) {
      t_ += gap(0, 40);
      g.push_back({f_.buttonAt(down, p, t_, b), std::string(down ? "press " : "release ") + std::to_string(b) + " " +
                                                    text(p)});
      at_ = p;
    }
    void key(Gesture& g, bool down, SDL_Scancode sc, SDL_Keycode kc, Uint16 mod = 0) {
      t_ += gap(0, 30);
      g.push_back({f_.keyAt(down, sc, kc, t_, mod), std::string(down ? "key down " : "key up ") + SDL_GetKeyName(kc)});
    }
    void typed(Gesture& g, const char* s) {
      g.push_back({f_.textAt(s, t_), std::string("text ") + s});
    }
    // The pointer goes to p with no button held.
    void goTo(Gesture& g, Point p) {
      if (p != at_) motion(g, p, 0);
    }
    void drag(Gesture& g, Point from, Point to) {
      goTo(g, from);
      button(g, true, from);
      const int steps = 1 + pick(5);
      for (int i = 1; i <= steps; ++i)
        motion(g, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, SDL_BUTTON_LMASK);
      button(g, false, to);
    }
    void chord(Gesture& g, SDL_Scancode sc, SDL_Keycode kc) {
      key(g, true, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL);
      key(g, true, sc, kc, KMOD_LCTRL);
      key(g, false, sc, kc, KMOD_LCTRL);
      key(g, false, SDL_SCANCODE_LCTRL, SDLK_LCTRL);
    }

    Gesture next(const Spots& s) {
      t_ += gap(20, 300);
      Gesture g;
      const std::vector<Point>* kinds[] = {&s.modules, &s.ports, &s.wires, &s.empty};
      auto target = [&] { return any(*kinds[pick(4)]); };
      switch (pick(12)) {
        case 0:
        case 1: {  // a click, perhaps with a twitch
          const Point p = target();
          goTo(g, p);
          button(g, true, p);
          if (pick(3) == 0) motion(g, {p.x + 1, p.y}, SDL_BUTTON_LMASK);
          button(g, false, at_);
          break;
        }
        case 2:
        case 3:
        case 4:  // a drag
          drag(g, target(), pick(2) ? target() : Point{at_.x + int(gap(-80, 80)), at_.y + int(gap(-80, 80))});
          break;
        case 5: {  // a drag ended by Delete before its release
          const Point from = target();
          goTo(g, from);
          button(g, true, from);
          motion(g, any(s.empty), SDL_BUTTON_LMASK);
          key(g, true, SDL_SCANCODE_DELETE, SDLK_DELETE);
          key(g, false, SDL_SCANCODE_DELETE, SDLK_DELETE);
          motion(g, target(), SDL_BUTTON_LMASK);
          button(g, false, at_);
          break;
        }
        case 6: {  // a right click on open board
          const Point p = any(s.empty);
          goTo(g, p);
          button(g, true, p, SDL_BUTTON_RIGHT);
          button(g, false, p, SDL_BUTTON_RIGHT);
          break;
        }
        case 7: {  // Ctrl held over a wire: a nail
          key(g, true, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL);
          drag(g, any(s.wires), any(s.empty));
          key(g, false, SDL_SCANCODE_LCTRL, SDLK_LCTRL);
          break;
        }
        case 8: {  // a Ctrl chord
          const SDL_Keycode keys[] = {SDLK_z, SDLK_y, SDLK_c, SDLK_v, SDLK_a};
          const SDL_Keycode kc = keys[pick(5)];
          chord(g, SDL_GetScancodeFromKey(kc), kc);
          break;
        }
        case 9:  // Delete
          key(g, true, SDL_SCANCODE_DELETE, SDLK_DELETE);
          key(g, false, SDL_SCANCODE_DELETE, SDLK_DELETE);
          break;
        case 10:  // Shift goes down or up
          key(g, !shift_, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, shift_ ? 0 : KMOD_LSHIFT);
          shift_ = !shift_;
          break;
        default:  // a letter no key is bound to, and its text
          key(g, true, SDL_SCANCODE_Q, SDLK_q);
          typed(g, "q");
          key(g, false, SDL_SCANCODE_Q, SDLK_q);
          break;
      }
      return g;
    }

   private:
    static std::string text(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    const GestureFrames& f_;
    std::mt19937& rng_;
    Tick t_ = 0;
    Point at_{-1, -1};
    bool shift_ = false;
  };

  Outcome outcome() const {
    Outcome o;
    o.screen = stateName();
    o.save = workingSave();
    o.selected = selectedNames();
    o.selectedWires = selectedWireNames();
    for (const auto& a : editor()->undoStack) o.undo.push_back(a->name());
    for (const auto& a : editor()->redoStack) o.redo.push_back(a->name());
    // The clipboard as a group: a copy numbers its modules in the order of
    // their objects in memory, which two runs need not share.
    const ModuleSet& copied = editor()->clipboard;
    for (const auto& m : copied.modules)
      o.clipboard.push_back(m->name + " " + std::to_string(m->kind()) + " at " + std::to_string(m->x) + "," +
                            std::to_string(m->y));
    for (const ModuleSetWire& w : copied.wires)
      o.clipboard.push_back("wire " + copied.modules[size_t(w.sourceModule)]->name + "." +
                            std::to_string(w.sourcePort) + " > " + copied.modules[size_t(w.destinationModule)]->name +
                            "." + std::to_string(w.destinationPort));
    std::sort(o.clipboard.begin(), o.clipboard.end());
    return o;
  }

  // The gestures on a fresh puzzle, in frames: one event each, or cut at random.
  // cuts, if given, notes the frames as the events' indexes within each gesture.
  Outcome play(const std::vector<Gesture>& gestures, std::mt19937* cutter, std::string* cuts = nullptr) {
    openTwos();
    const Tick start = clock->now() + 1000;
    for (const Gesture& g : gestures) {
      std::vector<SDL_Event> frameEvents;
      for (size_t i = 0; i < g.size(); ++i) {
        SDL_Event e = g[i].event;
        e.common.timestamp = Uint32(start + e.common.timestamp);
        // A key that may switch screens starts a frame: a switch drops the
        // key downs queued behind it, as it is meant to.
        if (!frameEvents.empty() && startsAFrame(e)) {
          frame(frameEvents);
          frameEvents.clear();
          if (cuts) *cuts += " |";
        }
        frameEvents.push_back(e);
        if (cuts) *cuts += " " + std::to_string(i);
        const bool last = i + 1 == g.size();
        const bool cut = !cutter || std::uniform_int_distribution<int>(0, 2)(*cutter) == 0;
        if (last || cut) {
          frame(frameEvents);
          frameEvents.clear();
          if (cuts) *cuts += last ? "\n" : " |";
        }
      }
      // Some time passes before the next gesture.
      idleFrame();
    }
    idleFrame();
    return outcome();
  }

  static bool startsAFrame(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Scancode key = e.key.keysym.scancode;
    return key < SDL_SCANCODE_LCTRL || key > SDL_SCANCODE_RGUI;
  }
};

std::string describe(const std::vector<Gesture>& gestures) {
  std::ostringstream out;
  for (size_t i = 0; i < gestures.size(); ++i) {
    out << i << ":";
    for (const Step& s : gestures[i]) out << " [" << s.what << " @" << s.event.common.timestamp << "]";
    out << "\n";
  }
  return out.str();
}

TEST_F(GestureFrames, AGestureMeansTheSameHoweverTheFramesCutIt) {
  std::vector<std::uint32_t> seeds;
  if (const char* one = std::getenv("BRASSWICK_GESTURE_SEED")) {
    seeds.push_back(std::uint32_t(std::strtoul(one, nullptr, 10)));
  } else {
    // First the seeds that once found a difference (a view clamped only by
    // the frame after a drag's press: 3 for modules, 47 for a wire's nail;
    // 40 copies a group), then plain ones.
    seeds = {3, 47, 40, 1, 2, 4, 5, 6};
  }
  // The puzzle as it opens, no gesture played.
  const Outcome untouched = play({}, nullptr);
  for (std::uint32_t seed : seeds) {
    openTwos();
    const Spots s = spots();
    std::mt19937 rng(seed);
    Maker maker(*this, rng);
    std::vector<Gesture> gestures;
    for (int i = 0; i < 24; ++i) gestures.push_back(maker.next(s));
    const Outcome oneByOne = play(gestures, nullptr);
    EXPECT_TRUE(oneByOne.save != untouched.save || oneByOne.undo != untouched.undo ||
                oneByOne.redo != untouched.redo)
        << "seed " << seed << ": the gestures left the machine and its undo history as the puzzle opens\n"
        << oneByOne << "\ngestures:\n"
        << describe(gestures);
    std::mt19937 cutter(seed * 7919u);
    const Outcome cut = play(gestures, &cutter);
    if (oneByOne == cut) continue;
    // The shortest run of the first gestures that already differs.
    std::vector<Gesture> first = gestures;
    Outcome a = oneByOne, b = cut;
    std::string cuts;
    for (size_t n = 1; n <= gestures.size(); ++n) {
      first.assign(gestures.begin(), gestures.begin() + long(n));
      std::mt19937 again(seed * 7919u);
      cuts.clear();
      a = play(first, nullptr);
      b = play(first, &again, &cuts);
      if (!(a == b)) break;
    }
    ADD_FAILURE() << "seed " << seed << ": the first " << first.size()
                  << " gestures differ already. One event per frame gave\n"
                  << a << "\ncut into frames gave\n"
                  << b << "\ngestures:\n"
                  << describe(first) << "frames of the cut run:\n"
                  << cuts;
    break;
  }
}

}  // namespace
