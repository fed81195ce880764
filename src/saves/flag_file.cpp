/*
 * Reads the active profile's flag file: after a header check, each line's first run of ASCII
 * digits becomes a flag number passed to `set`. Lines with no digits, or a number that can't be
 * parsed or exceeds `maxFlag`, are reported to the log through LineReports and skipped, while
 * later lines still load.
 */
#include "saves/flag_file.h"

#include "saves/line_reports.h"
#include "saves/profiles.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/utf8_text.h"

std::string loadFlagFile(const FlagFileRules& rules, const std::function<void(int)>& set) {
  std::string refusal;
  std::ifstream in = openProfileGlobalFile(rules.fileName, &refusal);
  if (!refusal.empty()) return "invalid save file " + rules.fileName + " (" + refusal + ")";
  VersionCheck check = readHeader(in, rules.format, "invalid save file", rules.fileName);
  if (!check.error.empty()) {
    in.close();
    // Nothing was read before a profile is selected, so nothing to move.
    if (activeProfile != -1) moveAsideBadProfileFile(profileGlobalPath(rules.fileName), check.error);
    return check.error;
  }
  // Files at or below `ignoredUpToVersion` load no flags and count as no error.
  if (check.version <= rules.ignoredUpToVersion) return "";
  std::string firstError;
  LineReports reports(LineReports::Destination::log, rules.fileName);
  auto reject = [&](const std::string& text) {
    // One bad line costs only itself; the flags after it still load.
    reports.report(text + " (skipped in " + rules.fileName + ")");
    if (firstError.empty()) firstError = text;
  };
  std::string line;
  LineReader lines(in);
  while (lines.next(line)) {
    size_t start = 0;
    while (start < line.size() && !isAsciiDigit(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && isAsciiDigit(line[end])) ++end;
    if (start == end) {
      reject(rules.badLineText + quotedStart(line));
      continue;
    }
    // For example, the line "x 12y" yields digits "12"; anything after the first run is ignored.
    std::string digits = line.substr(start, end - start);
    auto number = parseInt(digits);
    if (!number || *number > rules.maxFlag) {
      // When `parseInt` fails, as on digits too long for an int, the raw digits are quoted instead
      // of a number.
      reject(rules.outOfRangeText + (number ? std::to_string(*number) : quotedStart(digits)));
      continue;
    }
    set(*number);
  }
  // Empty when every line loaded, otherwise the first rejected line's text.
  return firstError;
}
