// The monkey's driver and its save check, without a window: one seed always
// gives the same actions, every action lets go of what it presses, and the
// check finds a save that no longer loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "game_folder.h"
#include "monkey_actions.h"
#include "puzzles/puzzle_services.h"
#include "returning_profile.h"
#include "save_check.h"
#include "saves/palette_groups.h"
#include "saves/profiles.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> firstActions(std::uint64_t seed, int count) {
  MonkeyActions actions(seed);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(describe(actions.next()));
  return out;
}

TEST(MonkeyActions, OneSeedAlwaysGivesTheSameActionsAndAnotherSeedOthers) {
  EXPECT_EQ(firstActions(27, 500), firstActions(27, 500));
  EXPECT_NE(firstActions(27, 500), firstActions(28, 500));
  // The stream depends on the seed alone: the same numbers on every machine.
  MonkeyDice dice(1);
  EXPECT_EQ(dice.next(), 0x910a2dec89025cc1ull);
}

TEST(MonkeyActions, EveryKindComesAndEachLetsGoOfWhatItPresses) {
  MonkeyActions actions(5);
  std::map<MonkeyKind, int> kinds;
  for (int i = 0; i < 5000; ++i) {
    const MonkeyAction a = actions.next();
    ++kinds[a.kind];
    SCOPED_TRACE(describe(a));
    EXPECT_GE(a.pauseMs, 0);
    const std::vector<std::string> words = xdotoolWords(a, 42, 640, 480);
    if (a.kind == MonkeyKind::Close) {
      EXPECT_TRUE(words.empty());
      continue;
    }
    ASSERT_FALSE(words.empty());
    // Held buttons and keys: each pressed one goes up before the action ends,
    // so a game that quits mid-action leaves nothing down for the next start.
    std::multiset<std::string> held;
    for (size_t w = 0; w < words.size(); ++w) {
      if (words[w] == "mousemove") {
        ASSERT_LT(w + 4, words.size());
        EXPECT_EQ(words[w + 2], "42");
        const int x = std::stoi(words[w + 3]), y = std::stoi(words[w + 4]);
        EXPECT_TRUE(x >= 0 && x < 640 && y >= 0 && y < 480) << x << "," << y;
      }
      if (words[w] == "mousedown" || words[w] == "keydown") held.insert(words[w + 1]);
      if (words[w] == "mouseup" || words[w] == "keyup") {
        auto it = held.find(words[w + 1]);
        ASSERT_NE(it, held.end()) << words[w] << " " << words[w + 1] << " without its press";
        held.erase(it);
      }
    }
    EXPECT_TRUE(held.empty());
  }
  EXPECT_EQ(int(kinds.size()), monkeyKindCount);
}

// A picture of a board with value boxes as the game draws them: the face
// tinted with each family's colour, a frame, the value in black across it.
struct Board {
  int width = 640, height = 480;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(size_t(640 * 480), 0x4a3323);
  void box(int x, int y, int w, int h, std::uint32_t face) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const bool frame = i < 2 || j < 2 || i >= w - 2 || j >= h - 2;
        const bool text = std::abs(j - h / 2) <= h / 6 && std::abs(i - w / 2) <= w / 8;
        pixels[size_t((y + j) * width + x + i)] = frame ? 0x767676 : text ? 0x000000 : face;
      }
  }
};

// Where the words of an action put the pointer, in order.
std::vector<std::pair<int, int>> pointerSpots(const std::vector<std::string>& words) {
  std::vector<std::pair<int, int>> spots;
  for (size_t w = 0; w + 4 < words.size(); ++w)
    if (words[w] == "mousemove") spots.push_back({std::stoi(words[w + 3]), std::stoi(words[w + 4])});
  return spots;
}

TEST(MonkeyGestures, PortBoxesAreFoundAtEveryZoomAndNothingElseIs) {
  Board board;
  board.box(100, 60, 72, 28, 0xe9e8e8);   // a grey family's box, near
  board.box(300, 60, 72, 28, 0xf8f5dc);   // yellow
  board.box(100, 300, 36, 14, 0xf2e0ca);  // tan, zoomed out
  board.box(400, 300, 200, 28, 0xf8f5dc);  // too wide: a panel, not a box
  board.box(300, 200, 20, 60, 0xe9e8e8);   // too narrow
  board.box(500, 60, 72, 28, 0xece4d0);    // the memory sidebar's paper is no box
  const std::vector<PortBox> boxes = findPortBoxes(board.pixels, board.width, board.height);
  ASSERT_EQ(boxes.size(), 3u);
  const std::pair<int, int> centres[] = {{136, 74}, {336, 74}, {118, 307}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(boxes[i].x, centres[i].first, 2) << i;
    EXPECT_NEAR(boxes[i].y, centres[i].second, 2) << i;
  }
}

TEST(MonkeyGestures, AWireDragGoesFromOneBoxToAnotherAndAnEditPanelOpensOnOne) {
  const std::vector<PortBox> boxes = {{100, 50, 72, 28}, {300, 50, 72, 28}, {500, 200, 72, 28}};
  MonkeyActions actions(9);
  int drags = 0, edits = 0;
  for (int i = 0; i < 3000 && (drags < 20 || edits < 20); ++i) {
    const MonkeyAction a = actions.next();
    const std::vector<std::string> words = xdotoolWords(a, 42, 1280, 1024, boxes);
    const auto spots = pointerSpots(words);
    SCOPED_TRACE(describe(a));
    if (a.kind == MonkeyKind::WireDrag) {
      ++drags;
      ASSERT_GE(spots.size(), 2u);
      const auto from = spots.front(), to = spots.back();
      EXPECT_NE(from, to);
      int fromBox = -1, toBox = -1;
      for (int b = 0; b < 3; ++b) {
        if (from == std::pair{boxes[size_t(b)].x, boxes[size_t(b)].y}) fromBox = b;
        if (to == std::pair{boxes[size_t(b)].x, boxes[size_t(b)].y}) toBox = b;
      }
      EXPECT_NE(fromBox, -1);
      EXPECT_NE(toBox, -1);
      // Pressed on the first box, released on the second.
      std::vector<size_t> moves;
      for (size_t w = 0; w < words.size(); ++w)
        if (words[w] == "mousemove") moves.push_back(w);
      const size_t down = size_t(std::find(words.begin(), words.end(), "mousedown") - words.begin());
      const size_t up = size_t(std::find(words.begin(), words.end(), "mouseup") - words.begin());
      ASSERT_LT(up, words.size());
      EXPECT_TRUE(down > moves.front() && down < moves[1]);
      EXPECT_GT(up, moves.back());
    } else if (a.kind == MonkeyKind::EditValue) {
      ++edits;
      ASSERT_EQ(spots.size(), 1u);
      bool onABox = false;
      for (const PortBox& b : boxes) onABox |= spots[0].first == b.x && (spots[0].second == b.y || spots[0].second == b.y + b.h);
      EXPECT_TRUE(onABox);
      // The right button opens the panel; the value is typed; Return commits it.
      const auto right = std::find(words.begin(), words.end(), "3");
      ASSERT_NE(right, words.end());
      EXPECT_EQ(*(right - 1), "mousedown");
      EXPECT_EQ(words[words.size() - 7], "Return");
      if (!a.text.empty()) EXPECT_NE(std::find(words.begin(), words.end(), a.text), words.end());
    }
  }
  EXPECT_GE(drags, 20);
  EXPECT_GE(edits, 20);
  // With nothing to aim at, a wire drag is a plain drag between its own spots.
  MonkeyAction lone;
  lone.kind = MonkeyKind::WireDrag;
  lone.x = 640;
  lone.y = 512;
  lone.x2 = 320;
  lone.y2 = 256;
  lone.count = 2;
  const auto spots = pointerSpots(xdotoolWords(lone, 42, 1280, 1024, {boxes[0]}));
  ASSERT_EQ(spots.size(), 3u);
  EXPECT_EQ(spots.front(), (std::pair{640, 512}));
  EXPECT_EQ(spots.back(), (std::pair{320, 256}));
}

TEST(MonkeyGestures, CopyAndPasteAndThePaletteAreWholeMoves) {
  MonkeyActions actions(11);
  int pastes = 0, palettes = 0;
  for (int i = 0; i < 3000; ++i) {
    const MonkeyAction a = actions.next();
    const std::vector<std::string> words = xdotoolWords(a, 42, 1280, 1024);
    auto keyOrder = [&](std::initializer_list<const char*> keys) {
      auto at = words.begin();
      for (const char* k : keys) {
        at = std::find(at, words.end(), std::string(k));
        if (at == words.end()) return false;
      }
      return true;
    };
    SCOPED_TRACE(describe(a));
    if (a.kind == MonkeyKind::CopyPaste) {
      ++pastes;
      EXPECT_TRUE(keyOrder({"ctrl+a", "ctrl+c", "ctrl+v", "mousedown", "mousedown"}));
      EXPECT_EQ(std::count(words.begin(), words.end(), "mousedown"), 2);
    } else if (a.kind == MonkeyKind::PalettePlace) {
      ++palettes;
      EXPECT_TRUE(keyOrder({"4", "mousedown", "mousedown", "Escape"}));
      // A group's hotkey, or a click on its slot before it is carried off.
      EXPECT_EQ(std::count(words.begin(), words.end(), "mousedown"), a.byClick ? 3 : 2);
    }
  }
  EXPECT_GT(pastes, 50);
  EXPECT_GT(palettes, 50);
}

// A fresh game folder whose first profile holds the given files.
class SaveCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    game = fs::path(temp.path()) / "game";
    ASSERT_EQ(makeGameFolder(BRASSWICK_GAME_DIR, game), "");
    saves = game / "profiles" / "profile0" / "saves";
    fs::create_directories(saves);
    fs::create_directories(game / "profiles" / "profile0" / "successful");
    fs::create_directories(game / "profiles" / "profile0" / "palette");
    initial = readWholeFile((game / "initial" / ("puzz-" + getPuzzleName(2) + ".mgrlv")).string());
    ASSERT_FALSE(initial.empty());
  }
  TempWorkingDir temp;
  fs::path game, saves;
  std::string initial;  // a machine the game ships, which loads
};

TEST_F(SaveCheck, LoadsEverySaveAndNamesEachThatDoesNot) {
  const std::string name = "puzz-" + getPuzzleName(2) + ".mgrlv";
  const std::string other = "puzz-" + getPuzzleName(3) + ".mgrlv";
  struct Case {
    const char* what;
    std::string file;  // under profile0/
    std::string text;
    bool loads;
  } cases[] = {
      {"a working save as the game writes it", "saves/" + name, initial, true},
      {"a working save that is no machine", "saves/" + other, "this is no machine\n", false},
      {"a working save cut off after its header", "saves/" + other, initial.substr(0, initial.find('\n') + 1), false},
      {"a last successful machine that is no machine", "successful/" + name, "\x01\x02garbage", false},
      {"a palette group the game moved aside", "palette/group-0.mgrlv.bad", "whatever", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(game / "profiles" / "profile0" / "saves");
    fs::remove_all(game / "profiles" / "profile0" / "successful");
    fs::remove_all(game / "profiles" / "profile0" / "palette");
    fs::create_directories(game / "profiles" / "profile0" / "saves");
    fs::create_directories(game / "profiles" / "profile0" / "successful");
    fs::create_directories(game / "profiles" / "profile0" / "palette");
    writeWholeFile((game / "profiles" / "profile0" / c.file).string(), c.text);
    const fs::path here = fs::current_path();
    SaveCheckResult r = checkProfileSaves(game);
    EXPECT_EQ(fs::current_path(), here);
    if (c.loads) {
      EXPECT_TRUE(r.failures.empty()) << r.failures.front();
      EXPECT_EQ(r.loaded, 1);
    } else {
      ASSERT_EQ(r.failures.size(), 1u);
      EXPECT_NE(r.failures[0].find(fs::path(c.file).filename().string()), std::string::npos) << r.failures[0];
      EXPECT_EQ(r.loaded, 0);
    }
  }
}
}  // namespace

namespace {
TEST(ReturningProfile, EverySaveAndPaletteGroupLoadsWithTheGamesOwnLoaders) {
  TempWorkingDir temp;
  const fs::path game = fs::path(temp.path()) / "game";
  ASSERT_EQ(makeGameFolder(BRASSWICK_GAME_DIR, game), "");
  writeReturningProfile(game, MONKEY_FIXTURES);
  const SaveCheckResult saves = checkProfileSaves(game);
  EXPECT_TRUE(saves.failures.empty()) << saves.failures.front();
  EXPECT_EQ(saves.loaded, 22);  // eleven puzzles, working and last successful

  const fs::path here = fs::current_path();
  fs::current_path(game);
  const int profile = activeProfile;
  activeProfile = 0;
  loadCustomGroups();
  std::vector<std::pair<std::string, size_t>> groups;
  for (const CustomGroup& g : customGroups) groups.push_back({g.name, g.set.modules.size()});
  customGroups.clear();
  activeProfile = profile;
  fs::current_path(here);
  // The counter (a Latch and an Adder in a loop, a Number, a Writer) first.
  const char* const expected[] = {"Counter", "Latch pair", "Accumulator", "Mux"};
  ASSERT_EQ(groups.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(groups[i].first, expected[i]);
    EXPECT_GT(groups[i].second, 1u);
  }
  EXPECT_EQ(groups[0].second, 4u);
}
}  // namespace
