/*
 * Builds profile 0 of a game folder as a returning player would have left it: tutorial progress,
 * best records and the last puzzle under global, then working and last-successful saves copied
 * from reference machines, then palette groups made from some of those machines. Each save and
 * group is read through the fixture lambda from files named puzz-NAME.mgrlv. A puzzle whose
 * fixture reads empty is skipped, so its saves and any group built from it are simply absent.
 */
#include "returning_profile.h"

#include <fstream>
#include <utility>

#include "game_folder.h"

namespace fs = std::filesystem;

void writeReturningProfile(const fs::path& work, const fs::path& fixtures) {
  const fs::path profile = work / "profiles" / "profile0";
  // create_directories also makes the missing parents, so `work` need not hold a profiles folder
  // yet.
  for (const char* sub : {"global", "saves", "successful", "palette"}) fs::create_directories(profile / sub);
  auto write = [](const fs::path& path, const std::string& text) {
    // Binary mode writes the text byte for byte, with no newline translation on any platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
  };
  auto fixture = [&](const std::string& puzzle) { return readFile(fixtures / ("puzz-" + puzzle + ".mgrlv")); };
  write(profile / "global" / "tutorial.mgrlt",
        "TUTORIAL\n0.01\n1 (left the first puzzle)\n3 (entered the copy-paste tutorial)\n"
        "11 (added something to the palette outside copy-paste tut)\n13 (entered the first puzzle)\n"
        "20 (entered the module configuration tutorial)\n");
  std::string records = "RECORD\n0.05\n";
  // Each of the twenty listed puzzles gets one record line of the form NAME::2147483647::9; only
  // Fast Two gets other figures.
  for (const char* won : {"Time", "Modules", "Accumulate", "Increment", "Multiply", "Set Memory", "Two Instructions",
                          "Arith CPU", "Delay", "Wiring", "Multiwiring", "Memory", "Multiplex", "Copying", "Dragging",
                          "Fastcount", "Configuration", "Memsum", "Latch", "Config"})
    records += std::string(won) + "::2147483647::9\n";
  records += "Fast Two::261::11\n";
  write(profile / "global" / "records.mgrlr", records);
  // Delay Latch, not won yet: a start opens its editor.
  write(profile / "global" / "last_puzzle.mgrlr", "32");
  for (const char* puzzle : {"Copying", "Delay Latch", "Accumulate", "Multiplex", "Fastcount", "Memsum", "Latch",
                             "Config", "Arith CPU", "Wiring", "Memory"}) {
    const std::string machine = fixture(puzzle);
    if (machine.empty()) continue;
    write(profile / "saves" / ("puzz-" + std::string(puzzle) + ".mgrlv"), machine);
    write(profile / "successful" / ("puzz-" + std::string(puzzle) + ".mgrlv"), machine);
  }
  const std::pair<const char*, const char*> groups[] = {
      {"Copying", "Counter"}, {"Delay Latch", "Latch pair"}, {"Accumulate", "Accumulator"}, {"Multiplex", "Mux"}};
  // The index counts only groups actually written, so the files stay numbered without gaps: if the
  // Delay Latch fixture were empty, Accumulate would become group-1 and Multiplex group-2.
  int index = 0;
  for (const auto& [puzzle, name] : groups) {
    const std::string machine = fixture(puzzle);
    if (machine.empty()) continue;
    // A group file is the whole machine text followed by one name line; Copying becomes
    // group-0.mgrlv ending in "GROUP NAME: Counter".
    write(profile / "palette" / ("group-" + std::to_string(index++) + ".mgrlv"),
          machine + "GROUP NAME: " + name + "\n");
  }
}
