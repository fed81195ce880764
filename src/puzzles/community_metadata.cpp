// The metadata file of a community puzzle (metadata.mmeta).
#include <fstream>

#include "model/module_defs.h"
#include "puzzles/community_puzzles.h"
#include "saves/file_utils.h"
#include "saves/line_numbers.h"
#include "saves/line_reports.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/utf8_text.h"

// Each keyword must be a whole line, matched after upper-casing. Its value is ORed into the flags,
// so repeating a keyword changes nothing.
const std::map<std::string, int> customPuzzleFlagKeywords = {
    {"AUTOCLOCK", 30}, {"DELAY", 2}, {"FASTFORWARD", 10}, {"NO_CONFIG", 32}};
// The loader accepts only the last entry, so a file naming the earlier one is refused like an
// unknown version.
const std::vector<std::string> metadataVersions = {"BUGGY", "0.01"};

namespace {

const std::string metadataMagic = "METADATA";

// A goal's number: the first integer in the text. Logs and leaves goal alone
// when there is none, when it is negative or when it does not fit an int.
void readPar(const std::string& text, int& goal, LineReports& reports) {
  SignedNumbers numbers = findSignedNumbers(text, 1);
  if (numbers.values.empty() && !numbers.overflow) {
    reports.report("Can't recognize par: " + quotedStart(text));
    return;
  }
  // Overflow is checked apart from an empty result, so a number too large for an int gets its own
  // message rather than the "can't recognize" one.
  if (numbers.overflow) {
    reports.report("Par '" + quotedStart(text) + "' is out of range!");
    return;
  }
  // Only the first number counts, and any text around it is ignored: "12 modules" sets the goal to
  // 12.
  const int value = numbers.values.front();
  if (value < 0) {
    reports.report("Par '" + quotedStart(text) + "' is negative; pars must be positive!");
    return;
  }
  goal = value;
}

void readModules(const std::string& line, const std::string& list, std::set<int>& modules, LineReports& reports) {
  // Split by hand as splitString splits (no piece after a final comma): a
  // list may be megabytes long.
  for (size_t start = 0; start < list.size();) {
    // start moves one past each comma. So "ADD,,SUB" gives an empty middle item, which is looked
    // up like any other, and a trailing comma ends the loop without an empty item.
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string item = trimmed(list.substr(start, end - start));
    start = end + 1;
    int kind = moduleTypeFromName(item);
    if (kind == 0) {
      // The message quotes the whole line, so it is built inside a lambda rather than up front,
      // and LineReports decides whether to build it.
      reports.reportLazily(
          [&] { return "Unknown module name in line '" + quotedStart(line) + "': " + quotedStart(item); });
      continue;
    }
    modules.insert(kind);
  }
}

}  // namespace

CustomPuzzleMetadata loadCustomPuzzleMetadata(const std::string& path) {
  CustomPuzzleMetadata defaults;
  if (!fileExists(path)) {
    logRefusal("No metadata file found at " + path);
    return defaults;
  }
  std::ifstream in = openForReading(path);
  std::string line;
  // The first line must be the magic word exactly. A missing or unreadable file gives the default
  // metadata rather than a failure.
  if (!in || !readLine(in, line) || line != metadataMagic) {
    logRefusal("Invalid metadata file " + path + " (magic string '" + metadataMagic + "' not found)");
    return defaults;
  }
  readLine(in, line);
  // Only the newest version string is accepted.
  if (line != metadataVersions.back()) {
    logRefusal("Invalid metadata file " + path + " (unknown version " + quotedStart(line) + ")");
    return defaults;
  }

  // From here each bad line is logged and skipped, so the rest of the file still counts.
  CustomPuzzleMetadata meta;
  LineReports reports(LineReports::Destination::log, path);
  LineReader lines(in);
  while (lines.next(line)) {
    // Blank lines and lines starting with '#' are skipped.
    if (line.empty() || line[0] == '#') continue;
    auto keyword = customPuzzleFlagKeywords.find(toUpperCase(line));
    if (keyword != customPuzzleFlagKeywords.end()) {
      meta.flags |= keyword->second;
    } else if (line.starts_with("NAME: ")) {
      // The title is cut by characters first, then by bytes, as the limits in the header describe.
      meta.name = cutUtf8(cutUtf8Characters(line.substr(6), maxCommunityTitleCharacters), maxCommunityTitleBytes);
    } else if (line.starts_with("MODULES: ")) {
      readModules(line, line.substr(9), meta.modules, reports);
    } else if (line.starts_with("TICKS: ")) {
      meta.timeLimitText = cutUtf8(line.substr(7), maxTimeLimitTextBytes);
    } else if (line.starts_with("MODULEGOAL: ")) {
      readPar(line.substr(12), meta.moduleGoal, reports);
    } else if (line.starts_with("TICKGOAL: ")) {
      readPar(line.substr(10), meta.tickGoal, reports);
    } else {
      reports.report("Unrecognized line in " + path + ": " + quotedStart(line));
    }
  }
  // A delay puzzle with a clocked module records its best time.
  if ((meta.flags & puzzleFlagDelay) &&
      (meta.modules.count(kLatchKind) || meta.modules.count(kWriterKind) || meta.modules.count(kRegisterKind))) {
    meta.flags |= puzzleFlagTimed;
  }
  return meta;
}
