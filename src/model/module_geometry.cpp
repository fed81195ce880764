/*
 * Parses the embedded art metrics once and lays modules out on a 16-unit grid: where each port
 * sits, how big a module is, what area it claims, which grid cells it covers and where a port's
 * infobox goes. ModuleGeometry::of works out port offsets and size from the module's port counts
 * and kind. The other members add those offsets to the module's x and y, so the result of `of`
 * must match the module's current port list. The rectangle helpers treat edges as half-open and do
 * their sums in long long.
 */
#include "model/module_geometry.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "model/module.h"
#include "model/module_defs.h"
#include "puzzles/puzzle.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/utf8_text.h"

namespace {
// Maps each key allowed in the metrics text to the ArtMetrics member it sets; it is also the list
// of keys that parseArtMetrics requires.
const std::map<std::string, int ArtMetrics::*>& metricFields() {
  static const std::map<std::string, int ArtMetrics::*> fields = {
      {"section_width", &ArtMetrics::sectionWidth},
      {"section_top_height", &ArtMetrics::sectionTopHeight},
      {"section_middle_height", &ArtMetrics::sectionMiddleHeight},
      {"section_bottom_height", &ArtMetrics::sectionBottomHeight},
      {"number_body_width", &ArtMetrics::numberBodyWidth},
      {"number_body_height", &ArtMetrics::numberBodyHeight},
      {"infobox_width", &ArtMetrics::infoboxWidth},
      {"infobox_height", &ArtMetrics::infoboxHeight},
      {"symbol_width", &ArtMetrics::symbolWidth},
      {"symbol_height", &ArtMetrics::symbolHeight},
      {"delay_meter_width", &ArtMetrics::delayMeterWidth},
      {"notch_width", &ArtMetrics::notchWidth},
      {"notch_height", &ArtMetrics::notchHeight},
  };
  return fields;
}
}  // namespace

// Reads lines of the form "name value", skipping blank lines and lines starting with '#'. Every
// key in metricFields must appear exactly once with a positive integer, and the first problem
// found is reported. For example, "notch_width 0" fails as a bad value.
bool parseArtMetrics(const std::string& text, ArtMetrics& out, std::string& error) {
  ArtMetrics metrics;
  std::set<std::string> seen;
  int lineNumber = 0;
  for (std::string line : splitString(text, '\n')) {
    ++lineNumber;
    // Drops a trailing carriage return so text with CRLF line endings parses the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    trimLeft(line);
    trimRight(line);
    if (line.empty() || line[0] == '#') continue;
    // The name ends at the first space or tab, and the rest, trimmed on the left, is the value.
    auto blank = line.find_first_of(" \t");
    if (blank == std::string::npos) {
      error = "line " + std::to_string(lineNumber) + " has no value: " + quotedStart(line);
      return false;
    }
    std::string name = line.substr(0, blank);
    std::string rest = line.substr(blank + 1);
    trimLeft(rest);
    auto field = metricFields().find(name);
    if (field == metricFields().end()) {
      error = "unknown art metric: " + quotedStart(name);
      return false;
    }
    auto value = parseInt(rest);
    if (!value || *value <= 0) {
      error = "bad value for " + quotedStart(name) + ": " + quotedStart(rest);
      return false;
    }
    // The duplicate check runs after the value checks, so a repeated key with a bad value is
    // reported as a bad value.
    if (!seen.insert(name).second) {
      error = "art metric given twice: " + name;
      return false;
    }
    // Writes the field through the pointer to member found in the table.
    metrics.*(field->second) = *value;
  }
  for (const auto& [name, member] : metricFields()) {
    if (seen.count(name) == 0) {
      error = "missing art metric: " + name;
      return false;
    }
  }
  // `out` is assigned only after every check passes, so it is never left partly filled.
  out = metrics;
  return true;
}

// The text is parsed on the first call only, through a function-local static, and a parse failure
// is fatal.
const ArtMetrics& artMetrics() {
  static const ArtMetrics metrics = [] {
    ArtMetrics m;
    std::string error;
    if (!parseArtMetrics(embeddedArtMetricsText(), m, error)) fatalError("Bad art metrics: " + error);
    return m;
  }();
  return metrics;
}

// A rectangle with zero or negative width or height never intersects anything. Edges are
// half-open, so rectangles that only touch do not intersect: a at x 0 with w 16 and b at x 16 give
// left 16 and right 16, which returns false.
bool rectsIntersect(const GeoRect& a, const GeoRect& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return false;
  long long left = std::max<long long>(a.x, b.x);
  long long right = std::min<long long>(static_cast<long long>(a.x) + a.w, static_cast<long long>(b.x) + b.w);
  long long top = std::max<long long>(a.y, b.y);
  long long bottom = std::min<long long>(static_cast<long long>(a.y) + a.h, static_cast<long long>(b.y) + b.h);
  return left < right && top < bottom;
}

// Half-open: a point on the right or bottom edge is outside.
bool rectContains(const GeoRect& r, int x, int y) {
  return x >= r.x && y >= r.y && (long long)x < (long long)r.x + r.w && (long long)y < (long long)r.y + r.h;
}

// Only the corner goes through worldToScreen; the width and height are divided by the view's zoom.
GeoRect worldRectToScreen(const ViewTransform& view, const GeoRect& r) {
  Point p = view.worldToScreen(r.x, r.y);
  return {p.x, p.y, r.w / view.zoom, r.h / view.zoom};
}

// Rounds down to a multiple of 16, negatives included, because the double modulo keeps the
// remainder in 0..15. For -5: -5 % 16 is -5, plus 16 gives 11, and -5 - 11 is -16. For 37 the
// result is 32.
int floorToGrid(int v) { return v - (((v % 16) + 16) % 16); }

// Inputs sit on the left at dx -6, one every 48 from dy 8; results are stacked the same way;
// controls run along the top at dy -8, one every 32 from dx -6. A port of unknown kind is printed
// and left at 0,0, so placement i still belongs to module.ports[i]. Example: 2 inputs, 1 result, 1
// control and no clock or delay give a height of 48*2 + 48 + 32 = 176.
ModuleGeometry ModuleGeometry::of(const Module& module, bool showDelay, const ArtMetrics& metrics) {
  ModuleGeometry g;
  g.isNumber = module.kind() == kNumberKind;
  int inputs = 0, results = 0, controls = 0;
  for (const auto& port : module.ports) {
    PortPlacement placement{port->kind, 0, 0};
    switch (port->kind) {
      case kInputPort:
        placement.dx = -6;
        placement.dy = 8 + 48 * inputs++;
        break;
      case kResultPort:
        placement.dy = 8 + 48 * results++;
        break;
      case kControlPort:
        placement.dx = -6 + 32 * controls++;
        placement.dy = -8;
        break;
      default:
        std::printf("Unknown port type %d", port->kind);
        break;
    }
    g.ports.push_back(placement);
  }
  if (g.isNumber) {
    g.width = metrics.numberWidth();
    g.height = 48;
  } else {
    g.width = metrics.moduleWidth();
    // The taller base row is used only when delay is shown, the delay is positive and the module
    // has at least as many inputs as results, or when the logic is clocked.
    bool delayed = showDelay && module.delay > 0 && inputs >= results;
    int base = (module.logic->isClocked() || delayed) ? 80 : 48;
    g.height = 48 * std::max({inputs, results, 1}) + base + (controls > 0 ? 32 : 0);
  }
  // This second pass is needed because a result port's dx depends on the width, which is known
  // only now. A control row pushes every input and result down by 32.
  for (auto& placement : g.ports) {
    if (placement.kind == kResultPort) placement.dx = g.width - 2;
    if (controls > 0 && (placement.kind == kInputPort || placement.kind == kResultPort)) placement.dy += 32;
  }
  return g;
}

GeoRect ModuleGeometry::rect(const Module& module) const { return {module.x, module.y, width, height}; }

GeoPoint ModuleGeometry::centre(const Module& module) const {
  return {module.x + width / 2, module.y + height / 2};
}

// The module rectangle grows 8 to the left when it has an input, 8 to the right when it has a
// result, and 8 upward unless it is a number module. An unknown port kind is fatal here, not just
// printed.
GeoRect ModuleGeometry::placementBounds(const Module& module) const {
  GeoRect r = rect(module);
  bool hasInput = false, hasResult = false;
  for (const auto& port : ports) {
    if (port.kind == kInputPort) {
      hasInput = true;
    } else if (port.kind == kResultPort) {
      hasResult = true;
    } else if (port.kind != kControlPort) {
      fatalError("Unknown port type " + std::to_string(port.kind) + " in getPlacementBounds()");
    }
  }
  if (hasInput) {
    r.x -= 8;
    r.w += 8;
  }
  if (hasResult) r.w += 8;
  if (!isNumber) {
    r.y -= 8;
    r.h += 8;
  }
  return r;
}

// Centres the module on x,y and then snaps its top-left corner down onto the grid.
void ModuleGeometry::moveCentreTo(Module& module, int x, int y) const {
  module.x = floorToGrid(x - width / 2);
  module.y = floorToGrid(y - height / 2);
}

std::set<GeoPoint> ModuleGeometry::occupiedCells(const Module& module) const {
  std::vector<GeoPoint> cells;
  appendOccupiedCells(module, cells);
  return {cells.begin(), cells.end()};
}

// Cells are points at x+8+16i while that stays ≤ x+width, and at y-8+16j while that stays ≤
// y+height. For example, a width of 32 gives x+8 and x+24.
void ModuleGeometry::appendOccupiedCells(const Module& module, std::vector<GeoPoint>& cells) const {
  for (int i = 0; module.x + 8 + 16 * i <= module.x + width; ++i) {
    for (int j = 0; module.y - 8 + 16 * j <= module.y + height; ++j) {
      cells.push_back({module.x + 8 + 16 * i, module.y - 8 + 16 * j});
    }
  }
}

GeoPoint ModuleGeometry::clockCentre(const Module& module) const {
  return {module.x + width - 37, module.y + height - 35};
}

GeoPoint ModuleGeometry::writeLightCentre(const Module& module) const {
  return {module.x + width - 31, module.y + 20};
}

// at() throws std::out_of_range for an index outside the placements.
GeoPoint ModuleGeometry::portPosition(const Module& module, int portIndex) const {
  const PortPlacement& p = ports.at(static_cast<std::size_t>(portIndex));
  return {module.x + p.dx, module.y + p.dy};
}

// Without a puzzle, no flag is set and the puzzle table is never read.
bool puzzleHasFlag(int puzzle, int flag) { return puzzle != kNoPuzzle && getPuzzle(puzzle).hasFlag(flag); }

bool showsDelay(int puzzle) { return puzzleHasFlag(puzzle, puzzleFlagDelay); }

// A result port's box is anchored 14 right of the port and any other port's box 2 left of it. y is
// the port's y plus half the box height, floored to the grid, plus 8.
GeoPoint infoboxOrigin(int portKind, GeoPoint position, const ArtMetrics& metrics) {
  int x = portKind == kResultPort ? position.x + 14 : position.x - 2;
  return {x, floorToGrid(position.y + metrics.boxHeight() / 2) + 8};
}

// The top edge stays at the port's y, not at the origin's y. Input and control boxes start just
// right of the origin; a result box ends 4 left of it. Any other kind is fatal.
GeoPoint infoboxTopLeft(int portKind, GeoPoint position, const ArtMetrics& metrics) {
  GeoPoint origin = infoboxOrigin(portKind, position, metrics);
  switch (portKind) {
    case kInputPort:
    case kControlPort: return {origin.x + 2, position.y};
    case kResultPort: return {origin.x - metrics.boxWidth() - 4, position.y};
  }
  fatalError("for infobox origin, unknown port type " + std::to_string(portKind));
}

GeoRect infoboxRect(int portKind, GeoPoint position, const ArtMetrics& metrics) {
  GeoPoint topLeft = infoboxTopLeft(portKind, position, metrics);
  return {topLeft.x, topLeft.y, metrics.boxWidth(), metrics.boxHeight()};
}

// The hit area reaches 3 above the box and 16 below it.
GeoRect infoboxHitRect(int portKind, GeoPoint position, const ArtMetrics& metrics) {
  GeoRect r = infoboxRect(portKind, position, metrics);
  return {r.x, r.y - 3, r.w, r.h + 19};
}
