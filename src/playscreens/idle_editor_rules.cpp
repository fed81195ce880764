/*
 * Pure decisions for the play screen's idle state: whether the pointer is over UI, which cursor
 * shows, the order tooltip sources are tried in, what a press, release, motion or key asks for,
 * and when a rubber band ends. Each function reads only the flags in its records and returns a
 * choice for the caller to carry out. Checks run in a fixed priority where the first match wins,
 * so reordering them changes behaviour.
 */
#include "playscreens/idle_editor_rules.h"

namespace {
constexpr int keycodeA = 'a';
}  // namespace

bool idleIsOverUi(const IdleFurniture& f) {
  return f.fixedMachine || f.inBottomStrip || f.overBar || f.overInfoSheet || f.overMap || f.overSidebar;
}

int idleCursorFor(const IdlePoint& p) {
  // Priority is UI, then wire, then port, then module; a wire wins over a port under the same
  // point.
  if (p.overUi) return cursorId::standard;
  if (p.wire) return p.wireNail ? cursorId::pliersCross : cursorId::pliers;
  if (p.port && !p.noPortsPuzzle) return cursorId::pen;
  if (p.module) {
    // With editing locked, any module only grabs; an unlocked module that has a config but is not
    // configurable shows the locked grab.
    if (!p.moduleEditUnlocked) return cursorId::grab;
    if (p.moduleConfigurable) return cursorId::wrench;
    return p.moduleHasConfig ? cursorId::grabLocked : cursorId::grab;
  }
  return cursorId::standard;
}

std::vector<TooltipSource> tooltipOrder(const TooltipView& v) {
  // The map and the bar are always tried first. Over the bar or in the credits puzzle nothing else
  // is tried, and the board comes last, only with board tooltips on and the point above the bottom
  // strip.
  std::vector<TooltipSource> order{TooltipSource::map, TooltipSource::bar};
  if (v.overBar || v.creditsPuzzle) return order;
  if (v.memoryPanelShown) order.push_back(TooltipSource::sidebar);
  order.push_back(TooltipSource::infoSheet);
  if (v.overInfoSheet) return order;
  if (v.boardTooltips && v.aboveBottomStrip) order.push_back(TooltipSource::board);
  return order;
}

namespace {
IdleDecision leftPressOnBoard(const InputRecord& in, const IdlePoint& p) {
  if (p.wire) {
    // On a wire, Ctrl wins over Shift.
    if (in.ctrl) return {IdleAction::nailWire, false, false, true};
    if (in.shift) return {IdleAction::addWireToSelection};
    return {IdleAction::pullWire, false, p.wireSelected, false};
  }
  if (p.port && !p.noPortsPuzzle) return {IdleAction::wireFromPort};
  if (p.module) {
    if (p.moduleSelected) return {IdleAction::dragSelection};
    return {IdleAction::pressModule, in.shift};
  }
  // On empty board, an existing selection without Shift starts a band at once; otherwise the press
  // is only noted, and a later motion may start the band.
  if (p.anySelected && !in.shift) return {IdleAction::bandFromHere};
  return {IdleAction::notePress};
}

IdleDecision pressOnBoard(const InputRecord& in, const IdlePoint& p) {
  // The credits board's Register is the way to the secret board, whatever
  // the button and although the rest of that machine can't be touched.
  if (p.creditsPuzzle && p.module && p.moduleIsRegister) return {IdleAction::secretBoard};
  if (p.overUi) return {};
  if (in.button == inputRightButton) {
    // A right press edits only an unlocked module under the point.
    if (!p.moduleEditUnlocked || !p.module) return {};
    return {IdleAction::editModules, p.moduleSelected, false, true};
  }
  if (in.button != inputLeftButton) return {};
  return leftPressOnBoard(in, p);
}
}  // namespace

IdleDecision idleDecisionFor(const InputRecord& in, const IdlePoint& p, const IdlePress& press) {
  switch (in.kind) {
    case InputKind::press:
      return pressOnBoard(in, p);
    case InputKind::release:
      if (in.button == inputLeftButton) return {IdleAction::forgetPress};
      return {};
    case InputKind::motion: {
      // Exactly the left button held, by the motion's own record: a middle
      // or right button held with it is no band.
      const bool leftOnly = in.motionButtons == inputLeftMask;
      // A pressedAt of -1 means no press is noted; a band starts once now reaches pressedAt +
      // pressToBandMs.
      if (leftOnly && press.pressedAt != -1 && press.now >= press.pressedAt + pressToBandMs)
        return {IdleAction::bandFromPress, in.shift};
      return {};
    }
    case InputKind::keyDown:
      // Ctrl with the 'a' keycode selects everything.
      if (in.keycode == keycodeA && in.ctrl) return {IdleAction::selectAll};
      return {};
    default:
      return {};
  }
}

NeutralStep neutralStepFor(const InputRecord& in, bool hasPressedModule, bool leftFirstPuzzle) {
  // Escape is checked before any pressed module, and it is ignored only when leftFirstPuzzle is
  // set.
  if (in.isKey(scancodeEscape) && !leftFirstPuzzle) return NeutralStep::toPuzzleSelect;
  if (!hasPressedModule) return NeutralStep::passOn;
  // A pressed module is dropped once the left button is no longer held, and is dragged by a motion
  // while it is held.
  if (!in.leftHeld) return NeutralStep::forgetPressed;
  if (in.kind == InputKind::motion) return NeutralStep::dragPressed;
  return NeutralStep::passOn;
}

// Besides the release itself, any event whose record shows the left button up ends the band.
bool bandEnds(const InputRecord& in) { return in.isRelease(inputLeftButton) || !in.leftHeld; }
