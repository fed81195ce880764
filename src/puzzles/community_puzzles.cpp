/*
 * Keeps the loaded community puzzles in global tables and fills them. reloadCommunityPuzzles
 * clears the tables and loads each folder through loadCustomPuzzle. It then builds the pages,
 * reads descriptions into descriptionCache, and hands off to the placard and record code. A
 * puzzle's id is firstCommunityPuzzle plus its index in customPuzzles, so customPuzzles,
 * customPuzzleDirs and the pages are filled from one order and cleared together. Folders with
 * unusable names are skipped before they take an id; a puzzle whose tests can't load keeps its
 * row, with a reason in customPuzzleProblems. The lookups stop the game on ids that have no loaded
 * puzzle.
 */
#include "puzzles/community_puzzles.h"

#include "puzzles/character_names.h"
#include "puzzles/community_placards.h"
#include "puzzles/puzzle_services.h"
#include "saves/description_file.h"
#include "saves/file_utils.h"
#include "saves/machine_file.h"
#include "base/log.h"

std::vector<Puzzle> customPuzzles;
std::map<puzzle_id, std::string> customPuzzleDirs;
std::vector<Chapter> communityPages;

namespace {

constexpr int communityBoardNumber = 4;

// Why each puzzle that can't be played can't be.
std::map<puzzle_id, std::string> customPuzzleProblems;

// Record lines use "::" and save paths use the folder name, so names with
// control characters, ':' or '\' would break them.
bool isUsableFolderName(const std::string& folder) {
  for (char c : folder) {
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so folder names in UTF-8 are kept.
    if (u < 0x20 || u == 0x7f || c == ':' || c == '\\') return false;
  }
  return true;
}

std::string printable(const std::string& text) {
  // Works on a copy, turning control bytes into '?', so a skipped name can be logged without them.
  std::string shown = text;
  for (char& c : shown) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return shown;
}

// The puzzle's saves are files named after its key; a name longer than a
// file name can be would make every save of it fail.
bool fitsSaveFileNames(const std::string& key) {
  // The key's save file name plus the suffix of its temporary file must fit in one file name.
  return machineFileNameOfKey(key).size() + tempFileSuffix.size() <= maxFileNameBytes;
}

std::string folderKey(const std::string& folder) {
  // Only the part after the last backslash is kept: for "community\Adder" the key is "Adder", and
  // with prefix "COMM" the name becomes "COMM-Adder".
  std::size_t slash = folder.rfind('\\');
  return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

std::string joinedText(const PuzzleDescriptionText& text) {
  std::string joined;
  for (const DescriptionLine& line : text.lines) joined += line.text;
  // The last run of every line ends in "\n"; the text itself doesn't.
  while (!joined.empty() && joined.back() == '\n') joined.pop_back();
  return joined;
}

// A speaker that names no character is refused; the line says who may speak.
std::string withSpeakers(const std::string& error) {
  if (!isUnknownSpeakerError(error)) return error;
  return error + "; the speaker line must name one of: " + characterNameList();
}

void forgetCommunityPuzzles() {
  customPuzzles.clear();
  customPuzzleProblems.clear();
  customPuzzleDirs.clear();
  communityPages.clear();
  // Only cached descriptions with community ids are erased; those of the game's own puzzles stay.
  for (auto it = descriptionCache.begin(); it != descriptionCache.end();) {
    it = it->first >= firstCommunityPuzzle ? descriptionCache.erase(it) : std::next(it);
  }
}

}  // namespace

void reloadCommunityPuzzles() {
  // Order matters. Clearing first lets ids restart at firstCommunityPuzzle, the pages need the
  // full list, and the descriptions need customPuzzleDirs for their paths.
  forgetCommunityPuzzles();
  loadAllCommunityPuzzles();
  rebuildCommunityPages();
  loadCustomPuzzleDescriptions();
  placeCommunityPuzzles();
  measureCommunityPlacards();
  // The profile's records were read before these puzzles existed; read them
  // again so that community records find their rows.
  std::string error = reloadRecords();
  if (!error.empty()) logRefusal("Error reloading records after community puzzles: " + error);
}

void loadAllCommunityPuzzles() {
  // Every subdirectory gets the "COMM" prefix, and a refused folder just leaves no row.
  for (const std::string& folder : listSubdirectories(communityDirectory)) loadCustomPuzzle(folder, "COMM");
}

bool loadCustomPuzzle(const std::string& folder, const std::string& prefix) {
  if (!isUsableFolderName(folder)) {
    logRefusal("Skipping community folder with an unusable name: " + printable(folder));
    return false;
  }
  const std::string name = prefix + "-" + folderKey(folder);
  if (!fitsSaveFileNames(name)) {
    logRefusal("Skipping community folder whose name is too long for its save files: " + folder);
    return false;
  }
  // The id is taken only after both name checks and before the push below, so skipped folders use
  // no id, and the first loaded puzzle gets firstCommunityPuzzle.
  const puzzle_id id = firstCommunityPuzzle + puzzle_id(customPuzzles.size());
  CustomPuzzleMetadata meta = loadCustomPuzzleMetadata(folder + "/metadata.mmeta");
  const std::string testsPath = folder + "/tests.mtest";
  // The generator is built even when the tests file is missing; its test count is then zero, which
  // is handled below.
  auto generator = std::make_shared<CustomChallengeGenerator>(testsPath, meta.timeLimitText);

  Puzzle puzzle;
  puzzle.name = name;
  puzzle.title = meta.name;
  puzzle.testCount = generator->testCount();
  puzzle.generator = generator;
  puzzle.allowedModules = meta.modules;
  puzzle.difficulty = 0;
  puzzle.goalModules = meta.moduleGoal;
  puzzle.goalTicks = meta.tickGoal;
  puzzle.flags = meta.flags;
  puzzle.victoryText = loadCustomVictoryText(folder, puzzle);
  // A puzzle with no tests is still added, so it keeps its id and page slot. The reason is picked
  // in order: no file, then a read error, then a file that holds zero tests.
  if (puzzle.testCount == 0) {
    logRefusal("Community puzzle " + puzzle.name + " has no tests and can't be played");
    customPuzzleProblems[id] = !fileExists(testsPath)              ? "its folder has no tests.mtest"
                               : !generator->loadError().empty() ? "its tests.mtest could not be read (log.txt says why)"
                                                                 : "its tests.mtest holds no tests";
  }

  customPuzzles.push_back(std::move(puzzle));
  customPuzzleDirs[id] = folder;
  return true;
}

Description loadCustomVictoryText(const std::string& folder, const Puzzle& puzzle) {
  const std::string path = folder + "/victory.mdesc";
  // The victory text is optional: without one the dialog has no story and no
  // speaker.
  if (!fileExists(path)) return Description{};
  PuzzleDescriptionText text;
  std::string error = parseDescriptionFile(path, text);
  if (!error.empty()) {
    const std::string title = puzzle.title.empty() ? puzzle.name : puzzle.title;
    logRefusal("Error loading victory text for " + title + ": " + withSpeakers(error));
    // A broken victory text shows the error itself as the story, with speaker 0.
    return {"ERROR: " + error, 0};
  }
  const std::string joined = joinedText(text);
  // An empty text gets noSpeaker, so a file holding only a speaker line shows no speaker.
  return {joined, joined.empty() ? noSpeaker : text.speaker};
}

void loadCustomPuzzleDescriptions() {
  for (std::size_t i = 0; i < customPuzzles.size(); ++i) {
    const puzzle_id id = firstCommunityPuzzle + puzzle_id(i);
    PuzzleDescriptionText text;
    std::string error = parseDescriptionFile(customDescriptionPath(id), text);
    // A failed description is logged and left out of descriptionCache; the puzzle itself stays
    // loaded.
    if (!error.empty()) {
      logRefusal("Error loading description for " + getPuzzleTitle(id) + ": " + withSpeakers(error));
      continue;
    }
    descriptionCache[id] = std::move(text);
  }
}

void rebuildCommunityPages() {
  communityPages.clear();
  const int count = int(customPuzzles.size());
  // There are count / communityPageSize + 1 pages. So 17 puzzles give two pages, the second empty,
  // and zero puzzles still give one empty page.
  for (int page = 0; page <= count / communityPageSize; ++page) {
    Chapter chapter;
    chapter.tabButtonId = 81;
    chapter.title = communityBoardName(100 + page);
    chapter.boardNumber = communityBoardNumber;
    for (int i = page * communityPageSize; i < std::min(count, (page + 1) * communityPageSize); ++i) {
      chapter.puzzles.insert(firstCommunityPuzzle + i);
    }
    communityPages.push_back(std::move(chapter));
  }
}

std::string communityPuzzleProblem(puzzle_id id) {
  auto problem = customPuzzleProblems.find(id);
  return problem == customPuzzleProblems.end() ? std::string() : problem->second;
}

bool isCommunityPuzzleLoaded(puzzle_id id) {
  // The lower bound is checked first, so the subtraction is never negative before the cast to
  // size_t.
  return id >= firstCommunityPuzzle && std::size_t(id - firstCommunityPuzzle) < customPuzzles.size();
}

const Puzzle& getCustomPuzzle(puzzle_id id) {
  if (id < firstCommunityPuzzle) fatalError("Invalid custom puzzle ID: " + std::to_string(id));
  const std::size_t index = std::size_t(id - firstCommunityPuzzle);
  if (index >= customPuzzles.size()) {
    fatalError("Custom puzzle ID " + std::to_string(index) + "  out of loaded range " +
               std::to_string(customPuzzles.size()));
  }
  return customPuzzles[index];
}

puzzle_id findCustomPuzzleByName(const std::string& name) {
  for (std::size_t i = 0; i < customPuzzles.size(); ++i) {
    if (customPuzzles[i].name == name) return firstCommunityPuzzle + puzzle_id(i);
  }
  // 0 is below every community id, so it marks "none"; with duplicate names the lowest id wins.
  return 0;
}

std::string customPuzzleDir(puzzle_id id) {
  if (id <= firstCommunityPuzzle - 1) {
    fatalError("Can't get custom path for non-custom puzzle " + std::to_string(id));
  }
  auto dir = customPuzzleDirs.find(id);
  if (dir == customPuzzleDirs.end()) {
    // An id past the loaded range is shown by its number, since it has no title to show.
    const std::string shown = isCommunityPuzzleLoaded(id) ? getPuzzleTitle(id) : std::to_string(id);
    fatalError("Can't find path for custom puzzle " + shown);
  }
  return dir->second;
}

// Both paths go through customPuzzleDir, so an id without a folder stops the game here too.
std::string customInitialMachinePath(puzzle_id id) { return customPuzzleDir(id) + "/initial.mgrlv"; }

std::string customDescriptionPath(puzzle_id id) { return customPuzzleDir(id) + "/description.mdesc"; }
