/*
 * Draws and drives the test bar's tick control: a track with a draggable handle, a counter that
 * opens a numeric entry on a click or the T key, and the tick-limit label. It shares the running
 * simulation. handleEvent answers one event with a tick to seek to or -1, while pendingSeek is
 * polled each frame and yields the dragged tick or the typed number for as long as a drag or an
 * entry lasts. shownTick follows the simulation's tick; when the tick changes elsewhere,
 * pendingSeek drops the step animation. The art and textures are shared at file level, loaded and
 * freed by the two media functions.
 */
#include "playscreens/tick_slider.h"

#include <algorithm>

#include "model/module_config.h"
#include "model/simulation.h"
#include "model/value.h"
#include "puzzles/tick_unit.h"
#include "saves/tutorial_flags.h"
#include "shell/input.h"
#include "shell/startup_media.h"
#include "base/strings.h"
#include "shell/text_item.h"
#include "shell/tooltip.h"

// The plain housing, and a bright one drawn while the counter is hovered or a step is flashing.
SliceBar tickSliderBar("art/editor/TestBar_Ticks", 108, 262);
SliceBar tickSliderBarBright("art/editor/TestBar_TicksBright", 108, 262);

namespace {
Texture handleTexture;
Texture handleGlowTexture;
Texture trackGlowTexture;
Texture labelTexture;


SDL_Rect toSdl(const GeoRect& r) { return {r.x, r.y, r.w, r.h}; }

// The keyboard layout's name for T, used in the tooltip and to match the text the key types; "T"
// when SDL returns no name.
std::string tKeyName() {
  const char* name = SDL_GetKeyName(SDLK_t);
  return name ? name : "T";
}
}  // namespace

void loadTickSliderMedia(SDL_Renderer* renderer) {
  tickSliderBar.load(renderer);
  tickSliderBarBright.load(renderer);
  handleTexture.loadChecked(renderer, "art/editor/TestBar_TickSlider.png");
  handleGlowTexture.loadChecked(renderer, "art/editor/TestBar_TickSliderOverlay.png");
  trackGlowTexture.loadChecked(renderer, "art/editor/TestBar_TickTrackOverlay.png");
  labelTexture.loadChecked(renderer, "art/editor/TestBar_Ticks-Label.png");
}

void releaseTickSliderMedia() {
  tickSliderBar.free();
  tickSliderBarBright.free();
  handleTexture.free();
  handleGlowTexture.free();
  trackGlowTexture.free();
  labelTexture.free();
}

// The entry's commit callback does nothing: the typed number is read from the field by pendingSeek
// and handleEvent instead.
TickSlider::TickSlider(std::shared_ptr<Simulation> simulationIn, bool milli, SDL_Rect windowIn)
    : simulation(std::move(simulationIn)),
      shownTick(simulation->tick()),
      tickLimit(simulation->testCase().tickLimit),
      milliTicks(milli),
      window(windowIn),
      tickEntry([](const std::shared_ptr<Value>&) {}, makeNumericValue(simulation->tick()), entryMaxLength) {}

// Describes the range 0 to the tick limit. Its getter reads the live tick from the shared
// simulation, and writes are ignored.
TickLimitConfig TickSlider::makeTickLimitConfig() const {
  std::shared_ptr<Simulation> run = simulation;
  return {std::make_shared<NumericConfig>(0, tickLimit), [run] { return makeNumericValue(run->tick()); },
          [](const std::shared_ptr<Value>&) {}};
}

TickSliderGeometry TickSlider::geometry() const {
  return {window.w, window.h,
          TickSliderArt{tickSliderBar.middle.height, handleTexture.width, handleTexture.height, labelTexture.width}};
}

// The handle follows the animated shown value, or the mouse's x while dragging.
GeoRect TickSlider::handleRect() const {
  return geometry().handle(shownValue(), dragging, mousePosition().x, tickLimit);
}

double TickSlider::shownValue() const { return animation.shownValue(ticksNow(), simulation->tick()); }

// The handle and the track, each grown by 2 pixels, take precedence over the counter zone they
// overlap.
bool TickSlider::isOverCounter() const {
  Point m = mousePosition();
  TickSliderGeometry g = geometry();
  return g.inCounterZone(m.x, m.y) && !inGrownRect(handleRect(), m.x, m.y, 2) && !inGrownRect(g.track(), m.x, m.y, 2);
}

bool TickSlider::contains(int x, int y) const { return geometry().contains(x, y); }

// The tick at opening is kept, so cancelling the entry can seek back to it.
void TickSlider::openEntry() {
  editing = true;
  tickEntry.field.show(std::to_string(simulation->tick()));
  tickEntry.restoreValue = makeNumericValue(simulation->tick());
  entryStartTick = simulation->tick();
}

int TickSlider::handleEvent(const SDL_Event& event) {
  // After T opens the entry, the text event that the same key press produces would be typed into
  // the field. Only the first text event after the key is checked, and the flag clears either way.
  if (swallowTextKey && event.type == SDL_TEXTINPUT) {
    swallowTextKey = false;
    const std::string typed = event.text.text;
    const std::string key = tKeyName();
    if (!typed.empty() && !key.empty() && asciiLower(typed[0]) == asciiLower(key[0])) return -1;
  }
  if (editing) {
    const int answer = tickEntry.handleEvent(event);
    // After each event the field is held between 0 and the tick limit. With a limit of 50, typing
    // 80 settles to 50; a negative limit settles everything to 0.
    tickEntry.field.settle(std::clamp(tickEntry.field.number(), 0, std::max(tickLimit, 0)));
    // A cancel seeks back to the opening tick. A commit returns -1, because pendingSeek has
    // already been seeking to the typed number every frame.
    if (answer != entryGoesOn) {
      editing = false;
      return answer == entryCancelled ? std::clamp(entryStartTick, 0, std::max(tickLimit, 0)) : -1;
    }
  } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_t) {
    openEntry();
    swallowTextKey = true;
  }
  // A release outside the window, or the window losing focus, ends a drag.
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) dragging = false;
  if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) dragging = false;
  // Only left-button presses go further.
  if (event.type != SDL_MOUSEBUTTONDOWN || event.button.button != SDL_BUTTON_LEFT) return -1;
  Point m = mousePosition();
  TickSliderGeometry g = geometry();
  // A press on the handle starts a drag without moving the tick. A press on the track jumps to the
  // tick under x and drags from there. Both close the entry.
  if (inGrownRect(handleRect(), m.x, m.y, 2)) {
    dragging = true;
    editing = false;
    return -1;
  }
  if (inGrownRect(g.track(), m.x, m.y, 2)) {
    dragging = true;
    editing = false;
    return g.tickAt(m.x, tickLimit);
  }
  // Still dragging here means the release went missing: the drag is over.
  dragging = false;
  // Any other press opens the entry when it lands on the counter, and closes it otherwise.
  const bool wasEditing = editing;
  editing = isOverCounter();
  if (editing && !wasEditing) openEntry();
  return -1;
}

int TickSlider::pendingSeek() {
  // The simulation moved on without this slider, for example by a step or a rewind, so the step
  // animation stops and the shown tick catches up.
  if (simulation->tick() != shownTick) {
    animation.clearStep();
    shownTick = simulation->tick();
  }
  if (!editing) return dragging ? geometry().tickAt(mousePosition().x, tickLimit) : -1;
  return std::clamp(tickEntry.field.number(), 0, std::max(tickLimit, 0));
}

void TickSlider::render(SDL_Renderer* renderer) {
  const Tick now = ticksNow();
  const TickSliderGeometry g = geometry();
  const GeoRect area = g.area();
  const GeoRect track = g.track();
  const GeoRect handle = handleRect();
  const Point m = mousePosition();
  const bool hoverTrack = inGrownRect(track, m.x, m.y, 2);
  const bool hoverSlider = hoverTrack || inGrownRect(handle, m.x, m.y, 2);
  // A triangle wave over 1200 ms: 600 at the start of the cycle, 0 at 600 ms, and back to 600.
  const int pulse = int(std::llabs(600 - now % 1200));
  const bool seen = tutorialFlags[flagSteppedSimulation];
  // The housing flashes for half of a step's duration, but at least 200 ms: a 300 ms step flashes
  // for 200 ms, and a 1000 ms step for 500 ms.
  const bool flashing = animation.stepDuration >= 0 && now < animation.stepStart + std::max(animation.stepDuration / 2, 200);
  const SDL_Rect housing = toSdl(g.housingFrame());
  (isOverCounter() || flashing ? tickSliderBarBright : tickSliderBar).draw(renderer, housing);

  // Hovering lights the track at alpha 80 and the handle at alpha 64. Until the stepped-simulation
  // tutorial flag is set, both pulse with the wave instead.
  int trackAlpha = hoverTrack ? 80 : seen ? 0 : pulse * 80 / 600;
  if (trackAlpha > 0 && trackGlowTexture.texture) {
    SDL_SetTextureAlphaMod(trackGlowTexture.texture, Uint8(trackAlpha));
    SDL_Rect dst = toSdl(track);
    SDL_RenderCopy(renderer, trackGlowTexture.texture, nullptr, &dst);
  }
  handleTexture.render(renderer, handle.x, handle.y);
  int glowAlpha = hoverSlider ? 64 : seen ? 0 : pulse * 64 / 600;
  if (glowAlpha > 0 && handleGlowTexture.texture) {
    SDL_SetTextureAlphaMod(handleGlowTexture.texture, Uint8(glowAlpha));
    handleGlowTexture.render(renderer, handle.x, handle.y);
  }
  const GeoRect label = g.label();
  labelTexture.render(renderer, label.x, label.y - 3);

  const int centre = area.x + area.w / 2;
  // While typing, a caret shows as an underscore in the second half of each 1200 ms cycle.
  // Otherwise the counter shows the shown value, truncated to a whole tick.
  std::string counter = editing ? tickEntry.field.text + (now % 1200 <= 600 ? " " : "_")
                                : std::to_string(int(shownValue()));
  TextItem(counter, centre, area.y + 37, SDL_Color{48, 40, 32, 255}, 7, AlignCentre).draw(renderer);
  TextItem limit((milliTicks ? "m" : "") + std::string("TICK LIMIT: ") + std::to_string(tickLimit), centre, area.y + 7,
                 SDL_Color{48, 40, 32, 255}, 7, AlignCentre);
  limit.draw(renderer);
}

bool TickSlider::renderTooltip(SDL_Renderer* renderer) {
  Point m = mousePosition();
  // The counter tooltip comes first. Otherwise a label is built in the same place render draws the
  // tick limit, so hover testing matches what is on screen.
  if (isOverCounter()) {
    drawTooltip(renderer, "How much time has elapsed in the simulation? (Press " + tKeyName() + " or click to edit.)");
    return true;
  }
  const GeoRect area = geometry().area();
  TextItem limit((milliTicks ? "m" : "") + std::string("TICK LIMIT: ") + std::to_string(tickLimit),
                 area.x + area.w / 2, area.y + 7, SDL_Color{}, 7, AlignCentre);
  limit.tooltip = "How many " + tickUnitWord(milliTicks) + "s is your machine allowed to take before accomplishing its goal?";
  return limit.drawTooltipIfHovered(renderer, m.x, m.y);
}
