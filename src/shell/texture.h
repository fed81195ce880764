#pragma once
// The owner of one SDL texture and its pixel size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>

// The most bytes of one text the renderer draws; the rest is cut off. Far
// above the game's own texts (a few hundred bytes at most), and low enough
// that wrapping such a text stays within a few milliseconds: the font
// renderer's wrapping grows with the square of the text.
constexpr std::size_t maxRenderedTextBytes = 2048;
// The longest side of a text texture: the renderer's own limit, and never
// more than 16384 (the software renderer states none).
int maxTextTextureSide(SDL_Renderer* renderer);
// What the renderer draws of a text: its first maxRenderedTextBytes bytes
// (never half a character), with bytes that are no UTF-8 shown as '?'.
std::string renderableText(const std::string& text);

class Texture {
 public:
  Texture() = default;
  ~Texture() { free(); }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;

  void free();
  // Loads an image with pure cyan (0, 255, 255) as the transparent colour.
  bool loadFromFile(SDL_Renderer* renderer, const std::string& path);
  // loadFromFile, fatal ("Loading texture from <path>: SDL ERROR (...)") on failure.
  void loadChecked(SDL_Renderer* renderer, const std::string& path);
  // Renders UTF-8 text; wrapWidth -1 (or any width below 1) means one
  // unwrapped line. Not fatal. Draws renderableText of the text, cut further
  // (with one log line) where it would make a texture wider or taller than
  // maxTextTextureSide.
  bool loadFromText(SDL_Renderer* renderer, TTF_Font* font, SDL_Color colour, int wrapWidth,
                    const std::string& text);
  void render(SDL_Renderer* renderer, int x, int y, const SDL_Rect* clip = nullptr,
              SDL_RendererFlip flip = SDL_FLIP_NONE, int scaleDivisor = 1,
              double angle = 0.0) const;
  // Takes ownership of a texture made elsewhere (may be null).
  void adopt(SDL_Texture* texture);
  bool exists() const { return width > 0; }

  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Half-open: px in [x, x + w) and py in [y, y + h).
bool pointInRect(int x, int y, int w, int h, int px, int py);
