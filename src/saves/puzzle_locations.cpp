/*
 * Reads the puzzle-location save file into puzzleLocations, which maps a puzzle id to an x and y
 * position. After the header's version check, each non-empty line is scanned for signed numbers:
 * the first is the id and the next two are the position. A line with a bad id, a flagged puzzle or
 * too few numbers is printed, logged and skipped. Files older than version 4 have their x
 * converted. Only a failure to open the file or a bad header produces an error text.
 */
#include "saves/puzzle_locations.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "puzzles/puzzle.h"
#include "puzzles/puzzle_services.h"
#include "saves/file_utils.h"
#include "saves/line_numbers.h"
#include "saves/line_reports.h"
#include "base/utf8_text.h"

std::map<int, PuzzleLocation> puzzleLocations;

namespace {
const SaveFormat locationsFormat{"PUZZLELOC", {"BUGGY", "0.01", "0.02", "0.03", "0.04"}};
}

std::string puzzleLocationsPath() { return "initial/main_menu.mpoxa"; }

std::string loadPuzzleLocations() { return loadPuzzleLocationsFrom(puzzleLocationsPath()); }

std::string loadPuzzleLocationsFrom(const std::string& path) {
  std::string refusal;
  std::ifstream in = openForReading(path, &refusal);
  if (!refusal.empty()) return "invalid save file " + path + " (" + refusal + ")";
  VersionCheck check = readHeader(in, locationsFormat, "invalid save file", path);
  if (!check.error.empty()) return check.error;
  const int version = check.version;
  // A line passed over leaves its puzzle without a place on the map.
  LineReports reports(LineReports::Destination::printedAndLogged, path);
  std::string line;
  LineReader lines(in);
  while (lines.next(line)) {
    if (line.empty()) continue;
    SignedNumbers numbers = findSignedNumbers(line, 3);
    if (numbers.values.empty()) {
      reports.report("Invalid puzzle position in line " + quotedStart(line) + "!\n");
      continue;
    }
    int id = numbers.values[0];
    // Ids outside 0..86, and puzzles whose flags have bit 1 set, get no location.
    if (id < 0 || id > 86 || (getPuzzle(id).flags & 1)) {
      reports.report("Invalid puzzle ID '" + std::to_string(id) + "' in line " + quotedStart(line) + "!\n");
      continue;
    }
    // A line holding only a valid id is reported as an invalid position, not as a bad id.
    if (numbers.values.size() < 3) {
      reports.report("Invalid puzzle position in line " + quotedStart(line) + "!\n");
      continue;
    }
    // Wide while converting: x - 512 must not overflow for the smallest int.
    long long x = numbers.values[1];
    int y = numbers.values[2];
    if (version == 2) x -= 512;
    // For example, version 2 with x 100 gives -412, and -412 % 1024 stays -412; version 3 with x
    // 1500 gives 476.
    if (version < 4) x %= 1024;  // truncating remainder: the sign of x stays
    // A later line for the same id overwrites the earlier one, and entries for ids the file leaves
    // out stay as they were.
    puzzleLocations[id] = {int(x), y};
  }
  return "";
}
