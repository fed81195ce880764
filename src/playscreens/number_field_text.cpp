/*
 * Holds a number field's text. show puts in a value the player didn't type, type and erase edit
 * the text and mark it as typed, and settle swaps typed digits for the owner's held value when the
 * two read differently.
 */
#include "playscreens/number_field_text.h"

#include <algorithm>

#include "base/strings.h"
#include "base/utf8_text.h"
#include "playscreens/config_slider_layout.h"

void NumberFieldText::show(std::string value) {
  text = std::move(value);
  typed = false;
}

void NumberFieldText::type(const std::string& chars) {
  std::string kept;
  for (char c : chars)
    if (!isAsciiSpace(c)) kept += c;
  if (kept.empty()) return;
  if (!typed) text.clear();
  typed = true;
  text += kept;
  // cutUtf8 keeps the head of the text, so typing past maxLength drops only the extra characters
  // at the end.
  if (text.size() > maxLength) text = cutUtf8(text, maxLength);
}

void NumberFieldText::erase() {
  typed = true;
  if (!text.empty()) text = cutUtf8(text, text.size() - 1);
}

int NumberFieldText::number() const { return readLeadingInt(text); }

void NumberFieldText::settle(long long held) {
  if (!typed || std::none_of(text.begin(), text.end(), isAsciiDigit)) return;
  if (number() != held) show(std::to_string(held));
}
