#pragma once
// How a group of modules is wired among itself, port by port, read off the
// modules where they stand: what the palette must carry from the group a
// player selected to the group placed from it. Members are known by kind and
// place against the group's corner (pasting renames them, and a group moves
// as one).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/module.h"

struct GroupWiring {
  // What feeds one port that takes a wire.
  struct Feed {
    int member = -1;  // -1: no member of the group
    int port = -1;
    std::string outside;  // the feeding port, when outside the group
  };
  struct Member {
    int kind = 0;
    int x = 0;  // from the group's corner: the least module x and y
    int y = 0;
    std::string name;
    std::vector<std::string> portNames;
    std::map<int, Feed> feeds;  // by port index: every input and control port
  };
  std::vector<Member> members;
};

GroupWiring readGroupWiring(const std::set<std::shared_ptr<Module>>& group);

// The ways `placed` is not wired as `made`, a line each; "" when it is. A
// port of `made` fed from outside it is expected unconnected: a group holds
// only its own wires.
std::string groupWiringDifferences(const GroupWiring& made, const GroupWiring& placed);
