#pragma once
// The victory dialog's texts: its title, the puzzle's victory text, and the
// table of current, best and goal values of modules and ticks, with "!" on a
// value under its goal and a sparkle on every value that reaches it.
#include <string>
#include <vector>

#include "editor/editor.h"
#include "model/module_geometry.h"
#include "editor/view_colours.h"
#include "puzzles/puzzle.h"

// The table's font (fixed width: its columns are counted in characters).
constexpr int victoryTableFont = 7;

struct VictoryText {
  std::string text;
  std::string tooltip;
  int x = 0;
  int y = 0;
  int font = victoryTableFont;
  int alignment = 1;  // 1 left, 2 centre, 3 right
  int wrapWidth = -1;
  Rgba colour;
  bool sparkle = false;  // a sparkle at the text's top right
  GeoPoint sparkleAt;
  GeoRect clip;  // drawn only inside this box when its width is not 0
};

// The number, with "!" when it beats the goal.
std::string scoreText(int value, int goal);
// How the goal's tooltip ends: a goal beaten is a goal we got wrong.
std::string goalRemark(int best, int goal);

// Glyph size of the table's font, which sets the column width (12 glyphs)
// and the row step (4/3 of a line).
struct TableGlyph {
  int width = 0;
  int height = 0;
};

// The score table has a column once the puzzle keeps a module or a tick
// record; until then the dialog shows no table at all, headers or band.
bool victoryTableHasColumn(puzzle_id puzzle);
// A dialog without a story (and without the histogram views, which need the
// whole panel) is only as tall as its title, table and buttons, and its
// table is centred across it: no empty cream.
bool victoryDialogIsCompact(puzzle_id puzzle, bool statsValid);
// The compact dialog's height; the full one is the art's.
int compactVictoryDialogHeight(puzzle_id puzzle);
// The height of one row of the table (and of its header).
constexpr int victoryTableRowH = 30;
// The table's band, headers and rows: from beside the story to the cream's
// right edge, or in a compact dialog as wide as its columns and centred.
GeoRect victoryTableBand(puzzle_id puzzle, const GeoRect& dialog, TableGlyph glyph, bool compact);
// The left edge of the table's row labels (the full dialog): the labels and
// the two columns keep an inset from the dialog's right edge.
int victoryTableLeft(const GeoRect& dialog, TableGlyph glyph);
// The top of the table's header row: a fixed height above the dialog's
// bottom, or just under the title in a compact dialog.
int victoryTableHeaderY(const GeoRect& dialog, bool compact = false);

// The story's box in the full dialog: right of the portrait, down to the
// table's band (or to the buttons when there is no table). A victory text
// longer than the box (a community puzzle's) is clipped to it.
GeoRect victoryStoryArea(puzzle_id puzzle, const GeoRect& dialog);

// Whether the table has a goal row: a shown column has a goal.
bool victoryTableHasGoal(puzzle_id puzzle);

// Every text of the dialog for a solve of the puzzle with this score.
// Includes the victory text only when includeStory (the story view).
std::vector<VictoryText> victoryTexts(puzzle_id puzzle, const MachineStats& score, const GeoRect& dialog,
                                      TableGlyph glyph, bool includeStory, bool compact = false);
