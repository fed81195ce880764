/*
 * Checks the records file, a profile's global records.mgrlr of "RECORD", a version, then
 * name::ticks::modules lines, as loaded into puzzleRecords and written back by saveRecords. Tests
 * write the file with writeWholeFile, call loadRecordsFile and compare the returned error, the
 * map, the retained lines of unknown puzzles and the log. Older versions are converted on load,
 * and files with bad headers are moved aside to records.mgrlr.bad. The last-puzzle file, wins that
 * can't be saved, and escaping of bad bytes in the log are covered here too, the last with a
 * strict UTF-8 check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "profile_fixture.h"
#include "puzzles/puzzle.h"
#include "puzzles/puzzle_services.h"

namespace {

// Lines are built from the names the game gives to ids, so they match whatever names the table
// holds.
std::string name(int id) { return getPuzzleName(id); }

class RecordsFile : public ProfileTest {};

TEST_F(RecordsFile, RoundTripIsByteExact) {
  // 2147483647 is INT_MAX, so the largest int must load and be written back unchanged.
  const std::string text = "RECORD\n0.05\n" + name(2) + "::40::7\n" + name(12) + "::2147483647::3\n" + name(74) +
                           "::15::5\n";
  writeWholeFile(global("records.mgrlr"), text);
  EXPECT_EQ(loadRecordsFile(), "");
  ASSERT_EQ(puzzleRecords.size(), 3u);
  EXPECT_EQ(puzzleRecords[2].bestTicks, 40);
  EXPECT_EQ(puzzleRecords[2].bestModules, 7);
  EXPECT_EQ(puzzleRecords[12].bestTicks, INT_MAX);
  EXPECT_EQ(puzzleRecords[74].bestModules, 5);
  // Removing the file first makes the final compare see only what saveRecords wrote, not the old
  // file.
  std::filesystem::remove(global("records.mgrlr"));
  EXPECT_EQ(saveRecords(), "");
  EXPECT_EQ(readWholeFile(global("records.mgrlr")), text);
}

TEST_F(RecordsFile, EveryLineEndReadsTheSame) {
  // Mixes "\r\n", a bare "\r" after the version, a blank line and a last line with no line end;
  // both records must still load.
  writeWholeFile(global("records.mgrlr"), "RECORD\r\n0.05\r" + name(2) + "::40::7\r\n\r\n" + name(3) + "::9::1");
  EXPECT_EQ(loadRecordsFile(), "");
  EXPECT_EQ(puzzleRecords.size(), 2u);
  EXPECT_EQ(puzzleRecords[3].bestTicks, 9);
}

TEST_F(RecordsFile, RecordsOfMoreUnknownPuzzlesThanAreKeptAreLoggedNotKept) {
  std::string text = "RECORD\n0.05\n";
  // Writes maxRetainedRecordNames + 1 distinct unknown names, "gone 0" up to "gone N", one more
  // than can be kept.
  for (size_t i = 0; i <= maxRetainedRecordNames; ++i) text += "gone " + std::to_string(i) + "::1::1\n";
  text += "gone 0::5::5\n" + name(2) + "::40::7\n";
  writeWholeFile(global("records.mgrlr"), text);
  EXPECT_EQ(loadRecordsFile(), "");
  ASSERT_EQ(retainedRecordLines.size(), maxRetainedRecordNames);
  EXPECT_EQ(retainedRecordLines[0].record.bestTicks, 5);  // a later line for a kept name still counts
  EXPECT_EQ(puzzleRecords[2].bestTicks, 40);
  // The refused name is the last, index maxRetainedRecordNames, so this literal holds only while
  // that count is 10000.
  EXPECT_TRUE(logHas("Not keeping the record of unknown puzzle 'gone 10000' in records.mgrlr"));
  const std::string log = logText();
  EXPECT_LT(std::count(log.begin(), log.end(), '\n'), 50);  // not a log line per name
}

TEST_F(RecordsFile, EmptyMapWritesOnlyTheHeader) {
  EXPECT_EQ(saveRecords(), "");
  // With no records the saved file is the header alone, version 0.05.
  EXPECT_EQ(readWholeFile(global("records.mgrlr")), "RECORD\n0.05\n");
}

TEST_F(RecordsFile, OlderVersionsAreConverted) {
  // Each row writes one line of the given version for puzzle id, and gives the ticks and modules
  // expected after conversion.
  struct Case {
    const char* version;
    int id;
    const char* rest;
    int ticks;
    int modules;
  } cases[] = {
      {"0.03", 15, "::10::4", INT_MAX, INT_MAX},  // reset list before 0.04
      {"0.04", 15, "::10::4", 10, 4},
      {"0.04", 74, "::10::5", 10, 12},  // module floors before 0.05
      {"0.04", 77, "::10::5", 10, 16},
      {"0.05", 74, "::10::5", 10, 5},
      {"0.02", 2, "::10::5::99", 10, 5},  // old lines may carry a fourth number
      {"0.01", 2, "::10::5", 10, 5},
  };
  for (const Case& c : cases) {
    // Cleared each time so a case sees only its own converted line.
    puzzleRecords.clear();
    writeWholeFile(global("records.mgrlr"), std::string("RECORD\n") + c.version + "\n" + name(c.id) + c.rest + "\n");
    EXPECT_EQ(loadRecordsFile(), "") << c.version;
    ASSERT_EQ(puzzleRecords.count(c.id), 1u) << c.version << " " << c.id;
    EXPECT_EQ(puzzleRecords[c.id].bestTicks, c.ticks) << c.version << " " << c.id;
    EXPECT_EQ(puzzleRecords[c.id].bestModules, c.modules) << c.version << " " << c.id;
  }
}

TEST_F(RecordsFile, HeaderErrorsAreReturnedAndTheFileMovedAside) {
  // A missing file is an empty record set, not an error.
  puzzleRecords[2] = PuzzleRecord{1, 1};
  // With no file, a reload empties the records set in memory and reports no error.
  EXPECT_EQ(reloadRecords(), "");
  EXPECT_TRUE(puzzleRecords.empty());
  EXPECT_FALSE(fileExists(global("records.mgrlr.bad")));
  // An empty file lacks the magic string; it is moved aside to records.mgrlr.bad.
  writeWholeFile(global("records.mgrlr"), "");
  EXPECT_EQ(loadRecordsFile(), "invalid save file records.mgrlr (magic string not found)");
  EXPECT_TRUE(fileExists(global("records.mgrlr.bad")));

  // An older .bad copy is replaced by the newly refused file, as the check of .bad below shows.
  writeWholeFile(global("records.mgrlr.bad"), "older bad copy");
  writeWholeFile(global("records.mgrlr"), "RECORD\n9.99\n" + name(2) + "::1::1\n");
  EXPECT_EQ(loadRecordsFile(), "invalid save file records.mgrlr (unknown version 9.99)");
  EXPECT_TRUE(puzzleRecords.empty());
  EXPECT_FALSE(fileExists(global("records.mgrlr")));
  EXPECT_EQ(readWholeFile(global("records.mgrlr.bad")), "RECORD\n9.99\n" + name(2) + "::1::1\n");
  EXPECT_TRUE(logHas("records.mgrlr.bad"));

  // "RECORDS" is refused even though it begins with "RECORD", so the magic must match the whole
  // line.
  writeWholeFile(global("records.mgrlr"), "RECORDS\n0.05\n");
  EXPECT_EQ(loadRecordsFile(), "invalid save file records.mgrlr (magic string not found)");
  EXPECT_EQ(readWholeFile(global("records.mgrlr.bad")), "RECORDS\n0.05\n");
}

TEST_F(RecordsFile, BadLinesAreSkippedWithALogLine) {
  // 99999999999 does not fit in an int, so that line is refused as having no time; the "x" line is
  // refused too, and only puzzle 4's record loads.
  writeWholeFile(global("records.mgrlr"), "RECORD\n0.05\nno separators here\n" + name(2) + "::x::1\n" + name(3) +
                                              "::99999999999::1\n" + name(4) + "::8::2\n");
  EXPECT_EQ(loadRecordsFile(), "");
  ASSERT_EQ(puzzleRecords.size(), 1u);
  EXPECT_EQ(puzzleRecords[4].bestTicks, 8);
  EXPECT_TRUE(logHas("Unparseable puzzle record line (no name): no separators here"));
  EXPECT_TRUE(logHas("Unparseable puzzle record line (no time): " + name(3) + "::99999999999::1"));
}

TEST_F(RecordsFile, LinesSplitByVersion) {
  // Newer files let the name hold "::"; older ones take the colon-free name
  // just before the two numbers, wherever it stands in the line.
  struct Case {
    // Each row gives a version and a line, and whether it must load as puzzle 2's record with 10
    // ticks and 5 modules.
    const char* version;
    std::string line;
    bool loads;  // as the record of puzzle 2 with 10 ticks and 5 modules
  } cases[] = {
      {"0.05", name(2) + "::10::5::99", true},
      {"0.02", name(2) + "::10::5::99", true},
      {"0.02", "junk:" + name(2) + "::10::5", true},
      {"0.05", "junk:" + name(2) + "::10::5", false},
      {"0.02", "::" + name(2) + "::10::5", true},
      {"0.05", name(2) + "::10::", false},
      {"0.05", name(2) + ":10::5", false},
      {"0.02", name(2) + "::x::1::10::5", false},
  };
  for (const Case& c : cases) {
    puzzleRecords.clear();
    writeWholeFile(global("records.mgrlr"), std::string("RECORD\n") + c.version + "\n" + c.line + "\n");
    EXPECT_EQ(loadRecordsFile(), "") << c.version << " " << c.line;
    // Loading counts only if puzzle 2 has exactly these values; any refused or misread line leaves
    // it false.
    const bool loaded = puzzleRecords.count(2) == 1 && puzzleRecords[2].bestTicks == 10 &&
                        puzzleRecords[2].bestModules == 5;
    EXPECT_EQ(loaded, c.loads) << c.version << " " << c.line;
  }
}

TEST_F(RecordsFile, AVeryLongLineIsSkippedWithoutHarm) {
  for (const char* version : {"0.05", "0.02"}) {
    puzzleRecords.clear();
    // The 400000-byte line has a single number, so it is refused under both the newer and the
    // older reading, and the next line still loads.
    writeWholeFile(global("records.mgrlr"), std::string("RECORD\n") + version + "\n" + std::string(400000, 'a') +
                                                "::1\n" + name(4) + "::8::2\n");
    EXPECT_EQ(loadRecordsFile(), "") << version;
    ASSERT_EQ(puzzleRecords.size(), 1u) << version;
    EXPECT_EQ(puzzleRecords[4].bestTicks, 8);
  }
}

TEST_F(RecordsFile, UnknownPuzzlesAreLoggedKeptAndWrittenBack) {
  const std::string text = "RECORD\n0.05\n" + name(2) + "::40::7\nSomeone's Puzzle::12::3\n";
  writeWholeFile(global("records.mgrlr"), text);
  EXPECT_EQ(loadRecordsFile(), "");
  EXPECT_EQ(puzzleRecords.size(), 1u);
  EXPECT_TRUE(logHas("Couldn't parse puzzle name 'Someone's Puzzle' from line 'Someone's Puzzle::12::3' in records.mgrlr"));
  // PuzzleRecord's first field is modules and its second ticks: {6, 60} is written as "::60::6".
  puzzleRecords[5] = {6, 60};
  EXPECT_EQ(saveRecords(), "");
  // Known records are written first and the kept unknown line follows them unchanged.
  EXPECT_EQ(readWholeFile(global("records.mgrlr")),
            "RECORD\n0.05\n" + name(2) + "::40::7\n" + name(5) + "::60::6\nSomeone's Puzzle::12::3\n");
}

TEST_F(RecordsFile, FailedWriteLeavesThePreviousFile) {
  puzzleRecords[2] = {7, 40};
  ASSERT_EQ(saveRecords(), "");
  const std::string before = readWholeFile(global("records.mgrlr"));
  puzzleRecords[3] = {1, 1};
  // The simulated failure makes the save fail; the earlier file must survive byte for byte.
  setSimulateWriteFailure(true);
  EXPECT_EQ(saveRecords(), "Failed to write file records.mgrlr!");
  setSimulateWriteFailure(false);
  EXPECT_EQ(readWholeFile(global("records.mgrlr")), before);
}

// Ids that name nothing in this run (a community folder that is gone, a row
// past the table) read as no puzzle, so no later lookup of them is fatal.
TEST_F(RecordsFile, LastPuzzleResolvesStaleIdsToNoPuzzle) {
  // With no file the last puzzle is 87.
  EXPECT_EQ(loadLastPuzzle(), 87);
  saveLastPuzzle(12);
  EXPECT_EQ(readWholeFile(global("last_puzzle.mgrlr")), "12");
  // Puzzle 12 must be visible, or the "12" cases below would not come back as 12.
  ASSERT_FALSE(getPuzzle(12).hasFlag(puzzleFlagHidden));
  struct Case {
    const char* text;
    int expected;
  } cases[] = {{"12", 12}, {"0", 87}, {"1", 87}, {"10003", 87}, {"", 87}, {"none", 87},
               {"id 12\n", 12}, {"99999999999", 87}, {"200", 87}, {"87", 87}};
  for (const Case& c : cases) {
    writeWholeFile(global("last_puzzle.mgrlr"), c.text);
    EXPECT_EQ(loadLastPuzzle(), c.expected) << c.text;
  }
}

// A win the records file can't take is kept for the session (the victory
// screen and the select board read it from memory) and the log says why the
// next start won't have it.
TEST_F(RecordsFile, AWinThatCannotBeSavedIsLoggedAndKeptForTheSession) {
  struct Case {
    const char* why;
    // spoil makes the next write fail and mend undoes it, before the checks run.
    std::function<void()> spoil;
    std::function<void()> mend;
  } cases[] = {
      {"a folder, not a file", [&] { std::filesystem::create_directories(global("records.mgrlr/inside")); },
       [&] { std::filesystem::remove_all(global("records.mgrlr")); }},
      {"No space left on device", [] { setSimulateWriteFailure(true); }, [] { setSimulateWriteFailure(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    puzzleRecords.clear();
    c.spoil();
    // Id 2 with 5 modules and 40 ticks; getBestModules below confirms the second argument is
    // modules.
    recordPuzzleResult(2, 5, 40);
    c.mend();
    EXPECT_TRUE(isPuzzleBeaten(2));
    EXPECT_EQ(getBestModules(2), 5);
    // The log names the cause in parentheses after the save error, taken from each case's why.
    EXPECT_TRUE(logHas(std::string("Error saving records: Failed to write file records.mgrlr! (") + c.why + ")"));
  }
  // After both failures no records.mgrlr.tmp is left behind.
  EXPECT_FALSE(fileExists(global("records.mgrlr.tmp")));
}

// Valid UTF-8 character by character: no overlong forms, surrogates or
// values past U+10FFFF.
bool isUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    // Gives 0 past the end, which is never a continuation byte, so a short tail is refused.
    const auto b = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned lead = b(i);
    // C0 and C1 are refused as leads, since they only make overlong two-byte forms, and F5 and up
    // are refused as leads past U+10FFFF.
    size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    // Masks the lead's payload: n=2 keeps 0x1F, n=3 keeps 0x0F and n=4 keeps 0x07. E2 80 99 gives
    // 2, then 0x80, then 0x2019.
    unsigned value = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      if ((b(i + k) & 0xC0) != 0x80) return false;
      value = value << 6 | (b(i + k) & 0x3F);
    }
    // Smallest value for each length; E0 80 80 decodes to 0, below 0x800, and is refused as
    // overlong.
    const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    // ED A0 80 decodes to 0xD800, a surrogate, and is refused.
    if (value < least[n] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

TEST_F(RecordsFile, BadLinesReachTheLogAsText) {
  const std::string lines[] = {
      std::string(40, '\0'),
      std::string("bell\a esc\x1B[31m del\x7F cr\rback\bspace"),
      "broken \xC3 \xFF\xFE overlong \xC0\xAF surrogate \xED\xA0\x80",
      "fine \xC3\xA9t\xC3\xA9 \xE2\x80\x99 \xF0\x9F\x8E\xB2\tand a tab",
  };
  std::string text = "RECORD\n0.05\n";
  for (const std::string& line : lines) text += line + "\n";
  writeWholeFile(global("records.mgrlr"), text);
  EXPECT_EQ(loadRecordsFile(), "");
  const std::string log = logText();
  EXPECT_TRUE(isUtf8(log));
  for (char c : log) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Only tab and newline may stay raw among control bytes; NUL, bell, escape, CR, backspace and
    // DEL must all be escaped.
    EXPECT_FALSE((u < 0x20 && c != '\t' && c != '\n') || u == 0x7F) << int(u);
  }
  // Control and invalid bytes appear as \xHH and the rest of each line stays as it was; valid
  // UTF-8 and the tab pass through unchanged.
  for (const char* shown : {"(no name): \\x00\\x00\\x00", "bell\\x07 esc\\x1B[31m del\\x7F cr",
                            "back\\x08space", "broken \\xC3 \\xFF\\xFE overlong \\xC0\\xAF surrogate \\xED\\xA0\\x80",
                            "fine \xC3\xA9t\xC3\xA9 \xE2\x80\x99 \xF0\x9F\x8E\xB2\tand a tab"}) {
    EXPECT_TRUE(logHas(shown)) << shown;
  }
}

}  // namespace
