#pragma once
// The log lines the game writes when it refuses, skips or fails at
// something and carries on: a wire left undrawn, an action not performed, a
// file it could not read or write, a save it moved aside. A player's
// ordinary play never produces one, so a test that plays as a player would
// can fail on them.
#include <string>
#include <vector>

// The lines of log that report a refusal or an error, in order.
std::vector<std::string> refusalLines(const std::vector<std::string>& log);
