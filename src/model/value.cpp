/*
 * Builds, describes and combines the values that travel between ports. Each kind of value gives a
 * full text, a short text for tight display, a description and a serialized form that starts with
 * its kind number and a space. Common values are shared so that handing them around only copies a
 * pointer: unknown, unpowered, the 27 letters and a fixed range of numbers live in lasting tables.
 * Arithmetic first goes through combineSpecialValues, which settles unknown, unpowered and
 * instruction operands. It then works in 64 bits, so a result outside int becomes unknown instead
 * of wrapping.
 */
#include "model/value.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include "model/opcode_table.h"
#include "base/log.h"

namespace {

// Pads the fraction of a shortened number to two digits: 5 gives "05" and 23 gives "23".
std::string twoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

bool fitsInt(std::int64_t n) {
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// A null operand counts as unpowered, so callers may pass an empty pointer.
const std::shared_ptr<Value>& orUnpowered(const std::shared_ptr<Value>& v) {
  return v ? v : unpoweredValue();
}

}  // namespace

// A text longer than five characters keeps its first two characters and an ellipsis, so "abcdef"
// shows as "ab..."; a shorter text is shown whole.
std::string Value::shortText() const {
  std::string t = text();
  if (t.size() <= 5) return t;
  return t.substr(0, 2) + "...";
}

std::string UnpoweredValue::text() const { return "-"; }
std::string UnpoweredValue::description() const { return "There's nothing here."; }
std::string UnpoweredValue::serialize() const { return kindPrefix(kUnpoweredKind); }

std::string UnknownValue::text() const { return "?"; }
std::string UnknownValue::description() const { return "A chaotic, unusable value."; }
std::string UnknownValue::serialize() const { return kindPrefix(kUnknownKind); }

std::string NumericValue::text() const { return std::to_string(n_); }
std::string NumericValue::description() const { return "The number '" + text() + "'."; }
std::string NumericValue::serialize() const { return kindPrefix(kNumericKind) + std::to_string(n_); }

bool NumericValue::equalsSameKind(const Value& other) const {
  return other.kind() == kNumericKind && other.int_value() == n_;
}

// Shortens by magnitude with a K, M or B suffix, truncating rather than rounding. Traced: 123456
// gives "123K", 1234567 gives "1.23M", 12345678 gives "12.3M", 123456789 gives "123M" and
// 1234567890 gives "1.23B".
std::string NumericValue::shortText() const {
  const std::int64_t n = n_;
  if (n >= 0) {
    if (n <= 99999) return std::to_string(n);
    if (n <= 999999) return std::to_string(n / 1000) + "K";
    // The fraction is padded so that 1050000 reads "1.05M", not "1.5M".
    if (n <= 9999999) return std::to_string(n / 1000000) + "." + twoDigits((n % 1000000) / 10000) + "M";
    if (n <= 99999999) return std::to_string(n / 1000000) + "." + std::to_string((n % 1000000) / 100000) + "M";
    if (n <= 999999999) return std::to_string(n / 1000000) + "M";
    return std::to_string(n / 1000000000) + "." + twoDigits((n % 1000000000) / 10000000) + "B";
  }
  const std::int64_t m = -n;  // 64 bits: the magnitude of INT_MIN fits
  // Negatives leave room for the minus sign: one digit fewer stays whole than for positives, and
  // the M and B fractions keep one digit, taken from m so no second minus appears. For example,
  // -12345 gives "-12K" and -1234567 gives "-1.2M".
  if (m <= 9999) return std::to_string(n);
  if (m <= 999999) return std::to_string(n / 1000) + "K";
  if (m <= 9999999) return std::to_string(n / 1000000) + "." + std::to_string((m % 1000000) / 100000) + "M";
  if (m <= 999999999) return std::to_string(n / 1000000) + "M";
  return std::to_string(n / 1000000000) + "." + std::to_string((m % 1000000000) / 100000000) + "B";
}

std::string OpcodeValue::mnemonic() const { return opcodeMnemonic(op_); }
std::string OpcodeValue::name() const { return opcodeName(op_); }
std::string OpcodeValue::text() const { return mnemonic() + " (" + std::to_string(op_) + ")"; }
std::string OpcodeValue::description() const { return opcodeDescription(op_); }
std::string OpcodeValue::serialize() const { return kindPrefix(kOpcodeKind) + std::to_string(op_); }
std::string OpcodeValue::shortText() const { return mnemonic(); }

bool OpcodeValue::equalsSameKind(const Value& other) const {
  return other.kind() == kOpcodeKind && other.int_value() == op_;
}

std::string NumTupleValue::text() const {
  return "(" + std::to_string(first_) + "," + std::to_string(second_) + ")";
}
std::string NumTupleValue::description() const { return "It's a bug if you see this!"; }
std::string NumTupleValue::serialize() const {
  return kindPrefix(kNumTupleKind) + std::to_string(first_) + " " + std::to_string(second_);
}

// Compares both halves, finding the other value's type by dynamic_cast; a value of any other type
// gives false.
bool NumTupleValue::equalsSameKind(const Value& other) const {
  const auto* pair = dynamic_cast<const NumTupleValue*>(&other);
  return pair != nullptr && pair->first_ == first_ && pair->second_ == second_;
}

// Stores the upper-cased character and, as the int value, 0 for a space or else the character
// minus 64: 'a' and 'A' both give 1, and 'Z' gives 26. An invalid character is fatal in
// checkValid.
LetterValue::LetterValue(int character)
    : Value(kLetterKind, upperCased(character) == ' ' ? 0 : upperCased(character) - 64), ch_(upperCased(character)) {
  checkValid();
}

// Only ASCII lower-case letters change; anything else, valid or not, passes through for
// isValidCharacter to judge.
int LetterValue::upperCased(int character) {
  return (character >= 'a' && character <= 'z') ? character - 'a' + 'A' : character;
}

bool LetterValue::isValidCharacter(int character) {
  const int c = upperCased(character);
  return c == ' ' || (c >= 'A' && c <= 'Z');
}

void LetterValue::checkValid() const {
  if (!isValidCharacter(ch_)) fatalError("Invalid letter value: " + text());
}

// The non-fatal way to build a letter: an invalid character gives null instead of reaching
// checkValid's fatal error.
std::shared_ptr<Value> LetterValue::tryMake(int character) {
  if (!isValidCharacter(character)) return nullptr;
  return std::make_shared<LetterValue>(character);
}

std::string LetterValue::text() const { return std::string(1, static_cast<char>(ch_)); }
std::string LetterValue::shortText() const { return text(); }
std::string LetterValue::serialize() const { return kindPrefix(kLetterKind) + std::to_string(ch_); }

std::string LetterValue::description() const {
  if (ch_ == ' ') return "A space (0). Add or subtract from this to get other letters.";
  return "The letter '" + text() + "' (" + std::to_string(int_value()) +
         "). Add or subtract from this to get other letters.";
}

bool LetterValue::equalsSameKind(const Value& other) const {
  return other.kind() == kLetterKind && other.int_value() == int_value();
}

// Joins each opcode's full text (its mnemonic, then its number in brackets) with commas. serialize
// reuses this text, and parseOpVecValue reads back only the bracketed numbers.
std::string OpVecValue::text() const {
  std::string out;
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    if (i > 0) out += ",";
    out += OpcodeValue(ops_[i]).text();
  }
  return out;
}
std::string OpVecValue::description() const { return "It's a bug if you see this!"; }
std::string OpVecValue::serialize() const { return kindPrefix(kOpVecKind) + text(); }

bool OpVecValue::equalsSameKind(const Value& other) const {
  const OpVecValue* list = other.asOpVec();
  return list != nullptr && list->ops_ == ops_;
}

std::shared_ptr<Value> makeNumericValue(int n) { return std::make_shared<NumericValue>(n); }

namespace {

// The shared values live for the whole run: a step hands them from port to
// port many times over, so they are lasting.

// Holds an object built on first use and never destroyed. Static destructors
// that run after it (and a validation worker still stepping after a fatal
// error ends the process) may still ask for shared values, so nothing here
// may go away at exit. The object sits in static storage, so the leak checker
// reaches it and, through it, the values it points to.
template <class T>
class Lasting {
 public:
  // Builds the object in place inside storage_; no destructor is declared, so the object is never
  // destroyed.
  template <class... Args>
  explicit Lasting(Args&&... args) {
    new (storage_) T(std::forward<Args>(args)...);
  }
  // std::launder is needed to reach the object that placement new created inside a byte array.
  const T& get() const { return *std::launder(reinterpret_cast<const T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

struct SharedNumbers {
  std::vector<std::shared_ptr<Value>> table;
  SharedNumbers() {
    // Slot i of the table holds the number kInternedNumberMin + i, which is why sharedNumber
    // indexes it with n - kInternedNumberMin.
    const int count = kInternedNumberMax - kInternedNumberMin + 1;
    // One block, so the numbers a counter walks through sit side by side.
    auto* block = static_cast<NumericValue*>(::operator new(sizeof(NumericValue) * static_cast<std::size_t>(count)));
    table.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      // Each number is built by placement new in its own slot of the block, in ascending order.
      table.push_back(lastingPointer(new (block + i) NumericValue(kInternedNumberMin + i)));
    }
  }
};

struct SharedLetters {
  std::shared_ptr<Value> table[27];  // the space, then 'A'..'Z'
  SharedLetters() {
    table[0] = lastingPointer(new LetterValue(' '));
    // Slot i holds the character 64 + i, so 'A' sits at 1 and 'Z' at 26, matching each letter's
    // int value and the index sharedLetter computes.
    for (int i = 1; i <= 26; ++i) table[i] = lastingPointer(new LetterValue(64 + i));
  }
};

}  // namespace

// A number in the shared range returns the same object on every call; any other number is built
// anew each time. The table is built on the first call, as a function-local static.
std::shared_ptr<Value> sharedNumber(int n) {
  static const Lasting<SharedNumbers> numbers;
  if (n >= kInternedNumberMin && n <= kInternedNumberMax) {
    return numbers.get().table[static_cast<std::size_t>(n - kInternedNumberMin)];
  }
  return makeNumericValue(n);
}

// Upper-cases first, so 'q' and 'Q' give the same shared letter; any character other than a space
// or a letter is fatal.
const std::shared_ptr<Value>& sharedLetter(int character) {
  static const Lasting<SharedLetters> letters;
  const int c = LetterValue::upperCased(character);
  if (c == ' ') return letters.get().table[0];
  if (c >= 'A' && c <= 'Z') return letters.get().table[c - 64];
  fatalError("Invalid letter value: " + std::string(1, static_cast<char>(c)));
}

const std::shared_ptr<Value>& unknownValue() {
  static const Lasting<std::shared_ptr<Value>> instance(lastingPointer(new UnknownValue()));
  return instance.get();
}

const std::shared_ptr<Value>& unpoweredValue() {
  static const Lasting<std::shared_ptr<Value>> instance(lastingPointer(new UnpoweredValue()));
  return instance.get();
}

std::string kindPrefix(int kind) { return std::to_string(kind) + " "; }

// Settles the cases plain arithmetic can't: unknown wins over everything, then unpowered, then an
// instruction operand makes the result unknown. Null means both operands are plain and the caller
// computes the result. For example, unknown plus unpowered gives unknown, and an instruction plus
// 3 gives unknown.
std::shared_ptr<Value> combineSpecialValues(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) {
  const Value& x = *orUnpowered(a);
  const Value& y = *orUnpowered(b);
  if (x.isUnknown() || y.isUnknown()) return unknownValue();
  if (x.isUnpowered() || y.isUnpowered()) return unpoweredValue();
  if (x.asInstruction() != nullptr || y.asInstruction() != nullptr) return unknownValue();
  return nullptr;
}

// For example, 2147483647 + 1, computed in 64 bits, does not fit int and becomes unknown instead
// of wrapping.
std::shared_ptr<Value> makeNumberOrUnknown(std::int64_t result) {
  if (!fitsInt(result)) return unknownValue();
  return sharedNumber(static_cast<int>(result));
}

// A letter operand keeps a result in 0..26 a letter: 'A' (1) + 2 gives 'C', and 'B' - 2 gives a
// space. But 'Z' + 1 gives the number 27, and 'A' - 2 gives -1.
std::shared_ptr<Value> makeArithmeticResult(std::int64_t result, bool letterOperand) {
  if (letterOperand && result >= 0 && result <= 26) {
    return sharedLetter(result == 0 ? ' ' : static_cast<int>(64 + result));
  }
  return makeNumberOrUnknown(result);
}

namespace {

// Reached only after combineSpecialValues returned null, which it never does for a null operand,
// so both pointers are non-null here.
bool eitherLetter(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) {
  return a->kind() == kLetterKind || b->kind() == kLetterKind;
}

}  // namespace

std::shared_ptr<Value> addValues(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) {
  if (auto special = combineSpecialValues(a, b)) return special;
  // Widened to 64 bits before the addition, so the sum of two ints cannot overflow before the
  // range check.
  return makeArithmeticResult(std::int64_t(a->int_value()) + b->int_value(), eitherLetter(a, b));
}

std::shared_ptr<Value> subtractValues(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) {
  if (auto special = combineSpecialValues(a, b)) return special;
  return makeArithmeticResult(std::int64_t(a->int_value()) - b->int_value(), eitherLetter(a, b));
}

std::shared_ptr<Value> multiplyValues(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) {
  if (auto special = combineSpecialValues(a, b)) return special;
  // The product of any two ints fits in 64 bits. Multiplying never yields a letter, even with a
  // letter operand.
  return makeNumberOrUnknown(std::int64_t(a->int_value()) * b->int_value());
}
