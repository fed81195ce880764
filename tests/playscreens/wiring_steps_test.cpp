// One drag of a wire end, one event at a time: when the end follows the
// pointer, when the drag finishes (a release, or the next click after a
// tap), when it cancels, and what it leaves on the machine. Whole drags run
// through the real loop (gesture_sequences_test.cpp).
#include <gtest/gtest.h>

#include <vector>

#include "playscreen_fixture.h"
#include "playscreens/idle_editor_rules.h"
#include "playscreens/wire_nail_actions.h"
#include "playscreens/wiring_rules.h"

namespace {

// Builds a bare input of one kind for the tables below; the button defaults to the left one, so a
// row names a button only for a right or middle event.
InputRecord event(InputKind kind, int button = inputLeftButton) {
  InputRecord in;
  in.kind = kind;
  in.button = button;
  return in;
}

// A key press with only its scancode set; the tables use it for Escape, Delete, Backspace and one
// key the wiring steps ignore.
InputRecord key(int scancode) {
  InputRecord in;
  in.kind = InputKind::keyDown;
  in.scancode = scancode;
  return in;
}

// The four flags go into WiringDrag in this order. In the rows, a true first flag stands for
// pulling a wire that is already on the machine, and false for drawing a new one from a port.
WiringDrag drag(bool target, bool liftAtOnce, bool moved, bool delayPassed) {
  return {target, liftAtOnce, moved, delayPassed};
}

// Each row is judged on its own by wiringStepFor, with no earlier events. Only the first row
// expects liftFirst: the wire is pulled, not yet moved, and the delay has passed. A release with
// no drag, or a drag cut short before the delay, on a port finishes nothing, so the drag waits for
// the next left or middle press.
TEST(WiringSteps, EachEventAloneByWhereTheDragStands) {
  struct Row {
    const char* what;
    InputRecord in;
    WiringDrag d;
    WiringStep step;
    bool liftFirst = false;
  };
  // Both are left-button events, since event() defaults to the left button.
  const InputRecord motion = event(InputKind::motion);
  const InputRecord up = event(InputKind::release);
  const Row rows[] = {
      {"first motion after the delay, pulling a wire", motion, drag(true, false, false, true), WiringStep::follow, true},
      {"first motion before it", motion, drag(true, false, false, false), WiringStep::follow},
      {"later motion", motion, drag(true, false, true, true), WiringStep::follow},
      {"motion with a new wire", motion, drag(false, false, false, true), WiringStep::follow},
      {"release after a drag", up, drag(false, false, true, true), WiringStep::finish},
      {"release after pulling a wire", up, drag(true, false, true, true), WiringStep::finish},
      {"release too soon after a twitch on a wire", up, drag(true, false, true, false), WiringStep::selectWire},
      {"release of a plain click on a wire", up, drag(true, false, false, true), WiringStep::selectWire},
      {"release of a click on a selected wire", up, drag(true, true, false, true), WiringStep::nothing},
      {"release of a click on a port", up, drag(false, false, false, false), WiringStep::nothing},
      {"release of a quick drag from a port", up, drag(false, false, true, false), WiringStep::nothing},
      {"right release", event(InputKind::release, inputRightButton), drag(false, false, true, true),
       WiringStep::nothing},
      {"the next left press", event(InputKind::press), drag(false, false, true, true), WiringStep::finish},
      {"a middle press", event(InputKind::press, 2), drag(false, false, true, true), WiringStep::finish},
      {"a right press", event(InputKind::press, inputRightButton), drag(true, true, true, true), WiringStep::cancel},
      {"Escape", key(scancodeEscape), drag(true, false, true, true), WiringStep::cancel},
      {"Delete pulling a wire", key(scancodeDelete), drag(true, false, true, true), WiringStep::deleteGrabbed},
      {"Backspace pulling a wire", key(scancodeBackspace), drag(true, true, false, false),
       WiringStep::deleteGrabbed},
      {"Delete with a new wire", key(scancodeDelete), drag(false, false, true, true), WiringStep::cancel},
      {"another key", key(4), drag(true, false, true, true), WiringStep::nothing},
      {"typed text", event(InputKind::text), drag(true, false, true, true), WiringStep::nothing},
      {"the wheel", event(InputKind::wheel), drag(true, false, true, true), WiringStep::nothing},
  };
  // Both halves of the result are checked for every row, so a row that leaves liftFirst out
  // expects it false.
  for (const Row& row : rows) {
    const WiringEventStep s = wiringStepFor(row.in, row.d);
    EXPECT_EQ(s.step, row.step) << row.what;
    EXPECT_EQ(s.liftFirst, row.liftFirst) << row.what;
  }
}

// A pressed wire stays on until it has both moved and outlived the delay; until then the preview
// holds and the press counts as pending. Once the wire is off (wireStillOn false) or was lifted at
// once, the preview simply follows the pointer.
TEST(WiringSteps, APressedWireStaysOnUntilThePressIsADrag) {
  struct Row {
    const char* what;
    WiringDrag d;
    bool wireStillOn;
    WirePreviewStep step;
    bool pending;
  };
  const Row rows[] = {
      {"new wire", drag(false, false, false, false), false, WirePreviewStep::follow, false},
      {"pressed, not moved", drag(true, false, false, true), true, WirePreviewStep::hold, true},
      {"moved before the delay", drag(true, false, true, false), true, WirePreviewStep::hold, true},
      {"moved after it", drag(true, false, true, true), true, WirePreviewStep::liftThenFollow, false},
      {"already lifted", drag(true, false, true, true), false, WirePreviewStep::follow, false},
      {"a selected wire, lifted at once", drag(true, true, false, false), false, WirePreviewStep::follow, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(wirePreviewStepFor(row.d, row.wireStillOn), row.step) << row.what;
    EXPECT_EQ(wirePressPending(row.d), row.pending) << row.what;
  }
  // The release wording holds only for a new wire that moved after the delay, and only when the
  // second flag is true; the same drag with it false was carried after a click.
  EXPECT_TRUE(wireReleaseWording(drag(false, false, true, true), true));
  EXPECT_FALSE(wireReleaseWording(drag(false, false, true, true), false)) << "carried after a click";
  EXPECT_FALSE(wireReleaseWording(drag(false, false, false, true), true));
  EXPECT_FALSE(wireReleaseWording(drag(false, false, true, false), true));
}

// The first row sets every flag and still expects the standard cursor, so a pending press outranks
// every other case. An all-false pointer over open board keeps the plain pen.
TEST(WiringSteps, TheCursorByWhatThePointerWouldDo) {
  struct Row {
    const char* what;
    WiringPointer p;
    int cursor;
  };
  const Row rows[] = {
      {"press pending", {true, true, true, true, true}, cursorId::standard},
      {"a preview that deletes", {false, true, true, false, false}, cursorId::penCross},
      {"back on the pulled wire's input", {false, false, false, true, true}, cursorId::penCross},
      {"a preview that connects", {false, true, false, false, true}, cursorId::pen},
      {"a port or wire that can't take it", {false, false, false, false, true}, cursorId::penCrossed},
      {"open board", {}, cursorId::pen},
  };
  for (const Row& row : rows) EXPECT_EQ(wiringCursorFor(row.p), row.cursor) << row.what;
}

// Builds real editors and modules, unlike the table tests above, which need no machine.
class WiringFinishTest : public PlayScreenRulesTest {};

// A feeds the adder's first input and B's output is free, so rows can pull an existing wire, draw
// a new one, or aim at a bare input.
TEST_F(WiringFinishTest, WhatTheDragLeavesOnTheMachine) {
  auto editor = openEditor(writerPuzzle);
  auto a = add(*editor, kNumberKind, 0, 0, "A");
  auto b = add(*editor, kNumberKind, 0, 160, "B");
  auto adder = add(*editor, kAdderKind, 300, 0, "Sum");
  Port* outA = a->ports[0].get();
  Port* outB = b->ports[0].get();
  Port* in0 = adder->ports[0].get();
  Port* in1 = adder->ports[1].get();
  // This wire is the one the "pulled wire" rows start from, with in0 as origin and outA as its
  // target.
  wire(*editor, in0, outA);
  struct Row {
    const char* what;
    bool cancel;
    Port* origin;
    Port* target;
    bool overGrabbed;
    // In these rows the expected change reads as the input, the output to connect, and the output
    // to take off; nullptr means none.
    Port* under;  // the port under the pointer
    WiringEnd end;
    WireChoice change;
  };
  const Row rows[] = {
      {"a new wire onto an input", false, outB, nullptr, false, in1, WiringEnd::perform, {in1, outB, nullptr}},
      {"a new wire off any port", false, outB, nullptr, false, nullptr, WiringEnd::backToEditor, {}},
      {"a new wire onto another output", false, outB, nullptr, false, outA, WiringEnd::backToEditor, {}},
      {"a new wire cancelled over an input", true, outB, nullptr, false, in1, WiringEnd::backToEditor, {}},
      {"a pulled wire onto another output", false, in0, outA, false, outB, WiringEnd::perform, {in0, outB, outA}},
      {"a pulled wire off any port", false, in0, outA, false, nullptr, WiringEnd::perform, {in0, nullptr, outA}},
      {"a pulled wire back on its input", false, in0, outA, false, in0, WiringEnd::perform, {in0, nullptr, outA}},
      {"a pulled wire onto a bare input", false, in0, outA, false, in1, WiringEnd::perform, {in1, outA, nullptr}},
      {"a pulled wire back on its path", false, in0, outA, true, nullptr, WiringEnd::backWithConnect, {}},
      {"a pulled wire cancelled over an output", true, in0, outA, false, outB, WiringEnd::perform,
       {in0, nullptr, outA}},
      {"cancelled back on its path", true, in0, outA, true, nullptr, WiringEnd::backWithConnect, {}},
  };
  // The choice the port under the pointer would ask for is worked out first and passed in, just as
  // the real drag hands it to wiringFinishFor.
  for (const Row& row : rows) {
    const std::optional<WireChoice> asked = wireChoiceForPort(row.under, row.origin);
    const WiringFinish f = wiringFinishFor(row.cancel, row.origin, row.target, row.overGrabbed, asked, row.under);
    EXPECT_EQ(f.end, row.end) << row.what;
    // Only a perform carries a change to compare; the other ends leave the machine alone.
    if (row.end == WiringEnd::perform) {
      EXPECT_EQ(f.change, row.change) << row.what;
    }
  }
  // Both inputs wired: dropping one's wire on the other asks for nothing,
  // and the wire stays as it was.
  wire(*editor, in1, outB);
  const WiringFinish f = wiringFinishFor(false, in0, outA, false, wireChoiceForPort(in1, in0), in1);
  EXPECT_EQ(f.end, WiringEnd::backToEditor);
}

// Only a left release ends a nail drag and only Escape cancels it; right-button events and Delete
// are ignored while it lasts.
TEST(NailDragSteps, TheReleaseEndsItEscapeLeavesTheWire) {
  struct Row {
    const char* what;
    InputRecord in;
    NailDragStep step;
  };
  const Row rows[] = {
      {"motion", event(InputKind::motion), NailDragStep::moved},
      {"left release", event(InputKind::release), NailDragStep::release},
      {"right release", event(InputKind::release, inputRightButton), NailDragStep::nothing},
      {"a right press", event(InputKind::press, inputRightButton), NailDragStep::nothing},
      {"Escape", key(scancodeEscape), NailDragStep::cancel},
      {"Delete", key(scancodeDelete), NailDragStep::nothing},
  };
  for (const Row& row : rows) EXPECT_EQ(nailDragStepFor(row.in), row.step) << row.what;
  // The wire is selected only when both flags are false; any true flag stops the selection.
  EXPECT_TRUE(nailDragSelectsWire(false, false));
  EXPECT_FALSE(nailDragSelectsWire(false, true));
  EXPECT_FALSE(nailDragSelectsWire(true, false));
  EXPECT_FALSE(nailDragSelectsWire(true, true));
}

}  // namespace
