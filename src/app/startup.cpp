/*
 * Brings the game up and takes it down. runGame selects the stored profile, and initSdl opens SDL,
 * the window, the renderer and the image and font libraries. showSplash then puts an image up and
 * loadMedia loads fonts, puzzles, art and sound banks. Once the splash has been up for its minimum
 * time, the first state is entered and the frame loop runs. splashTick is the state shared between
 * showSplash and runGame. shutDown releases the store handler, sound and media, destroys the
 * window and renderer, and quits the libraries.
 */
#include "app/startup.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "editor/display_media.h"
#include "menus/menu_media.h"
#include "platform/mixer_audio_device.h"
#include "playscreens/play_media.h"
#include "puzzles/community_puzzles.h"
#include "puzzles/puzzle_services.h"
#include "saves/profiles.h"
#include "services/music_manager.h"
#include "services/steam_handler.h"
#include "shell/background.h"
#include "shell/button.h"
#include "shell/crash_screen.h"
#include "shell/cursors.h"
#include "app/first_state.h"
#include "shell/fonts.h"
#include "shell/gl_driver_hold.h"
#include "base/log.h"
#include "shell/sprites.h"
#include "shell/startup_media.h"
#include "shell/video_settings.h"
#include "shell/window_on_display.h"

// The tick at which the splash was presented. runGame waits from it so the splash stays up at
// least options.splashMinimumMs, and it stays zero until showSplash runs.
Tick splashTick = 0;

// An accelerated, vsynced renderer is tried first, and holdGlDriverUntilExit is called only when
// that succeeds. On failure the SDL error is copied before the second create call, which may
// replace it. The software result is returned as it comes, null included, and the caller checks
// it.
SDL_Renderer* createGameRenderer(SDL_Window* window, const RendererFactory& create) {
  SDL_Renderer* renderer =
      create(window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer) {
    holdGlDriverUntilExit();
    return renderer;
  }
  // No GPU or odd drivers: the game still runs on the software renderer.
  std::string reason = SDL_GetError();
  logLine("Accelerated renderer unavailable (" + reason + "); using the software renderer");
  std::printf("Accelerated renderer unavailable (%s); using the software renderer\n",
              reason.c_str());
  return create(window, SDL_RENDERER_SOFTWARE);
}

// The steps run in order: SDL with video and audio, the window, the renderer, PNG loading, then
// fonts. Each failure prints its reason and returns false, leaving window and renderer set as far
// as they got.
bool initSdl(SDL_Window*& window, SDL_Renderer*& renderer) {
  logLine("STARTUP: VERSION " + versionString);
  std::printf("Starting logging at %s\n", logFilePath.c_str());
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0) {
    std::printf("SDL could not initialize! SDL Error: %s\n", SDL_GetError());
    return false;
  }
  // A refused hint only warns, and startup goes on without linear filtering.
  if (!SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"))
    std::printf("Warning: Linear texture filtering not enabled!\n");
  VideoSettings settings = startupVideoSettings();
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
  if (settings.borderless) flags |= SDL_WINDOW_BORDERLESS;
  // A stored window larger than the display is reduced and placed on it.
  NewWindow place{{0, 0, settings.width, settings.height}, false};
  // A fullscreen start keeps the stored size unplaced, so x and y fall back to
  // SDL_WINDOWPOS_UNDEFINED; only a windowed start is fitted to display 0's usable area.
  if (!settings.fullscreen) place = placeNewWindow(settings.width, settings.height, usableDisplayArea(0));
  const int x = place.placed ? place.rect.x : int(SDL_WINDOWPOS_UNDEFINED);
  const int y = place.placed ? place.rect.y : int(SDL_WINDOWPOS_UNDEFINED);
  window = SDL_CreateWindow("Brasswick", x, y, place.rect.w, place.rect.h, flags);
  if (!window) {
    std::printf("Window could not be created! SDL Error: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window, minWindowWidth, minWindowHeight);
  // The borderless choice goes to setWindowFlag here; destroyWindowAndRenderer passes false for
  // the same window before destroying it.
  setWindowFlag(window, settings.borderless);
  renderer = createGameRenderer(window);
  if (!renderer) {
    std::printf("Renderer could not be created! SDL Error: %s\n", SDL_GetError());
    return false;
  }
  // registerRendererWindow pairs the renderer with its window; destroyWindowAndRenderer erases
  // that pair from rendererWindows before destroying the renderer.
  registerRendererWindow(renderer, window);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // IMG_Init returns the flags it managed to initialise, so PNG support is tested by its own bit
  // rather than by a nonzero result.
  if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
    std::printf("SDL_image could not initialize! SDL_image Error: %s\n", SDL_GetError());
    return false;
  }
  if (TTF_Init() == -1) {
    std::printf("SDL_ttf could not initialize! SDL_ttf Error: %s\n", TTF_GetError());
    return false;
  }
  // The crash screen's hook goes in first; until the fonts are open it can
  // only print, write error.txt and end the run.
  installCrashScreen(renderer);
  // The icon surface is needed only while SDL_SetWindowIcon runs, so it is freed straight after.
  SDL_Surface* icon = IMG_Load("art/Icon256.png");
  checkSdlPointer(icon, "Loading exe icon");
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  initSteam();
  return true;
}

// Clears the whole target to black, centres the image on the window's size and presents it at
// once, ahead of the media load in runGame; splashTick records when.
void showSplash(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer, nullptr);
  splashTexture.loadChecked(renderer, "art/fmod.png");
  SDL_Rect r = getRendererWindowRect(renderer);
  splashTexture.render(renderer, r.w / 2 - splashTexture.width / 2,
                       r.h / 2 - splashTexture.height / 2);
  SDL_RenderPresent(renderer);
  splashTick = ticksNow();
}

// Buttons click through the sound service, and the frame loop drives the
// music's fades and the store's answers.
static void connectServices() {
  // Both lambdas call musicManager() and steamHandler() each time they run, so they reach whatever
  // those return at that moment rather than a captured object.
  setButtonSoundPlayer([](int sound, float volume) { musicManager().playSound(sound, volume); });
  setFrameHooks({[](int dtMs) { musicManager().update(dtMs); }, [] { steamHandler().runCallbacks(); }});
}

// Fonts load first, then puzzle texts, control and shared art, then each screen's media. The sound
// banks come last, after the audio device factory is set. It returns true in every case, having no
// failure path of its own.
bool loadMedia(SDL_Renderer* renderer) {
  loadFonts(renderer);
  loadPuzzleTextsAndTests();
  loadControlMedia(renderer);
  wireSheetTexture.loadChecked(renderer, "art/wiresheet.png");
  loadBackgroundMedia(renderer);
  bottomBarBase.load(renderer);
  bottomBarModPanel.load(renderer);
  testBarBase.load(renderer);
  loadSparkleSheet(renderer);
  hudSupplementTexture.loadChecked(renderer, "art/editor/HUD_Base_Supplement.png");
  introLogoTexture.loadChecked(renderer, "art/intro_logo.png");
  dragMarkerTexture.loadChecked(renderer, "art/mclick.png");
  // The art of every screen and module, then the sound banks last.
  loadDisplayMedia(renderer);
  loadPlayScreenMedia(renderer);
  loadMenuMedia(renderer);
  musicManager().setAudioDeviceFactory([] { return std::make_unique<platform::MixerAudioDevice>(); });
  musicManager().loadBanks();
  return true;
}

// connectServices runs before any button art is loaded, so the button sound player and frame hooks
// are in place before the buttons are built.
void loadControlMedia(SDL_Renderer* renderer) {
  connectServices();
  loadCursors();
  for (int id = 0; id < buttonCount; ++id) loadButtonArt(renderer, id);
  buildKeyBindings();
}

// Collects what the first state needs of the screen: the renderer's window rect, whether the
// window is fullscreen, and isWindowUnflagged as the bordered flag.
Viewport firstViewport(SDL_Window* window, SDL_Renderer* renderer) {
  Viewport v;
  v.screen = getRendererWindowRect(renderer);
  v.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  v.bordered = isWindowUnflagged(window);
  return v;
}

// The stored profile is selected before initSdl reads startupVideoSettings. Returns false only
// when initSdl fails, and otherwise true once loop.run returns.
bool runGame(SDL_Window*& window, SDL_Renderer*& renderer, const GameOptions& options) {
  selectStoredProfile();
  if (!initSdl(window, renderer)) {
    std::printf("Failed to initialize!\n");
    return false;
  }
  showSplash(renderer);
  loadMedia(renderer);
  reloadCommunityPuzzles();
  // The window is final now and its frame known: the minimum size goes to
  // the window manager, and the window onto the display.
  keepWindowOnDisplay(window);
  // Example: a splash shown at tick 1000 with a 3000 ms minimum, and loading done at 2500, gives a
  // 1500 ms delay; loading past 4000 makes wait zero or negative and nothing is delayed.
  Tick wait = splashTick + options.splashMinimumMs - ticksNow();
  if (wait > 0) delayMs(wait);
  // Screens are laid out, drawn and clicked at the size the window has once
  // SDL has settled it, letterboxed below the minimum.
  SDL_PumpEvents();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // The size read after pumping events picks the layout applied to the renderer, and only then is
  // the first viewport taken, so the first state sees the laid-out rect.
  applyWindowLayout(renderer, layoutForWindow(w, h));
  Viewport viewport = firstViewport(window, renderer);
  // options.firstState, when set, replaces makeFirstState as the builder of the first state.
  GameState* first = options.firstState ? options.firstState(viewport) : makeFirstState(viewport);
  first->enter();
  steamHandler().updateAchievements();
  GameLoop loop(window, renderer, first);
  // The first frame's time is measured from here, after loading and the splash wait.
  loop.lastFrameTick = ticksNow();
  steamHandler().runCallbacks();
  loop.run(options.afterFrame);
  return true;
}

// Media are released while the renderer still exists, and the window and renderer go next. The
// error screen's renderer is then nulled so it keeps no pointer to the destroyed one, and the
// libraries quit last.
void shutDown(SDL_Window*& window, SDL_Renderer*& renderer) {
  steamHandler().shutdown();
  musicManager().release();
  releaseAllMedia();
  destroyWindowAndRenderer(window, renderer);
  errorScreen()->renderer = nullptr;
  IMG_Quit();
  SDL_Quit();
  TTF_Quit();
}

// Either pointer may already be null. Both references are nulled at the end, so a second call does
// nothing.
void destroyWindowAndRenderer(SDL_Window*& window, SDL_Renderer*& renderer) {
  if (renderer) {
    rendererWindows.erase(renderer);
    SDL_DestroyRenderer(renderer);
  }
  if (window) {
    setWindowFlag(window, false);
    SDL_DestroyWindow(window);
  }
  renderer = nullptr;
  window = nullptr;
}
