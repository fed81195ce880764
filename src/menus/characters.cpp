/*
 * Reads the compiled-in character descriptions once, on first use, into a table of definitions
 * indexed by character id. Each definition's description is a function that picks text for a
 * blackboard id from that character's rows. It picks the first row that names the board, or else
 * the first wildcard row. The table feeds tooltip text, and dialogue lines get the speaker's tag
 * appended here.
 */
#include "menus/characters.h"

#include <array>
#include <sstream>

#include "menus/story_data.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/utf8_text.h"

namespace {

struct DescriptionRow {
  std::vector<blackboard_id> boards;  // empty: every board no other row names
  std::string text;
};

// Linear search for an exact, case-sensitive match; returns noSpeaker when nothing matches.
int idOfExactName(const std::string& name) {
  for (int id = 0; id < characterCount; ++id)
    if (name == characterName(id)) return id;
  return noSpeaker;
}

// The description rows of data/story/characters.txt, by character id. The
// file is compiled in and checked by the tests, so a bad line is a build fault.
std::array<std::vector<DescriptionRow>, characterCount> readDescriptionRows() {
  std::array<std::vector<DescriptionRow>, characterCount> rows;
  std::istringstream in(embeddedCharactersText());
  std::string line;
  // Each line has three tab-separated fields: name, boards, and text. Boards is either "*" or a
  // comma list of integers. Blank lines and lines starting with '#' are skipped, and any other
  // shape is fatal.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = splitString(line, '\t');
    int id = fields.size() == 3 ? idOfExactName(fields[0]) : noSpeaker;
    if (id == noSpeaker) fatalError("bad character description line: " + quotedStart(line));
    DescriptionRow row;
    row.text = fields[2];
    if (fields[1] != "*") {
      for (const std::string& board : splitString(fields[1], ',')) {
        std::optional<int> n = parseInt(trimmed(board));
        if (!n) fatalError("bad character description line: " + quotedStart(line));
        row.boards.push_back(*n);
      }
    }
    rows[size_t(id)].push_back(std::move(row));
  }
  return rows;
}

// Rows are searched in file order. For example, with rows "*" giving A and "3,5" giving B, board 5
// gets B and board 2 gets A. With no match and no wildcard row, the result is an empty string.
std::string describe(const std::vector<DescriptionRow>& rows, blackboard_id board) {
  const DescriptionRow* fallback = nullptr;
  for (const DescriptionRow& row : rows) {
    if (row.boards.empty()) {
      if (!fallback) fallback = &row;
      continue;
    }
    for (blackboard_id b : row.boards)
      if (b == board) return row.text;
  }
  return fallback ? fallback->text : "";
}

const std::array<CharacterDefinition, characterCount>& definitions() {
  // Built once, on first call, by the static initialiser.
  static const std::array<CharacterDefinition, characterCount> table = [] {
    auto rows = readDescriptionRows();
    std::array<CharacterDefinition, characterCount> t;
    for (int id = 0; id < characterCount; ++id) {
      t[size_t(id)].name = characterName(id);
      t[size_t(id)].tagName = characterTagName(id);
      // Each description closure holds its own copy of the character's rows.
      t[size_t(id)].description = [lines = rows[size_t(id)]](blackboard_id board) {
        return describe(lines, board);
      };
    }
    return t;
  }();
  return table;
}

}  // namespace

// Ids outside 0..characterCount-1 are fatal.
const CharacterDefinition& characterDefinition(int id) {
  if (id < 0 || id >= characterCount) {
    fatalError("Invalid character ID when fetching definition: " + std::to_string(id));
  }
  return definitions()[size_t(id)];
}

std::string characterTooltipText(int id, blackboard_id board) {
  const CharacterDefinition& c = characterDefinition(id);
  return c.shownName() + ": " + c.description(board);
}

// Lines with no speaker come back unchanged. If there are no runs, or the last run's colour has a
// nonzero low byte, the tag is added as a new run with colour 0. Otherwise the last run is cut at
// its first newline and the tag is appended to it.
std::vector<DescriptionLine> dialogueTextLines(const DialogueLine& line) {
  std::vector<DescriptionLine> runs = line.lines;
  if (line.speaker == noSpeaker) return runs;
  const std::string tag = speakerTag(line.speaker);
  if (runs.empty() || (runs.back().colour & 0xffu) != 0) {
    runs.push_back({tag, 0});
    return runs;
  }
  std::string& last = runs.back().text;
  last = last.substr(0, last.find('\n')) + tag;
  return runs;
}
