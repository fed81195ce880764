/*
 * UTF-8 helpers. Two cuts, one by bytes and one by characters, never split a character. A
 * one-sequence validator serves both withValidUtf8, which replaces bad bytes with '?', and
 * escapeUnprintable, which writes them as \xNN within a byte limit. quotedStart adds "..." when
 * that limit cut the text.
 */
#include "base/utf8_text.h"

// Example: "aé" is 61 C3 A9, and cutting to 2 bytes looks at index 2, a continuation byte, backs
// off to 1 and returns "a". text[end] is in range because text is longer than maxBytes.
std::string cutUtf8(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t end = maxBytes;
  // Back off continuation bytes (10xxxxxx) so the cut lands before a lead byte.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Only lead bytes are counted, and the cut falls just before the one past the limit, so a kept
// character keeps its continuation bytes; continuation bytes at the very start are kept too.
std::string cutUtf8Characters(const std::string& text, size_t maxCharacters) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (count == maxCharacters) return text.substr(0, i);
    ++count;
  }
  return text;
}

namespace {

// The length of the well-formed character starting at i, or 0.
size_t validSequenceAt(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;  // a continuation byte, an overlong lead (C0, C1) or F5..FF
  }
  // A sequence running past the end is invalid, so each of a cut character's bytes is then judged
  // on its own.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

// Reads the original while writing the copy, replacing one byte per invalid position; e.g. C3 41
// gives '?', then 41 is checked afresh and stays.
std::string withValidUtf8(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < text.size();) {
    const size_t length = validSequenceAt(text, i);
    if (length == 0) {
      out[i] = '?';
      ++i;
    } else {
      i += length;
    }
  }
  return out;
}

// Bytes below 0x80 never reach validSequenceAt. An escape costs 4 output bytes, and after a break
// i stays at the first item left out, which is what sets *cut.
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
      length = validSequenceAt(text, i);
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

std::string quotedStart(std::string_view text, size_t maxBytes) {
  bool cut = false;
  std::string shown = escapeUnprintable(text, maxBytes, &cut);
  if (cut) shown += "...";
  return shown;
}
