/*
 * Runs the seeded monkey against a copy of the game: it makes a temporary folder with that copy
 * and an X session, starts the game, then sends one generated action at a time through xdotool
 * until the time runs out, the action cap is met or a signal arrives. Between actions it fails on
 * error.txt, on a sanitizer report in the console output, on a window gone too long or on a log
 * that stops growing. A clean exit has its saves checked and the game started again. Every check
 * throws MonkeyFailed, which run catches and turns into the failure text. Afterwards the game's
 * log is counted into screens, performed actions and placements for monkeyReport.
 */
#include "monkey_run.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "game_folder.h"
#include "monkey_actions.h"
#include "returning_profile.h"
#include "x_session.h"

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

// Set by the handler and polled by the run loop, so Ctrl+C or SIGTERM ends the loop and still goes
// through the close, the counting and the clean-up.
volatile sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }

// Each kept line goes on a new line, indented four spaces; with count 10, a 3-line text is kept
// whole and a 30-line text keeps its last ten lines.
std::string tail(const std::string& text, size_t count) {
  std::vector<std::string> lines = splitLines(text);
  std::string out;
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) out += "\n    " + lines[i];
  return out;
}

// "1234: message" -> "message".
std::string logMessage(const std::string& line) {
  // Only the first ": " splits, so a colon later in the message stays; a line with none is
  // returned whole.
  size_t colon = line.find(": ");
  return colon == std::string::npos ? line : line.substr(colon + 2);
}

// What ASan and UBSan print when they find something.
bool hasSanitizerReport(const std::string& text) {
  // Any one mark anywhere in the text is enough.
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                           "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer"})
    if (text.find(mark) != std::string::npos) return true;
  return false;
}

// The X events an action makes: pointer moves, button and key presses and releases.
long eventsIn(const MonkeyAction& a) {
  switch (a.kind) {
    case MonkeyKind::Click:
    case MonkeyKind::RightClick:
    case MonkeyKind::Tap: return 3;
    case MonkeyKind::DoubleClick: return 5;
    case MonkeyKind::Drag:
    case MonkeyKind::RightDrag: return 3 + a.count;
    case MonkeyKind::Wheel: return 1 + 2 * std::abs(a.count);
    case MonkeyKind::Key:
    case MonkeyKind::Chord: return 2 * (long(std::count(a.text.begin(), a.text.end(), '+')) + 1);
    // size counts bytes, so a typed text with non-ASCII letters counts more than one press per
    // letter.
    case MonkeyKind::Text: return 2 * long(a.text.size());
    case MonkeyKind::Close: return 1;
    case MonkeyKind::CopyPaste: return 3 * 4 + 1 + a.count + 2 + 1 + 2;
    case MonkeyKind::PalettePlace: return 1 + 2 + (a.byClick ? 4 : 2) + a.count + 2 + 1 + 2 + 2;
    case MonkeyKind::WireDrag: return 3 + a.count;
    case MonkeyKind::EditValue: return 1 + 2 + 2 * long(a.text.size()) + 2;
  }
  return 0;
}


// Carries the reason from whichever check failed to the single catch in run.
class MonkeyFailed : public std::exception {
 public:
  explicit MonkeyFailed(std::string why) : why_(std::move(why)) {}
  const char* what() const noexcept override { return why_.c_str(); }

 private:
  std::string why_;
};

class Monkey {
 public:
  explicit Monkey(const MonkeyOptions& options) : options_(options), actions_(options.seed) {}
  // Stops the game, giving it 2000 ms, and the X session however the object goes away, including
  // when an exception other than MonkeyFailed leaves run.
  ~Monkey() {
    game_.stop(2000);
    x_.stop();
  }
  MonkeyResult run();

 private:
  // Never returns, so a caller can fail and write nothing after it.
  [[noreturn]] void fail(const std::string& why) { throw MonkeyFailed(why); }
  void prepare();
  void startGame();
  // A game that has ended: a clean quit has its saves checked and starts
  // again; anything else fails.
  void afterExit();
  void checkSaves();
  void checkOutput();  // error.txt and sanitizer reports, while it runs
  void checkTakingInput();
  void act(const WindowInfo& window);
  void closeAtEnd();
  std::string stacks();
  std::map<std::string, std::string> environment() const;
  void countScreens();
  std::uintmax_t logSize() const;

  MonkeyOptions options_;
  MonkeyActions actions_;
  MonkeyResult result_;
  XSession x_;
  ChildProcess game_;
  // root_ is the temporary folder; it holds work_, the game's copy, and the two files console_
  // (the game's output) and actionLog_ (actions.txt).
  fs::path root_, work_, console_, actionLog_;
  std::ofstream actionsOut_;
  // act keeps at most 20 of them.
  std::deque<std::string> recent_;  // the last actions, for the report
  Clock::time_point began_ = Clock::now();
  // The time the log size last changed, and that size; checkTakingInput compares against both.
  Clock::time_point lastLogGrowth_;
  std::uintmax_t lastLogSize_ = 0;
  // How many bytes of the console file have already been scanned.
  std::uintmax_t consoleChecked_ = 0;
};

std::map<std::string, std::string> Monkey::environment() const {
  // A UBSAN_OPTIONS already in the environment wins, as this one is set only when there is none.
  std::map<std::string, std::string> env = gameEnvironment(x_.display());
  // A sanitized game reports and stops at its first finding, and checks for
  // leaks each time it quits; the suppressions for libraries we don't build
  // come with the environment (LSAN_OPTIONS, set by scripts/monkey.sh and
  // scripts/test.sh).
  if (!std::getenv("UBSAN_OPTIONS")) env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1";
  return env;
}

std::uintmax_t Monkey::logSize() const {
  std::error_code ec;
  // A log that is not there yet reads as size 0.
  auto size = fs::file_size(work_ / "log.txt", ec);
  return ec ? 0 : size;
}

void Monkey::prepare() {
  // mkdtemp writes the name of the folder it made into this array.
  char pattern[] = "/tmp/brasswick-monkey-XXXXXX";
  if (!mkdtemp(pattern)) fail("cannot make a temporary folder");
  root_ = pattern;
  work_ = root_ / "game";
  console_ = root_ / "console.txt";
  actionLog_ = root_ / "actions.txt";
  if (std::string error = makeGameFolder(options_.gameDir, work_); !error.empty()) fail(error);
  if (!options_.fixtures.empty()) writeReturningProfile(work_, options_.fixtures);
  actionsOut_.open(actionLog_);
  // The X server gets the 1280x1024 size the actions are planned on.
  if (!x_.start(1280, 1024)) fail("no X server: " + x_.error());
}

void Monkey::startGame() {
  ChildOptions o;
  o.workingDir = work_.string();
  o.env = environment();
  o.outputFile = console_.string();
  if (!game_.start({(work_ / "brasswick").string()}, o)) fail("cannot start the game: " + game_.error());
  ++result_.starts;
  // A "# start N" line in actions.txt separates the actions sent to each start of the game.
  actionsOut_ << "# start " << result_.starts << "\n";
  // Start-up loads every picture and sound before the first window.
  auto until = Clock::now() + std::chrono::seconds(30 * options_.timeScale);
  std::optional<WindowInfo> w;
  while (!(w = x_.findWindow("Brasswick"))) {
    // A game that ends before showing its window is not a failure here; run's loop sees it stopped
    // and calls afterExit.
    if (!game_.running()) return;  // the loop judges the exit
    if (Clock::now() > until) fail("no game window " + std::to_string(30 * options_.timeScale) +
                                   " s after start " + std::to_string(result_.starts) + stacks());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  focusGameWindow(x_, *w);
  // The input watchdog starts from now, so start-up time does not count towards its limit.
  lastLogGrowth_ = Clock::now();
  lastLogSize_ = logSize();
}

void Monkey::checkOutput() {
  if (fs::exists(work_ / "error.txt")) fail("the game wrote error.txt:" + tail(readFile(work_ / "error.txt"), 10));
  // Only what the game printed since the last look.
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(console_, ec);
  if (ec || size <= consoleChecked_) return;
  std::ifstream in(console_, std::ios::binary);
  // A report may be half written: look again from a little before.
  const std::uintmax_t from = consoleChecked_ > 200 ? consoleChecked_ - 200 : 0;
  in.seekg(std::streamoff(from));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  consoleChecked_ = size;
  if (hasSanitizerReport(text)) fail("a sanitizer report (in the console output below)");
}

void Monkey::checkSaves() {
  std::string output;
  // The timeout is 120000 ms times timeScale; each "checked N saves" line adds N to savesChecked,
  // read from just after its 8 first characters.
  int code = runProgram({options_.saveChecker, work_.string()}, {}, 120000 * options_.timeScale, &output);
  // "checked N saves"
  for (const std::string& line : splitLines(output))
    if (line.rfind("checked ", 0) == 0) result_.savesChecked += std::atoi(line.c_str() + 8);
  // The saves counted above are kept in the result even when the checker fails.
  if (code != 0) fail("a save no longer loads (the checker exited with " + std::to_string(code) + "):" +
                      tail(output, 20));
}

void Monkey::afterExit() {
  // An exit with no code becomes -1 and fails like any other non-zero code.
  const int code = game_.exitCode().value_or(-1);
  actionsOut_ << "# exit " << code << "\n";
  if (code != 0) fail("the game ended with exit code " + std::to_string(code));
  // The console is checked before the exit counts as clean, so a report printed while quitting,
  // such as a leak report, fails the run.
  checkOutput();
  ++result_.cleanExits;
  checkSaves();
}

std::string Monkey::stacks() {
  // gdb can only attach to a running game; the empty string lets callers append the result
  // unconditionally.
  if (!game_.running()) return "";
  std::string text, frames;
  runProgram({"gdb", "-p", std::to_string(game_.pid()), "-batch", "-ex", "thread apply all bt 16"}, {}, 30000, &text);
  for (const std::string& line : splitLines(text))
    if (line.rfind("#", 0) == 0 || line.rfind("Thread ", 0) == 0) frames += "\n    " + line;
  return frames.empty() ? "" : "; the game's threads:" + frames;
}

void Monkey::checkTakingInput() {
  // Every button and key the game takes is logged: a log that stands still
  // while input goes in is a game that has stopped.
  const std::uintmax_t size = logSize();
  // Any change resets the watchdog, a shrinking log as well as a growing one.
  if (size != lastLogSize_) {
    lastLogSize_ = size;
    lastLogGrowth_ = Clock::now();
    return;
  }
  // 15 s times timeScale without any change fails the run.
  const auto limit = std::chrono::seconds(15 * options_.timeScale);
  if (Clock::now() - lastLogGrowth_ > limit)
    fail("the game took no input for " + std::to_string(15 * options_.timeScale) + " s" + stacks());
}

void Monkey::act(const WindowInfo& window) {
  MonkeyAction a = actions_.next();
  ++result_.actions;
  // Counted before the action is sent, so an action whose xdotool call fails is still in the
  // figures.
  result_.events += eventsIn(a);
  ++result_.actionsByKind[monkeyKindName(a.kind)];
  char when[32];
  std::snprintf(when, sizeof when, " (%.1f s)", std::chrono::duration<double>(Clock::now() - began_).count());
  const std::string line = std::to_string(result_.actions) + when + ": " + describe(a);
  actionsOut_ << line << "\n";
  // Flushed at each action so actions.txt holds the last one even if the monkey itself is killed.
  actionsOut_.flush();
  recent_.push_back(line);
  if (recent_.size() > 20) recent_.pop_front();
  if (options_.verbose) std::printf("%s\n", line.c_str());
  if (a.kind == MonkeyKind::Close) {
    x_.requestClose(window);
    // Waits up to 5000 ms times timeScale and ignores the outcome: a game still running simply
    // gets the next action.
    game_.wait(5000 * options_.timeScale);  // the loop judges the exit, or the next actions go on
  } else {
    // A port-to-port drag and an edit panel aim at the value boxes on the screen now.
    std::vector<PortBox> boxes;
    // The window is captured only for these two kinds; the others pass an empty list, which
    // xdotoolWords does not use for them.
    if (a.kind == MonkeyKind::WireDrag || a.kind == MonkeyKind::EditValue) {
      const Capture picture = x_.capture(window);
      boxes = findPortBoxes(picture.pixels, picture.width, picture.height);
    }
    std::vector<std::string> words = xdotoolWords(a, window.id, window.width, window.height, boxes);
    words.insert(words.begin(), "xdotool");
    // A window that went away meanwhile makes xdotool fail: the loop sees why.
    runProgram(words, {{"DISPLAY", x_.display()}}, 20000);
  }
  // The pause follows every action, a close included.
  std::this_thread::sleep_for(std::chrono::milliseconds(a.pauseMs));
}

void Monkey::closeAtEnd() {
  // A game that is no longer running has nothing to close.
  if (!game_.running()) return;
  if (auto w = x_.findWindow("Brasswick")) x_.requestClose(*w);
  // Waits up to 30000 ms times timeScale; the stacks are taken before failing, while gdb can still
  // attach.
  if (!game_.wait(30000 * options_.timeScale)) {
    std::string where = stacks();
    fail("the game did not end within " + std::to_string(30 * options_.timeScale) + " s of the close request" +
         where);
  }
  // The final quit meets the same checks as any other exit: code 0, the console output and the
  // saves.
  afterExit();
}

void Monkey::countScreens() {
  // A placement counts by where its state was entered from: the palette, a
  // drawer, or the board itself (a paste).
  std::string previous, placeFrom;
  for (const std::string& line : splitLines(readFile(work_ / "log.txt"))) {
    std::string m = logMessage(line);
    if (m.rfind("switching to ", 0) == 0) {
      // 13 is the length of "switching to ".
      const std::string screen = m.substr(13);
      ++result_.screens[screen];
      if (screen == "module_place")
        placeFrom = previous == "palette" ? "palette" : previous == "module-chooser" ? "drawer" : "paste";
      previous = screen;
    } else if (m.rfind("Performed action: ", 0) == 0) {
      // 18 is the length of "Performed action: ".
      const std::string action = m.substr(18);
      ++result_.edits[action];
      // A placement seen before any module_place switch counts as a paste.
      if (action == "Module Place") ++result_.placements[placeFrom.empty() ? "paste" : placeFrom];
    }
  }
}

MonkeyResult Monkey::run() {
  // began_ is set when the Monkey is made, so the run's time includes preparing the folder and the
  // X server.
  const auto began = began_;
  const auto end = began + std::chrono::seconds(options_.seconds);
  signal(SIGINT, onInterrupt);
  signal(SIGTERM, onInterrupt);
  try {
    prepare();
    startGame();
    auto windowMissingSince = Clock::now();
    bool windowMissing = false;
    // A negative maxActions means no cap on the number of actions.
    while (Clock::now() < end && !interrupted && (options_.maxActions < 0 || result_.actions < options_.maxActions)) {
      if (!game_.running()) {
        // afterExit fails unless the exit was clean, so only a clean quit leads to a fresh start.
        afterExit();
        startGame();
        continue;
      }
      checkOutput();
      std::optional<WindowInfo> w = x_.findWindow("Brasswick");
      if (!w) {
        // SDL replaces its window when the display mode changes.
        if (!windowMissing) windowMissingSince = Clock::now();
        windowMissing = true;
        if (Clock::now() - windowMissingSince > std::chrono::seconds(30 * options_.timeScale))
          fail("the game's window has been gone for " + std::to_string(30 * options_.timeScale) + " s" + stacks());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      // Once the window is back, the watchdog starts again, so the time without a window does not
      // read as ignored input.
      if (windowMissing) lastLogGrowth_ = Clock::now();
      windowMissing = false;
      checkTakingInput();
      act(*w);
    }
    closeAtEnd();
    // Reached only when no check threw.
    result_.passed = true;
  } catch (const MonkeyFailed& e) {
    std::ostringstream msg;
    // The seed, start and action count in the text are what is needed to run the same actions
    // again.
    msg << "seed " << options_.seed << ", start " << result_.starts << ", after action " << result_.actions << " ("
        << std::chrono::duration<double>(Clock::now() - began).count() << " s): " << e.what();
    if (!recent_.empty()) {
      msg << "\n  the last actions:";
      for (const std::string& line : recent_) msg << "\n    " << line;
    }
    std::string console = readFile(console_);
    if (!console.empty()) msg << "\n  the game's console output, last lines:" << tail(console, 60);
    // work_ is still empty when prepare failed before naming it.
    if (!work_.empty()) msg << "\n  log.txt, last lines:" << tail(readFile(work_ / "log.txt"), 15);
    result_.failure = msg.str();
  }
  // Stopped here whether the run passed or failed.
  game_.stop(2000);
  x_.stop();
  // The log is counted after a failure too, so the report still shows what was reached.
  if (!work_.empty()) countScreens();
  actionsOut_.close();
  if (!root_.empty()) {
    // The folder is removed only after a pass without --keep; otherwise its path goes into the
    // report.
    if (result_.passed && !options_.keepFolder) {
      std::error_code ec;
      fs::remove_all(root_, ec);
    } else {
      result_.folder = root_.string();
    }
  }
  // The default handlers come back once the run is over.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  result_.seconds = std::chrono::duration<double>(Clock::now() - began).count();
  return result_;
}
}  // namespace

// The Monkey lives only for this call; its destructor runs after run returns.
MonkeyResult runMonkey(const MonkeyOptions& options) { return Monkey(options).run(); }

// Each map is read with count before at, so a name that never appeared prints 0 instead of
// throwing.
std::string monkeyReport(const MonkeyOptions& options, const MonkeyResult& r) {
  std::ostringstream out;
  out << "monkey: seed " << options.seed << ", " << r.seconds << " s: " << (r.passed ? "passed" : "FAILED") << "\n";
  out << "  actions sent: " << r.actions << " (" << r.events << " X events):";
  for (const auto& [kind, count] : r.actionsByKind) out << " " << kind << " " << count;
  out << "\n  placements:";
  long placed = 0;
  for (const auto& [from, count] : r.placements) placed += count;
  // Placements of paste 2 and palette 1 print as "3 (pastes 2, palette placements 1, from the
  // drawers 0)".
  out << " " << placed << " (pastes " << (r.placements.count("paste") ? r.placements.at("paste") : 0)
      << ", palette placements " << (r.placements.count("palette") ? r.placements.at("palette") : 0)
      << ", from the drawers " << (r.placements.count("drawer") ? r.placements.at("drawer") : 0) << ")";
  out << "\n  wires dragged: " << (r.edits.count("Set Port Input") ? r.edits.at("Set Port Input") : 0)
      << ", edit panels committed: values " << (r.edits.count("Module Edit") ? r.edits.at("Module Edit") : 0)
      << ", names " << (r.edits.count("Module Name") ? r.edits.at("Module Name") : 0);
  out << "\n  actions the game performed:";
  for (const auto& [action, count] : r.edits) out << " " << action << " " << count << ";";
  out << "\n  starts: " << r.starts << ", clean exits: " << r.cleanExits << ", saves loaded by the checker: "
      << r.savesChecked << "\n  screens reached (switches):";
  for (const auto& [screen, count] : r.screens) out << " " << screen << " " << count;
  out << "\n";
  if (!r.passed) out << "  failure: " << r.failure << "\n";
  if (!r.folder.empty()) out << "  working folder and actions.txt kept in " << r.folder << "\n";
  return out.str();
}
