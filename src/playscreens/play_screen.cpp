/*
 * Holds the board logic that the editor's states share: the editor, the module and wire
 * selections, the bottom bar, the machine display, the info sheet, the memory sidebar and the map
 * panel. handleEvent offers an event to the bar, the sidebar, the info sheet and the map in that
 * order, then asks idleDecisionFor what a board input means and turns its action into the next
 * state. handleForPanel adds the solved check and turns an unhandled left press into a band or the
 * idle editor. Drawing goes machine first, then the UI, with tooltips drawn in a separate pass.
 * pressTime, pressX and pressY hold a press noted on the board until a later decision uses or
 * forgets it.
 */
#include "playscreens/play_screen.h"

#include "editor/editor.h"
#include "menus/menu_entry.h"
#include "menus/puzzle_victory_state.h"
#include "model/module_defs.h"
#include "model/simulation.h"
#include "playscreens/drag_select_state.h"
#include "playscreens/idle_editor_rules.h"
#include "playscreens/modal_rules.h"
#include "playscreens/dragging_play_state.h"
#include "playscreens/module_edit_state.h"
#include "playscreens/neutral_play_state.h"
#include "playscreens/test_bottom_bar.h"
#include "playscreens/wire_drag_state.h"
#include "playscreens/wiring_play_state.h"
#include "puzzles/puzzle_services.h"
#include "saves/tutorial_flags.h"
#include "services/music_manager.h"
#include "services/steam_handler.h"
#include "shell/input.h"
#include "shell/startup_media.h"

namespace {
constexpr puzzle_id noPortsPuzzle = 25;  // ports give neither the pen nor wiring
// The board number handed to the puzzle select when the secret is found.
constexpr int secretBoard = 5;
constexpr Tick pressToDragMs = 50;

// The bottom strip is as tall as the HUD supplement art that is tiled along it.
int bottomStripHeight() { return hudSupplementTexture.height; }
}  // namespace

// Converts the screen point to world coordinates and floors each axis to its grid cell.
Point gridCellAt(const Viewport& viewport, Point screen) {
  Point w = viewport.screenToWorld(screen.x, screen.y);
  return {floorToGrid(w.x), floorToGrid(w.y)};
}

Point mouseGridPosition(const Viewport& viewport) { return gridCellAt(viewport, mousePosition()); }

// A sidebar passed in is reused; otherwise a new one is built for the editor. The display and the
// map get the view above the bar.
PlayScreen::PlayScreen(const Viewport& viewport, std::optional<MemorySidebar> keepSidebar, std::shared_ptr<Editor> editorIn,
                       ModuleSelection modules, WireSelection wires, std::shared_ptr<Simulation> simulation)
    : editor(std::move(editorIn)),
      selectedModules(std::move(modules)),
      selectedWires(std::move(wires)),
      bar(makeBottomBar(simulation, viewport.screen)),
      display(simulation != nullptr, editor, machineView(viewport), selectedModules, selectedWires),
      hasSimulation(simulation != nullptr),
      infoSheet(editor),
      sidebar(keepSidebar ? std::move(*keepSidebar) : MemorySidebar(editor)),
      // The map pans the view of the state this play screen belongs to.
      mapPanel(mapModules(), const_cast<Viewport*>(&viewport), machineView(viewport),
               GeoRect{viewport.screen.w - 210, 10, 200, 150}) {
  // Whether the puzzle has goal memory is worked out once here and cached for memoryPanelShown.
  hasGoalMemory_ = puzzleHasGoalMemory(editor->puzzle);
  sidebar.place(viewport.screen.w, viewport.screen.h);
}

PlayScreen::PlayScreen(PlayScreenParts parts, const Viewport& viewport)
    : PlayScreen(viewport, std::move(parts.sidebar), parts.editor, std::move(parts.selectedModules),
                 std::move(parts.selectedWires), parts.simulation) {}

// The simulation is left null, so a play screen built from these parts always gets an editor bar.
PlayScreenParts PlayScreen::parts() const {
  return {editor, selectedModules, selectedWires, sidebar, nullptr};
}

// A running simulation gets the test bar; the editor bar gets pointers to this screen's selection
// sets.
std::shared_ptr<BottomBar> PlayScreen::makeBottomBar(const std::shared_ptr<Simulation>& simulation, SDL_Rect window) {
  if (simulation) return std::make_shared<TestBottomBar>(editor, window, simulation);
  return std::make_shared<EditorBottomBar>(editor, window, &selectedModules, &selectedWires);
}

GeoRect PlayScreen::machineView(const Viewport& viewport) const {
  const int barHeight = bar ? bar->height() : 0;
  // The machine view is the screen minus the bar: a 720-high screen with a 100-high bar leaves
  // 620. Without a bar it is the whole screen.
  return {viewport.screen.x, viewport.screen.y, viewport.screen.w, viewport.screen.h - barHeight};
}

ModuleList PlayScreen::mapModules() const {
  ModuleList shown;
  for (const auto& m : editor->machine)
    if (editor->puzzle != creditsPuzzle || m->kind() != kRegisterKind) shown.push_back(m);
  return shown;
}

bool PlayScreen::memoryPanelShown() const { return editor->memoryPanelOpen && hasGoalMemory_; }

ScrollBounds PlayScreen::scrollBounds(const Viewport& viewport) const { return display.scrollBounds(viewport); }

IdleFurniture PlayScreen::furnitureAt(const Viewport& viewport, Point m) const {
  IdleFurniture f;
  f.fixedMachine = getPuzzle(editor->puzzle).hasFlag(puzzleFlagFixedMachine);
  f.inBottomStrip = m.y >= viewport.screen.h - bottomStripHeight();
  f.overBar = bar->containsPoint(m.x, m.y);
  f.overInfoSheet = infoSheet.hitTest(m.x, m.y);
  f.overMap = mapPanel.hitTest(m.x, m.y);
  const GeoRect& s = sidebar.rect;
  // The sidebar counts only while the memory panel is shown. Its rectangle is half-open, so x =
  // s.x + s.w is outside.
  f.overSidebar = memoryPanelShown() && m.x >= s.x && m.x < s.x + s.w && m.y >= s.y && m.y < s.y + s.h;
  return f;
}

bool PlayScreen::isOverUi(const Viewport& viewport) const {
  return idleIsOverUi(furnitureAt(viewport, mousePosition()));
}

// Gathers what lies under the point together with the puzzle and selection facts, as flags for the
// idle rules. The found objects are kept for the action that follows.
PlayScreen::BoardHit PlayScreen::boardAt(const Viewport& viewport, Point m) {
  BoardHit hit;
  hit.wire = display.wireAt(viewport, m.x, m.y);
  hit.port = display.portAt(viewport, m.x, m.y);
  hit.module = display.moduleAt(viewport, m.x, m.y);
  const int puzzle = editor->puzzle;
  IdlePoint& p = hit.point;
  p.overUi = idleIsOverUi(furnitureAt(viewport, m));
  p.creditsPuzzle = puzzle == creditsPuzzle;
  p.noPortsPuzzle = puzzle == noPortsPuzzle;
  p.moduleEditUnlocked = isModuleEditUnlocked(puzzle);
  p.wire = hit.wire != nullptr;
  p.wireNail = hit.wire && hit.wire->controlPointAt(viewport, m.x, m.y) != -1;
  p.wireSelected = hit.wire && selectedWires.count(hit.wire->ends()) != 0;
  p.port = hit.port != nullptr;
  p.module = hit.module != nullptr;
  p.moduleSelected = hit.module && selectedModules.count(hit.module) != 0;
  p.moduleIsRegister = hit.module && hit.module->kind() == kRegisterKind;
  p.moduleConfigurable = hit.module && hit.module->isConfigurable(puzzle);
  p.moduleHasConfig = hit.module && hit.module->logic->hasConfig();
  p.anySelected = !selectedModules.empty() || !selectedWires.empty();
  return hit;
}

void PlayScreen::render(SDL_Renderer* renderer, const ConstContext* context, const Viewport& viewport, int mouseX,
                        int mouseY) {
  const ConstContext own = editor->constContext();
  // Without a context from the caller, the editor's own context is used.
  const ConstContext& c = context ? *context : own;
  renderMachine(renderer, c, viewport, mouseX, mouseY);
  renderUi(renderer, c, viewport, mouseX, mouseY);
}

void PlayScreen::renderMachine(SDL_Renderer* renderer, const ConstContext& context, const Viewport& viewport,
                               int mouseX, int mouseY) {
  // Over a panel or the bar the board gets no mouse point, so nothing on the board lights up under
  // the UI.
  const Point at = isOverUi(viewport) ? noMousePoint : Point{mouseX, mouseY};
  const Point real = mousePosition();
  // Delay paths follow the real mouse, not the hover point passed in, which a caller may have
  // moved away.
  display.showDelayPaths = bar->isOverClockControl(real.x, real.y);
  display.draw(renderer, context, viewport, at.x, at.y);
}

void PlayScreen::renderUi(SDL_Renderer* renderer, const ConstContext& context, const Viewport& viewport, int mouseX,
                          int mouseY) {
  const int w = viewport.screen.w;
  const int h = viewport.screen.h;
  // Skipping the strip when the art has no width keeps the tiling loop from running forever.
  if (hudSupplementTexture.width > 0)
    for (int x = 0; x < w; x += hudSupplementTexture.width)
      hudSupplementTexture.render(renderer, x, h - hudSupplementTexture.height);
  const Point at = isOverUi(viewport) ? noMousePoint : Point{mouseX, mouseY};
  const int address = display.readerAddressAt(context, viewport, at.x, at.y);
  if (editor->puzzle != creditsPuzzle && memoryPanelShown()) sidebar.render(renderer, address, mouseX, mouseY);
  mapPanel.render(renderer, mouseX, mouseY);
  bar->render(renderer, true);
  infoSheet.render(renderer, mouseX, mouseY);
  // The writer light is shown only in puzzles that allow writer modules. It sits near the top of
  // the sidebar when the panel is open and near the screen's bottom when it is closed.
  if (getPuzzleAllowedModules(editor->puzzle).count(kWriterKind)) {
    const GeoPoint light{sidebar.rect.x + sidebar.rect.w - 15,
                         editor->memoryPanelOpen ? sidebar.rect.y + 50 : h - 20};
    // A viewport with only the screen set, for drawing the light in screen coordinates.
    Viewport screenView;
    screenView.screen = viewport.screen;
    WriterLight::draw(renderer, screenView, light);
    if (sidebar.highlightRunning(ticksNow()) && sidebar.hasLinesToLight())
      WriterLight::drawGlow(renderer, screenView, light);
  }
}

void PlayScreen::renderTooltips(SDL_Renderer* renderer, const ConstContext* context, const Viewport& viewport,
                                int mouseX, int mouseY, bool boardTooltips) {
  TooltipView view;
  view.overBar = bar->containsPoint(mouseX, mouseY);
  view.creditsPuzzle = editor->puzzle == creditsPuzzle;
  view.memoryPanelShown = memoryPanelShown();
  view.overInfoSheet = infoSheet.hitTest(mouseX, mouseY);
  view.aboveBottomStrip = mouseY < viewport.screen.h - bottomStripHeight();
  view.boardTooltips = boardTooltips;
  // Sources are tried in the order tooltipOrder gives; the first one that draws a tooltip ends the
  // pass. The board always ends it.
  for (TooltipSource source : tooltipOrder(view)) {
    switch (source) {
      case TooltipSource::map:
        if (mapPanel.tooltip(renderer, mouseX, mouseY)) return;
        break;
      case TooltipSource::bar:
        if (bar->renderTooltip(renderer, mouseX, mouseY)) return;
        break;
      case TooltipSource::sidebar:
        if (sidebar.tooltipAt(renderer, mouseX, mouseY)) return;
        break;
      case TooltipSource::infoSheet:
        if (infoSheet.tooltipAt(renderer, mouseX, mouseY)) return;
        break;
      case TooltipSource::board: {
        const ConstContext own = editor->constContext();
        display.renderTooltip(renderer, context ? *context : own, viewport, mouseX, mouseY);
        return;
      }
    }
  }
}

int PlayScreen::cursorAt(const Viewport& viewport) {
  if (isOverUi(viewport)) return cursorId::standard;
  return idleCursorFor(boardAt(viewport, mousePosition()).point);
}

// Holding Shift keeps the current selection for the next state; otherwise it starts empty.
std::pair<ModuleSelection, WireSelection> PlayScreen::selectionToKeep() const {
  if (isShiftHeld()) return {selectedModules, selectedWires};
  return {};
}

GameState* PlayScreen::pressAt(const Viewport& viewport) {
  auto [modules, wires] = selectionToKeep();
  // A press over the UI goes to the idle editor, with no band; anywhere else a band opens at the
  // mouse.
  if (isOverUi(viewport)) return new NeutralPlayState(viewport, editor, modules, wires);
  Point m = mousePosition();
  return new DragSelectState(viewport, editor, m.x, m.y, modules, wires);
}

void PlayScreen::handleEvent(StateChange& out, const SDL_Event& event, const Viewport& viewport) {
  const Point m = mousePosition();
  bar->handleEvent(out, event, viewport);
  // Once the bar has chosen a next state or another kind of change, no one else sees the event.
  if (out.next || out.kind != Switch) return;
  if (memoryPanelShown() && sidebar.handleEvent(event, m.x, m.y, *editor)) {
    // A sidebar edit asks for a Rebuild with no new state.
    out = {nullptr, Rebuild};
    return;
  }
  if (infoSheet.handleClick(event, m.x, m.y)) return;
  if (mapPanel.handleEvent(event)) return;
  const InputRecord in = inputRecordOf(event);
  BoardHit hit;
  // Only a press asks what lies on the board under it.
  if (in.kind == InputKind::press) hit = boardAt(viewport, m);
  // The decision sees the noted press time and the tick of the event now being handled.
  const IdleDecision decision = idleDecisionFor(in, hit.point, {pressTime, handledEventTick()});
  if (decision.clickSound) musicManager().playSound(ClickButton, 1.0f);
  switch (decision.action) {
    case IdleAction::nothing:
      return;
    // Marks the trailer puzzle as unlocked, refreshes achievements and fades to the puzzle select
    // on the secret board.
    case IdleAction::secretBoard:
      markTutorialSeen(flagUnlockedTrailerPuzzle);
      steamHandler().updateAchievements();
      musicManager().playSound(LevelOpen, 1.0f);
      out = {makePuzzleSelectState(viewport, editor->clipboard, secretBoard), FadeSwitch};
      return;
    case IdleAction::editModules: {
      // Edits only the module that was hit, unless the rules keep the whole selection.
      ModuleSelection modules{hit.module};
      WireSelection wires;
      if (decision.keepSelection) {
        modules = selectedModules;
        wires = selectedWires;
      }
      out = {new ModuleEditState(viewport, editor, modules, wires, hit.module), Switch};
      return;
    }
    case IdleAction::nailWire:
      out = {new WireDragState(viewport, editor, m.x, m.y), Switch};
      return;
    case IdleAction::addWireToSelection: {
      WireSelection wires = selectedWires;
      wires.insert(hit.wire->ends());
      out = {new NeutralPlayState(viewport, editor, selectedModules, wires), Switch};
      return;
    }
    case IdleAction::pullWire: {
      // Wiring starts from the wire's destination port and trims the wire at its source;
      // liftAtOnce comes from the decision.
      auto* wiring = new WiringPlayState(hit.wire->destinationPort(), viewport, editor);
      wiring->trimWire(hit.wire->sourcePort(), decision.liftAtOnce);
      out = {wiring, Switch};
      return;
    }
    case IdleAction::wireFromPort:
      out = {new WiringPlayState(hit.port, viewport, editor), Switch};
      return;
    case IdleAction::dragSelection:
      out = {new DraggingPlayState(viewport, editor, selectedModules), Switch};
      return;
    // The idle editor opens holding the pressed module and the grid cell under the press. It
    // becomes a drag only later.
    case IdleAction::pressModule: {
      ModuleSelection modules{hit.module};
      WireSelection wires;
      if (decision.keepSelection) {
        modules = selectedModules;
        modules.insert(hit.module);
        wires = selectedWires;
      }
      auto* neutral = new NeutralPlayState(viewport, editor, modules, wires);
      neutral->setPressedModule(hit.module, gridCellAt(viewport, m));
      out = {neutral, Switch};
      return;
    }
    case IdleAction::bandFromHere:
      out = {new DragSelectState(viewport, editor, m.x, m.y, {}, {}), Switch};
      return;
    case IdleAction::notePress:
      // The press is remembered so that a band can open from it later. forgetPress sets the time
      // back to -1, which means none.
      pressTime = handledEventTick();
      pressX = m.x;
      pressY = m.y;
      return;
    case IdleAction::forgetPress:
      pressTime = -1;
      return;
    case IdleAction::bandFromPress: {
      ModuleSelection modules;
      WireSelection wires;
      if (decision.keepSelection) {
        modules = selectedModules;
        wires = selectedWires;
      }
      // The band starts from the noted press point, not from where the mouse is now.
      out = {new DragSelectState(viewport, editor, pressX, pressY, modules, wires), Switch};
      return;
    }
    case IdleAction::selectAll: {
      // Select all takes every module and drops any wire selection.
      ModuleSelection all(editor->machine.begin(), editor->machine.end());
      out = {new NeutralPlayState(viewport, editor, all, {}), Switch};
      return;
    }
  }
}

StateChange PlayScreen::handleForPanel(const SDL_Event& event, const Viewport& viewport) {
  StateChange out;
  handleEventAndCheckSolved(out, event, viewport);
  if (out.next || out.kind != Switch) return out;
  // A left press that nothing handled falls back to pressAt.
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) return {pressAt(viewport), Switch};
  return {};
}

// Used while a popup preview holds an edit that isn't committed. commit is the preview's commit
// step. modalStepFor decides whether the event is swallowed, is run after a commit with full panel
// handling, or passes without a commit.
StateChange handOnPastPreview(PlayScreen& screen, const SDL_Event& event, const Viewport& viewport,
                              const std::function<void()>& commit, bool overPopup, bool pressBeganOverPopup) {
  const InputRecord in = inputRecordOf(event);
  bool armsBarButton = false;
  if (in.isPress(inputLeftButton))
    if (const Button* b = screen.bar->buttons.buttonAt(in.x, in.y)) armsBarButton = b->state().actsOnRelease;
  switch (modalStepFor(in, overPopup, pressBeganOverPopup, armsBarButton)) {
    case ModalStep::keep:
      return {};
    case ModalStep::commitFirst:
      commit();
      return screen.handleForPanel(event, viewport);
    case ModalStep::passUncommitted:
      break;
  }
  StateChange out;
  screen.handleEvent(out, event, viewport);
  // A passed event goes through handleEvent alone, with no solved check and no press fallback, and
  // the edit is committed only if the event led to a change.
  if (out.next || out.kind != Switch) commit();
  return out;
}

void PlayScreen::handleEventAndCheckSolved(StateChange& out, const SDL_Event& event, const Viewport& viewport) {
  handleEvent(out, event, viewport);
  out = checkSolvedAfterEdit(viewport, out, editor);
}

StateChange PlayScreen::checkSolvedAfterEdit(const Viewport& viewport, StateChange change,
                                             const std::shared_ptr<Editor>& editor) {
  // A machine that is still solved, or a puzzle with a tick limit, is not run again here.
  if (editor->stillSolved || puzzleHasTickLimit(editor->puzzle)) return change;
  // No tests: nothing to pass, so no edit solves it.
  if (!isPuzzlePlayable(editor->puzzle)) return change;
  // The run giving INT_MAX counts as not passing, so the pending change stands.
  if (editor->runToCompletion() == INT_MAX) return change;
  // The pending next state is owned here and would leak, so it is deleted before victory replaces
  // it.
  delete change.next;
  return makeVictoryState(viewport, editor);
}

StateChange makeVictoryState(const Viewport& viewport, const std::shared_ptr<Editor>& editor) {
  editor->recordSuccess(INT_MAX);
  steamHandler().fetchLeaderboards(editor->puzzle);
  // Records the success and asks for the puzzle's leaderboards before the victory state opens. The
  // state is given a tick 400 after now.
  return {new PuzzleVictoryState(viewport, editor, editor->machineStats(INT_MAX), ticksNow() + 400), Switch};
}
