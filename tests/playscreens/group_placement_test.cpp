// Wired groups put down in a real window: copied and pasted with Ctrl+A,
// Ctrl+C, Ctrl+V, and added to the palette and placed from its slot. A
// counter (a Latch and an Adder feeding each other, a Number, a Writer) and
// a loop-free chain (a Number doubled by an Adder into a Writer) both come
// out whole: every port of every copy takes the copy of its original's
// source, and the originals are left as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

// The index of port among its owner's ports.
int portIndexOf(const Port* port) { return port->owner->portIndex(port, false); }

// The modules as they stand, to tell later whether they changed: each one's
// name, kind, place and configuration, and the source of each of its ports
// ("-" when none) by module name and port index.
struct Snapshot {
  ModuleList modules;
  std::vector<std::string> lines;
};

Snapshot snapshotOf(const ModuleList& modules) {
  Snapshot s{modules, {}};
  for (const auto& m : modules) {
    std::string config = m->logic->configDescription();
    if (!config.empty() && config.back() == '\n') config.pop_back();
    std::string line = m->name + " (kind " + std::to_string(m->kind()) + ") at " + std::to_string(m->x) + "," +
                       std::to_string(m->y) + " config " + config + ":";
    for (const auto& p : m->ports)
      line += " " + (p->source ? p->source->owner->name + "." + std::to_string(portIndexOf(p->source)) : "-");
    s.lines.push_back(line);
  }
  return s;
}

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

  // A spot on the board well below the machine, or above it (a copy is
  // centred on the pointer), clear of the bar and the puzzle's sheet.
  Point emptySpot(bool above = false) const {
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX;
    for (const auto& m : editor()->machine) {
      const GeoRect r = screen()->display.findModule(m.get())->rect();
      top = std::min(top, r.y);
      bottom = std::max(bottom, r.y + r.h);
      left = std::min(left, r.x);
    }
    return toScreen(left + 120, above ? top - 260 : bottom + 260);
  }

  // The modules of copies paired with the originals they copy: the one of
  // the same kind at the same place from its group's top left corner.
  static std::map<const Module*, const Module*> matchCopies(const ModuleList& originals,
                                                           const ModuleSelection& copies) {
    auto corner = [](const auto& group) {
      GeoPoint at{INT_MAX, INT_MAX};
      for (const auto& m : group) at = {std::min(at.x, m->x), std::min(at.y, m->y)};
      return at;
    };
    const GeoPoint from = corner(originals), to = corner(copies);
    std::map<const Module*, const Module*> copyOf;
    for (const auto& o : originals) {
      const Module* found = nullptr;
      for (const auto& m : copies)
        if (m->kind() == o->kind() && m->x - to.x == o->x - from.x && m->y - to.y == o->y - from.y) {
          EXPECT_EQ(found, nullptr) << o->name << " has two copies";
          found = m.get();
        }
      EXPECT_NE(found, nullptr) << o->name << " has no copy";
      EXPECT_TRUE(std::none_of(originals.begin(), originals.end(), [&](const auto& x) { return x.get() == found; }))
          << o->name << " counts as its own copy";
      if (found) copyOf[o.get()] = found;
    }
    return copyOf;
  }

  // Every port of every copy takes the copy of the source its original's
  // port takes, at the same port index; unconnected stays unconnected.
  static void expectWiredAs(const ModuleList& originals, const ModuleSelection& copies) {
    const std::map<const Module*, const Module*> copyOf = matchCopies(originals, copies);
    ASSERT_EQ(copyOf.size(), originals.size());
    for (const auto& o : originals) {
      const Module* copy = copyOf.at(o.get());
      ASSERT_EQ(copy->ports.size(), o->ports.size()) << o->name;
      for (size_t i = 0; i < o->ports.size(); ++i) {
        const Port* source = o->ports[i]->source;
        const Port* want = nullptr;
        if (source) {
          ASSERT_TRUE(copyOf.count(source->owner)) << o->name << " takes a wire from outside its group";
          want = copyOf.at(source->owner)->ports[size_t(portIndexOf(source))].get();
        }
        const Port* got = copy->ports[i]->source;
        EXPECT_EQ(got, want) << copy->name << " (the copy of " << o->name << ") port " << i << " takes "
                             << (got ? got->owner->name + "." + std::to_string(portIndexOf(got)) : "nothing")
                             << ", not "
                             << (want ? want->owner->name + "." + std::to_string(portIndexOf(want)) : "nothing");
      }
    }
  }

  // The modules of before still in the machine, as they were.
  void expectUnchanged(const Snapshot& before) const {
    for (const auto& m : before.modules)
      EXPECT_NE(std::find(editor()->machine.begin(), editor()->machine.end(), m), editor()->machine.end())
          << m->name << " left the machine";
    EXPECT_EQ(snapshotOf(before.modules).lines, before.lines);
  }

  // The placed copies of originals, the machine before the placement being
  // `before` and `groups` copies of the case's group in all: the selection
  // the placement leaves, wired port by port as the originals are, and the
  // modules that were there before left alone.
  void expectPlacedWhole(const GroupCase& c, const std::string& returnState, const ModuleList& originals,
                         const Snapshot& before, size_t groups = 2) {
    EXPECT_EQ(logCount("Performed action: Module Place") - placesAtEntry, int(groups) - 1);
    EXPECT_EQ(stateName(), returnState);
    ASSERT_EQ(editor()->machine.size(), groups * c.modules);
    EXPECT_EQ(wireCount(editor()->machine), groups * c.wires);
    expectUnchanged(before);
    const ModuleSelection placed = screen()->selectedModules;
    ASSERT_EQ(placed.size(), c.modules);
    expectWiredAs(originals, placed);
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
    EXPECT_EQ(screen()->display.wires.size(), groups * c.wires);
    EXPECT_EQ(workingSave(), machineFileText(editor()->machine, editor()->clockPeriod));
  }

  int placesAtEntry = 0;
};

TEST_F(GroupPlacement, AWiredGroupIsCopiedAndPastedWhole) {
  for (const GroupCase& c : groupCases) {
    SCOPED_TRACE(c.puzzle);
    enterCase(c);
    const ModuleList originals = editor()->machine;
    const Snapshot before = snapshotOf(originals);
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
    expectPlacedWhole(c, "neutral", originals, before);
    // The copy pasted again above the machine (below the first copy there
    // is no room left over the bar): a third group, whole, and both groups
    // before it left alone.
    const ModuleList firstCopy(screen()->selectedModules.begin(), screen()->selectedModules.end());
    const Snapshot beforeSecond = snapshotOf(editor()->machine);
    ctrlKey(SDL_SCANCODE_C, SDLK_c);
    const Point second = emptySpot(true);
    moveMouse(second.x, second.y);
    frames();
    ctrlKey(SDL_SCANCODE_V, SDLK_v);
    ASSERT_EQ(stateName(), "module_place");
    dragTo(second.x + 16, second.y + 16);
    click(second.x + 16, second.y + 16);
    SCOPED_TRACE("placed again");
    expectPlacedWhole(c, "neutral", firstCopy, beforeSecond, 3);
  }
}

TEST_F(GroupPlacement, AWiredGroupIsAddedToThePaletteAndPlacedFromItsSlot) {
  for (const GroupCase& c : groupCases) {
    SCOPED_TRACE(c.puzzle);
    customGroups.clear();
    enterCase(c);
    const ModuleList originals = editor()->machine;
    const Snapshot before = snapshotOf(originals);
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
    expectPlacedWhole(c, "palette", originals, before);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(stateName(), "neutral");
  }
}

}  // namespace
