#pragma once
// Text as long as a hostile or broken file can make it, for the tests of
// the bounds on what is loaded and drawn.
#include <cstddef>
#include <string>

// unit repeated until the text holds at least bytes bytes.
inline std::string repeatedTo(std::size_t bytes, const std::string& unit) {
  std::string text;
  text.reserve(bytes + unit.size());
  while (text.size() < bytes) text += unit;
  return text;
}
