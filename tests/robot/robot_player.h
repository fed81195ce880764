#pragma once
// A robot that plays a puzzle as a player would, in a real window through
// the game loop: it opens the puzzle from its select board, takes each
// module from its drawer by key and puts it down with the mouse, types each
// configuration into the module's edit panel, drags each wire from port to
// port, types the clock period into its pop-up, pans the board with the
// right button, and runs the test to the victory screen.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor_window.h"
#include "model/module.h"
#include "model/module_geometry.h"
#include "puzzles/puzzle.h"

class RobotPlayer : public EditorWindowTest {
 protected:
  // A player's play never makes the game refuse or fail at anything (the
  // window test's own check at its end). A failed walk leaves a screenshot of where it stopped.
  void TearDown() override;
  // The profile has beaten what opens the puzzle and its board; written
  // before the game starts.
  void unlock(puzzle_id puzzle);
  // From the select screen showing the puzzle's board, a click on its
  // placard; waits for the idle editor.
  void enterFromSelectScreen(puzzle_id puzzle);
  // Home, and back to the select screen.
  void leaveToSelectScreen();

  std::shared_ptr<Editor> editor() const;

  // Builds `target` on top of the machine the editor holds: the machine is
  // laid where most of the board's modules already stand in it, a board
  // module standing elsewhere is dragged to its place, the others come from
  // the drawers (a cell aside when the exact spot touches a neighbour).
  // Configurations, wires (a wire in place is carried to its new output) and
  // the clock period follow.
  // `fromPalette` names the target modules placed together from one palette
  // group, mapped to the editor's. A wire between two of them came with the
  // group: it must be there, and is never drawn.
  void build(const ModuleList& target, int clockPeriod,
             std::map<const Module*, std::shared_ptr<Module>> fromPalette = {});
  // Runs the test (or the validation) and waits for the victory screen.
  void runToVictory();
  // A victory met on the way, with the build not yet done, is put away.
  void dismissVictory();

  // Pans (right-button drag on an empty spot of the board) until the world
  // rectangle lies within the machine view, inset by margin.
  void bringIntoView(int x, int y, int w, int h, int margin = 60);
  // Key down, its text, key up, for each character.
  void typeKeys(const std::string& text);
  // Frames until the state is named name and no fade runs; false after limit.
  bool runUntil(const std::string& name, int limit = 400);
  // Drag-selects every module inside the world rectangle.
  void dragSelect(int x, int y, int w, int h);

  // The matching of target modules to the editor's.
  std::map<const Module*, std::shared_ptr<Module>> built;
  // A victory came before the machine was whole and was put away.
  bool victorySeen = false;
  // Where the machine stands on the board against its file.
  Point shift{0, 0};
  // Every module, configuration and wire of the target is on the board.
  bool complete() const;

  // Where the robot works: the machine view clear of the panels over it.
  GeoRect workArea() const;
  // Moves the mouse there in steps, a frame each.
  void quickDrag(int x, int y, int steps);

 private:
  void placeFromDrawer(const Module& target);
  void configure(const Module& target);
  void wire(const Module& target, const ModuleList& all);
  void setClockPeriod(int period);
  // A window point over the board with no module under it.
  Point emptyBoardPoint();
  std::map<int, std::pair<SDL_Scancode, int>> drawerSlots;  // kind: drawer key, slot index
  void learnDrawers();
  // A point on the module's body clear of its ports, or {-1, -1}.
  Point bodyPoint(const Module& module);
  // A point on the wire into the port clear of any port, or {-1, -1}.
  Point wirePoint(const Port* destination);
  // Drags the module by its body to (x, y).
  void moveModule(const std::shared_ptr<Module>& module, int x, int y);
  ModuleList target_;
  std::set<const Module*> paletteGroup_;  // target modules
};
