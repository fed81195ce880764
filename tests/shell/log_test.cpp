#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <thread>

#include "base/log.h"
#include "base/utf8_text.h"
#include "support/refusal_check.h"
#include "support/temp_dir.h"

TEST(Log, LinesAreTimeStampedAndAppendedInOrder) {
  TempWorkingDir dir;
  logLine("first");
  logLine("second");
  std::string text = readWholeFile("log.txt");
  EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]+: first\n[0-9]+: second\n"))) << text;
  logLine("third");
  EXPECT_EQ(readWholeFile("log.txt").rfind(text, 0), 0u) << "log.txt only grows";
}

// A refusal is an ordinary log line that the tests also find in the record
// and, when asked for, in a file of their own.
TEST(Log, RefusalsAreLoggedAndRecorded) {
  TempWorkingDir dir;
  const std::uint64_t before = refusalCount();
  setenv("BRASSWICK_REFUSALS", "refusals.txt", 1);
  logRefusal("Could not do it: \x01 here");
  unsetenv("BRASSWICK_REFUSALS");
  logLine("an ordinary line");
  logRefusal("second");
  flushLog();
  EXPECT_TRUE(std::regex_match(readWholeFile("log.txt"),
                               std::regex("[0-9]+: Could not do it: \\\\x01 here\n[0-9]+: an ordinary line\n[0-9]+: second\n")))
      << readWholeFile("log.txt");
  EXPECT_EQ(refusalCount(), before + 2);
  EXPECT_EQ(refusalsSince(before), (std::vector<std::string>{"Could not do it: \\x01 here", "second"}));
  EXPECT_EQ(refusalsSince(before + 1), std::vector<std::string>{"second"});
  EXPECT_EQ(readWholeFile("refusals.txt"), "Could not do it: \\x01 here\n");
  // The record holds the latest ones only; older numbers are simply gone.
  for (size_t i = 0; i < kRefusalsKept + 5; ++i) logRefusal("many " + std::to_string(i));
  const std::vector<std::string> held = refusalsSince(before);
  ASSERT_EQ(held.size(), kRefusalsKept);
  EXPECT_EQ(held.back(), "many " + std::to_string(kRefusalsKept + 4));
}

// The tests' check: a refusal is allowed only by the start of its line, and
// refusals the record let go of still fail it, counted.
TEST(Log, RefusalCheckAllowsByStartAndCountsWhatTheRecordLetGo) {
  TempWorkingDir dir;
  EXPECT_EQ(unallowedRefusals({"Could not perform action: Clock Set", "Moved unreadable file a (bad)", "x Moved"},
                              {"Could not perform action: Clock", "Moved"}),
            std::vector<std::string>{"x Moved"});
  const std::uint64_t mark = refusalCount();
  EXPECT_TRUE(unallowedRefusalsSince(mark, {}).empty());
  logRefusal("Allowed here");
  logRefusal("Not allowed");
  EXPECT_EQ(unallowedRefusalsSince(mark, {"Allowed"}), std::vector<std::string>{"Not allowed"});
  for (size_t i = 0; i < kRefusalsKept; ++i) logRefusal("Allowed " + std::to_string(i));
  EXPECT_EQ(unallowedRefusalsSince(mark, {"Allowed"}),
            std::vector<std::string>{"(and 2 earlier ones the record no longer holds)"});
}

TEST(Log, ErrorLineFormat) {
  EXPECT_EQ(errorLineText(1234, "boom"), "1234: VERSION: 1.0.0 ERROR: boom");
}

TEST(Log, EnsureFailureWritesErrorFileAndReachesHandler) {
  TempWorkingDir dir;
  EXPECT_NO_THROW(ensure(true, "never"));
  EXPECT_EQ(readWholeFile("error.txt"), "");
  EXPECT_THROW(ensure(false, "bad thing"), FatalErrorException);
  std::string text = readWholeFile("error.txt");
  EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]+: VERSION: 1\\.0\\.0 ERROR: bad thing\n"))) << text;
}

TEST(Log, FatalErrorOnAWorkerIsCapturedForTheMainThread) {
  TempWorkingDir dir;
  std::optional<std::string> captured;
  std::thread worker([&] { captured = captureFatalErrors([] { fatalError("worker failed"); }); });
  worker.join();
  ASSERT_TRUE(captured.has_value());
  EXPECT_EQ(*captured, "worker failed");
  // The main thread reports it; the worker never touched error.txt.
  EXPECT_EQ(readWholeFile("error.txt"), "");
  EXPECT_FALSE(captureFatalErrors([] {}).has_value());
}

TEST(Log, EveryLineIsTextWhateverTheMessageHolds) {
  struct Case {
    std::string message;
    std::string shown;
  } cases[] = {
      {"plain text, tab\there", "plain text, tab\there"},
      {std::string("nul \0 bell \a", 12), "nul \\x00 bell \\x07"},
      {"cr\rlf\nesc\x1B del\x7F", "cr\\x0Dlf\\x0Aesc\\x1B del\\x7F"},
      {"caf\xC3\xA9 \xE2\x80\x99 \xF0\x9F\x8E\xB2", "caf\xC3\xA9 \xE2\x80\x99 \xF0\x9F\x8E\xB2"},
      {"cut \xC3 lone \x80 overlong \xC0\xAF \xE0\x80\xAF surrogate \xED\xA0\x80 past \xF4\x90\x80\x80",
       "cut \\xC3 lone \\x80 overlong \\xC0\\xAF \\xE0\\x80\\xAF surrogate \\xED\\xA0\\x80 past \\xF4\\x90\\x80\\x80"},
      {"ends in half \xE2\x80", "ends in half \\xE2\\x80"},
      {"a \\x00 typed as text", "a \\x00 typed as text"},  // kept, so escaping twice changes nothing
  };
  TempWorkingDir dir;
  for (const Case& c : cases) {
    EXPECT_EQ(escapeUnprintable(c.message), c.shown);
    logLine(c.message);
  }
  const std::vector<std::string> lines = logMessages();
  ASSERT_EQ(lines.size(), std::size(cases));  // a line end in a message makes no second line
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], cases[i].shown);
}

TEST(Log, EscapingStopsWholeAtItsLimit) {
  bool cut = false;
  EXPECT_EQ(escapeUnprintable("ab\xC3\xA9", 3, &cut), "ab");  // never half a character
  EXPECT_TRUE(cut);
  EXPECT_EQ(escapeUnprintable(std::string("ab\0", 3), 5, &cut), "ab");  // nor half an escape
  EXPECT_TRUE(cut);
  EXPECT_EQ(escapeUnprintable(std::string("ab\0", 3), 6, &cut), "ab\\x00");
  EXPECT_FALSE(cut);
}
