#pragma once
// Where a window goes on a display: it and its frame (title bar and borders)
// inside the display's usable area, what panels and docks leave free, so the
// title bar and the screens' bottom rows are always within reach.
#include <vector>

#include "shell/window_layout.h"

// The window manager's frame around the window's inside.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The smallest window the game holds: the layouts' minimum, or less where the
// usable area can't show that much with its frame (the layout is then
// letterboxed into it).
WindowSize minimumWindowSize(const LayoutRect& usable, const FrameExtents& frame);

// The window's inside (x, y, w, h as SDL gives them) reduced and moved as
// little as needed to lie inside the usable area with its frame; unchanged
// when it does already, or when the usable area is unknown (empty).
LayoutRect fitWindowInside(const LayoutRect& window, const LayoutRect& usable, const FrameExtents& frame);

// A new window of a stored size. One that fits the usable area is left for
// the window manager to place; a larger one is reduced to fit (its frame is
// not known before it is shown) and centred in it.
struct NewWindow {
  LayoutRect rect;      // x and y only when placed
  bool placed = false;
  bool operator==(const NewWindow&) const = default;
};
NewWindow placeNewWindow(int width, int height, const LayoutRect& usable);

// Whether a stored fullscreen size can be asked for: at least the layouts'
// minimum, and one of the display's modes (when they are known). A mode the
// display lacks can't be switched to: the window would keep the stored size
// while SDL reports the mode it fell back to.
bool fullscreenSizeUsable(const WindowSize& stored, const std::vector<WindowSize>& modes);
