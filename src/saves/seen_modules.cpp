/*
 * Tracks which of the 14 module kinds the active profile has seen, in seenModules, and saves them
 * to modules.mgrlm. markModuleSeen rewrites the file only when a kind goes from unseen to seen.
 * Each seen kind is written as its number followed by its type name. Loading goes through the
 * shared flag-file reader.
 */
#include "model/module_defs.h"
#include "saves/file_utils.h"
#include "saves/flag_file.h"
#include "saves/tutorial_flags.h"
#include "base/log.h"

std::array<bool, 14> seenModules{};

namespace {
const SaveFormat seenModulesFormat{"SEENMODULES", {"BUGGY", "0.01", "0.02"}};
}

bool& isModuleSeen(int kind) {
  if (kind < 0 || kind > 13) fatalError("invalid seen module " + std::to_string(kind));
  // The reference lets a caller set a flag directly without the save that markModuleSeen does.
  return seenModules[size_t(kind)];
}

void markModuleSeen(int kind) {
  bool& seen = isModuleSeen(kind);
  // Returning early keeps repeated sightings from rewriting the file.
  if (seen) return;
  seen = true;
  std::string reason;
  const std::string error = saveSeenModules(&reason);
  if (!error.empty()) logRefusal("Error saving seen modules: " + withReason(error, reason));
}

std::string seenModulesFileName() { return "modules.mgrlm"; }

std::string saveSeenModules(std::string* reason) {
  std::string text = seenModulesFormat.magic + "\n" + seenModulesFormat.currentVersion() + "\n";
  for (int kind = 0; kind < 14; ++kind) {
    if (seenModules[size_t(kind)]) text += std::to_string(kind) + " (" + getModuleTypeName(kind) + ")\n";
  }
  return writeProfileGlobalFile(seenModulesFileName(), text, reason);
}

std::string loadSeenModules() {
  FlagFileRules rules{seenModulesFileName(), seenModulesFormat, 13, "Invalid seen module line: ",
                      "invalid module id in seen modules: ", 1};
  return loadFlagFile(rules, [](int n) { seenModules[size_t(n)] = true; });
}
