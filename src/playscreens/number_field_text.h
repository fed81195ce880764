#pragma once
// The text of a typed number field (the module's configuration, the clock
// period, the tick to go to). While the player types, the field shows what
// was typed. A value the player didn't type (set by a slider or the step
// buttons, the one the field opened on, or a typed number held to the
// range) is shown until the first typed character replaces it, so typing
// never appends to digits the player didn't enter.
#include <cstddef>
#include <string>

class NumberFieldText {
 public:
  explicit NumberFieldText(size_t maxLength) : maxLength(maxLength) {}

  // A value set from elsewhere: shown, and replaced by the next typing.
  void show(std::string value);
  // Typed characters, blanks dropped: appended to typed text, or in place of
  // a shown value; cut to maxLength.
  void type(const std::string& typed);
  // Removes the last character (of a shown value too, which then counts as
  // typed).
  void erase();
  // The typed text as a number: its leading integer, 0 when none.
  int number() const;
  // After the number was set: when the owner holds another value than the
  // typed digits read (held to its range), the field shows the value held.
  // Text without a digit ("", "-") stays as typed.
  void settle(long long held);

  std::string text;
  // The text is the player's own.
  bool typed = false;
  size_t maxLength;
};
