#pragma once
// The edits made to one machine and the port caches filled in it: a
// connection, a rebuilt port list, a configuration, a delay, a cleared port
// value, a clock edge or undo done outside a simulation count as edits.
//
// The modules a simulation steps share one record (`shareMachineRevision`,
// module.h). The simulation keeps its evaluation order and its port values
// only while the edit count stays where it was, and knows the caches it
// cleared are still clear while the fill count does, whichever thread edits
// or reads the machine. An edit of another machine (the validation worker's
// copy, say) leaves both counts alone.
#include <cstdint>

struct MachineRevision {
  std::uint64_t edits = 0;
  std::uint64_t fills = 0;
  // Some of its modules now share another record: a simulation holding this
  // one must take its modules' record again.
  bool retired = false;
};
