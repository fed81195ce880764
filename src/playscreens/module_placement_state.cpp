/*
 * Runs the state in which new modules follow the mouse on the grid until they are placed or
 * cancelled. MovingModules holds the editor, the modules and the grid cell under the mouse. follow
 * moves the modules when that cell changes and starts routing, and update routes wires every
 * frame. The modules are added to the display, but they join the machine only in place, which
 * undoes the preview, places them and performs one PlaceModulesAction. cancel and rebuild also
 * undo the preview, and returnState picks the next state from origin.
 */
#include "playscreens/module_placement_state.h"

#include "editor/edit_actions.h"
#include "editor/editor.h"
#include "editor/wire_path.h"
#include "playscreens/chooser_layout.h"
#include "playscreens/module_chooser_state.h"
#include "playscreens/neutral_play_state.h"
#include "playscreens/palette_state.h"
#include "shell/input.h"
#include "shell/text_item.h"

namespace {
// The module starts at 0,0 with the kind's default name among the machine's modules, and the
// constructors then move it to the mouse.
ModuleSelection oneNewModule(const std::shared_ptr<Editor>& editor, int kind, std::shared_ptr<Value> config) {
  return {Module::create(kind, 0, 0, std::move(config), defaultModuleName(kind, editor->machine))};
}
}  // namespace

ModulePlacementState::ModulePlacementState(const Viewport& viewport, std::shared_ptr<Editor> editor,
                                           ModuleSelection newModules)
    : GameState(std::make_shared<FullScrollLogic>(viewport)),
      playScreen(this->viewport(), std::nullopt, editor, {}, {}),
      moving(editor, std::move(newModules), mouseGridPosition(this->viewport())),
      startTime(handledEventTick()) {
  // Ports take their values from the editor's context before any wire is routed.
  const ConstContext context = editor->constContext();
  playScreen.display.addModules(moving.modules);
  for (const auto& m : moving.modules)
    for (const auto& port : m->ports) port->refreshValue(context);
}

ModulePlacementState::ModulePlacementState(const Viewport& viewport, std::shared_ptr<Editor> editor, int kind,
                                           std::shared_ptr<Value> config)
    : ModulePlacementState(viewport, editor, oneNewModule(editor, kind, std::move(config))) {
  // The module is centred on the mouse's world point, and the obstacles are then updated for its
  // new spot.
  const Point m = mousePosition();
  const Point world = this->viewport().screenToWorld(m.x, m.y);
  for (const auto& module : moving.modules)
    if (DisplayModule* d = playScreen.display.findModule(module.get())) d->moveCentreTo(world.x, world.y);
  playScreen.display.updateObstacles();
}

void ModulePlacementState::describeUnavailableModules(const ModuleList& wanted) {
  // The :: reaches the free function of the same name, not this member.
  unavailableMessage = ::describeUnavailableModules(wanted, moving.modules);
}

ScrollBounds ModulePlacementState::scrollBounds() {
  return playScreen.display.scrollBounds(viewport(), moving.modules);
}

void ModulePlacementState::follow() {
  const Point cell = mouseGridPosition(viewport());
  // Only a change of grid cell moves the modules. moved records that at least one move happened.
  if (cell == moving.currentCell) return;
  moved = true;
  moving.follow(cell, playScreen.display);
  moving.startRouting(playScreen.display);
}

void ModulePlacementState::update(int) {
  follow();
  moving.routeWires(playScreen.display);
}

// origin 4 returns to the palette and 1 to 3 to the drawer chooser of that category. Any other
// value returns to the neutral state.
GameState* ModulePlacementState::returnState(ModuleSelection selection) {
  auto editor = moving.editor;
  if (origin == fromPalette) return new PaletteState(-1, viewport(), editor, std::move(selection), {}, "");
  if (origin >= 1 && origin <= 3) return new ModuleChooserState(viewport(), editor, std::move(selection), {}, origin);
  return new NeutralPlayState(viewport(), editor, std::move(selection), {});
}

StateChange ModulePlacementState::place() {
  auto editor = moving.editor;
  // The preview's wire changes are undone before the real placement, so the action holds only the
  // connections actually formed.
  moving.undoPreview();
  ConnectionChangeSet formed = playScreen.display.placeModules(moving.modules);
  editor->performAction(std::make_shared<PlaceModulesAction>(moving.modules, std::move(formed), editor->constContext()));
  GameState* next = returnState(moving.modules);
  // A neutral next state is given the placing click as its press time and point.
  if (auto* neutral = dynamic_cast<NeutralPlayState*>(next)) {
    const Point m = mousePosition();
    neutral->playScreen.pressTime = handledEventTick();
    neutral->playScreen.pressX = m.x;
    neutral->playScreen.pressY = m.y;
  }
  return PlayScreen::checkSolvedAfterEdit(viewport(), {next, Switch}, editor);
}

StateChange ModulePlacementState::cancel() {
  moving.undoPreview();
  clearWirePathCache();
  return {returnState({}), Switch};
}

// On a taken spot a press is ignored, while a release cancels the placement.
StateChange ModulePlacementState::attemptPlacement(bool fromRelease) {
  if (moving.placementFree(playScreen.display)) return place();
  return fromRelease ? cancel() : StateChange{};
}

StateChange ModulePlacementState::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      follow();
      return {};
    case SDL_MOUSEBUTTONUP:
      // Only the left button counts, and not within releaseGuardMs of this state's start.
      if (event.button.button != SDL_BUTTON_LEFT || handledEventTick() - startTime < releaseGuardMs) return {};
      // Each event at its own point: a slow frame's polled mouse is where the last one went.
      follow();
      // A release with no move since the start clears dropOnRelease for good, and from then on
      // only a press places the modules.
      if (!moved) dropOnRelease = false;
      return dropOnRelease ? attemptPlacement(true) : StateChange{};
    case SDL_MOUSEBUTTONDOWN:
      // Any other mouse button cancels.
      if (event.button.button != SDL_BUTTON_LEFT) return cancel();
      follow();
      return attemptPlacement(false);
    case SDL_KEYDOWN: {
      const SDL_Scancode key = event.key.keysym.scancode;
      if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_DELETE || key == SDL_SCANCODE_BACKSPACE) return cancel();
      return {};
    }
    default:
      return {};
  }
}

void ModulePlacementState::render(SDL_Renderer* renderer) {
  Display& display = playScreen.display;
  // Modules that clash are drawn as selected, and the preview's wire ends are highlighted.
  display.setSelected(moving.clashing(display), {});
  display.portHighlights = Display::highlightMap(moving.previewEnds());
  playScreen.render(renderer, nullptr, viewport(), noMousePoint.x, noMousePoint.y);
  if (unavailableMessage.empty()) return;
  const int w = viewport().screen.w;
  const bool panel = moving.editor->memoryPanelOpen;
  // With the memory panel open, the notice is centred 126 pixels further left and wraps at w - 302
  // instead of w - 50.
  TextItem notice(unavailableMessage, panel ? w / 2 - 126 : w / 2, viewport().screen.h / 2 - 10,
                  SDL_Color{12, 0, 148, 255}, 1, AlignCentre, panel ? w - 302 : w - 50);
  notice.draw(renderer);
}

GameState* ModulePlacementState::rebuild(SDL_Rect screen) {
  // The preview is undone before the same modules go to a new state, which starts its own preview.
  moving.undoPreview();
  Viewport v = viewport();
  v.screen = screen;
  return new ModulePlacementState(v, moving.editor, moving.modules);
}
