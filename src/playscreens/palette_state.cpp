/*
 * Drives the open palette drawer on top of a PlayScreen. Nothing about the drawer is stored: the
 * slots, arrows and tab are rebuilt on each call from a PaletteLayout, which comes from the bar's
 * palette button, the profile's customGroups and the paletteScroll page. An event goes first to
 * the scroll arrows, then to a name being typed, then to hotkeys and slots, and anything left goes
 * to the play screen's handleForPanel. Placing a group switches to ModulePlacementState. Deleting
 * one rebuilds this state, and leaving it finishes a pending name.
 */
#include "playscreens/palette_state.h"

#include <climits>

#include "editor/editor.h"
#include "playscreens/config_slider_layout.h"
#include "playscreens/module_chooser_state.h"
#include "playscreens/module_placement_state.h"
#include "playscreens/neutral_play_state.h"
#include "saves/palette_groups.h"
#include "saves/profiles.h"
#include "services/music_manager.h"
#include "shell/input.h"

namespace {
// The category number handed to ModDrawerTab for the palette's tab.
constexpr int paletteCategory = 4;
}  // namespace

StateChange addSelectionToPalette(const Viewport& viewport, std::shared_ptr<Editor> editor, ModuleSelection modules,
                                  WireSelection wires) {
  const int group = addSelectionAsGroup(modules);
  if (group < 0) return {};
  // The new group's index becomes the rename index and the text starts empty, so the player types
  // the name straight away.
  return {new PaletteState(group, viewport, std::move(editor), std::move(modules), std::move(wires), ""), Switch};
}

PaletteState::PaletteState(int renamingIndex, const Viewport& viewport, std::shared_ptr<Editor> editor,
                           ModuleSelection modules, WireSelection wires, std::string renameText)
    : GameState(std::make_shared<FullScrollLogic>(viewport)),
      playScreen(this->viewport(), std::nullopt, std::move(editor), std::move(modules), std::move(wires)),
      rename{renamingIndex, std::move(renameText)} {
  // Only an EditorBottomBar has the palette drawer button set; with any other bar the cast gives
  // null and its buttons stay as they are.
  if (auto* bar = dynamic_cast<EditorBottomBar*>(playScreen.bar.get())) bar->buttons = bar->makeButtons(barPaletteDrawer);
  // The viewport handed in may come from another state or an older screen size, so the scroll is
  // held to this board's bounds at once.
  static_cast<FullScrollLogic&>(*scroll).clamp(playScreen.scrollBounds(this->viewport()));
}

PaletteLayout PaletteState::layout() const {
  GeoPoint at{0, 0};
  if (auto* bar = dynamic_cast<EditorBottomBar*>(playScreen.bar.get())) at = bar->buttonLocation(barPaletteDrawer);
  // Without an editor bar the palette button counts as being at (0, 0). The slot step is the
  // chooser base art's width plus 4.
  return {at, int(customGroups.size()), paletteScroll, chooserBaseTextures[1].width + 4};
}

ModDrawerTab PaletteState::tab() const {
  const PaletteLayout l = layout();
  // tabSlotCount grows with the groups, then stops: 3 groups give 4 slots, and 7 groups give 6.
  return {paletteCategory, l.button.x, l.button.y, l.tabSlotCount()};
}

PaletteAddSlot PaletteState::addSlot() const {
  const GeoPoint at = layout().addSlot();
  return {at.x, at.y, !playScreen.selectedModules.empty()};
}

std::vector<PaletteSlot> PaletteState::shownSlots() const {
  const PaletteLayout l = layout();
  std::vector<PaletteSlot> slots;
  for (int i : l.shownGroups()) {
    const GeoPoint at = l.groupSlot(i);
    const bool renaming = rename.index == i;
    // Each slot points into customGroups, so the slots must be rebuilt whenever that vector
    // changes. Only the slot being renamed carries the typed text.
    slots.push_back({at.x, at.y, &customGroups[size_t(i)], playScreen.editor->puzzle, renaming,
                     renaming ? rename.text : ""});
  }
  return slots;
}

ButtonList PaletteState::scrollButtons() {
  const PaletteLayout l = layout();
  ButtonList list;
  if (!l.showsScrollButtons()) return list;
  // Each arrow captures this call's layout by value and moves the shared paletteScroll one page,
  // held by clampPaletteScroll. Its enabled test uses the same snapshot.
  list.push_back(Button(l.previousButton().x, l.previousButton().y, palettePreviousButton, [l] {
    paletteScroll = clampPaletteScroll(paletteScroll - 1, l.count);
    return StateChange{};
  }, [l] { return l.canScrollBack(); }));
  list.push_back(Button(l.nextButton().x, l.nextButton().y, paletteNextButton, [l] {
    paletteScroll = clampPaletteScroll(paletteScroll + 1, l.count);
    return StateChange{};
  }, [l] { return l.canScrollOn(); }));
  return list;
}

bool PaletteState::overDrawer(int x, int y) const {
  if (pointInGeoRect(tab().layoutRect(), x, y)) return true;
  if (layout().showsAddSlot() && addSlot().contains(x, y)) return true;
  for (const PaletteSlot& slot : shownSlots())
    if (slot.contains(x, y) || slot.overDelete(x, y) || slot.overName(x, y)) return true;
  return false;
}

StateChange PaletteState::rebuilt() { return {rebuild(viewport().screen), Switch}; }

// Pastes a copy of the group at the world point under the mouse and hands the copy to the
// placement state. A paste that yields nothing changes nothing.
StateChange PaletteState::place(int group) {
  auto editor = playScreen.editor;
  const Point m = mousePosition();
  const Point world = viewport().screenToWorld(m.x, m.y);
  const CustomGroup& chosen = customGroups.at(size_t(group));
  std::set<std::shared_ptr<Module>> pasted =
      chosen.paste(editor->puzzle, editor->constContext(), editor->machine, world.x, world.y);
  if (pasted.empty()) return {};
  musicManager().playSound(ClickButton, 1.0f);
  auto* placing = new ModulePlacementState(viewport(), editor, std::move(pasted));
  placing->describeUnavailableModules(chosen.set.modules);
  placing->origin = fromPalette;
  // The placement state is told it came from the palette and is given the current page scroll.
  placing->originGroup = paletteScroll;
  return {placing, Switch};
}

StateChange PaletteState::addSelection() {
  return addSelectionToPalette(viewport(), playScreen.editor, playScreen.selectedModules, playScreen.selectedWires);
}

StateChange PaletteState::handleEvent(const SDL_Event& event) {
  const Point m = mousePosition();
  ButtonList arrows = scrollButtons();
  const int arrow = arrows.clickedId(event);
  // A click taken by a scroll arrow stops here, so it never reaches a slot or the board below.
  if (arrow != noButton) return {};
  if (event.type == SDL_TEXTINPUT) {
    // When no name is being typed, text input goes to the board's shared handling.
    if (!rename.active()) return playScreen.handleForPanel(event, viewport());
    rename.type(event.text.text);
    return {};
  }
  if (event.type == SDL_KEYDOWN) {
    const int scancode = event.key.keysym.scancode;
    if (rename.active()) {
      // The name field keeps its keys as every field does; Tab and the
      // other Control chords reach the bar (leaving finishes the name).
      const InputRecord in = inputRecordOf(event);
      if (in.isKey(scancodeReturn) || in.isKey(scancodeKeypadEnter)) {
        rename.finish();
        return {};
      }
      if (in.isKey(scancodeEscape)) {
        rename.cancel();
        return {};
      }
      if (textFieldKeepsKey(in)) {
        if (erasesTypedText(in)) rename.erase();
        return {};
      }
      return playScreen.handleForPanel(event, viewport());
    }
    // Escape goes back to the idle editor and keeps the current selection.
    if (scancode == SDL_SCANCODE_ESCAPE) {
      return {new NeutralPlayState(viewport(), playScreen.editor, playScreen.selectedModules,
                                   playScreen.selectedWires),
              Switch};
    }
    if (scancode == paletteAddSlotHotkey()) return addSelection();
    // paletteGroupForKey also counts groups that are off the current page, so a hotkey can place a
    // group that isn't shown.
    const int group = paletteGroupForKey(scancode, int(customGroups.size()));
    if (group >= 0) return place(group);
    return playScreen.handleForPanel(event, viewport());
  }
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
    // Any left press first commits the name being typed, even a press on another group's name.
    if (rename.active()) rename.finish();
    if (arrows.buttonAt(m.x, m.y)) return {};
    if (layout().showsAddSlot() && addSlot().contains(m.x, m.y)) return addSelection();
    for (const PaletteSlot& slot : shownSlots()) {
      if (slot.overDelete(m.x, m.y)) {
        deletePaletteGroup(slot.group->index);
        // Deletion changes the group count and indices, so a fresh state is built for the current
        // screen.
        return rebuilt();
      }
      if (slot.overName(m.x, m.y)) {
        rename.start(slot.group->index);
        return {};
      }
      // Delete and name areas are checked before the slot body, so a press on either never places
      // the group.
      if (slot.contains(m.x, m.y)) return place(slot.group->index);
    }
    if (pointInGeoRect(tab().layoutRect(), m.x, m.y)) return {};
    const int barButton = playScreen.bar->buttonIdAt(m.x, m.y);
    // A press on the palette button resets the mouse tracker and then goes to the play screen. A
    // press on another bar button that has pressed art is taken here.
    if (barButton == barPaletteDrawer) {
      mouseTracker().reset();
    } else if (barButton != noButton && buttonArts[size_t(barButton)].down.exists()) {
      return {};
    }
    return playScreen.handleForPanel(event, viewport());
  }
  // A release over the tab is swallowed, just as a press there is above.
  if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT &&
      pointInGeoRect(tab().layoutRect(), m.x, m.y))
    return {};
  // The open drawer covers the board for every button: a right or middle
  // click on it never reaches a module hidden below.
  if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) && overDrawer(m.x, m.y)) return {};
  return playScreen.handleForPanel(event, viewport());
}

// Hands the frame time to the arrows' refire, a list rebuilt for this frame.
void PaletteState::update(int dtMs) { scrollButtons().refire(dtMs); }

int PaletteState::cursor() {
  const Point m = mousePosition();
  for (const PaletteSlot& slot : shownSlots())
    if (!slot.overDelete(m.x, m.y) && slot.overName(m.x, m.y)) return 11;
  if (overDrawer(m.x, m.y)) return 1;
  return playScreen.cursorAt(viewport());
}

void PaletteState::render(SDL_Renderer* renderer) {
  updateScreenShake(shakeStartTick, viewport());
  const Point m = mousePosition();
  const bool over = overDrawer(m.x, m.y);
  // Over the drawer, the board gets a far-off hover point, so nothing under the drawer lights up.
  const Point hover = over ? Point{INT_MAX, INT_MAX} : m;
  playScreen.render(renderer, nullptr, viewport(), hover.x, hover.y);
  const ModDrawerTab drawerTab = tab();
  drawerTab.render(renderer);
  const bool firstPage = layout().showsAddSlot();
  const PaletteAddSlot add = addSlot();
  if (firstPage) add.render(renderer, m.x, m.y);
  const std::vector<PaletteSlot> slots = shownSlots();
  for (const PaletteSlot& slot : slots) slot.render(renderer, m.x, m.y);
  scrollButtons().render(renderer, m.x, m.y, 255);
  // Tooltips are drawn after all the drawer art, so they sit above it. The tab's title tooltip is
  // drawn last of all.
  playScreen.renderTooltips(renderer, nullptr, viewport(), hover.x, hover.y);
  if (firstPage) add.renderTooltip(renderer, m.x, m.y);
  for (const PaletteSlot& slot : slots) slot.renderTooltip(renderer, m.x, m.y);
  drawerTab.renderTitleTooltip(renderer, m.x, m.y);
}

GameState* PaletteState::rebuild(SDL_Rect screen) {
  Viewport v = viewport();
  v.screen = screen;
  // The rename index and text are carried over, so a resize in the middle of typing keeps the
  // name.
  return new PaletteState(rename.index, v, playScreen.editor, playScreen.selectedModules, playScreen.selectedWires,
                          rename.text);
}

// Both exit and closing commit a pending name, so a name the player typed is saved when the drawer
// goes away.
void PaletteState::exit() {
  if (rename.active()) rename.finish();
}

void PaletteState::closing() {
  if (rename.active()) rename.finish();
}
