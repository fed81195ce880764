/*
 * A game state shown once a puzzle is solved: it draws the play screen beneath a veil, with the
 * victory panel and its buttons on top, and turns button presses into the next state. The
 * VictoryDialog holds the timing (when input and hover go live, when the fanfare is due) and the
 * chosen view. panel() and buildButtons() are rebuilt from it on each event and frame, so the
 * layout follows the current window. rebuild() passes the same dialog on, so a resize keeps the
 * fades and the view.
 */
#include "menus/puzzle_victory_state.h"

#include "menus/menu_entry.h"
#include "model/simulation.h"
#include "playscreens/enter_puzzle.h"
#include "playscreens/neutral_play_state.h"
#include "playscreens/sim_play_state.h"
#include "playscreens/test_bottom_bar.h"
#include "services/music_manager.h"
#include "services/steam_handler.h"
#include "shell/input.h"

namespace {
// The music level while the fanfare plays; exit() puts back fullMusic.
constexpr int halfMusic = 50;
constexpr int fullMusic = 100;

// Only a run simulation gets a memory sidebar; without one the play screen has none.
std::optional<MemorySidebar> sidebarFor(const std::shared_ptr<Editor>& editor,
                                        const std::shared_ptr<Simulation>& run) {
  if (run) return MemorySidebar(editor, run);
  return std::nullopt;
}
}  // namespace

// Opens a fresh dialog timed from startTime; rebuild() uses the other constructor to keep the
// existing dialog.
PuzzleVictoryState::PuzzleVictoryState(const Viewport& viewport, std::shared_ptr<Editor> editor, MachineStats score,
                                       Tick startTime, std::shared_ptr<Simulation> simulation, int testIndex)
    : PuzzleVictoryState(viewport, editor, score, simulation, testIndex,
                         VictoryDialog::open(editor->puzzle, startTime)) {}

PuzzleVictoryState::PuzzleVictoryState(const Viewport& viewport, std::shared_ptr<Editor> editorIn,
                                       MachineStats scoreIn, std::shared_ptr<Simulation> run, int test,
                                       const VictoryDialog& dialogIn)
    : GameState(std::make_shared<FixedScrollLogic>(viewport)),
      editor(std::move(editorIn)),
      simulation(std::move(run)),
      score(scoreIn),
      testIndex(test),
      dialog(dialogIn),
      playScreen(this->viewport(), sidebarFor(editor, simulation), editor, {}, {}, simulation) {
  // Only a TestBottomBar is paused; any other bar is left as it is.
  if (auto* bar = dynamic_cast<TestBottomBar*>(playScreen.bar.get())) bar->paused = true;
  // Further edits show no second victory until the machine changes.
  editor->stillSolved = true;
}

GeoRect PuzzleVictoryState::dialogRect() const { return panel().dialog; }

// Compactness depends on statsValid as well as the puzzle, so the size can change between calls.
VictoryPanel PuzzleVictoryState::panel() const {
  const SDL_Rect& s = viewport().screen;
  return VictoryPanel::centred(editor->puzzle, score, dialog.view, s.w, s.h, steamHandler().statsValid);
}

// Each enabled flag is fixed when the list is built; only the next-puzzle button gets a tooltip,
// for the puzzle captured here.
ButtonList PuzzleVictoryState::buildButtons() const {
  ButtonList list;
  const puzzle_id puzzle = editor->puzzle;
  for (const VictoryButtonPlace& place : dialog.buttons(dialogRect(), steamHandler().statsValid)) {
    const bool enabled = place.enabled;
    list.emplace_back(place.x, place.y, place.id, nullptr, [enabled] { return enabled; });
    if (place.id == nextPuzzleButton) list.back().tooltipProvider = [puzzle] { return nextPuzzleTooltip(puzzle); };
  }
  return list;
}

StateChange PuzzleVictoryState::handleEvent(const SDL_Event& event) {
  const Tick now = ticksNow();
  // Until the dialog takes input, every event is dropped.
  if (!dialog.takesInput(now)) return {};
  ButtonList buttons = buildButtons();
  const int pressed = buttons.clickedId(event);
  // The pressed id, noButton included, goes to dialog.press; showView changes only what the dialog
  // shows, so no state change follows.
  switch (dialog.press(pressed)) {
    case VictoryAction::backToPuzzle:
      return backToPuzzle();
    case VictoryAction::nextPuzzle:
      return nextPuzzle();
    case VictoryAction::puzzleSelect:
      return toPuzzleSelect();
    case VictoryAction::playEnding:
      return playEnding();
    case VictoryAction::showView:
      return {};
    case VictoryAction::none:
      break;
  }
  // A left click on no button may still return to the puzzle, as clickGoesBack decides from the
  // time and the point.
  if (pressed == noButton && event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
    const Point m = mousePosition();
    if (dialog.clickGoesBack(now, dialogRect(), m.x, m.y)) return backToPuzzle();
  }
  return {};
}

void PuzzleVictoryState::update(int) {
  if (!dialog.fanfareDue(ticksNow())) return;
  musicManager().musicFade = halfMusic;
  musicManager().playSound(LevelComplete, 1.0f);
  dialog.started = true;
}

void PuzzleVictoryState::exit() { musicManager().musicFade = fullMusic; }

void PuzzleVictoryState::render(SDL_Renderer* renderer) {
  // The simulation's context is drawn when there is one, otherwise the editor's; noMousePoint
  // keeps the play screen from reacting to hover.
  const ConstContext context = simulation ? simulation->constContext() : editor->constContext();
  playScreen.render(renderer, &context, viewport(), noMousePoint.x, noMousePoint.y);
  const Tick now = ticksNow();
  VictoryPanel::drawVeil(renderer, Uint8(dialog.shadeAlpha(now)));
  const Uint8 alpha = Uint8(dialog.dialogAlpha(now));
  // While the dialog is fully transparent, only the veil is drawn.
  if (alpha == 0) return;
  const VictoryPanel shown = panel();
  shown.draw(renderer, alpha);
  // The mouse counts only once the dialog is fully there.
  const Point m = dialog.hoverLive(now) ? mousePosition() : noMousePoint;
  ButtonList buttons = buildButtons();
  buttons.render(renderer, m.x, m.y, alpha);
  if (!dialog.hoverLive(now)) return;
  // At most one tooltip is drawn per frame: the table's first, then the buttons', then the view's.
  if (shown.drawTableTooltip(renderer, m.x, m.y)) return;
  if (buttons.renderTooltip(renderer, m.x, m.y)) return;
  shown.drawViewTooltip(renderer, m.x, m.y);
}

// A new state for the new screen size, with the same shared editor and simulation.
GameState* PuzzleVictoryState::rebuild(SDL_Rect screen) {
  Viewport v = viewport();
  v.screen = screen;
  return new PuzzleVictoryState(v, editor, score, simulation, testIndex, dialog);
}

// The zoom is reset to 1, with no pan or shake, for the screens that leave this puzzle.
Viewport PuzzleVictoryState::plainViewport() const {
  Viewport v = viewport();
  v.zoom = 1;
  v.panX = v.panY = 0.0f;
  v.shakeX = v.shakeY = 0;
  return v;
}

StateChange PuzzleVictoryState::backToPuzzle() {
  // With a simulation it returns to that run at the scored tick count; otherwise it returns to
  // plain editing.
  if (simulation) return {new SimPlayState(viewport(), editor, simulation, score.ticks), Switch};
  return {new NeutralPlayState(viewport(), editor, {}, {}), Switch};
}

StateChange PuzzleVictoryState::nextPuzzle() {
  return {enterPuzzle(successorPuzzle(), editor->clipboard, plainViewport()), Switch};
}

StateChange PuzzleVictoryState::toPuzzleSelect() {
  // The clipboard goes along, so copied modules reach the next puzzle.
  return {makePuzzleSelectState(plainViewport(), editor->clipboard, noBoard), FadeSwitch};
}

// The ending comes from the dialog and is entered with a fade, like the puzzle select.
StateChange PuzzleVictoryState::playEnding() {
  return {makeCutsceneState(plainViewport(), editor->clipboard, dialog.endingToPlay(), false), FadeSwitch};
}
