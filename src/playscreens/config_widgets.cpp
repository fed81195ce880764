/*
 * Holds the number-box art, the plain rectangle drawing, the configuration slider and the typed
 * number entry. ConfigSlider rebuilds its layout and its two step buttons from the (cx, top)
 * anchor on every call, so render, update, handleEvent and contains must get the same anchor
 * within a frame. A left press in the drag area sets dragging, and each update then maps the
 * mouse's x through the layout and the config to a value for the setter. NumericEntry turns key
 * and text events into setter calls and tells its owner whether entry goes on, is cancelled or is
 * committed.
 */
#include "playscreens/config_widgets.h"

#include "model/module_config.h"
#include "model/value.h"
#include "base/utf8_text.h"
#include "shell/fonts.h"
#include "shell/input.h"
#include "base/log.h"
#include "shell/startup_media.h"
#include "shell/text_item.h"

Texture configNumberTexture;
Texture configNumberMousedTexture;

void loadConfigNumberArt(SDL_Renderer* renderer) {
  configNumberTexture.loadChecked(renderer, "art/config/ModuleEditor_Number.png");
  configNumberMousedTexture.loadChecked(renderer, "art/config/ModuleEditor_Number-Moused.png");
}

void releaseConfigNumberArt() {
  configNumberTexture.free();
  configNumberMousedTexture.free();
}

void fillRect(SDL_Renderer* renderer, const GeoRect& r, SDL_Color c) {
  SDL_Rect s{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer, &s);
}

void outlineRect(SDL_Renderer* renderer, const GeoRect& r, SDL_Color c) {
  SDL_Rect s{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderDrawRect(renderer, &s);
}

// Visible for ticks 601 to 1199 of each 1200: at tick 1750, 1750 % 1200 is 550, so the cursor is
// hidden.
bool typingCursorVisible() { return ticksNow() % 1200 > 600; }

ConfigSlider::ConfigSlider(std::shared_ptr<ModuleConfig> config, ValueSetter setter, ValueGetter getter, int width)
    : config(std::move(config)), setter(std::move(setter)), getter(std::move(getter)), width(width) {}

ConfigSliderLayout ConfigSlider::layout(int cx, int top) const {
  return {cx, top, width, configNumberTexture.width, configNumberTexture.height};
}

// Built anew on each call, so the arrows sit wherever the anchor puts them; each arrow's tooltip
// provider returns an empty string.
ButtonList ConfigSlider::stepButtons(int cx, int top) const {
  ConfigSliderLayout l = layout(cx, top);
  ButtonList buttons;
  for (int id : {sliderLessButton, sliderMoreButton}) {
    GeoPoint p = id == sliderLessButton ? l.lessButton() : l.moreButton();
    Button b(p.x, p.y, id, nullptr);
    b.tooltipProvider = [] { return std::string(); };
    buttons.push_back(std::move(b));
  }
  return buttons;
}

bool ConfigSlider::contains(int cx, int top, int x, int y) const {
  return pointInGeoRect(layout(cx, top).numberBox(), x, y);
}

void ConfigSlider::setTyping(const std::string& text, bool on) {
  typedText = text;
  typing = on;
}

void ConfigSlider::update(int dtMs, int cx, int top) {
  // The value follows the polled mouse x every frame, not motion events; without a config there is
  // no fraction-to-value mapping, so a drag does nothing.
  if (dragging && config) {
    float f = float(layout(cx, top).fractionAt(mousePosition().x));
    setter(config->fromFraction(f));
  }
  stepButtons(cx, top).refire(dtMs);
}

void ConfigSlider::handleEvent(const SDL_Event& event, int cx, int top) {
  Point m = mousePosition();
  // Only a left press inside the drag area starts a drag, but a release of any button ends it.
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
      pointInGeoRect(layout(cx, top).dragArea(), m.x, m.y))
    dragging = true;
  if (event.type == SDL_MOUSEBUTTONUP) dragging = false;
  int id = stepButtons(cx, top).handleEvent(event).buttonId;
  // Only an answer from one of the two arrows steps the value, and stepping needs the config's
  // increment and decrement rules.
  if ((id != sliderLessButton && id != sliderMoreButton) || !config) return;
  std::shared_ptr<Value> now = getter();
  setter(id == sliderLessButton ? config->decrement(now) : config->increment(now));
}

void ConfigSlider::render(SDL_Renderer* renderer, bool selectAll, int cx, int top, int mouseX, int mouseY) {
  const ConfigSliderLayout l = layout(cx, top);
  const SDL_Color dark{16, 16, 16, 255};
  // Tick marks are 2 by 6 pixels at top + 48, ending at each mark's x; labelled marks also get
  // their value at top + 30.
  if (config) {
    for (const SliderTickMark& mark : l.tickMarks(*config)) {
      fillRect(renderer, {mark.x - 2, top + 48, 2, 6}, dark);
      if (mark.labelled) TextItem(std::to_string(mark.value), mark.x, top + 30, SDL_Color{0, 0, 0, 0}, 6, AlignCentre).draw(renderer);
    }
  }
  fillRect(renderer, l.track(), dark);
  outlineRect(renderer, l.track(), SDL_Color{80, 80, 80, 255});

  std::shared_ptr<Value> value = getter();
  // A null value stops the program here, before the handle or the text is drawn from it.
  if (!value) fatalError("Config slider has null config");
  GeoRect handle = config ? l.handle(config->toFraction(value)) : noSliderHandle;
  // The handle's grey goes from 32 to 64 while the mouse is over it.
  Uint8 grey = pointInGeoRect(handle, mouseX, mouseY) ? 64 : 32;
  fillRect(renderer, handle, SDL_Color{grey, grey, grey, 255});
  outlineRect(renderer, handle, SDL_Color{136, 136, 136, 255});

  GeoRect box = l.numberBox();
  const Texture& boxArt = pointInGeoRect(box, mouseX, mouseY) ? configNumberMousedTexture : configNumberTexture;
  boxArt.render(renderer, box.x, box.y);

  const std::string text = typing ? typedText : value->text();
  // While everything is selected, a highlight is drawn behind the text instead of the cursor.
  const bool showCursor = typing && !selectAll;
  const GlyphSize glyph = fontDimensions(7);
  if (!text.empty()) {
    // With the cursor shown, the text moves left by half a glyph. For a glyph width of 8 and text
    // width w, the text spans cx - 4 - w/2 to cx - 4 + w/2, and the "_" drawn below starts at cx +
    // w/2 - 4, right at the text's end.
    TextItem item(text, l.centreX() - (showCursor ? glyph.width / 2 : 0), box.y + 3, SDL_Color{0, 0, 0, 0}, 7,
                  AlignCentre);
    if (selectAll) {
      SDL_Rect b = item.bounds(renderer);
      // The highlight extends one pixel past each side of the text bounds and is 2 pixels shorter.
      fillRect(renderer, {b.x - 1, b.y, b.w + 2, b.h - 2}, SDL_Color{119, 187, 142, 255});
    }
    item.draw(renderer);
  }
  if (showCursor && typingCursorVisible()) {
    // The text is measured at the origin only for its width; empty text counts as 0, so the cursor
    // sits half a glyph left of the centre.
    int textWidth = text.empty() ? 0 : TextItem(text, 0, 0, SDL_Color{}, 7).bounds(renderer).w;
    TextItem("_", l.centreX() + textWidth / 2 - glyph.width / 2, box.y + 3, SDL_Color{0, 0, 0, 0}, 7).draw(renderer);
  }
  stepButtons(cx, top).render(renderer, mouseX, mouseY, 255);
}

int NumericEntry::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) {
    const InputRecord in = inputRecordOf(event);
    // Commit calls no setter: the last keystroke has already passed its number on.
    if (in.isKey(scancodeReturn) || in.isKey(scancodeKeypadEnter)) return entryCommitted;
    if (in.isKey(scancodeEscape)) {
      // The restore value goes back through the setter before the cancel is reported.
      setter(restoreValue);
      return entryCancelled;
    }
    // Erasing an empty field passes nothing to the setter.
    if (erasesTypedText(in) && !field.text.empty()) {
      field.erase();
      setter(makeNumericValue(field.number()));
    }
    return entryGoesOn;
  }
  if (event.type == SDL_TEXTINPUT) {
    field.type(event.text.text);
    setter(makeNumericValue(field.number()));
  }
  return entryGoesOn;
}
