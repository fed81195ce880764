#pragma once
// A returning player's profile for the monkey to start from: the first board
// and part of the second won, the tools' lessons seen, reference machines
// saved in several puzzles and four palette groups (a counter with its loop
// among them), left off in a puzzle not yet won whose bar has the palette,
// so that a start opens its editor.
#include <filesystem>

// Writes profile 0 into the game folder `work` from the reference machines
// in `fixtures` (puzz-NAME.mgrlv files).
void writeReturningProfile(const std::filesystem::path& work, const std::filesystem::path& fixtures);
