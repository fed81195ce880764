#pragma once
// Keeps a windowed game on its display: inside the usable area with its
// frame, and never smaller than the layouts allow there.
#include <SDL.h>

#include "shell/window_placement.h"

// The display's usable area (less panels and docks); empty when SDL can't say.
LayoutRect usableDisplayArea(int displayIndex);

// A windowed window is moved and reduced to lie inside its display's usable
// area with its frame, and the window manager is told its minimum size.
// Call once the renderer exists: SDL may replace the window while making
// it, and the replacement carries no minimum. A fullscreen window is left
// alone.
void keepWindowOnDisplay(SDL_Window* window);
