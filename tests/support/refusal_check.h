#pragma once
// The check every test that plays as a player would ends with. The game logs
// each time it refuses, skips or fails at something and goes on through
// logRefusal, which keeps the line in a record (read in process) and in the
// file BRASSWICK_REFUSALS names (read by a test that runs the game binary).
// A player's ordinary play logs none, so a test fails on any it did not
// provoke; one that provokes some on purpose allows them by their start.
#include <cstdint>
#include <string>
#include <vector>

// The refusals that start with none of allowedStarts, in order.
std::vector<std::string> unallowedRefusals(const std::vector<std::string>& refusals,
                                           const std::vector<std::string>& allowedStarts);
// The same for those this process has logged from number `first` on. Should
// the record have let go of some of them, a last line says how many: they
// can't be shown allowed.
std::vector<std::string> unallowedRefusalsSince(std::uint64_t first, const std::vector<std::string>& allowedStarts);
