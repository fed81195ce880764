// The idle editor's decisions over one event at a time: what lies under the
// pointer, the cursor and tooltip it gets, and where a press, release,
// motion or key leads. The sequences players make run through the real loop
// (gesture_sequences_test.cpp).
#include <gtest/gtest.h>

#include <vector>

#include "playscreens/idle_editor_rules.h"
#include "support/input_events.h"

namespace {

// A press of the given button, the left one unless named; wrap it in held() when the tracker
// should also see buttons down after it.
InputRecord press(int button = inputLeftButton) {
  InputRecord in;
  in.kind = InputKind::press;
  in.button = button;
  return in;
}

// A release of the given button, the left one unless named; the right release in the decision
// table leads to nothing, and only the left one forgets the noted press.
InputRecord release(int button = inputLeftButton) {
  InputRecord in;
  in.kind = InputKind::release;
  in.button = button;
  return in;
}

// A bare motion stands for movement after the buttons went up, as when a release landed outside
// the window; wrap it in held() for a drag.
InputRecord motion() {
  InputRecord in;
  in.kind = InputKind::motion;
  return in;
}

// The buttons down after the event, as the tracker has them and, for a
// motion, as its own event names them.
InputRecord held(InputRecord in, bool left = true, bool right = false, bool middle = false) {
  in.leftHeld = left;
  in.rightHeld = right;
  // The motion's own mask gives left 1, middle 2 and right 4, so held(motion(), true, false, true)
  // gives 3; the middle button shows only here, never in leftHeld or rightHeld.
  if (in.kind == InputKind::motion) in.motionButtons = (left ? 1u : 0u) | (middle ? 2u : 0u) | (right ? 4u : 0u);
  return in;
}

InputRecord withShift(InputRecord in) {
  in.shift = true;
  return in;
}

InputRecord withCtrl(InputRecord in) {
  in.ctrl = true;
  return in;
}

// Nothing under the pointer, with module editing unlocked; every other point below starts from
// this one.
IdlePoint emptyBoard() {
  IdlePoint p;
  p.moduleEditUnlocked = true;
  return p;
}

// anySelected follows selected, so a selected module always comes with a selection, as it does in
// the editor.
IdlePoint onModule(bool selected) {
  IdlePoint p = emptyBoard();
  p.module = true;
  p.moduleSelected = selected;
  p.anySelected = selected;
  return p;
}

// As with modules, a selected wire also marks that something is selected.
IdlePoint onWire(bool selected = false) {
  IdlePoint p = emptyBoard();
  p.wire = true;
  p.wireSelected = selected;
  p.anySelected = selected;
  return p;
}

// A port alone, with no selection; tests set module on top of it for a port drawn over its module.
IdlePoint onPort() {
  IdlePoint p = emptyBoard();
  p.port = true;
  return p;
}

// With no flag set the point is on the board; each of the six furniture flags alone claims it.
TEST(IdleFurniture, AnyPartOfTheFurnitureClaimsThePoint) {
  EXPECT_FALSE(idleIsOverUi({}));
  // Pointers to the const bool members, so one loop can set each flag in turn.
  const bool IdleFurniture::*parts[] = {&IdleFurniture::fixedMachine, &IdleFurniture::inBottomStrip,
                                         &IdleFurniture::overBar,      &IdleFurniture::overInfoSheet,
                                         &IdleFurniture::overMap,      &IdleFurniture::overSidebar};
  for (auto part : parts) {
    IdleFurniture f;
    // The members are reached through a pointer to const, so the cast is needed to write one; f
    // itself is not const.
    const_cast<bool&>(f.*part) = true;
    EXPECT_TRUE(idleIsOverUi(f));
  }
}

// The rows give the precedence: furniture hides all, a wire beats a port, a port beats its module
// unless the puzzle has no wiring, and a module's cursor then depends on editing, configurability
// and configuration.
TEST(IdleCursor, FurnitureThenWireThenPortThenModule) {
  struct Row {
    const char* what;
    IdlePoint p;
    int cursor;
  };
  IdlePoint overUi = onWire();
  overUi.overUi = true;
  IdlePoint nail = onWire();
  nail.wireNail = true;
  IdlePoint wireOverPort = onWire();
  wireOverPort.port = true;
  IdlePoint portOverModule = onPort();
  portOverModule.module = true;
  IdlePoint noPorts = onPort();
  noPorts.noPortsPuzzle = true;
  IdlePoint noPortsModule = noPorts;
  noPortsModule.module = true;
  IdlePoint locked = onModule(false);
  locked.moduleEditUnlocked = false;
  locked.moduleConfigurable = true;
  IdlePoint configurable = onModule(false);
  configurable.moduleConfigurable = true;
  configurable.moduleHasConfig = true;
  IdlePoint fixedConfig = onModule(false);
  fixedConfig.moduleHasConfig = true;
  // locked has moduleConfigurable but editing off and gets grab, while fixedConfig has a
  // configuration that cannot be changed and gets grabLocked: the wrench needs both flags.
  const Row rows[] = {
      {"empty board", emptyBoard(), cursorId::standard},
      {"a wire under the bar", overUi, cursorId::standard},
      {"a wire", onWire(), cursorId::pliers},
      {"a wire's nail", nail, cursorId::pliersCross},
      {"a wire over a port", wireOverPort, cursorId::pliers},
      {"a port", onPort(), cursorId::pen},
      {"a port on its module", portOverModule, cursorId::pen},
      {"a port where ports don't wire", noPorts, cursorId::standard},
      {"there, on its module", noPortsModule, cursorId::grab},
      {"a module before module editing", locked, cursorId::grab},
      {"a configurable module", configurable, cursorId::wrench},
      {"a module whose configuration is fixed here", fixedConfig, cursorId::grabLocked},
      {"a module without configuration", onModule(false), cursorId::grab},
  };
  // Each row names its case, so a failure says which point went wrong.
  for (const Row& row : rows) EXPECT_EQ(idleCursorFor(row.p), row.cursor) << row.what;
}

// The map and the bar are always asked first; the sidebar only when the memory panel shows; the
// sheet drops out over the bar and on the credits board; the board comes last and only above the
// bottom strip, off the bar and the sheet, and with board tooltips allowed.
TEST(IdleTooltips, AskedInOrderAndHiddenBelowTheBarAndTheSheet) {
  using S = TooltipSource;
  struct Row {
    const char* what;
    TooltipView v;
    std::vector<TooltipSource> order;
  };
  TooltipView board;
  board.aboveBottomStrip = true;
  TooltipView bar = board;
  bar.overBar = true;
  TooltipView credits = board;
  credits.creditsPuzzle = true;
  TooltipView memory = board;
  memory.memoryPanelShown = true;
  TooltipView sheet = memory;
  sheet.overInfoSheet = true;
  // A default view sits on the bottom strip, since aboveBottomStrip is off.
  TooltipView strip;
  TooltipView popup = board;
  // The other board views keep boardTooltips at its default, which the board row shows to be on; a
  // pop-up turns it off.
  popup.boardTooltips = false;
  const Row rows[] = {
      {"the board", board, {S::map, S::bar, S::infoSheet, S::board}},
      {"over the bar", bar, {S::map, S::bar}},
      {"the credits board", credits, {S::map, S::bar}},
      {"with the memory panel", memory, {S::map, S::bar, S::sidebar, S::infoSheet, S::board}},
      {"over the information sheet", sheet, {S::map, S::bar, S::sidebar, S::infoSheet}},
      {"on the bottom strip", strip, {S::map, S::bar, S::infoSheet}},
      {"under a pop-up", popup, {S::map, S::bar, S::infoSheet}},
  };
  for (const Row& row : rows) EXPECT_EQ(tooltipOrder(row.v), row.order) << row.what;
}

// Each row gives one event over one point with no press noted, and the action and the three flags
// it should yield.
TEST(IdleDecisions, OneEventOverWhatLiesUnderIt) {
  struct Row {
    const char* what;
    InputRecord in;
    IdlePoint p;
    IdleAction action;
    bool keepSelection = false;
    bool liftAtOnce = false;
    bool clickSound = false;
  };
  IdlePoint register73 = onModule(false);
  register73.creditsPuzzle = true;
  register73.moduleIsRegister = true;
  // With overUi set a module press would normally do nothing, yet the credits Register still opens
  // the secret board for either button, so that check comes before the furniture one.
  register73.overUi = true;  // its machine is fixed
  IdlePoint otherModule73 = register73;
  otherModule73.moduleIsRegister = false;
  IdlePoint registerElsewhere = onModule(false);
  registerElsewhere.moduleIsRegister = true;
  IdlePoint moduleUnderBar = onModule(false);
  moduleUnderBar.overUi = true;
  IdlePoint lockedModule = onModule(true);
  lockedModule.moduleEditUnlocked = false;
  IdlePoint selectedModule = onModule(true);
  IdlePoint wireOverModule = onWire();
  wireOverModule.module = true;
  IdlePoint portOverModule = onPort();
  portOverModule.module = true;
  IdlePoint noPortsModule = portOverModule;
  noPortsModule.noPortsPuzzle = true;
  IdlePoint noPortsPort = onPort();
  noPortsPort.noPortsPuzzle = true;
  IdlePoint selection = emptyBoard();
  selection.anySelected = true;
  // Note the pairs: Shift on a selected module still drags, but on an unselected one keeps the
  // selection; a selected wire lifts at once; Ctrl nails a wire with or without Shift; a left
  // press on empty board with a selection starts a band, but with Shift only notes the press.
  const Row rows[] = {
      {"press on the credits board's Register", press(), register73, IdleAction::secretBoard},
      {"right press on it", press(inputRightButton), register73, IdleAction::secretBoard},
      {"press on another module there", press(), otherModule73, IdleAction::nothing},
      {"a Register elsewhere is a module", press(), registerElsewhere, IdleAction::pressModule},
      {"press on furniture", press(), moduleUnderBar, IdleAction::nothing},
      {"right press on a module", press(inputRightButton), onModule(false), IdleAction::editModules, false, false,
       true},
      {"right press on a selected one", press(inputRightButton), selectedModule, IdleAction::editModules, true,
       false, true},
      {"right press before module editing", press(inputRightButton), lockedModule, IdleAction::nothing},
      {"right press on empty board", press(inputRightButton), selection, IdleAction::nothing},
      {"middle press", press(2), onModule(false), IdleAction::nothing},
      {"Ctrl press on a wire", withCtrl(press()), onWire(), IdleAction::nailWire, false, false, true},
      {"Ctrl and Shift press on a wire", withShift(withCtrl(press())), onWire(), IdleAction::nailWire, false, false,
       true},
      {"Shift press on a wire", withShift(press()), onWire(), IdleAction::addWireToSelection},
      {"press on a wire", press(), onWire(), IdleAction::pullWire},
      {"press on a selected wire", press(), onWire(true), IdleAction::pullWire, false, true},
      {"press on a wire over a module", press(), wireOverModule, IdleAction::pullWire},
      {"press on a port", press(), onPort(), IdleAction::wireFromPort},
      {"press on a port over its module", press(), portOverModule, IdleAction::wireFromPort},
      {"press on a port where ports don't wire", press(), noPortsPort, IdleAction::notePress},
      {"there, on its module", press(), noPortsModule, IdleAction::pressModule},
      {"press on a selected module", press(), selectedModule, IdleAction::dragSelection},
      {"Shift press on a selected module", withShift(press()), selectedModule, IdleAction::dragSelection},
      {"press on an unselected module", press(), onModule(false), IdleAction::pressModule},
      {"Shift press on one", withShift(press()), onModule(false), IdleAction::pressModule, true},
      {"press on empty board with a selection", press(), selection, IdleAction::bandFromHere},
      {"Shift press there", withShift(press()), selection, IdleAction::notePress},
      {"press on empty board", press(), emptyBoard(), IdleAction::notePress},
      {"left release", release(), emptyBoard(), IdleAction::forgetPress},
      {"right release", release(inputRightButton), emptyBoard(), IdleAction::nothing},
      {"Ctrl+A", keyDown(4, 'a', true), emptyBoard(), IdleAction::selectAll},
      {"A alone", keyDown(4, 'a'), emptyBoard(), IdleAction::nothing},
      {"Ctrl+S", keyDown(22, 's', true), emptyBoard(), IdleAction::nothing},
      {"motion with no press noted", held(motion()), emptyBoard(), IdleAction::nothing},
  };
  for (const Row& row : rows) {
    // An empty press record is passed, so no motion here can open a band.
    const IdleDecision d = idleDecisionFor(row.in, row.p, {});
    EXPECT_EQ(d.action, row.action) << row.what;
    EXPECT_EQ(d.keepSelection, row.keepSelection) << row.what;
    EXPECT_EQ(d.liftAtOnce, row.liftAtOnce) << row.what;
    EXPECT_EQ(d.clickSound, row.clickSound) << row.what;
  }
}

// A band opens on motion once the noted press is at least 50 ms old and the left button alone is
// held: 1050 − 1000 = 50 opens it, 1049 − 1000 = 49 does not.
TEST(IdleDecisions, ABandOpensOnlyWhenExactlyTheLeftButtonIsHeldLongEnough) {
  struct Row {
    const char* what;
    InputRecord in;
    IdlePress press;
    IdleAction action;
    bool keepSelection = false;
  };
  const Row rows[] = {
      {"held 50 ms", held(motion()), {1000, 1050}, IdleAction::bandFromPress},
      {"held 49 ms", held(motion()), {1000, 1049}, IdleAction::nothing},
      {"with Shift: adds to the selection", withShift(held(motion())), {1000, 1200}, IdleAction::bandFromPress, true},
      {"no press noted", held(motion()), {-1, 1200}, IdleAction::nothing},
      {"button up (its release went elsewhere)", motion(), {1000, 1200}, IdleAction::nothing},
      {"both buttons held", held(motion(), true, true), {1000, 1200}, IdleAction::nothing},
      {"the middle one with it", held(motion(), true, false, true), {1000, 1200}, IdleAction::nothing},
      {"only the right one", held(motion(), false, true), {1000, 1200}, IdleAction::nothing},
  };
  for (const Row& row : rows) {
    // The point is always empty board, so only the press timing and the buttons decide.
    const IdleDecision d = idleDecisionFor(row.in, emptyBoard(), row.press);
    EXPECT_EQ(d.action, row.action) << row.what;
    EXPECT_EQ(d.keepSelection, row.keepSelection) << row.what;
  }
}

// The step taken from the idle editor given the event, whether a module is pressed and whether the
// player has left their first puzzle.
TEST(NeutralSteps, EscapeAndThePressedModule) {
  struct Row {
    const char* what;
    InputRecord in;
    bool pressed;
    bool leftFirstPuzzle;
    NeutralStep step;
  };
  const InputRecord escape = keyDown(scancodeEscape, 27);
  // Escape leads to puzzle select only in a first puzzle, even while a module is pressed; after
  // that it passes on to the general handling.
  const Row rows[] = {
      {"Escape in a first puzzle", escape, false, false, NeutralStep::toPuzzleSelect},
      {"Escape later", escape, false, true, NeutralStep::passOn},
      {"Escape with a module pressed", held(escape), true, false, NeutralStep::toPuzzleSelect},
      {"motion, module pressed and held", held(motion()), true, true, NeutralStep::dragPressed},
      {"motion, module pressed, button up", motion(), true, true, NeutralStep::forgetPressed},
      {"motion, nothing pressed", held(motion()), false, true, NeutralStep::passOn},
      {"the release", release(), true, true, NeutralStep::forgetPressed},
      {"a key while held", held(keyDown(4, 'a')), true, true, NeutralStep::passOn},
      {"a right press while held", held(press(inputRightButton), true, true), true, true, NeutralStep::passOn},
  };
  for (const Row& row : rows)
    EXPECT_EQ(neutralStepFor(row.in, row.pressed, row.leftFirstPuzzle), row.step) << row.what;
}

// A band ends on a release or on any event that comes with the left button up; while held() keeps
// the left button down, neither a right release nor a key ends it.
TEST(RubberBand, EndsOnTheReleaseOrOnceTheButtonIsUp) {
  EXPECT_TRUE(bandEnds(release()));
  EXPECT_TRUE(bandEnds(motion()));
  EXPECT_TRUE(bandEnds(keyDown(4, 'a')));
  EXPECT_FALSE(bandEnds(held(motion())));
  EXPECT_FALSE(bandEnds(held(release(inputRightButton))));
  EXPECT_FALSE(bandEnds(held(keyDown(scancodeEscape, 27))));
}

}  // namespace
