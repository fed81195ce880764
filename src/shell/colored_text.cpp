/*
 * Lays out coloured text segments as positioned text items for a fixed-width font, wrapping at
 * layoutWidth, and draws them at an offset; it also fades and draws labels with a drop shadow.
 * layout walks each segment word by word through wrapSegment, which splits at line breaks and
 * hands pieces to placeWord. A shared cursor marks the next cell, and words of one colour on one
 * line merge into a single item. keepGluedWord runs before a word continuing the previous
 * segment's word, moving that word's start down a line so the colour change doesn't split it.
 */
#include "shell/colored_text.h"

#include <algorithm>
#include <cstdint>

#include "shell/fonts.h"
#include "base/log.h"
#include "base/strings.h"

std::vector<TextItem> ColoredText::layout(const std::vector<ColoredSegment>& segments) {
  // Widths are counted as characters times the glyph width, which holds only for a fixed-width
  // font.
  ensure(fontIsFixedWidth(layoutFont),
         "Trying to build colored text with non-fixedwidth font " + std::to_string(layoutFont));
  GlyphSize g = fontDimensions(layoutFont);
  Point cursor{0, 0};
  std::vector<TextItem> items;
  bool previousOpen = false;  // the run before ends inside a word
  for (const ColoredSegment& seg : segments) {
    std::vector<std::string> words = splitString(seg.text, ' ');
    // A trailing space adds an empty word, which placeWord joins to the previous item as one space
    // when the colours match.
    if (!seg.text.empty() && seg.text.back() == ' ') words.push_back("");
    TextItem templ;
    templ.font = layoutFont;
    templ.colour = seg.colour;
    // The first word continues the previous segment's last word when that one ended without a
    // space or line break and this one starts without either.
    const bool glued = previousOpen && !seg.text.empty() && seg.text[0] != ' ' && seg.text[0] != '\n';
    for (size_t i = 0; i < words.size(); ++i) {
      if (i == 0 && glued) keepGluedWord(cursor, items, g.width, g.height, layoutWidth, words[0]);
      wrapSegment(cursor, items, templ, g.width, g.height, layoutWidth, words[i]);
    }
    if (!seg.text.empty()) previousOpen = seg.text.back() != ' ' && seg.text.back() != '\n';
  }
  return items;
}

void ColoredText::keepGluedWord(Point& cursor, std::vector<TextItem>& items, int gw, int gh, int maxWidth,
                                const std::string& word) {
  // Only the part before a line break counts, since the rest goes on a new line anyway.
  const int len = utf8CharacterCount(word.substr(0, word.find('\n')));
  if (len == 0 || items.empty() || cursor.x == 0 || items.back().y != cursor.y) return;
  // The +1 is the separator cell placeWord reserves on a used line, and int64 keeps the sum from
  // overflowing. With glyph width 10, width 100, cursor at 80 and a 3-character word, 80+40 > 100,
  // so the tail must move.
  if (std::int64_t(cursor.x) + std::int64_t(len + 1) * gw <= maxWidth) return;  // fits where it is
  TextItem& last = items.back();
  const size_t space = last.textValue.rfind(' ');
  const std::string tail = space == std::string::npos ? last.textValue : last.textValue.substr(space + 1);
  const int tailLen = utf8CharacterCount(tail);
  // Moving helps only if tail, separator and word fit on an empty line: a 2-character tail needs
  // 60 ≤ 100, and the cursor then ends at 20 on the next line.
  if (tailLen == 0 || std::int64_t(tailLen + len + 1) * gw > maxWidth) return;
  if (space == std::string::npos) {
    if (last.x == 0) return;  // already the line's only word
    last.x = 0;
    last.y += gh;
  } else {
    // The old item keeps its space; the tail becomes a new item of the same style at the start of
    // the next line.
    last.textValue.erase(space + 1);
    TextItem moved = last;
    moved.textValue = tail;
    moved.x = 0;
    moved.y = cursor.y + gh;
    items.push_back(moved);
  }
  cursor = {tailLen * gw, cursor.y + gh};
}

namespace {

// Places a word without line breaks.
void placeWord(Point& cursor, std::vector<TextItem>& items, const TextItem& templ, int gw, int gh, int maxWidth,
               const std::string& word) {
  // A non-empty word that doesn't fit moves to the next line unless the cursor is at the line
  // start, so an over-long word sits alone on its line.
  int len = utf8CharacterCount(word);
  int sep = 0;
  bool mayJoin = false;
  if (!items.empty() && items.back().y == cursor.y) {
    sep = 1;
    const SDL_Color& c = items.back().colour;
    // Alpha is not compared: only RGB decides whether the word joins the previous item.
    mayJoin = c.r == templ.colour.r && c.g == templ.colour.g && c.b == templ.colour.b;
  }
  if (cursor.x > 0 && std::int64_t(cursor.x) + std::int64_t(len + sep) * gw > maxWidth && len > 0) {
    cursor.x = 0;
    cursor.y += gh;
    mayJoin = false;
  } else if (mayJoin) {
    // The joining space lives inside the text, so the cursor moves one cell for it and then the
    // word's length.
    items.back().textValue += " " + word;
    cursor.x += gw;
    cursor.x += len * gw;
    return;
  }
  TextItem item = templ;
  item.x = cursor.x;
  item.y = cursor.y;
  item.textValue = word;
  items.push_back(item);
  cursor.x += len * gw;
}

}  // namespace

void ColoredText::wrapSegment(Point& cursor, std::vector<TextItem>& items, const TextItem& templ,
                              int gw, int gh, int maxWidth, std::string word) {
  // Each line break places the piece before it and starts a line; an empty
  // rest after the last break places nothing. One pass, however many breaks.
  size_t start = 0;
  for (size_t p = word.find('\n'); p != std::string::npos; p = word.find('\n', start)) {
    placeWord(cursor, items, templ, gw, gh, maxWidth, word.substr(start, p - start));
    cursor.y += gh;
    cursor.x = 0;
    start = p + 1;
  }
  // start == 0 means no break was found, so even an empty word is placed; after breaks, only a
  // non-empty rest is.
  if (start == 0 || start < word.size()) placeWord(cursor, items, templ, gw, gh, maxWidth, word.substr(start));
}

std::string ColoredText::plainText(const std::vector<ColoredSegment>& segments) {
  std::string out;
  for (const auto& s : segments) out += s.text;
  return out;
}

void ColoredText::render(SDL_Renderer* renderer, int x, int y) const {
  for (const TextItem& item : items) {
    if (item.textValue.empty()) continue;
    TextItem copy = item;
    copy.x = x + item.x;
    copy.y = y + item.y;
    copy.draw(renderer);
  }
}

int shadowedLabelAlpha(const ShadowedLabel& label) {
  // Alpha rises from 0 to 255 over the first half of fadeMs and stays there: fadeMs 1000 and 250
  // ms elapsed give 250*255/500 = 127. A half of 0 returns 0 rather than dividing by zero.
  int half = label.fadeMs / 2;
  if (half == 0) return 0;
  std::int64_t a = std::int64_t(label.elapsedMs) * 255 / half;
  return int(std::clamp<std::int64_t>(a, 0, 255));
}

void drawShadowedLabel(ShadowedLabel& label, SDL_Renderer* renderer) {
  if (label.fadeMs / 2 == 0) return;
  Uint8 alpha = Uint8(shadowedLabelAlpha(label));
  // The shadow sits 3 pixels right and down and is drawn first, so the black text lies over it.
  TextItem shadow = label.text;
  shadow.alpha = alpha;
  shadow.x = label.x + 3;
  shadow.y = label.y + 3;
  shadow.colour = {224, 224, 224, 255};
  shadow.draw(renderer);
  TextItem front = label.text;
  front.alpha = alpha;
  front.x = label.x;
  front.y = label.y;
  front.colour = {0, 0, 0, 255};
  front.draw(renderer);
}
