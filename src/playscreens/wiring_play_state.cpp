/*
 * Drives dragging a wire from a port until its release becomes one undoable edit. A drag starts
 * from the origin port; trimWire is used when an existing wire was grabbed, recording the target
 * and cutting the wire's path at the mouse, and the wire is lifted at once or once the rules
 * allow. Each update undoes the previous ConnectionChange preview and applies a new one for what
 * lies under the mouse, so the machine shows the would-be connection. finish, rebuild and
 * deleteGrabbedWire first undo the preview and reconnect a lifted wire, then act on the machine as
 * it was. The step, preview, finish and cursor choices come from rule functions fed a WiringDrag
 * snapshot.
 */
#include "playscreens/wiring_play_state.h"

#include <algorithm>

#include "editor/editor.h"
#include "editor/wire_path.h"
#include "model/module_set.h"
#include "playscreens/neutral_play_state.h"
#include "playscreens/set_port_input_action.h"
#include "services/music_manager.h"
#include "shell/input.h"
#include "base/log.h"
#include "shell/tooltip.h"

namespace {
// A port with no owner gets colour 0.
std::uint32_t colourOfPort(Port* port, const ConstContext& context) {
  Module* owner = port->owner;
  const int index = owner ? owner->portIndex(port, false) : -1;
  return owner ? owner->logic->portColor(index, context, owner->ports) : 0;
}

// Back to the neutral screen with nothing selected.
StateChange emptyNeutral(const Viewport& viewport, const std::shared_ptr<Editor>& editor) {
  return {new NeutralPlayState(viewport, editor, {}, {}), Switch};
}
}  // namespace

// Times are taken from the handled event, so the lift delay is measured from the press itself, not
// from the frame that handles it.
WiringPlayState::WiringPlayState(Port* originIn, const Viewport& viewport, std::shared_ptr<Editor> editor)
    : GameState(std::make_shared<FullScrollLogic>(viewport)),
      playScreen(this->viewport(), std::nullopt, std::move(editor), {}, {}),
      origin(originIn),
      startTicks(handledEventTick()),
      lastEventTicks(startTicks),
      pressPoint(mousePosition()) {
  originView = playScreen.display.portViewOf(origin);
  if (!originView) fatalError("couldn't find port infobox corresponding to wire in wire state");
  wireColour = colourOfPort(origin, playScreen.editor->constContext());
}

void WiringPlayState::enter() {
  // A grabbed wire makes its sound when liftWire lifts it; only a new wire sounds here.
  if (!target) musicManager().playSound(WireSelect, 1.0f);
}

// A port view anchors at its infobox origin; with no view, the wire ends at the centre of the cell
// under the mouse.
GeoPoint WiringPlayState::anchorPoint(const PortView* view, Point mouse) const {
  if (view) return view->getInfoboxOrigin();
  const Point world = viewport().screenToWorld(mouse.x, mouse.y);
  return cellCentre({world.x, world.y});
}

// The origin's nails are saved for drawing. The route between the target's view and the origin's
// view is cut at the cell under the mouse, giving the grabbed part that render draws.
void WiringPlayState::trimWire(Port* targetIn, bool liftNow) {
  target = targetIn;
  savedPoints = origin->controlPoints;
  wireColour = colourOfPort(target, playScreen.editor->constContext());
  const PortView* targetView = playScreen.display.portViewOf(target);
  if (!targetView) fatalError("couldn't find port infobox corresponding to wire in wire state");
  DisplayWire wire(false, *targetView, *originView, playScreen.editor->occupiedCells());
  grabbedPath = wire.cachedPath().points;
  if (grabbedPath.empty()) fatalError("empty path in trimwire!");
  const GeoPoint at = anchorPoint(nullptr, mousePosition());
  grabbedPath = trimPathAt(grabbedPath, at.x, at.y);
  liftAtOnce = liftNow;
  if (liftAtOnce) liftWire();
}

// Runs once at most: the origin is disconnected and the selection redrawn.
void WiringPlayState::liftWire() {
  if (lifted) return;
  origin->connect(nullptr, playScreen.editor->constContext());
  playScreen.display.refreshSelection();
  lifted = true;
  musicManager().playSound(WireSelect, 1.0f);
}

WiringDrag WiringPlayState::drag() const {
  // By the time of the last event, not of the frame: the rules compare the
  // times the events happened, however the frames cut them.
  return {target != nullptr, liftAtOnce, moved, lastEventTicks - startTicks >= liftDelayMs};
}

// True while the rules still treat the press as not yet a drag.
bool WiringPlayState::pressPending() const { return wirePressPending(drag()); }

bool WiringPlayState::releaseWording() const {
  return wireReleaseWording(drag(), mouseTracker().isButtonDown(SDL_BUTTON_LEFT));
}

// Never true while the press is pending or when no wire was grabbed.
bool WiringPlayState::isOverGrabbedWire() {
  if (pressPending() || grabbedPath.empty()) return false;
  const Point m = mousePosition();
  return DisplayWire::nearControlPoint(viewport(), m.x, m.y, grabbedPath);
}

// Checked in priority order: a port, then the grabbed wire (which restores the target as source),
// then another wire whose source can pair with the origin. Each choice records the origin's
// current source as the old one.
std::optional<WireChoice> WiringPlayState::changeUnderMouse() {
  const Point m = mousePosition();
  if (Port* p = playScreen.display.portAt(viewport(), m.x, m.y)) return wireChoiceForPort(p, origin);
  if (isOverGrabbedWire()) return makeWireChoice(origin, target, origin->source);
  if (DisplayWire* wire = playScreen.display.wireAt(viewport(), m.x, m.y)) {
    Port* source = wire->sourcePort();
    if (source->canPairWith(*origin)) return makeWireChoice(origin, source, origin->source);
  }
  return std::nullopt;
}

void WiringPlayState::dropPreview() {
  if (!preview) return;
  // The undo returns the machine to its state before the preview.
  preview->undo(playScreen.editor->constContext());
  preview.reset();
}

void WiringPlayState::update(int) {
  const ConstContext context = playScreen.editor->constContext();
  // The old preview is undone at once and kept only for comparison. When the mouse stays over the
  // same choice, the wire caches are left alone.
  std::shared_ptr<ConnectionChange> old = preview;
  dropPreview();
  // On hold, the preview stays dropped and nothing is previewed. The second argument tells the
  // rules the grabbed wire is still connected.
  switch (wirePreviewStepFor(drag(), target && origin->source == target)) {
    case WirePreviewStep::hold:
      return;
    case WirePreviewStep::liftThenFollow:
      liftWire();
      break;
    case WirePreviewStep::follow:
      break;
  }
  if (std::optional<WireChoice> choice = changeUnderMouse()) {
    preview = std::make_shared<ConnectionChange>(choice->destination, choice->newSource, choice->oldSource);
    preview->apply(context);
  }
  const bool same = old && preview && old->destination == preview->destination &&
                    old->newSource == preview->newSource && old->oldSource == preview->oldSource;
  if (!same && (old || preview)) {
    playScreen.editor->dropCachedWireTextures();
    playScreen.display.refreshSelection();
  }
}

void WiringPlayState::deleteGrabbedWire() {
  dropPreview();
  auto editor = playScreen.editor;
  // The target is reconnected first, so the action starts from the machine with the wire in place
  // and the deletion undoes as one step.
  origin->connect(target, editor->constContext());
  editor->performAction(std::make_shared<SetPortInputAction>(origin, nullptr, editor->constContext()));
}

StateChange WiringPlayState::finish(bool cancel) {
  auto editor = playScreen.editor;
  dropPreview();
  // A lifted wire is restored before anything is decided.
  if (target) origin->connect(target, editor->constContext());
  // On the machine as it was: what the pointer asks of it now.
  const bool overGrabbed = isOverGrabbedWire();
  std::optional<WireChoice> underPointer;
  // A cancel, or a release over the grabbed wire, asks nothing of the pointer.
  if (!cancel && !overGrabbed) underPointer = changeUnderMouse();
  const Point m = mousePosition();
  Port* port = playScreen.display.portAt(viewport(), m.x, m.y);
  const WiringFinish end = wiringFinishFor(cancel, origin, target, overGrabbed, underPointer, port);
  switch (end.end) {
    case WiringEnd::backToEditor:
      return emptyNeutral(viewport(), editor);
    case WiringEnd::backWithConnect:
      musicManager().playSound(WireConnect, 1.0f);
      return emptyNeutral(viewport(), editor);
    case WiringEnd::perform:
      break;
  }
  // One action for the whole drag, followed by a check whether the edit solved the puzzle.
  editor->performAction(
      std::make_shared<SetPortInputAction>(end.change.destination, end.change.newSource, editor->constContext()));
  return PlayScreen::checkSolvedAfterEdit(viewport(), emptyNeutral(viewport(), editor), editor);
}

StateChange WiringPlayState::handleEvent(const SDL_Event& event) {
  // The max keeps the drag's clock from running backwards.
  lastEventTicks = std::max(lastEventTicks, handledEventTick());
  const InputRecord in = inputRecordOf(event);
  // A release at a new point with no motion seen before it is first handled as a motion at that
  // point, so the lift and move rules still apply.
  if (in.isRelease(inputLeftButton) && !moved && Point{in.x, in.y} != pressPoint) {
    // The release's own point first: it may be all a slow frame kept of the drag.
    InputRecord motion = in;
    motion.kind = InputKind::motion;
    if (wiringStepFor(motion, drag()).liftFirst) liftWire();
    moved = true;
  }
  const WiringEventStep step = wiringStepFor(in, drag());
  switch (step.step) {
    case WiringStep::nothing:
      return {};
    case WiringStep::follow:
      if (step.liftFirst) liftWire();
      moved = true;
      return {};
    case WiringStep::selectWire:
      // Selecting needs an unmoved drag, so no preview should exist and the origin should still
      // have its target as source.
      ensure(!preview, "temp connection set without having moved");
      ensure(origin->source == target, "wire dest changed without having moved");
      return {new NeutralPlayState(viewport(), playScreen.editor, {}, WireSelection{WireEnds{target, origin}}), Switch};
    case WiringStep::finish:
      return finish(false);
    case WiringStep::cancel:
      return finish(true);
    case WiringStep::deleteGrabbed:
      deleteGrabbedWire();
      return emptyNeutral(viewport(), playScreen.editor);
  }
  return {};
}

int WiringPlayState::cursor() {
  const Point m = mousePosition();
  WiringPointer p;
  // The pointer facts are gathered, and the rules pick the cursor.
  p.pressPending = pressPending();
  p.preview = preview != nullptr;
  p.previewDeletes = preview && !preview->newSource;
  p.targetAndOverOrigin = target && playScreen.display.portAt(viewport(), m.x, m.y) == origin;
  p.overPortOrWire = playScreen.display.portViewAt(viewport(), m.x, m.y) || playScreen.display.wireAt(viewport(), m.x, m.y);
  return wiringCursorFor(p);
}

std::string WiringPlayState::hintText(Port* candidate) const {
  // A preview describes itself. Pointing back at the origin offers deletion, and any other port
  // says why it cannot connect.
  if (preview)
    return describeConnectionChange({preview->destination, preview->newSource, preview->oldSource}, releaseWording());
  if (target && candidate == origin) return "Click to delete wire (from " + target->describe() + ").";
  if (candidate) return cannotConnectText(*candidate, *origin);
  return "";
}

void WiringPlayState::renderHint(SDL_Renderer* renderer, Port* candidate) {
  lastHint = hintText(candidate);
  if (!lastHint.empty()) drawTooltip(renderer, lastHint);
}

void WiringPlayState::render(SDL_Renderer* renderer) {
  const Point m = mousePosition();
  // An undecided press draws only the plain machine.
  if (pressPending()) {
    playScreen.render(renderer, nullptr, viewport(), m.x, m.y);
    return;
  }
  Display& display = playScreen.display;
  const ConstContext context = playScreen.editor->constContext();
  PortView* v = display.portViewAt(viewport(), m.x, m.y);
  // Unless the origin is a result port, hovering an input that has a source makes that source the
  // candidate.
  const bool inputWithSource = origin->kind != kResultPort && v && v->port->source;
  PortView* u = inputWithSource ? display.portViewOf(v->port->source) : v;
  // Wires are only looked at when no port is hovered. With no candidate yet, the grabbed wire
  // yields the target, and a hovered wire yields its source.
  DisplayWire* w = v ? nullptr : display.wireAt(viewport(), m.x, m.y);
  if (!u) {
    if (isOverGrabbedWire())
      u = display.portViewOf(target);
    else if (w)
      u = display.portViewOf(w->sourcePort());
  }
  Port* k = u ? u->port : nullptr;
  const bool wouldConnect = preview || (target && k == origin);

  // Highlight levels: the origin and a hovered input get 2, and the candidate gets 2 when it would
  // connect and 3 otherwise.
  std::map<const Port*, int> highlights;
  highlights[origin] = 2;
  if (inputWithSource) highlights[v->port] = 2;
  if (k) highlights[k] = wouldConnect ? 2 : 3;
  display.portHighlights = highlights;

  const Point hover = w ? m : noMousePoint;
  playScreen.renderMachine(renderer, context, viewport(), hover.x, hover.y);
  if (target && !grabbedPath.empty()) DisplayWire::renderWirePath(renderer, viewport(), grabbedPath, wireColour);

  // The loose end snaps to the candidate only when it would connect; otherwise it follows the
  // mouse's cell.
  const GeoPoint end = anchorPoint(wouldConnect ? u : nullptr, m);
  GeoPoint start = originView->getInfoboxOrigin();
  // When the preview rewires another destination, the line starts at the hovered input instead of
  // the origin.
  if (inputWithSource && preview && preview->destination != origin) start = v->getInfoboxOrigin();
  std::vector<GeoPoint> line =
      origin->kind == kResultPort ? std::vector<GeoPoint>{end, start} : std::vector<GeoPoint>{start, end};
  // Over the grabbed wire, the saved nails are appended, so the line follows the wire's old route.
  if (isOverGrabbedWire())
    for (const WirePoint& p : savedPoints) line.push_back({p.x, p.y});
  std::uint32_t colour = wireColour;
  // When the line would connect, it takes the candidate's own port colour.
  if (wouldConnect && origin->kind != kResultPort && k && k->owner) colour = k->owner->getPortColor(k, context);
  DisplayWire::renderBetween(renderer, viewport(), line, colour, playScreen.editor->occupiedCells());

  playScreen.renderUi(renderer, context, viewport(), m.x, m.y);
  renderHint(renderer, k);
}

GameState* WiringPlayState::rebuild(SDL_Rect screen) {
  // The machine is restored before the new state is built, so it starts from the same machine as
  // this one. The new state grabs the target again with the same lift choice.
  dropPreview();
  // A lifted wire goes back in place: the rebuilt state starts from the
  // machine as it was.
  if (lifted && target) origin->connect(target, playScreen.editor->constContext());
  Viewport v = viewport();
  v.screen = screen;
  auto* state = new WiringPlayState(origin, v, playScreen.editor);
  if (target) state->trimWire(target, liftAtOnce);
  return state;
}
