/*
 * Places the module edit panel beside its module and runs the edit session behind it. When a
 * session starts it takes a snapshot of the machine in savedSetup. Each preview first undoes the
 * wire changes of the previous preview. It then rebuilds the module's ports from that snapshot,
 * places the module afresh and stores the new wire changes in wireChanges. Typing and erasing go
 * through the NumberFieldText value and always end in preview. revert undoes wireChanges and puts
 * the snapshot's configuration and positions back. commit reverts first, then performs the
 * undoable actions and calls restart, so the next snapshot is of the committed machine.
 */
#include "playscreens/module_edit_rules.h"

#include <algorithm>

#include "editor/display.h"
#include "editor/edit_actions.h"
#include "editor/editor.h"
#include "model/module_config.h"
#include "model/module_defs.h"
#include "model/value.h"
#include "playscreens/config_slider_layout.h"
#include "base/utf8_text.h"
#include "services/music_manager.h"
#include "base/strings.h"

const std::string selectionActionsTooltip =
    "The actions below affect all selected modules. (Select multiple modules by shift-clicking them, or by "
    "left-clicking and dragging in the main editing pane.)";
const std::string configBannedTooltip = "Module configuration is banned in this puzzle.";

// The panel is tried to the left of the module first and moved to its right if it would start left
// of the view. Example without a slider (238 wide): a module at x=300 gives 300-238-20=42. If the
// view starts at x=50, the panel goes to 300+m.w+20 instead.
ModuleEditLayout ModuleEditLayout::place(const GeoRect& m, const GeoRect& v, bool hasSlider) {
  ModuleEditLayout layout;
  layout.hasSlider = hasSlider;
  const int w = hasSlider ? 450 : 238;
  const int h = hasSlider ? 235 : 120;
  int x = m.x - w - 20;
  if (x < v.x) x = m.x + m.w + 20;
  // Whichever side was chosen, the left edge is capped at v.w - 40.
  x = std::min(x, v.w - 40);
  int y = m.y;
  // The panel's top lines up with the module's top unless that would leave the view. Example: view
  // y=0, h=600, module at y=550 and panel height 120 give 550+120=670>600, so y becomes 480.
  if (m.y < v.y) {
    y = v.y;
  } else if (m.y + h > v.y + v.h) {
    y = v.y + v.h - h;
  }
  layout.panel = {x, y, w, h};
  return layout;
}

bool ModuleEditLayout::contains(int x, int y) const { return pointInGeoRect(panel, x, y); }

bool moduleEditHasSlider(const Module& module) {
  // Op Selectors get the small panel even when their logic has a configuration.
  return module.kind() != kOpSelectorKind && module.logic->configValue() != nullptr;
}

bool moduleEditCanEditConfig(const Module& module, int puzzle) {
  // A slider alone is not enough: the puzzle may still ban configuring this module.
  return moduleEditHasSlider(module) && module.isConfigurable(puzzle);
}

ModuleEditSession::ModuleEditSession(std::shared_ptr<Editor> editorIn, std::shared_ptr<Module> moduleIn)
    : editor(std::move(editorIn)), module(std::move(moduleIn)) {
  restart();
}

// A new snapshot is taken over whatever savedSetup held before. The wire changes are cleared
// because they belonged to the old preview. edited goes false so the first Backspace blanks the
// field (see eraseValue).
void ModuleEditSession::restart() {
  savedSetup.emplace(editor->machine, module);
  wireChanges.clear();
  value.show("");
  edited = false;
  nameText = module->getName();
}

bool ModuleEditSession::canEditConfig() const { return moduleEditCanEditConfig(*module, editor->puzzle); }
bool ModuleEditSession::hasSlider() const { return moduleEditHasSlider(*module); }
std::shared_ptr<Value> ModuleEditSession::currentConfig() const { return module->logic->configValue(); }

namespace {
// Two non-null values compare by equals. Otherwise the pointers are compared, so two nulls match
// and a null never matches a value.
bool sameValue(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) {
  return a && b ? a->equals(b) : a == b;
}

// Gives the module's logic the configuration; when its ports change they are
// rebuilt from the ports it had when the panel opened, so the very port
// objects the undo stack names come back, and every wire that still fits is
// reattached.
void setConfiguration(Editor& editor, Module& module, const ModuleStoredSetup& setup,
                      const std::shared_ptr<Value>& config) {
  // When the logic refuses the configuration, the ports and wires are left exactly as they are.
  if (!module.logic->setConfig(config)) return;
  std::vector<WireRecord> wires = collectAttachedWires(editor.machine, {&module});
  // The stored wires are added to those attached now, so rebuildPorts can reattach wires the
  // previous preview dropped.
  for (const StoredWire& wire : setup.wires) wires.push_back({wire.source, wire.destination, wire.points});
  module.rebuildPorts(setup.ports, wires, editor.constContext());
}
}  // namespace

// edited is set even when the call changes nothing. With either value null, or an unchanged value,
// the result is an empty Preview, so no sound plays and no redraw is asked for.
ModuleEditSession::Preview ModuleEditSession::preview(const std::shared_ptr<Value>& value) {
  edited = true;
  const std::shared_ptr<Value> before = currentConfig();
  if (!before || !value || sameValue(before, value)) return {};
  const int delayBefore = module->delay;
  // The previous preview's connections go before the ports change again.
  undoAll(wireChanges, editor->constContext());
  wireChanges.clear();
  // Each preview starts from the snapshot taken when the panel opened, so repeated previews
  // replace one another instead of stacking.
  setConfiguration(*editor, *module, *savedSetup, value);
  savedSetup->restore(editor->machine, editor->puzzle);
  // The placement's wire changes are kept so the next preview, or revert, can undo them.
  wireChanges = Display::placeModules({module}, editor->machine, editor->puzzle);
  applyAll(wireChanges, editor->constContext());
  module->updateDelay();
  // Values read before the change are stale: the board shows the preview.
  for (const auto& m : editor->machine)
    for (const auto& port : m->ports) port->clearCache();
  // A value the logic holds to its range may leave the configuration as it was.
  Preview result{!sameValue(before, currentConfig()), module->delay != delayBefore};
  // A different delay makes the editor recompute its clock period.
  if (result.delayChanged) editor->autoClockPeriod();
  if (result.changed) musicManager().playSound(ClickNumber, 1.0f);
  return result;
}

// Kinds with no config range ignore typed numbers. Example with range 1..10: typing "25" is
// clamped to 10 and previewed, then the field settles on the value the logic actually holds.
ModuleEditSession::Preview ModuleEditSession::applyValueText() {
  auto range = getModuleConfig(module->kind());
  if (!range) return {};
  const int lo = intOf(range->minValue());
  const int hi = intOf(range->maxValue());
  const Preview result = preview(makeNumericValue(std::clamp(value.number(), lo, hi)));
  // settle makes the field show the held value, not the text typed.
  if (const std::shared_ptr<Value> held = currentConfig()) value.settle(intOf(held));
  return result;
}

ModuleEditSession::Preview ModuleEditSession::typeValue(const std::string& typed) {
  // Typing into the number field does nothing while configuration is banned.
  if (!canEditConfig()) return {};
  value.type(typed);
  return applyValueText();
}

ModuleEditSession::Preview ModuleEditSession::eraseValue() {
  if (!canEditConfig()) return {};
  // Before any edit, the first erase replaces the shown value with an empty field and marks the
  // session edited.
  if (!edited) {
    value.show("");
    edited = true;
  }
  // An empty field has nothing to erase, so there is no preview.
  if (value.text.empty()) return {};
  value.erase();
  return applyValueText();
}

void ModuleEditSession::showValue() {
  const std::shared_ptr<Value> now = currentConfig();
  value.show(now ? now->text() : "");
}

void ModuleEditSession::startValueTyping() {
  showValue();
  edited = true;
  focus = focusValue;
}

void ModuleEditSession::typeName(const std::string& typed) {
  // Typed text is appended and the whole name is cut with cutUtf8 to maxModuleNameLength, so
  // typing past the limit is dropped.
  nameText = cutUtf8(nameText + typed, maxModuleNameLength);
}

void ModuleEditSession::eraseName() {
  // The empty check keeps size() - 1 from wrapping around.
  if (!nameText.empty()) nameText = cutUtf8(nameText, nameText.size() - 1);
}

// The module itself is left out of the list so its own current name does not count as taken.
std::string ModuleEditSession::nameToCommit() const {
  if (!nameText.empty()) return nameText;
  ModuleList others;
  for (const auto& m : editor->machine) {
    if (m != module) others.push_back(m);
  }
  return defaultModuleName(module->kind(), others);
}

// Wires come off before the ports change back, so the undo sees the ports it was made against.
void ModuleEditSession::revert() {
  undoAll(wireChanges, editor->constContext());
  wireChanges.clear();
  const int delayBefore = module->delay;
  // The ports are rebuilt only when the configuration actually differs from the snapshot.
  if (!sameValue(currentConfig(), savedSetup->config)) setConfiguration(*editor, *module, *savedSetup, savedSetup->config);
  // Moving modules clear of a grown one may have moved others: all go back.
  for (const auto& [m, position] : savedSetup->positions) {
    m->x = position.first;
    m->y = position.second;
  }
  module->updateDelay();
  if (module->delay != delayBefore) editor->autoClockPeriod();
}

// The new config and name are read before revert, which puts the snapshot back. The actions are
// then performed against the reverted machine, so undo goes straight back to the state from before
// the panel opened. configChanged is false when either value is null.
bool ModuleEditSession::commit() {
  const std::shared_ptr<Value> config = currentConfig();
  const bool configChanged = config && savedSetup->config && !config->equals(savedSetup->config);
  const std::string name = nameToCommit();
  const bool nameChanged = name != savedSetup->name;
  revert();
  bool performed = false;
  if (configChanged) {
    // The configuration action goes first and the name action second, each as its own undoable
    // action.
    performed |= editor->performAction(std::make_shared<ModuleEditAction>(
        editor->machine, editor->clockPeriod, editor->currentTest, module, config, editor->puzzle));
  }
  if (nameChanged) performed |= editor->performAction(std::make_shared<ModuleNameAction>(module, name));
  // Restarting snapshots the committed machine, so the panel can stay open and keep editing from
  // there.
  restart();
  return performed;
}
