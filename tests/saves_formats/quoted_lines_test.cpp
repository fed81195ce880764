// An error about a line of a player's or a community folder's file quotes
// only the start of that line: a line of a megabyte must not make a log line,
// a printed line, or a community puzzle's victory text of a megabyte.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf8_text.h"
#include "machine_fixture.h"
#include "profile_fixture.h"
#include "puzzles/community_puzzles.h"
#include "puzzles/puzzle.h"
#include "saves/description_file.h"
#include "saves/machine_file.h"
#include "saves/puzzle_test_file.h"
#include "saves/records.h"
#include "saves/tutorial_flags.h"
#include "support/long_text.h"

namespace {

using QuotedLines = ProfileTest;

// One mebibyte, 1 << 20 = 1048576 bytes, so every line built from it is about a thousand times
// longer than the 1024-byte ceiling the loop checks.
const std::size_t megabyte = std::size_t(1) << 20;

// Ends every line with "\n", the last one included, so getline splits the result back into the
// same lines; an empty vector gives "".
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What a loader printed while it ran.
std::string printedBy(const std::function<void()>& load) {
  // Only output written while load runs is returned, so a case sees just what its own loader
  // printed and nothing from earlier cases.
  testing::internal::CaptureStdout();
  load();
  return testing::internal::GetCapturedStdout();
}

// Writes text as m.mgrlv and reads it into a fresh module list with a clock of 1; the cases take
// readMachineFile's returned string as the error text. The context defaults to plainContext(), and
// the clock period cases pass delayContext() instead.
std::string machineError(const std::string& text, const ConstContext& context = plainContext()) {
  writeWholeFile("m.mgrlv", text);
  ModuleList modules;
  int clock = 1;
  return readMachineFile(modules, clock, "m.mgrlv", context);
}

// Builds a version 0.08 file with one module, numbered 0, at origin 0,0 and named Ops, with
// kindLine as its kind line. Body goes just before the end marker and must end its own lines with
// "\n". The name Ops is why the Op Selector case expects " for Ops" after its quote.
std::string moduleSection(const std::string& kindLine, const std::string& body = "") {
  return "0451\n0.08\n-MODULE 0 START-\n" + kindLine + "\n0,0\nNAME: Ops\n" + body + "-MODULE 0 END-\n";
}

std::string testFileError(const std::string& text) {
  // The parsed tests are thrown away; only loadTestFile's returned string is used as the error
  // text.
  writeWholeFile("t.mtest", text);
  std::vector<TestCase> tests;
  return loadTestFile("t.mtest", tests);
}

std::string metadataLog(const std::string& text) {
  writeWholeFile("meta.mmeta", text);
  loadCustomPuzzleMetadata("meta.mmeta");
  // Returns the whole log, not only this load's messages; the search loop keeps only the last line
  // with the case's leading words, so older lines don't disturb it.
  return joined(logMessages());
}

// Only name and title are set; the title is the "Long lines" in the logged victory text error.
Puzzle communityPuzzle() {
  Puzzle puzzle;
  puzzle.name = "COMM-p";
  puzzle.title = "Long lines";
  return puzzle;
}

// One way of reaching a quote of a long line. For line "9.99"+filler, before "invalid save file
// m.mgrlv (unknown version ", shown "9.99Q" and after ")": the found text must start with
// before+"9.99Q" and hold "...)" somewhere after before.
struct Case {
  const char* label;
  std::string line;    // the long line
  std::string before;  // the words before the quote, as they always were
  // Most cases take in the first filler byte, so a quote that stopped at the line's readable head
  // would fail.
  std::string shown;   // how the quote starts: the line's own start
  std::string after;   // the words that follow the quote's "..."
  // Writes the file, loads it, and gives the texts to look in, one a line.
  std::function<std::string(const std::string& line)> textsOf;
};

TEST_F(QuotedLines, ErrorsQuoteOnlyTheStartOfALongLine) {
  // filler is the Q run appended to most lines; cases with other fillers build their own
  // repeatedTo.
  const std::string filler = repeatedTo(megabyte, "Q");
  // The path appears twice in the logged move message, as the source and, with ".bad" added, as
  // the target.
  const std::string recordsAside = "profiles/profile0/global/records.mgrlr";
  const Case cases[] = {
      {"machine file version line", "9.99" + filler, "invalid save file m.mgrlv (unknown version ", "9.99Q", ")",
       [](const std::string& line) { return machineError("0451\n" + line + "\n"); }},
      {"machine module kind line", "99 (Future" + filler, "Unknown module kind in line '", "99 (FutureQ",
       "' for module #0", [](const std::string& line) { return machineError(moduleSection(line)); }},
      {"machine module kind line, printed", "Future" + filler, "Invalid module type string for module 0: ", "FutureQ",
       "", [](const std::string& line) { return printedBy([&] { machineError(moduleSection(line)); }); }},
      {"machine clock period line", "soon" + filler, "invalid save file m.mgrlv (invalid clock period: ", "soonQ", ")",
       [](const std::string& line) {
         // delayContext() is passed here; the other machine cases use the default plainContext().
         return machineError("0451\n0.08\n-CLOCK PERIOD START-\n" + line + "\n-CLOCK PERIOD END-\n", delayContext());
       }},
      {"machine clock period line, printed", "soon" + filler, "Invalid clock period: ", "soonQ", "",
       [](const std::string& line) {
         return printedBy([&] {
           machineError("0451\n0.08\n-CLOCK PERIOD START-\n" + line + "\n-CLOCK PERIOD END-\n", delayContext());
         });
       }},
      {"machine link line, printed", "port" + filler, "Invalid link line for Op Selector #0@(0,0): ", "portQ", "!",
       [](const std::string& line) {
         return printedBy([&] { machineError(moduleSection("11 (Op Selector)", line + "\n")); });
       }},
      // The value reader's own word on a configuration it can't read.
      {"value text, printed", "Future" + filler, "Invalid value str ", "FutureQ", "!",
       [](const std::string& line) {
         return printedBy([&] { machineError(moduleSection("7 (Input Selector)", "-CONFIG START-\n" + line + "\n-CONFIG END-\n")); });
       }},
      {"numeric value text, printed", "3 x" + filler, "Invalid numeric str ", "3 xQ", "!",
       [](const std::string& line) {
         return printedBy([&] { machineError(moduleSection("7 (Input Selector)", "-CONFIG START-\n" + line + "\n-CONFIG END-\n")); });
       }},
      {"Op Selector configuration", "9 " + repeatedTo(megabyte, "(1)"), "Invalid configuration ", "9 ", " for Ops",
       [](const std::string& line) {
         // The line is "9 " then a megabyte of "(1)", so only "9 " is expected before the cut; the
         // module is the Op Selector named Ops.
         return machineError(moduleSection("11 (Op Selector)", "-CONFIG START-\n" + line + "\n-CONFIG END-\n"));
       }},
      {"records version line", "9.99" + filler, "invalid save file records.mgrlr (unknown version ", "9.99Q", ")",
       [this](const std::string& line) {
         writeWholeFile(global("records.mgrlr"), "RECORD\n" + line + "\n");
         // loadRecordsFile's returned string is the error; the next case reads the log written by
         // the same kind of load.
         return loadRecordsFile();
       }},
      {"records moved aside, logged", "9.99" + filler,
       "Moved unreadable file " + recordsAside + " to " + recordsAside +
           ".bad (invalid save file records.mgrlr (unknown version ",
       "9.99Q", "))",
       [this](const std::string& line) {
         writeWholeFile(global("records.mgrlr"), "RECORD\n" + line + "\n");
         // The failed load moves the file aside and logs the move, with the quoted error inside
         // the message's parentheses; hence after is "))".
         loadRecordsFile();
         return joined(logMessages());
       }},
      {"tutorial flag line", "soon" + filler, "Invalid tutorial progress line: ", "soonQ", "",
       [this](const std::string& line) {
         writeWholeFile(global("tutorial.mgrlt"), "TUTORIAL\n0.01\n" + line + "\n");
         return loadTutorialProgress();
       }},
      {"seen module number", repeatedTo(megabyte, "1"), "invalid module id in seen modules: ", "111", "",
       [this](const std::string& line) {
         // The whole line is digits, so the quote shows "111" and the expected words end right
         // before it.
         writeWholeFile(global("modules.mgrlm"), "SEENMODULES\n0.02\n" + line + "\n");
         return loadSeenModules();
       }},
      {"test file version line", "9.99" + filler, "invalid test file t.mtest (unknown version ", "9.99Q", ")",
       [](const std::string& line) { return testFileError("PUZZTEST\n" + line + "\n"); }},
      {"test file line outside a test", "FOO" + filler, "unknown line outside a test: ", "FOOQ", "",
       [](const std::string& line) { return testFileError("PUZZTEST\n0.01\n" + line + "\n"); }},
      {"test file line inside a test", "hello" + filler, "Unparseable test line (no line #): ", "helloQ", "",
       [](const std::string& line) {
         // The bad line stands inside a START/END block after a LIMIT line, which reaches the
         // in-test error rather than the outside-a-test one.
         return testFileError("PUZZTEST\n0.01\nSTART\nLIMIT: 5\n" + line + "\nEND\n");
       }},
      {"description version line", "9.99" + filler, "invalid desc file d.mdesc (unknown version ", "9.99Q", ")",
       [](const std::string& line) {
         writeWholeFile("d.mdesc", "PUZZDESC\n" + line + "\n");
         PuzzleDescriptionText text;
         // The parsed text is discarded; only the returned error string is checked.
         return parseDescriptionFile("d.mdesc", text);
       }},
      {"metadata version line, logged", "9.99" + filler, "Invalid metadata file meta.mmeta (unknown version ",
       "9.99Q", ")", [](const std::string& line) { return metadataLog("METADATA\n" + line + "\n"); }},
      {"metadata module line, logged", "MODULES: Adder, Frob" + filler, "Unknown module name in line '",
       "MODULES: Adder, FrobQ", "': FrobQ",
       [](const std::string& line) { return metadataLog("METADATA\n0.01\n" + line + "\n"); }},
      {"origin line, printed", "here" + filler, "Invalid origin string for Adder #0: ", "hereQ", "",
       [](const std::string& line) { return printedBy([&] { parseOrigin(line, "Adder #0"); }); }},
      // A community puzzle's victory text: the log line, and the text the
      // victory dialog shows in place of the story.
      {"victory text version line, logged", "9.99" + filler,
       "Error loading victory text for Long lines: invalid desc file community/p/victory.mdesc (unknown version ",
       "9.99Q", ")",
       [](const std::string& line) {
         writeWholeFile("community/p/victory.mdesc", "PUZZDESC\n" + line + "\n");
         // The puzzle's title, not its name, reaches the logged line "Error loading victory text
         // for Long lines".
         loadCustomVictoryText("community/p", communityPuzzle());
         return joined(logMessages());
       }},
      {"victory text version line, shown", "9.99" + filler,
       "ERROR: invalid desc file community/p/victory.mdesc (unknown version ", "9.99Q", ")",
       [](const std::string& line) {
         writeWholeFile("community/p/victory.mdesc", "PUZZDESC\n" + line + "\n");
         // The returned text is what the dialog shows; on failure it starts with "ERROR: "
         // followed by the loader's message.
         return loadCustomVictoryText("community/p", communityPuzzle()).text;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case writes its own files into the fixture's profile, so the file names repeat across
    // cases.
    const std::string texts = c.textsOf(c.line);
    // The last text with the words before the quote is this case's.
    std::string found;
    std::istringstream lines(texts);
    for (std::string text; std::getline(lines, text);) {
      // Keeps the last line that starts with before, since a case's texts can hold earlier lines
      // with the same start from earlier loads.
      if (text.starts_with(c.before)) found = text;
    }
    // ASSERT returns from the whole test, so a case with no matching line ends the remaining cases
    // too; only 300 bytes are printed so that a failure doesn't print a megabyte itself.
    ASSERT_FALSE(found.empty()) << texts.substr(0, 300);
    EXPECT_LT(found.size(), 1024u) << found.substr(0, 300);
    EXPECT_TRUE(found.starts_with(c.before + c.shown)) << found.substr(0, 300);
    // The search starts after before, so a "..." inside the leading words can't satisfy it; "..."
    // must sit right before the case's following words.
    EXPECT_NE(found.find("..." + c.after, c.before.size()), std::string::npos) << found.substr(0, 300);
  }
}

TEST(QuotedStart, KeepsShortTextsAndMarksWhatItCuts) {
  EXPECT_EQ(quotedStart("0.09"), "0.09");
  // Exactly maxQuotedLineBytes bytes are kept whole with no "..."; one byte more cuts back to
  // maxQuotedLineBytes and adds "...".
  EXPECT_EQ(quotedStart(std::string(maxQuotedLineBytes, 'x')), std::string(maxQuotedLineBytes, 'x'));
  EXPECT_EQ(quotedStart(std::string(maxQuotedLineBytes + 1, 'x')), std::string(maxQuotedLineBytes, 'x') + "...");
  // Escaped as the log escapes, and cut between characters and escapes.
  EXPECT_EQ(quotedStart(std::string("a\x01\xFF" "b", 4)), "a\\x01\\xFFb");
  // With a limit of 5, the second three-byte character would end at byte 6, so only the first is
  // kept, followed by "...".
  EXPECT_EQ(quotedStart("\xE6\xBC\xA2\xE6\xBC\xA2", 5), "\xE6\xBC\xA2...");
  // The escape \x01 takes four bytes, and "ab" plus four is 6, over the limit of 5, so the escape
  // is dropped whole rather than split.
  EXPECT_EQ(quotedStart("ab\x01", 5), "ab...");
}

}  // namespace
