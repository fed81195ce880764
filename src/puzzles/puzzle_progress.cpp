// Progress rules (beaten, unlocked, perfect), result recording and the
// start-up loading of the puzzles' data.
#include <algorithm>

#include "puzzles/community_puzzles.h"
#include "puzzles/puzzle_services.h"
#include "saves/records.h"
#include "saves/tutorial_flags.h"
#include "base/log.h"

// Set by recordPuzzleResult when it creates a puzzle's first record; nothing in this file clears
// it, so it holds the most recent first win until a later one overwrites it.
puzzle_id lastNewlyBeatenPuzzle = noPuzzle;

namespace {

// Ids from firstCommunityPuzzle up count only while that community puzzle is loaded; below that an
// id must index the table, so a negative id, or one between puzzleTableSize and
// firstCommunityPuzzle, is unknown.
bool isKnownPuzzle(puzzle_id id) {
  if (id >= firstCommunityPuzzle) return isCommunityPuzzleLoaded(id);
  return id >= 0 && id < puzzleTableSize;
}
}  // namespace

bool isPuzzlePlayable(puzzle_id id) {
  if (!isKnownPuzzle(id)) return false;
  // A community puzzle whose tests could not be read has nothing to pass.
  if (id >= firstCommunityPuzzle) return getPuzzle(id).testCount > 0;
  return true;
}

// A record alone makes a table puzzle beaten; a community puzzle's record counts only while the
// puzzle is loaded with tests, so a record kept for an unloaded one does not show as a win.
bool isPuzzleBeaten(puzzle_id id) {
  if (puzzleRecords.find(id) == puzzleRecords.end()) return false;
  return id < firstCommunityPuzzle || isPuzzlePlayable(id);
}

// noRecordedValue comes back when there is no record, and also when the puzzle has no allowed
// modules, because recordPuzzleResult then never sets this value.
int getBestModules(puzzle_id id) {
  auto record = puzzleRecords.find(id);
  return record == puzzleRecords.end() ? noRecordedValue : record->second.bestModules;
}

int getBestTicks(puzzle_id id) {
  auto record = puzzleRecords.find(id);
  return record == puzzleRecords.end() ? noRecordedValue : record->second.bestTicks;
}

// A puzzle without predecessors is open from the start. A beaten puzzle stays unlocked even when
// one of its predecessors no longer counts as beaten.
bool isPuzzleUnlocked(puzzle_id id) {
  if (isPuzzleBeaten(id)) return true;
  for (puzzle_id predecessor : getPuzzle(id).predecessors) {
    if (!isPuzzleBeaten(predecessor)) return false;
  }
  return true;
}

// Only table puzzles are scanned, so a community puzzle is never anyone's successor; hidden
// puzzles are left out even when they list id.
std::set<puzzle_id> getPuzzleSuccessors(puzzle_id id) {
  std::set<puzzle_id> successors;
  const std::vector<Puzzle>& table = puzzleTable();
  for (puzzle_id other = 0; other < puzzleTableSize; ++other) {
    const Puzzle& puzzle = table[std::size_t(other)];
    if (puzzle.hasFlag(puzzleFlagHidden)) continue;
    if (puzzle.predecessors.count(id)) successors.insert(other);
  }
  return successors;
}

// A value that was never recorded passes its goal. Example: goalModules 5 with best 5 passes, but
// goalTicks 100 with best 120 fails, so the puzzle is not perfect.
bool isPuzzlePerfect(puzzle_id id) {
  if (!isPuzzleBeaten(id)) return false;
  const Puzzle& puzzle = getPuzzle(id);
  const int modules = getBestModules(id);
  const int ticks = getBestTicks(id);
  return (modules == noRecordedValue || puzzle.goalModules >= modules) &&
         (ticks == noRecordedValue || puzzle.goalTicks >= ticks);
}

// Beating either goal strictly is enough: goalModules 5 with best 4 counts even when the best
// ticks are over goalTicks.
bool isPuzzleUnderGoal(puzzle_id id) {
  if (!isPuzzleBeaten(id)) return false;
  const Puzzle& puzzle = getPuzzle(id);
  const int modules = getBestModules(id);
  const int ticks = getBestTicks(id);
  return (modules != noRecordedValue && modules < puzzle.goalModules) ||
         (ticks != noRecordedValue && ticks < puzzle.goalTicks);
}

// Fixed-machine puzzles never allow editing. Other community puzzles always do. A table puzzle
// allows it once the config tutorial was entered, on the cows puzzle itself, or after the cows
// puzzle is beaten.
bool isModuleEditUnlocked(puzzle_id id) {
  if (getPuzzle(id).hasFlag(puzzleFlagFixedMachine)) return false;
  if (id >= firstCommunityPuzzle) return true;
  if (tutorialFlags[flagEnteredConfigTutorial]) return true;
  return id == cowsPuzzle || isPuzzleBeaten(cowsPuzzle);
}

// A stored id that is unloaded, out of range or hidden gives noPuzzle, so the caller is never sent
// to a puzzle it cannot show.
puzzle_id resolveLastPuzzle(puzzle_id stored) {
  if (stored >= firstCommunityPuzzle) return isCommunityPuzzleLoaded(stored) ? stored : noPuzzle;
  if (stored < 0 || stored >= puzzleTableSize) return noPuzzle;
  return getPuzzle(stored).hasFlag(puzzleFlagHidden) ? noPuzzle : stored;
}

// The old records are dropped before the file is read again; the result is loadRecordsFile's error
// text.
std::string reloadRecords() {
  puzzleRecords.clear();
  return loadRecordsFile();
}

namespace {
std::function<void(puzzle_id)>& resultListener() {
  static std::function<void(puzzle_id)> listener;
  return listener;
}
}  // namespace

// Order matters: a new record is created first, then the bests are lowered, then the save is
// attempted, and only then is the listener told.
void recordPuzzleResult(puzzle_id id, int modules, int ticks) {
  if (!isPuzzlePlayable(id)) {
    logRefusal("Not recording a result for unplayable puzzle " + std::to_string(id));
    return;
  }
  const Puzzle& puzzle = getPuzzle(id);
  auto record = puzzleRecords.find(id);
  if (record == puzzleRecords.end()) {
    // A new record starts with both values unset and marks this puzzle as the latest first win.
    record = puzzleRecords.emplace(id, PuzzleRecord{noRecordedValue, noRecordedValue}).first;
    lastNewlyBeatenPuzzle = id;
  }
  // Modules are tracked only for puzzles that list allowed modules, and ticks only for timed ones;
  // a value that is not tracked keeps what it held.
  if (!puzzle.allowedModules.empty()) record->second.bestModules = std::min(record->second.bestModules, modules);
  if (puzzle.hasFlag(puzzleFlagTimed)) record->second.bestTicks = std::min(record->second.bestTicks, ticks);
  // The win stays in memory for the session whatever happens to the file; a
  // save that fails is logged so the lost progress can be explained.
  std::string reason;
  const std::string error = saveRecords(&reason);
  if (!error.empty()) {
    logRefusal("Error saving records: " + withReason(error, reason));
  }
  // The listener runs whether or not the save succeeded.
  if (resultListener()) resultListener()(id);
}

void setPuzzleResultListener(std::function<void(puzzle_id)> listener) { resultListener() = std::move(listener); }

// Tests are loaded first, then descriptions, then the table is checked; either load error ends the
// program with its text.
void loadPuzzleTextsAndTests() {
  std::string error = loadAllPuzzleTests();
  if (!error.empty()) fatalError("test load error: " + error);
  error = loadAllPuzzleDescriptions();
  if (!error.empty()) fatalError("puzzle description load error: " + error);
  checkPuzzleTable();
}
