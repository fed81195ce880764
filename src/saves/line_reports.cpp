#include "saves/line_reports.h"

#include <cstdio>

#include "base/utf8_text.h"
#include "base/log.h"

LineReports::LineReports(Destination destination, std::string fileName)
    : destination_(destination), fileName_(std::move(fileName)) {}

LineReports::~LineReports() {
  if (count_ <= kShown) return;
  const std::string closing = "... and " + std::to_string(count_ - kShown) + " more such lines in " + fileName_;
  emit(destination_ == Destination::standardOutput ? closing + "\n" : closing);
}

void LineReports::report(const std::string& message) {
  if (++count_ <= kShown) emit(message);
}

void LineReports::emit(const std::string& message) const {
  // A message quotes its line, which may be megabytes long (only its start is
  // shown) and hold any bytes (escaped, so neither the log nor a terminal
  // gets control bytes or broken UTF-8). A printed message keeps its line end.
  const bool lineEnd = !message.empty() && message.back() == '\n';
  bool cut = false;
  const std::string_view quoted(message.data(), message.size() - (lineEnd ? 1 : 0));
  std::string shown = escapeUnprintable(quoted, kLongestShown, &cut);
  if (cut) shown += "...";
  if (lineEnd) shown += "\n";
  // Every message reports bad lines skipped, the closing count too: in the
  // log, each is a refusal.
  if (destination_ != Destination::log) std::fputs(shown.c_str(), stdout);
  if (destination_ != Destination::standardOutput) {
    logRefusal(lineEnd ? shown.substr(0, shown.size() - 1) : shown);
  }
}
