#include "saves/palette_groups.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "model/memory.h"
#include "model/module.h"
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
};

// Reads one group file. An unreadable file is moved aside; one that can't be
// (a folder, a pipe, a failed rename) is blocked: left as it stands.
GroupFile readGroupFile(int index) {
  GroupFile file;
  file.group.index = index;
  file.group.name = defaultGroupName(index);
  const std::string path = customGroupPath(index);
  if (!fileExists(path)) return file;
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

// The group files this session may replace: the numbers below knownFiles
// were all read by the load (or are the list's own), those in ownedBeyond
// were written past them. Anything else is replaced only when it is missing
// or an end marker, so a group this session never read is never lost.
int knownFiles = 0;
std::set<int> ownedBeyond;

bool mayReplace(int index) {
  if (index < knownFiles || ownedBeyond.count(index) > 0) return true;
  const std::string path = customGroupPath(index);
  return !fileExists(path) || isEndMarker(path);
}

// After a write in a renumbering fails, the files from index on may hold the
// only copy of a group: from then on they are treated as unread.
void distrustFrom(int index) {
  knownFiles = std::min(knownFiles, index);
  ownedBeyond.erase(ownedBeyond.lower_bound(index), ownedBeyond.end());
}

// Writes one group file where mayReplace allows; true when written.
bool writeGroupFile(int index, const std::string& text) {
  const std::string path = customGroupPath(index);
  if (!mayReplace(index)) {
    logLine("Not saving custom group " + std::to_string(index) + ": " + path +
            " holds something this session did not read, and is kept");
    return false;
  }
  std::string reason;
  const std::string error = writeFileAtomically(path, text, "", &reason);
  if (!error.empty()) {
    std::printf("Error saving custom group %d: '%s'\n", index, error.c_str());
    logLine("Error saving custom group " + std::to_string(index) + ": " + error + " (" + reason + ")");
    return false;
  }
  if (index >= knownFiles) ownedBeyond.insert(index);
  return true;
}

bool saveGroup(const CustomGroup& group) { return writeGroupFile(group.index, customGroupFileText(group)); }

// The loaded groups go to the numbers of their places, each read from
// from[place] >= place. Places are written in order, and the old file of each
// holds no group or one already written lower, so an interruption leaves a
// group twice at worst. Then an end marker follows the last group, and the
// old copies past it go, or the next load would show them twice.
void renumberLoadedGroups(const std::vector<int>& from) {
  const int count = int(customGroups.size());
  int moved = 0;
  for (int at = 0; at < count; ++at) {
    if (from[size_t(at)] == at) continue;
    ++moved;
    if (!saveGroup(customGroups[size_t(at)])) {
      // The groups from here on are only in their old files: this session
      // leaves them there.
      customGroups.resize(size_t(at));
      distrustFrom(at);
      return;
    }
  }
  if (moved == 0) return;
  logLine("Renumbered the palette groups: " + std::to_string(moved) + " moved up past unreadable, missing or empty files");
  if (count >= knownFiles) return;  // the next number was not read: nothing of ours is there
  if (!isEndMarker(customGroupPath(count)) && !writeGroupFile(count, "\n")) return;
  for (int at = 0; at < count; ++at) {
    if (from[size_t(at)] > count) std::remove(customGroupPath(from[size_t(at)]).c_str());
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

void CustomGroup::save() const { saveGroup(*this); }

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
  ownedBeyond.clear();
  knownFiles = 0;
  // A gap, an unreadable file, an end marker or a file without modules ends
  // nothing: groups past them are the player's, left there by a renumbering
  // that was cut short. A file that can't be moved aside does end the scan,
  // as no group can take its number.
  std::vector<int> from;
  int scanned = maxGroupFiles;
  for (int index = 0; index < maxGroupFiles; ++index) {
    GroupFile file = readGroupFile(index);
    if (file.found == Found::blocked) {
      scanned = index;
      break;
    }
    if (file.found != Found::group) continue;
    const int at = int(customGroups.size());
    file.group.index = at;
    if (!file.named) file.group.name = defaultGroupName(at);
    customGroups.push_back(std::move(file.group));
    from.push_back(index);
  }
  knownFiles = scanned;
  renumberLoadedGroups(from);
}

void addCustomGroup(const ModuleSet& set) {
  CustomGroup group;
  group.set = set;
  group.index = int(customGroups.size());
  group.name = defaultGroupName(group.index);
  customGroups.push_back(group);
  saveGroup(customGroups.back());
}

void removeCustomGroup(int i) {
  if (i < 0 || i >= int(customGroups.size())) return;
  customGroups.erase(customGroups.begin() + i);
  // Each group moves down onto the file of the one before it, already
  // written (or the removed one); the old last file becomes the end marker.
  for (int k = i; k < int(customGroups.size()); ++k) {
    customGroups[size_t(k)].index = k;
    if (!saveGroup(customGroups[size_t(k)])) {
      distrustFrom(k);
      return;
    }
  }
  writeGroupFile(int(customGroups.size()), "\n");
}
