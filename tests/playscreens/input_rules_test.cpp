// The input rules the screens share, over events as SDL delivers them:
// which keys a typed field keeps, what a previewing pop-up does with an
// event it did not take, and the palette's page scroll.
#include <gtest/gtest.h>

#include "playscreens/modal_rules.h"
#include "playscreens/palette_layout.h"
#include "shell/input_record.h"
#include "support/input_events.h"

namespace {

// Builds a mouse record of the given kind and button with every other field left at its default;
// the tables below pass whether it lies over the pop-up or panel as separate flags, so no position
// is needed.
InputRecord mouse(InputKind kind, int button = inputLeftButton) {
  InputRecord in;
  in.kind = kind;
  in.button = button;
  return in;
}

// Each row gives a key down and two expectations: whether a focused text field keeps it
// (textFieldKeepsKey) and whether it erases typed text (erasesTypedText).
TEST(TextFieldKeys, TheKeysOfTypingStayInTheFieldTheRestGoOn) {
  struct Row {
    const char* what;
    InputRecord in;
    bool keeps;
    bool erases;
  };
  // Plain keys are kept even when the board binds them to a command, such as Copy, Run, a view key
  // or a drawer. Return, Enter, Escape, Tab and Ctrl chords go on, except Ctrl+Backspace and
  // Ctrl+Delete, which stay and erase like their plain forms. The third keyDown argument is set
  // only on the Ctrl rows.
  const Row rows[] = {
      {"c (Copy's key)", keyDown(6, 'c'), true, false},
      {"d (a view key)", keyDown(7, 'd'), true, false},
      {"r (Reset)", keyDown(21, 'r'), true, false},
      {"space (Run)", keyDown(44, ' '), true, false},
      {"1 (a drawer)", keyDown(30, '1'), true, false},
      {"keypad 5", keyDown(93, 0x40000061), true, false},
      {"left arrow (step back)", keyDown(80, 0x40000050), true, false},
      {"Backspace", keyDown(scancodeBackspace, 8), true, true},
      {"Delete (delete the selection)", keyDown(scancodeDelete, 127), true, true},
      {"Return", keyDown(scancodeReturn, 13), false, false},
      {"keypad Enter", keyDown(scancodeKeypadEnter, 0x40000058), false, false},
      {"Escape", keyDown(scancodeEscape, 27), false, false},
      {"Tab", keyDown(scancodeTab, 9), false, false},
      {"Ctrl+C", keyDown(6, 'c', true), false, false},
      {"Ctrl+Z", keyDown(29, 'z', true), false, false},
      {"Ctrl+Backspace", keyDown(scancodeBackspace, 8, true), true, true},
      {"Ctrl+Delete", keyDown(scancodeDelete, 127, true), true, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(textFieldKeepsKey(row.in), row.keeps) << row.what;
    EXPECT_EQ(erasesTypedText(row.in), row.erases) << row.what;
  }
  // Only key downs: the text that follows a key down, and key ups, are not
  // keys the rule hands on.
  InputRecord text;
  // A text record carries no key, so the rule must refuse it even though its text matches a kept
  // letter.
  text.kind = InputKind::text;
  text.text = "c";
  EXPECT_FALSE(textFieldKeepsKey(text));
  // Copied from a kept key down with only the kind changed, so a false result can come from the
  // kind alone.
  InputRecord up = keyDown(6, 'c');
  up.kind = InputKind::keyUp;
  EXPECT_FALSE(textFieldKeepsKey(up));
}

// Every letter typed reaches the field as a key down, then its text, often
// in one pump: neither half goes past the field.
TEST(TextFieldKeys, EveryLetterAndDigitIsTheFieldsOwn) {
  // Scancodes 4 to 39 run through the letters, then the digits; each must be kept and none may
  // erase.
  for (int sc = 4; sc <= 39; ++sc) {  // a..z, 1..9, 0
    // Traced: scancode 4 gives 'a' and 29 gives 'z'; 30 gives '1' and 38 gives '9'; 39 is the one
    // case mapped to '0'.
    const int keycode = sc <= 29 ? 'a' + (sc - 4) : sc == 39 ? '0' : '1' + (sc - 30);
    EXPECT_TRUE(textFieldKeepsKey(keyDown(sc, keycode))) << sc;
    EXPECT_FALSE(erasesTypedText(keyDown(sc, keycode))) << sc;
  }
}

// A held key repeats its key down: only the arrows, Undo and Redo, and the
// keys a field in focus keeps, act again.
TEST(HeldKeys, RepeatsReachTheScreenOnlyForArrowsUndoRedoAndFieldKeys) {
  // Takes its record by value and sets keyRepeat, so one key can appear in the table both as a
  // first press and as a held one.
  auto held = [](InputRecord in) {
    in.keyRepeat = true;
    return in;
  };
  struct Row {
    const char* what;
    InputRecord in;
    bool field;
    bool reaches;
  };
  // The field column says whether a text field has focus. Escape reaches the screen on its first
  // press but not when held, even in a field. Ctrl+Z, Ctrl+Y and the arrows reach the screen when
  // held, with or without a field. Backspace and digits reach it only with a field in focus.
  const Row rows[] = {
      {"first Escape", keyDown(scancodeEscape, 27), false, true},
      {"held Escape", held(keyDown(scancodeEscape, 27)), false, false},
      {"held Escape in a field", held(keyDown(scancodeEscape, 27)), true, false},
      {"held Tab", held(keyDown(scancodeTab, 9)), false, false},
      {"held Return in a field", held(keyDown(scancodeReturn, 13)), true, false},
      {"held 1 (a drawer)", held(keyDown(30, '1')), false, false},
      {"held Q (a slot)", held(keyDown(20, 'q')), false, false},
      {"held Ctrl+V", held(keyDown(25, 'v', true)), false, false},
      {"held Ctrl+Z walks back", held(keyDown(29, 'z', true)), false, true},
      {"held Ctrl+Y walks forward", held(keyDown(28, 'y', true)), false, true},
      {"held Z (a slot)", held(keyDown(29, 'z')), false, false},
      {"held Delete on the board", held(keyDown(scancodeDelete, 127)), false, false},
      {"held Backspace in a field", held(keyDown(scancodeBackspace, 8)), true, true},
      {"held Ctrl+Backspace in a field", held(keyDown(scancodeBackspace, 8, true)), true, true},
      {"held 5 in a field", held(keyDown(34, '5')), true, true},
      {"held Right", held(keyDown(79, 0x4000004F)), false, true},
      {"held Shift+Left", held(keyDown(80, 0x40000050, false, true)), false, true},
      {"held Down", held(keyDown(81, 0x40000051)), false, true},
      {"held Up", held(keyDown(82, 0x40000052)), true, true},
  };
  for (const Row& row : rows) EXPECT_EQ(keyDownReachesScreen(row.in, row.field), row.reaches) << row.what;
  InputRecord text;
  text.kind = InputKind::text;
  text.text = "5";
  // Typed text is not a repeated key down, so with a field in focus it reaches the screen.
  EXPECT_TRUE(keyDownReachesScreen(text, true));
}

// modalStepFor sorts each event into one of three steps: keep (the pop-up takes it), commitFirst
// (commit the pop-up, then pass the event on) or passUncommitted (pass it on with nothing
// committed).
TEST(ModalCommitPolicy, EventsThePopupDoesNotKeepCommitFirst) {
  struct Row {
    const char* what;
    InputRecord in;
    bool overPopup;
    bool pressBeganOverPopup;
    ModalStep step;
  };
  InputRecord repeat;
  repeat.kind = InputKind::repeat;
  repeat.repeatedButton = 14;
  InputRecord text;
  text.kind = InputKind::text;
  text.text = "5";
  // Releases turn on where their press began. A left release whose press began on the pop-up is
  // kept, since it ends the pop-up's own drag. A left release whose press began elsewhere, such as
  // an Undo held from before, commits first. A right release past the pop-up commits first even
  // when its press began over the pop-up. Motion and wheel pass without committing. Key downs and
  // typed text are always kept.
  const Row rows[] = {
      {"press on the pop-up", mouse(InputKind::press), true, true, ModalStep::keep},
      {"right press on the pop-up", mouse(InputKind::press, inputRightButton), true, false, ModalStep::keep},
      {"press past it", mouse(InputKind::press), false, false, ModalStep::commitFirst},
      {"right press past it", mouse(InputKind::press, inputRightButton), false, false, ModalStep::commitFirst},
      {"release of a press held from before (Undo)", mouse(InputKind::release), false, false,
       ModalStep::commitFirst},
      {"release ending the pop-up's own drag", mouse(InputKind::release), false, true, ModalStep::keep},
      {"release over the pop-up", mouse(InputKind::release), true, false, ModalStep::keep},
      {"right release past it", mouse(InputKind::release, inputRightButton), false, true,
       ModalStep::commitFirst},
      {"a bar button's repeat", repeat, false, false, ModalStep::commitFirst},
      {"motion", mouse(InputKind::motion), false, false, ModalStep::passUncommitted},
      {"wheel", mouse(InputKind::wheel), false, false, ModalStep::passUncommitted},
      {"key down", keyDown(6, 'c'), false, false, ModalStep::keep},
      {"typed text", text, false, false, ModalStep::keep},
  };
  // The row label is streamed into each failure message, so a failing case names the event it
  // tested.
  for (const Row& row : rows) EXPECT_EQ(modalStepFor(row.in, row.overPopup, row.pressBeganOverPopup), row.step) << row.what;
  // A press on a bar button that acts on its release keeps the pop-up open
  // over its selection; its release then commits and acts.
  EXPECT_EQ(modalStepFor(mouse(InputKind::press), false, false, true), ModalStep::keep);
  // The fourth argument lets only a left press keep the pop-up open. A right press, or the release
  // that completes the button, commits first.
  EXPECT_EQ(modalStepFor(mouse(InputKind::press, inputRightButton), false, false, true), ModalStep::commitFirst);
  EXPECT_EQ(modalStepFor(mouse(InputKind::release), false, false, true), ModalStep::commitFirst);
  // Stays open only when both arguments are false; either one alone closes it.
  EXPECT_TRUE(modalStaysOpen(false, false));
  EXPECT_FALSE(modalStaysOpen(true, false));
  EXPECT_FALSE(modalStaysOpen(false, true));
}

// The module edit panel, event by event as SDL delivers typing: each key
// down then its text, Ctrl chords for the panel's buttons, presses on it and
// past it.
TEST(ModuleEditRouting, TypingStaysInTheFieldChordsReachTheButtons) {
  // overPanel and sliderRepeat are the router's inputs; buttonsFirst and action are its expected
  // route.
  struct Row {
    const char* what;
    InputRecord in;
    bool overPanel;
    bool sliderRepeat;
    bool buttonsFirst;
    PanelAction action;
  };
  InputRecord text;
  text.kind = InputKind::text;
  text.text = "c";
  InputRecord repeat;
  repeat.kind = InputKind::repeat;
  repeat.repeatedButton = 26;
  // Copied from the slider repeat with only repeatedButton changed, so the route must depend on
  // that field and the sliderRepeat flag.
  InputRecord barRepeat = repeat;
  barRepeat.repeatedButton = 14;
  InputRecord up = keyDown(6, 'c');
  up.kind = InputKind::keyUp;
  // A letter's key down does nothing and its text types, so each letter enters the field once.
  // Delete and Backspace erase without passing to the panel's buttons. Return commits, Escape
  // reverts, and Ctrl chords, presses, releases and motion give the buttons the first look. A
  // slider repeat over the panel stays with the panel, while a bar button's repeat goes past it.
  const Row rows[] = {
      {"c down", keyDown(6, 'c'), false, false, false, PanelAction::nothing},
      {"c text", text, false, false, false, PanelAction::type},
      {"c up", up, false, false, true, PanelAction::pastPanel},
      {"Delete", keyDown(scancodeDelete, 127), false, false, false, PanelAction::erase},
      {"Backspace", keyDown(scancodeBackspace, 8), false, false, false, PanelAction::erase},
      {"Ctrl+C (Copy)", keyDown(6, 'c', true), false, false, true, PanelAction::nothing},
      {"Return", keyDown(scancodeReturn, 13), false, false, true, PanelAction::commit},
      {"keypad Enter", keyDown(scancodeKeypadEnter), false, false, true, PanelAction::commit},
      {"Escape", keyDown(scancodeEscape, 27), false, false, true, PanelAction::revert},
      {"Tab", keyDown(scancodeTab, 9), false, false, true, PanelAction::nothing},
      {"left press on the panel", mouse(InputKind::press), true, false, true, PanelAction::pressPanel},
      {"left press past it", mouse(InputKind::press), false, false, true, PanelAction::pastPanel},
      {"right press on it", mouse(InputKind::press, inputRightButton), true, false, true, PanelAction::pastPanel},
      {"release", mouse(InputKind::release), false, false, true, PanelAction::pastPanel},
      {"the slider arrow's repeat", repeat, true, true, false, PanelAction::nothing},
      {"a bar button's repeat", barRepeat, false, false, true, PanelAction::pastPanel},
      {"motion", mouse(InputKind::motion), true, false, true, PanelAction::pastPanel},
  };
  for (const Row& row : rows) {
    // Both halves of the route are checked separately, so a failure shows which half differs.
    const PanelRoute route = moduleEditRouteFor(row.in, row.overPanel, row.sliderRepeat);
    EXPECT_EQ(route.buttonsFirst, row.buttonsFirst) << row.what;
    EXPECT_EQ(route.action, row.action) << row.what;
  }
}

// Two queued repeats after a slow frame must not scroll past either end.
TEST(PaletteScroll, HeldToThePagesThereAre) {
  struct Row {
    int scroll, count, expected;
  };
  // Each row is the scroll asked for, the count, and the scroll expected. With a count of 6 the
  // result stays between 0 and 2: -1 gives 0, 3 and 7 give 2. With a count of 3 the result is 0,
  // and with a count of 0 even -5 gives 0.
  const Row rows[] = {{-1, 6, 0}, {0, 6, 0}, {2, 6, 2}, {3, 6, 2}, {7, 6, 2}, {1, 3, 0}, {-5, 0, 0}};
  for (const Row& r : rows) EXPECT_EQ(clampPaletteScroll(r.scroll, r.count), r.expected) << r.scroll << "/" << r.count;
}

}  // namespace
