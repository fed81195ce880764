// Every listed puzzle won the way a player wins it: entered from its select
// board on a profile that has just opened it, its reference machine built
// through the drawers, the mouse, the edit panel, port-to-port drags and the
// clock pop-up, then run to the victory screen, which must show the module
// count and ticks the validator gives the same machine. The palette lesson
// is built from the palette, with the counter the player goes back to build
// in its own puzzle, as its sheet asks. The game must not refuse or fail at
// anything on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "group_wiring.h"
#include "menus/puzzle_victory_state.h"
#include "model/module_defs.h"
#include "playscreens/module_placement_state.h"
#include "playscreens/palette_state.h"
#include "puzzles/puzzle_services.h"
#include "reference_corpus.h"
#include "robot_player.h"
#include "saves/palette_groups.h"

namespace fs = std::filesystem;

namespace {

constexpr puzzle_id counterPuzzle = 4;

constexpr puzzle_id paletteLesson = 24;

class Robot : public RobotPlayer, public ::testing::WithParamInterface<puzzle_id> {
 protected:
  // The palette lesson: back in the counter puzzle, the player builds the
  // counter there by hand, drag-selects it (all but the Writer) and adds it
  // to the palette; in the lesson it is placed from there, must arrive wired
  // as the counter was, and the rest is built as usual.
  void buildFromThePalette(const PuzzleMachine& machine) {
    // The sheet is read in the lesson, which sends the player back.
    enterFromSelectScreen(paletteLesson);
    ASSERT_FALSE(HasFatalFailure());
    leaveToSelectScreen();
    ASSERT_FALSE(HasFatalFailure());
    const PuzzleMachine counter = readPuzzleMachine(counterPuzzle, referenceFiles(counterPuzzle).solution);
    ASSERT_EQ(counter.error, "");
    enterFromSelectScreen(counterPuzzle);
    ASSERT_FALSE(HasFatalFailure());
    build(counter.modules, counter.clockPeriod);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(complete());
    ASSERT_EQ(stateName(), "neutral");
    GeoRect group{0, 0, 0, 0};
    bool first = true;
    for (const auto& m : editor()->machine) {
      if (m->kind() == kWriterKind) continue;
      const GeoRect r = ModuleGeometry::of(*m, false).rect(*m);
      if (first) group = r;
      const int x0 = std::min(group.x, r.x), y0 = std::min(group.y, r.y);
      group = {x0, y0, std::max(group.x + group.w, r.x + r.w) - x0, std::max(group.y + group.h, r.y + r.h) - y0};
      first = false;
    }
    bringIntoView(group.x - 24, group.y - 24, group.w + 48, group.h + 48);
    dragSelect(group.x - 20, group.y - 20, group.w + 40, group.h + 40);
    ASSERT_EQ(screen()->selectedModules.size(), 3u);
    // The counter as it goes into the palette, wired as built.
    const GroupWiring made = readGroupWiring(screen()->selectedModules);
    const Point palette = barButtonCentre(barPaletteDrawer);
    ASSERT_NE(palette.x, -1);
    click(palette.x, palette.y);
    ASSERT_EQ(stateName(), "palette");
    const PaletteAddSlot add = currentAs<PaletteState>()->addSlot();
    click(add.x, add.y);
    ASSERT_EQ(stateName(), "palette");
    ASSERT_EQ(customGroups.size(), 1u);
    key(SDL_SCANCODE_RETURN);  // the group keeps its given name
    key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(runUntil("neutral")) << stateName();
    leaveToSelectScreen();
    ASSERT_FALSE(HasFatalFailure());

    enterFromSelectScreen(paletteLesson);
    ASSERT_FALSE(HasFatalFailure());
    // Where the counter's Latch goes: the group keeps its shape.
    const Module* latch = nullptr;
    for (const auto& m : machine.modules)
      if (m->kind() == kLatchKind) latch = m.get();
    ASSERT_NE(latch, nullptr);
    const GeoRect r = ModuleGeometry::of(*latch, false).rect(*latch);
    bringIntoView(r.x - 300, r.y - 100, r.w + 500, r.h + 300);
    const Point at = toScreen(r.x + r.w / 2, r.y + r.h / 2);
    moveMouse(at.x, at.y);
    key(SDL_SCANCODE_4);
    ASSERT_EQ(stateName(), "palette");
    const std::vector<PaletteSlot> slots = currentAs<PaletteState>()->shownSlots();
    ASSERT_EQ(slots.size(), 1u);
    click(slots[0].x, slots[0].y);
    ASSERT_EQ(stateName(), "module_place");
    const ModuleSelection group3 = currentAs<ModulePlacementState>()->moving.modules;
    ASSERT_EQ(group3.size(), 3u);
    std::shared_ptr<Module> placedLatch;
    for (const auto& m : group3)
      if (m->kind() == kLatchKind) placedLatch = m;
    ASSERT_NE(placedLatch, nullptr);
    const Point cell = viewport().screenToWorld(mouse.x, mouse.y);
    const int cx = (cell.x >= 0 ? cell.x / 16 : (cell.x - 15) / 16) * 16 + (latch->x - placedLatch->x) + 8;
    const int cy = (cell.y >= 0 ? cell.y / 16 : (cell.y - 15) / 16) * 16 + (latch->y - placedLatch->y) + 8;
    const Point aim = toScreen(cx, cy);
    quickDrag(aim.x, aim.y, 2);
    click(aim.x, aim.y);
    ASSERT_EQ(stateName(), "palette") << "the group was not placed";
    for (const auto& m : group3)
      ASSERT_TRUE(std::count(editor()->machine.begin(), editor()->machine.end(), m)) << m->name << " not placed";
    // Before the robot touches it: the group arrives wired as the counter
    // it was made from, or the palette lost what the lesson is about.
    const std::string differences = groupWiringDifferences(made, readGroupWiring(group3));
    ASSERT_TRUE(differences.empty()) << "the counter placed from the palette is not wired as the one added to it "
                                     << "(the palette's group holds " << customGroups.at(0).set.wires.size()
                                     << " wires):\n"
                                     << differences;
    key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(runUntil("neutral")) << stateName();
    // The placed modules stand where the machine has its own.
    std::map<const Module*, std::shared_ptr<Module>> placed;
    for (const auto& t : machine.modules)
      for (const auto& m : group3)
        if (m->kind() == t->kind() && m->x == t->x && m->y == t->y) placed[t.get()] = m;
    ASSERT_EQ(placed.size(), 3u) << "the group landed elsewhere";
    build(machine.modules, machine.clockPeriod, placed);
  }
};

TEST_P(Robot, WinsThroughTheScreens) {
  const puzzle_id id = GetParam();
  const Puzzle& puzzle = getPuzzle(id);
  if (puzzlesUnwinnableByDesign().count(puzzle.name)) GTEST_SKIP() << puzzle.name << " can't be won";
  const ReferenceFiles files = referenceFiles(id);
  ASSERT_TRUE(fs::exists(files.solution)) << "no reference machine for " << puzzle.name;
  const ValidationVerdict verdict = validateMachineFile(id, files.solution);
  ASSERT_EQ(verdict.error, "");
  ASSERT_TRUE(verdict.won) << puzzle.name;
  const PuzzleMachine machine = readPuzzleMachine(id, files.solution);
  ASSERT_EQ(machine.error, "");

  unlock(id);
  ASSERT_FALSE(HasFatalFailure());
  if (id == paletteLesson) {
    // The profile is written before the game starts: the counter's puzzle
    // is open too.
    unlock(counterPuzzle);
    ASSERT_FALSE(HasFatalFailure());
    buildFromThePalette(machine);
  } else {
    enterFromSelectScreen(id);
    ASSERT_FALSE(HasFatalFailure());
    build(machine.modules, machine.clockPeriod);
  }
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(complete());
  runToVictory();
  ASSERT_FALSE(HasFatalFailure());
  auto* victory = currentAs<PuzzleVictoryState>();
  ASSERT_NE(victory, nullptr);
  EXPECT_EQ(victory->score.modules, verdict.modules);
  // A win on an edit (no tick limit) runs no test: no ticks.
  EXPECT_EQ(victory->score.ticks, puzzleHasTickLimit(id) ? verdict.ticks : INT_MAX);
  RecordProperty("modules", victory->score.modules);
  RecordProperty("ticks", victory->score.ticks);
  if (puzzle.name == "Wiring" || id == paletteLesson) {
    waitMs(600);  // the dialog faded in
    screenshot("robot_" + puzzle.name);
  }
}

std::string testNameOf(const ::testing::TestParamInfo<puzzle_id>& info) {
  std::string name = getPuzzle(info.param).name;
  std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
  return name;
}

#if defined(__SANITIZE_ADDRESS__)
// Sanitized, the walk is several times slower: the opening puzzles of the
// first board, a machine that is moved and rewired, the palette lesson and
// one processor stand for the rest.
std::vector<puzzle_id> walked() {
  std::vector<puzzle_id> ids;
  for (puzzle_id id : listedPuzzles()) {
    const std::string name = getPuzzle(id).name;
    if (name == "Wiring" || name == "Multiwiring" || name == "Modules" || name == "Time" || name == "Dragging" ||
        name == "Accumulate" || name == "Copying" || name == "Parallels" || name == "MicroCPU")
      ids.push_back(id);
  }
  return ids;
}
#else
std::vector<puzzle_id> walked() { return listedPuzzles(); }
#endif

INSTANTIATE_TEST_SUITE_P(Listed, Robot, ::testing::ValuesIn(walked()), testNameOf);

}  // namespace
