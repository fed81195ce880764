/*
 * Gives the UI tests a real SDL window with a software renderer, plus helpers to feed it input. An
 * event filter drops any input that did not come from the tests themselves. SdlTest::SetUp makes a
 * temporary working folder, then the window, then fonts and sound banks, and TearDown undoes this
 * in reverse. The remaining helpers build and push keyboard and mouse events, click menu buttons
 * by id, read pixels and observation files, and drive a Walk of steps one frame at a time.
 */
#include "fixture.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "menus/main_menu_state.h"
#include "menus/menu_screen.h"
#include "menus/options_state.h"
#include "services/music_manager.h"
#include "shell/fonts.h"
#include "shell/gl_driver_hold.h"
#include "shell/input.h"
#include "app/startup.h"
#include "shell/startup_media.h"
#include "shell/video_settings.h"

namespace fs = std::filesystem;

void openTestWindow(SDL_Window*& window, SDL_Renderer*& renderer) {
  // The last argument 0 keeps any audio driver already set in the environment, so the dummy driver
  // applies only when none was given.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  window = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                            SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  // A software renderer, so that pixelAt can read back exactly what was drawn.
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // SDL shows a software window through a GL texture of its own.
  holdGlDriverUntilExit();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  registerRendererWindow(renderer, window);
  // Installed last, once the window exists, so that the display's own input never reaches a test.
  ignoreDisplayInput();
}

namespace {
// Returns 1 to keep an event and 0 to drop it. Events built here are zeroed, so their windowID is
// 0, while input from the real display carries the window's ID. Pointer, key and text events and
// the enter, leave and focus window events are therefore kept only when a test pushed them. All
// other events pass, including size and mode changes.
int fromTest(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_MOUSEMOTION:
      return e->motion.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e->button.windowID == 0;
    case SDL_MOUSEWHEEL:
      return e->wheel.windowID == 0;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e->key.windowID == 0;
    case SDL_TEXTINPUT:
      return e->text.windowID == 0;
    case SDL_TEXTEDITING:
      return e->edit.windowID == 0;
    case SDL_WINDOWEVENT:
      switch (e->window.event) {
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_TAKE_FOCUS:
          return e->window.windowID == 0;
        default:
          return 1;  // what the window's own size and mode changes bring
      }
    default:
      return 1;
  }
}
}  // namespace

void ignoreDisplayInput() {
  SDL_SetEventFilter(fromTest, nullptr);
  // Setting a filter affects only later events, so this also clears anything already queued that
  // the filter would have dropped.
  SDL_FilterEvents(fromTest, nullptr);
}

// Sound and media are released while the renderer still exists, and SDL itself is shut down last,
// after the image and font libraries.
void closeTestWindow(SDL_Window*& window, SDL_Renderer*& renderer) {
  musicManager().release();
  releaseAllMedia();
  destroyWindowAndRenderer(window, renderer);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

void SdlTest::SetUp() {
  // Made first, so that every file written from here on lands in the temporary folder.
  dir = std::make_unique<TempWorkingDir>();
  writeFixtureWorkingFolder();
  openTestWindow(window, renderer);
  // On a failed assertion window or renderer is null, and loading fonts would use them.
  if (HasFatalFailure()) return;
  loadFonts(renderer);
  // The frame loop advances the sound every frame: the fixture's banks, on
  // the recording device.
  musicManager().loadBanks();
  // Each test starts with no keys held and the pointer pinned at 0,0.
  keyState = KeyState{};
  setMousePositionOverride(Point{0, 0});
}

void SdlTest::loadShellMedia() { loadControlMedia(renderer); }

void SdlTest::TearDown() {
  // The override is cleared before the window closes, and the folder is removed only after
  // everything that might still write into it.
  setMousePositionOverride(std::nullopt);
  closeTestWindow(window, renderer);
  dir.reset();
}

// Gives e.g. "windowed bordered 1024x768", built from the flags and the current size.
std::string windowModeText(SDL_Window* w) {
  Uint32 flags = SDL_GetWindowFlags(w);
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  return std::string(flags & SDL_WINDOW_FULLSCREEN ? "fullscreen" : "windowed") + " " +
         (flags & SDL_WINDOW_BORDERLESS ? "borderless" : "bordered") + " " +
         std::to_string(width) + "x" + std::to_string(height);
}

// The first word of each line becomes the key and the rest after the first space the value, so
// "step 2 done" maps "step" to "2 done". A line without a space maps to "". A repeated key keeps
// its last value, and a missing file gives an empty map.
std::map<std::string, std::string> readObservations() {
  std::map<std::string, std::string> out;
  std::ifstream in("observed.txt");
  std::string line;
  while (std::getline(in, line)) {
    auto space = line.find(' ');
    out[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return out;
}

// ARGB8888 puts alpha in the top byte, then red, green and blue, so 0xFF102030 yields r 0x10, g
// 0x20, b 0x30, a 0xFF. The pitch of 4 covers the single pixel read.
SDL_Color SdlTest::pixelAt(int x, int y) {
  Uint32 pixel = 0;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24)};
}

std::vector<std::string> SdlTest::logLines() {
  return logMessages();
}

SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode keycode) {
  SDL_Keysym k{};
  k.scancode = scancode;
  // A keycode of 0 means "use whatever the current layout gives this scancode".
  k.sym = keycode ? keycode : SDL_GetKeyFromScancode(scancode);
  return k;
}

SDL_Event keyboardEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode) {
  SDL_Event e;
  // Zeroing leaves windowID at 0, which fromTest lets through.
  SDL_zero(e);
  e.type = type;
  e.key.keysym = keysym(scancode, keycode);
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event mouseButtonEvent(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

void pushKey(SDL_EventType type, SDL_Scancode scancode, SDL_Keycode keycode) {
  SDL_Event e = keyboardEvent(type, scancode, keycode);
  SDL_PushEvent(&e);
}

void pushMouseButton(SDL_EventType type, Uint8 button, int x, int y) {
  SDL_Event e = mouseButtonEvent(type, button, x, y);
  SDL_PushEvent(&e);
}

void pushMouseMotion(int x, int y) {
  // The override is set as well, so mousePosition reports this point along with the event.
  setMousePositionOverride(Point{x, y});
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

namespace {
// The buttons of the menu screens the window tests go through.
ButtonList menuScreenButtons(GameState* state) {
  // The options screen has buttons of its own plus those its MenuScreen builds. The main menu has
  // only the built ones, and any other state has none, so clickScreenButton does nothing there.
  if (auto* options = dynamic_cast<OptionsState*>(state)) {
    ButtonList list = options->buttons();
    for (Button& b : MenuScreen(optionsInfo).buildButtons(state->viewport().screen)) list.push_back(b);
    return list;
  }
  if (dynamic_cast<MainMenuState*>(state)) return MenuScreen(mainMenuInfo).buildButtons(state->viewport().screen);
  return {};
}
}  // namespace

// Every visible button with the id is pressed at its centre, e.g. a hit rect {100,200,50,20} at
// (125,210). With release false the press stays down until releaseMouse.
void clickScreenButton(GameLoop& loop, int id, bool release) {
  for (const Button& b : menuScreenButtons(loop.current())) {
    if (b.id != id || !b.isVisible()) continue;
    SDL_Rect r = b.hitRect();
    setMousePositionOverride(Point{r.x + r.w / 2, r.y + r.h / 2});
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, r.x + r.w / 2, r.y + r.h / 2);
    if (release) pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, r.x + r.w / 2, r.y + r.h / 2);
  }
}

void writeIntroSeen() {
  // Writes a fixed tutorial record under profile0 in the working folder. The text is used as it
  // stands.
  writeWholeFile("profiles/profile0/global/tutorial.mgrlt", "TUTORIAL\n0.01\n13 (entered the first puzzle)\n");
}

// True only when both the master sound bank and the 256-pixel icon exist under BRASSWICK_GAME_DIR.
bool generatedMediaBuilt() {
  const std::string game = BRASSWICK_GAME_DIR;
  return fs::exists(game + "/music/Build/Desktop/Master Bank.bank") && fs::exists(game + "/art/Icon256.png");
}

void linkGeneratedGame() {
  const std::string game = BRASSWICK_GAME_DIR;
  // create_directory_symlink throws if a link of that name already exists, so this can run only
  // once per working folder.
  for (const char* sub : {"art", "fonts", "music", "puzzle_descriptions", "tests", "initial"})
    fs::create_directory_symlink(game + "/" + sub, sub);
}

// Returns false once every step is finished. A step's action runs on the first frame it is
// current. After that, its check runs only on frames divisible by 4. Trace: act at frame 1, checks
// at 4 and 8; if the check passes at 4, the next step acts at frame 5. Each completion is written
// to obs_.
bool Walk::advance(GameLoop& loop) {
  ++frame_;
  if (finished()) return false;
  if (!acted_) {
    steps_[step_].act(loop);
    acted_ = true;
  } else if (frame_ % 4 == 0 && steps_[step_].done(loop)) {
    obs_ << "step " << step_ << " done at frame " << frame_ << std::endl;
    ++step_;
    acted_ = false;
  }
  return true;
}

void releaseMouse(GameLoop&) {
  Point m = mousePosition();
  // Releases the left button wherever mousePosition says the pointer is now.
  pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, m.x, m.y);
}

std::vector<std::string> journalEvents() {
  std::vector<std::string> out;
  // Keeps only starts, and pauses set to "true", of every event but the opening beep, as "op
  // event".
  for (const platform::AudioCall& c : musicManager().studioSystem->journal())
    if (c.event != "event:/SFX/OpeningBeep" && (c.op == "start" || (c.op == "setPaused" && c.args == "true")))
      out.push_back(c.op + " " + c.event);
  return out;
}

// Returns the lines that start with prefix, with the prefix cut off. A missing file gives none.
std::vector<std::string> linesOf(const std::string& path, const std::string& prefix) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}
