#include "base/utf8_text.h"

std::string cutUtf8(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t end = maxBytes;
  // Back off continuation bytes (10xxxxxx) so the cut lands before a lead byte.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

namespace {

// The length of the well-formed UTF-8 character at text[i], 0 when the bytes
// there are not one (overlong forms, surrogates and values above U+10FFFF
// included).
size_t utf8CharLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

std::string escapeUnprintable(std::string_view text, size_t maxBytes, bool* cut) {
  static const char hex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size() < maxBytes ? text.size() : maxBytes);
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    bool escaped = false;
    if (c < 0x80) {
      escaped = (c < 0x20 && c != '\t') || c == 0x7F;
    } else {
      length = utf8CharLength(text, i);
      escaped = length == 0;
      if (escaped) length = 1;
    }
    if (shown.size() + (escaped ? 4 : length) > maxBytes) break;
    if (escaped) {
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 0xF];
    } else {
      shown.append(text.substr(i, length));
    }
    i += length;
  }
  if (cut) *cut = i < text.size();
  return shown;
}
