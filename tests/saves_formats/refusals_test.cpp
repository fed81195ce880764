// A failure the game goes on from is a refusal: a line in log.txt and in the
// record the window tests, play-throughs and robot fail on. Where the game
// always printed it, it still does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "profile_fixture.h"
#include "puzzles/puzzle.h"
#include "puzzles/puzzle_services.h"
#include "saves/machine_file.h"
#include "saves/palette_groups.h"

namespace {

// TearDown clears customGroups before the base fixture's teardown runs.
class Refusals : public ProfileTest {
 protected:
  void TearDown() override {
    customGroups.clear();
    ProfileTest::TearDown();
  }
};

// Folders nested deeper than a path can name: deleting them by path fails,
// even for root.
void plantTooDeepFolders(const std::string& top) {
  // The top folder is made by path; each deeper level is made relative to its parent's descriptor,
  // so the full path is never formed.
  std::filesystem::create_directories(top);
  int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
  // Thirty levels of 200-byte names plus separators make a path of over 6000 bytes.
  const std::string name(200, 'd');
  for (int depth = 0; depth < 30 && fd >= 0; ++depth) {
    ::mkdirat(fd, name.c_str(), 0755);
    // The parent's descriptor is closed once the child is opened; the loop ends early if any open
    // fails.
    const int inner = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = inner;
  }
  if (fd >= 0) ::close(fd);
}

std::string readMachine(const std::string& text) {
  writeWholeFile("m.mgrlv", text);
  ModuleList modules;
  int clock = 1;
  return readMachineFile(modules, clock, "m.mgrlv", plainContext());
}

// Module 0 is a Number at 0,0 with configuration "3 5"; module 1 takes the given kind line, origin
// and body. NAME lines are written only for version 0.08.
std::string adderWith(const std::string& kindLine, const std::string& origin, const std::string& body,
                      const std::string& version = "0.08") {
  return "0451\n" + version + "\n-MODULE 0 START-\n1 (Number)\n0,0\n" + (version == "0.08" ? "NAME: N\n" : "") +
         "-CONFIG START-\n3 5\n-CONFIG END-\n-MODULE 0 END-\n-MODULE 1 START-\n" + kindLine + "\n" + origin + "\n" +
         (version == "0.08" ? "NAME: A\n" : "") + body + "-MODULE 1 END-\n";
}

TEST_F(Refusals, EveryFailureTheGameGoesOnFromIsRecorded) {
  // The name of puzzle 1, used in the expected machine file name initial/puzz-<name>.mgrlv.
  const std::string table = getPuzzleName(1);
  const struct {
    const char* label;
    std::function<void()> provoke;
    std::string refusal;  // how the recorded line starts
    std::string printed;  // how the printed line starts; "" when none is
  } cases[] = {
      {"the chosen profile", [] { setSimulateWriteFailure(true), setActiveProfile(1); },
       "Error saving the chosen profile 1: Failed to write file profile.txt! (No space left on device)",
       "Failed to open file profile.txt!"},
      {"the last puzzle", [] { setSimulateWriteFailure(true), saveLastPuzzle(12); },
       "Error saving the last puzzle 12: Failed to write file last_puzzle.mgrlr! (No space left on device)",
       "Failed to open file last_puzzle.mgrlr!"},
      {"tutorial progress", [] { setSimulateWriteFailure(true), markTutorialSeen(3); },
       "Error saving tutorial progress: Failed to write file tutorial.mgrlt! (No space left on device)", ""},
      {"seen modules", [] { setSimulateWriteFailure(true), markModuleSeen(2); },
       "Error saving seen modules: Failed to write file modules.mgrlm! (No space left on device)", ""},
      {"a profile reset that can't delete everything",
       [] {
         writeWholeFile("profiles/profile1/global/records.mgrlr", "RECORD\n0.05\n");
         // Leaves folders the reset can't delete by path, so resetProfile must report failure.
         plantTooDeepFolders("profiles/profile1/saves");
         EXPECT_NE(resetProfile(1), 0);
       },
       "Error resetting profile 1: ", "Error resetting profile: "},
      {"an unreadable bend line",
       [] { readMachine(adderWith("2 (Adder)", "64,0", "port #0 <- module #0 port #0\n-CONTROL START-\nPort zero\n-CONTROL END-\n")); },
       "Invalid control point line Port zero for Adder #1@(64,0)!", "Invalid control point line Port zero"},
      {"an unreadable link line", [] { readMachine(adderWith("2 (Adder)", "64,0", "port #0 <- module\n")); },
       "Invalid link line for Adder #1@(64,0): port #0 <- module!", "Invalid link line for Adder #1"},
      {"an unreadable kind line", [] { readMachine(adderWith("Adder", "64,0", "")); },
       "Invalid module type string for module 1: Adder", "Invalid module type string for module 1: Adder"},
      {"an origin without two numbers", [] { readMachine(adderWith("2 (Adder)", "64", "")); },
       "Invalid origin string for Adder #1: 64", "Invalid origin string for Adder #1: 64"},
      {"an old module id outside the table", [] { readMachine(adderWith("99 (Gone)", "64,0", "", "0.01")); },
       "Unknown old module ID for module 1: 99", "Unknown old module ID for module 1: 99"},
      {"a machine outside the profiles that can't be read",
       [] {
         writeWholeFile("initial/" + machineFileName(1), "scribbles\n");
         ModuleList modules;
         int clock = 1;
         // A file of scribbles has no valid header, so the load must return an error.
         EXPECT_NE(loadMachine(modules, clock, 1, saveLocationInitial, 1), "");
       },
       "Error loading machine initial/puzz-" + table + ".mgrlv: invalid save file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempWorkingDir folder;
    // Counting from here makes refusalsSince return only what this case recorded.
    const std::uint64_t before = refusalCount();
    testing::internal::CaptureStdout();
    c.provoke();
    const std::string printed = testing::internal::GetCapturedStdout();
    // Reset after each case, because several cases turn the simulated failure on.
    setSimulateWriteFailure(false);
    const std::vector<std::string> recorded = refusalsSince(before);
    // ADD_FAILURE with continue lets the remaining cases run, where an ASSERT would end the test.
    if (recorded.empty()) {
      ADD_FAILURE() << "nothing recorded";
      continue;
    }
    EXPECT_TRUE(recorded.front().starts_with(c.refusal)) << recorded.front();
    // The recorded line must be a whole log line's tail, preceded by ": " and ended by a line
    // break.
    EXPECT_TRUE(logHas(": " + recorded.front() + "\n"));
    // Cases whose printed start is empty skip the stdout check.
    if (!c.printed.empty()) {
      EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    }
  }
}

}  // namespace
