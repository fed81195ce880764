/*
 * Lays out and draws the editor's puzzle sheet: a paper backdrop, a fold arrow, the title with
 * difficulty stars, and, when unfolded, the speaker's portrait and the description followed by
 * closing lines. The textures are file-level state shared by every sheet, filled by
 * loadPuzzleInfoMedia and freed by releasePuzzleInfoMedia. The text is fitted to the paper's
 * height, so the media should be loaded before text() first runs. Whether the sheet is open is
 * kept on the Editor, toggled by handleClick and read by open(), and sheetRect, hitTest, render
 * and tooltipAt all change shape with it. text() caches its layout and redoes it only when the
 * machine's module count changes.
 */
#include "menus/puzzle_info_sheet.h"

#include <algorithm>

#include "editor/editor.h"
#include "menus/character_art.h"
#include "menus/characters.h"
#include "menus/difficulty_stars.h"
#include "puzzles/generators/faux_reg_variants.h"
#include "puzzles/puzzle_services.h"
#include "services/music_manager.h"
#include "shell/fonts.h"
#include "shell/startup_media.h"
#include "base/utf8_text.h"

namespace {
// Shared by every sheet; render draws the paper only once its texture exists, and text() fits the
// text to the paper only once its height is known.
Texture arrowUp;
Texture arrowUpMoused;
Texture arrowDown;
Texture arrowDownMoused;
Texture paper;
Texture cowPicture;

// Screen y at which render places the text's top; layoutWithin measures its maxBottom from that
// top, not from the screen.
constexpr int textTop = 54;
// The two puzzles whose time limit closingSegments shows even without the timed flag or a
// community id.
constexpr puzzle_id timeLimitShownPuzzleA = 26;
constexpr puzzle_id timeLimitShownPuzzleB = 83;

// Takes the low 24 bits as red, green and blue at full alpha, so 0x123456 becomes {0x12, 0x34,
// 0x56, 255} and higher bits are ignored; 0 alone maps to the all-zero colour the closing lines
// use for their plain runs.
SDL_Color argbColour(std::uint32_t c) {
  if (c == 0) return SDL_Color{0, 0, 0, 0};
  return SDL_Color{Uint8((c >> 16) & 0xff), Uint8((c >> 8) & 0xff), Uint8(c & 0xff), 255};
}

bool inside(const SDL_Rect& r, int x, int y) { return pointInRect(r.x, r.y, r.w, r.h, x, y); }

// The sheet is as tall as its text and 60 pixels more.
constexpr int sheetBelowText = 60;

// The first keptBytes bytes of the segments' text, with "..." after a cut.
std::vector<ColoredSegment> firstBytes(const std::vector<ColoredSegment>& segments, std::size_t keptBytes) {
  std::vector<ColoredSegment> kept;
  for (const ColoredSegment& segment : segments) {
    // Whole segments are kept while they fit, and keptBytes shrinks by each one. With segments of
    // 5 and 8 bytes and keptBytes 9, the first is kept, 4 bytes remain, and the second becomes its
    // first 4 bytes plus "...".
    if (segment.text.size() <= keptBytes) {
      kept.push_back(segment);
      keptBytes -= segment.text.size();
      continue;
    }
    // Only the first segment that overflows is cut, and the loop stops there. If keptBytes runs
    // out exactly at a boundary, the next non-empty segment becomes just "...", so any dropped
    // text is still marked.
    kept.push_back({cutUtf8(segment.text, keptBytes) + "...", segment.colour});
    break;
  }
  return kept;
}

// The lowest edge of the laid-out lines, relative to the text's top.
int textBottom(const std::vector<TextItem>& items) {
  // Every item is measured with the layout font's height; an empty layout gives 0.
  const int glyphHeight = fontDimensions(ColoredText::layoutFont).height;
  int bottom = 0;
  for (const TextItem& item : items) bottom = std::max(bottom, item.y + glyphHeight);
  return bottom;
}

// The description and the closing lines laid out to end maxBottom pixels
// below the text's top at most: the description is cut as little as that
// takes (its length found by halving, as a layout is cheap), then lines
// still too low are dropped (closing lines too long on their own) and words
// wider than the text column are cut to it (ending in "...").
std::vector<TextItem> layoutWithin(const std::vector<ColoredSegment>& description,
                                   const std::vector<ColoredSegment>& closing, int maxBottom) {
  // Each trial keeps keptBytes of the description and appends the closing lines whole, so they are
  // part of every fit.
  auto layoutKeeping = [&](std::size_t keptBytes) {
    std::vector<ColoredSegment> segments = firstBytes(description, keptBytes);
    segments.insert(segments.end(), closing.begin(), closing.end());
    return ColoredText::layout(segments);
  };
  std::size_t total = 0;
  for (const ColoredSegment& segment : description) total += segment.text.size();
  std::vector<TextItem> items = layoutKeeping(total);
  // fits holds a length taken as fitting (0, meaning the closing lines alone, is never tested) and
  // tooLong one that overflows; halving stops when they are adjacent. With total 100, a fit at 50
  // and an overflow at 75 narrow the range to 50..75, and so on, down to one byte apart.
  if (textBottom(items) > maxBottom) {
    std::size_t fits = 0, tooLong = total;
    while (tooLong - fits > 1) {
      const std::size_t mid = fits + (tooLong - fits) / 2;
      if (textBottom(layoutKeeping(mid)) <= maxBottom)
        fits = mid;
      else
        tooLong = mid;
    }
    // Even the fitted length can overflow when the closing lines alone are too tall; the pass
    // below drops those lines.
    items = layoutKeeping(fits);
  }
  const GlyphSize glyph = fontDimensions(ColoredText::layoutFont);
  std::vector<TextItem> inside;
  for (TextItem& item : items) {
    // Any line whose bottom passes maxBottom is dropped rather than drawn off the paper.
    if (item.y + glyph.height > maxBottom) continue;
    // room counts the glyph-width characters left between item.x and the column's edge, clamped at
    // 0. With layoutWidth 300, x 240 and glyph width 8, room is 7, so a 10-character word becomes
    // 4 characters plus "...".
    const int room = std::max(0, (ColoredText::layoutWidth - item.x) / glyph.width);
    if (utf8CharacterCount(item.textValue) > room) {
      // With fewer than 3 characters of room there is no space for "...", so the word is cut bare
      // to room characters.
      const bool marked = room >= 3;
      item.textValue = cutUtf8Characters(item.textValue, std::size_t(marked ? room - 3 : room)) + (marked ? "..." : "");
    }
    inside.push_back(std::move(item));
  }
  return inside;
}
}  // namespace

// Needs a live renderer and should run before any sheet lays out its text, since the fit reads
// paper.height.
void loadPuzzleInfoMedia(SDL_Renderer* renderer) {
  arrowUp.loadChecked(renderer, "art/editor/InstructionArrow-Up.png");
  arrowUpMoused.loadChecked(renderer, "art/editor/InstructionArrow-Up-Moused.png");
  arrowDown.loadChecked(renderer, "art/editor/InstructionArrow-Down.png");
  arrowDownMoused.loadChecked(renderer, "art/editor/InstructionArrow-Down-Moused.png");
  paper.loadChecked(renderer, "art/paper_tall_blotched.png");
  cowPicture.loadChecked(renderer, "art/cow_eq.png");
}

void releasePuzzleInfoMedia() {
  // Frees all six shared textures together.
  for (Texture* t : {&arrowUp, &arrowUpMoused, &arrowDown, &arrowDownMoused, &paper, &cowPicture}) t->free();
}

// Keeps the editor shared, since every query reads its puzzle, its machine or its open flag.
PuzzleInfoSheet::PuzzleInfoSheet(std::shared_ptr<Editor> editorIn) : editor(std::move(editorIn)) {}

const ColoredText& PuzzleInfoSheet::text() {
  // Actions change the machine under a sheet already laid out (a placement
  // lands after the screen showing it was made).
  const int count = getPuzzle(editor->puzzle).allowedModules.empty() ? -1 : editor->moduleCount();
  // A puzzle without allowed modules gives -1, the same as textModuleCount_'s starting value, so
  // its sheet is laid out again only when text_ is empty.
  if (!text_ || count != textModuleCount_) {
    text_.emplace();
    // Without the paper's art (no media loaded) there is no sheet to keep to.
    text_->items = paper.height > 0
                       ? layoutWithin(descriptionSegments(), closingSegments(), paper.height - sheetBelowText)
                       : ColoredText::layout(buildText());
    textModuleCount_ = count;
  }
  return *text_;
}

// The description and the closing lines with no fitting; text() uses it only while the paper has
// no height.
std::vector<ColoredSegment> PuzzleInfoSheet::buildText() const {
  std::vector<ColoredSegment> segments = descriptionSegments();
  const std::vector<ColoredSegment> closing = closingSegments();
  segments.insert(segments.end(), closing.begin(), closing.end());
  return segments;
}

std::vector<ColoredSegment> PuzzleInfoSheet::descriptionSegments() const {
  std::vector<ColoredSegment> segments;
  // Each run's packed colour goes through argbColour, so a colour of 0 becomes the all-zero
  // colour.
  for (const DescriptionLine& run : dialogueTextLines(getPuzzleDescriptionLines(editor->puzzle)))
    segments.push_back({run.text, argbColour(run.colour)});
  return segments;
}

std::vector<ColoredSegment> PuzzleInfoSheet::closingSegments() const {
  const int puzzle = editor->puzzle;
  std::vector<ColoredSegment> segments;
  // Only fauxRegPuzzle adds variant hint segments, built from the editor's current machine. A
  // segment with a of 0 gets the all-zero colour; any other gets its r, g and b at full alpha.
  if (puzzle == fauxRegPuzzle)
    for (const FauxRegHintSegment& s : fauxRegVariantHint(editor->machine))
      segments.push_back({s.text, s.a == 0 ? SDL_Color{0, 0, 0, 0} : SDL_Color{s.r, s.g, s.b, 255}});
  const Puzzle& def = getPuzzle(puzzle);
  const std::string limit = getPuzzleTimeLimitText(puzzle);
  // The limit shows only when it has text and the puzzle is a community one, carries the timed
  // flag, or is one of the two listed. The leading "\n \n" sets a line with a single space before
  // each closing line.
  if (!limit.empty() && (puzzle >= firstCommunityPuzzle || def.hasFlag(puzzleFlagTimed) ||
                         puzzle == timeLimitShownPuzzleA || puzzle == timeLimitShownPuzzleB)) {
    segments.push_back({"\n \nTime Limit: ", SDL_Color{0, 0, 0, 0}});
    segments.push_back({limit, SDL_Color{148, 0, 12, 255}});
  }
  // The count is the editor's live module count; the goal suffix is appended only once the puzzle
  // is beaten.
  if (!def.allowedModules.empty()) {
    std::string count = "\n \nUnique Modules: " + std::to_string(editor->moduleCount());
    if (isPuzzleBeaten(puzzle)) count += goalSuffixText(def.goalModules);
    segments.push_back({count, SDL_Color{0, 98, 99, 255}});
  }
  return segments;
}

bool PuzzleInfoSheet::open() const { return editor->infoSheetOpen; }

// The arrow's hit box is the current arrow art grown by 9 and 13, the offsets render draws it at,
// so the box runs from the corner to the art's far edge.
SDL_Rect PuzzleInfoSheet::arrowRect() const {
  const Texture& art = open() ? arrowDown : arrowUp;
  return {0, 0, art.width + 9, art.height + 13};
}

TextItem PuzzleInfoSheet::titleItem(bool hovered) const {
  // The title starts 18 pixels right of the arrow box; only its colour depends on hovered, not its
  // position.
  return TextItem(getPuzzleTitle(editor->puzzle), arrowRect().w + 18, 5,
                  hovered ? SDL_Color{164, 223, 215, 255} : SDL_Color{48, 48, 48, 255}, 1, AlignLeft);
}

SDL_Rect PuzzleInfoSheet::sheetRect(SDL_Renderer* renderer) {
  // Folded, the sheet is a 45-pixel strip as wide as the title plus 60.
  if (!open()) return {0, 0, titleItem(false).bounds(renderer).w + 60, 45};
  const ColoredText& laidOut = text();
  // An open sheet with no text is just a 60-pixel head strip.
  if (laidOut.items.empty()) return {0, 0, paper.width, 60};
  const TextItem& last = laidOut.items.back();
  // The height uses the last laid-out item's y plus its font height, measured from the text's own
  // top.
  return {0, 0, paper.width, last.y + fontDimensions(last.font).height + sheetBelowText};
}

bool PuzzleInfoSheet::hitTest(int x, int y) const {
  if (open()) return inside({0, 0, paper.width, 60}, x, y);
  return inside(arrowRect(), x, y);
}

bool PuzzleInfoSheet::handleClick(const SDL_Event& event, int x, int y) {
  // Only a left press inside the arrow box toggles the sheet. The flag is kept on the editor,
  // where open() reads it, and true tells the caller the click was used.
  if (event.type != SDL_MOUSEBUTTONDOWN || event.button.button != SDL_BUTTON_LEFT) return false;
  if (!inside(arrowRect(), x, y)) return false;
  musicManager().playSound(LevelOpen, 1.0f);
  editor->infoSheetOpen = !editor->infoSheetOpen;
  return true;
}


namespace {
DifficultyStars starsFor(SDL_Renderer* renderer, const TextItem& title, int puzzle) {
  SDL_Rect t = title.bounds(renderer);
  // The stars sit 8 pixels right of the title's bounds and 5 below its top.
  return {t.x + t.w + 8, t.y + 5, puzzle};
}

CharacterArt portraitFor(int puzzle) {
  const int speaker = getPuzzleDescriptionLines(puzzle).speaker;
  CharacterArt art{speaker, 0, 5, false};
  // Centred on a point 40 pixels in from the paper's right edge.
  art.x = paper.width - 40 - art.texture().width / 2;
  return art;
}
}  // namespace

// Draws the paper, arrow and title in every state; only an open sheet goes on to the portrait,
// stars, text and cow picture.
void PuzzleInfoSheet::render(SDL_Renderer* renderer, int mouseX, int mouseY) {
  const SDL_Rect sheet = sheetRect(renderer);
  if (paper.texture) {
    // The paper is more opaque when open (200) than folded (112). It is clipped to both the sheet
    // rect and its own size and drawn 4 pixels in from the corner.
    SDL_SetTextureAlphaMod(paper.texture, open() ? 200 : 112);
    SDL_Rect clip{0, 0, std::min(sheet.w, paper.width), std::min(sheet.h, paper.height)};
    paper.render(renderer, 4, 4, &clip);
  }
  const bool overArrow = inside(arrowRect(), mouseX, mouseY);
  const Texture& arrow = open() ? (overArrow ? arrowDownMoused : arrowDown) : (overArrow ? arrowUpMoused : arrowUp);
  arrow.render(renderer, 9, 13);
  // The title takes its hover colour from the arrow, so hovering the arrow lights the title too.
  const TextItem title = titleItem(overArrow);
  title.draw(renderer);
  if (!open()) return;
  portraitFor(editor->puzzle).drawPortrait(renderer, 255);
  // Alpha modulation is texture state, so it is set to 255 here rather than left at whatever an
  // earlier draw set.
  if (colouredStarSheet.texture.texture) SDL_SetTextureAlphaMod(colouredStarSheet.texture.texture, 255);
  starsFor(renderer, title, editor->puzzle).draw(renderer, colouredStarSheet, 255);
  const SDL_Rect a = arrowRect();
  // The text starts 15 pixels right of the arrow box, 3 pixels left of where the title starts.
  text().render(renderer, a.x + a.w + 15, textTop);
  if (editor->puzzle == cowsPuzzle)
    cowPicture.render(renderer, sheet.x + sheet.w - cowPicture.width, sheet.y + sheet.h - cowPicture.height);
}

bool PuzzleInfoSheet::tooltipAt(SDL_Renderer* renderer, int x, int y) {
  if (!open()) return false;
  // The stars are checked before the portrait; titleItem(false) gives the same bounds as the drawn
  // title, because hover changes only the colour.
  if (starsFor(renderer, titleItem(false), editor->puzzle).tooltipAt(renderer, 1, x, y)) return true;
  return portraitFor(editor->puzzle).tooltipAt(renderer, editor->puzzle, x, y);
}
