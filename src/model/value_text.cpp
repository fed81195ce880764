/*
 * Turns text back into values. valueFromString reads the serialized form, a kind number followed
 * by that kind's payload. parseValueLiteral reads what a person types, such as "?", "-", a
 * mnemonic, a quoted letter or a number. Every regex runs on boundedDigitRuns of the text, so an
 * overlong digit run is matched as a short one that reads the same or still overflows int.
 * Malformed text is reported on stdout and gives null.
 */
#include "model/value_text.h"

#include <cstdio>
#include <optional>
#include <regex>
#include <string_view>
#include <vector>

#include "model/instruction.h"
#include "model/opcode_table.h"
#include "base/strings.h"
#include "base/utf8_text.h"

namespace {

// Each pattern is built once, on first use; a const std::regex may be searched
// from several threads at once.
const std::regex& kindPattern() {
  static const std::regex pattern(R"(\d+)");
  return pattern;
}
const std::regex& numberPattern() {
  static const std::regex pattern(R"(-?\d+)");
  return pattern;
}
const std::regex& pairPattern() {
  static const std::regex pattern(R"((-?\d+) (-?\d+))");
  return pattern;
}
const std::regex& opcodeItemPattern() {
  static const std::regex pattern(R"([(]-?\d+[)])");
  return pattern;
}
const std::regex& letterPattern() {
  static const std::regex pattern(R"('\D')");
  return pattern;
}

// The text quoted may be a megabyte line of a file: only its start is shown.
void report(const char* format, const std::string& text) {
  std::printf(format, quotedStart(text).c_str());
  std::fflush(stdout);
}

// The texts of the first `limit` matches of a pattern, left to right.
std::vector<std::string> matches(const std::string& text, const std::regex& pattern, std::size_t limit) {
  // A limit of std::string::npos takes every match.
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator() && found.size() < limit; ++it) {
    found.push_back(it->str());
  }
  return found;
}

// The number after the kind prefix, by the given pattern; reports and gives
// nullopt when there is none or it overflows int.
std::optional<int> storedNumber(const std::string& text, const std::regex& pattern) {
  // Two matches suffice: the first is the kind prefix and the second the stored number, so "<kind>
  // -17" gives -17. Letters pass kindPattern, which takes no minus sign.
  std::vector<std::string> found = matches(boundedDigitRuns(text), pattern, 2);
  if (found.size() < 2) {
    report("Invalid numeric str %s!", text);
    return std::nullopt;
  }
  std::optional<int> n = parseInt(found[1]);
  if (!n) report("Invalid numeric str %s!", text);
  return n;
}

}  // namespace

// Shortens digit runs longer than 16 without changing what they parse to. Leading zeros are
// dropped, and a run still over ten digits (more than any int has) becomes 11 nines, which still
// overflows int. For example, twenty zeros followed by 42 become "42", and a run of only zeros
// becomes "0". This keeps matching and parsing cheap on huge input.
std::string boundedDigitRuns(const std::string& text) {
  // Runs up to this length are kept as they are: cheap to match, and every
  // reading of them is unchanged.
  constexpr std::size_t kLongestKeptRun = 16;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isAsciiDigit(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isAsciiDigit(text[end])) ++end;
    std::string_view run(text.data() + i, end - i);
    if (run.size() > kLongestKeptRun) {
      const std::size_t firstNonZero = run.find_first_not_of('0');
      run = firstNonZero == std::string_view::npos ? std::string_view("0") : run.substr(firstNonZero);
      if (run.size() > 10) run = "99999999999";
    }
    out += run;
    i = end;
  }
  return out;
}

std::shared_ptr<Value> parseNumericValue(const std::string& text) {
  std::optional<int> n = storedNumber(text, numberPattern());
  return n ? makeNumericValue(*n) : nullptr;
}

std::shared_ptr<Value> parseOpcodeValue(const std::string& text) {
  std::optional<int> n = storedNumber(text, numberPattern());
  if (!n) return nullptr;
  if (!isValidOpcode(*n)) {
    report("Invalid opcode str %s!", text);
    return nullptr;
  }
  return std::make_shared<OpcodeValue>(*n);
}

std::shared_ptr<Value> LetterValue::parse(const std::string& text) {
  std::optional<int> code = storedNumber(text, kindPattern());
  if (!code) return nullptr;
  std::shared_ptr<Value> letter = LetterValue::tryMake(*code);
  if (!letter) report("Invalid letter str %s!", text);
  return letter;
}

std::shared_ptr<Value> parseNumTupleValue(const std::string& text) {
  const std::string bounded = boundedDigitRuns(text);
  std::smatch kind;
  if (!std::regex_search(bounded, kind, kindPattern())) {
    report("Invalid numeric str %s!", text);
    return nullptr;
  }
  // The pair follows the kind prefix.
  const std::string rest = kind.suffix().str();
  std::smatch pair;
  std::optional<int> first, second;
  if (std::regex_search(rest, pair, pairPattern())) {
    first = parseInt(pair[1].str());
    second = parseInt(pair[2].str());
  }
  if (!first || !second) {
    report("Invalid numeric str %s!", text);
    return nullptr;
  }
  return std::make_shared<NumTupleValue>(*first, *second);
}

// Reads each bracketed number, ignoring the mnemonics that text() writes beside them. One bad item
// fails the whole list, and text with no items gives an empty list.
std::shared_ptr<Value> parseOpVecValue(const std::string& text) {
  std::vector<int> opcodes;
  for (const std::string& item : matches(boundedDigitRuns(text), opcodeItemPattern(), std::string::npos)) {
    // Strips the brackets: "(12)" gives "12".
    std::optional<int> op = parseInt(std::string_view(item).substr(1, item.size() - 2));
    if (!op || !isValidOpcode(*op)) {
      report("Invalid opcode list str %s!", text);
      return nullptr;
    }
    opcodes.push_back(*op);
  }
  return std::make_shared<OpVecValue>(std::move(opcodes));
}

// The first digit run is the kind; each kind's parser then reads the whole text again and skips
// past that prefix itself.
std::shared_ptr<Value> valueFromString(const std::string& text) {
  const std::string bounded = boundedDigitRuns(text);
  std::smatch match;
  if (!std::regex_search(bounded, match, kindPattern())) {
    report("Invalid value str %s!", text);
    return nullptr;
  }
  std::optional<int> kind = parseInt(match.str());
  if (!kind) {
    report("Invalid value str %s!", text);
    return nullptr;
  }
  switch (*kind) {
    case kUnpoweredKind:
      return unpoweredValue();
    case kUnknownKind:
      return unknownValue();
    case kNumericKind:
      return parseNumericValue(text);
    case kOpcodeKind:
      return parseOpcodeValue(text);
    case kNumTupleKind:
      return parseNumTupleValue(text);
    case kLetterKind:
      return LetterValue::parse(text);
    case kOpVecKind:
      return parseOpVecValue(text);
    default:
      std::printf("Invalid value type %d (from str %s)", *kind, quotedStart(text).c_str());
      std::fflush(stdout);
      return nullptr;
  }
}

// Tries, in order: the exact texts "?" and "-", each opcode's mnemonic, a single non-digit
// character in quotes, and finally the first signed number anywhere in the text.
std::shared_ptr<Value> parseValueLiteral(const std::string& text) {
  if (text.empty()) return nullptr;
  if (text == "?") return unknownValue();
  if (text == "-") return unpoweredValue();
  for (int op = 0; op < kOpcodeCount; ++op) {
    const std::string_view mnemonic = opcodeTable[op].mnemonic;
    if (text == mnemonic) return std::make_shared<OpcodeValue>(op);
    // A mnemonic found inside a longer text makes it an instruction of that opcode. The first
    // opcode in table order whose mnemonic occurs wins, so the letter and number checks never see
    // such text.
    if (text.find(mnemonic) != std::string::npos) return InstructionValue::parse(op, text);
  }
  const std::string bounded = boundedDigitRuns(text);
  std::smatch match;
  if (std::regex_search(bounded, match, letterPattern())) {
    // The cast keeps a byte above 127 from becoming a negative int; a character that is neither a
    // letter nor a space gives null.
    return LetterValue::tryMake(static_cast<unsigned char>(match.str()[1]));
  }
  if (std::regex_search(bounded, match, numberPattern())) {
    std::optional<int> n = parseInt(match.str());
    return n ? makeNumericValue(*n) : nullptr;
  }
  return nullptr;
}
