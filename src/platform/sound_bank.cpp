/*
 * Parses a line-based sound bank into event definitions, or, for a strings bank, into a list of
 * event paths, and mixes one layer from parameter values. parseSoundBank checks a
 * magic-and-version header on the first line, then reads 'event PATH' blocks closed by 'end'. Each
 * inner line goes to parseEventLine, which fills the kind, the loop flag, the parameters and the
 * layers, and hands each ';'-separated layer rule to parseRule. parseRule checks the named
 * parameter against the event as parsed so far, so a 'param' line must come before any rule that
 * uses it. The first error stops parsing and leaves only that error, prefixed with its line
 * number.
 */
#include "platform/sound_bank.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include "base/utf8_text.h"

namespace platform {

namespace {

// Strips spaces, tabs and carriage returns from both ends, so CRLF files parse like LF ones; an
// all-blank string gives an empty result.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits on any run of whitespace, so 'a  b' gives two words and a blank string gives none.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Succeeds only when from_chars consumes the whole text: '1.5x' and an empty string both fail.
bool parseFloat(const std::string& text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "when NAME LO HI", "volume NAME" or "rate NAME LO HI"; "" or the error.
std::string parseRule(const std::string& text, const SoundEventDef& event, LayerRule& rule) {
  std::vector<std::string> w = words(text);
  if (w.empty()) return "empty layer rule";
  if (w[0] == "when") rule.type = LayerRule::When;
  else if (w[0] == "volume") rule.type = LayerRule::Volume;
  else if (w[0] == "rate") rule.type = LayerRule::Rate;
  else return "unknown layer rule '" + quotedStart(w[0]) + "'";
  // A volume rule is just 'volume NAME' (2 words); when and rate rules also carry a low and a high
  // value (4 words), e.g. 'rate speed 0.5 2'.
  size_t want = rule.type == LayerRule::Volume ? 2 : 4;
  if (w.size() != want) return "layer rule '" + quotedStart(text) + "' needs " + std::to_string(want - 1) + " values";
  rule.parameter = w[1];
  if (!event.parameter(rule.parameter)) return "layer rule names undeclared parameter '" + quotedStart(w[1]) + "'";
  if (want == 4 && (!parseFloat(w[2], rule.low) || !parseFloat(w[3], rule.high)))
    return "layer rule '" + quotedStart(text) + "' has a bad number";
  // Only a when rule rejects low above high; a rate rule may run from high to low, so a rising
  // value lowers the rate.
  if (rule.type == LayerRule::When && rule.low > rule.high) return "empty range in '" + quotedStart(text) + "'";
  return "";
}

// One directive inside an event block; "" or the error.
std::string parseEventLine(const std::string& key, const std::string& rest, SoundEventDef& event) {
  // Kind and loop may repeat within a block; the later line wins.
  if (key == "kind") {
    if (rest == "music") event.kind = SoundEventKind::Music;
    else if (rest == "loop") event.kind = SoundEventKind::Loop;
    else if (rest == "one-shot") event.kind = SoundEventKind::OneShot;
    else return "unknown kind '" + quotedStart(rest) + "'";
    return "";
  }
  if (key == "loop") {
    if (rest != "yes" && rest != "no") return "loop must be yes or no";
    event.loop = rest == "yes";
    return "";
  }
  if (key == "param") {
    std::vector<std::string> w = words(rest);
    SoundParameter p;
    // 'param speed 0 1' splits into three words; a range whose minimum equals its maximum is
    // allowed.
    if (w.size() != 3 || !parseFloat(w[1], p.minimum) || !parseFloat(w[2], p.maximum) ||
        p.minimum > p.maximum)
      return "param needs a name and a range";
    if (event.parameter(w[0])) return "parameter '" + quotedStart(w[0]) + "' declared twice";
    p.name = w[0];
    event.parameters.push_back(p);
    return "";
  }
  if (key == "layer") {
    SoundLayer layer;
    size_t bar = rest.find('|');
    // Without a '|', substr takes the whole rest, giving a layer with no rules.
    layer.file = trim(rest.substr(0, bar));
    if (layer.file.empty()) return "layer without a sound file";
    if (bar != std::string::npos) {
      std::stringstream rules(rest.substr(bar + 1));
      std::string one;
      // Each ';' piece is one rule; an empty piece, as in 'a;;b', fails as an empty layer rule,
      // and the first bad rule rejects the whole layer line.
      while (std::getline(rules, one, ';')) {
        LayerRule rule;
        std::string error = parseRule(trim(one), event, rule);
        if (!error.empty()) return error;
        layer.rules.push_back(rule);
      }
    }
    event.layers.push_back(layer);
    return "";
  }
  return "unknown line '" + quotedStart(key) + "'";
}

}  // namespace

// Linear search returning the first match; the pointer points into parameters, so adding a
// parameter can invalidate it.
const SoundParameter* SoundEventDef::parameter(const std::string& name) const {
  for (const SoundParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// Applies the layer's rules in order to a default LayerMix. A parameter missing from values reads
// as its declared minimum, and an undeclared one reads as 0. Any failing when rule mutes the
// layer, and nothing here unmutes it. Volume rules multiply, so two of them at 0.5 leave a quarter
// of the gain, and the last rate rule wins.
LayerMix mixLayer(const SoundEventDef& event, const SoundLayer& layer,
                  const std::map<std::string, float>& values) {
  LayerMix mix;
  for (const LayerRule& rule : layer.rules) {
    float v = 0.0f;
    if (auto it = values.find(rule.parameter); it != values.end()) v = it->second;
    else if (const SoundParameter* p = event.parameter(rule.parameter)) v = p->minimum;
    switch (rule.type) {
      case LayerRule::When:
        if (v < rule.low || v > rule.high) mix.audible = false;
        break;
      case LayerRule::Volume:
        mix.gain *= std::clamp(v, 0.0f, 1.0f);
        break;
      case LayerRule::Rate: {
        float t = std::clamp(v, 0.0f, 1.0f);
        // Linear map from the clamped value: low 0.5, high 2 and v 0.5 give 0.5 + 1.5 × 0.5 =
        // 1.25.
        mix.rate = rule.low + (rule.high - rule.low) * t;
        break;
      }
    }
  }
  return mix;
}

ParsedBank parseSoundBank(std::istream& in) {
  ParsedBank bank;
  std::string line;
  int number = 0;
  // Returns a copy of the bank with the error set and any events or paths already read dropped.
  auto fail = [&](const std::string& why) {
    bank.error = "line " + std::to_string(number) + ": " + why;
    bank.events.clear();
    bank.eventPaths.clear();
    return bank;
  };
  std::size_t bytes = 0;
  bool header = false;
  bool inEvent = false;
  std::set<std::string> seen;
  while (std::getline(in, line)) {
    // Counts every raw line, blank and comment lines included, so reported numbers match the file.
    ++number;
    // Counts bytes before trimming, plus one for the newline getline removed; the limit is checked
    // before the line is parsed.
    bytes += line.size() + 1;
    if (bytes > maxBankFileBytes) return fail("bank file too large");
    line = trim(line);
    // The header must be the very first line: a blank or comment line before it fails, because the
    // skip for those comes later.
    if (!header) {
      std::vector<std::string> w = words(line);
      if (w.size() != 2 || (w[0] != soundBankMagic && w[0] != stringsBankMagic))
        return fail("not a sound bank");
      // The version is compared as text, so a leading zero or sign never matches to_string's form.
      if (w[1] != std::to_string(soundBankVersion)) return fail("unknown sound bank version " + quotedStart(w[1]));
      bank.isStrings = w[0] == stringsBankMagic;
      header = true;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    if (bank.isStrings) {
      // In a strings bank each remaining line, inner spaces kept, is one event path and must be
      // unique.
      if (!seen.insert(line).second) return fail("event '" + quotedStart(line) + "' named twice");
      bank.eventPaths.push_back(line);
      continue;
    }
    size_t space = line.find_first_of(" \t");
    std::string key = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : trim(line.substr(space + 1));
    if (!inEvent) {
      // Outside a block only 'event PATH' is allowed; the path is the trimmed rest and may hold
      // spaces.
      if (key != "event" || rest.empty()) return fail("expected 'event PATH'");
      if (!seen.insert(rest).second) return fail("event '" + quotedStart(rest) + "' defined twice");
      bank.events.emplace_back();
      bank.events.back().path = rest;
      inEvent = true;
      continue;
    }
    // Only the key is checked, so text after 'end' is ignored.
    if (key == "end") {
      inEvent = false;
      continue;
    }
    std::string error = parseEventLine(key, rest, bank.events.back());
    if (!error.empty()) return fail(error);
  }
  // Reached only when the stream held no lines at all.
  if (!header) return fail("empty file");
  if (inEvent) return fail("event '" + quotedStart(bank.events.back().path) + "' has no 'end'");
  return bank;
}

}  // namespace platform
