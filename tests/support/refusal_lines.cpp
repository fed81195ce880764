#include "support/refusal_lines.h"

#include <algorithm>
#include <iterator>

namespace {

struct RefusalText {
  const char* text;
  bool anywhere;  // else the line starts with it
};

// Each is a line the game logs where it gives something up and goes on;
// the notes about the machine it runs on (no audio device, no accelerated
// renderer, a window that doesn't fit the display) are left out.
constexpr RefusalText refusals[] = {
    // The editor and its display.
    {"No infobox matching", false},
    {"Could not perform action", false},
    {"Error unmarshalling level", false},
    {"unmarshall error", false},
    {"Bad config for", false},
    {"in memory puzzle, but no reader present", false},
    // Saves and profile files.
    {"failed to unmarshall", false},
    {"Moved unreadable file", false},
    {"Could not move unreadable file", false},
    {"Not reading ", false},
    {"Failed to open file", false},
    {"Failed to write file", false},
    {"Removed the temporary file", false},
    {" while loading: ", true},  // Repaired <file> while loading: ...
    {"Clock period ", false},    // ... is outside the range; ... used
    {"Unparseable puzzle record line", false},
    {"Couldn't parse puzzle name", false},
    {"Not keeping the record", false},
    {"(skipped in ", true},
    {"Not recording a result", false},
    {"Error reloading records", false},
    // Puzzles and their texts.
    {"Error loading ", false},  // tests, texts, the solved machine
    {"Skipping community folder", false},
    {" can't be played", true},
    {"Invalid metadata file", false},
    {"No metadata file found", false},
    {"Can't recognize par", false},
    {"Par '", false},
    {"Unrecognized line in ", false},
    // Sound and cursors.
    {"Could not load sound", false},
    {" could not be read; it stays silent", true},
    {"Sound bank ", false},
    {"Ignoring unknown sound id", false},
    {"failed to create cursor", false},
    {"Failed to load cursor", false},
    {"Showing the crash screen", false},
};

bool isRefusal(const std::string& line) {
  return std::any_of(std::begin(refusals), std::end(refusals), [&](const RefusalText& r) {
    return r.anywhere ? line.find(r.text) != std::string::npos : line.rfind(r.text, 0) == 0;
  });
}

}  // namespace

std::vector<std::string> refusalLines(const std::vector<std::string>& log) {
  std::vector<std::string> found;
  std::copy_if(log.begin(), log.end(), std::back_inserter(found), isRefusal);
  return found;
}
