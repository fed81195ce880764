/*
 * Holds the active profile's 31 tutorial flags, the text that describes each one, and the mapping
 * from button ids to flags, and saves them to tutorial.mgrlt. markTutorialSeen rewrites the file
 * only when a flag goes from false to true; a failed write is logged and the flag stays set.
 * tutorialHintPending keeps a mapped button's hint showing until its flag is set. Buttons 36, 44
 * and 55 instead follow rules built from two flags each.
 */
#include "saves/tutorial_flags.h"

#include "saves/file_utils.h"
#include "saves/flag_file.h"
#include "base/log.h"

std::array<bool, tutorialFlagCount> tutorialFlags{};

// Indexed by flag number, so the order has to follow TutorialFlag; the saved file writes each text
// beside its number.
const std::array<std::string, tutorialFlagCount> tutorialActionTexts{
    "made a machine that writes to memory",
    "left the first puzzle",
    "advanced the tick counter",
    "entered the copy-paste tutorial",
    "clicked on the test button",
    "clicked on the memory goal button",
    "clicked on the back button after entering the copy-paste tutorial",
    "clicked on the copy button after entering the copy-paste tutorial",
    "clicked on the paste button after entering the copy-paste tutorial",
    "clicked on the fast-forward button",
    "edited the clock period",
    "added something to the palette outside copy-paste tut",
    "left the copy-paste tutorial (probably not by beating it)",
    "entered the first puzzle",
    "went to the second board",
    "went to the last board",
    "saw the basic ending",
    "saw the final ending",
    "clicked 'play' in the sim",
    "clicked 'fast forward' in the sim",
    "entered the module configuration tutorial",
    "beat faux-reg the 'intended' way",
    "beat faux-reg with a register train",
    "beat faux-reg with a latch train",
    "beat faux-reg with an insane alternator configuration",
    "unlocked the trailer puzzle",
    "viewed the 'history' page",
    "clicked on leaderboard modules",
    "clicked on leaderboard time",
    "clicked on load successful",
    "clicked on pvs story",
};

// A button missing from this map sets no flag, and it never has a pending hint unless it is 36, 44
// or 55.
const std::map<int, int> buttonTutorialActions{
    {2, flagClickedSimPlay},         {4, flagClickedSimFastForward},     {6, flagSteppedSimulation},
    {13, flagClickedMemoryGoal},     {17, flagClickedLoadSuccessful},    {24, flagClickedTest},
    {41, flagEditedClockPeriod},     {45, flagWentToSecondBoard},        {48, flagWentToLastBoard},
    {68, flagViewedHistory},         {78, flagClickedStory},             {79, flagClickedLeaderboardModules},
    {80, flagClickedLeaderboardTime},
};

namespace {
const SaveFormat tutorialFormat{"TUTORIAL", {"BUGGY", "0.01"}};
}

void checkTutorialIndex(int action) {
  // 30 is tutorialFlagCount - 1, the last index of tutorialFlags and tutorialActionTexts.
  if (action < 0 || action > 30) fatalError("invalid tutorial action " + std::to_string(action));
}

std::string tutorialActionDescription(int action) {
  checkTutorialIndex(action);
  return tutorialActionTexts[size_t(action)];
}

void markTutorialSeen(int action) {
  checkTutorialIndex(action);
  // Returning early keeps repeated actions from rewriting the file.
  if (tutorialFlags[size_t(action)]) return;
  tutorialFlags[size_t(action)] = true;
  std::string reason;
  const std::string error = saveTutorialProgress(&reason);
  if (!error.empty()) logRefusal("Error saving tutorial progress: " + withReason(error, reason));
}

void markButtonTutorialSeen(int buttonId) {
  auto it = buttonTutorialActions.find(buttonId);
  if (it != buttonTutorialActions.end()) markTutorialSeen(it->second);
}

bool tutorialHintPending(int buttonId) {
  // For example, with flag 12 set and flag 11 unset this returns true: the hint shows after
  // leaving the copy-paste tutorial until something is added to the palette.
  if (buttonId == 36 || buttonId == 44) return tutorialFlags[flagLeftCopyPasteTutorial] && !tutorialFlags[flagAddedToPalette];
  // The hint shows after the basic ending until the history page has been viewed.
  if (buttonId == 55) return tutorialFlags[flagSawBasicEnding] && !tutorialFlags[flagViewedHistory];
  auto it = buttonTutorialActions.find(buttonId);
  if (it == buttonTutorialActions.end()) return false;
  // Guards the flag numbers stored as map values before they index the array.
  checkTutorialIndex(it->second);
  return !tutorialFlags[size_t(it->second)];
}

std::string tutorialFileName() { return "tutorial.mgrlt"; }

std::string saveTutorialProgress(std::string* reason) {
  std::string text = tutorialFormat.magic + "\n" + tutorialFormat.currentVersion() + "\n";
  // Only set flags are written, so a file that lists no numbers loads as no flags.
  for (int i = 0; i < 31; ++i) {
    if (tutorialFlags[size_t(i)]) text += std::to_string(i) + " (" + tutorialActionTexts[size_t(i)] + ")\n";
  }
  return writeProfileGlobalFile(tutorialFileName(), text, reason);
}

std::string loadTutorialProgress() {
  // 30 is the highest action number the loader accepts.
  FlagFileRules rules{tutorialFileName(), tutorialFormat, 30, "Invalid tutorial progress line: ",
                      "invalid progress action: "};
  return loadFlagFile(rules, [](int n) { tutorialFlags[size_t(n)] = true; });
}
