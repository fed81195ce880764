// Typed fields and pop-ups in a real window, with input as SDL delivers it:
// the keys a field keeps, the numbers a field shows while typing, held keys,
// the bar's buttons over a pop-up, right clicks on an open drawer, closing
// the window over a pop-up, and the test bar's click sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "editor_road.h"
#include "model/simulation.h"
#include "fixture.h"
#include "playscreens/bar_layout.h"
#include "playscreens/clock_edit_state.h"
#include "playscreens/module_chooser_state.h"
#include "playscreens/module_edit_state.h"
#include "playscreens/palette_state.h"
#include "playscreens/sim_play_state.h"
#include "saves/palette_groups.h"
#include "saves/tutorial_flags.h"
#include "shell/button_table.h"
#include "shell/startup_media.h"

namespace {

constexpr puzzle_id timedPuzzle = 85;  // the bar has the clock; a Writer to start with

class FieldsAndPopups : public EditorRoad {
 protected:
  void SetUp() override {
    EditorRoad::SetUp();
    enter(puzzleNamed("Twos"));
    findModules();
  }
  void findModules() {
    number = moduleOfKind(kNumberKind);
    adder = moduleOfKind(kAdderKind);
    writer = moduleOfKind(kWriterKind);
  }

  Point bodyPoint(const Module& m) const {
    const GeoRect r = screen()->display.findModule(&m)->rect();
    return toScreen(r.x + 6, r.y + r.h - 6);
  }
  Point emptySpot() const {
    const Point a = moduleCentre(*writer);
    return {a.x, a.y + 220};
  }
  void clickButton(int id) {
    const Point c = barButtonCentre(id);
    ASSERT_NE(c.x, -1) << "no button " << id;
    click(c.x, c.y);
  }
  // Selects the module and opens its edit panel.
  void openPanel(const Module& m) {
    const Point p = bodyPoint(m);
    click(p.x, p.y);
    click(p.x, p.y, SDL_BUTTON_RIGHT);
    ASSERT_EQ(stateName(), "module-edit");
  }
  void openClock() {
    clickButton(barClock);
    ASSERT_EQ(stateName(), "clock-edit");
  }
  void typeDigit(char digit) {
    const SDL_Scancode sc = digit == '0' ? SDL_SCANCODE_0 : SDL_Scancode(SDL_SCANCODE_1 + (digit - '1'));
    typeKey(sc, SDL_Keycode(digit), std::string(1, digit));
  }
  void typeDigits(const std::string& digits) {
    for (char c : digits) typeDigit(c);
  }
  // The system's repeats of a held key, a frame apart.
  void repeatKey(SDL_Scancode scancode, SDL_Keycode keycode, int times) {
    for (int i = 0; i < times; ++i) {
      SDL_Event e = keyboardEvent(SDL_KEYDOWN, scancode, keycode);
      e.key.repeat = 1;
      send(e);
      frames();
    }
  }
  int numberValue() const { return intOf(number->logic->configValue()); }
  // Sends the window's close and runs the pump that receives it.
  void closeWindow() {
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(loop->pumpEvents());
  }
  // Pans the view so that the module's body lies under the window point.
  void panModuleUnder(const Module& m, Point target) {
    const Point at = bodyPoint(m);
    viewport().panX += float(target.x - at.x);
    viewport().panY += float(target.y - at.y);
    frames();
  }
  // The bar shows the palette once the copy-paste lesson was entered.
  void showPalette() {
    markTutorialSeen(flagEnteredCopyPasteTutorial);
    loop.reset();
    enter(puzzleNamed("Twos"));
    findModules();
  }
  // A run that neither succeeds nor fails before its tick limit: the
  // machine is a lone Writer.
  void startFailingRun() {
    loop.reset();
    enter(puzzleNamed("Doubles"));
    key(SDL_SCANCODE_TAB);
    ASSERT_EQ(stateName(), "sim");
  }
  Viewport& viewport() { return current()->viewport(); }
  Viewport viewport() const { return EditorWindowTest::viewport(); }

  std::shared_ptr<Module> number, adder, writer;
};

// While a field has focus, Ctrl+Backspace and Ctrl+Delete erase in it: they
// never reach the bar's Delete.
TEST_F(FieldsAndPopups, ControlEraseKeysStayInTheModuleEditPanel) {
  const size_t modules = editor()->machine.size();
  for (SDL_Scancode erase : {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_DELETE}) {
    openPanel(*number);
    typeDigit('7');
    ASSERT_EQ(numberValue(), 7);
    ctrlKey(erase, erase == SDL_SCANCODE_BACKSPACE ? SDLK_BACKSPACE : SDLK_DELETE);
    ASSERT_EQ(stateName(), "module-edit") << erase;
    EXPECT_EQ(editor()->machine.size(), modules);
    EXPECT_EQ(logCount("Performed action: Delete"), 0);
    EXPECT_EQ(currentAs<ModuleEditState>()->panel.session->value.text, "");
    typeDigit('5');
    typeKey(SDL_SCANCODE_RETURN, SDLK_RETURN, "");
    EXPECT_EQ(stateName(), "neutral");
    EXPECT_EQ(numberValue(), 5) << erase;
  }
}

TEST_F(FieldsAndPopups, TheConfigurationFieldReplacesAValueThePlayerDidNotType) {
  openPanel(*number);
  auto* edit = currentAs<ModuleEditState>();
  ASSERT_EQ(numberValue(), 1);
  // The slider's more button sets 2; the digit typed next replaces it.
  const GeoPoint anchor = edit->panel.layout.sliderAnchor();
  const SDL_Rect more = edit->panel.slider.stepButtons(anchor.x, anchor.y)[1].hitRect();
  click(more.x + more.w / 2, more.y + more.h / 2);
  ASSERT_EQ(numberValue(), 2);
  typeDigit('5');
  EXPECT_EQ(numberValue(), 5);
  EXPECT_EQ(edit->panel.slider.typedText, "5");
  // A typed 20 is held to 16: the field shows 16, and 3 starts anew.
  typeKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, "");
  typeDigits("20");
  EXPECT_EQ(numberValue(), 16);
  EXPECT_EQ(edit->panel.slider.typedText, "16");
  screenshot("config-field-held-to-range");
  typeDigit('3');
  EXPECT_EQ(numberValue(), 3);
  EXPECT_EQ(edit->panel.slider.typedText, "3");
  typeKey(SDL_SCANCODE_RETURN, SDLK_RETURN, "");
  EXPECT_EQ(numberValue(), 3);
}

class ClockField : public FieldsAndPopups {
 protected:
  void SetUp() override {
    EditorRoad::SetUp();
    enter(timedPuzzle);
    findModules();
    ASSERT_NE(writer, nullptr);
  }
  ClockPeriodEditor& popup() { return *currentAs<ClockEditState>()->popup; }
};

// An ignored click commits the period typed so far; the next digit starts a
// new number.
TEST_F(ClockField, TypingAfterAnIgnoredClickStartsANewNumber) {
  // A visit that ends on the opening period records no change, and says so.
  allowRefusal("Could not perform action: Clock Set");
  openClock();
  typeDigit('3');
  ASSERT_EQ(editor()->clockPeriod, 3);
  const Point spot = emptySpot();
  click(spot.x, spot.y, SDL_BUTTON_RIGHT);
  ASSERT_EQ(stateName(), "clock-edit");
  typeDigit('5');
  EXPECT_EQ(editor()->clockPeriod, 5);
  typeKey(SDL_SCANCODE_RETURN, SDLK_RETURN, "");
  EXPECT_EQ(editor()->clockPeriod, 5);
}

// Backspace may empty the field though the period is held at 1.
TEST_F(ClockField, BackspaceEmptiesTheField) {
  openClock();
  typeDigit('3');
  typeKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, "");
  EXPECT_EQ(editor()->clockPeriod, 1);
  EXPECT_EQ(popup().title(false), "CLOCK PERIOD:  ");
  screenshot("clock-field-emptied");
  typeDigit('5');
  EXPECT_EQ(editor()->clockPeriod, 5);
  EXPECT_EQ(popup().title(false), "CLOCK PERIOD: 5 ");
  // A step button's period is replaced by typing too.
  const SDL_Rect more = popup().buttons()[1].hitRect();
  click(more.x + more.w / 2, more.y + more.h / 2);
  ASSERT_EQ(editor()->clockPeriod, 6);
  typeDigit('4');
  EXPECT_EQ(editor()->clockPeriod, 4);
  typeKey(SDL_SCANCODE_RETURN, SDLK_RETURN, "");
  EXPECT_EQ(editor()->clockPeriod, 4);
}

// The tick entry opens on the tick shown; the first digit replaces it.
TEST_F(FieldsAndPopups, TheTickEntryReplacesTheTickItOpenedOn) {
  startFailingRun();
  auto* sim = currentAs<SimPlayState>();
  key(SDL_SCANCODE_RIGHT);
  frames(2);
  ASSERT_EQ(sim->simulation->tick(), 1);
  key(SDL_SCANCODE_T, SDLK_t);
  ASSERT_TRUE(sim->bar().tickSlider.editing);
  typeDigit('2');
  frames(2);
  EXPECT_EQ(sim->bar().tickSlider.tickEntry.field.text, "2");
  EXPECT_EQ(sim->simulation->tick(), 2);
}

// Keys that change screens act on their first key down: a held Tab flips
// to the test run once, a held Escape leaves it once.
TEST_F(FieldsAndPopups, AHeldTabFlipsOnce) {
  loop.reset();
  enter(puzzleNamed("Doubles"));
  keyDown(SDL_SCANCODE_TAB);
  frames();
  ASSERT_EQ(stateName(), "sim");
  repeatKey(SDL_SCANCODE_TAB, SDLK_TAB, 5);
  keyUp(SDL_SCANCODE_TAB);
  frames();
  EXPECT_EQ(stateName(), "sim");
}

TEST_F(FieldsAndPopups, AHeldEscapeLeavesTheTestRunOnce) {
  startFailingRun();
  keyDown(SDL_SCANCODE_ESCAPE);
  frames();
  ASSERT_EQ(stateName(), "neutral");
  const size_t switched = switches().size();
  repeatKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 8);
  keyUp(SDL_SCANCODE_ESCAPE);
  frames();
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(switches().size(), switched);
}

// Held arrows go on stepping, and a held Backspace goes on erasing in a field.
TEST_F(FieldsAndPopups, HeldArrowsAndFieldKeysRepeat) {
  openPanel(*number);
  typeKey(SDL_SCANCODE_MINUS, SDLK_MINUS, "-");
  typeDigit('9');
  ASSERT_EQ(numberValue(), -9);
  keyDown(SDL_SCANCODE_BACKSPACE);
  frames();
  repeatKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 1);
  keyUp(SDL_SCANCODE_BACKSPACE);
  frames();
  ASSERT_EQ(stateName(), "module-edit");
  EXPECT_EQ(currentAs<ModuleEditState>()->panel.session->value.text, "");

  startFailingRun();
  auto* sim = currentAs<SimPlayState>();
  keyDown(SDL_SCANCODE_RIGHT);
  frames(2);
  EXPECT_EQ(sim->simulation->tick(), 1);
  repeatKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, 1);
  frames(2);
  EXPECT_EQ(sim->simulation->tick(), 2);
  keyUp(SDL_SCANCODE_RIGHT);
  frames();
}

// The bar's Copy and Delete over an open pop-up act on the selection the
// pop-up was opened with.
TEST_F(FieldsAndPopups, TheBarsCopyAndDeleteOverTheEditPanelActOnTheSelection) {
  openPanel(*number);
  clickButton(barCopy);
  EXPECT_EQ(editor()->clipboard.modules.size(), 1u);
  EXPECT_NE(stateName(), "module-edit");
  const Point spot = emptySpot();
  click(spot.x, spot.y);
  openPanel(*number);
  clickButton(barDelete);
  EXPECT_EQ(logCount("Performed action: Delete"), 1);
  EXPECT_EQ(std::count(editor()->machine.begin(), editor()->machine.end(), number), 0);
}

TEST_F(ClockField, TheBarsCopyAndDeleteOverTheClockPopupActOnTheSelection) {
  // The pop-up closes on its opening period: no change to record.
  allowRefusal("Could not perform action: Clock Set");
  // A Number to delete (the puzzle's Writer may not be).
  clickButton(buttonForCategory(getModuleCategory(kNumberKind)));
  ASSERT_EQ(stateName(), "module-chooser");
  key(SDL_Scancode(moduleHotkey(kNumberKind)));
  const Point spot = emptySpot();
  moveMouse(spot.x, spot.y);
  frames();
  click(spot.x, spot.y);
  ASSERT_EQ(logCount("Performed action: Module Place"), 1);
  number = moduleOfKind(kNumberKind);
  ASSERT_NE(number, nullptr);
  // A click on the placed module would carry it: close the drawer on open
  // board first, then a click selects it.
  click(spot.x, spot.y + 150);
  const Point p = bodyPoint(*number);
  click(p.x, p.y);
  ASSERT_EQ(screen()->selectedModules, ModuleSelection{number});
  openClock();
  clickButton(barCopy);
  EXPECT_EQ(editor()->clipboard.modules.size(), 1u);
  ASSERT_EQ(screen()->selectedModules, ModuleSelection{number});
  openClock();
  clickButton(barDelete);
  EXPECT_EQ(logCount("Performed action: Delete"), 1);
  EXPECT_EQ(std::count(editor()->machine.begin(), editor()->machine.end(), number), 0);
}

// A right click on a drawer slot lying over a module never opens the hidden
// module's edit panel.
TEST_F(FieldsAndPopups, ARightClickOnAChooserSlotStaysInTheDrawer) {
  clickButton(barArithmeticDrawer);
  ASSERT_EQ(stateName(), "module-chooser");
  const GeoRect slot = currentAs<ModuleChooserState>()->view().slotRects.at(0);
  const Point over{slot.x + slot.w / 2, slot.y + slot.h / 2};
  panModuleUnder(*number, over);
  ASSERT_EQ(screen()->display.moduleAt(viewport(), over.x, over.y), number);
  click(over.x, over.y, SDL_BUTTON_RIGHT);
  EXPECT_EQ(stateName(), "module-chooser");
  click(over.x, over.y, SDL_BUTTON_MIDDLE);
  EXPECT_EQ(stateName(), "module-chooser");
}

TEST_F(FieldsAndPopups, ARightClickOnAPaletteSlotStaysInTheDrawer) {
  showPalette();
  ASSERT_GE(addSelectionAsGroup({number}), 0);
  clickButton(barPaletteDrawer);
  ASSERT_EQ(stateName(), "palette");
  const std::vector<PaletteSlot> slots = currentAs<PaletteState>()->shownSlots();
  ASSERT_FALSE(slots.empty());
  const PaletteSlot& slot = slots.back();
  const GeoRect r = slot.rect();
  const Point over{r.x + r.w / 2, r.y + r.h - 8};
  ASSERT_TRUE(slot.contains(over.x, over.y));
  ASSERT_FALSE(slot.overName(over.x, over.y) || slot.overDelete(over.x, over.y));
  panModuleUnder(*number, over);
  ASSERT_EQ(screen()->display.moduleAt(viewport(), over.x, over.y), number);
  click(over.x, over.y, SDL_BUTTON_RIGHT);
  EXPECT_EQ(stateName(), "palette");
}

// Closing the window keeps what a pop-up holds, as a click outside would.
TEST_F(FieldsAndPopups, ClosingTheWindowCommitsTheEditPanel) {
  openPanel(*number);
  typeDigit('5');
  closeWindow();
  EXPECT_EQ(logCount("Performed action: Module Edit"), 1);
  EXPECT_EQ(numberValue(), 5);
  EXPECT_NE(workingSave().find("-CONFIG START-\n3 5\n"), std::string::npos) << workingSave();
}

TEST_F(ClockField, ClosingTheWindowCommitsThePeriod) {
  openClock();
  typeDigit('7');
  closeWindow();
  EXPECT_EQ(logCount("Performed action: Clock Set"), 1);
  EXPECT_EQ(editor()->clockPeriod, 7);
  EXPECT_NE(workingSave().find("-CLOCK PERIOD START-\n7\n"), std::string::npos) << workingSave();
}

class PaletteRenaming : public FieldsAndPopups {
 protected:
  // Opens the palette and clicks the last group's name.
  void startRenaming() {
    showPalette();
    ASSERT_GE(addSelectionAsGroup({number}), 0);
    group = int(customGroups.size()) - 1;
    clickButton(barPaletteDrawer);
    ASSERT_EQ(stateName(), "palette");
    for (const PaletteSlot& slot : currentAs<PaletteState>()->shownSlots()) {
      if (slot.group->index != group) continue;
      const SDL_Rect name = slot.nameItem(false).bounds(renderer);
      click(name.x + name.w / 2, name.y + name.h / 2);
    }
    ASSERT_TRUE(currentAs<PaletteState>()->rename.active());
    for (int i = 0; i < 40; ++i) typeKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, "");
    typeKey(SDL_SCANCODE_A, SDLK_a, "a");
    typeKey(SDL_SCANCODE_B, SDLK_b, "b");
    typeKey(SDL_SCANCODE_C, SDLK_c, "c");
  }
  int group = -1;
};

TEST_F(PaletteRenaming, ClosingTheWindowKeepsTheName) {
  startRenaming();
  if (HasFatalFailure()) return;
  closeWindow();
  EXPECT_EQ(customGroups.at(size_t(group)).displayName(), "abc");
}

// The name field keeps the keys every field keeps: Delete and the Control
// erase keys erase.
TEST_F(PaletteRenaming, TheNameFieldErasesAsEveryFieldDoes) {
  startRenaming();
  if (HasFatalFailure()) return;
  typeKey(SDL_SCANCODE_DELETE, SDLK_DELETE, "");
  ASSERT_EQ(stateName(), "palette");
  EXPECT_EQ(currentAs<PaletteState>()->rename.text, "ab");
  ctrlKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  ASSERT_EQ(stateName(), "palette");
  EXPECT_EQ(currentAs<PaletteState>()->rename.text, "a");
  ctrlKey(SDL_SCANCODE_DELETE, SDLK_DELETE);
  ASSERT_EQ(stateName(), "palette");
  EXPECT_EQ(currentAs<PaletteState>()->rename.text, "");
  EXPECT_EQ(stateName(), "palette");
  EXPECT_EQ(logCount("Performed action: Delete"), 0);
}

// A button of the test bar that acts on its release clicks once for the
// press, whether the release comes in a later frame or in the same one.
TEST_F(FieldsAndPopups, AnActOnReleaseTestBarButtonClicksOnce) {
  key(SDL_SCANCODE_TAB);
  ASSERT_EQ(stateName(), "sim");
  const Point back = barButtonCentre(barBackToEditing);
  ASSERT_NE(back.x, -1);
  ASSERT_TRUE(screen()->bar->buttons.buttonAt(back.x, back.y)->hasDownArt());
  sounds->played.clear();
  click(back.x, back.y);
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(sounds->count(ClickButton), 1);
  key(SDL_SCANCODE_TAB);
  ASSERT_EQ(stateName(), "sim");
  sounds->played.clear();
  moveMouse(back.x, back.y);
  queue(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, back.x, back.y));
  queue(mouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, back.x, back.y));
  loop->pumpEvents();
  frames();
  EXPECT_EQ(stateName(), "neutral");
  EXPECT_EQ(sounds->count(ClickButton), 1);
}

}  // namespace
