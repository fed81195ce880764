/*
 * Works out the puzzle select screen's state from chapter data, community pages and saved
 * progress, apart from any drawing. resolveSelectBoard settles which board shows. boardPuzzles and
 * boardPlacards turn that board into placards with their beaten, playable, unlocked and perfect
 * state. revealSchedule, revealFraction and revealsStartingIn time the reveal after a first win
 * and its chalk sounds from one shared schedule. The remaining functions place the tabs and the
 * passage tag and build tooltip text; placardRects is read here only by PuzzlePlacard::boardRect.
 */
#include "menus/puzzle_select_rules.h"

#include <algorithm>

#include "puzzles/tick_unit.h"
#include "puzzles/chapter.h"
#include "puzzles/community_puzzles.h"
#include "puzzles/puzzle_services.h"
#include "saves/puzzle_locations.h"
#include "saves/records.h"
#include "saves/tutorial_flags.h"
#include "base/log.h"
#include "base/strings.h"

std::map<puzzle_id, GeoRect> placardRects;

int communityPageCount() { return int(communityPages.size()); }

bool isCommunityBoard(blackboard_id board) { return board >= firstCommunityBoard; }

// noBoard is resolved through the last played puzzle's board, and any id found that way is then
// checked the same way as a direct request.
blackboard_id resolveSelectBoard(blackboard_id requested) {
  if (requested == noBoard) {
    const puzzle_id last = resolveLastPuzzle(loadLastPuzzle());
    // With no last puzzle recorded, the first board opens.
    if (last == noPuzzle) return 0;
    requested = getPuzzleBoard(last);
    // A stored puzzle on no board (the credits puzzle, written by hand into
    // the profile's file) opens the first board.
    if (requested == noBoard) {
      logRefusal("failed to unmarshall last puzzle for puzz UI: puzzle " + std::to_string(last) +
                 " is on no board; showing the first");
      return 0;
    }
  }
  if (isCommunityBoard(requested)) {
    // Community ids are clamped to the last page; with no pages, max(0, -1) keeps the result at
    // firstCommunityBoard. With 3 pages, firstCommunityBoard + 7 becomes firstCommunityBoard + 2.
    const blackboard_id lastPage = firstCommunityBoard + std::max(0, communityPageCount() - 1);
    return std::min(requested, lastPage);
  }
  // No board between the chapters and the community pages: the first board.
  return requested >= 0 && requested < int(chaptersVector().size()) ? requested : 0;
}

const std::set<puzzle_id>& boardPuzzles(blackboard_id board) {
  // A static empty set, so a reference can still be returned for boards that hold nothing.
  static const std::set<puzzle_id> none;
  if (isCommunityBoard(board)) {
    const int page = board - firstCommunityBoard;
    return page < communityPageCount() ? communityPages[size_t(page)].puzzles : none;
  }
  const std::vector<Chapter>& chapters = chaptersVector();
  return board >= 0 && board < int(chapters.size()) ? chapters[size_t(board)].puzzles : none;
}

GeoPoint selectBoardPan(blackboard_id requested, int windowW, int windowH, int backgroundW,
                        int backgroundH, int firstBackgroundH) {
  // With a 1280 by 800 window and a 1024 by 700 chapter background, the pan is (128, 50). Negative
  // and community ids use the design width and chapter 0's background height instead.
  if (requested >= 0 && requested < firstCommunityBoard)
    return {(windowW - backgroundW) / 2, (windowH - backgroundH) / 2};
  return {(windowW - selectDesignWidth) / 2, (windowH - firstBackgroundH) / 2};
}

std::vector<int> perfectChapters() {
  std::vector<int> out;
  const std::vector<Chapter>& chapters = chaptersVector();
  for (int i = 0; i < int(chapters.size()); ++i)
    if (chapters[size_t(i)].allPerfect()) out.push_back(i);
  return out;
}

std::map<puzzle_id, Tick> revealSchedule(blackboard_id board, puzzle_id newlyBeaten, Tick now) {
  std::map<puzzle_id, Tick> schedule;
  const std::set<puzzle_id>& puzzles = boardPuzzles(board);
  if (!puzzles.count(newlyBeaten)) return schedule;
  // The new puzzle is followed by every puzzle on this board that lists it as a predecessor and is
  // unlocked but not beaten, in ascending id. With now 1000, the new puzzle starts at 1650 and two
  // opened puzzles at 2300 and 2800.
  Tick t = now + 650;
  schedule[newlyBeaten] = t;
  t += 650;
  for (puzzle_id p : puzzles) {
    const Puzzle& puzzle = getPuzzle(p);
    if (!puzzle.predecessors.count(newlyBeaten) || !isPuzzleUnlocked(p) || isPuzzleBeaten(p)) continue;
    schedule[p] = t;
    t += 500;
  }
  return schedule;
}

double revealFraction(const std::map<puzzle_id, Tick>& schedule, puzzle_id puzzle, Tick now) {
  auto it = schedule.find(puzzle);
  // A puzzle with no entry is fully shown.
  if (it == schedule.end()) return 1.0;
  const Tick d = now - it->second;
  if (d < 1) return 0.0;
  // The reveal eases in quadratically over 150 ms: d 75 gives 0.25, and d 150 or more gives 1.
  // Before the start (d below 1) it gives 0.
  const double f = double(d) / 150.0;
  return std::min(1.0, f * f);
}

int revealsStartingIn(const std::map<puzzle_id, Tick>& schedule, Tick now, int dtMs) {
  int n = 0;
  for (const auto& [puzzle, start] : schedule)
    if (now - dtMs <= start && start < now) ++n;
  return n;
}

GeoRect PuzzlePlacard::boardRect() const {
  auto it = placardRects.find(puzzle);
  // A puzzle with no measured rect gets a zero-size rect at its placard point.
  GeoRect r = it == placardRects.end() ? GeoRect{} : it->second;
  return {x + r.x, y + r.y, r.w, r.h};
}

int PuzzlePlacard::textAlpha(double revealFraction) const {
  if (beaten) return 255;
  // An unlocked placard fades from 143 to 255 with the reveal; a fraction of 0.5 gives 143 + 56 =
  // 199.
  if (unlocked) return 143 + int(112 * revealFraction);
  return 143;
}

std::vector<PuzzlePlacard> boardPlacards(blackboard_id board) {
  std::vector<PuzzlePlacard> out;
  for (puzzle_id p : boardPuzzles(board)) {
    PuzzlePlacard placard;
    auto at = puzzleLocations.find(p);
    if (at != puzzleLocations.end()) {
      // A puzzle without a stored location stays at 0, 0.
      placard.x = at->second.x;
      placard.y = at->second.y;
    }
    placard.puzzle = p;
    placard.beaten = isPuzzleBeaten(p);
    placard.playable = isPuzzlePlayable(p);
    // unlocked requires playable, so a placard that can't be played is never entered, whatever the
    // unlock records say.
    placard.unlocked = placard.playable && isPuzzleUnlocked(p);
    placard.perfect = isPuzzlePerfect(p);
    out.push_back(placard);
  }
  return out;
}

std::string unplayableTooltip(const PuzzlePlacard& placard) {
  if (placard.playable) return "";
  const std::string problem = communityPuzzleProblem(placard.puzzle);
  // The reason, if there is one, follows a colon; otherwise the sentence ends with a plain ".".
  return "This puzzle can't be played" + (problem.empty() ? std::string(".") : ": " + problem + ".");
}

GeoRect PuzzleBoardTag::hitRect() const {
  // The box is 40 tall, starting 10 above the tag point and centred on it horizontally: 128 wide
  // for the tag that leads to the secret board, 118 for the one that leads back.
  if (target == secretBoard) return {x - 64, y - 10, 128, 40};
  return {x - 59, y - 10, 118, 40};
}

namespace {
}

PuzzleBoardTag boardPassage(blackboard_id shown) {
  // The tag on passageBoard appears only once the trailer-puzzle flag is set; the secret board
  // always shows the way back. Every other board gets a tag whose target is noBoard, which callers
  // skip.
  if (shown == passageBoard && tutorialFlags[flagUnlockedTrailerPuzzle]) return {384, 310, secretBoard};
  if (shown == secretBoard) return {130, 340, passageBoard};
  return {0, 0, noBoard};
}

std::string placardRecordsText(puzzle_id puzzle) {
  std::string text;
  const Puzzle& p = getPuzzle(puzzle);
  const int modules = getBestModules(puzzle);
  // Each line is added only when a record exists, followed by its goal suffix.
  if (modules != noRecordedValue) text += "\nFewest Modules: " + std::to_string(modules) + goalSuffixText(p.goalModules);
  const int ticks = getBestTicks(puzzle);
  if (ticks != noRecordedValue) {
    const std::string unit = tickUnitWordForPuzzle(puzzle);
    // The time line uses the puzzle's own tick unit word for both the count and the goal suffix.
    text += "\nFastest Time: " + countPhrase(unit, ticks) + goalTicksSuffixText(p.goalTicks, unit);
  }
  return text;
}

int tabRowTop(int firstBackgroundH, int baseStripH) { return firstBackgroundH - baseStripH; }

// Each chapter's tab is tabPitch further right: chapter 2 sits at 418 + 224 = 642.
GeoPoint tabPosition(int chapter, int tabTop) { return {tabLeft + tabPitch * chapter, tabTop}; }

int chapterOfTab(int buttonId) {
  // Button 81 never counts as a tab, even if a chapter lists it.
  if (buttonId == 81) return -1;
  const std::vector<Chapter>& chapters = chaptersVector();
  for (int i = 0; i < int(chapters.size()); ++i)
    if (chapters[size_t(i)].tabButtonId == buttonId) return i;
  return -1;
}

std::string tabTooltip(int chapter, blackboard_id shown) {
  // The asides have a star on their tab, not a number.
  static const char* const labels[] = {"Board 1", "Board 2", "Board 3", "The side board", "Board 4", "Board 6"};
  // Chapters outside 0..5 fall back to the plain label "Board".
  std::string label = chapter >= 0 && chapter < 6 ? labels[chapter] : "Board";
  return label + ", " + boardName(chapter) +
         (chapter == shown ? ". You're currently viewing this board." : ". Click to view this board.");
}

// Board 0 gives 1 and the secret board gives 4, the same as board 3.
int selectAmbienceValue(blackboard_id board) { return board == secretBoard ? 4 : board + 1; }
