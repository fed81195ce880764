/*
 * Parses the compiled-in cutscene script once, on first use, into slots by kind. Each cutscene is
 * a list of screens, and each screen is a list of timed lines with optional text.
 * buildCutsceneTimeline turns one cutscene into art, text and logo panels, each with start, fade
 * and end times and a vertical offset. panelFadeAlpha, panelShowing and skipToNextPanel then read
 * or shift those times.
 */
#include "menus/cutscenes.h"

#include <algorithm>
#include <sstream>

#include "menus/story_data.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/utf8_text.h"

// Counts lines across all screens, which matches how buildCutsceneTimeline numbers them.
int Cutscene::lineCount() const {
  int n = 0;
  for (const CutsceneScreen& s : screens) n += int(s.size());
  return n;
}

namespace {

// data/story/cutscenes.txt; it is compiled in and checked by the tests, so a
// line that can't be read is a build fault.
std::vector<Cutscene> readCutscenes() {
  // Only kinds 1..3 are filled; slot 0 stays empty.
  std::vector<Cutscene> rows(4);
  std::istringstream in(embeddedCutscenesText());
  std::string line;
  Cutscene* current = nullptr;
  auto bad = [&line]() { fatalError("bad cutscene line: " + quotedStart(line)); };
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = splitString(line, '\t');
    // A "cutscene" line selects a slot and names it. A repeated kind replaces the name and keeps
    // adding screens to the same slot.
    if (fields[0] == "cutscene") {
      std::optional<int> kind = fields.size() == 3 ? parseInt(fields[1]) : std::nullopt;
      if (!kind || *kind < 1 || *kind > 3) bad();
      current = &rows[size_t(*kind)];
      current->name = fields[2];
    } else if (fields[0] == "screen") {
      if (!current) bad();
      current->screens.emplace_back();
    } else {
      // Other lines are "time[ textTime]" followed by optional tab-separated text, and they need
      // an open screen.
      if (!current || current->screens.empty() || fields.size() > 2) bad();
      std::vector<std::string> times = splitString(fields[0], ' ');
      CutsceneLine row;
      std::optional<int> lineTime = parseInt(times[0]);
      // When there is no second time, the text time defaults to 0, which later means the text
      // starts with its line.
      std::optional<int> textTime = times.size() == 2 ? parseInt(times[1]) : std::optional<int>(0);
      if (!lineTime || !textTime || times.size() > 2) bad();
      row.timeMs = *lineTime;
      if (fields.size() == 2 && !fields[1].empty()) row.text.push_back({fields[1], *textTime});
      current->screens.back().push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace

const std::vector<Cutscene>& cutscenes() {
  static const std::vector<Cutscene> rows = readCutscenes();
  return rows;
}

// A line's panel has fadeInEnd = start + panelFadeMs and end = fadeOutStart + panelFadeMs. So the
// alpha rises from 0 to 255 over the first panelFadeMs and falls back to 0 over the last.
int panelFadeAlpha(const PanelTimes& p, Tick t) {
  if (t < p.fadeInEnd) return int((t - p.fadeInEnd + panelFadeMs) * 255 / panelFadeMs);
  if (t > p.fadeOutStart) return int((p.end - t) * 255 / panelFadeMs);
  return 255;
}

bool panelShowing(const PanelTimes& p, Tick t) { return p.start <= t && t < p.end; }

// An invalid kind gives no panels. Every time is counted from now, and all panels of a screen fade
// out together. That fade-out begins screenHoldMs after the latest time on the screen's last line,
// including its text times.
std::vector<PanelPlan> buildCutsceneTimeline(int kind, Tick now,
                                             const std::function<PanelArtSize(int line)>& artSize) {
  std::vector<PanelPlan> panels;
  if (kind < 1 || kind >= int(cutscenes().size())) return panels;
  const Cutscene& scene = cutscenes()[size_t(kind)];
  int lineNumber = 0;
  for (size_t s = 0; s < scene.screens.size(); ++s) {
    const CutsceneScreen& screen = scene.screens[s];
    if (screen.empty()) continue;
    const bool lastScreen = s + 1 == scene.screens.size();
    int lastTime = screen.back().timeMs;
    for (const CutsceneSegment& seg : screen.back().text) lastTime = std::max(lastTime, seg.timeMs);
    const Tick fadeOut = now + screenHoldMs + lastTime;
    const Tick end = fadeOut + panelFadeMs;
    const int m = int(screen.size());
    for (int j = 0; j < m; ++j, ++lineNumber) {
      const CutsceneLine& line = screen[size_t(j)];
      const Tick start = now + line.timeMs;
      const PanelArtSize art = artSize(lineNumber);
      const int h = art.width > 0 ? art.height : 0;
      // The pitch is the art height plus a fifth, or 100 without art. For example, h 200 gives
      // 240.
      const int pitch = h != 0 ? h + h / 5 : 100;
      int offset;
      if (kind == finalEndingCutscene && lastScreen) {
        offset = -(pitch / 2);
      } else {
        const int lift = kind == basicEndingCutscene && lastScreen ? 150 : 375 - pitch;
        offset = (j - m / 2) * pitch - lift;
      }
      const PanelTimes lineTimes{start, start + panelFadeMs, fadeOut, end, offset};
      std::vector<PanelPlan> textPanel;
      if (!line.text.empty()) {
        const CutsceneSegment& seg = line.text.back();
        const Tick textStart = seg.timeMs != 0 ? now + seg.timeMs : start;
        textPanel.push_back({PanelKind::Text, lineNumber, seg.text,
                             {textStart, textStart + panelFadeMs, fadeOut, end,
                              (h / 5) / 2 + h - 15 + offset}});
      }
      // Text that starts before its art is listed first; otherwise it follows the art.
      const bool textFirst = !textPanel.empty() && textPanel[0].times.start < start;
      if (textFirst) panels.push_back(textPanel[0]);
      if (art.width != 0) panels.push_back({PanelKind::Art, lineNumber, "", lineTimes});
      if (!textPanel.empty() && !textFirst) panels.push_back(textPanel[0]);
      // A line with neither art nor text shows a logo for its duration.
      if (art.width == 0 && textPanel.empty())
        panels.push_back({PanelKind::Logo, lineNumber, "", lineTimes});
    }
  }
  return panels;
}

// Finds the first panel, in list order, that has not started yet. Every panel is then moved
// earlier by the gap, so that panel starts now; for example, now 1000 and next start 1600 subtract
// 600 from all times. Returns false when every panel has already started.
bool skipToNextPanel(const std::vector<PanelTimes*>& panels, Tick now) {
  for (PanelTimes* next : panels) {
    if (next->start <= now) continue;
    const Tick shift = next->start - now;
    for (PanelTimes* p : panels) {
      p->start -= shift;
      p->fadeInEnd -= shift;
      p->fadeOutStart -= shift;
      p->end -= shift;
    }
    return true;
  }
  return false;
}
