#include "saves/description_file.h"

#include <fstream>

#include "puzzles/character_names.h"
#include "puzzles/puzzle.h"
#include "puzzles/puzzle_services.h"
#include "saves/file_utils.h"
#include "base/strings.h"
#include "base/utf8_text.h"

std::map<int, PuzzleDescriptionText> descriptionCache;

namespace {

const SaveFormat descriptionFormat{"PUZZDESC", {"BUGGY", "0.01"}};

std::string applyReplacements(std::string line) {
  line = replaceAll(line, "\xE2\x80\x99", "'");  // right single quote
  line = replaceAll(line, "\xE2\x80\x98", "'");  // left single quote
  line = replaceAll(line, "\xE2\x80\xA6", "...");  // ellipsis
  line = replaceAll(line, "RCLICK_DESC", "right-click");
  return line;
}

const std::string unknownSpeakerMark = " (unknown character '";

std::string tooManyRunsText(std::size_t maxRuns) { return "more than " + std::to_string(maxRuns) + " runs of text"; }

// Cuts the runs to maxDescriptionTextBytes of text; true when it cut. The
// text still ends as every line does, in a plain run with its line end.
bool cutToTextBound(std::vector<DescriptionLine>& runs, std::size_t textBytes) {
  if (textBytes <= maxDescriptionTextBytes) return false;
  const std::size_t room = maxDescriptionTextBytes - 1;  // and the line end
  std::size_t kept = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (kept + runs[i].text.size() > room) {
      runs[i].text = cutUtf8(runs[i].text, room - kept);
      runs.resize(i + 1);
      break;
    }
    kept += runs[i].text.size();
  }
  // A cut plain run (a line's last) lost its line end; a cut styled run lost
  // at least its line's last run, so the added run keeps within the bound.
  if (runs.back().colour == 0)
    runs.back().text += "\n";
  else
    runs.push_back({"\n", 0});
  return true;
}

}  // namespace

std::string parseDescriptionLine(const std::string& line, std::vector<DescriptionLine>& runs, std::size_t maxRuns) {
  bool inTilde = false;
  bool inBackquote = false;
  std::size_t runStart = 0;
  std::vector<DescriptionLine> found;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // Each mark closes a run, and the line's last run follows them all.
    if ((c == '~' || c == '`') && runs.size() + found.size() + 2 > maxRuns) return tooManyRunsText(maxRuns);
    if (c == '~') {
      if (inBackquote) return "invalid desc line '" + quotedStart(line) + "' (` in ~)";
      found.push_back({line.substr(runStart, i - runStart),
                       inTilde ? descriptionTildeColour : descriptionPlainColour});
      inTilde = !inTilde;
      runStart = i + 1;
    } else if (c == '`') {
      if (inTilde) return "invalid desc line '" + quotedStart(line) + "' (~ in `)";
      found.push_back({line.substr(runStart, i - runStart),
                       inBackquote ? descriptionBackquoteColour : descriptionPlainColour});
      inBackquote = !inBackquote;
      runStart = i + 1;
    }
  }
  if (runs.size() + found.size() + 1 > maxRuns) return tooManyRunsText(maxRuns);
  if (inTilde) return "invalid desc line '" + quotedStart(line) + "' (unterminated ~)";
  if (inBackquote) return "invalid desc line '" + quotedStart(line) + "' (unterminated `)";
  found.push_back({line.substr(runStart) + "\n", 0});
  runs.insert(runs.end(), found.begin(), found.end());
  return "";
}

bool isUnknownSpeakerError(const std::string& error) {
  return error.starts_with("invalid desc file ") && error.find(unknownSpeakerMark) != std::string::npos;
}

std::string parseDescriptionFile(const std::string& path, PuzzleDescriptionText& text) {
  if (!fileExists(path)) return "";
  std::string refusal;
  std::ifstream in = openForReading(path, &refusal);
  if (!refusal.empty()) return "invalid desc file " + path + " (" + refusal + ")";
  if (!in) return "Failed to open file " + path + "!";
  VersionCheck header = readHeader(in, descriptionFormat, "invalid desc file", path);
  if (!header.error.empty()) return header.error;

  std::string line;
  readLine(in, line);
  int speaker = characterIdByName(line);
  if (speaker < 0 || speaker > 6) return "invalid desc file " + path + unknownSpeakerMark + quotedStart(line) + "')";

  std::vector<DescriptionLine> runs;
  std::size_t textBytes = 0;
  LineReader lines(in);
  while (lines.next(line)) {
    if (!line.empty() && line[0] == '#') continue;
    const std::size_t before = runs.size();
    std::string error = parseDescriptionLine(applyReplacements(line), runs, maxDescriptionRuns);
    if (error == tooManyRunsText(maxDescriptionRuns)) return "invalid desc file " + path + " (" + error + ")";
    if (!error.empty()) return error;
    for (std::size_t i = before; i < runs.size(); ++i) textBytes += runs[i].text.size();
    if (cutToTextBound(runs, textBytes)) break;
  }
  if (lines.failed()) return "invalid desc file " + path + " (could not be read)";
  text.lines = std::move(runs);
  text.speaker = speaker;
  return "";
}

std::string puzzleDescriptionPath(int puzzle) {
  return "puzzle_descriptions/puzz-" + fileNameOfKey(getPuzzleName(puzzle)) + ".mdesc";
}

std::string loadPuzzleDescriptionFile(int puzzle, PuzzleDescriptionText& text) {
  return parseDescriptionFile(puzzleDescriptionPath(puzzle), text);
}

std::string loadAllPuzzleDescriptions() {
  for (puzzle_id id = 0; id < puzzleTableSize; ++id) {
    if (getPuzzle(id).hasFlag(puzzleFlagHidden)) continue;
    PuzzleDescriptionText text;
    std::string error = loadPuzzleDescriptionFile(id, text);
    if (!error.empty()) return "Error loading desc for puzzle " + getPuzzleName(id) + ": '" + error + "'\n";
    if (!text.lines.empty()) descriptionCache[id] = std::move(text);
  }
  // The credits puzzle always has an entry, even without a file; it is listed
  // like the others, so it is read only when the loop left it out.
  if (descriptionCache.find(creditsPuzzle) == descriptionCache.end()) {
    PuzzleDescriptionText& entry = descriptionCache[creditsPuzzle];
    loadPuzzleDescriptionFile(creditsPuzzle, entry);
  }
  return "";
}
