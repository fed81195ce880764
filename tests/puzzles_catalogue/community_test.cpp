/*
 * Exercises how community puzzles are read from folders under community/ and how the rest of the
 * game then uses them. The fixture-backed tests write data files, call reloadCommunityPuzzles, and
 * then check puzzle lookups, pages, records, save file names and the lines written to log.txt.
 * Puzzles get ids from 10000 upward, in folder-name order: alpha before beta, fine before told.
 * Several tests loop over cases and clear the community folder or log.txt before each one, so one
 * case cannot leave files or log lines for the next.
 */
#include <cstdio>
#include <fstream>
#include <set>

#include "catalogue_fixture.h"
#include "base/utf8_text.h"
#include "puzzles/character_names.h"
#include "puzzles/community_placards.h"
#include "model/contexts.h"
#include "model/memory.h"
#include "model/module.h"
#include "model/module_defs.h"
#include "model/simulation.h"
#include "model/value.h"
#include "puzzles/community_puzzles.h"
#include "puzzles/puzzle_services.h"
#include "saves/file_utils.h"
#include "saves/description_file.h"
#include "saves/machine_file.h"
#include "saves/records.h"

namespace {

using Community = CatalogueTest;

// A minimal tests file holding one readable test, used as the default so a folder counts as
// playable unless a test says otherwise.
const std::string oneTest = "PUZZTEST\n0.01\nSTART\nLIMIT: 3\nEXPECTED\n0: 1\nEND\n";

// An empty metadata or tests argument writes no file, which lets a case stand for a folder that
// lacks one.
void addFolder(const std::string& name, const std::string& metadata, const std::string& tests = oneTest) {
  const std::string folder = "community/" + name;
  if (!metadata.empty()) writeDataFile(folder + "/metadata.mmeta", metadata);
  if (!tests.empty()) writeDataFile(folder + "/tests.mtest", tests);
  // Creating the parents of a dummy child path makes the folder itself, so the folder exists even
  // when neither file was written.
  makeParentDirectories(folder + "/x");
}

// Prefixes the magic line and the 0.01 version the loader accepts; the cases below show other
// versions and magic strings being refused.
std::string meta(const std::string& lines) { return "METADATA\n0.01\n" + lines; }

TEST_F(Community, MetadataFilesGiveTheirFields) {
  struct Case {
    // Each case pairs one metadata text with every field the loader should return and the log
    // lines it should write.
    std::string text;  // empty: no file
    std::string name;
    std::set<int> modules;
    std::string ticks;
    int moduleGoal, tickGoal, flags;
    std::vector<std::string> logLines;
  };
  // Worked example: "TICKGOAL: about 40 ticks" gives 40, "x- 7" gives 7, while "a-b -7" counts as
  // negative, so a minus is only taken when it directly precedes the digits.
  const Case cases[] = {
      {meta("# comment\n\nNAME: Adder Fun\nMODULES: Adder, Latch\nTICKS: Two ticks.\nMODULEGOAL: 5\nTICKGOAL: 12\n"),
       "Adder Fun", {2, 3}, "Two ticks.", 5, 12, 0, {}},
      {"", "", {}, "", 0, 0, 0, {"No metadata file found at community/p/metadata.mmeta"}},
      {"METADATA\nBUGGY\nNAME: x\n", "", {}, "", 0, 0, 0,
       {"Invalid metadata file community/p/metadata.mmeta (unknown version BUGGY)"}},
      {"METADATA\n0.02\n", "", {}, "", 0, 0, 0, {"Invalid metadata file community/p/metadata.mmeta (unknown version 0.02)"}},
      {"METADATUM\n0.01\n", "", {}, "", 0, 0, 0,
       {"Invalid metadata file community/p/metadata.mmeta (magic string 'METADATA' not found)"}},
      {meta("NAME: 123456789012345678901234567890\n"), "123456789012345678901234", {}, "", 0, 0, 0, {}},
      {meta("MODULES: Adder, Frobnicator\n"), "", {2}, "", 0, 0, 0,
       {"Unknown module name in line 'MODULES: Adder, Frobnicator': Frobnicator"}},
      {meta("DELAY\nMODULES: Register\n"), "", {12}, "", 0, 0, 6, {}},
      {meta("delay\nMODULES: Adder\n"), "", {2}, "", 0, 0, 2, {}},
      {meta("AUTOCLOCK\n"), "", {}, "", 0, 0, 30, {}},
      {meta("FASTFORWARD\nNO_CONFIG\n"), "", {}, "", 0, 0, 42, {}},
      {meta("TICKGOAL: -5\n"), "", {}, "", 0, 0, 0, {"Par '-5' is negative; pars must be positive!"}},
      {meta("MODULEGOAL: lots\n"), "", {}, "", 0, 0, 0, {"Can't recognize par: lots"}},
      {meta("TICKGOAL: about 40 ticks\n"), "", {}, "", 0, 40, 0, {}},
      {meta("TICKGOAL: 99999999999\n"), "", {}, "", 0, 0, 0, {"Par '99999999999' is out of range!"}},
      {meta("COLOUR: blue\n"), "", {}, "", 0, 0, 0, {"Unrecognized line in community/p/metadata.mmeta: COLOUR: blue"}},
      {meta("MODULEGOAL: a-b -7\n"), "", {}, "", 0, 0, 0, {"Par 'a-b -7' is negative; pars must be positive!"}},
      {meta("MODULEGOAL: x- 7\n"), "", {}, "", 7, 0, 0, {}},
      // Long lines are read without the regex engine's per-character recursion,
      // and a message quotes only their start.
      {meta("TICKGOAL: " + std::string(300000, '1') + "\n"), "", {}, "", 0, 0, 0,
       {"Par '" + std::string(maxQuotedLineBytes, '1') + "...' is out of range!\n"}},
  };
  // Removing log.txt and the old metadata file first makes each case's log and file its own; an
  // empty text leaves no file, which produces the "No metadata file found" line.
  for (const Case& c : cases) {
    std::remove("log.txt");
    std::remove("community/p/metadata.mmeta");
    if (!c.text.empty()) writeDataFile("community/p/metadata.mmeta", c.text);
    CustomPuzzleMetadata m = loadCustomPuzzleMetadata("community/p/metadata.mmeta");
    EXPECT_EQ(m.name, c.name) << c.text;
    EXPECT_EQ(m.modules, c.modules) << c.text;
    EXPECT_EQ(m.timeLimitText, c.ticks) << c.text;
    EXPECT_EQ(m.moduleGoal, c.moduleGoal) << c.text;
    EXPECT_EQ(m.tickGoal, c.tickGoal) << c.text;
    EXPECT_EQ(m.flags, c.flags) << c.text;
    const std::string log = logText();
    // Expected lines are searched for as substrings, so other log output may surround them.
    for (const std::string& line : c.logLines) EXPECT_NE(log.find(line), std::string::npos) << line;
    // With no expected lines the whole log must be empty, so any stray warning fails the case.
    if (c.logLines.empty()) {
      EXPECT_EQ(log, "") << c.text;
    }
  }
}

// A 24-character cap counted in UTF-8 characters: 30 two-byte é characters are cut to 24, which is
// 48 bytes, never splitting a character.
TEST_F(Community, NameIsCutAtCharactersNotBytes) {
  std::string name;
  for (int i = 0; i < 30; ++i) name += "\xC3\xA9";  // é
  writeDataFile("community/p/metadata.mmeta", meta("NAME: " + name + "\n"));
  EXPECT_EQ(loadCustomPuzzleMetadata("community/p/metadata.mmeta").name, name.substr(0, 48));
}

TEST_F(Community, PagesOfSeventeen) {
  struct Case {
    int folders;
    std::vector<std::set<puzzle_id>> pages;
  };
  std::set<puzzle_id> first;
  for (int i = 0; i < 17; ++i) first.insert(10000 + i);
  // Zero folders still give one empty page; exactly 17 give a full page plus a trailing empty one;
  // 18 push id 10017 onto the second page.
  const Case cases[] = {{0, {{}}}, {17, {first, {}}}, {18, {first, {10017}}}};
  for (const Case& c : cases) {
    // Clearing the community folder between cases keeps folders from an earlier, larger case from
    // being counted again.
    removeDirectoryTree("community/");
    for (int i = 0; i < c.folders; ++i) addFolder("p" + std::to_string(100 + i), meta(""));
    reloadCommunityPuzzles();
    ASSERT_EQ(communityPages.size(), c.pages.size());
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      EXPECT_EQ(communityPages[p].puzzles, c.pages[p]);
      EXPECT_EQ(communityPages[p].title, "Community " + std::to_string(p + 1));
      // Every page shares the same tab button id and board number and has no prerequisites,
      // whichever page it is.
      EXPECT_EQ(communityPages[p].tabButtonId, 81);
      EXPECT_EQ(communityPages[p].boardNumber, 4);
      EXPECT_TRUE(communityPages[p].prerequisites.empty());
    }
  }
}

TEST_F(Community, FolderBecomesAPuzzle) {
  addFolder("alpha", meta("NAME: Alpha\nMODULES: Adder, Writer\nTICKS: Quick.\nMODULEGOAL: 3\nDELAY\n"),
            "PUZZTEST\n0.01\nSTART\n0: MSET 7 3\n1: SETR 2 1\nLIMIT: 3\nEXPECTED\n3: 7\nEND\n"
            "START\nLIMIT: 4\nEND\n");
  addFolder("beta", meta(""));
  const std::string speaker = characterName(2);
  writeDataFile("community/alpha/victory.mdesc", "PUZZDESC\n0.01\n" + speaker + "\nWell\ndone ~you~.\n");
  writeDataFile("community/alpha/description.mdesc", "PUZZDESC\n0.01\n" + speaker + "\nBuild it.\n");
  int placed = 0, measured = 0;
  // Counts the calls that place the puzzles and measure the placards, checking that one reload
  // does each exactly once.
  placeCommunityPuzzlesHook = [&] { ++placed; };
  measureCommunityPlacardsHook = [&] { ++measured; };
  reloadCommunityPuzzles();
  // The hooks are cleared before the test goes on, since the lambdas capture locals that end with
  // this test.
  placeCommunityPuzzlesHook = nullptr;
  measureCommunityPlacardsHook = nullptr;
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(measured, 1);

  ASSERT_EQ(customPuzzles.size(), 2u);
  const Puzzle& alpha = getPuzzle(10000);
  // The internal name joins "COMM-" with the folder path; the title falls back to that name when
  // metadata gives no NAME, as beta shows.
  EXPECT_EQ(alpha.name, "COMM-community/alpha");
  EXPECT_EQ(getPuzzleTitle(10000), "Alpha");
  EXPECT_EQ(getPuzzleTitle(10001), "COMM-community/beta");
  EXPECT_EQ(alpha.testCount, 2);
  EXPECT_EQ(alpha.allowedModules, (std::set<int>{2, 4}));
  EXPECT_EQ(alpha.goalModules, 3);
  EXPECT_EQ(alpha.flags, 2 | 4);
  EXPECT_EQ(alpha.difficulty, 0);
  EXPECT_TRUE(alpha.predecessors.empty());
  // The tilde marks around "you" are removed from the stored text.
  EXPECT_EQ(alpha.victoryText.text, "Well\ndone you.");
  EXPECT_EQ(alpha.victoryText.speaker, 2);
  EXPECT_EQ(getPuzzleTimeLimitText(10000), "Quick.");
  EXPECT_EQ(getPuzzleOpcodes(10000), (std::set<int>{1, 3}));
  EXPECT_EQ(getTestCase(10000, 1).goal.read(3)->int_value(), 7);
  EXPECT_EQ(getTestCase(10000, 2).tickLimit, 4);
  // A test number past the last one yields an empty test with a tick limit of 0 instead of
  // failing.
  EXPECT_EQ(getTestCase(10000, 3).tickLimit, 0);  // outside: an empty test
  EXPECT_EQ(getPuzzleDescriptionLines(10000).lines.at(0).text, "Build it.\n");
  EXPECT_TRUE(getPuzzleDescriptionLines(10001).lines.empty());  // no file: an empty description
  EXPECT_EQ(customInitialMachinePath(10001), "community/beta/initial.mgrlv");
  EXPECT_EQ(customDescriptionPath(10000), "community/alpha/description.mdesc");
  EXPECT_EQ(puzzleIdByName("COMM-community/beta"), 10001);
  EXPECT_EQ(findCustomPuzzleByName("COMM-community/gamma"), 0);
  EXPECT_TRUE(isModuleEditUnlocked(10001));
  EXPECT_TRUE(isPuzzleUnlocked(10001));
  EXPECT_EQ(resolveLastPuzzle(10001), 10001);
  // An id with no loaded folder resolves to noPuzzle, so a saved last puzzle whose folder was
  // removed is not reopened.
  EXPECT_EQ(resolveLastPuzzle(10002), noPuzzle);  // its folder is gone
  saveLastPuzzle(10001);
  EXPECT_EQ(loadLastPuzzle(), 10001);
  saveLastPuzzle(10002);
  EXPECT_EQ(loadLastPuzzle(), noPuzzle);

  // Ids below the custom range and ids past the loaded ones each end in their own fatal message.
  EXPECT_EQ(fatalMessageOf([] { getCustomPuzzle(9999); }), "Invalid custom puzzle ID: 9999");
  EXPECT_EQ(fatalMessageOf([] { getCustomPuzzle(10002); }), "Custom puzzle ID 2  out of loaded range 2");
  EXPECT_EQ(fatalMessageOf([] { customPuzzleDir(86); }), "Can't get custom path for non-custom puzzle 86");
  EXPECT_EQ(fatalMessageOf([] { customPuzzleDir(10002); }), "Can't find path for custom puzzle 10002");
}

TEST_F(Community, BrokenFilesAreLoggedAndThePuzzleStillLoads) {
  addFolder("broken", meta("NAME: Broken\n"),
            "PUZZTEST\n0.01\nSTART\nLIMIT: 3\nEND\nSTART\nLIMIT: 3\n0: 1\n0: 2\nEND\nSTART\nLIMIT: 4\nEND\n");
  writeDataFile("community/broken/victory.mdesc", "PUZZDESC\n0.01\nNobody\n");
  writeDataFile("community/broken/description.mdesc", "PUZZDESC\n0.01\n" + characterName(1) + "\n~open\n");
  reloadCommunityPuzzles();
  ASSERT_EQ(customPuzzles.size(), 1u);
  const Puzzle& broken = getPuzzle(10000);
  EXPECT_EQ(broken.testCount, 1);  // the tests before the bad one are kept
  // A victory file naming an unknown character becomes an error text shown in its place, with
  // speaker 0.
  EXPECT_EQ(broken.victoryText.text,
            "ERROR: invalid desc file community/broken/victory.mdesc (unknown character 'Nobody')");
  EXPECT_EQ(broken.victoryText.speaker, 0);
  // A description that fails to parse is not cached, while the error goes to the log with the
  // puzzle's name.
  EXPECT_EQ(descriptionCache.count(10000), 0u);
  const std::string log = logText();
  EXPECT_NE(log.find("double-seen line 0 in test"), std::string::npos);
  EXPECT_NE(log.find("Error loading victory text for Broken: invalid desc file"), std::string::npos);
  EXPECT_NE(log.find("Error loading description for Broken: invalid desc line '~open' (unterminated ~)"),
            std::string::npos);
}

TEST_F(Community, PuzzleWithoutReadableTestsIsNeverBeaten) {
  struct Case {
    std::string tests;
  };
  // Each case is a tests file that cannot produce a usable test: missing, an oversized limit, a
  // program that never ends, two starting values on one line, or garbage.
  const Case cases[] = {
      {""},                                                     // no file
      {"PUZZTEST\n0.01\nSTART\nLIMIT: 2000000\nEND\n"},         // limit too large
      {"PUZZTEST\n0.01\nSTART\n0: JUMP 0\nLIMIT: 5\nEXPECTED\n0: JUMP 0\nEND\n"},  // program never ends
      {"PUZZTEST\n0.01\nSTART\nLIMIT: 5\n0: 1, 2\nEND\n"},      // two starting values
      {"garbage"},
  };
  for (const Case& c : cases) {
    removeDirectoryTree("community/");
    addFolder("empty", meta("NAME: Empty\n"), c.tests);
    reloadCommunityPuzzles();
    ASSERT_EQ(customPuzzles.size(), 1u) << c.tests;
    EXPECT_EQ(getPuzzle(10000).testCount, 0) << c.tests;
    EXPECT_FALSE(isPuzzlePlayable(10000));
    // A record put in directly for this id still does not make an unplayable puzzle beaten or
    // perfect.
    puzzleRecords[10000] = PuzzleRecord{3, 4};  // e.g. from an older copy of the folder
    EXPECT_FALSE(isPuzzleBeaten(10000));
    EXPECT_FALSE(isPuzzlePerfect(10000));
    puzzleRecords.clear();
    // A result recorded for an unplayable puzzle is dropped and leaves no row.
    recordPuzzleResult(10000, 1, 1);
    EXPECT_EQ(puzzleRecords.count(10000), 0u);
  }
}

TEST_F(Community, FoldersWithUnusableNamesAreSkipped) {
  // Colons, tabs, backslashes and control characters make a folder unusable; only "fine" becomes a
  // puzzle.
  for (const std::string name : {"a:b", "tab\tname", "back\\slash", "fine", "bell\x07"}) addFolder(name, meta(""));
  reloadCommunityPuzzles();
  ASSERT_EQ(customPuzzles.size(), 1u);
  EXPECT_EQ(customPuzzles[0].name, "COMM-community/fine");
  const std::string log = logText();
  EXPECT_NE(log.find("Skipping community folder with an unusable name: community/a:b"), std::string::npos);
  // In the log, tab and bell are shown as '?', while the backslash is quoted as it is.
  EXPECT_NE(log.find("Skipping community folder with an unusable name: community/tab?name"), std::string::npos);
  EXPECT_NE(log.find("Skipping community folder with an unusable name: community/back\\slash"), std::string::npos);
  EXPECT_NE(log.find("Skipping community folder with an unusable name: community/bell?"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Community, RecordsSurviveARestart) {
  addFolder("alpha", meta("NAME: Alpha\nMODULES: Adder\n"));
  reloadCommunityPuzzles();
  recordPuzzleResult(10000, 3, 4);
  ASSERT_TRUE(isPuzzleBeaten(10000));

  // Next start: the profile is read before the community folder is, so the
  // record has no row yet; loading the community puzzles reads it again.
  customPuzzles.clear();
  // Clearing the loaded puzzles and folder list and rereading the records acts out a restart,
  // where the profile is read before any community folder is known.
  customPuzzleDirs.clear();
  reloadRecords();
  // With no puzzle loaded for 10000 yet, its record row is not kept in memory.
  EXPECT_EQ(puzzleRecords.count(10000), 0u);
  reloadCommunityPuzzles();
  // Loading the community puzzles reads the records file again, so the best result from before the
  // restart comes back.
  EXPECT_TRUE(isPuzzleBeaten(10000));
  EXPECT_EQ(getBestModules(10000), 3);

  recordPuzzleResult(10000, 2, 4);
  const std::string records = readWholeFile("profiles/profile0/global/records.mgrlr");
  // After a second, better result the key must appear only once in the file, so a new line must
  // not be added beside the old one.
  EXPECT_EQ(records.find("COMM-community/alpha"), records.rfind("COMM-community/alpha"));  // one line
  EXPECT_NE(records.find("COMM-community/alpha::2147483647::2"), std::string::npos);
}

}  // namespace

namespace {

// A machine file as the game writes one, for a puzzle without delay.
std::string emptyMachine() { return machineFileText({}, 1); }

// Save file names are built from the puzzle key, percent-encoded where a character could not be
// part of a file name.
TEST_F(Community, SaveFileNamesHoldNoFolders) {
  // The table puzzles' keys are file names already: their files keep their names.
  for (puzzle_id id = 0; id < puzzleTableSize; ++id)
    EXPECT_EQ(machineFileName(id), "puzz-" + getPuzzleName(id) + ".mgrlv") << id;
  struct Case {
    std::string key, file;
  };
  // Worked example: '/' becomes %2F and '%' becomes %25, so "50% off" is saved as
  // "COMM-community%2F50%25 off"; spaces and UTF-8 bytes such as é stay as they are.
  const Case cases[] = {
      {"Cows", "Cows"},
      {"Oh No", "Oh No"},
      {"COMM-community/cow_count", "COMM-community%2Fcow_count"},
      {"COMM-community/50% off", "COMM-community%2F50%25 off"},
      {"a\\b:c*d?e\"f<g>h|i", "a%5Cb%3Ac%2Ad%3Fe%22f%3Cg%3Eh%7Ci"},
      {"tab\there\x7f", "tab%09here%7F"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileNameOfKey(c.key), c.file) << c.key;

  addFolder("50% off", meta("MODULES: Adder\n"));
  reloadCommunityPuzzles();
  ASSERT_EQ(customPuzzles.size(), 1u);
  EXPECT_EQ(getPuzzleName(10000), "COMM-community/50% off");  // the key the records know
  // Both save locations are checked, since each builds its file path from the same encoded key.
  for (int location : {int(saveLocationWorking), int(saveLocationSuccessful)}) {
    ASSERT_EQ(saveMachine(10000, location, {}, 1), "");
    const std::string dir = machineSaveDir(location);
    EXPECT_TRUE(fileExists(dir + "puzz-COMM-community%2F50%25 off.mgrlv")) << dir;
    // No "puzz-COMM-community" entry may appear, which would mean the slash in the key had created
    // a folder.
    EXPECT_FALSE(fileExists(dir + "puzz-COMM-community")) << "no folder from the key in " << dir;
  }
}

TEST_F(Community, SavesFromBeforeKeysBecameFileNamesAreStillRead) {
  addFolder("older", meta("MODULES: Adder\n"));
  reloadCommunityPuzzles();
  // A save at the older path, where the slash in the key made a subfolder.
  const std::string earlier = machineSaveDir(saveLocationSuccessful) + "puzz-COMM-community/older.mgrlv";
  writeDataFile(earlier, emptyMachine());
  // With no encoded file present yet, the older path is the one returned and loaded.
  EXPECT_EQ(machineFilePath(10000, saveLocationSuccessful), earlier);
  ModuleList modules;
  int period = 0;
  EXPECT_EQ(loadMachine(modules, period, 1, saveLocationSuccessful, 10000), "");
  // The next save goes to the file of its own, which is read from then on.
  ASSERT_EQ(saveMachine(10000, saveLocationSuccessful, {}, 1), "");
  // After one save the encoded file exists and takes precedence over the older one.
  EXPECT_EQ(machineFilePath(10000, saveLocationSuccessful),
            machineSaveDir(saveLocationSuccessful) + "puzz-COMM-community%2Folder.mgrlv");
}

TEST_F(Community, FolderNamesTooLongForASaveFileAreSkipped) {
  const std::string fits(200, 'f');
  // 22 bytes of prefix plus 240 plus the 10-byte ".mgrlv.tmp" suffix make 272, over the 255-byte
  // limit; 200 makes 232 and fits.
  const std::string tooLong(240, 'x');  // with "puzz-COMM-community%2F" and ".mgrlv.tmp", over 255 bytes
  addFolder(fits, meta(""));
  addFolder(tooLong, meta(""));
  reloadCommunityPuzzles();
  ASSERT_EQ(customPuzzles.size(), 1u);
  EXPECT_EQ(getPuzzleName(10000), "COMM-community/" + fits);
  // The folder that fits still saves without error even though its neighbour was skipped.
  EXPECT_EQ(saveMachine(10000, saveLocationWorking, {}, 1), "");
  EXPECT_NE(logText().find("Skipping community folder whose name is too long for its save files: community/" + tooLong),
            std::string::npos);
}

TEST_F(Community, AnUnplayablePuzzleSaysWhy) {
  struct Case {
    std::string tests;  // empty: no file
    std::string problem;
  };
  // Each case maps a tests file to the reason shown to the player; an empty reason means the
  // puzzle is playable.
  const Case cases[] = {
      {"", "its folder has no tests.mtest"},
      {"garbage", "its tests.mtest could not be read (log.txt says why)"},
      {"PUZZTEST\n0.01\n# nothing yet\n", "its tests.mtest holds no tests"},
      {oneTest, ""},
  };
  for (const Case& c : cases) {
    removeDirectoryTree("community/");
    addFolder("p", meta("NAME: P\n"), c.tests);
    reloadCommunityPuzzles();
    ASSERT_EQ(customPuzzles.size(), 1u);
    // The reason and isPuzzlePlayable must agree: playable exactly when the reason is empty.
    EXPECT_EQ(communityPuzzleProblem(10000), c.problem) << c.tests;
    EXPECT_EQ(isPuzzlePlayable(10000), c.problem.empty()) << c.tests;
  }
}

TEST_F(Community, WithoutAVictoryFileTheDialogHasNoStoryAndNoSpeaker) {
  addFolder("plain", meta("NAME: Plain\n"));
  addFolder("quiet", meta("NAME: Quiet\n"));
  // A victory file with a speaker line but no text is treated the same as no file at all.
  writeDataFile("community/quiet/victory.mdesc", "PUZZDESC\n0.01\nFred\n");  // a speaker who says nothing
  reloadCommunityPuzzles();
  for (puzzle_id id : {10000, 10001}) {
    EXPECT_EQ(getPuzzle(id).victoryText.text, "") << id;
    EXPECT_EQ(getPuzzle(id).victoryText.speaker, noSpeaker) << id;
  }
  // Neither case may log anything about victory text.
  EXPECT_EQ(logText().find("victory"), std::string::npos) << logText();
}

TEST_F(Community, AnUnknownSpeakerIsRefusedWithTheSpeakersNamed) {
  addFolder("told", meta("NAME: Told\n"));
  writeDataFile("community/told/description.mdesc", "PUZZDESC\n0.01\nTester\nHello.\n");
  writeDataFile("community/told/victory.mdesc", "PUZZDESC\n0.01\nTester\nWell done.\n");
  addFolder("fine", meta("NAME: Fine\n"));
  // The speaker name is matched regardless of case: "laszlo" is accepted and maps to Laszlo's
  // place in the list of speakers.
  writeDataFile("community/fine/description.mdesc", "PUZZDESC\n0.01\nlaszlo\nHello.\n");
  reloadCommunityPuzzles();
  // Error messages for an unknown speaker end with the list of valid speaker names.
  const std::string speakers = "; the speaker line must name one of: You, Dizedu, Fred, Laszlo, Ruzuv, Jack, Shadow Jack";
  const std::string log = logText();
  EXPECT_NE(log.find("Error loading description for Told: invalid desc file community/told/description.mdesc "
                     "(unknown character 'Tester')" + speakers + "\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Error loading victory text for Told: invalid desc file community/told/victory.mdesc "
                     "(unknown character 'Tester')" + speakers + "\n"),
            std::string::npos)
      << log;
  // Folders are numbered by name, so fine is 10000 and told 10001, and told's description is not
  // cached.
  EXPECT_EQ(descriptionCache.count(10001), 0u);  // Told, after Fine
  ASSERT_EQ(descriptionCache.count(10000), 1u);
  EXPECT_EQ(descriptionCache[10000].speaker, 3);
  // Other errors keep their line as it was.
  EXPECT_EQ(log.find("Fine"), std::string::npos);
}

TEST_F(Community, AMissingInitialMachineIsAnEmptyStartNotAnError) {
  addFolder("bare", meta("MODULES: Adder\n"));
  addFolder("broken", meta("MODULES: Adder\n"));
  writeDataFile("community/broken/initial.mgrlv", "not a machine\n");
  reloadCommunityPuzzles();
  // The log is cleared after the reload so only output from the machine loads below is checked.
  std::remove("log.txt");
  ModuleList modules;
  int period = 0;
  // With no save and no initial.mgrlv, loading gives an empty machine and an empty error string.
  EXPECT_EQ(loadMachine(modules, period, 1, saveLocationWorking, 10000), "");  // no save: the initial one
  EXPECT_TRUE(modules.empty());
  // An initial file that exists but cannot be read is still reported as an error.
  EXPECT_NE(loadMachine(modules, period, 1, saveLocationWorking, 10001), "");  // a broken one still is an error
  // A missing initial machine writes nothing to the log.
  EXPECT_EQ(logText().find("bare"), std::string::npos) << logText();
}

// The README's example folder, written as a player copies it, loads whole.
TEST_F(Community, TheReadmeExampleWorksAsWritten) {
  // Reads the README from the source tree, so this test follows whatever example it documents.
  std::ifstream readme(std::string(BRASSWICK_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme.good());
  std::string line, path, text;
  bool inBlock = false;
  int files = 0;
  while (std::getline(readme, line)) {
    // A line like `community/x/file`: names the next file; stripping the leading backtick and the
    // trailing backtick and colon leaves the path.
    if (line.starts_with("`community/") && line.ends_with("`:")) {
      path = line.substr(1, line.size() - 3);
    } else if (line == "```" && !path.empty()) {
      if (inBlock) {
        writeDataFile(path, text);
        ++files;
        path.clear();
        text.clear();
      }
      inBlock = !inBlock;
    } else if (inBlock) {
      text += line + "\n";
    }
  }
  // The example must yield exactly four files, so a changed README layout shows up here and not as
  // a confusing load failure.
  ASSERT_EQ(files, 4);
  reloadCommunityPuzzles();
  ASSERT_EQ(customPuzzles.size(), 1u);
  EXPECT_EQ(getPuzzleTitle(10000), "Add Seven");
  EXPECT_TRUE(isPuzzlePlayable(10000));
  EXPECT_EQ(getPuzzle(10000).testCount, 2);
  EXPECT_EQ(getTestCase(10000, 2).goal.read(1)->int_value(), 37);
  EXPECT_EQ(getPuzzle(10000).allowedModules, (std::set<int>{1, 2, 4, 5}));
  EXPECT_EQ(getPuzzleDescriptionLines(10000).speaker, 3);
  EXPECT_EQ(getPuzzle(10000).victoryText.text, "Seven more, every time.");
  // An empty log means each file of the example loaded without a warning.
  EXPECT_EQ(logText(), "");

  // And it can be solved with its modules, at its goal: slot 0 read, 7 added,
  // the sum written into slot 1.
  Memory memory;
  ConstContext context{&memory, 0, false, 1};
  auto from = Module::create(kNumberKind, 0, 0, makeNumericValue(0), "from");
  auto seven = Module::create(kNumberKind, 0, 0, makeNumericValue(7), "seven");
  auto to = Module::create(kNumberKind, 0, 0, makeNumericValue(1), "to");
  auto reader = Module::create(kReaderKind, 0, 0, nullptr, "reader");
  auto adder = Module::create(kAdderKind, 0, 0, nullptr, "adder");
  auto writer = Module::create(kWriterKind, 0, 0, nullptr, "writer");
  reader->ports[0]->connect(from->ports[0].get(), context);
  adder->ports[0]->connect(reader->ports[1].get(), context);
  adder->ports[1]->connect(seven->ports[0].get(), context);
  writer->ports[0]->connect(adder->ports[2].get(), context);
  writer->ports[1]->connect(to->ports[0].get(), context);
  const std::vector<std::shared_ptr<Module>> machine{from, seven, to, reader, adder, writer};
  // The six modules must match the puzzle's module goal, so this machine solves it at par.
  EXPECT_EQ(int(machine.size()), getPuzzle(10000).goalModules);
  for (int n = 1; n <= 2; ++n) {
    auto run = makePuzzleSimulation(10000, n, machine, 1);
    // Steps at most 20 ticks, stopping early once the run has succeeded or failed.
    for (int tick = 0; tick < 20 && !run->isSuccess() && !run->isFailed(); ++tick) run->step();
    EXPECT_TRUE(run->isSuccess()) << "test " << n;
  }
}

}  // namespace
