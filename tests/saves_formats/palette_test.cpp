#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "machine_fixture.h"
#include "profile_fixture.h"
#include "saves/machine_file.h"
#include "saves/palette_groups.h"

namespace {

class Palette : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    customGroups.clear();
  }
  void TearDown() override {
    setWriteFailureRule(nullptr);
    customGroups.clear();
    ProfileTest::TearDown();
  }
  static std::string path(int i) { return "profiles/profile0/palette/group-" + std::to_string(i) + ".mgrlv"; }
  static ModuleSet groupOf(const std::string& name) {
    ModuleList m = sampleMachine();
    m[0]->name = name;
    return ModuleSet(m);
  }
};

TEST_F(Palette, AddWritesTheGroupFileAndLoadsBack) {
  loadCustomGroups();
  EXPECT_TRUE(customGroups.empty());
  EXPECT_FALSE(std::filesystem::exists("profiles"));
  addCustomGroup(groupOf("Number"));
  const std::string text = readWholeFile(path(0));
  EXPECT_EQ(text, machineFileText(sampleMachine(), 1) + "GROUP NAME: Group 1\n");
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 1u);
  EXPECT_EQ(customGroups[0].name, "Group 1");
  EXPECT_EQ(customGroups[0].set.modules.size(), 4u);
  EXPECT_EQ(customGroups[0].set.wires.size(), 2u);
  customGroups[0].save();
  EXPECT_EQ(readWholeFile(path(0)), text);
}

TEST_F(Palette, SavingKeepsNamesAndConfigurations) {
  ModuleList m;
  m.push_back(Module::create(kAdderKind, 0, 0, nullptr, "Adder"));
  m.push_back(Module::create(kAdderKind, 64, 0, nullptr, "Adder"));  // the same name twice
  m.push_back(Module::create(kNumberKind, 128, 0, makeNumericValue(99), "Big"));
  const std::string machine = machineFileText(m, 1);
  writeWholeFile(path(0), machine + "GROUP NAME: Mine\n");
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 1u);
  customGroups[0].rename("Renamed");
  EXPECT_EQ(readWholeFile(path(0)), machine + "GROUP NAME: Renamed\n");
}

TEST_F(Palette, RemoveRenumbersAndLeavesAnEndMarker) {
  for (const char* name : {"a", "b", "c"}) addCustomGroup(groupOf(name));
  customGroups[2].rename("Third");
  removeCustomGroup(1);
  EXPECT_EQ(readWholeFile(path(2)), "\n");
  const std::string second = readWholeFile(path(1));
  EXPECT_EQ(second.substr(second.size() - 18), "GROUP NAME: Third\n");
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 2u);
  EXPECT_EQ(customGroups[1].name, "Third");
  EXPECT_EQ(customGroups[1].index, 1);
  EXPECT_FALSE(fileExists(path(2) + ".bad"));  // the end marker is not a bad file
  customGroups[0].rename("");
  EXPECT_EQ(customGroups[0].name, "Group 1");
}

TEST_F(Palette, GroupNamesComeOnlyFromOutsideModuleSections) {
  const std::string machine = machineFileText({Module::create(kAdderKind, 0, 0, nullptr, "GROUP NAME: Fake")}, 1);
  writeWholeFile(path(0), machine);
  writeWholeFile(path(1), machine + "GROUP NAME: Real \xC3\xA9\r\n");
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 2u);
  EXPECT_EQ(customGroups[0].name, "Group 1");
  EXPECT_EQ(customGroups[1].name, "Real \xC3\xA9");
  EXPECT_EQ(customGroups[1].displayName(), "Real \xC3\xA9");
  EXPECT_EQ(CustomGroup{}.displayName(), "(Empty)");
}

TEST_F(Palette, ABadGroupIsMovedAsideAndLaterGroupsMoveUp) {
  for (const char* name : {"a", "b", "c"}) addCustomGroup(groupOf(name));
  customGroups[2].rename("Last");
  writeWholeFile(path(1), "scribbles\n");
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 2u);
  EXPECT_EQ(readWholeFile(path(1) + ".bad"), "scribbles\n");
  EXPECT_EQ(customGroups[1].name, "Last");
  EXPECT_EQ(readWholeFile(path(2)), "\n");
  loadCustomGroups();
  EXPECT_EQ(customGroups.size(), 2u);
  addCustomGroup(groupOf("d"));
  loadCustomGroups();
  EXPECT_EQ(customGroups.size(), 3u);
}

TEST_F(Palette, AGroupWithAModuleOutsideItsRangeStaysInThePalette) {
  const std::string text = "0451\n0.08\n-MODULE 0 START-\n7 (Input Selector)\n8,0\nNAME: Pick\n-CONFIG START-\n3 12\n"
                           "-CONFIG END-\n-MODULE 0 END-\nGROUP NAME: Shared\n";
  writeWholeFile(path(0), text);
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 1u);
  EXPECT_EQ(customGroups[0].name, "Shared");
  EXPECT_EQ(customGroups[0].set.modules[0]->logic->configValue()->int_value(), 8);
  EXPECT_FALSE(fileExists(path(0) + ".bad"));
  EXPECT_EQ(readWholeFile(path(0)), text);  // the player's text, not what the load made of it

  // Past a gap the load moves it down in the game's form, and keeps the
  // player's text aside.
  TempWorkingDir gap;
  writeWholeFile(path(1), text);
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 1u);
  EXPECT_EQ(readWholeFile(path(0)), customGroupFileText(customGroups[0]));
  EXPECT_EQ(readWholeFile(path(1)), "\n");
  EXPECT_EQ(readWholeFile(path(1) + ".bad"), text);
}

// A group file the loader had to repair, or written in another form than
// the game's, is the player's text: a load leaves it as it stands, shows the
// group once, and an edit of another group leaves it too. Only an edit of that
// group writes it in the game's form.
TEST_F(Palette, ALoadLeavesARepairedGroupFileAsThePlayerLeftIt) {
  const std::string game = machineFileText(sampleMachine(), 1) + "GROUP NAME: Mine\n";
  auto changed = [&](const std::string& from, const std::string& to) {
    std::string text = game;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  std::string crlf;
  for (char c : game) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"a module off the grid", changed("160,32\n", "168,30\n")},
      {"a configuration out of range", changed("-CONFIG START-\n3 3\n", "-CONFIG START-\n3 12\n")},
      {"an unreadable configuration", changed("-CONFIG START-\n3 3\n", "-CONFIG START-\nthree\n")},
      {"a wire bend off the grid", changed("Port 0: 120,56\n", "Port 0: 117,59\n")},
      {"a wire bend past the board", changed("Port 0: 120,56\n", "Port 0: 120,99999999\n")},
      {"an unreadable bend line", changed("Port 0: 120,56\n", "Port zero\n")},
      {"an unreadable link line", changed("port #2 <- module #0 port #0\n", "port #2 <- module\n")},
      {"no name line", changed("GROUP NAME: Mine\n", "")},
      {"CR LF line ends", crlf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempWorkingDir folder;
    writeWholeFile(path(0), c.text);
    selectStoredProfile();  // as the game starts
    ASSERT_EQ(customGroups.size(), 1u);
    EXPECT_EQ(readWholeFile(path(0)), c.text);
    addCustomGroup(groupOf("x"));
    customGroups[1].rename("Other");
    loadCustomGroups();
    ASSERT_EQ(customGroups.size(), 2u);
    EXPECT_EQ(customGroups[1].name, "Other");
    EXPECT_EQ(readWholeFile(path(0)), c.text);
    EXPECT_FALSE(fileExists(path(0) + ".bad"));
    customGroups[0].rename("Edited");
    EXPECT_EQ(readWholeFile(path(0)), customGroupFileText(customGroups[0]));
    loadCustomGroups();
    ASSERT_EQ(customGroups.size(), 2u);
    EXPECT_EQ(customGroups[0].name, "Edited");
  }
}

// Group files as a returning player's folder may hold them, one letter per
// number: G a readable group, R one the loader repairs (a module off the
// grid), L a link to another number's G or R file (nothing without one), B an
// unreadable file, M an end marker, E a machine file without modules, _ no
// file, F a folder (which can't be moved aside). Each group is known by the
// name of its first module.
class PaletteFolder : public Palette {
 protected:
  // Writes the layout; the groups' identities in number order.
  std::vector<std::string> plant(const std::string& layout) {
    std::vector<std::string> groups;
    for (size_t i = 0; i < layout.size(); ++i) {
      const int n = int(i);
      switch (layout[i]) {
        case 'G':
        case 'R': {
          const std::string id = "g" + std::to_string(n);
          ModuleList m = sampleMachine();
          m[0]->name = id;
          std::string text = machineFileText(m, 1) + "GROUP NAME: Named " + std::to_string(n) + "\n";
          if (layout[i] == 'R') text.replace(text.find("160,32\n"), 7, "168,30\n");
          writeWholeFile(path(n), text);
          groups.push_back(id);
          break;
        }
        case 'L': {
          std::vector<int> targets;
          for (size_t t = 0; t < layout.size(); ++t) {
            if (t != i && (layout[t] == 'G' || layout[t] == 'R')) targets.push_back(int(t));
          }
          if (targets.empty()) break;
          const int target = targets[i % targets.size()];
          std::filesystem::create_directories("profiles/profile0/palette");
          std::filesystem::create_symlink("group-" + std::to_string(target) + ".mgrlv", path(n));
          groups.push_back("g" + std::to_string(target));
          break;
        }
        case 'B': writeWholeFile(path(n), badText(n)); break;
        case 'M': writeWholeFile(path(n), "\n"); break;
        case 'E': writeWholeFile(path(n), machineFileText({}, 1) + "GROUP NAME: Nothing\n"); break;
        case 'F': std::filesystem::create_directories(path(n) + "/inside"); break;
        default: break;
      }
    }
    return groups;
  }
  // How many of the layout's letters c stand before the place-th number
  // they leave free.
  static int countBelow(const std::string& layout, char c, int place) {
    int skipped = 0;
    for (size_t n = 0; n < layout.size() && int(n) <= place + skipped; ++n) skipped += layout[n] == c;
    return skipped;
  }
  static std::string badText(int n) { return "scribbles " + std::to_string(n) + "\n"; }
  static std::vector<std::string> shown() {
    std::vector<std::string> ids;
    for (const CustomGroup& group : customGroups) ids.push_back(group.set.modules.at(0)->name);
    return ids;
  }
  // Sessions of adds, renames, removes and reloads on random folders of
  // these letters, with writes failing now and then.
  void randomSessions(const std::string& letters, unsigned seeds) {
    for (unsigned seed = 1; seed <= seeds; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      TempWorkingDir folder;
      std::mt19937 random(seed);
      auto below = [&](int n) { return int(random() % unsigned(n)); };
      std::string layout;
      for (int n = below(8); n > 0; --n) layout += letters[size_t(below(int(letters.size())))];
      SCOPED_TRACE("layout " + layout);
      plant(layout);
      int next = 0;
      std::vector<std::string> list;  // what the palette shows
      std::set<std::string> kept;     // on disk and not removed since
      auto check = [&](const std::string& step) {
        const std::map<std::string, std::vector<int>> disk = onDisk();
        for (const std::string& id : list) {
          if (kept.count(id) > 0) {
            EXPECT_EQ(disk.count(id), 1u) << id << " lost after " << step;
          }
          if (disk.count(id) > 0) kept.insert(id);
        }
      };
      // A load may show a group twice (a copy a failed write left); each is
      // known by where it first shows.
      auto firstOfEach = [&](const std::vector<std::string>& ids) {
        std::vector<std::string> first;
        for (const std::string& id : ids) {
          if (kept.count(id) > 0 && std::find(first.begin(), first.end(), id) == first.end()) first.push_back(id);
        }
        return first;
      };
      auto reload = [&](const std::string& step) {
        loadCustomGroups();
        EXPECT_EQ(firstOfEach(shown()), firstOfEach(list)) << "after " << step;
        list = shown();
        kept.clear();
        check(step);
      };
      setWriteFailureRule([&] { return below(4) == 0; });
      reload("the first load");
      for (int step = 0; step < 40 && !HasFailure(); ++step) {
        const int kind = below(10);
        std::string what;
        if (kind < 4 || list.empty()) {
          const std::string id = "g" + std::to_string(100 + next++);
          what = "adding " + id;
          addCustomGroup(groupOf(id));
          list.push_back(id);
        } else if (kind < 6) {
          const int at = below(int(list.size()));
          what = "renaming " + list[size_t(at)];
          customGroups[size_t(at)].rename("R" + std::to_string(step));
        } else if (kind < 9) {
          const int at = below(int(list.size()));
          const std::string id = list[size_t(at)];
          what = "removing " + id;
          removeCustomGroup(at);
          list.erase(list.begin() + at);
          if (std::find(list.begin(), list.end(), id) == list.end()) kept.erase(id);
        } else {
          what = "reloading";
          reload(what);
          continue;
        }
        ASSERT_EQ(shown(), list) << what;
        check(what);
      }
      setWriteFailureRule(nullptr);
      addCustomGroup(groupOf("gEnd"));
      list.push_back("gEnd");
      loadCustomGroups();
      EXPECT_EQ(shown(), list);
      std::map<std::string, std::vector<int>> once;
      for (size_t i = 0; i < list.size(); ++i) once[list[i]].push_back(int(i) + countBelow(layout, 'F', int(i)));
      EXPECT_EQ(onDisk(), once);
    }
  }
  // Every group identity held by a group file on disk, with its numbers.
  static std::map<std::string, std::vector<int>> onDisk() {
    std::map<std::string, std::vector<int>> where;
    if (!std::filesystem::is_directory("profiles/profile0/palette")) return where;
    for (const auto& entry : std::filesystem::directory_iterator("profiles/profile0/palette")) {
      const std::string file = entry.path().filename().string();
      if (!entry.is_regular_file() || !file.starts_with("group-") || !file.ends_with(".mgrlv")) continue;
      const int n = std::stoi(file.substr(6));
      const std::string text = readWholeFile(entry.path().string());
      for (size_t at = text.find("NAME: "); at != std::string::npos; at = text.find("NAME: ", at + 1)) {
        const std::string name = text.substr(at + 6, text.find('\n', at) - at - 6);
        if (name.size() > 1 && name[0] == 'g') where[name].push_back(n);
      }
    }
    for (auto& [name, numbers] : where) std::sort(numbers.begin(), numbers.end());
    return where;
  }
};

TEST_F(PaletteFolder, ReadableGroupsSurviveUnreadableNeighbours) {
  struct Case {
    const char* layout;
    int endAt;  // where an end marker stands after the load (-1: none)
  } cases[] = {
      {"BGBG", 2}, {"GBBG", 2}, {"BBGG", 2}, {"GGB", -1}, {"B", -1},
      {"G_G", 2},   // a number missing in the middle
      {"GMG", 2},   // a group past an end marker, as a renumbering cut short left it
      {"GM_G", 2},  // what the first of these layouts used to become
      {"GEG", 2},   // a file without modules
      {"GGM", 2},   // nothing to renumber
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TempWorkingDir folder;
    const std::vector<std::string> groups = plant(c.layout);
    loadCustomGroups();
    EXPECT_EQ(shown(), groups);
    for (size_t i = 0; i < customGroups.size(); ++i) {
      EXPECT_EQ(customGroups[i].index, int(i));
      EXPECT_EQ(customGroups[i].name, "Named " + groups[i].substr(1));  // each keeps its name
    }
    // On disk: each unreadable file kept aside, the groups at 0..k-1 in
    // order, an end marker after them and no other copy.
    for (size_t i = 0; c.layout[i] != '\0'; ++i) {
      if (c.layout[i] == 'B') {
        EXPECT_EQ(readWholeFile(path(int(i)) + ".bad"), badText(int(i))) << i;
      }
    }
    std::map<std::string, std::vector<int>> expected;
    for (size_t i = 0; i < groups.size(); ++i) expected[groups[i]] = {int(i)};
    EXPECT_EQ(onDisk(), expected);
    if (c.endAt >= 0) {
      EXPECT_EQ(readWholeFile(path(c.endAt)), "\n");
    }
    loadCustomGroups();
    EXPECT_EQ(shown(), groups);

    // Adding, renaming and removing in the same session never writes over a
    // group: every one is still there on the next load.
    for (const char* id : {"x", "y", "z"}) addCustomGroup(groupOf(id));
    if (!groups.empty()) customGroups[0].rename("Renamed");
    removeCustomGroup(int(groups.size()));  // "x"
    loadCustomGroups();
    std::vector<std::string> after = groups;
    after.insert(after.end(), {"y", "z"});
    EXPECT_EQ(shown(), after);
    if (!groups.empty()) {
      EXPECT_EQ(customGroups[0].name, "Renamed");
    }
  }
}

// A file that can't be moved aside (a folder) keeps its number and ends
// nothing: the groups past it are shown, and the list's files skip it, so
// the groups added or moved in the session are shown at the next load too.
TEST_F(PaletteFolder, AFolderWhereAGroupBelongsEndsNothing) {
  plant("GFGG");
  loadCustomGroups();
  EXPECT_EQ(shown(), (std::vector<std::string>{"g0", "g2", "g3"}));
  for (const char* id : {"x", "y"}) addCustomGroup(groupOf(id));
  loadCustomGroups();
  EXPECT_EQ(shown(), (std::vector<std::string>{"g0", "g2", "g3", "x", "y"}));
  removeCustomGroup(0);
  customGroups[0].rename("Moved");
  loadCustomGroups();
  EXPECT_EQ(shown(), (std::vector<std::string>{"g2", "g3", "x", "y"}));
  EXPECT_EQ(customGroups[0].name, "Moved");
  EXPECT_TRUE(std::filesystem::is_directory(path(1) + "/inside"));
  EXPECT_EQ((onDisk()["g2"]), std::vector<int>{0});
  EXPECT_EQ((onDisk()["g3"]), std::vector<int>{2});
  EXPECT_EQ(readWholeFile(path(5)), "\n");
}

// A renumbering that can't write leaves the groups in their files, shown for
// the session; the next edit that can write puts them in place.
TEST_F(PaletteFolder, ARenumberingThatCannotWriteLeavesTheGroupsInTheirFiles) {
  plant("BBGG");
  setSimulateWriteFailure(true);
  loadCustomGroups();
  EXPECT_EQ(shown(), (std::vector<std::string>{"g2", "g3"}));
  EXPECT_EQ(onDisk(), (std::map<std::string, std::vector<int>>{{"g2", {2}}, {"g3", {3}}}));
  setSimulateWriteFailure(false);
  addCustomGroup(groupOf("x"));
  EXPECT_EQ(onDisk(), (std::map<std::string, std::vector<int>>{{"g2", {0}}, {"g3", {1}}}));
  EXPECT_EQ(readWholeFile(path(3)), "\n");
  loadCustomGroups();
  EXPECT_EQ(shown(), (std::vector<std::string>{"g2", "g3", "x"}));
}

// Files from the scanned numbers on are never read, and no group goes there:
// the next load would not show it.
TEST_F(PaletteFolder, NoGroupGoesPastTheScannedNumbers) {
  plant("G");
  const std::string far = machineFileText(sampleMachine(), 1) + "GROUP NAME: Far\n";
  writeWholeFile(path(maxGroupFiles), far);
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 1u);
  for (int i = 1; i < maxGroupFiles; ++i) customGroups.push_back(CustomGroup{groupOf("n"), "N", i});
  addCustomGroup(groupOf("x"));  // the list's 501st
  EXPECT_EQ(customGroups.size(), size_t(maxGroupFiles) + 1);  // shown for the session
  EXPECT_TRUE(fileExists(path(maxGroupFiles - 1)));
  EXPECT_EQ(readWholeFile(path(maxGroupFiles)), far);
  EXPECT_FALSE(fileExists(path(maxGroupFiles + 1)));
  EXPECT_TRUE(logHas("Not saving custom group 500: " + path(maxGroupFiles) + " is past the 500 files a load reads"));
}

// The disk fills while the player adds and removes: the group saved before
// that (b) and the one shown while it was full (c) are still there once space
// comes back, and an add never takes a number another group holds.
TEST_F(PaletteFolder, AFullDiskLosesNoGroup) {
  loadCustomGroups();
  for (const char* id : {"ga", "gb"}) addCustomGroup(groupOf(id));
  setSimulateWriteFailure(true);
  addCustomGroup(groupOf("gc"));
  removeCustomGroup(0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"gb", "gc"}));
  EXPECT_EQ(customGroups[1].index, 1);
  EXPECT_EQ(onDisk(), (std::map<std::string, std::vector<int>>{{"ga", {0}}, {"gb", {1}}}));
  setSimulateWriteFailure(false);
  customGroups[1].rename("C");
  addCustomGroup(groupOf("gd"));
  loadCustomGroups();
  EXPECT_EQ(shown(), (std::vector<std::string>{"gb", "gc", "gd"}));
  EXPECT_EQ(customGroups[1].name, "C");
}

// A link where a group file belongs reads another file, maybe another
// number's: this session never counts on it holding the group, replaces it
// with a file of its own before writing past it, and never writes through it.
TEST_F(PaletteFolder, ALinkedGroupFileIsReplacedNeverWrittenThrough) {
  for (int removed : {0, 1}) {
    SCOPED_TRACE("removing entry " + std::to_string(removed));
    TempWorkingDir folder;
    plant("_G");
    std::filesystem::create_symlink("group-1.mgrlv", path(0));
    loadCustomGroups();
    EXPECT_EQ(shown(), (std::vector<std::string>{"g1", "g1"}));
    EXPECT_TRUE(std::filesystem::is_symlink(path(0)));  // a load leaves it
    removeCustomGroup(removed);
    EXPECT_EQ(shown(), std::vector<std::string>{"g1"});
    EXPECT_FALSE(std::filesystem::is_symlink(path(0)));
    loadCustomGroups();
    EXPECT_EQ(shown(), std::vector<std::string>{"g1"});
  }
  // A link may read a lower number's file, which an edit writes over. Every
  // first edit of these folders, with each of its writes failing in turn (or
  // none), keeps every group of the folder the palette still shows.
  for (const char* layout : {"GGL", "GLG", "RGL", "GRL", "LGG", "GGLG"}) {
    for (int edit = 0; edit < 8; ++edit) {
      for (int failing = 1; failing <= 6; ++failing) {
        SCOPED_TRACE(std::string(layout) + ", edit " + std::to_string(edit) + ", write " + std::to_string(failing) +
                     " failing");
        TempWorkingDir folder;
        plant(layout);
        loadCustomGroups();
        const int count = int(customGroups.size());
        int writes = 0;
        setWriteFailureRule([&] { return ++writes == failing; });
        if (edit < count) {
          removeCustomGroup(edit);
        } else if (edit < 2 * count) {
          customGroups[size_t(edit - count)].rename("Renamed");
        } else {
          addCustomGroup(groupOf("gx"));
        }
        setWriteFailureRule(nullptr);
        const std::vector<std::string> after = shown();
        loadCustomGroups();
        for (const std::string& id : after) {
          if (id != "gx") EXPECT_EQ(onDisk().count(id), 1u) << id;
        }
      }
    }
  }
  // A link to a file outside the folder, and one at a save's temporary name:
  // neither file changes.
  TempWorkingDir folder;
  const std::string outside = machineFileText(sampleMachine(), 1) + "GROUP NAME: Outside\n";
  writeWholeFile("outside.mgrlv", outside);
  writeWholeFile("elsewhere.txt", "keep\n");
  std::filesystem::create_directories("profiles/profile0/palette");
  std::filesystem::create_symlink("../../../outside.mgrlv", path(0));
  std::filesystem::create_symlink("../../../elsewhere.txt", path(1) + ".tmp");
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 1u);
  customGroups[0].rename("Renamed");
  addCustomGroup(groupOf("x"));
  EXPECT_EQ(readWholeFile("outside.mgrlv"), outside);
  EXPECT_EQ(readWholeFile("elsewhere.txt"), "keep\n");
  EXPECT_FALSE(std::filesystem::is_symlink(path(0)));
  loadCustomGroups();
  ASSERT_EQ(customGroups.size(), 2u);
  EXPECT_EQ(customGroups[0].name, "Renamed");
}

// Random folders and sessions of adds, renames, removes and reloads, with
// writes failing now and then: a group once on disk stays there until the
// player removes it, a reload shows the groups in the list's order, and once
// writes succeed again the files hold exactly the list.
TEST_F(PaletteFolder, NoSequenceOfEditsWithFailingWritesLosesAGroup) { randomSessions("GBMEF_", 60); }

// The same with links among the group files, and groups the loader repairs.
TEST_F(PaletteFolder, NoSequenceOfEditsLosesAGroupAmongLinksAndRepairedFiles) { randomSessions("GBMEF_LR", 60); }
TEST_F(Palette, LoadedNamesAreCutAsTypedOnesAre) {
  struct Case {
    std::string stored;
    std::string loaded;
  } cases[] = {
      {"Short", "Short"},
      {"Eleven char", "Eleven char"},
      {"Twelve chars", "Twelve char"},
      {"\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84", "\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"},  // never half a character
      {std::string(1 << 20, 'n'), std::string(maxGroupNameLength, 'n')},
      {"", "Group 1"},                          // nothing to show: the default
      {std::string(20, '\x80'), "Group 1"},  // stray bytes cut to nothing
  };
  for (const Case& c : cases) {
    writeWholeFile(path(0), machineFileText(sampleMachine(), 1) + "GROUP NAME: " + c.stored + "\n");
    loadCustomGroups();
    ASSERT_EQ(customGroups.size(), 1u);
    EXPECT_EQ(customGroups[0].name, c.loaded) << c.stored.substr(0, 20);
  }
  customGroups[0].rename(std::string(40, 'r'));
  EXPECT_EQ(customGroups[0].name, std::string(maxGroupNameLength, 'r'));
}

}  // namespace
