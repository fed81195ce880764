// Palette group files: a group that loads is left as it was by the load, and
// once edited saves and reloads the same; one that doesn't load is moved aside
// byte for byte, and the list goes on without it.
#include "fuzz_support.h"
#include "saves/palette_groups.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUpFuzzing();
  startInput();
  const std::string text = inputText(data, size);
  const std::string path = customGroupPath(0);
  writeFile(path, text);
  loadCustomGroups();
  if (customGroups.empty()) {
    // An empty list: the file held no modules (an end marker or an empty
    // machine stays), or it was unreadable and was moved aside.
    if (!exists(path)) requireMovedAside(path, text);
    return 0;
  }
  require(customGroups.size() == 1, "one file gave several groups");
  require(readFile(path) == text, "a load rewrote a group at its own number");
  // An edit writes the game's form, which loads as the same group.
  customGroups[0].rename(customGroups[0].name == "Fuzzed" ? "Fuzzed 2" : "Fuzzed");
  const std::string first = readFile(path);
  require(first == customGroupFileText(customGroups[0]), "an edit did not write the group");
  loadCustomGroups();
  require(customGroups.size() == 1, "a saved group does not load again");
  require(customGroupFileText(customGroups[0]) == first, "a group does not save the same text after a reload");
  customGroups[0].save();
  require(readFile(path) == first, "a group does not save the same text after a reload");
  return 0;
}
