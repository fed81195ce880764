/*
 * Runs the play screen's idle state, when no drag, panel or placement is in progress. handleEvent
 * asks neutralStepFor where an input goes, given whether a module is pressed and whether the
 * leave-first-puzzle flag is set. It then switches to puzzle select or a DraggingPlayState, or
 * hands the event to the play screen, which also checks for a solve. showTitle starts the puzzle
 * title fading over titleMs, and update counts it down and refires held sidebar and bar buttons.
 */
#include "playscreens/neutral_play_state.h"

#include "editor/editor.h"
#include "menus/menu_entry.h"
#include "playscreens/dragging_play_state.h"
#include "puzzles/puzzle_services.h"
#include "saves/records.h"
#include "saves/tutorial_flags.h"
#include "services/music_manager.h"
#include "shell/input.h"

namespace {
constexpr puzzle_id firstPuzzle = 17;
constexpr int titleMs = 2000;

std::shared_ptr<FullScrollLogic> editorScroll(const Viewport& viewport) {
  return std::make_shared<FullScrollLogic>(viewport);
}
}  // namespace

NeutralPlayState::NeutralPlayState(const Viewport& viewport, std::shared_ptr<Editor> editor,
                                   ModuleSelection selectedModules, WireSelection selectedWires)
    : GameState(editorScroll(viewport)),
      playScreen(this->viewport(), std::nullopt, std::move(editor), std::move(selectedModules), std::move(selectedWires)) {
  // Entering the first puzzle marks its tutorial as seen.
  if (playScreen.editor->puzzle == firstPuzzle) markTutorialSeen(flagEnteredFirstPuzzle);
  // The scroll is clamped at construction, so a new or rebuilt state never starts outside the
  // bounds.
  static_cast<FullScrollLogic&>(*scroll).clamp(playScreen.scrollBounds(this->viewport()));
}

void NeutralPlayState::showTitle() {
  const Viewport& v = viewport();
  title.text = TextItem(getPuzzleTitle(playScreen.editor->puzzle), 0, 0, SDL_Color{0, 0, 0, 255}, 2, AlignCentre);
  title.x = v.screen.w / 2;
  title.y = v.screen.h / 2;
  title.fadeMs = titleMs;
  // The fade starts at the full titleMs and update counts it down to 0.
  title.elapsedMs = titleMs;
  // Every puzzle except the credits is saved as the last puzzle played.
  if (playScreen.editor->puzzle != creditsPuzzle) saveLastPuzzle(playScreen.editor->puzzle);
}

StateChange NeutralPlayState::handleEvent(const SDL_Event& event) {
  const InputRecord in = inputRecordOf(event);
  // Escape checks the leave-first-puzzle tutorial before the step is chosen, and the step then
  // reads that same flag.
  if (in.isKey(scancodeEscape)) checkTutorialIndex(flagLeftFirstPuzzle);
  switch (neutralStepFor(in, pressedModule != nullptr, tutorialFlags[flagLeftFirstPuzzle])) {
    case NeutralStep::toPuzzleSelect:
      return {makePuzzleSelectState(viewport(), playScreen.editor->clipboard, -1), Switch};
    case NeutralStep::dragPressed:
      return {new DraggingPlayState(viewport(), playScreen.editor, {pressedModule}, std::nullopt, pressedCell), Switch};
    case NeutralStep::forgetPressed:
      // A release on a cell other than the pressed one is passed to a new drag state. If the drag
      // returns no next state it becomes the current state; otherwise its result is returned and
      // the drag is deleted.
      if (in.isRelease(inputLeftButton) && gridCellAt(viewport(), {in.x, in.y}) != pressedCell) {
        // The release's own point first: it may be all a slow frame kept of
        // the drag, which ends there.
        auto* drag = new DraggingPlayState(viewport(), playScreen.editor, {pressedModule}, std::nullopt, pressedCell);
        StateChange dropped = drag->handleEvent(event);
        if (!dropped.next) return {drag, Switch};
        delete drag;
        return dropped;
      }
      // Any other forgotten press drops the pressed module and passes the event on to the play
      // screen.
      pressedModule.reset();
      break;
    case NeutralStep::passOn:
      break;
  }
  StateChange out;
  playScreen.handleEventAndCheckSolved(out, event, viewport());
  return out;
}

void NeutralPlayState::update(int dtMs) {
  // The countdown stops at 0, never going negative.
  title.elapsedMs = std::max(title.elapsedMs - dtMs, 0);
  if (playScreen.memoryPanelShown()) playScreen.sidebar.refire(dtMs);
  playScreen.bar->buttons.refire(dtMs);
}

int NeutralPlayState::cursor() { return playScreen.cursorAt(viewport()); }

void NeutralPlayState::render(SDL_Renderer* renderer) {
  updateScreenShake(shakeStartTick, viewport());
  Point m = mousePosition();
  playScreen.render(renderer, nullptr, viewport(), m.x, m.y);
  drawShadowedLabel(title, renderer);
  playScreen.renderTooltips(renderer, nullptr, viewport(), m.x, m.y);
}

GameState* NeutralPlayState::rebuild(SDL_Rect screen) {
  Viewport v = viewport();
  Point offset = v.offset();
  // Shake is zeroed and the pan set from the current offset, so the rebuilt view stays where it
  // was.
  v.shakeX = v.shakeY = 0;
  v.panX = float(offset.x);
  v.panY = float(offset.y);
  v.screen = screen;
  return new NeutralPlayState(v, playScreen.editor, playScreen.selectedModules, playScreen.selectedWires);
}

ScrollBounds NeutralPlayState::scrollBounds() { return playScreen.scrollBounds(viewport()); }

void NeutralPlayState::fadeComplete() { musicManager().playSound(LevelOpen, 1.0f); }
