#include "saves/palette_groups.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "model/memory.h"
#include "model/module.h"
#include "platform/filesystem.h"
#include "saves/file_utils.h"
#include "saves/machine_file.h"
#include "saves/profiles.h"
#include "base/log.h"
#include "base/utf8_text.h"

std::vector<CustomGroup> customGroups;

namespace {

const std::string groupNamePrefix = "GROUP NAME: ";

// The end marker a removal leaves just past the last group: a single line end
// and nothing else. It holds no group, so it may be written over.
bool isEndMarker(const std::string& path) {
  std::string text;
  {
    std::ifstream in = openForReading(path);
    if (!in.is_open()) return false;  // a folder or the like is no marker
    char buffer[4];
    in.read(buffer, sizeof buffer);
    text.assign(buffer, size_t(in.gcount()));
  }
  return text.empty() || text == "\n" || text == "\r\n" || text == "\r";
}

bool isModuleStartLine(const std::string& line) {
  return line.rfind("-MODULE ", 0) == 0 && line.size() > 15 &&
         line.compare(line.size() - 7, 7, " START-") == 0;
}
bool isModuleEndLine(const std::string& line) {
  return line.rfind("-MODULE ", 0) == 0 && line.size() > 13 && line.compare(line.size() - 5, 5, " END-") == 0;
}

// The name comes only from a name line outside every module section, so a
// module named "GROUP NAME: x" can't rename its group. It is cut as a typed
// name is: a longer one (a file from elsewhere) can't be drawn under a slot.
std::optional<std::string> readGroupName(const std::string& path) {
  std::ifstream in = openForReading(path);
  std::string line;
  bool inModule = false;
  LineReader lines(in);
  while (lines.next(line)) {
    if (isModuleStartLine(line)) {
      inModule = true;
    } else if (isModuleEndLine(line)) {
      inModule = false;
    } else if (!inModule && line.rfind(groupNamePrefix, 0) == 0) {
      // A name that is empty once cut (stray bytes only) keeps the default.
      std::string name = cutUtf8(line.substr(groupNamePrefix.size(), maxGroupNameLength + 1), maxGroupNameLength);
      if (name.empty()) return std::nullopt;
      return name;
    }
  }
  return std::nullopt;
}

// What one group file number holds.
enum class Found { nothing, endMarker, noModules, group, movedAside, blocked };
struct GroupFile {
  Found found = Found::nothing;
  CustomGroup group;
  bool named = false;  // the file had a name line
  bool link = false;   // the number's entry is a link to what was read
};

// Reads one group file. An unreadable file is moved aside; one that can't be
// (a folder, a pipe, a failed rename) is blocked: left as it stands.
GroupFile readGroupFile(int index) {
  GroupFile file;
  file.group.index = index;
  file.group.name = defaultGroupName(index);
  const std::string path = customGroupPath(index);
  if (!fileExists(path)) return file;
  file.link = platform::pathIsLink(path);
  ModuleList modules;
  int clockPeriod = 1;
  Memory memory;
  ConstContext context{&memory, 0, false, 1};
  std::string error = readMachineFile(modules, clockPeriod, path, context);
  if (!error.empty()) {
    if (isEndMarker(path)) {
      file.found = Found::endMarker;
      return file;
    }
    std::printf("Loading error for group %d: '%s'\n", index, error.c_str());
    file.found = moveAsideBadProfileFile(path, error) ? Found::movedAside : Found::blocked;
    return file;
  }
  if (modules.empty()) {
    file.found = Found::noModules;
    return file;
  }
  if (std::optional<std::string> name = readGroupName(path)) {
    file.group.name = *name;
    file.named = true;
  }
  // The loaded modules are the group's own; a copy would bring numbers into
  // range and lose what the file holds.
  file.group.set.wires = ModuleSet(modules).wires;
  file.group.set.modules = std::move(modules);
  file.found = Found::group;
  return file;
}

// What this session knows of the group files. held: the numbers it read a
// group or end marker from, or wrote, with the text each holds now. A group
// file read in another form than the game writes (a module moved onto the
// grid, a name line missing) holds the text the game would write for what
// was read: it loads as that group, so it is left as the player made it until
// that group is edited or moved. blocked: numbers the load found taken by
// something that can't be read or moved aside; no group file goes there.
// looked: a load has looked at every number below maxGroupFiles, so one
// neither held nor blocked held no group.
std::map<int, std::string> held;
std::set<int> blocked;
bool looked = false;
// Groups the last load found away from their numbers, not yet rewritten.
int movesPending = 0;
// Numbers whose entry the last load found to be a link. What a link reads
// may be another number's file, which a write there would change under it;
// so before this session changes anything in the folder, each becomes a file
// of its own holding the bytes it read. A link is never written through.
std::set<int> links;
// Numbers holding a group the last load read in another form than the
// game's and found away from its number: once the group is written at its
// number, the player's text there is kept aside, not written over.
std::set<int> playerForms;

const std::string endMarkerText = "\n";

// Whether anything past the number just after the last group holds more
// than that one end marker: old copies a renumbering left, which a load
// would show again.
bool copiesPast(int end) {
  return std::any_of(held.lower_bound(end), held.end(),
                     [&](const auto& file) { return file.first > end || file.second != endMarkerText; });
}

// Where a write may go: what this session read or wrote, what the load
// found without a group, or a missing file or end marker. Anything else may
// be a group this session never read.
bool mayReplace(int number) {
  if (held.count(number) > 0) return true;
  if (looked && number < maxGroupFiles && blocked.count(number) == 0) return true;
  const std::string path = customGroupPath(number);
  return !fileExists(path) || isEndMarker(path);
}

// Writes one group file where it may go; true when written. index names the
// group in what is logged.
bool writeGroupFile(int index, int number, const std::string& text) {
  const std::string path = customGroupPath(number);
  if (number >= maxGroupFiles) {
    logRefusal("Not saving custom group " + std::to_string(index) + ": " + path + " is past the " +
               std::to_string(maxGroupFiles) + " files a load reads");
    return false;
  }
  if (!mayReplace(number)) {
    logRefusal("Not saving custom group " + std::to_string(index) + ": " + path +
               " holds something this session did not read, and is kept");
    return false;
  }
  std::string reason;
  const std::string error = writeFileAtomically(path, text, "", &reason);
  if (!error.empty()) {
    std::printf("Error saving custom group %d: '%s'\n", index, error.c_str());
    logRefusal("Error saving custom group " + std::to_string(index) + ": " + error + " (" + reason + ")");
    return false;
  }
  held[number] = text;
  return true;
}

// Whether the file holds exactly text; reads no more than text's length and
// a byte, whatever the file's size.
bool fileHolds(const std::string& path, const std::string& text) {
  std::ifstream in = openForReading(path);
  if (!in.is_open()) return false;
  std::string found(text.size() + 1, '\0');
  in.read(found.data(), std::streamsize(found.size()));
  found.resize(size_t(in.gcount()));
  return found == text;
}

// The bytes of a file, read through a link; nothing when it can't be read.
std::optional<std::string> bytesOf(const std::string& path) {
  std::ifstream in = openForReading(path);
  if (!in.is_open()) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

// Turns every link the load found into a file of its own with the bytes it
// reads, so a write to the file it names changes nothing it holds. True when
// none is left; a failure is logged and the folder is left as it is.
bool replaceLinks() {
  for (auto it = links.begin(); it != links.end(); it = links.erase(it)) {
    const std::string path = customGroupPath(*it);
    if (!platform::pathIsLink(path)) continue;
    const std::optional<std::string> bytes = bytesOf(path);
    if (!bytes) {
      // Its file went away since the load: nothing is known to stand here.
      held.erase(*it);
      if (std::remove(path.c_str()) == 0) continue;
      logRefusal("Error removing the link " + path + " in the palette (" + std::strerror(errno) + ")");
      return false;
    }
    std::string reason;
    if (const std::string error = writeFileAtomically(path, *bytes, "", &reason); !error.empty()) {
      logRefusal("Error replacing the link " + path + " in the palette with its file: " + withReason(error, reason));
      return false;
    }
  }
  return true;
}

// Moves the player's own text of a group the load rewrote elsewhere out of
// the way of a write or removal at its number. True when nothing of the
// player's stands there any more.
bool keepPlayerForm(int number) {
  if (playerForms.count(number) == 0) return true;
  const std::string path = customGroupPath(number);
  const std::string aside = path + ".bad";
  if (const int error = platform::renamePath(path, aside); error == 0) {
    logLine("Kept " + path + " as " + aside + ": its group, as the game reads it, moved to a lower number");
  } else if (fileExists(path)) {
    logRefusal("Error keeping " + path + " aside as " + aside + " (" + std::strerror(error) + ")");
    return false;
  }
  playerForms.erase(number);
  held.erase(number);
  return true;
}

// The file number of each place in a list of count groups: the numbers in
// order, past the blocked ones; and the number just past the last.
std::vector<int> fileNumbers(int count) {
  std::vector<int> numbers;
  for (int number = 0; int(numbers.size()) <= count; ++number) {
    if (blocked.count(number) == 0) numbers.push_back(number);
  }
  return numbers;
}

// Brings the files in line with the list. A group's index is its place, and
// its file the place's number. Places only ever move down, and a load finds
// each group at or past its number, so every copy of a group is at its number
// or past it: written in place order, stopping at the first write that
// fails, a group's file never holds the only copy of another. (A link could
// read a lower number's file; none is left by the first change.) Once every
// group is in place, an end marker follows the last and the old copies past
// it go, or the next load would show them twice.
void syncGroupFiles() {
  const int count = int(customGroups.size());
  const std::vector<int> numbers = fileNumbers(count);
  for (int at = 0; at < count; ++at) customGroups[size_t(at)].index = at;
  // Before each change to the folder; the links go at the first.
  auto mayChange = [](int number) { return replaceLinks() && keepPlayerForm(number); };
  for (int at = 0; at < count; ++at) {
    const std::string text = customGroupFileText(customGroups[size_t(at)]);
    const int number = numbers[size_t(at)];
    if (auto it = held.find(number); it != held.end() && it->second == text) continue;
    if (!mayChange(number) || !writeGroupFile(at, number, text)) return;
  }
  if (movesPending > 0) {
    logLine("Renumbered the palette groups: " + std::to_string(movesPending) +
            " moved up past unreadable, missing or empty files");
    movesPending = 0;
  }
  const int end = numbers.back();
  if (!copiesPast(end)) return;
  if (auto it = held.find(end); it == held.end() || it->second != endMarkerText) {
    if (!mayChange(end) || !writeGroupFile(count, end, endMarkerText)) return;
  }
  for (auto it = held.upper_bound(end); it != held.end();) {
    const int number = it->first;
    if (!mayChange(number)) return;
    if (held.count(number) == 0) {  // kept aside
      it = held.upper_bound(number);
      continue;
    }
    const std::string path = customGroupPath(number);
    const int failed = std::remove(path.c_str()) == 0 ? 0 : errno;
    if (failed != 0 && fileExists(path)) {
      logRefusal("Error removing the old copy " + path + " of a custom group (" + std::strerror(failed) + ")");
      ++it;
      continue;
    }
    it = held.erase(it);
  }
}

}  // namespace

std::string customGroupPath(int index) {
  return getProfileDir(-1) + "palette/group-" + std::to_string(index) + ".mgrlv";
}

std::string defaultGroupName(int index) { return "Group " + std::to_string(index + 1); }

std::string CustomGroup::displayName() const { return set.modules.empty() ? "(Empty)" : name; }

std::set<std::shared_ptr<Module>> CustomGroup::paste(int puzzle, const ConstContext& context, const ModuleList& target,
                                                     int x, int y) const {
  return set.paste(puzzle, context, target, x, y);
}

void CustomGroup::rename(const std::string& newName) {
  name = newName.empty() ? defaultGroupName(index) : cutUtf8(newName, maxGroupNameLength);
  save();
}

std::string customGroupFileText(const CustomGroup& group) {
  // Written straight from the stored set: pasting it first would rename and
  // re-clamp the modules on their way to disk.
  std::map<std::pair<int, int>, std::pair<int, int>> links;
  for (const ModuleSetWire& wire : group.set.wires) {
    links[{wire.destinationModule, wire.destinationPort}] = {wire.sourceModule, wire.sourcePort};
  }
  std::string text = machineFileText(group.set.modules, 1, [&](int m, int p) -> std::optional<std::pair<int, int>> {
    auto it = links.find({m, p});
    if (it == links.end()) return std::nullopt;
    return it->second;
  });
  return text + groupNamePrefix + group.name + "\n";
}

void CustomGroup::save() const {
  // A group of the list goes where its place puts it, with the groups before
  // it; one outside the list (read on its own) at its index's number.
  const std::less<const CustomGroup*> before;
  if (!customGroups.empty() && !before(this, &customGroups.front()) && !before(&customGroups.back(), this)) {
    syncGroupFiles();
    return;
  }
  if (index >= 0) writeGroupFile(index, fileNumbers(index)[size_t(index)], customGroupFileText(*this));
}

CustomGroup loadCustomGroup(int index) {
  GroupFile file = readGroupFile(index);
  if (file.found == Found::group) return std::move(file.group);
  CustomGroup empty;
  empty.index = index;
  empty.name = defaultGroupName(index);
  return empty;
}

void loadCustomGroups() {
  customGroups.clear();
  held.clear();
  blocked.clear();
  links.clear();
  playerForms.clear();
  movesPending = 0;
  // Nothing a load finds ends the scan: groups past a gap, an unreadable
  // file, an end marker or a folder are the player's, left there by a
  // renumbering that was cut short or by hand.
  std::vector<int> from;
  for (int number = 0; number < maxGroupFiles; ++number) {
    GroupFile file = readGroupFile(number);
    if (file.found == Found::blocked) blocked.insert(number);
    if (file.link && (file.found == Found::endMarker || file.found == Found::group)) links.insert(number);
    if (file.found == Found::endMarker) held[number] = endMarkerText;
    if (file.found != Found::group) continue;
    const int at = int(customGroups.size());
    file.group.index = at;
    if (!file.named) file.group.name = defaultGroupName(at);
    held[number] = customGroupFileText(file.group);
    customGroups.push_back(std::move(file.group));
    from.push_back(number);
  }
  looked = true;
  const std::vector<int> numbers = fileNumbers(int(customGroups.size()));
  for (size_t at = 0; at < from.size(); ++at) {
    if (from[at] == numbers[at]) continue;
    ++movesPending;
    const int number = from[at];
    if (links.count(number) == 0 && !fileHolds(customGroupPath(number), held[number])) playerForms.insert(number);
  }
  // A load writes only to move groups to their numbers or to clear old copies
  // past the last; a group at its own number is left as the player left it.
  if (movesPending > 0 || copiesPast(numbers.back())) syncGroupFiles();
}

void addCustomGroup(const ModuleSet& set) {
  CustomGroup group;
  group.set = set;
  group.index = int(customGroups.size());
  group.name = defaultGroupName(group.index);
  customGroups.push_back(group);
  syncGroupFiles();
}

void removeCustomGroup(int i) {
  if (i < 0 || i >= int(customGroups.size())) return;
  customGroups.erase(customGroups.begin() + i);
  syncGroupFiles();
}
