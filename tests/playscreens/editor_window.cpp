/*
 * Implements the EditorWindowTest fixture. SetUp builds a temporary working folder linked to the
 * game's data folders, then sets up the clock, a stored profile, an SDL window and a throwing
 * fatal handler before loading media. start hands a first state to a GameLoop, and the input
 * helpers turn mouse and key actions into SDL events that are pushed and pumped through that loop.
 * Those helpers track the mouse point and held buttons so each motion event carries matching
 * state. Query helpers reach the current state's play screen with dynamic_cast to find button,
 * port and module points, and log helpers read the game's log. TearDown closes the game before
 * checking refusals, so refusals logged on the way out fail the test too.
 */
#include "editor_window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "editor/display.h"
#include "fixture.h"
#include "editor/editor.h"
#include "menus/puzzle_victory_state.h"
#include "playscreens/bottom_bar.h"
#include "playscreens/clock_edit_state.h"
#include "playscreens/drag_select_state.h"
#include "playscreens/dragging_play_state.h"
#include "playscreens/module_chooser_state.h"
#include "playscreens/module_edit_state.h"
#include "playscreens/module_placement_state.h"
#include "playscreens/neutral_play_state.h"
#include "playscreens/palette_state.h"
#include "playscreens/sim_play_state.h"
#include "playscreens/wire_drag_state.h"
#include "playscreens/wiring_play_state.h"
#include "puzzles/community_puzzles.h"
#include "saves/file_utils.h"
#include "saves/profiles.h"
#include "shell/crash_screen.h"
#include "shell/input.h"
#include "support/refusal_check.h"
#include "base/log.h"
#include "app/startup.h"

namespace fs = std::filesystem;

namespace {
// Both paths come from the build's BRASSWICK_GAME_DIR; screenshots go to screenshots/editor beside
// that folder.
const fs::path gameDir = BRASSWICK_GAME_DIR;
const fs::path screenshotDir = fs::path(BRASSWICK_GAME_DIR).parent_path() / "screenshots" / "editor";

// SDL_BUTTON turns a button number into its mask bit: left (1) gives 1, right (3) gives 4.
Uint32 maskOf(Uint8 button) { return SDL_BUTTON(button); }
}  // namespace

// Paths are relative to the working directory, which is the temporary folder when called from
// prepareFolder. The metadata gets its header lines prepended, and the initial machine file is
// written only when its text is non-empty.
void writeCommunityPuzzle(const std::string& folder, const std::string& metadata, const std::string& tests,
                          const std::string& initialMachine) {
  const std::string dirName = "community/" + folder;
  fs::create_directories(dirName);
  writeWholeFile(dirName + "/metadata.mmeta", "METADATA\n0.01\n" + metadata);
  writeWholeFile(dirName + "/tests.mtest", tests);
  writeWholeFile(dirName + "/description.mdesc", "PUZZDESC\n0.01\nLaszlo\nMake the machine the tests ask for.\n");
  if (!initialMachine.empty()) writeWholeFile(dirName + "/initial.mgrlv", initialMachine);
}

void EditorWindowTest::SetUp() {
  // Taken first so that refusals logged during SetUp itself also count against the test.
  refusalMark = refusalCount();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  dir = std::make_unique<TempWorkingDir>();
  for (const char* part : {"art", "fonts", "music", "tests", "initial", "puzzle_descriptions"})
    if (fs::exists(gameDir / part)) fs::create_directory_symlink(gameDir / part, part);
  // Runs after the links and before profile selection and media loading, so the files it writes
  // are there when those read the folder.
  prepareFolder();
  clock = std::make_unique<ManualClock>(10000);
  selectStoredProfile();
  ASSERT_TRUE(initSdl(window, renderer));
  ignoreDisplayInput();
  // The crash screen took the fatal path; tests want it thrown.
  setFatalHandler([](const std::string& message) { throw FatalErrorException(message); });
  loadMedia(renderer);
  reloadCommunityPuzzles();
  musicManager().setBackend(sounds);
  keyState = KeyState{};
  // Matches the fixture's starting mouse point, so the first moveMouse computes its relative
  // motion from it.
  setMousePositionOverride(mouse);
}

void EditorWindowTest::TearDown() {
  // The loop and its states go first, while SDL and the music backend they may use are still up.
  loop.reset();
  musicManager().setBackend(nullptr);
  setMousePositionOverride(std::nullopt);
  shutDown(window, renderer);
  setFatalHandler([](const std::string& message) { throw FatalErrorException(message); });
  // Once the game has closed, as what it does on the way out counts too.
  if (dir) {
    // dir is null only if SetUp stopped before making the folder; then there is no log or
    // error.txt to report.
    const std::string report = refusalReport();
    if (!report.empty()) ADD_FAILURE() << "the game refused or failed while the test played:\n" << report;
  }
  clock.reset();
  dir.reset();
}

void EditorWindowTest::start(GameState* first) {
  // enter runs before the loop takes the state. lastFrameTick is set to the clock's current time
  // so the first frame's elapsed time is measured from now, and two frames let the state settle.
  first->enter();
  loop = std::make_unique<GameLoop>(window, renderer, first);
  loop->lastFrameTick = ticksNow();
  frames(2);
}

Viewport EditorWindowTest::viewport() const { return loop->current()->viewport(); }

// Each frame updates and draws, then pumps, so an event queued before a frame is handled after
// that frame's draw.
void EditorWindowTest::frames(int n) {
  for (int i = 0; i < n; ++i) {
    loop->runFrame();
    loop->pumpEvents();
  }
}

void EditorWindowTest::waitMs(Tick ms) {
  // This ends once ticksNow() reaches the end; with ms 0 no frame runs.
  const Tick end = ticksNow() + ms;
  while (ticksNow() < end) frames();
}

void EditorWindowTest::send(SDL_Event event) {
  // SDL_PushEvent copies the event, and the immediate pump delivers it before any further frame.
  SDL_PushEvent(&event);
  loop->pumpEvents();
}

void EditorWindowTest::moveMouse(int x, int y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  // Relative motion comes from the last injected point: moving from (10,10) to (40,25) gives xrel
  // 30, yrel 15. The state bits carry the held buttons, so the motion reads as a drag while one is
  // down.
  e.motion.xrel = x - mouse.x;
  e.motion.yrel = y - mouse.y;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = buttonsHeld;
  mouse = {x, y};
  setMousePositionOverride(mouse);
  send(e);
}

void EditorWindowTest::mouseButton(bool down, int x, int y, Uint8 button) {
  // A motion event comes first whenever the point changes, so hover state matches the press or
  // release point.
  if (mouse != Point{x, y}) moveMouse(x, y);
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  // The mask is kept for later motion events; the button event itself does not read it.
  if (down)
    buttonsHeld |= maskOf(button);
  else
    buttonsHeld &= ~maskOf(button);
  send(e);
}

void EditorWindowTest::press(int x, int y, Uint8 button) { mouseButton(true, x, y, button); }
void EditorWindowTest::release(int x, int y, Uint8 button) { mouseButton(false, x, y, button); }

void EditorWindowTest::click(int x, int y, Uint8 button) {
  press(x, y, button);
  // The frame between press and release puts them in separate frames, unlike queue, which can put
  // both in one pump.
  frames();
  release(x, y, button);
  frames();
}

void EditorWindowTest::dragTo(int x, int y, int steps) {
  const Point from = mouse;
  for (int i = 1; i <= steps; ++i) {
    // Integer steps ending exactly on the target: from (0,0) to (100,10) in 4 steps gives (25,2),
    // (50,5), (75,7), (100,10). A steps value of 0 moves nothing and divides by nothing.
    moveMouse(from.x + (x - from.x) * i / steps, from.y + (y - from.y) * i / steps);
    waitMs(30);
  }
}

void EditorWindowTest::keyDown(SDL_Scancode scancode, SDL_Keycode keycode) {
  send(keyboardEvent(SDL_KEYDOWN, scancode, keycode));
}

void EditorWindowTest::keyUp(SDL_Scancode scancode, SDL_Keycode keycode) {
  send(keyboardEvent(SDL_KEYUP, scancode, keycode));
}

void EditorWindowTest::key(SDL_Scancode scancode, SDL_Keycode keycode) {
  keyDown(scancode, keycode);
  frames();
  keyUp(scancode, keycode);
  frames();
}

void EditorWindowTest::ctrlKey(SDL_Scancode scancode, SDL_Keycode keycode) {
  // Ctrl goes down as its own event, the key is sent with KMOD_LCTRL set, and the key is released
  // before Ctrl.
  keyDown(SDL_SCANCODE_LCTRL);
  SDL_Event e = keyboardEvent(SDL_KEYDOWN, scancode, keycode);
  e.key.keysym.mod = KMOD_LCTRL;
  send(e);
  frames();
  keyUp(scancode, keycode);
  keyUp(SDL_SCANCODE_LCTRL);
  frames();
}

void EditorWindowTest::typeText(const std::string& text) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_TEXTINPUT;
  // snprintf cuts text that does not fit the event's buffer and always writes a terminating zero.
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", text.c_str());
  send(e);
  frames();
}

void EditorWindowTest::typeKey(SDL_Scancode scancode, SDL_Keycode keycode, const std::string& text) {
  // The down, the optional text and the up are queued first, then one pump delivers them together;
  // empty text queues no text event.
  queue(keyboardEvent(SDL_KEYDOWN, scancode, keycode));
  if (!text.empty()) {
    SDL_Event t;
    SDL_zero(t);
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof(t.text.text), "%s", text.c_str());
    queue(t);
  }
  queue(keyboardEvent(SDL_KEYUP, scancode, keycode));
  loop->pumpEvents();
  frames();
}

void EditorWindowTest::pushUserEvent(int code) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_USEREVENT;
  e.user.code = code;
  send(e);
}

Point EditorWindowTest::toScreen(int worldX, int worldY) const { return viewport().worldToScreen(worldX, worldY); }

// Each listed editor state holds its own playScreen member; any other state, such as a menu, gives
// null.
PlayScreen* screenOf(GameState* s) {
  if (auto* x = dynamic_cast<NeutralPlayState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<SimPlayState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<ModuleChooserState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<ModulePlacementState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<DraggingPlayState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<DragSelectState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<WiringPlayState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<ModuleEditState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<ClockEditState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<PaletteState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<WireDragState*>(s)) return &x->playScreen;
  if (auto* x = dynamic_cast<PuzzleVictoryState*>(s)) return &x->playScreen;
  return nullptr;
}

PlayScreen* EditorWindowTest::screen() const { return screenOf(loop->current()); }

Point EditorWindowTest::barButtonCentre(int id) const {
  PlayScreen* screen = screenOf(loop->current());
  if (!screen) return {-1, -1};
  for (const Button& b : screen->bar->buttons) {
    // Buttons with another id and hidden buttons are skipped, so the first visible match wins; the
    // centre uses integer halves of its hit rectangle.
    if (b.id != id || !b.isVisible()) continue;
    SDL_Rect r = b.hitRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  return {-1, -1};
}

Point EditorWindowTest::portCentre(const Port* port) const {
  PlayScreen* screen = screenOf(loop->current());
  const PortView* view = screen ? screen->display.portViewOf(port) : nullptr;
  if (!view) return {-1, -1};
  // The point is the centre of the port's info box in world coordinates, mapped to the window
  // under the current view.
  GeoRect box = view->getInfoboxRect();
  return toScreen(box.x + box.w / 2, box.y + box.h / 2);
}

Point EditorWindowTest::moduleCentre(const Module& module) const {
  PlayScreen* screen = screenOf(loop->current());
  const DisplayModule* view = screen ? screen->display.findModule(&module) : nullptr;
  if (!view) return {-1, -1};
  GeoPoint c = view->centre();
  return toScreen(c.x, c.y);
}

void EditorWindowTest::screenshot(const std::string& name) {
  fs::create_directories(screenshotDir);
  // Draws onto the window target over black, reads the pixels as ARGB8888 into a new surface,
  // saves it, then presents.
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  loop->current()->render(renderer);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  IMG_SavePNG(shot, (screenshotDir / (name + ".png")).string().c_str());
  SDL_FreeSurface(shot);
  SDL_RenderPresent(renderer);
}

std::vector<std::string> EditorWindowTest::logLines() const {
  return logMessages();
}

bool EditorWindowTest::logHas(const std::string& line) const { return logCount(line) > 0; }

int EditorWindowTest::logCount(const std::string& line) const {
  int n = 0;
  // Only whole lines that match exactly are counted.
  for (const std::string& l : logLines()) n += l == line;
  return n;
}

std::vector<std::string> EditorWindowTest::switches() const {
  std::vector<std::string> out;
  for (const std::string& l : logLines())
    if (l.rfind("switching to ", 0) == 0) out.push_back(l.substr(13));
  return out;
}

std::string EditorWindowTest::refusalReport() const {
  std::string report;
  // Lists only refusals logged since SetUp's mark that start with none of the allowed texts,
  // followed by error.txt's text if that file exists.
  for (const std::string& line : unallowedRefusalsSince(refusalMark, allowedRefusals))
    report += "  log.txt: " + line + "\n";
  if (fs::exists(errorFilePath)) report += "  error.txt: " + readWholeFile(errorFilePath);
  return report;
}
