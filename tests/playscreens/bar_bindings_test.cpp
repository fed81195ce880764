// The editor bar's keys as the game binds them: the buttons of a real bar,
// with the keys start-up builds from the button table, under the bar's
// rules, for the keys a player presses (as SDL names them on this layout).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "editor_road.h"
#include "playscreens/bar_layout.h"
#include "playscreens/bar_rules.h"
#include "shell/button.h"
#include "support/input_events.h"

namespace {

class BarBindings : public EditorRoad {};  // media and bindings loaded as start-up does

TEST_F(BarBindings, EachKeyActsThroughTheBindingItIsGiven) {
  // An ordinary timed puzzle midway: every button has a reason to show.
  EditorBarInputs in;
  in.puzzle = 30;
  in.leftFirstPuzzle = in.enteredCopyPaste = true;
  in.canUndo = in.canRedo = true;
  in.successfulLoadable = in.differsFromInitial = in.anyModulesAllowed = true;
  in.selectionDeletable = in.modulesSelected = true;
  in.clipboardHasModules = in.clipboardPastable = true;
  in.categoryAllowed = {false, true, true, true};
  in.timed = in.hasTickLimit = in.hasGoalMemory = true;
  // The buttons the rules lay out, each with the key the game binds to its
  // id (start-up built the bindings from the button table).
  std::vector<ButtonState> buttons;
  const std::set<int> keyed = {barUndo,          barRedo,        barCopy,          barPaste,
                               barDelete,        barHome,        barTest,          barArithmeticDrawer,
                               barStateDrawer,   barControlDrawer, barPaletteDrawer, barClock};
  for (const BarButtonRow& r : editorBarRows(in)) {
    if (!r.exists || !keyed.count(r.id)) continue;
    ButtonState s = Button(0, 0, r.id, nullptr).state();
    s.hit = {int(buttons.size()) * 50, 500, 40, 40};
    s.visible = r.visible;
    s.enabled = r.enabled;
    s.selected = r.selected;
    buttons.push_back(s);
  }
  using A = BarAction;
  struct Row {
    const char* what;
    SDL_Scancode scancode;
    bool ctrl;
    A action;
  };
  const Row rows[] = {
      {"Ctrl+Z undoes", SDL_SCANCODE_Z, true, A::undo},
      {"Ctrl+Y redoes", SDL_SCANCODE_Y, true, A::redo},
      {"Ctrl+C copies", SDL_SCANCODE_C, true, A::copy},
      {"Ctrl+V pastes", SDL_SCANCODE_V, true, A::paste},
      {"Delete deletes", SDL_SCANCODE_DELETE, false, A::deleteSelection},
      {"Escape goes home", SDL_SCANCODE_ESCAPE, false, A::home},
      {"Tab runs the test", SDL_SCANCODE_TAB, false, A::runTest},
      {"1 opens the first drawer", SDL_SCANCODE_1, false, A::openDrawer},
      {"2 the second", SDL_SCANCODE_2, false, A::openDrawer},
      {"3 the third", SDL_SCANCODE_3, false, A::openDrawer},
      {"4 the palette", SDL_SCANCODE_4, false, A::openPalette},
      {"5 the clock", SDL_SCANCODE_5, false, A::openClock},
      {"Q is no key of the bar", SDL_SCANCODE_Q, false, A::none},
  };
  for (const Row& row : rows) {
    const InputRecord key = ::keyDown(int(row.scancode), int(SDL_GetKeyFromScancode(row.scancode)), row.ctrl);
    const BarStep step = editorBarStepFor(key, buttons, {0, 0}, in);
    EXPECT_EQ(step.action, row.action) << row.what;
  }
}

}  // namespace
