/*
 * Applies window_placement's calculations to a live SDL window. It reads the display's usable area
 * and the frame's border sizes, sets the window's minimum size, and moves and resizes the window
 * only when fitWindowInside changes its rect, logging the change.
 */
#include "shell/window_on_display.h"

#include "base/log.h"

LayoutRect usableDisplayArea(int displayIndex) {
  SDL_Rect r{0, 0, 0, 0};
  // On failure the area is empty, which the placement functions take as unknown.
  if (SDL_GetDisplayUsableBounds(displayIndex, &r) != 0) return {};
  return {r.x, r.y, r.w, r.h};
}

void keepWindowOnDisplay(SDL_Window* window) {
  if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) return;
  // The frame's size arrives with the window manager's events.
  SDL_PumpEvents();
  int display = SDL_GetWindowDisplayIndex(window);
  // A negative index from SDL falls back to display 0.
  const LayoutRect usable = usableDisplayArea(display < 0 ? 0 : display);
  FrameExtents frame;
  // Borders that can't be read count as zero.
  if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) frame = {};
  const WindowSize minimum = minimumWindowSize(usable, frame);
  SDL_SetWindowMinimumSize(window, minimum.width, minimum.height);
  LayoutRect now;
  SDL_GetWindowPosition(window, &now.x, &now.y);
  SDL_GetWindowSize(window, &now.w, &now.h);
  const LayoutRect fitted = fitWindowInside(now, usable, frame);
  // A window already inside is left alone, with no log line.
  if (fitted == now) return;
  logLine("Window " + std::to_string(now.w) + "x" + std::to_string(now.h) + " at (" + std::to_string(now.x) +
          "," + std::to_string(now.y) + ") doesn't fit the display; now " + std::to_string(fitted.w) + "x" +
          std::to_string(fitted.h) + " at (" + std::to_string(fitted.x) + "," + std::to_string(fitted.y) + ")");
  SDL_SetWindowSize(window, fitted.w, fitted.h);
  SDL_SetWindowPosition(window, fitted.x, fitted.y);
}
