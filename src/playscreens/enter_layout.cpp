/*
 * Picks a puzzle view's pan and zoom. A memory puzzle is placed by its first reader module, and
 * any other machine is centred on its modules' drawn bounding box. If centring at zoom 1 leaves
 * any module wholly off screen, the view falls back to zoom 2. Fields of the given placement other
 * than pan and zoom pass through unchanged.
 */
#include "playscreens/enter_layout.h"

#include <algorithm>
#include <climits>

#include "model/module_geometry.h"
#include "model/module_defs.h"
#include "base/log.h"

namespace {
constexpr int memoryTutorialPuzzle = 23;

// The module alone, as a free-standing display draws it (no delays shown).
GeoRect drawnRect(const Module& module) { return ModuleGeometry::of(module, false).rect(module); }
}  // namespace

ViewPlacement layoutMemoryPuzzle(const ModuleList& machine, int screenWidth, int screenHeight, ViewPlacement given) {
  for (const auto& module : machine) {
    if (module->kind() != kReaderKind) continue;
    // The reader ends up 450 pixels left of the screen's right edge and at y 180. For a width of
    // 1280 and a reader at x 100, panX is 730, putting the reader at 830.
    given.panX = float(screenWidth - module->x - 450);
    given.panY = float(180 - module->y);
    return given;
  }
  // A damaged working save may have lost it; the puzzle still opens.
  logRefusal("in memory puzzle, but no reader present; the machine is centred");
  return layoutCentred(machine, screenWidth, screenHeight, given);
}

ViewPlacement layoutCentred(const ModuleList& machine, int screenWidth, int screenHeight, ViewPlacement given) {
  // An empty machine keeps the given placement as it is.
  if (machine.empty()) return given;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (const auto& module : machine) {
    GeoRect r = drawnRect(*module);
    minX = std::min(minX, r.x);
    minY = std::min(minY, r.y);
    maxX = std::max(maxX, r.x + r.w);
    maxY = std::max(maxY, r.y + r.h);
  }
  const int panX = screenWidth / 2 - (minX + maxX) / 2;
  const int panY = screenHeight / 2 - (minY + maxY) / 2;
  ViewPlacement centred = given;
  centred.panX = float(panX);
  centred.panY = float(panY);
  // Only one fallback: the zoom-2 result is not tested again. Example: width 1280, box centre 1000
  // gives panX -360, then -180 + 320 = 140, and 1000 / 2 + 140 = 640 is the screen centre.
  if (machineOffScreen(machine, screenWidth, screenHeight, centred)) {
    centred.zoom = 2;
    centred.panX = float(panX / 2 + screenWidth / 4);
    centred.panY = float(panY / 2 + screenHeight / 4);
  }
  return centred;
}

bool machineOffScreen(const ModuleList& machine, int screenWidth, int screenHeight, const ViewPlacement& view) {
  // A zoom below 1 counts as 1. The answer is true as soon as one module misses the screen, even
  // if others show.
  const int zoom = std::max(view.zoom, 1);
  const int offsetX = int(view.panX) + view.shakeX;
  const int offsetY = int(view.panY) + view.shakeY;
  for (const auto& module : machine) {
    GeoRect r = drawnRect(*module);
    GeoRect s{r.x / zoom + offsetX, r.y / zoom + offsetY, r.w / zoom, r.h / zoom};
    GeoRect screen{0, 0, screenWidth, screenHeight};
    if (!rectsIntersect(s, screen)) return true;
  }
  return false;
}
