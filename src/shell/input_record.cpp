/*
 * Pure rules over InputRecord that decide which key downs a focused text field keeps and which
 * repeated key downs reach the screen.
 */
#include "shell/input_record.h"

bool textFieldKeepsKey(const InputRecord& in) {
  if (in.kind != InputKind::keyDown) return false;
  // With Control held, only Backspace and Delete stay in the field.
  if (in.ctrl) return in.scancode == scancodeBackspace || in.scancode == scancodeDelete;
  switch (in.scancode) {
    case scancodeReturn:
    case scancodeKeypadEnter:
    case scancodeEscape:
    case scancodeTab:
      return false;
    default:
      return true;
  }
}

bool erasesTypedText(const InputRecord& in) {
  return textFieldKeepsKey(in) && (in.scancode == scancodeBackspace || in.scancode == scancodeDelete);
}

bool keyDownReachesScreen(const InputRecord& in, bool fieldHasFocus) {
  if (in.kind != InputKind::keyDown || !in.keyRepeat) return true;
  // Scancodes Right through Up are the four arrow keys in SDL's numbering.
  if (in.scancode >= scancodeRight && in.scancode <= scancodeUp) return true;
  // Undo and Redo stay on the board: holding them walks the history.
  if (in.ctrl && !fieldHasFocus && (in.keycode == 'z' || in.keycode == 'y')) return true;
  return fieldHasFocus && textFieldKeepsKey(in);
}
