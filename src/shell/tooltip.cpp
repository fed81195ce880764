/*
 * Draws a hover tooltip beside the mouse. The text is cut to maxRenderedTextBytes and split at
 * newlines, and each non-empty line becomes a text item whose font depends on the screen size. The
 * lines are measured to size the box, the box is placed next to the cursor, then a frame and the
 * line textures are drawn top to bottom. Sizing and drawing both build their items through
 * makeTooltipTextItem with the same screen rect, so the box is measured from the same items that
 * are drawn.
 */
#include "shell/tooltip.h"

#include <algorithm>

#include "base/utf8_text.h"
#include "shell/cursors.h"
#include "shell/input.h"
#include "shell/video_settings.h"

// Always returns at least one element: "" gives {""}, and a trailing newline adds an empty last
// line, so "a\n" gives {"a", ""}.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t p = text.find('\n', start);
    if (p == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, p - start));
    start = p + 1;
  }
}

TextItem makeTooltipTextItem(const std::string& line, SDL_Rect screen) {
  TextItem item;
  item.textValue = line;
  // Screens with fewer pixels than 1366x768 get font 4, others font 3; the product is taken in
  // long long so large sizes don't overflow int.
  item.font = (long long)screen.w * screen.h < 1366LL * 768 ? 4 : 3;
  item.wrapWidth = 500;
  return item;
}

BoxSize measureTooltip(SDL_Renderer* renderer, const std::vector<std::string>& lines) {
  SDL_Rect screen = getRendererWindowRect(renderer);
  int w = 0, h = 0;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    SDL_Rect b = makeTooltipTextItem(line, screen).bounds(renderer);
    w = std::max(w, b.w);
    h += b.h;
  }
  // The 2 extra pixels cover the frame starting 2 above the first line; with no visible line the
  // box is 0x0.
  if (w > 0 && h > 0) return {w, h + 2};
  return {0, 0};
}

Point placeTooltip(int screenW, int screenH, int boxW, int boxH) {
  Point m = mousePosition();
  BoxSize cursor = currentCursorSize();
  Point p;
  // The box goes 4 pixels right of the cursor while cursor, box and a 9-pixel margin fit;
  // otherwise it goes left of the pointer. Example: screen 1024, mouse x 900, cursor 16, box 200:
  // 1125 is not below 1024, so x = 900 - 200 - 4 = 696.
  p.x = m.x + cursor.w + boxW + 9 < screenW ? m.x + cursor.w + 4 : m.x - boxW - 4;
  p.y = m.y + cursor.h + boxH + 9 < screenH ? m.y + cursor.h + 4 : m.y - boxH - 4;
  return p;
}

SDL_Rect tooltipBox(SDL_Renderer* renderer, const std::vector<std::string>& lines) {
  SDL_Rect screen = getRendererWindowRect(renderer);
  BoxSize size = measureTooltip(renderer, lines);
  Point p = placeTooltip(screen.w, screen.h, size.w, size.h);
  return {p.x, p.y, size.w, size.h};
}

void drawTooltipFrame(SDL_Renderer* renderer, SDL_Rect box) {
  // Widened by 4 on each side and raised by 2, with the box's height, which already holds those 2
  // pixels.
  SDL_Rect r{box.x - 4, box.y - 2, box.w + 8, box.h};
  SDL_SetRenderDrawColor(renderer, 144, 144, 160, 191);
  SDL_RenderFillRect(renderer, &r);
  SDL_SetRenderDrawColor(renderer, 96, 96, 112, 255);
  SDL_RenderDrawRect(renderer, &r);
}

void drawTooltip(SDL_Renderer* renderer, const std::string& text) {
  SDL_Rect screen = getRendererWindowRect(renderer);
  // A tooltip may quote a name from a file; the whole box draws no more than one text does.
  std::vector<std::string> lines = splitLines(cutUtf8(text, maxRenderedTextBytes));
  SDL_Rect box = tooltipBox(renderer, lines);
  drawTooltipFrame(renderer, box);
  int y = box.y;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    // Lines stack by the height of each cached texture, starting at the box's top.
    Texture& tex = makeTooltipTextItem(line, screen).cachedTexture(renderer);
    tex.render(renderer, box.x, y);
    y += tex.height;
  }
}
