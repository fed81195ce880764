// The victory dialog's result table: values against their goals with "!"
// and sparkles, the columns a puzzle records, the units, the tooltips and
// where everything sits.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "menus/menu_rules_fixture.h"
#include "menus/victory_table.h"
#include "puzzles/community_puzzles.h"

namespace {

// Text widths in these tests are the character count times glyph.width, so a two-character cell
// such as "5!" is 20 pixels wide.
constexpr TableGlyph glyph{10, 24};
// Every expected position below is measured from this rectangle, and the fixture constants repeat
// its numbers as literals, so both must change together.
const GeoRect dialog{100, 80, 830, 597};

// Returns the first puzzle in id order that is not hidden and satisfies wanted, or noPuzzle.
// Hidden puzzles are skipped before the predicate runs. Callers assert against noPuzzle, so a
// catalogue with no match fails the test instead of indexing with noPuzzle.
puzzle_id findPuzzle(const std::function<bool(const Puzzle&)>& wanted) {
  for (puzzle_id id = 0; id < puzzleTableSize; ++id)
    if (!getPuzzle(id).hasFlag(puzzleFlagHidden) && wanted(getPuzzle(id))) return id;
  return noPuzzle;
}

// Matches on the exact anchor point and returns the first hit, so a second text at the same spot
// would never be found.
const VictoryText* at(const std::vector<VictoryText>& texts, int x, int y) {
  for (const VictoryText& t : texts)
    if (t.x == x && t.y == y) return &t;
  return nullptr;
}

// Matches the whole text exactly; a partial match returns nullptr.
const VictoryText* named(const std::vector<VictoryText>& texts, const std::string& text) {
  for (const VictoryText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

// Only a value strictly under its goal gets "!": an equal or higher value stays plain, and 3
// against a goal of 0 stays plain. goalRemark likewise switches wording only when the best is
// below the goal.
TEST(VictoryTableTexts, ScoresUnderTheirGoalGetAnExclamationAndGoalRemarksMatchTheBest) {
  EXPECT_EQ(scoreText(5, 6), "5!");
  EXPECT_EQ(scoreText(6, 6), "6");
  EXPECT_EQ(scoreText(7, 6), "7");
  EXPECT_EQ(scoreText(3, 0), "3");
  EXPECT_EQ(goalRemark(5, 6), "... or that's what we thought, anyway!");
  EXPECT_EQ(goalRemark(6, 6), ", perhaps.");
  EXPECT_EQ(goalRemark(9, 6), ", perhaps.");
}

class VictoryTableTest : public MenuRulesTest {
 protected:
  // Column x and row y of the table for the test glyph.
  static constexpr int labelX = 100 + 440;
  static constexpr int modulesX = labelX + 120;
  static constexpr int ticksX = labelX + 240;
  // The header row is at 80 + 597 - 197 = 480, and the Current, Best and Goal rows follow at 512,
  // 544 and 576.
  static constexpr int y0 = 80 + 597 - 197;
  static constexpr int step = 32;
};

TEST_F(VictoryTableTest, ValuesAgainstTheirGoalsShowExclamationsAndSparkles) {
  const puzzle_id id = findPuzzle([](const Puzzle& p) {
    return p.hasFlag(puzzleFlagTimed) && p.goalModules >= 6 && p.goalTicks >= 6;
  });
  ASSERT_NE(id, noPuzzle);
  const int gm = getPuzzle(id).goalModules, gt = getPuzzle(id).goalTicks;
  // The best modules equal the goal and the best ticks beat it by 2, so each column shows one
  // plain sparkling value and one "!" value.
  puzzleRecords[id] = {gm, gt - 2};  // best modules at the goal, best ticks beating it
  // The current run uses one module fewer than the goal and 3 ticks more than it. The last
  // argument is true here; with false the story text is absent and the dialog shows histograms
  // instead.
  const auto texts = victoryTexts(id, MachineStats{gm - 1, gt + 3}, dialog, glyph, true);

  struct Cell {
    int x;
    int y;
    std::string text;
    bool sparkle;
  };
  // Every value at or under its goal sparkles, and so does each goal cell; only the current ticks,
  // which are over the goal, do not.
  const std::vector<Cell> cells = {
      {modulesX, y0 + step, std::to_string(gm - 1) + "!", true},    // current under the goal
      {modulesX, y0 + 2 * step, std::to_string(gm), true},          // best at the goal: plain, sparkling
      {modulesX, y0 + 3 * step, std::to_string(gm), true},          // the goal itself
      {ticksX, y0 + step, std::to_string(gt + 3), false},           // current over the goal
      {ticksX, y0 + 2 * step, std::to_string(gt - 2) + "!", true},  // best under it
      {ticksX, y0 + 3 * step, std::to_string(gt), true},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.text);
    const VictoryText* t = at(texts, c.x, c.y);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, c.text);
    EXPECT_EQ(t->sparkle, c.sparkle);
    // Alignment 2 means the cell is centred on its x, which the sparkle arithmetic below relies
    // on.
    EXPECT_EQ(t->alignment, 2);
    EXPECT_EQ(t->colour, (Rgba{1, 78, 97, 255}));
    // For "5!" centred at 660, width is 20, so the text ends at 670 and the sparkle is expected
    // one pixel past it, at 671.
    const int width = int(c.text.size()) * glyph.width;
    EXPECT_EQ(t->sparkleAt.x, c.x - width / 2 + width + 1);
  }
  // The goal tooltips end with goalRemark of best against goal: modules (best equals goal) get ",
  // perhaps." and ticks (best under goal) get the longer remark.
  EXPECT_EQ(at(texts, modulesX, y0 + 3 * step)->tooltip,
            "The fewest modules you could use to beat this puzzle, perhaps.");
  EXPECT_EQ(at(texts, ticksX, y0 + 3 * step)->tooltip,
            "The fewest mTicks you could use to beat this puzzle... or that's what we thought, anyway!");

  const VictoryText* modules = at(texts, modulesX, y0);
  ASSERT_NE(modules, nullptr);
  EXPECT_EQ(modules->text, "Modules");
  EXPECT_EQ(modules->colour, (Rgba{182, 240, 255, 255}));
  EXPECT_EQ(at(texts, ticksX, y0)->text, "mTicks");
  EXPECT_EQ(at(texts, ticksX, y0)->tooltip, "The number of mTicks taken to clear test no. 1.");
  // Row labels use alignment 1, unlike the centred values.
  for (auto [label, row] : {std::pair{"Current", 1}, {"Best", 2}, {"Goal", 3}}) {
    const VictoryText* t = at(texts, labelX, y0 + row * step);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, label);
    EXPECT_EQ(t->alignment, 1);
  }
  const VictoryText* title = named(texts, "Puzzle Complete!");
  ASSERT_NE(title, nullptr);
  // The title sits at x = 515 and y = 89 whatever the table holds.
  EXPECT_EQ(title->x, 100 + 830 / 2);  // centred across the dialog
  EXPECT_EQ(title->y, 80 + 9);
  EXPECT_EQ(title->colour, (Rgba{238, 252, 255, 255}));
}

TEST_F(VictoryTableTest, TheTableKeepsClearOfTheRightEdgeWithTheGameFont) {
  // The game's table font is wider than the test glyph: the columns move
  // left rather than run into the frame.
  for (TableGlyph wide : {TableGlyph{13, 24}, TableGlyph{16, 28}}) {
    const int left = victoryTableLeft(dialog, wide);
    // Each column is taken as 12 glyphs wide, and the table's right extent is two and a half
    // columns. For width 16 that is 480 pixels, so left must be at most 890 - 480 = 410 and above
    // 400.
    const int column = 12 * wide.width;
    EXPECT_LE(left + 2 * column + column / 2, dialog.x + dialog.w - 40) << wide.width;
    EXPECT_GT(left, dialog.x + 300) << "clear of the portrait";
  }
  EXPECT_EQ(victoryTableLeft(dialog, glyph), labelX);  // a narrow font keeps the table's place
}

TEST_F(VictoryTableTest, TickUnitsNeverDoubleTheirPlural) {
  // Every puzzle that records ticks counts them in module delays.
  for (puzzle_id id = 0; id < puzzleTableSize; ++id) {
    // Only timed puzzles have a ticks column to check.
    if (!getPuzzle(id).hasFlag(puzzleFlagTimed)) continue;
    // The record equals the current stats, so no "!" or remark changes the tooltips between
    // puzzles.
    puzzleRecords[id] = {4, 40};
    const auto texts = victoryTexts(id, MachineStats{4, 40}, dialog, glyph, true);
    const VictoryText* header = at(texts, ticksX, y0);
    ASSERT_NE(header, nullptr);
    // The header word follows puzzleFlagDelay, and the scan below catches any tooltip that appends
    // a plural "s" to an already plural unit.
    EXPECT_EQ(header->text, getPuzzle(id).hasFlag(puzzleFlagDelay) ? "mTicks" : "Ticks");
    for (const VictoryText& t : texts) EXPECT_EQ(t.tooltip.find("Tickss"), std::string::npos) << t.tooltip;
    EXPECT_EQ(at(texts, ticksX, y0 + step)->tooltip, "The number of mTicks your solution used.");
    EXPECT_EQ(at(texts, ticksX, y0 + 2 * step)->tooltip, "The fewest mTicks you've ever used to beat this puzzle.");
  }
}

TEST_F(VictoryTableTest, OnlyRecordedColumnsAndGoalsThatExistAreShown) {
  const puzzle_id untimed = findPuzzle([](const Puzzle& p) {
    return !p.hasFlag(puzzleFlagTimed) && p.goalModules > 0 && !p.allowedModules.empty();
  });
  ASSERT_NE(untimed, noPuzzle);
  // Community puzzles may come without goals.
  writeWholeFile("community/plain/metadata.mmeta", "METADATA\n0.01\nNAME: Plain\nMODULES: Adder\n");
  writeWholeFile("community/plain/tests.mtest", "PUZZTEST\n0.01\nSTART\nLIMIT: 3\nEXPECTED\n0: 1\nEND\n");
  reloadCommunityPuzzles();
  ASSERT_EQ(customPuzzles.size(), 1u);
  const puzzle_id noGoal = firstCommunityPuzzle;
  ASSERT_EQ(getPuzzle(noGoal).goalModules, 0);

  // Nothing recorded: the title (and the story) alone.
  EXPECT_FALSE(victoryTableHasColumn(untimed));
  for (const VictoryText& t : victoryTexts(untimed, MachineStats{3, INT_MAX}, dialog, glyph, false))
    EXPECT_EQ(t.text, "Puzzle Complete!");

  // A modules record with noRecordedValue for ticks adds the modules column and the Goal label but
  // no ticks column.
  puzzleRecords[untimed] = {3, noRecordedValue};
  EXPECT_TRUE(victoryTableHasColumn(untimed));
  auto texts = victoryTexts(untimed, MachineStats{3, INT_MAX}, dialog, glyph, false);
  EXPECT_NE(at(texts, modulesX, y0), nullptr);
  EXPECT_EQ(at(texts, ticksX, y0), nullptr);
  EXPECT_NE(named(texts, "Goal"), nullptr);

  puzzleRecords[noGoal] = {3, noRecordedValue};
  texts = victoryTexts(noGoal, MachineStats{3, INT_MAX}, dialog, glyph, false);
  // With a zero goal the goal row and its label are dropped, and nothing sparkles because there is
  // no goal to compare against.
  EXPECT_EQ(at(texts, modulesX, y0 + 3 * step), nullptr) << "no goal row without a goal";
  EXPECT_EQ(named(texts, "Goal"), nullptr) << "nor its label";
  for (const VictoryText& t : texts) EXPECT_FALSE(t.sparkle) << t.text;
  EXPECT_EQ(at(texts, modulesX, y0 + step)->text, "3");
  // Empties the community list this test filled, so later tests see only the built-in puzzles.
  customPuzzles.clear();
}

// Without a story (and without histograms) the dialog is as tall as what it
// shows, and the table is centred across it.
TEST_F(VictoryTableTest, ADialogWithoutAStoryIsCompactWithItsTableCentred) {
  const puzzle_id story = findPuzzle([](const Puzzle& p) { return !p.victoryText.text.empty(); });
  writeWholeFile("community/plain/metadata.mmeta", "METADATA\n0.01\nNAME: Plain\nMODULES: Adder\n");
  writeWholeFile("community/plain/tests.mtest", "PUZZTEST\n0.01\nSTART\nLIMIT: 3\nEXPECTED\n0: 1\nEND\n");
  reloadCommunityPuzzles();
  const puzzle_id plain = firstCommunityPuzzle;
  // A puzzle with a story is not compact here, while the goal-less community puzzle is compact
  // when the second argument is true.
  EXPECT_FALSE(victoryDialogIsCompact(story, false));
  EXPECT_TRUE(victoryDialogIsCompact(plain, true));
  const int bare = compactVictoryDialogHeight(plain);
  puzzleRecords[plain] = {3, noRecordedValue};
  // Adding a record grows the compact height, which must still stay under half the full dialog's
  // 597.
  const int withTable = compactVictoryDialogHeight(plain);
  EXPECT_LT(bare, withTable);
  EXPECT_LT(withTable, dialog.h / 2);
  const GeoRect compact{dialog.x, dialog.y, dialog.w, withTable};
  const GeoRect band = victoryTableBand(plain, compact, glyph, true);
  // The band is centred horizontally: its left margin equals its right margin.
  EXPECT_EQ(band.x - compact.x, compact.x + compact.w - (band.x + band.w));
  EXPECT_GT(band.y, compact.y + 44);  // below the title's band
  // With no goal the band holds exactly three rows of victoryTableRowH.
  EXPECT_EQ(band.h, 3 * victoryTableRowH);  // headers, current and best: no goal row
  EXPECT_LT(band.y + band.h, compact.y + compact.h - 56);  // above the buttons
  // The trailing true selects the compact layout, so the header row must match victoryTableHeaderY
  // for the compact rectangle.
  const auto texts = victoryTexts(plain, MachineStats{3, INT_MAX}, compact, glyph, true, true);
  const VictoryText* current = named(texts, "Current");
  const VictoryText* modules = named(texts, "Modules");
  ASSERT_NE(current, nullptr);
  ASSERT_NE(modules, nullptr);
  EXPECT_GT(current->x, band.x);
  EXPECT_EQ(modules->y, victoryTableHeaderY(compact, true));
  for (const VictoryText& t : texts) {
    EXPECT_LT(t.x, band.x + band.w) << t.text;
    // The title is excluded because it lies outside the band, above it.
    if (t.text != "Puzzle Complete!") EXPECT_LT(t.y, band.y + band.h) << t.text;
  }
  // A tick record widens the band to the ticks' column, and a goal adds its row.
  puzzleRecords[plain] = {3, 12};
  // Recording ticks adds the ticks column, so the band must grow wider than the modules-only band.
  EXPECT_GT(victoryTableBand(plain, compact, glyph, true).w, band.w);
  customPuzzles.clear();
}

TEST_F(VictoryTableTest, TheStoryWrapsBesideThePortraitWithItsSpeakersTag) {
  // Only stories whose speaker value is under 6 are chosen.
  const puzzle_id id = findPuzzle([](const Puzzle& p) { return !p.victoryText.text.empty() && p.victoryText.speaker < 6; });
  ASSERT_NE(id, noPuzzle);
  const std::string story = getPuzzleVictoryText(id).fullText();
  auto texts = victoryTexts(id, MachineStats{3, 3}, dialog, glyph, true);
  const VictoryText* t = named(texts, story);
  ASSERT_NE(t, nullptr);
  // The story is anchored at (420, 198) and wraps at 497 pixels.
  EXPECT_EQ(t->x, 100 + 320);
  EXPECT_EQ(t->y, 80 + 118);
  EXPECT_EQ(t->wrapWidth, 830 - 333);
  EXPECT_EQ(t->colour, (Rgba{1, 42, 52, 255}));
  EXPECT_EQ(named(victoryTexts(id, MachineStats{3, 3}, dialog, glyph, false), story), nullptr)
      << "the histograms take the story's place";
}

}  // namespace
