/*
 * Keeps one puzzle's machine (the module list), its clock period, the selected test's start and
 * goal memory, undo and redo stacks, and two snapshots read from the initial and successful save
 * slots. Every edit goes through performAction, undo or redo. Each one recomputes the automatic
 * clock period where the puzzle asks for it, clears the view's wire caches and rewrites the
 * working save. After each successful action, stillSolved is checked again by running the current
 * test to the end. The view is reached only through editorDisplayHooks, so an Editor also works
 * with no display attached.
 */
#include "editor/editor.h"

#include <algorithm>
#include <cstdio>

#include "editor/editor_hooks.h"
#include "model/module_defs.h"
#include "model/simulation.h"
#include "model/value.h"
#include "puzzles/chapter.h"
#include "puzzles/generators/faux_reg_variants.h"
#include "puzzles/puzzle.h"
#include "puzzles/puzzle_services.h"
#include "saves/file_utils.h"
#include "saves/machine_file.h"
#include "saves/tutorial_flags.h"
#include "base/log.h"

namespace {
// A run that neither passes nor fails within this many ticks is a failure,
// so a puzzle without a tick limit can't hang the editor.
constexpr int maxRunTicks = 1 << 20;

// Calls the hook only when one is installed, so without a view this does nothing.
void clearWirePathCache() {
  if (editorDisplayHooks().clearWirePathCache) editorDisplayHooks().clearWirePathCache();
}
}  // namespace

// Compares modules pairwise by position, so the same modules in a different order count as
// different. The counts and clock periods must match first.
bool MachineComparison::equals(const ModuleList& other, int otherPeriod) const {
  if (clockPeriod != otherPeriod || modules.size() != other.size()) return false;
  for (size_t i = 0; i < modules.size(); ++i) {
    if (!modules[i]->sameAs(other[i].get()) || !modules[i]->samePorts(other[i]->ports)) return false;
  }
  return true;
}

// stillSolved starts true only for a beaten puzzle without a tick limit. The test is selected
// before the snapshots load because loadMachine is passed currentTest. Puzzles with two or more
// tests get memory view kind 1. Single-test puzzles get 0 with a tick limit and 3 without.
Editor::Editor(int puzzleIn) : puzzle(puzzleIn) {
  stillSolved = isPuzzleBeaten(puzzle) && !puzzleHasTickLimit(puzzle);
  selectTest(1);
  loadSnapshot(saveLocationInitial);
  loadSnapshot(saveLocationSuccessful);
  if (getPuzzle(puzzle).testCount >= 2) {
    memoryViewKind = 1;
  } else {
    memoryViewKind = puzzleHasTickLimit(puzzle) ? 0 : 3;
  }
}

// Reselecting the current test returns early, which keeps the memory scroll and the cached
// textures. The simulation is built only to read the test's start memory and goal.
void Editor::selectTest(int test) {
  if (currentTest == test) return;
  currentTest = test;
  std::shared_ptr<Simulation> simulation = makePuzzleSimulation(puzzle, test, machine, clockPeriod);
  startMemory = simulation->memory();
  goalMemory = simulation->testCase().goal;
  dropCachedWireTextures();
  memoryScroll = 0;
}

// Any marshalling error ends the game after it is printed.
void Editor::saveTo(int location) {
  std::string error = saveMachine(puzzle, location, machine, clockPeriod);
  if (!error.empty()) {
    std::printf("%s\n", error.c_str());
    fatalError("marshalling error: " + error);
  }
}

// Order matters here: load, then add the credits module, then compute the auto clock period. Last,
// puzzles that are not timed are forced back to period 1, which overrides the automatic value.
void Editor::loadWorkingSave() {
  const std::string workingPath = machineFilePath(puzzle, saveLocationWorking);
  const bool hadWorkingSave = fileExists(workingPath);
  std::string error = loadMachine(machine, clockPeriod, currentTest, saveLocationWorking, puzzle);
  if (!error.empty()) {
    logRefusal("Error unmarshalling level from location 1: " + error);
    // The unreadable save was moved aside; keep what was loaded as the
    // working save so every later load (the validation worker's too) sees
    // the machine the player sees.
    if (hadWorkingSave && !fileExists(workingPath) && !getPuzzle(puzzle).hasFlag(puzzleFlagFixedMachine)) {
      std::string saveError = saveMachine(puzzle, saveLocationWorking, machine, clockPeriod);
      if (!saveError.empty()) logRefusal(saveError);
    }
  }
  if (puzzle == creditsPuzzle) addClickMeModule();
  autoClockPeriod();
  if (!getPuzzle(puzzle).hasFlag(puzzleFlagTimed)) clockPeriod = 1;
}

// The snapshot is cleared first, so a failed load leaves it empty rather than stale. Returns the
// load error, or an empty string on success.
std::string Editor::loadSnapshot(int location) {
  MachineSnapshot& snapshot = location == saveLocationSuccessful ? successfulSnapshot : initialSnapshot;
  snapshot = MachineSnapshot{};
  std::string error = loadMachine(snapshot.modules, snapshot.clockPeriod, currentTest, location, puzzle);
  if (location == saveLocationSuccessful) successfulLoaded = error.empty();
  return error;
}

// When apply fails, nothing else happens: no save, no stack change. After a successful edit, the
// redo stack is cleared because the new action starts a fresh history. stillSolved can only change
// from true to false here. The check replays the whole current test, up to maxRunTicks steps.
bool Editor::performAction(const std::shared_ptr<EditAction>& action) {
  if (!action->apply(machine, clockPeriod, currentTest)) {
    logRefusal("Could not perform action: " + action->name());
    return false;
  }
  logLine("Performed action: " + action->name());
  dropCachedWireTextures();
  autoClockPeriod();
  clearWirePathCache();
  saveTo(saveLocationWorking);
  undoStack.push_back(action);
  redoStack.clear();
  if (stillSolved && !puzzleHasTickLimit(puzzle)) stillSolved = runToCompletion() != INT_MAX;
  return true;
}

// Reverts the newest action, rewrites the working save and moves the action onto the redo stack.
// Does nothing when the undo stack is empty.
void Editor::undo() {
  if (undoStack.empty()) return;
  std::shared_ptr<EditAction> action = undoStack.back();
  action->revert(machine, clockPeriod, currentTest);
  logLine("Undid action: " + action->name());
  autoClockPeriod();
  clearWirePathCache();
  saveTo(saveLocationWorking);
  redoStack.push_back(action);
  undoStack.pop_back();
}

// Reapplies the newest undone action and moves it back to the undo stack; the result of apply is
// not checked.
void Editor::redo() {
  if (redoStack.empty()) return;
  std::shared_ptr<EditAction> action = redoStack.back();
  action->apply(machine, clockPeriod, currentTest);
  logLine("Redid action: " + action->name());
  autoClockPeriod();
  clearWirePathCache();
  saveTo(saveLocationWorking);
  undoStack.push_back(action);
  redoStack.pop_back();
}

// The period is the longest delay plus one, clamped to 1..64. For example, a delay of 10 gives 11,
// 100 gives 64, and a negative delay gives 1. The delay paths are kept for the view.
void Editor::autoClockPeriod() {
  if (!getPuzzle(puzzle).hasFlag(puzzleFlagAutoClock)) return;
  DelayPaths paths = computeDelayPaths(machine);
  longestDelay = paths.longestDelay;
  delayPaths = std::move(paths.paths);
  clockPeriod = std::min(std::max(longestDelay + 1, 1), 64);
}

// Records the result, writes the successful slot, then reads it back into successfulSnapshot so
// that matchesSnapshot and Load Successful see the new machine.
void Editor::recordSuccess(int ticks) {
  // A puzzle without tests is never won, so nothing of it is saved as won.
  if (!isPuzzlePlayable(puzzle)) return;
  if (puzzle == fauxRegPuzzle) markFauxRegConditionsDone(machine);
  recordPuzzleResult(puzzle, moduleCount(), ticks);
  saveTo(saveLocationSuccessful);
  std::string error = loadSnapshot(saveLocationSuccessful);
  // The file was just written; a failure to read it back is reported, and
  // Load Successful is then not offered, rather than ending the game.
  if (!error.empty()) logRefusal("Error loading successful after beating puzzle: " + error);
}

// Number modules count once per distinct configured value, and one with no config counts as value
// 0. For example, two other modules plus number modules set to 5, 5 and 7 give a count of 4.
int Editor::moduleCount() const {
  int count = 0;
  std::set<int> numbers;
  for (const auto& module : machine) {
    if (module->kind() != kNumberKind) {
      ++count;
      continue;
    }
    std::shared_ptr<Value> config = module->logic->configValue();
    int value = config ? config->int_value() : 0;
    if (numbers.insert(value).second) ++count;
  }
  return count;
}

// Success is checked before each step, so a machine that already succeeds returns its current
// tick. Returns INT_MAX on failure or after maxRunTicks steps without a result. The simulation is
// reset before returning.
int Editor::runToCompletion() {
  std::shared_ptr<Simulation> simulation = makePuzzleSimulation(puzzle, currentTest, machine, clockPeriod);
  int result = INT_MAX;
  for (int guard = 0; guard < maxRunTicks; ++guard) {
    if (simulation->isSuccess()) {
      result = simulation->tick();
      break;
    }
    if (simulation->isFailed()) break;
    simulation->step();
  }
  simulation->reset();
  return result;
}

// Builds a fresh simulation of the current test only to read the goal's value sets by address.
ValueHistory Editor::testGoalValues() const {
  std::shared_ptr<Simulation> simulation = makePuzzleSimulation(puzzle, currentTest, machine, clockPeriod);
  return simulation->testCase().valueSetsByAddress;
}

// For puzzles that are not timed, the current period stands in for the snapshot's, so the clock
// period alone never causes a mismatch there.
bool Editor::matchesSnapshot(int location) const {
  const MachineSnapshot& snapshot = location == saveLocationSuccessful ? successfulSnapshot : initialSnapshot;
  const int period = getPuzzle(puzzle).hasFlag(puzzleFlagTimed) ? snapshot.clockPeriod : clockPeriod;
  return MachineComparison{snapshot.modules, period}.equals(machine, clockPeriod);
}

// Each module's cells come from its geometry, which depends on whether the puzzle shows delays.
std::set<GeoPoint> Editor::occupiedCells() const {
  std::set<GeoPoint> cells;
  const bool showDelay = showsDelay(puzzle);
  for (const auto& module : machine) {
    std::set<GeoPoint> own = ModuleGeometry::of(*module, showDelay).occupiedCells(*module);
    cells.insert(own.begin(), own.end());
  }
  return cells;
}

void Editor::dropCachedWireTextures() {
  // An empty machine has nothing cached; the validation worker's Editor
  // selects its test before loading, so it never reaches the view's hook.
  if (machine.empty()) return;
  if (editorDisplayHooks().dropWireTextures) editorDisplayHooks().dropWireTextures(machine);
}

ConstContext Editor::constContext() const {
  return ConstContext{&startMemory, 0, getPuzzle(puzzle).hasFlag(puzzleFlagDelay), clockPeriod};
}

// Runs only once chapter index 3 is unlocked. Every register is removed and exactly one new one is
// appended, with a label chosen by the trailer tutorial flag.
void Editor::addClickMeModule() {
  if (!chaptersVector()[3].isUnlocked()) return;
  auto isRegister = [](const std::shared_ptr<Module>& m) { return m->kind() == kRegisterKind; };
  // Wires from a removed register would point at freed ports.
  const ConstContext context = constContext();
  // Only ports on modules that are not registers are cut, because the registers themselves are
  // erased below.
  for (const auto& module : machine) {
    if (isRegister(module)) continue;
    for (const auto& port : module->ports) {
      if (port->source && port->source->owner->kind() == kRegisterKind) {
        port->connect(nullptr, context);
        port->controlPoints.clear();
      }
    }
  }
  // The erase-remove idiom drops every register in one pass after all links to them are cut.
  machine.erase(std::remove_if(machine.begin(), machine.end(), isRegister), machine.end());
  checkTutorialIndex(25);
  const std::string label = tutorialFlags[flagUnlockedTrailerPuzzle] ? "Nice find :)" : "Click Me";
  machine.push_back(Module::create(kRegisterKind, 7712, -2608, defaultConfigFor(kRegisterKind, 74), label));
}
