#pragma once
// The profile's palette: saved groups of modules with their wires, each a
// machine file in the profile's palette/ folder with a "GROUP NAME: " line.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/contexts.h"
#include "model/module_set.h"

struct CustomGroup {
  ModuleSet set;
  std::string name;
  int index = 0;

  std::string displayName() const;  // "(Empty)" without modules
  std::set<std::shared_ptr<Module>> paste(int puzzle, const ConstContext& context, const ModuleList& target, int x,
                                          int y) const;
  void rename(const std::string& newName);  // "" gives the default name
  void save() const;                        // failures are printed and logged
};

extern std::vector<CustomGroup> customGroups;

// The longest group name in bytes, typed or loaded (cut at a character
// boundary): it is drawn under a small drawer slot.
constexpr size_t maxGroupNameLength = 11;
// How many group file numbers a load looks at (0 to this - 1): far more
// groups than anyone keeps, and a bound on the work a folder of files from
// elsewhere can cause. Files from there on are never read or written.
constexpr int maxGroupFiles = 500;

std::string customGroupPath(int index);  // <profile>/palette/group-<i>.mgrlv
std::string defaultGroupName(int index);  // "Group <i + 1>"
// The group file's bytes: the machine file (clock period 1) and the name line.
std::string customGroupFileText(const CustomGroup& group);

// One group file; an unreadable one is moved aside to "<file>.bad". A file
// without modules (a missing one, an end marker) gives an empty group.
CustomGroup loadCustomGroup(int index);
// Every readable group file among the first maxGroupFiles numbers, in number
// order, past gaps, unreadable files, end markers and things that can't be
// moved aside (a folder) alike. A group's index is its place in the list; its
// file is the index-th number not taken by such a thing, so groups found
// elsewhere are rewritten there, copies first, with an end marker after the
// last: an interruption leaves a group twice at worst, never lost. A group
// already at its number is left as the player left it: a file in another form
// than the game's (one the loader repaired) until that group is edited or
// moved, a link until the folder must change. The player's text of a group
// in another form that moves is kept aside as "<file>.bad".
void loadCustomGroups();
// The three edits (and a rename) bring the files in line with the list at
// once, in place order, writing only what changed. Before the first change,
// every link a load found becomes a file of its own with the bytes it read;
// no write goes through one. A write never goes where the only copy of
// another group is, nor over a file this session neither read nor wrote
// unless it is missing or an end marker, nor past the numbers a load reads.
// A refused or failed write is logged and stops the pass; the groups stay in
// memory for the session and the next edit tries again.
void addCustomGroup(const ModuleSet& set);
void removeCustomGroup(int i);
