/*
 * Reads a set of modules into a GroupWiring snapshot and compares two such snapshots, one text
 * line per mismatch. readGroupWiring places each module against the group's least x and y and
 * records its port names. For every port that is not a result port it records which member and
 * port feeds it, or a description when the feeder is outside the set. groupWiringDifferences
 * matches each member of the made group to one in the placed group by kind and relative place,
 * then compares feeds through feedKey, so member names and member order never take part.
 */
#include "group_wiring.h"

#include <algorithm>
#include <climits>

#include "model/module_defs.h"
#include "model/port.h"

namespace {

// Always carries a sign: 3 gives "+3", -2 gives "-2" and 0 gives "+0".
std::string offset(int v) { return (v < 0 ? "" : "+") + std::to_string(v); }

// Names differ between a group and its copy: they are only told, never compared.
std::string placeText(const GroupWiring::Member& m, int port) {
  return getModuleTypeName(m.kind) + " at " + offset(m.x) + "," + offset(m.y) + " port " + std::to_string(port) +
         " '" + m.portNames.at(size_t(port)) + "'";
}

std::string portText(const GroupWiring::Member& m, int port) { return m.name + " (" + placeText(m, port) + ")"; }

// What feeds a port, as the other group can be asked for it.
std::string feedKey(const GroupWiring& wiring, const GroupWiring::Feed& feed) {
  // An outside feed keys as "outside" whatever feeds it, and an unconnected port keys as "", so
  // the two never match each other.
  if (feed.member < 0) return feed.outside.empty() ? "" : "outside";
  // The member index is turned into its place text, so groups that list their members in different
  // orders still compare equal.
  return placeText(wiring.members[size_t(feed.member)], feed.port);
}

std::string feedText(const GroupWiring& wiring, const GroupWiring::Feed& feed) {
  if (feed.member < 0) return feed.outside.empty() ? "unconnected" : "fed from outside the group by " + feed.outside;
  return "fed by " + portText(wiring.members[size_t(feed.member)], feed.port);
}

}  // namespace

GroupWiring readGroupWiring(const std::set<std::shared_ptr<Module>>& group) {
  // The set is copied to a vector so that a feeding module can be named by its index, which is
  // what Feed::member holds.
  const std::vector<std::shared_ptr<Module>> modules(group.begin(), group.end());
  // On an empty group these stay INT_MAX, but the second loop then never runs and members stays
  // empty.
  int left = INT_MAX, top = INT_MAX;
  for (const auto& m : modules) {
    left = std::min(left, m->x);
    top = std::min(top, m->y);
  }
  GroupWiring wiring;
  for (const auto& m : modules) {
    GroupWiring::Member member{m->kind(), m->x - left, m->y - top, m->name, {}, {}};
    for (size_t i = 0; i < m->ports.size(); ++i) {
      const Port& port = *m->ports[i];
      member.portNames.push_back(port.name());
      // A result port keeps its name in portNames but gets no entry in feeds.
      if (port.kind == kResultPort) continue;
      GroupWiring::Feed feed;
      if (port.source) {
        for (size_t k = 0; k < modules.size(); ++k) {
          if (modules[k].get() != port.source->owner) continue;
          feed.member = int(k);
          feed.port = modules[k]->portIndex(port.source, false);
        }
        // member stays -1 only when the source's owner matched no module of the set.
        if (feed.member < 0) feed.outside = port.source->describe();
      }
      // A port with no source still gets a default Feed, so an unconnected port is present in
      // feeds.
      member.feeds[int(i)] = feed;
    }
    wiring.members.push_back(member);
  }
  return wiring;
}

std::string groupWiringDifferences(const GroupWiring& made, const GroupWiring& placed) {
  std::string out;
  // A count mismatch is reported, but every made member is still compared below.
  if (placed.members.size() != made.members.size())
    out += "the placed group has " + std::to_string(placed.members.size()) + " modules, the one it was made from " +
           std::to_string(made.members.size()) + "\n";
  for (const auto& m : made.members) {
    // The first placed member of the same kind at the same relative place is taken.
    const auto p = std::find_if(placed.members.begin(), placed.members.end(), [&](const GroupWiring::Member& q) {
      return q.kind == m.kind && q.x == m.x && q.y == m.y;
    });
    if (p == placed.members.end() || p->portNames != m.portNames) {
      out += "no module of the placed group stands with the ports of " + m.name + " (" + getModuleTypeName(m.kind) +
             " at " + offset(m.x) + "," + offset(m.y) + ")\n";
      continue;
    }
    for (const auto& [port, feed] : m.feeds) {
      // A group holds only its own wires.
      const GroupWiring::Feed want = feed.member < 0 ? GroupWiring::Feed{} : feed;
      const auto found = p->feeds.find(port);
      // A port missing from the placed member's feeds counts as unconnected.
      const GroupWiring::Feed have = found == p->feeds.end() ? GroupWiring::Feed{} : found->second;
      if (feedKey(made, want) == feedKey(placed, have)) continue;
      out += portText(*p, port) + " is " + feedText(placed, have) + ", where the group it was made from had it " +
             feedText(made, want) + "\n";
    }
  }
  return out;
}
