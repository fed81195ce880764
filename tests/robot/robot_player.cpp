/*
 * Drives the game through simulated mouse and key input to build a target machine the way a player
 * would. unlock writes the profile before the game starts, and enterFromSelectScreen opens a
 * puzzle and learns which drawer key and slot offer each module kind. build maps target modules
 * onto modules already on the board, drags strays into place, places missing ones from drawers,
 * then configures and wires them; `built` maps each target module to the board module that stands
 * for it. runToVictory runs the simulation to its last tick. After each edit, dismissVictory
 * clears a victory shown before the machine is complete, and each step checks the state name.
 */
#include "robot_player.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "editor/display.h"
#include "editor/editor.h"
#include "menus/puzzle_board.h"
#include "menus/puzzle_select_rules.h"
#include "menus/puzzle_select_state.h"
#include "menus/puzzle_victory_state.h"
#include "model/module_config.h"
#include "model/module_defs.h"
#include "model/value.h"
#include "playscreens/bar_layout.h"
#include "playscreens/dragging_play_state.h"
#include "playscreens/memory_sidebar.h"
#include "playscreens/module_chooser_state.h"
#include "playscreens/module_placement_state.h"
#include "model/simulation.h"
#include "playscreens/sim_play_state.h"
#include "playscreens/test_bottom_bar.h"
#include "playscreens/wiring_rules.h"
#include "playscreens/idle_editor_rules.h"
#include "editor/display_wire.h"
#include "puzzles/chapter.h"
#include "puzzles/puzzle_services.h"
#include "saves/tutorial_flags.h"
#include "app/startup.h"

namespace {

// unlock beats this puzzle for a profile past the first board, and the config tutorial flag is set
// from it.
constexpr puzzle_id configLesson = 50;

// The rectangle is in world coordinates, and its size depends on whether the puzzle shows delay.
GeoRect rectOf(const Module& module, puzzle_id puzzle) {
  return ModuleGeometry::of(module, showsDelay(puzzle)).rect(module);
}

// Two modules match when neither has a config value, or when both have one and their serialized
// texts are equal.
bool sameConfig(const Module& a, const Module& b) {
  const auto x = a.logic->configValue();
  const auto y = b.logic->configValue();
  if (!x || !y) return !x && !y;
  return x->serialize() == y->serialize();
}

// Compares by pointer identity and returns -1 when the port is not one of the module's.
int portIndex(const Module& module, const Port* port) {
  for (size_t i = 0; i < module.ports.size(); ++i)
    if (module.ports[i].get() == port) return int(i);
  return -1;
}

std::string where(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// Only digits, '-' and lowercase letters map to a key; any other character gives
// SDL_SCANCODE_UNKNOWN, though typeKeys still sends it as text input.
SDL_Scancode scancodeOf(char c) {
  if (c >= '1' && c <= '9') return SDL_Scancode(SDL_SCANCODE_1 + (c - '1'));
  if (c == '0') return SDL_SCANCODE_0;
  if (c == '-') return SDL_SCANCODE_MINUS;
  if (c >= 'a' && c <= 'z') return SDL_Scancode(SDL_SCANCODE_A + (c - 'a'));
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

void RobotPlayer::TearDown() {
  if (HasFailure() && loop) {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Keeps the part after the last '/': "Suite/Case/3" gives "robot_failed_3"; with no '/', rfind
    // gives npos, npos + 1 wraps to 0 and the whole name is used.
    screenshot("robot_failed_" + name.substr(name.rfind('/') + 1));
  }
  EditorWindowTest::TearDown();
}

std::shared_ptr<Editor> RobotPlayer::editor() const { return screen() ? screen()->editor : nullptr; }

void RobotPlayer::unlock(puzzle_id puzzle) {
  // Only the game writes the profile while it runs.
  ASSERT_FALSE(loop) << "the profile is written before the game starts";
  // Depth first, each unbeaten predecessor is recorded only after its own predecessors, and p
  // itself is not recorded.
  std::function<void(puzzle_id)> reach = [&](puzzle_id p) {
    for (puzzle_id before : getPuzzle(p).predecessors) {
      if (isPuzzleBeaten(before)) continue;
      reach(before);
      recordPuzzleResult(before, 99, 9999);
    }
  };
  reach(puzzle);
  const blackboard_id board = getPuzzleBoard(puzzle);
  ASSERT_NE(board, noBoard);
  const Chapter& chapter = chaptersVector()[size_t(board)];
  if (!chapter.isUnlocked()) {
    // A locked chapter is opened by beating its first listed prerequisite along with everything
    // before it.
    const puzzle_id opener = *chapter.prerequisites.begin();
    reach(opener);
    recordPuzzleResult(opener, 99, 9999);
  }
  ASSERT_TRUE(chapter.isUnlocked());
  ASSERT_TRUE(isPuzzleUnlocked(puzzle));
  // A player past the first board has had the configuration lesson.
  if (board > 0 && !isPuzzleBeaten(configLesson)) {
    reach(configLesson);
    recordPuzzleResult(configLesson, 99, 9999);
  }
  // Lessons beaten were entered: what they teach stays open.
  if (isPuzzleBeaten(configLesson)) markTutorialSeen(flagEnteredConfigTutorial);
  if (isPuzzleBeaten(copyPastePuzzle)) markTutorialSeen(flagEnteredCopyPasteTutorial);
}

bool RobotPlayer::runUntil(const std::string& name, int limit) {
  for (int i = 0; i < limit; ++i) {
    frames();
    // A state only counts as reached once its fade has ended and no next state is pending; false
    // after limit frames.
    if (stateName() == name && current()->fadeTimer == 0 && !current()->pendingNext) return true;
  }
  return false;
}

void RobotPlayer::enterFromSelectScreen(puzzle_id puzzle) {
  const blackboard_id board = getPuzzleBoard(puzzle);
  if (!loop) {
    // Without a running loop, the game starts on the select screen already showing the puzzle's
    // board.
    start(new PuzzleSelectState(firstViewport(window, renderer), ModuleSet(), board));
  } else {
    ASSERT_EQ(stateName(), "puzzle_select");
    auto* select = currentAs<PuzzleSelectState>();
    if (select->board() != board) {
      // Another board: its tab.
      for (const Button& b : select->buildButtons()) {
        // Clicks the centre of each tab button whose id is the board's tab id.
        if (b.id != chaptersVector()[size_t(board)].tabButtonId) continue;
        const SDL_Rect r = b.hitRect();
        click(r.x + r.w / 2, r.y + r.h / 2);
      }
      ASSERT_TRUE(runUntil("puzzle_select"));
      ASSERT_EQ(currentAs<PuzzleSelectState>()->board(), board);
    }
  }
  ASSERT_TRUE(runUntil("puzzle_select"));
  auto* select = currentAs<PuzzleSelectState>();
  SDL_Rect r{0, 0, 0, 0};
  for (const PuzzlePlacard& p : boardPlacards(select->board()))
    if (p.puzzle == puzzle) r = select->placardScreenRect(p);
  ASSERT_GT(r.w, 0) << "no placard for " << getPuzzle(puzzle).name;
  click(r.x + r.w / 2, r.y + r.h / 2);
  ASSERT_TRUE(runUntil("neutral")) << stateName();
  ASSERT_EQ(editor()->puzzle, puzzle);
  // Read, the sheet is folded away to leave the board clear.
  if (editor()->infoSheetOpen) {
    const SDL_Rect arrow = screen()->infoSheet.arrowRect();
    click(arrow.x + arrow.w / 2, arrow.y + arrow.h / 2);
    ASSERT_FALSE(editor()->infoSheetOpen);
  }
  // drawerSlots is relearnt on each entry, and placeFromDrawer looks up module kinds only there.
  learnDrawers();
}

void RobotPlayer::leaveToSelectScreen() {
  ASSERT_EQ(stateName(), "neutral");
  const Point home = barButtonCentre(barHome);
  ASSERT_NE(home.x, -1);
  click(home.x, home.y);
  ASSERT_TRUE(runUntil("puzzle_select")) << stateName();
}

void RobotPlayer::learnDrawers() {
  drawerSlots.clear();
  const Point keep = mouse;
  // The mouse waits near the top middle of the screen while the drawers open, and is put back
  // afterwards.
  moveMouse(viewport().screen.w / 2, 40);
  for (SDL_Scancode drawer : {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3}) {
    key(drawer);
    auto* chooser = currentAs<ModuleChooserState>();
    if (!chooser) {
      ASSERT_EQ(stateName(), "neutral");  // a lesson without drawers
      continue;
    }
    // A kind offered by several drawers keeps the last drawer and slot seen.
    for (size_t i = 0; i < chooser->slots.size(); ++i) drawerSlots[chooser->slots[i].kind] = {drawer, int(i)};
    key(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(stateName(), "neutral");
  }
  moveMouse(keep.x, keep.y);
}

void RobotPlayer::typeKeys(const std::string& text) {
  for (char c : text) {
    const SDL_Scancode code = scancodeOf(c);
    // Key down, a text input event with the character, then key up, so that both key handling and
    // text entry see each character.
    keyDown(code);
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    e.text.text[0] = c;
    send(e);
    keyUp(code);
    frames();
  }
}

GeoRect RobotPlayer::workArea() const {
  const GeoRect view = screen()->machineView(viewport());
  // Clear of the folded sheet and the map above, and the memory panel.
  const int right = view.x + view.w - 16 - (screen()->memoryPanelShown() ? MemorySidebar::width : 0);
  // With the view at x 0 and 800 wide and the memory panel hidden, the area starts at x 16 and is
  // 768 wide; its height is the view's less 186.
  return {view.x + 16, view.y + 170, right - view.x - 16, view.h - 170 - 16};
}

void RobotPlayer::quickDrag(int x, int y, int steps) {
  const Point from = mouse;
  for (int i = 1; i <= steps; ++i) {
    // Integer steps: from 0,0 to 30,9 in 3 steps gives 10,3, then 20,6, then 30,9, so the last
    // step always lands on the target.
    moveMouse(from.x + (x - from.x) * i / steps, from.y + (y - from.y) * i / steps);
    frames();
  }
}

Point RobotPlayer::emptyBoardPoint() {
  const GeoRect view = workArea();
  // Tries a 7 by 7 grid of points inside the work area, row by row. A point is free when no
  // module's rectangle, grown by 40 on every side, holds its world point.
  for (int gy = 1; gy < 8; ++gy) {
    for (int gx = 1; gx < 8; ++gx) {
      const int sx = view.x + view.w * gx / 8;
      const int sy = view.y + view.h * gy / 8;
      const Point w = viewport().screenToWorld(sx, sy);
      bool free = true;
      for (const auto& m : editor()->machine) {
        GeoRect r = rectOf(*m, editor()->puzzle);
        r = {r.x - 40, r.y - 40, r.w + 80, r.h + 80};
        if (rectContains(r, w.x, w.y)) free = false;
      }
      if (free) return {sx, sy};
    }
  }
  return {-1, -1};
}

void RobotPlayer::bringIntoView(int x, int y, int w, int h, int margin) {
  // At most 12 right-button pans, returning once the rectangle lies inside the margin or a pan
  // changes nothing; after the twelfth it returns without failing.
  for (int attempt = 0; attempt < 12; ++attempt) {
    ASSERT_EQ(stateName(), "neutral");
    const GeoRect view = workArea();
    const Point a = toScreen(x, y);
    const Point b = toScreen(x + w, y + h);
    int dx = 0, dy = 0;
    // Centre the rectangle when it is outside the inset view.
    if (a.x < view.x + margin || b.x > view.x + view.w - margin) dx = (view.x + view.w / 2) - (a.x + b.x) / 2;
    if (a.y < view.y + margin || b.y > view.y + view.h - margin) dy = (view.y + view.h / 2) - (a.y + b.y) / 2;
    if (dx == 0 && dy == 0) return;
    const Point from = emptyBoardPoint();
    ASSERT_NE(from.x, -1) << "no empty spot to pan from";
    // One drag moves at most what the view can show.
    dx = std::clamp(dx, -view.w / 2, view.w / 2);
    dy = std::clamp(dy, -view.h / 2, view.h / 2);
    // The drag's end is kept 2 pixels inside the work area.
    const Point to{std::clamp(from.x + dx, view.x + 2, view.x + view.w - 2),
                   std::clamp(from.y + dy, view.y + 2, view.y + view.h - 2)};
    const float panX = viewport().panX, panY = viewport().panY;
    press(from.x, from.y, SDL_BUTTON_RIGHT);
    frames();
    quickDrag(to.x, to.y, 2);
    release(to.x, to.y, SDL_BUTTON_RIGHT);
    frames();
    ASSERT_EQ(stateName(), "neutral");
    // The board's bounds hold the view: as near as it goes.
    if (viewport().panX == panX && viewport().panY == panY) return;
  }
}

Point RobotPlayer::bodyPoint(const Module& module) {
  const GeoRect r = rectOf(module, editor()->puzzle);
  Display& display = screen()->display;
  for (int gy = 1; gy < 8; ++gy) {
    for (int gx = 1; gx < 8; ++gx) {
      // From the middle outwards.
      const int fx = gx % 2 ? 4 + gx / 2 : 4 - gx / 2;
      const int fy = gy % 2 ? 4 + gy / 2 : 4 - gy / 2;
      const Point p = toScreen(r.x + r.w * fx / 8, r.y + r.h * fy / 8);
      if (!rectContains(workArea(), p.x, p.y)) continue;
      const auto under = display.moduleAt(viewport(), p.x, p.y);
      // The point must be on this module and off every port, so the press takes the module instead
      // of starting a wire.
      if (under.get() == &module && !display.portAt(viewport(), p.x, p.y)) return p;
    }
  }
  return {-1, -1};
}

void RobotPlayer::moveModule(const std::shared_ptr<Module>& module, int x, int y) {
  // Far moves go in hops the view can show; the last one ends on the spot.
  for (int hop = 0; hop < 12 && (module->x != x || module->y != y); ++hop) {
    const GeoRect area = workArea();
    // A third of the work area, in world units, rounded down to whole cells of 16: 768 wide at
    // zoom 2 gives 256 * 2 = 512.
    const int reachX = area.w / 3 * viewport().zoom / 16 * 16;
    const int reachY = area.h / 3 * viewport().zoom / 16 * 16;
    const int toX = module->x + std::clamp(x - module->x, -reachX, reachX);
    const int toY = module->y + std::clamp(y - module->y, -reachY, reachY);
    const GeoRect r = rectOf(*module, editor()->puzzle);
    const int x0 = std::min(r.x, toX), y0 = std::min(r.y, toY);
    // Both the module's rectangle now and its rectangle at the hop's end must be in view.
    bringIntoView(x0, y0, std::max(r.x, toX) + r.w - x0, std::max(r.y, toY) + r.h - y0, 20);
    if (HasFatalFailure()) return;
    const Point from = bodyPoint(*module);
    ASSERT_NE(from.x, -1) << "no free spot on " << module->name;
    // The screen offset is the world offset divided by zoom.
    const Point to{from.x + (toX - module->x) / viewport().zoom, from.y + (toY - module->y) / viewport().zoom};
    press(from.x, from.y);
    frames();
    quickDrag(to.x, to.y, 3);
    ASSERT_EQ(stateName(), "drag-module");
    // As when placing: shown red where it would touch another, it goes to
    // the nearest free cell.
    auto* dragging = currentAs<DraggingPlayState>();
    Point aim{toX, toY};
    bool free = dragging->moving.clashing(screen()->display).empty();
    // Tries cells 16 apart, up to 6 away, in the order +y, +x, -y, -x; aim follows the world spot
    // for each try.
    for (int step = 1; step <= 6 && !free; ++step) {
      for (const Point& d : std::initializer_list<Point>{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}) {
        quickDrag(to.x + d.x * 16 * step / viewport().zoom, to.y + d.y * 16 * step / viewport().zoom, 1);
        aim = {toX + d.x * 16 * step, toY + d.y * 16 * step};
        free = dragging->moving.clashing(screen()->display).empty();
        if (free) break;
      }
    }
    ASSERT_TRUE(free) << "no room near " << where(toX, toY);
    release(mouse.x, mouse.y);
    frames();
    dismissVictory();
    // A victory still shown after dismissVictory means the machine is complete, which is allowed.
    if (stateName() != "puzzle-victory") ASSERT_EQ(stateName(), "neutral");
    ASSERT_TRUE(module->x == aim.x && module->y == aim.y)
        << module->name << " dropped at " << where(module->x, module->y) << ", not " << where(aim.x, aim.y);
    // Put aside on its last hop, it stays there.
    if ((aim.x != x || aim.y != y) && toX == x && toY == y) return;
  }
  // Reached after arriving, or after 12 hops that did not arrive.
  EXPECT_TRUE(module->x == x && module->y == y)
      << module->name << " left at " << where(module->x, module->y) << ", not " << where(x, y);
}

Point RobotPlayer::wirePoint(const Port* destination) {
  Display& display = screen()->display;
  // Tries the points at 1/4, 1/2 and 3/4 of each drawn segment of the wire into the port. It takes
  // the first where the hit test finds this wire and no port.
  for (DisplayWire& w : display.wires) {
    if (w.destinationPort() != destination) continue;
    const std::vector<GeoPoint> points = w.drawnPoints();
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      for (int f = 1; f < 4; ++f) {
        const Point p = toScreen(points[k].x + (points[k + 1].x - points[k].x) * f / 4,
                                 points[k].y + (points[k + 1].y - points[k].y) * f / 4);
        if (display.wireAt(viewport(), p.x, p.y) == &w && !display.portAt(viewport(), p.x, p.y)) return p;
      }
    }
  }
  return {-1, -1};
}

void RobotPlayer::dragSelect(int x, int y, int w, int h) {
  const Point a = toScreen(x, y);
  const Point b = toScreen(x + w, y + h);
  press(a.x, a.y);
  frames();
  // A band starts from a press held a moment.
  clock->advance(pressToBandMs);
  quickDrag(b.x, b.y, 3);
  release(b.x, b.y);
  frames();
  ASSERT_EQ(stateName(), "neutral");
}

bool RobotPlayer::complete() const {
  // A port unconnected in the target must be unconnected on the board; a connected one must be fed
  // by the built counterpart of the target's source port, at the same port index.
  if (built.size() != target_.size() || editor()->machine.size() != target_.size()) return false;
  for (const auto& t : target_) {
    const auto& mine = built.at(t.get());
    if (!sameConfig(*mine, *t)) return false;
    for (size_t i = 0; i < t->ports.size(); ++i) {
      const Port* source = t->ports[i]->source;
      const Port* have = mine->ports[i]->source;
      if (!source || !have) {
        if (source != have) return false;
        continue;
      }
      const Module* owner = nullptr;
      for (const auto& m : target_)
        if (m.get() == source->owner) owner = m.get();
      if (!owner || built.at(owner)->ports[size_t(portIndex(*owner, source))].get() != have) return false;
    }
  }
  return true;
}

void RobotPlayer::dismissVictory() {
  if (stateName() != "puzzle-victory") return;
  // The edit that finished the machine won: the victory stays.
  if (complete()) return;
  // Reached only when the victory came before every target module was built, configured and wired.
  victorySeen = true;
  waitMs(450);
  key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(runUntil("neutral")) << stateName();
}

void RobotPlayer::placeFromDrawer(const Module& target) {
  const auto slot = drawerSlots.find(target.kind());
  ASSERT_NE(slot, drawerSlots.end()) << "no drawer offers " << getModuleTypeName(target.kind());
  GeoRect r = rectOf(target, editor()->puzzle);
  // shift is the offset build chose between the target and the board.
  r.x += shift.x;
  r.y += shift.y;
  bringIntoView(r.x, r.y, r.w, r.h);
  if (HasFatalFailure()) return;
  // The mouse waits over the place before the drawer opens.
  const Point at = toScreen(r.x + r.w / 2, r.y + r.h / 2);
  moveMouse(at.x, at.y);
  key(slot->second.first);
  ASSERT_EQ(stateName(), "module-chooser");
  key(SDL_Scancode(moduleHotkey(target.kind())));
  ASSERT_EQ(stateName(), "module_place");
  auto* placing = currentAs<ModulePlacementState>();
  ASSERT_EQ(placing->moving.modules.size(), 1u);
  const std::shared_ptr<Module> fresh = *placing->moving.modules.begin();
  // The module moves by whole cells with the mouse: aim the cell that puts
  // its corner on the target's.
  const Point cell = viewport().screenToWorld(mouse.x, mouse.y);
  // The cell under the mouse, moved by the distance from the fresh module's corner to the
  // target's, plus 8 to aim a cell's middle. With the mouse at world 100,37, the cell is 96,32;
  // with target x 200 and fresh x 180, cx = 96 + 20 + 8 = 124.
  const int cx = int(std::floor(cell.x / 16.0)) * 16 + (target.x + shift.x - fresh->x) + 8;
  const int cy = int(std::floor(cell.y / 16.0)) * 16 + (target.y + shift.y - fresh->y) + 8;
  // Modules may not be put down touching another, as a file may hold them:
  // a module shown red there goes to the nearest free cell instead, as a
  // player would put it.
  static const Point away[] = {{0, 0},  {0, 1},  {1, 0},  {0, -1}, {-1, 0},
                               {1, 1},  {-1, 1}, {1, -1}, {-1, -1}};
  // Where the module's corner goes: the target's, or the free cell aside.
  Point aim{target.x + shift.x, target.y + shift.y};
  bool free = false;
  for (int step = 1; step <= 4 && !free; ++step) {
    for (const Point& d : away) {
      // The first ring tries all nine offsets including the spot itself; later rings skip it, out
      // to 4 cells away.
      if (step > 1 && d.x == 0 && d.y == 0) continue;
      const Point shifted = toScreen(cx + d.x * 16 * step, cy + d.y * 16 * step);
      quickDrag(shifted.x, shifted.y, 1);
      if (!placing->moving.clashing(screen()->display).empty()) continue;
      aim = {target.x + shift.x + d.x * 16 * step, target.y + shift.y + d.y * 16 * step};
      free = true;
      break;
    }
  }
  ASSERT_TRUE(free) << "no room near " << target.x << "," << target.y;
  // A press puts it down; the release goes to the drawer it returns to.
  click(mouse.x, mouse.y);
  ASSERT_NE(stateName(), "module_place") << "refused at " << target.x << "," << target.y;
  ASSERT_TRUE(std::count(editor()->machine.begin(), editor()->machine.end(), fresh)) << "not placed";
  ASSERT_TRUE(fresh->x == aim.x && fresh->y == aim.y) << getModuleTypeName(target.kind()) << " put down at "
                                                      << where(fresh->x, fresh->y) << ", not " << where(aim.x, aim.y);
  built[&target] = fresh;
  // If putting it down leaves the drawer open, Escape closes it.
  if (stateName() == "module-chooser") key(SDL_SCANCODE_ESCAPE);
  dismissVictory();
  if (stateName() != "puzzle-victory") ASSERT_EQ(stateName(), "neutral");
}

void RobotPlayer::configure(const Module& target) {
  const std::shared_ptr<Module> mine = built.at(&target);
  if (sameConfig(*mine, target)) return;
  const auto value = target.logic->configValue();
  // Only numeric values can be typed, as their int_value.
  ASSERT_TRUE(value && value->asNumeric()) << "can't type " << getModuleTypeName(target.kind()) << " "
                                           << (value ? value->serialize() : "");
  const GeoRect r = rectOf(*mine, editor()->puzzle);
  // The height is capped at 160, so a tall module only needs its top part in view.
  bringIntoView(r.x, r.y, r.w, std::min(r.h, 160), 20);
  if (HasFatalFailure()) return;
  Point at = bodyPoint(*mine);
  // With no free body point, the module's centre is clicked instead.
  if (at.x == -1) at = moduleCentre(*mine);
  click(at.x, at.y, SDL_BUTTON_RIGHT);
  ASSERT_EQ(stateName(), "module-edit");
  typeKeys(std::to_string(value->int_value()));
  key(SDL_SCANCODE_RETURN);
  dismissVictory();
  if (stateName() != "puzzle-victory") ASSERT_EQ(stateName(), "neutral");
  ASSERT_TRUE(sameConfig(*mine, target)) << mine->name << " holds "
                                         << mine->logic->configValue()->serialize();
}

void RobotPlayer::wire(const Module& target, const ModuleList& all) {
  const std::shared_ptr<Module> mine = built.at(&target);
  for (size_t i = 0; i < target.ports.size(); ++i) {
    const Port* source = target.ports[i]->source;
    if (!source) continue;
    const Module* sourceModule = nullptr;
    for (const auto& m : all)
      if (m.get() == source->owner) sourceModule = m.get();
    ASSERT_NE(sourceModule, nullptr);
    const std::shared_ptr<Module> theirs = built.at(sourceModule);
    const Port* from = mine->ports[i].get();
    // from is the input on the board's module, and to is the output at the index the source port
    // holds on the target's source module.
    const Port* to = theirs->ports[size_t(portIndex(*sourceModule, source))].get();
    // When both modules came from the same palette group, the wire is checked but never drawn.
    if (paletteGroup_.count(&target) && paletteGroup_.count(sourceModule)) {
      // Drawn here, a wire the palette lost would go unnoticed.
      ASSERT_TRUE(from->source == to)
          << mine->name << " port " << i << " '" << from->name() << "' came from the palette "
          << (from->source ? "fed by " + from->source->describe() : "unconnected") << "; the machine has it fed by "
          << theirs->name << " port " << portIndex(*theirs, to) << " '" << to->name()
          << "', placed with it from the same group, and the robot draws no wire among modules placed together "
             "from the palette";
      continue;
    }
    if (from->source == to) continue;  // formed where the ports met
    const GeoRect a = rectOf(*mine, editor()->puzzle);
    const GeoRect b = rectOf(*theirs, editor()->puzzle);
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    const GeoRect view = workArea();
    // The world span divided by zoom must fit the work area less 60 pixels. Zoom 1 that does not
    // fit goes to 2, and zoom 2 goes back to 1 when the span would fit at zoom 1.
    const bool fits = (x1 - x0) / viewport().zoom < view.w - 60 && (y1 - y0) / viewport().zoom < view.h - 60;
    if (!fits && viewport().zoom == 1) key(SDL_SCANCODE_PAGEUP);  // zoomed out
    if (fits && viewport().zoom == 2 && (x1 - x0) < view.w - 60 && (y1 - y0) < view.h - 60)
      key(SDL_SCANCODE_PAGEDOWN);
    bringIntoView(x0, y0, x1 - x0, y1 - y0, 20);
    if (HasFatalFailure()) return;
    Point p = portCentre(from);
    const Point q = portCentre(to);
    // When the input already has a wire, the drag starts on that wire instead of at the port.
    if (from->source) {
      // A wire in place is taken by its middle and carried to the output.
      p = wirePoint(from);
      ASSERT_NE(p.x, -1) << "no spot on the wire into " << mine->name << " port " << i;
    }
    press(p.x, p.y);
    frames();
    ASSERT_EQ(stateName(), "wire") << mine->name << " port " << i;
    quickDrag(q.x, q.y, 3);
    // A hand takes longer than a frame or three: a wire let go sooner stays
    // on the mouse.
    clock->advance(wireLiftDelayMs);
    release(q.x, q.y);
    frames();
    dismissVictory();
    if (stateName() != "puzzle-victory") ASSERT_EQ(stateName(), "neutral");
    ASSERT_EQ(from->source, to) << mine->name << " port " << i << " from " << theirs->name;
  }
}

void RobotPlayer::setClockPeriod(int period) {
  const Point clockAt = barButtonCentre(barClock);
  ASSERT_NE(clockAt.x, -1) << "no clock button";
  click(clockAt.x, clockAt.y);
  ASSERT_EQ(stateName(), "clock-edit");
  typeKeys(std::to_string(period));
  key(SDL_SCANCODE_RETURN);
  dismissVictory();
  ASSERT_EQ(stateName(), "neutral");
  // Reaching neutral is not enough: the editor must hold the typed period.
  ASSERT_EQ(editor()->clockPeriod, period);
}

void RobotPlayer::build(const ModuleList& target, int clockPeriod,
                        std::map<const Module*, std::shared_ptr<Module>> fromPalette) {
  // Modules placed from the palette count as built already, and paletteGroup_ keeps them so that
  // wire checks their wires instead of drawing them.
  built = std::move(fromPalette);
  target_ = target;
  paletteGroup_.clear();
  for (const auto& [t, m] : built) paletteGroup_.insert(t);
  // The machine may stand anywhere on the board: where most of the board's
  // own modules already stand in it.
  shift = {0, 0};
  // Every board and target module pair of the same kind proposes an offset, scored by how many
  // target modules it puts on a board module of their kind. best starts at -1, so the first pair
  // always wins, and an empty board keeps 0,0.
  int best = -1;
  for (const auto& m : editor()->machine) {
    for (const auto& t : target) {
      if (t->kind() != m->kind()) continue;
      const Point d{m->x - t->x, m->y - t->y};
      int count = 0;
      for (const auto& m2 : editor()->machine)
        for (const auto& t2 : target)
          count += t2->kind() == m2->kind() && m2->x == t2->x + d.x && m2->y == t2->y + d.y;
      // Ties keep the machine where it is.
      if (count > best || (count == best && d.x == 0 && d.y == 0)) {
        best = count;
        shift = d;
      }
    }
  }
  // What the board holds already.
  std::set<Module*> taken;
  for (const auto& [t, m] : built) taken.insert(m.get());
  for (const auto& t : target) {
    if (built.count(t.get())) continue;
    for (const auto& m : editor()->machine) {
      // Each board module stands for at most one target module.
      if (taken.count(m.get()) || m->kind() != t->kind() || m->x != t->x + shift.x || m->y != t->y + shift.y)
        continue;
      built[t.get()] = m;
      taken.insert(m.get());
      break;
    }
  }
  // A module of the board that stands elsewhere in the machine is dragged there.
  for (const auto& m : ModuleList(editor()->machine)) {
    if (taken.count(m.get())) continue;
    for (const auto& t : target) {
      if (built.count(t.get()) || t->kind() != m->kind()) continue;
      moveModule(m, t->x + shift.x, t->y + shift.y);
      if (HasFatalFailure()) return;
      built[t.get()] = m;
      taken.insert(m.get());
      break;
    }
  }
  // Any board module still unmatched fails the build.
  for (const auto& m : editor()->machine)
    ASSERT_TRUE(taken.count(m.get())) << "the board holds " << m->name << " that the machine has not";

  // Nearest to what stands first, so the board's bounds grow towards each.
  std::vector<const Module*> toPlace;
  for (const auto& t : target)
    if (!built.count(t.get())) toPlace.push_back(t.get());
  while (!toPlace.empty()) {
    auto distance = [&](const Module* t) {
      long best = LONG_MAX;
      for (const auto& [other, m] : built)
        best = std::min(best, long(std::abs(m->x - t->x - shift.x) + std::abs(m->y - t->y - shift.y)));
      return best;
    };
    auto next = std::min_element(toPlace.begin(), toPlace.end(),
                                 [&](const Module* a, const Module* b) { return distance(a) < distance(b); });
    const Module* t = *next;
    toPlace.erase(next);
    // A victory still shown here means the machine is complete, so building stops.
    if (stateName() == "puzzle-victory") return;
    placeFromDrawer(*t);
    if (HasFatalFailure()) return;
  }
  for (const auto& t : target) {
    if (stateName() == "puzzle-victory") return;
    configure(*t);
    if (HasFatalFailure()) return;
  }
  for (const auto& t : target) {
    if (stateName() == "puzzle-victory") return;
    wire(*t, target);
    if (HasFatalFailure()) return;
  }
  if (stateName() == "puzzle-victory") return;
  // Puts the view back to zoom 1.
  if (viewport().zoom == 2) key(SDL_SCANCODE_PAGEDOWN);
  const Puzzle& puzzle = getPuzzle(editor()->puzzle);
  // The clock is only set on timed puzzles without an automatic clock, and only when the period
  // differs.
  if (puzzle.hasFlag(puzzleFlagTimed) && !puzzle.hasFlag(puzzleFlagAutoClock) && editor()->clockPeriod != clockPeriod)
    setClockPeriod(clockPeriod);
}

void RobotPlayer::runToVictory() {
  if (stateName() == "puzzle-victory") return;
  ASSERT_EQ(stateName(), "neutral");
  key(SDL_SCANCODE_TAB);
  if (stateName() == "validate") {
    // Validation may take up to 20000 frames before the simulation runs.
    ASSERT_TRUE(runUntil("sim", 20000)) << stateName();
  }
  ASSERT_TRUE(runUntil("sim")) << stateName();
  auto* sim = currentAs<SimPlayState>();
  ASSERT_NE(sim, nullptr);
  // T opens the tick entry: the last tick, and Return goes there.
  keyDown(SDL_SCANCODE_T, SDLK_t);
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_TEXTINPUT;
  e.text.text[0] = 't';
  send(e);
  keyUp(SDL_SCANCODE_T, SDLK_t);
  frames();
  // Types the slider's tick limit, then waits up to 600 frames for victory.
  typeKeys(std::to_string(sim->bar().tickSlider.tickLimit));
  key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(runUntil("puzzle-victory", 600)) << stateName() << " at tick " << sim->simulation->tick();
}
