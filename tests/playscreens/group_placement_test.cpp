// Wired groups put down in a real window: copied and pasted with Ctrl+A,
// Ctrl+C, Ctrl+V, and added to the palette and placed from its slot. A
// counter (a Latch and an Adder feeding each other, a Number, a Writer) and
// a loop-free chain (a Number doubled by an Adder into a Writer) both come
// out whole, with every wire among the copies.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor_road.h"
#include "playscreens/bar_layout.h"
#include "playscreens/module_placement_state.h"
#include "playscreens/palette_state.h"
#include "saves/palette_groups.h"
#include "saves/tutorial_flags.h"

namespace {

// Writer at (0, 0) takes the Latch's value into the slot the Latch names; the
// Adder adds the Number's 1 to the Latch: a counter.
const std::string counterMachine =
    "0451\n0.08\n-CLOCK PERIOD START-\n1\n-CLOCK PERIOD END-\n"
    "-MODULE 0 START-\n4 (Writer)\n0,0\nNAME: Writer 1\nport #0 <- module #3 port #1\n"
    "port #1 <- module #3 port #1\n-MODULE 0 END-\n"
    "-MODULE 1 START-\n1 (Number)\n-448,160\nNAME: Number 1\n-CONFIG START-\n3 1\n-CONFIG END-\n-MODULE 1 END-\n"
    "-MODULE 2 START-\n2 (Adder)\n-224,160\nNAME: Adder 1\nport #0 <- module #3 port #1\n"
    "port #1 <- module #1 port #0\n-MODULE 2 END-\n"
    "-MODULE 3 START-\n3 (Latch)\n-448,0\nNAME: Latch 1\nport #0 <- module #2 port #2\n-MODULE 3 END-\n";

struct GroupCase {
  const char* puzzle;
  size_t modules;
  size_t wires;  // among them
};
// Tests no machine here passes: a placement never ends on the victory screen.
const GroupCase groupCases[] = {{"Counts", 4, 5}, {"Chains", 3, 4}};

class GroupPlacement : public EditorRoad {
 protected:
  void prepareFolder() override {
    EditorRoad::prepareFolder();
    writeCommunityPuzzle("counts", "NAME: Counts\nMODULES: Number, Adder, Latch, Writer\n", testsExpecting({99}),
                         counterMachine);
    writeCommunityPuzzle("chains", "NAME: Chains\nMODULES: Number, Adder, Writer\n", testsExpecting({99}),
                         doublingMachine);
  }

  void TearDown() override {
    customGroups.clear();
    EditorRoad::TearDown();
  }

  // Enters the puzzle as a player who has met the copy and paste lesson (the
  // palette is on the bar).
  void enterCase(const GroupCase& c) {
    loop.reset();
    markTutorialSeen(flagEnteredCopyPasteTutorial);
    enter(puzzleNamed(c.puzzle));
    placesAtEntry = logCount("Performed action: Module Place");
    ASSERT_EQ(stateName(), "neutral");
    // Zoomed out, so a copy fits on the board below the machine.
    key(SDL_SCANCODE_PAGEUP);
    ASSERT_EQ(viewport().zoom, 2);
    ASSERT_EQ(editor()->machine.size(), c.modules);
    ASSERT_EQ(wireCount(editor()->machine), c.wires);
  }

  static size_t wireCount(const ModuleList& modules) {
    size_t n = 0;
    for (const auto& m : modules)
      for (const auto& p : m->ports) n += p->source != nullptr;
    return n;
  }

  // A spot on the board well below the machine (a copy is centred on the
  // pointer), clear of the bar.
  Point emptySpot(int dx = 0) const {
    int bottom = INT_MIN, left = INT_MAX;
    for (const auto& m : editor()->machine) {
      const GeoRect r = screen()->display.findModule(m.get())->rect();
      bottom = std::max(bottom, r.y + r.h);
      left = std::min(left, r.x);
    }
    return toScreen(left + 120 + dx, bottom + 260);
  }

  // The placed copies: the selection the placement leaves, each new module
  // wired only among the copies, as the original is.
  void expectPlacedWhole(const GroupCase& c, const std::string& returnState) {
    EXPECT_EQ(logCount("Performed action: Module Place") - placesAtEntry, 1);
    EXPECT_EQ(stateName(), returnState);
    ASSERT_EQ(editor()->machine.size(), 2 * c.modules);
    EXPECT_EQ(wireCount(editor()->machine), 2 * c.wires);
    const ModuleSelection placed = screen()->selectedModules;
    ASSERT_EQ(placed.size(), c.modules);
    size_t inside = 0;
    for (const auto& m : placed)
      for (const auto& p : m->ports) {
        if (!p->source) continue;
        EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [&](const auto& o) { return o.get() == p->source->owner; }))
            << m->getName() << " takes a wire from outside the copy";
        ++inside;
      }
    EXPECT_EQ(inside, c.wires);
    // No wire was ever missing its source on the way.
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("No infobox matching"), std::string::npos) << line;
    // Every wire is drawn, and the working save holds the whole machine.
    EXPECT_EQ(screen()->display.wires.size(), 2 * c.wires);
    EXPECT_EQ(workingSave(), machineFileText(editor()->machine, editor()->clockPeriod));
  }

  int placesAtEntry = 0;
};

TEST_F(GroupPlacement, AWiredGroupIsCopiedAndPastedWhole) {
  for (const GroupCase& c : groupCases) {
    SCOPED_TRACE(c.puzzle);
    enterCase(c);
    ctrlKey(SDL_SCANCODE_A, SDLK_a);
    ASSERT_EQ(screen()->selectedModules.size(), c.modules);
    ctrlKey(SDL_SCANCODE_C, SDLK_c);
    ASSERT_EQ(editor()->clipboard.modules.size(), c.modules);
    ASSERT_EQ(editor()->clipboard.wires.size(), c.wires);
    const Point spot = emptySpot();
    moveMouse(spot.x - 40, spot.y - 30);
    frames();
    ctrlKey(SDL_SCANCODE_V, SDLK_v);
    ASSERT_EQ(stateName(), "module_place");
    // While it follows the pointer the copy is drawn with all its wires.
    EXPECT_EQ(screen()->display.wires.size(), 2 * c.wires);
    dragTo(spot.x, spot.y);
    screenshot(std::string("pasted_group_") + c.puzzle);
    click(spot.x, spot.y);
    SCOPED_TRACE("placed");
    // The neutral editor again, the copy selected.
    expectPlacedWhole(c, "neutral");
    // The copy pasted again further along: a third group, whole.
    ctrlKey(SDL_SCANCODE_C, SDLK_c);
    const Point second = emptySpot(600);
    moveMouse(second.x, second.y);
    frames();
    ctrlKey(SDL_SCANCODE_V, SDLK_v);
    ASSERT_EQ(stateName(), "module_place");
    dragTo(second.x + 16, second.y + 16);
    click(second.x + 16, second.y + 16);
    EXPECT_EQ(editor()->machine.size(), 3 * c.modules);
    EXPECT_EQ(wireCount(editor()->machine), 3 * c.wires);
  }
}

TEST_F(GroupPlacement, AWiredGroupIsAddedToThePaletteAndPlacedFromItsSlot) {
  for (const GroupCase& c : groupCases) {
    SCOPED_TRACE(c.puzzle);
    customGroups.clear();
    enterCase(c);
    ctrlKey(SDL_SCANCODE_A, SDLK_a);
    const Point drawer = barButtonCentre(barPaletteDrawer);
    ASSERT_NE(drawer.x, -1) << "no palette on the bar";
    click(drawer.x, drawer.y);
    ASSERT_EQ(stateName(), "palette");
    // The add slot saves the selection as a group and types its name.
    const PaletteAddSlot add = currentAs<PaletteState>()->addSlot();
    click(add.x, add.y);
    ASSERT_EQ(stateName(), "palette");
    ASSERT_EQ(customGroups.size(), 1u);
    EXPECT_EQ(customGroups[0].set.modules.size(), c.modules);
    EXPECT_EQ(customGroups[0].set.wires.size(), c.wires);
    typeText("Loop");
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(customGroups[0].name, "Loop");

    const std::vector<PaletteSlot> slots = currentAs<PaletteState>()->shownSlots();
    ASSERT_EQ(slots.size(), 1u);
    click(slots[0].x, slots[0].y);
    ASSERT_EQ(stateName(), "module_place");
    EXPECT_EQ(screen()->display.wires.size(), 2 * c.wires);
    const Point spot = emptySpot();
    dragTo(spot.x, spot.y, 8);
    screenshot(std::string("palette_group_") + c.puzzle);
    click(spot.x, spot.y);
    SCOPED_TRACE("placed");
    // Back to the palette the group came from.
    expectPlacedWhole(c, "palette");
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(stateName(), "neutral");
  }
}

}  // namespace
