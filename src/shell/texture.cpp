#include "shell/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

#include "base/log.h"
#include "base/utf8_text.h"
#include "shell/crash_screen.h"

namespace {

constexpr int textTextureSideCap = 16384;

// The characters of a one-line text that fit maxWidth pixels.
std::string fitLine(TTF_Font* font, const std::string& text, int maxWidth) {
  int w = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, nullptr) != 0 || w <= maxWidth) return text;
  int extent = 0, count = 0;
  if (TTF_MeasureUTF8(font, text.c_str(), maxWidth, &extent, &count) != 0) count = 0;
  std::string cut = cutUtf8Characters(text, size_t(std::max(count, 0)));
  // Shaped on its own, a prefix can come out a little wider than within the whole.
  while (!cut.empty() && TTF_SizeUTF8(font, cut.c_str(), &w, nullptr) == 0 && w > maxWidth) {
    count -= std::max(1, count / 10);
    cut = cutUtf8Characters(cut, size_t(std::max(count, 0)));
  }
  return cut;
}

// The part of a text that, wrapped at wrap pixels, stays within maxHeight.
// SDL_ttf tells the rows only by rendering, so they are bounded from above:
// of two rows that follow each other within a line, the first breaks where
// the next character would no longer fit, so together they hold more than
// wrap less one glyph (less than the font's height) of the line's width.
std::string fitRows(TTF_Font* font, const std::string& text, int wrap, int maxHeight) {
  const int skip = std::max(1, TTF_FontLineSkip(font));
  const int firstRow = std::max(TTF_FontHeight(font), skip);
  if (maxHeight < firstRow) return "";
  const long maxRows = 1 + (maxHeight - firstRow) / skip;
  const long pairSpan = std::max(1, wrap - TTF_FontHeight(font));
  long rows = 0;
  for (size_t start = 0;;) {
    const size_t end = text.find_first_of("\r\n", start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int w = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, nullptr) != 0) w = 0;
    const long lineRows = w <= 0 ? 1 : 2 * (w / pairSpan) + 2;
    if (rows + lineRows > maxRows) {
      const long rowsLeft = maxRows - rows;
      if (rowsLeft < 2) return text.substr(0, start == 0 ? 0 : start - 1);  // up to the last line break
      const long width = std::min<long>((rowsLeft - 2) / 2 * pairSpan, INT_MAX);
      return text.substr(0, start) + fitLine(font, line, int(width));
    }
    rows += lineRows;
    if (end == std::string::npos) return text;
    start = end + 1;
  }
}

}  // namespace

int maxTextTextureSide(SDL_Renderer* renderer) {
  int side = textTextureSideCap;
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  return side;
}

std::string renderableText(const std::string& text) { return withValidUtf8(cutUtf8(text, maxRenderedTextBytes)); }

Texture::Texture(Texture&& other) noexcept
    : texture(std::exchange(other.texture, nullptr)),
      width(std::exchange(other.width, 0)),
      height(std::exchange(other.height, 0)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    free();
    texture = std::exchange(other.texture, nullptr);
    width = std::exchange(other.width, 0);
    height = std::exchange(other.height, 0);
  }
  return *this;
}

void Texture::free() {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
  width = 0;
  height = 0;
}

bool Texture::loadFromFile(SDL_Renderer* renderer, const std::string& path) {
  free();
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) return false;
  SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 255, 255));
  texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) {
    width = surface->w;
    height = surface->h;
  }
  SDL_FreeSurface(surface);
  return texture != nullptr;
}

void Texture::loadChecked(SDL_Renderer* renderer, const std::string& path) {
  std::string context = "Loading texture from " + path;
  bool ok = loadFromFile(renderer, path);
  checkSdl(ok, context);
}

bool Texture::loadFromText(SDL_Renderer* renderer, TTF_Font* font, SDL_Color colour,
                           int wrapWidth, const std::string& text) {
  free();
  SDL_Surface* surface = nullptr;
  const int side = maxTextTextureSide(renderer);
  if (font) {
    // A wrap width below 1 means one line, as -1 does.
    const int wrap = std::min(wrapWidth, side);
    const std::string renderable = renderableText(text);
    if (renderable.empty()) return true;  // nothing to draw, and nothing failed
    const std::string shown = wrap < 1 ? fitLine(font, renderable, side) : fitRows(font, renderable, wrap, side);
    if (shown.size() < renderable.size()) {
      logLine("Text of " + std::to_string(renderable.size()) + " bytes cut to " + std::to_string(shown.size()) +
              " to fit a " + std::to_string(side) + "-pixel texture");
    }
    surface = wrap < 1 ? TTF_RenderUTF8_Blended(font, shown.c_str(), colour)
                       : TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), colour, Uint32(wrap));
  } else {
    SDL_SetError("font not loaded");
  }
  if (!surface) {
    const std::string error = TTF_GetError();
    std::printf("Unable to render text surface! SDL_ttf Error: %s\n", error.c_str());
    logRefusal("Unable to render text surface! SDL_ttf Error: " + error);
    return false;
  }
  if (surface->w > side || surface->h > side) {
    // The bounds above should make this impossible; the texture would fail anyway.
    logRefusal("Text surface of " + std::to_string(surface->w) + "x" + std::to_string(surface->h) + " refused");
    SDL_FreeSurface(surface);
    return false;
  }
  texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) {
    const std::string error = SDL_GetError();
    std::printf("Unable to create texture from rendered text! SDL Error: %s\n", error.c_str());
    logRefusal("Unable to create texture from rendered text! SDL Error: " + error);
  } else {
    width = surface->w;
    height = surface->h;
  }
  SDL_FreeSurface(surface);
  return texture != nullptr;
}

void Texture::render(SDL_Renderer* renderer, int x, int y, const SDL_Rect* clip,
                     SDL_RendererFlip flip, int scaleDivisor, double angle) const {
  if (!texture) return;
  int w = clip ? clip->w : width;
  int h = clip ? clip->h : height;
  if (scaleDivisor == 0) scaleDivisor = 1;
  SDL_Rect dst{x, y, w / scaleDivisor, h / scaleDivisor};
  SDL_RenderCopyEx(renderer, texture, clip, &dst, angle, nullptr, flip);
}

void Texture::adopt(SDL_Texture* t) {
  free();
  texture = t;
  if (t) SDL_QueryTexture(t, nullptr, nullptr, &width, &height);
}

bool pointInRect(int x, int y, int w, int h, int px, int py) {
  return px >= x && px < x + w && py >= y && py < y + h;
}
