// Gestures on the editor through the real game loop, with events as SDL
// delivers them: each with its own time stamp, a whole gesture in one slow
// frame or spread over several, a release a switch dropped, Shift or Space
// pressed in a switch's frame, the window losing focus mid-drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gesture_loop.h"
#include "playscreens/dragging_play_state.h"
#include "playscreens/module_chooser_state.h"
#include "playscreens/module_placement_state.h"
#include "playscreens/neutral_play_state.h"

namespace {

using Names = std::vector<std::string>;

class GestureTest : public GestureLoop {
 protected:
  // The stamp dt after the last one.
  Tick at(Tick dt) {
    now += dt;
    return now;
  }
  // The motions of a drag from one point to another, stepMs apart.
  std::vector<SDL_Event> motions(Point from, Point to, int steps = 4, Tick stepMs = 30,
                                 Uint32 buttons = SDL_BUTTON_LMASK) {
    std::vector<SDL_Event> out;
    for (int i = 1; i <= steps; ++i)
      out.push_back(motionAt({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, at(stepMs),
                             buttons));
    return out;
  }
  // Press, drag and release, all in one frame.
  void dragInOneFrame(Point from, Point to) {
    std::vector<SDL_Event> events{buttonAt(true, from, at(100))};
    for (const SDL_Event& e : motions(from, to)) events.push_back(e);
    events.push_back(buttonAt(false, to, at(10)));
    frame(events);
  }
  void tap(Point p) { frame({buttonAt(true, p, at(100)), buttonAt(false, p, at(40))}); }
  int performed(const std::string& action) const { return logCount("Performed action: " + action); }
};

// --- The idle editor, the rubber band and the module drag.

class IdleSequences : public GestureTest {};

TEST_F(IdleSequences, ATapOnAModuleSelectsItAndLeavesNothingStuckToThePointer) {
  const Point p = bodyPoint(*number);
  tap(p);
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(selectedNames(), Names{"Number 1"});
  ASSERT_NE(currentAs<NeutralPlayState>(), nullptr);
  EXPECT_EQ(currentAs<NeutralPlayState>()->pressedModule, nullptr);
  const Point before = moduleAt(*number);
  frame({motionAt({p.x + 60, p.y + 40}, at(30), 0), motionAt({p.x + 120, p.y + 80}, at(30), 0)});
  EXPECT_EQ(stateName(), "neutral") << "a plain motion after the tap";
  EXPECT_EQ(moduleAt(*number), before);
  // Selected now: a press and drag moves it, and its release drops it there.
  frame({buttonAt(true, p, at(100))});
  EXPECT_EQ(stateName(), "drag-module");
  const Point to = emptySpot();
  frame(motions(p, to));
  frame({buttonAt(false, to, at(20))});
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(performed("Module Move"), 1);
  EXPECT_NE(moduleAt(*number), before);
  EXPECT_EQ(selectedNames(), Names{"Number 1"});
}

TEST_F(IdleSequences, ShiftPressedInTheFrameOfASwitchCountsForTheNextClick) {
  const Point n = bodyPoint(*number);
  // The press switches to the pressed module's state: Shift comes in the
  // frame that switch drops.
  frame({buttonAt(true, n, at(100)), keyAt(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, at(10)),
         buttonAt(false, n, at(10))});
  EXPECT_EQ(selectedNames(), Names{"Number 1"});
  tap(bodyPoint(*adder));
  EXPECT_EQ(selectedNames(), (Names{"Adder 1", "Number 1"})) << "Shift still held: the module joins the selection";
  const Point w = bodyPoint(*writer);
  frame({keyAt(false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, at(100)), buttonAt(true, w, at(10)),
         buttonAt(false, w, at(10))});
  EXPECT_EQ(selectedNames(), Names{"Writer 1"});
}

TEST_F(IdleSequences, PressAndDragMovesAnUnselectedModule) {
  const Point p = bodyPoint(*adder);
  const Point before = moduleAt(*adder);
  frame({buttonAt(true, p, at(100))});
  const Point to = emptySpot();
  frame(motions(p, to, 1));
  EXPECT_EQ(stateName(), "drag-module");
  frame(motions(p, to));
  frame({buttonAt(false, to, at(20))});
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(performed("Module Move"), 1);
  EXPECT_NE(moduleAt(*adder), before);
  EXPECT_EQ(selectedNames(), Names{"Adder 1"});
}

TEST_F(IdleSequences, ATapOnEmptyBoardWithASelectionEndsTheBandAtOnce) {
  tap(bodyPoint(*number));
  ASSERT_EQ(selectedNames(), Names{"Number 1"});
  const size_t before = switches().size();
  tap(emptySpot());
  EXPECT_EQ(stateName(), "neutral");
  const std::vector<std::string> all = switches();
  EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()),
            (std::vector<std::string>{"drag-select", "neutral"}));
  EXPECT_TRUE(selectedNames().empty());
  // Sweeping over the machine now selects nothing: no band is open.
  frame(motions(emptySpot(), bodyPoint(*number), 2, 30, 0));
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_TRUE(selectedNames().empty());
}

TEST_F(IdleSequences, ABandFromEmptyBoardNeedsTheButtonHeldWhileMoving) {
  const Point spot = emptySpot();
  const Point over = bodyPoint(*number);
  tap(spot);
  frame({motionAt(over, at(100), 0)});
  EXPECT_EQ(stateName(), "neutral") << "a tap, then motion";

  frame({buttonAt(true, spot, at(100))});
  frame({motionAt({spot.x + 5, spot.y - 5}, at(20))});
  EXPECT_EQ(stateName(), "neutral") << "too soon after the press";
  frame({motionAt({spot.x + 10, spot.y - 10}, at(40))});
  EXPECT_EQ(stateName(), "drag-select");
  frame({motionAt(over, at(30)), buttonAt(false, over, at(10))});
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(selectedNames(), Names{"Number 1"});

  // A slow frame: the motion and the release come together, 200 ms on, and
  // the frame's own clock is no part of it.
  tap(spot);
  const size_t before = switches().size();
  frame({buttonAt(true, spot, at(100))});
  frame({motionAt(over, at(200)), buttonAt(false, over, at(0))});
  const std::vector<std::string> all = switches();
  EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()),
            (std::vector<std::string>{"drag-select", "neutral"}));
  EXPECT_EQ(selectedNames(), Names{"Number 1"});
}

TEST_F(IdleSequences, ABandOpensOnlyWithExactlyTheLeftButtonHeld) {
  const Point spot = emptySpot();
  frame({buttonAt(true, spot, at(100))});
  frame({buttonAt(true, spot, at(10), SDL_BUTTON_MIDDLE)});
  frame({motionAt({spot.x + 20, spot.y - 20}, at(80), SDL_BUTTON_LMASK | SDL_BUTTON_MMASK)});
  EXPECT_EQ(stateName(), "neutral") << "the middle button is held too";
  frame({buttonAt(false, {spot.x + 20, spot.y - 20}, at(10), SDL_BUTTON_MIDDLE)});
  frame({motionAt({spot.x + 30, spot.y - 30}, at(20))});
  EXPECT_EQ(stateName(), "drag-select") << "the left one alone";
}

// --- One drag of a wire end.

class WiringSequences : public GestureTest {
 protected:
  Port* adderOut() const { return adder->ports[2].get(); }
  Port* writerValue() const { return writer->ports[0].get(); }
  Port* writerSlot() const { return writer->ports[1].get(); }
};

TEST_F(WiringSequences, ATapOnAPortLeavesTheEndFollowingUntilTheNextClick) {
  tap(portCentre(adderOut()));
  EXPECT_EQ(stateName(), "wire");
  frame(motions(portCentre(adderOut()), emptySpot(), 2, 150, 0));
  EXPECT_EQ(stateName(), "wire") << "carried: motion alone does not drop it";
  const Point slot = portCentre(writerSlot());
  frame({motionAt(slot, at(100), 0)});
  tap(slot);
  EXPECT_EQ(stateName(), "neutral") << "the next tap drops it";
  EXPECT_EQ(sourceOf(writerSlot()), adderOut());
  EXPECT_EQ(performed("Set Port Input"), 1);
}

TEST_F(WiringSequences, ATapOnAWireSelectsIt) {
  Port* before = sourceOf(writerValue());
  tap(wirePoint(writerValue()));
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(selectedWireNames().size(), 1u);
  EXPECT_EQ(sourceOf(writerValue()), before);
  EXPECT_EQ(performed("Set Port Input"), 0);
}

TEST_F(WiringSequences, ATapOnASelectedWirePicksItUp) {
  const Point w = wirePoint(writerValue());
  tap(w);
  ASSERT_EQ(selectedWireNames().size(), 1u);
  tap(w);
  EXPECT_EQ(stateName(), "wire");
  frame({motionAt(emptySpot(), at(200), 0)});
  EXPECT_EQ(stateName(), "wire");
  tap(emptySpot());
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(sourceOf(writerValue()), nullptr) << "let go off any port, the wire is deleted";
  EXPECT_EQ(performed("Set Port Input"), 1);
}

// Pulled over 200 ms and let go off any port: lifted and dropped, which
// deletes it, whether the press came in an earlier frame or in the same.
TEST_F(WiringSequences, AWireDraggedInOneSlowFrameIsLiftedAndDropped) {
  for (const bool pressInTheSameFrame : {false, true}) {
    openTwos();
    const Point w = wirePoint(writerValue());
    std::vector<SDL_Event> events{buttonAt(true, w, at(100))};
    if (!pressInTheSameFrame) {
      frame(events);
      events.clear();
    }
    for (const SDL_Event& e : motions(w, emptySpot(), 4, 50)) events.push_back(e);
    events.push_back(buttonAt(false, emptySpot(), at(0)));
    frame(events);
    EXPECT_EQ(stateName(), "neutral") << pressInTheSameFrame;
    EXPECT_EQ(sourceOf(writerValue()), nullptr) << pressInTheSameFrame;
    EXPECT_TRUE(selectedWireNames().empty()) << pressInTheSameFrame;
  }
  EXPECT_EQ(performed("Set Port Input"), 2);
}

TEST_F(WiringSequences, ATwitchOnAWireWithinTheDelayIsStillAClick) {
  const Point w = wirePoint(writerValue());
  Port* before = sourceOf(writerValue());
  frame({buttonAt(true, w, at(100))});
  frame({motionAt({w.x + 1, w.y}, at(30))});
  EXPECT_EQ(stateName(), "wire");
  frame({buttonAt(false, {w.x + 1, w.y}, at(20))});
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(selectedWireNames().size(), 1u);
  EXPECT_EQ(sourceOf(writerValue()), before);
  EXPECT_EQ(performed("Set Port Input"), 0);
}

TEST_F(WiringSequences, EscapeRightClickAndDeleteEndADrag) {
  enum class End { escape, rightClick, deleteKey };
  struct Row {
    const char* what;
    bool pullWire;  // else a new wire from the Adder's output
    End end;
    bool valueWireLeft;
    int edits;
  };
  const Row rows[] = {
      {"Escape", true, End::escape, false, 1},
      {"a right click", true, End::rightClick, false, 1},
      {"Delete", true, End::deleteKey, false, 1},
      {"Delete on a new wire", false, End::deleteKey, true, 0},
  };
  for (const Row& row : rows) {
    openTwos();
    const int editsBefore = performed("Set Port Input");
    const Point from = row.pullWire ? wirePoint(writerValue()) : portCentre(adderOut());
    frame({buttonAt(true, from, at(100))});
    frame({motionAt(emptySpot(), at(100))});
    ASSERT_EQ(stateName(), "wire") << row.what;
    switch (row.end) {
      case End::escape:
        frame({keyAt(true, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, at(50))});
        break;
      case End::rightClick:
        frame({buttonAt(true, emptySpot(), at(50), SDL_BUTTON_RIGHT)});
        break;
      case End::deleteKey:
        frame({keyAt(true, SDL_SCANCODE_DELETE, SDLK_DELETE, at(50))});
        break;
    }
    EXPECT_EQ(stateName(), "neutral") << row.what;
    EXPECT_EQ(sourceOf(writerValue()) != nullptr, row.valueWireLeft) << row.what;
    EXPECT_EQ(performed("Set Port Input") - editsBefore, row.edits) << row.what;
  }
}

// --- A whole gesture in one slow frame is the gesture it would be in many.

class OneFrameGestures : public GestureTest {};

TEST_F(OneFrameGestures, ASelectedModuleDraggedInOneFrameIsDroppedWhereReleased) {
  tap(bodyPoint(*number));
  const Point before = moduleAt(*number);
  dragInOneFrame(bodyPoint(*number), emptySpot());
  EXPECT_EQ(stateName(), "neutral") << "nothing left following the pointer";
  EXPECT_EQ(performed("Module Move"), 1);
  EXPECT_NE(moduleAt(*number), before);
}

TEST_F(OneFrameGestures, AnUnselectedModuleDraggedInOneFrameIsMoved) {
  const Point before = moduleAt(*adder);
  dragInOneFrame(bodyPoint(*adder), emptySpot());
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(performed("Module Move"), 1);
  EXPECT_NE(moduleAt(*adder), before);
  EXPECT_EQ(selectedNames(), Names{"Adder 1"});
}

TEST_F(OneFrameGestures, ANewWireDrawnInOneFrameIsLaid) {
  Port* out = adder->ports[2].get();
  Port* slot = writer->ports[1].get();
  dragInOneFrame(portCentre(out), portCentre(slot));
  EXPECT_EQ(stateName(), "neutral") << "no wire end left following the pointer";
  EXPECT_EQ(slot->source, out);
  EXPECT_EQ(performed("Set Port Input"), 1);
}

// The release may be all a slow frame kept of the drag: its own point counts.
TEST_F(OneFrameGestures, AReleaseAwayFromThePressIsADragWithoutAnyMotion) {
  tap(bodyPoint(*number));
  const Point before = moduleAt(*number);
  frame({buttonAt(true, bodyPoint(*number), at(100))});
  frame({buttonAt(false, emptySpot(), at(150))});
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(performed("Module Move"), 1);
  EXPECT_NE(moduleAt(*number), before);
}

// --- Focus lost mid-drag: the drag ends as a release at its last point.

class FocusLoss : public GestureTest {};

TEST_F(FocusLoss, AModuleDragEndsWhereThePointerLastWas) {
  tap(bodyPoint(*number));
  const Point before = moduleAt(*number);
  frame({buttonAt(true, bodyPoint(*number), at(100))});
  frame(motions(bodyPoint(*number), emptySpot()));
  ASSERT_EQ(stateName(), "drag-module");
  frame({focusLostAt(at(30))});
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(performed("Module Move"), 1);
  EXPECT_NE(moduleAt(*number), before);
  // Back in focus, a plain motion carries nothing.
  const Point after = moduleAt(*number);
  frame({motionAt(emptySpot(1), at(300), 0)});
  EXPECT_EQ(moduleAt(*number), after);
}

TEST_F(FocusLoss, ABandEndsWithWhatItCovers) {
  const Point spot = emptySpot();
  frame({buttonAt(true, spot, at(100))});
  frame({motionAt({spot.x + 10, spot.y - 10}, at(80))});
  ASSERT_EQ(stateName(), "drag-select");
  frame({motionAt(bodyPoint(*number), at(30))});
  frame({focusLostAt(at(30))});
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(selectedNames(), Names{"Number 1"});
}

TEST_F(FocusLoss, AWireEndIsDroppedWhereItWas) {
  Port* out = adder->ports[2].get();
  Port* slot = writer->ports[1].get();
  frame({buttonAt(true, portCentre(out), at(100))});
  frame(motions(portCentre(out), portCentre(slot)));
  ASSERT_EQ(stateName(), "wire");
  frame({focusLostAt(at(30))});
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(slot->source, out);
}

// --- Space pressed in a switch's frame makes the next left press a right one.

TEST_F(IdleSequences, SpacePressedInTheFrameOfASwitchIsHeldForTheNextPress) {
  const Point n = bodyPoint(*number);
  frame({buttonAt(true, n, at(100)), keyAt(true, SDL_SCANCODE_SPACE, SDLK_SPACE, at(10)), textAt(" ", at(0)),
         buttonAt(false, n, at(10))});
  ASSERT_EQ(stateName(), "neutral");
  frame({buttonAt(true, n, at(100))});
  EXPECT_EQ(stateName(), "module-edit") << "Space and a left press: a right press";
}

// --- The module drawer.

class ChooserSequences : public GestureTest {};

// A tap on a slot in one frame: the press picks, the release (dropped by the
// switch, and too soon for the placement) neither picks again nor places.
TEST_F(ChooserSequences, ATapOnASlotPicksOnce) {
  frame({keyAt(true, SDL_SCANCODE_1, SDLK_1, at(100)), keyAt(false, SDL_SCANCODE_1, SDLK_1, at(30))});
  auto* chooser = currentAs<ModuleChooserState>();
  ASSERT_NE(chooser, nullptr);
  const ChooserView v = chooser->view();
  ASSERT_FALSE(v.slotRects.empty());
  const GeoRect r = v.slotRects[0];
  const Point slot{r.x + r.w / 2, r.y + r.h / 2};
  const size_t modules = editor()->machine.size();
  frame({motionAt(slot, at(100), 0)});
  tap(slot);
  auto* placing = currentAs<ModulePlacementState>();
  ASSERT_NE(placing, nullptr) << stateName();
  EXPECT_EQ(placing->moving.modules.size(), 1u);
  EXPECT_EQ(performed("Module Place"), 0) << "the tap's release places nothing";
  const Point spot = emptySpot(1);
  frame(motions(slot, spot, 3, 30, 0));
  tap(spot);
  EXPECT_EQ(performed("Module Place"), 1);
  EXPECT_EQ(editor()->machine.size(), modules + 1);
}

}  // namespace
