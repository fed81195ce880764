#pragma once
// The paper sheet in the top-left corner of every editor screen: the
// puzzle's title and difficulty stars, and, unfolded, its description with
// the speaker's portrait, its time limit and the module count against the
// goal. A click on its arrow folds or unfolds it; the Editor keeps which.
#include <SDL.h>

#include <memory>
#include <optional>

#include "shell/colored_text.h"
#include "shell/texture.h"

class Editor;

void loadPuzzleInfoMedia(SDL_Renderer* renderer);
void releasePuzzleInfoMedia();

class PuzzleInfoSheet {
 public:
  explicit PuzzleInfoSheet(std::shared_ptr<Editor> editor);

  // Over the sheet: its head strip while open, its arrow while folded.
  bool hitTest(int x, int y) const;
  bool handleClick(const SDL_Event& event, int x, int y);
  void render(SDL_Renderer* renderer, int mouseX, int mouseY);
  bool tooltipAt(SDL_Renderer* renderer, int x, int y);

  bool open() const;
  SDL_Rect arrowRect() const;
  TextItem titleItem(bool hovered) const;
  SDL_Rect sheetRect(SDL_Renderer* renderer);
  std::vector<ColoredSegment> buildText() const;
  // The sheet's text, laid out when first needed (the fonts must be open by
  // then) and again whenever the machine's module count has changed since,
  // so the sheet shows the count after every action. It stays on the paper:
  // a description too long for it is cut (ending in "...") so the lines
  // after it still show, and a word wider than the text column is cut.
  const ColoredText& text();

  std::shared_ptr<Editor> editor;

 private:
  // buildText is these two: the description, then the lines after it.
  std::vector<ColoredSegment> descriptionSegments() const;
  std::vector<ColoredSegment> closingSegments() const;

  std::optional<ColoredText> text_;
  int textModuleCount_ = -1;  // the count the text shows, -1 for none
};
