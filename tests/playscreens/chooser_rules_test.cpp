// The open module drawer's rules over events as SDL delivers them: what a
// press, release or key picks, when the drawer keeps an event from the
// screen below, and which tooltip follows the mouse.
#include <gtest/gtest.h>

#include "model/module_defs.h"
#include "playscreens/chooser_rules.h"
#include "support/input_events.h"

namespace {

// Passed as the bar button of every row whose pointer is on no bar button.
constexpr int none = 81;

// An arithmetic drawer with its first and third kinds allowed: two slots
// side by side over the bar, in the tab, its title above.
ChooserView drawer(int puzzle = 30) {
  // The slots take kinds 0 and 2 of category 1 and leave kind 1 out, so a test can press the key
  // of a kind this drawer lacks.
  const auto& kinds = moduleCategories[1].kinds;
  ChooserView v;
  // Each slot's point is the centre of its 50 by 50 rectangle: (120, 400) for 95..144 by 375..424.
  v.slots = {{kinds[0], 120, 400, puzzle}, {kinds[2], 180, 400, puzzle}};
  v.slotRects = {{95, 375, 50, 50}, {155, 375, 50, 50}};
  // The tab spans x 80..229 and y 360..439 and holds both slots. The title sits above it at y
  // 320..349.
  v.tab = {80, 360, 150, 80};
  v.title = {120, 320, 80, 30};
  v.ownButton = buttonForCategory(1);
  return v;
}

// Builds a pointer event of the given kind with the left button by default; its other fields keep
// their defaults.
InputRecord mouseAt(InputKind kind, int x, int y, int button = inputLeftButton) {
  InputRecord in;
  in.kind = kind;
  in.button = button;
  in.x = x;
  in.y = y;
  return in;
}

TEST(ChooserRules, WhatAPressReleaseOrKeyDoes) {
  const ChooserView v = drawer();
  const int first = v.slots[0].kind;
  const int third = v.slots[1].kind;
  const int secondKind = moduleCategories[1].kinds[1];
  using A = ChooserAction;
  struct Row {
    const char* what;
    InputRecord in;
    int barButton;
    bool actsOnRelease;
    A action;
    int kind;
  };
  // Traced against drawer(): (204, 424) lies in the second rect, 155..204 by 375..424, so it picks
  // the third kind. (150, 380) is inside the tab but past the first rect's edge at 145, so the
  // press is kept and picks nothing.
  const Row rows[] = {
      {"a press on the first slot", mouseAt(InputKind::press, 100, 380), none, false, A::pick, first},
      {"a press on the second slot", mouseAt(InputKind::press, 204, 424), none, false, A::pick, third},
      {"a press in the tab between slots", mouseAt(InputKind::press, 150, 380), none, false, A::keep, chooserNoKind},
      {"a release over the tab", mouseAt(InputKind::release, 150, 380), none, false, A::keep, chooserNoKind},
      {"a release over a slot is in the tab", mouseAt(InputKind::release, 100, 380), none, false, A::keep,
       chooserNoKind},
      {"a release on the board", mouseAt(InputKind::release, 500, 100), none, false, A::pass, chooserNoKind},
      {"a right press on a slot covers the board", mouseAt(InputKind::press, 100, 380, inputRightButton), none,
       false, A::keep, chooserNoKind},
      {"a middle press in the tab", mouseAt(InputKind::press, 150, 380, 2), none, false, A::keep, chooserNoKind},
      {"a right release on a slot", mouseAt(InputKind::release, 100, 380, inputRightButton), none, false, A::keep,
       chooserNoKind},
      {"a right press on the board", mouseAt(InputKind::press, 500, 100, inputRightButton), none, false, A::pass,
       chooserNoKind},
      {"a right release on the board", mouseAt(InputKind::release, 500, 100, inputRightButton), none, false,
       A::pass, chooserNoKind},
      {"a press on the board closes through the screen", mouseAt(InputKind::press, 500, 100), none, false, A::pass,
       chooserNoKind},
      {"a press on the open drawer's own button", mouseAt(InputKind::press, 100, 600), v.ownButton, true,
       A::resetTrackerThenPass, chooserNoKind},
      {"a press on a bar button that acts on its release", mouseAt(InputKind::press, 300, 600), 14, true, A::keep,
       chooserNoKind},
      {"a press on a bar button that acts on its press", mouseAt(InputKind::press, 300, 600), 5, false, A::pass,
       chooserNoKind},
      {"a slot's key picks by its place in the category", keyDown(moduleHotkey(third)), none, false, A::pick, third},
      {"the first slot's key", keyDown(moduleHotkey(first)), none, false, A::pick, first},
      {"the key of a kind this drawer leaves out", keyDown(moduleHotkey(secondKind)), none, false, A::pass,
       chooserNoKind},
      {"Escape", keyDown(scancodeEscape), none, false, A::close, chooserNoKind},
      {"another key", keyDown(scancodeTab), none, false, A::pass, chooserNoKind},
      {"a motion over a slot", mouseAt(InputKind::motion, 100, 380), none, false, A::pass, chooserNoKind},
  };
  // The kind is compared only for picks, since the other actions are checked by their action
  // alone.
  for (const Row& row : rows) {
    const ChooserStep step = chooserStepFor(row.in, v, row.barButton, row.actsOnRelease);
    EXPECT_EQ(step.action, row.action) << row.what;
    if (row.action == A::pick) {
      EXPECT_EQ(step.kind, row.kind) << row.what;
    }
  }
}

// A tap on a slot through the real loop: ChooserSequences.ATapOnASlotPicksOnce.

TEST(ChooserRules, TheCopyPasteLessonsSlotsCannotBePicked) {
  // With puzzle 24, a press on a slot and a slot's hotkey are both kept rather than picked, while
  // Escape still closes the drawer.
  const ChooserView v = drawer(24);
  EXPECT_FALSE(chooserCanPick(24));
  EXPECT_TRUE(chooserCanPick(30));
  EXPECT_EQ(chooserStepFor(mouseAt(InputKind::press, 100, 380), v, none, false).action, ChooserAction::keep);
  EXPECT_EQ(chooserStepFor(keyDown(moduleHotkey(v.slots[0].kind)), v, none, false).action, ChooserAction::keep);
  EXPECT_EQ(chooserStepFor(keyDown(scancodeEscape), v, none, false).action, ChooserAction::close);
}

// The mouse moving along the drawer: the tooltip follows it from slot to
// slot, the title's shows over the title, and off the drawer they hide and
// the screen below has the hover back.
TEST(ChooserRules, TheTooltipFollowsTheMouse) {
  const ChooserView v = drawer();
  struct Row {
    const char* what;
    int x, y;
    int kind;
    bool overTitle, overDrawer;
  };
  // A rectangle's right and bottom edges lie outside it: x 145 misses the first slot and y 440
  // misses the tab. The title at (130, 330) counts as over the title but not over the drawer.
  const Row rows[] = {
      {"first slot", 95, 375, v.slots[0].kind, false, true},
      {"its right edge is outside", 145, 375, chooserNoKind, false, true},
      {"second slot", 170, 400, v.slots[1].kind, false, true},
      {"the tab below the slots", 120, 430, chooserNoKind, false, true},
      {"the tab's bottom edge is outside", 120, 440, chooserNoKind, false, false},
      {"the title, above the tab", 130, 330, chooserNoKind, true, false},
      {"the board", 500, 100, chooserNoKind, false, false},
  };
  for (const Row& row : rows) {
    const ChooserHover h = chooserHoverAt(v, row.x, row.y);
    EXPECT_EQ(h.kind, row.kind) << row.what;
    EXPECT_EQ(h.overTitle, row.overTitle) << row.what;
    EXPECT_EQ(h.overDrawer, row.overDrawer) << row.what;
    // chooserKindAt must give the same kind that chooserHoverAt reports for the same point.
    EXPECT_EQ(chooserKindAt(v, row.x, row.y), row.kind) << row.what;
  }
}

}  // namespace
