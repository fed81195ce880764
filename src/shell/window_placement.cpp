/*
 * Holds the pure geometry for window placement, with no SDL calls. A usable area with zero or
 * negative width or height means unknown; each function then returns its input unchanged or the
 * layouts' minimum.
 */
#include "shell/window_placement.h"

#include <algorithm>

namespace {
// Room for the inside along one axis: the area less the frame, never below 1.
int room(int area, int before, int after) { return std::max(1, area - before - after); }

// The start of a span of length len, moved as little as needed to lie in
// [lo, hi).
int clampSpan(int start, int len, int lo, int hi) { return std::max(lo, std::min(start, hi - len)); }
}  // namespace

WindowSize minimumWindowSize(const LayoutRect& usable, const FrameExtents& frame) {
  // With an unknown area the layouts' minimum applies.
  if (usable.w <= 0 || usable.h <= 0) return {minWindowWidth, minWindowHeight};
  return {std::min(minWindowWidth, room(usable.w, frame.left, frame.right)),
          std::min(minWindowHeight, room(usable.h, frame.top, frame.bottom))};
}

LayoutRect fitWindowInside(const LayoutRect& window, const LayoutRect& usable, const FrameExtents& frame) {
  if (usable.w <= 0 || usable.h <= 0) return window;
  LayoutRect r = window;
  r.w = std::min(window.w, room(usable.w, frame.left, frame.right));
  r.h = std::min(window.h, room(usable.h, frame.top, frame.bottom));
  // Example: usable x 0, w 1920, frame 1 on each side, window x 1800, w 300: w stays 300 and x =
  // max(1, min(1800, 1919 - 300)) = 1619.
  r.x = clampSpan(window.x, r.w, usable.x + frame.left, usable.x + usable.w - frame.right);
  r.y = clampSpan(window.y, r.h, usable.y + frame.top, usable.y + usable.h - frame.bottom);
  return r;
}

NewWindow placeNewWindow(int width, int height, const LayoutRect& usable) {
  // A fitting window gets x and y 0 and placed false, leaving the position to the window manager.
  if (usable.w <= 0 || usable.h <= 0 || (width <= usable.w && height <= usable.h))
    return {{0, 0, width, height}, false};
  const int w = std::min(width, usable.w);
  const int h = std::min(height, usable.h);
  // Example: width 2000 on a usable area at x 0 of width 1920 gives w 1920 and x 0.
  return {{usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h}, true};
}

bool fullscreenSizeUsable(const WindowSize& stored, const std::vector<WindowSize>& modes) {
  if (stored.width < minWindowWidth || stored.height < minWindowHeight) return false;
  // An empty mode list accepts any size of at least the minimum.
  return modes.empty() || std::find(modes.begin(), modes.end(), stored) != modes.end();
}
