/*
 * Pure rules for the module chooser drawer: chooserStepFor turns a key, press or release record
 * into a ChooserStep from the slots, slot rects, tab and the bar button under the press, and
 * chooserHoverAt reports what lies under the pointer.
 */
#include "playscreens/chooser_rules.h"

#include "model/module_defs.h"
#include "puzzles/puzzle.h"

namespace {
// Bar button id meaning no button, compared with barButton.
constexpr int noButtonId = 81;

ChooserStep pickOf(const ChooserView& view, int kind) {
  for (const ChooserSlot& slot : view.slots)
    if (slot.kind == kind) return {chooserCanPick(slot.puzzle) ? ChooserAction::pick : ChooserAction::keep, kind};
  return {};
}

bool overDrawer(const ChooserView& view, int x, int y) {
  return chooserKindAt(view, x, y) != chooserNoKind || rectContains(view.tab, x, y);
}
}  // namespace

bool chooserCanPick(int puzzle) { return puzzle != copyPastePuzzle; }

int chooserKindAt(const ChooserView& view, int x, int y) {
  // Slots and rects pair by index, and the shorter list bounds the search; the first rect holding
  // the point wins.
  for (size_t i = 0; i < view.slots.size() && i < view.slotRects.size(); ++i)
    if (rectContains(view.slotRects[i], x, y)) return view.slots[i].kind;
  return chooserNoKind;
}

ChooserStep chooserStepFor(const InputRecord& in, const ChooserView& view, int barButton,
                           bool barButtonActsOnRelease) {
  switch (in.kind) {
    case InputKind::keyDown:
      for (const ChooserSlot& slot : view.slots)
        if (moduleHotkey(slot.kind) == in.scancode) return pickOf(view, slot.kind);
      if (in.scancode == scancodeEscape) return {ChooserAction::close};
      return {};
    case InputKind::press: {
      const int kind = chooserKindAt(view, in.x, in.y);
      // The open drawer covers the board for every button: a right or
      // middle press on it never reaches a module hidden below.
      if (in.button != inputLeftButton)
        return {overDrawer(view, in.x, in.y) ? ChooserAction::keep : ChooserAction::pass};
      if (kind != chooserNoKind) return pickOf(view, kind);
      if (rectContains(view.tab, in.x, in.y)) return {ChooserAction::keep};
      // A press on the bar button that owns this drawer resets the tracker and passes the event
      // on; any other bar button that acts on release is held.
      if (barButton == view.ownButton) return {ChooserAction::resetTrackerThenPass};
      if (barButton != noButtonId && barButtonActsOnRelease) return {ChooserAction::keep};
      return {};
    }
    case InputKind::release:
      if (in.button == inputLeftButton && rectContains(view.tab, in.x, in.y)) return {ChooserAction::keep};
      if (in.button != inputLeftButton && overDrawer(view, in.x, in.y)) return {ChooserAction::keep};
      return {};
    default:
      return {};
  }
}

ChooserHover chooserHoverAt(const ChooserView& view, int x, int y) {
  ChooserHover hover;
  hover.kind = chooserKindAt(view, x, y);
  hover.overTitle = rectContains(view.title, x, y);
  hover.overDrawer = overDrawer(view, x, y);
  return hover;
}
