/*
 * Runs one puzzle test on screen and turns bar input into steps, seeks and screen changes. The
 * private constructor wires a SimRun to this state: the run calls back through the SimRunAnimator
 * methods to start, stop or rewind the module, slider, dial and sidebar animations, and it reads
 * the bar's paused flag through a pointer, so both share one paused state. Each frame, update
 * plays step sounds, then checks for a due victory, then for a pending slider seek, and only then
 * advances the run. A victory is not opened from update: update pushes an SDL user event, and the
 * next handleEvent builds the victory screen from it. rebuild carries the run's timing into a new
 * state and sets keepsView, so enter leaves the memory view as it was.
 */
#include "playscreens/sim_play_state.h"

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "editor/editor.h"
#include "menus/menu_entry.h"
#include "menus/puzzle_victory_state.h"
#include "model/simulation.h"
#include "playscreens/bar_rules.h"
#include "playscreens/neutral_play_state.h"
#include "puzzles/puzzle_services.h"
#include "saves/tutorial_flags.h"
#include "services/music_manager.h"
#include "services/steam_handler.h"
#include "shell/input.h"

namespace {
// Switched on by enter and off by exit, so it only sounds while this screen is shown.
constexpr int testModeChannel = 1;
// Carries the latch loop; exit leaves it on with a zero loop value, the same request updateSounds
// makes when no step is playing.
constexpr int loopChannel = 2;

// The memory view kind the editor is given while the play screen handles an event. A puzzle with
// three tests gets its test's initial view; a single-test puzzle gets the initial view if it has a
// tick limit, and the goal view if it has none.
int editingViewKind(int puzzle) {
  if (getPuzzle(puzzle).testCount > 1) return viewInitialOfTest;
  return puzzleHasTickLimit(puzzle) ? viewInitial : viewGoal;
}

// Lets the constructor's initializer list hand the play screen a sidebar that already carries the
// validation flag.
MemorySidebar sidebarFor(const std::shared_ptr<Editor>& editor, const std::shared_ptr<Simulation>& simulation,
                         bool fromValidation) {
  MemorySidebar sidebar(editor, simulation);
  sidebar.fromValidation = fromValidation;
  return sidebar;
}
}  // namespace

// Shared by both public constructors. The run is built after the play screen, so the body can
// point it at the bar's paused flag; the screen then opens paused.
SimPlayState::SimPlayState(const Viewport& viewport, std::shared_ptr<Editor> editor, std::shared_ptr<Simulation> sim,
                           int resultTicks, bool validation)
    : GameState(std::make_shared<FullScrollLogic>(viewport)),
      simulation(sim),
      fromValidation(validation),
      playScreen(this->viewport(), sidebarFor(editor, sim, validation), editor, {}, {}, sim),
      run(editor, sim, resultTicks, [] { return ticksNow(); }) {
  // The run reports steps, stops and rewinds back to this state's animation methods.
  run.animator = this;
  run.paused = &bar().paused;
  bar().paused = true;
  playScreen.display.area = playScreen.machineView(this->viewport());
  // Wire textures cached by the editing screens are dropped, so this screen draws its wires anew.
  editor->dropCachedWireTextures();
}

// A new simulation of testIndex is built from the editor's machine and clock period. Auto-clock
// puzzles start fast with nothing accumulated; other puzzles start with 500 ms already counted
// toward the first step.
SimPlayState::SimPlayState(const Viewport& viewport, std::shared_ptr<Editor> editor, int testIndex, int resultTicks,
                           bool validation)
    : SimPlayState(viewport, editor, makePuzzleSimulation(editor->puzzle, testIndex, editor->machine, editor->clockPeriod),
                   resultTicks, validation) {
  run.fast = getPuzzle(editor->puzzle).hasFlag(puzzleFlagAutoClock);
  run.stepAccumulatorMs = run.fast ? 0 : 500;
}

// Used when returning from the victory screen. It reuses the simulation that won, treats the run
// as not coming from validation, and starts with 500 ms already counted.
SimPlayState::SimPlayState(const Viewport& viewport, std::shared_ptr<Editor> editor, std::shared_ptr<Simulation> sim,
                           int resultTicks)
    : SimPlayState(viewport, std::move(editor), std::move(sim), resultTicks, false) {
  run.stepAccumulatorMs = 500;
}

void SimPlayState::enter() {
  // With -1, the first sound check after entering covers only the last frame, not the time spent
  // on another screen.
  soundsCheckedTo_ = -1;
  auto& editor = *playScreen.editor;
  // The editor is pointed at the simulation's test, so editor views match the running test.
  editor.selectTest(simulation->testIndex());
  // Built anew for a chosen memory view or a new window size, the screen
  // keeps the view the player is looking at.
  if (!keepsView) {
    editor.memoryScroll = 0;
    editor.memoryViewKind = viewNow;
    playScreen.sidebar.viewKind = viewNow;
    playScreen.sidebar.scroll = 0;
  }
  playScreen.sidebar.relayout();
  musicManager().channelOn[testModeChannel] = true;
}

void SimPlayState::exit() {
  MusicManager& music = musicManager();
  music.channelOn[testModeChannel] = false;
  music.requestedLoopKind = LatchLoop;
  music.requestedLoopValue = 0;
  music.channelOn[loopChannel] = true;
}

StateChange SimPlayState::handleEvent(const SDL_Event& event) {
  auto editor = playScreen.editor;
  // Pushed by update once the run's victory is due. The victory screen is given the simulation and
  // its test index, so the constructor for returning can reopen this run.
  if (event.type == SDL_USEREVENT && event.user.code == victoryEventCode) {
    steamHandler().fetchLeaderboards(editor->puzzle);
    return {new PuzzleVictoryState(viewport(), editor, editor->machineStats(run.resultTicks), ticksNow(), simulation,
                                   simulation->testIndex()),
            Switch};
  }
  // Read before the slider handles the event, because the slider can close its entry while
  // handling it. The key filter below needs the state from before that.
  const bool typingTick = bar().tickSlider.editing;
  const int seek = bar().tickSlider.handleEvent(event);
  // Any value other than -1 is a tick to jump to, from a track press or from Escape restoring the
  // tick the entry opened on. The run is paused on both sides of the seek, so a jump always leaves
  // the run stopped.
  if (seek != -1) {
    run.pause();
    run.seekTo(seek);
    run.pause();
    return {};
  }
  // A tick being typed keeps its keys from the bar (Space, R, the arrows),
  // and the Return or Escape that closed it (Escape is also the bar's way
  // back to editing).
  const InputRecord in = inputRecordOf(event);
  if (typingTick && (textFieldKeepsKey(in) || in.isKey(scancodeReturn) || in.isKey(scancodeKeypadEnter) ||
                     in.isKey(scancodeEscape)))
    return {};
  // The view kind in force is saved and replaced with the editing one for the event. Only an empty
  // Switch answer puts it back here.
  const int viewKind = editor->memoryViewKind;
  editor->memoryViewKind = editingViewKind(editor->puzzle);
  StateChange out;
  // The play screen's bar plays the sounds of the events no button here
  // takes (a press arming a button that acts on its release): once.
  if (!bar().buttons.findActivated(event).button)
    playScreen.handleEventAndCheckSolved(out, event, viewport());
  else
    out = pressButton(bar().buttons.clickedId(event));
  // A Switch with no next state means stay on this screen.
  if (!out.next && out.kind == Switch) {
    editor->memoryViewKind = viewKind;
    return {};
  }
  // Leaving for a new state, or fading out, resets the simulation so the next screen starts from
  // tick 0.
  if ((out.next && out.kind == Switch) || out.kind == FadeSwitch) simulation->reset();
  return out;
}

StateChange SimPlayState::pressButton(int id) {
  auto editor = playScreen.editor;
  // The run takes its own buttons (step, run, fast and the like) first. Only ids it refuses reach
  // the bar's action table.
  if (run.pressRunButton(id)) return {};
  const BarStep step = testBarAction(id, bar().barInputs());
  switch (step.action) {
    case BarAction::openMemory:
      editor->memoryPanelOpen = true;
      return {};
    case BarAction::closeMemory:
      editor->memoryPanelOpen = false;
      return {};
    case BarAction::home:
      if (step.marksCopyPasteLeft) markTutorialSeen(flagLeftCopyPasteTutorial);
      return {makePuzzleSelectState(viewport(), editor->clipboard, -1), FadeSwitch};
    case BarAction::backToEditing:
      simulation->reset();
      return {new NeutralPlayState(viewport(), editor, {}, {}), Switch};
    // An id no case handles is printed and logged, and the screen stays as it is.
    default:
      std::printf("Unhandled button type %d!\n", id);
      logRefusal("Unhandled button type " + std::to_string(id) + "!");
      return {};
  }
}

void SimPlayState::update(int dtMs) {
  // Sounds are checked before anything can return early, so even a frame that ends in victory or a
  // seek is heard.
  updateSounds(dtMs);
  // The victory goes through the event queue so that handleEvent, which can return a state change,
  // opens it.
  if (run.victoryDue(ticksNow())) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_USEREVENT;
    e.user.code = victoryEventCode;
    SDL_PushEvent(&e);
    return;
  }
  // Polled every frame: a drag or a typed tick seeks continuously, and the run stays paused while
  // it does.
  const int seek = bar().tickSlider.pendingSeek();
  if (seek != -1) {
    run.seekTo(seek);
    run.pause();
    return;
  }
  // The run advances while it heads for a target tick, even when paused, or whenever it is not
  // paused.
  if (run.targetTick != -1 || !bar().paused) run.advance(dtMs);
  if (playScreen.memoryPanelShown()) playScreen.sidebar.refire(dtMs);
  bar().buttons.refire(dtMs);
}

int SimPlayState::cursor() { return bar().tickSlider.isOverCounter() ? 11 : playScreen.cursorAt(viewport()); }

void SimPlayState::render(SDL_Renderer* renderer) {
  Point m = mousePosition();
  // In fixed-machine puzzles the machine gets no mouse point, so nothing on it reacts to hovering.
  if (getPuzzle(playScreen.editor->puzzle).hasFlag(puzzleFlagFixedMachine)) m = noMousePoint;
  // Spark count per wire: 1 while paused, 10 when running fast, 2 at normal speed.
  playScreen.display.wireSparks = bar().paused ? 1 : run.fast ? 10 : 2;
  const ConstContext context = simulation->constContext();
  playScreen.render(renderer, &context, viewport(), m.x, m.y);
  playScreen.renderTooltips(renderer, &context, viewport(), m.x, m.y);
}

// Resizing keeps the same simulation and copies the success tick, time and delay, so a pending
// victory keeps its timing. It also copies the step accumulator, the speed and the paused state.
GameState* SimPlayState::rebuild(SDL_Rect screen) {
  Viewport v = viewport();
  v.screen = screen;
  auto* next = new SimPlayState(v, playScreen.editor, simulation, run.resultTicks, fromValidation);
  next->run.successTick = run.successTick;
  next->run.successTime = run.successTime;
  next->run.successDelay = run.successDelay;
  next->run.stepAccumulatorMs = run.stepAccumulatorMs;
  next->run.fast = run.fast;
  next->bar().paused = bar().paused;
  next->keepsView = true;
  return next;
}

void SimPlayState::animateStep(int ms) {
  const Tick now = ticksNow();
  const ConstContext context = simulation->constContext();
  for (DisplayModule& m : playScreen.display.modules) m.tickAnimationAt(now, ms, context);
  TickSlider& slider = bar().tickSlider;
  // The slider already shows the tick the step is heading to; stopAnimations puts it back on the
  // current tick.
  slider.shownTick = simulation->tick() + 1;
  slider.animation.startStep(now, ms);
  bar().clock.dial.animation.startStep(now, ms, simulation->tick());
  playScreen.sidebar.startHighlight(now, ms);
}

void SimPlayState::stopAnimations() {
  for (DisplayModule& m : playScreen.display.modules) m.stopAnimations();
  TickSlider& slider = bar().tickSlider;
  slider.shownTick = simulation->tick();
  slider.animation.clearStep();
  bar().clock.dial.animation.clear();
  playScreen.sidebar.clearHighlight();
}

// Each module's clock is pinned to the current tick before the slider starts its rewind animation.
// The rewind starts from the slider's shown value and lasts SimRun::rewindMs.
void SimPlayState::startRewind() {
  const Tick now = ticksNow();
  const int tick = simulation->tick();
  for (DisplayModule& m : playScreen.display.modules) {
    m.stopAnimations();
    m.clock.valueAt(tick, now);
  }
  TickSlider& slider = bar().tickSlider;
  slider.animation.clearStep();
  slider.animation.startRewind(now, SimRun::rewindMs, slider.shownValue());
  bar().clock.dial.animation.valueAt(tick, now);
  playScreen.sidebar.clearHighlight();
}

void SimPlayState::rebuildLines() { playScreen.sidebar.rebuildLines(); }
void SimPlayState::relayoutSidebar() { playScreen.sidebar.relayout(); }

void SimPlayState::updateSounds(int dtMs) {
  const Tick now = ticksNow();
  // Every moment since the last look, so a frame that reaches here later
  // after its start than the frame before leaves no moment unheard.
  const Tick from = soundsCheckedTo_ >= 0 && soundsCheckedTo_ <= now ? soundsCheckedTo_ : now - dtMs;
  soundsCheckedTo_ = now;
  MusicManager& music = musicManager();
  const int tick = simulation->tick();
  const int period = run.clockPeriod();
  const ConstContext context = simulation->constContext();
  for (const DisplayModule& m : playScreen.display.modules) {
    // A module whose clock has no animation is skipped.
    if (m.clock.animStart == INT_MAX) continue;
    // The latch sound belongs 100 ms before the middle of the module's animation. For a start of
    // 2000 and a duration of 400, that is 2100.
    const Tick moment = m.clock.animStart + m.clock.animDuration / 2 - 100;
    if (moment <= from || moment > now) continue;
    // It only sounds on the last tick of a clock period, such as tick 7 with period 4, and only
    // for a module with a pending change. At most one latch sound plays per call.
    if (tick % period == period - 1 && m.module->logic->hasPendingChange(context, m.module->ports)) {
      music.playSound(LatchFlipToStore, 1.0f);
      break;
    }
  }
  // The delay tick sounds once per run, after the first module found animating. Its volume is the
  // last step interval divided by 100, kept between 0.5 and 1: 70 ms gives 0.7, 30 ms gives 0.5,
  // and 250 ms gives 1.
  if (getPuzzle(playScreen.editor->puzzle).hasFlag(puzzleFlagDelay) && !run.delaySoundPlayed) {
    for (const DisplayModule& m : playScreen.display.modules) {
      if (!m.animationProgress(tick, now)) continue;
      const float scale = std::min(std::max(float(run.lastStepInterval) / 100.0f, 0.5f), 1.0f);
      music.playSound(DelayTick, scale);
      run.delaySoundPlayed = true;
      break;
    }
  }
  // The loop value is the number of modules holding an output.
  int amount = 0;
  for (const auto& m : simulation->modules()) amount += m->logic->holdsOutput() ? 1 : 0;
  // While paused, the loop stops 100 ms before the step interval ends.
  const int d = bar().paused ? 100 : 0;
  if (run.rewindDuration > 0 && now < run.rewindStart + run.rewindDuration) {
    // During a rewind the loop plays in reverse at 1 minus period over rewind tick. Period 4 and
    // rewind tick 20 give 0.8. The max keeps a rewind tick of 0 from dividing by zero.
    music.setReverseLoop(amount, 1.0f - float(period) / float(std::max(run.rewindTick, 1)));
  } else if (run.targetTick != -1 ||
             (run.lastStepTime != INT_MAX && now >= run.lastStepTime &&
              now < run.lastStepTime + run.lastStepInterval - d)) {
    music.requestedLoopKind = LatchLoop;
    music.requestedLoopValue = amount;
    music.channelOn[loopChannel] = true;
    // The loop channel gets the sound volume only once the current loop matches the request; until
    // then its level is 0.
    if (amount != 0) {
      music.switchLoop();
      const bool playing = music.currentLoopKind == music.requestedLoopKind && music.channelOn[loopChannel];
      music.channelLevel[loopChannel] = playing ? float(music.soundVolume) / 100.0f : 0.0f;
    }
  } else {
    // No step is playing: the latch loop is requested with a value of 0.
    music.requestedLoopKind = LatchLoop;
    music.requestedLoopValue = 0;
    music.channelOn[loopChannel] = true;
  }
}
