/*
 * Keeps the window's video mode across runs in a four-line file under the settings directory:
 * fullscreen size, windowed size, mode word and border word. loadVideoSettings reads it and falls
 * back to defaults for a missing, empty or short file. saveVideoSettings rewrites the whole file,
 * keeping the stored size of the mode not being saved. resolveVideoMode checks a stored size
 * against display 0's modes and the minimum window size. Two process-wide maps link renderers to
 * windows and record windows flagged borderless.
 */
#include "shell/video_settings.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <utility>

#include "base/log.h"
#include "saves/file_utils.h"
#include "shell/window_placement.h"

// Filled only by registerRendererWindow; an unregistered renderer reads as a 0x0 rect in
// getRendererWindowRect.
std::map<SDL_Renderer*, SDL_Window*> rendererWindows;
// Used as a set: repeated true flags add duplicate entries, and a single erase removes them all.
std::multimap<SDL_Window*, bool> borderlessWindows;

std::string resolutionFilePath() { return settingsDirectory + "resolution.txt"; }

// The border setting is shared by both modes; only the size depends on the mode.
VideoSettings ResolutionFile::select(bool fullscreenMode) const {
  if (fullscreenMode) return {fullscreenWidth, fullscreenHeight, true, borderless};
  return {windowedWidth, windowedHeight, false, borderless};
}

namespace {
// A stored size outside 0..maxStoredSize reads as unset (0, 0), so the
// start-up fallback picks a real mode instead.
std::pair<int, int> readSize(const std::string& line, const std::string& label) {
  auto [w, h] = parseOrigin(line, label);
  // 0x0 passes and stays unset; a negative side or one above maxStoredSize is logged and read as
  // 0x0.
  if (w < 0 || h < 0 || w > maxStoredSize || h > maxStoredSize) {
    logRefusal("Ignoring the stored " + label + " " + std::to_string(w) + "x" + std::to_string(h) + ": outside 0.." +
               std::to_string(maxStoredSize));
    return {0, 0};
  }
  return {w, h};
}
}  // namespace

ResolutionFile loadVideoSettings() {
  const ResolutionFile defaults;
  std::ifstream in = openForReading(resolutionFilePath());
  // A missing or empty file gives the defaults without any parsing.
  if (!in || in.peek() == std::ifstream::traits_type::eof()) return defaults;
  ResolutionFile f;
  std::string line;
  readLine(in, line);
  // A file that ends after any of its first three lines gives the defaults, dropping the sizes
  // already parsed.
  if (!in) return defaults;
  std::tie(f.fullscreenWidth, f.fullscreenHeight) = readSize(line, "fullscreen res");
  readLine(in, line);
  if (!in) return defaults;
  std::tie(f.windowedWidth, f.windowedHeight) = readSize(line, "windowed res");
  readLine(in, line);
  if (!in) return defaults;
  // Any word other than "fullscreen" means windowed.
  f.fullscreen = line == "fullscreen";
  readLine(in, line);
  if (in.fail()) return defaults;
  f.borderless = line == "borderless";
  return f;
}

void saveVideoSettings(bool bordered, bool fullscreen, int width, int height) {
  // Read first so the size of the other mode survives; a missing file contributes the defaults.
  ResolutionFile old = loadVideoSettings();
  int fw = old.fullscreenWidth, fh = old.fullscreenHeight;
  int ww = old.windowedWidth, wh = old.windowedHeight;
  if (fullscreen) {
    fw = width;
    fh = height;
  } else {
    ww = width;
    wh = height;
  }
  // The line order must match the order loadVideoSettings reads.
  std::string text = "Fullscreen: " + std::to_string(fw) + "x" + std::to_string(fh) + "\n" +
                     "Windowed: " + std::to_string(ww) + "x" + std::to_string(wh) + "\n" +
                     (fullscreen ? "fullscreen" : "windowed") + "\n" +
                     (bordered ? "bordered" : "borderless") + "\n";
  std::string reason;
  std::string error = writeFileAtomically(resolutionFilePath(), text, "", &reason);
  // An empty error means the file was written.
  if (error.empty()) return;
  std::printf("Failed to open file %s!\n", resolutionFilePath().c_str());
  // The window keeps its new mode for this run; the next start opens as before.
  logRefusal("Error saving the window settings: " + withReason(error, reason));
}

// Fullscreen keeps the stored size when fullscreenSizeUsable accepts it; otherwise it takes the
// desktop mode if that is at least the minimum, else the minimum. Windowed keeps a stored size of
// at least the minimum, else takes the last listed mode, else the minimum. Every fallback is
// bordered.
VideoSettings resolveVideoMode(bool fullscreen, const ResolutionFile& file) {
  VideoSettings s = file.select(fullscreen);
  if (fullscreen) {
    std::vector<WindowSize> modes;
    for (int i = 0, count = SDL_GetNumDisplayModes(0); i < count; ++i) {
      SDL_DisplayMode mode;
      // A mode that fails to read is skipped here, while listDisplayModes stops at the first
      // failure.
      if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back({mode.w, mode.h});
    }
    if (fullscreenSizeUsable({s.width, s.height}, modes)) return s;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
      const std::string error = SDL_GetError();
      SDL_Log("SDL_GetDesktopDisplayMode failed: %s", error.c_str());
      logRefusal("SDL_GetDesktopDisplayMode failed: " + error + "; the smallest full screen used");
    } else if (mode.w >= minWindowWidth && mode.h >= minWindowHeight) {
      return {mode.w, mode.h, true, false};
    }
    return {minWindowWidth, minWindowHeight, true, false};
  }
  if (s.width >= minWindowWidth && s.height >= minWindowHeight) return s;
  std::vector<SDL_Rect> modes = listDisplayModes();
  if (modes.empty()) return {minWindowWidth, minWindowHeight, false, false};
  // The list runs widest first, so back() is the smallest mode at least the minimum; with
  // 1920x1080 and 1280x720 it gives 1280x720.
  return {modes.back().w, modes.back().h, false, false};
}

VideoSettings startupVideoSettings() {
  ResolutionFile f = loadVideoSettings();
  return resolveVideoMode(f.fullscreen, f);
}

std::vector<SDL_Rect> listDisplayModes() {
  std::set<std::pair<int, int>> sizes;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) {
      const std::string error = SDL_GetError();
      std::printf("Error fetching display mode %d: %s\n", i, error.c_str());
      logRefusal("Error fetching display mode " + std::to_string(i) + ": " + error + "; the list of sizes ends there");
      break;
    }
    // Modes below the minimum are left out, and the set merges modes of equal size but different
    // refresh rates.
    if (mode.w >= minWindowWidth && mode.h >= minWindowHeight) sizes.insert({mode.w, mode.h});
  }
  std::vector<SDL_Rect> result;
  // Walking the ordered set backwards gives the widest first, and the taller first among equal
  // widths.
  for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
    result.push_back({0, 0, it->first, it->second});
  return result;
}

SDL_Rect getRendererWindowRect(SDL_Renderer* renderer) {
  auto it = rendererWindows.find(renderer);
  if (it == rendererWindows.end()) return {0, 0, 0, 0};
  SDL_Rect r{0, 0, 0, 0};
  // A letterboxed window is drawn at its layout size.
  SDL_RenderGetLogicalSize(renderer, &r.w, &r.h);
  // A zero logical size means none is set, so the window's own size is used.
  if (r.w > 0 && r.h > 0) return r;
  SDL_GetWindowSize(it->second, &r.w, &r.h);
  return r;
}

void registerRendererWindow(SDL_Renderer* renderer, SDL_Window* window) {
  rendererWindows[renderer] = window;
}

bool isWindowUnflagged(SDL_Window* window) { return borderlessWindows.count(window) == 0; }

void setWindowFlag(SDL_Window* window, bool borderless) {
  if (borderless)
    borderlessWindows.insert({window, true});
  else
    borderlessWindows.erase(window);
}
