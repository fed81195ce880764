#include "support/refusal_check.h"

#include <algorithm>
#include <iterator>

#include "base/log.h"

std::vector<std::string> unallowedRefusals(const std::vector<std::string>& refusals,
                                           const std::vector<std::string>& allowedStarts) {
  std::vector<std::string> found;
  std::copy_if(refusals.begin(), refusals.end(), std::back_inserter(found), [&](const std::string& line) {
    return std::none_of(allowedStarts.begin(), allowedStarts.end(),
                        [&](const std::string& start) { return line.rfind(start, 0) == 0; });
  });
  return found;
}

std::vector<std::string> unallowedRefusalsSince(std::uint64_t first, const std::vector<std::string>& allowedStarts) {
  // Counted first: one logged meanwhile (by a worker thread) is then held
  // beyond the count, never taken for one let go.
  const std::uint64_t logged = refusalCount() - first;
  const std::vector<std::string> held = refusalsSince(first);
  std::vector<std::string> found = unallowedRefusals(held, allowedStarts);
  if (logged > held.size()) {
    found.push_back("(and " + std::to_string(logged - held.size()) + " earlier ones the record no longer holds)");
  }
  return found;
}
