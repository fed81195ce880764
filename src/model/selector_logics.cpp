/*
 * Holds the logic of four module kinds: an input selector, an output selector, an op selector and
 * an instruction decoder. Each lays out its ports by index and answers, per port, its label, its
 * description, whether it shows as selected, and its colour; evaluate gives the value of a Result
 * port. The selectors read their select port through the shared helper `chosen`, and an Unknown or
 * Unpowered select value passes straight through to the output. The decoder splits one instruction
 * value into four field outputs.
 */
#include "model/selector_logics.h"

#include "model/basic_logics.h"
#include "model/instruction.h"
#include "model/module_defs.h"
#include "model/port.h"
#include "model/value.h"
#include "puzzles/puzzle.h"
#include "puzzles/puzzle_services.h"
#include "base/log.h"

namespace {
// The selector's choice, or -1 when an Unknown or Unpowered selector chooses
// nothing (-1 never matches a port).
bool chosen(const std::shared_ptr<Value>& selector, int& k) {
  // Unknown or Unpowered chooses nothing: the result is false and k keeps whatever the caller set.
  if (selector->isUnknown() || selector->isUnpowered()) return false;
  k = selector->int_value();
  return true;
}
}  // namespace

// Input Selector

MuxModuleLogic::MuxModuleLogic(const std::shared_ptr<Value>& config)
    : CountedModuleLogic(kInputSelectorKind, config) {}

std::unique_ptr<ModuleLogic> MuxModuleLogic::clone(int) const {
  // The puzzle argument is ignored; the copy is rebuilt from count_ and passed through the kind's
  // config clamp.
  return std::make_unique<MuxModuleLogic>(clampModuleConfig(kInputSelectorKind, makeNumericValue(count_)));
}

std::string MuxModuleLogic::portLabel(int port) const {
  if (port < count_) return "Input #" + std::to_string(port);
  if (port == count_) return "Input Select";
  return "Output";
}

std::string MuxModuleLogic::portDescription(int port) const {
  if (port < count_) return "";
  if (port == count_) return "What input # should be routed to the output?";
  return "The value from the chosen input.";
}

// Ports run inputs 0..count_-1, select at count_, output at count_+1. The select port is never
// highlighted; the output only when the choice is in range. Example: count_ = 3 and selector 5
// highlights nothing.
bool MuxModuleLogic::isPortSelected(int port, const ConstContext& context, const PortList& ports) const {
  if (port == count_) return false;
  int k = 0;
  if (!chosen(readPort(ports, count_, context, false), k)) return false;
  if (port == count_ + 1) return k >= 0 && k < count_;
  return port == k;
}

std::shared_ptr<Value> MuxModuleLogic::evaluate(const PortList& ports, const ConstContext& context, int,
                                                bool raw) {
  auto s = readPort(ports, count_, context, raw);
  int k = 0;
  // An Unknown or Unpowered selector becomes the output value as it is.
  if (!chosen(s, k)) return s;
  if (k >= 0 && k < count_) return readPort(ports, k, context, raw);
  // A negative or too-large choice yields Unpowered rather than an error.
  return unpoweredValue();
}

std::uint32_t MuxModuleLogic::computePortColor(int port, const ConstContext& context, const PortList& ports) {
  int last = static_cast<int>(ports.size()) - 1;
  int k = 0;
  // The output is found as the last port of the list, and takes the colour arriving at the chosen
  // input.
  if (port == last && chosen(readPort(ports, count_, context, false), k) && k >= 0 && k < count_) {
    return arrivingColour(k, context, ports);
  }
  return kindColour();
}

// Output Selector

DemuxModuleLogic::DemuxModuleLogic(const std::shared_ptr<Value>& config)
    : CountedModuleLogic(kOutputSelectorKind, config) {}

std::unique_ptr<ModuleLogic> DemuxModuleLogic::clone(int) const {
  return std::make_unique<DemuxModuleLogic>(clampModuleConfig(kOutputSelectorKind, makeNumericValue(count_)));
}

std::string DemuxModuleLogic::portLabel(int port) const {
  if (port == 0) return "Input";
  if (port == 1) return "Out Select";
  return "Output #" + std::to_string(port - 2);
}

std::string DemuxModuleLogic::portDescription(int port) const {
  if (port == 0) return "The value to be routed to one of the outputs.";
  if (port == 1) return "What output # should the input be routed to?";
  return "";
}

bool DemuxModuleLogic::isPortSelected(int port, const ConstContext& context, const PortList& ports) const {
  // Ports: input 0, select 1, outputs from 2; output #k is port k + 2.
  if (port == 1) return false;
  int k = 0;
  if (!chosen(readPort(ports, 1, context, false), k)) return false;
  if (port == 0) return k >= 0 && k < count_;
  // Widened so that k + 2 cannot overflow int when the selector holds a value near INT_MAX.
  return static_cast<long long>(port) == static_cast<long long>(k) + 2;
}

std::shared_ptr<Value> DemuxModuleLogic::evaluate(const PortList& ports, const ConstContext& context,
                                                  int outputIndex, bool raw) {
  auto s = readPort(ports, 1, context, raw);
  int k = 0;
  if (!chosen(s, k)) return s;
  // outputIndex counts Result ports from 0, so it matches k without the offset of two used for
  // port indices.
  if (outputIndex == k) return readPort(ports, 0, context, raw);
  return unpoweredValue();
}

std::uint32_t DemuxModuleLogic::computePortColor(int port, const ConstContext& context,
                                                 const PortList& ports) {
  int k = 0;
  if (port >= 2 && chosen(readPort(ports, 1, context, false), k) &&
      static_cast<long long>(port) == static_cast<long long>(k) + 2) {
    return arrivingColour(0, context, ports);
  }
  return kindColour();
}

// Op Selector

IMuxModuleLogic::IMuxModuleLogic(const std::shared_ptr<Value>& config) : ModuleLogic(kOpSelectorKind) {
  if (config && config->asOpVec() != nullptr) {
    opcodes_ = config->asOpVec()->opcodes();
  } else {
    // A file may hold anything here; an empty list keeps the machine loadable.
    logRefusal("Bad config for imux: type " + std::to_string(config ? config->kind() : 0));
  }
}

IMuxModuleLogic::IMuxModuleLogic(std::vector<int> opcodes)
    : ModuleLogic(kOpSelectorKind), opcodes_(std::move(opcodes)) {}

std::unique_ptr<ModuleLogic> IMuxModuleLogic::clone(int puzzle) const {
  // Without a puzzle the copy keeps this list; otherwise it takes the puzzle's opcodes in
  // ascending order, replacing the current ones.
  if (puzzle == kNoPuzzle) return std::make_unique<IMuxModuleLogic>(opcodes_);
  std::set<int> ops = getPuzzleOpcodes(puzzle);
  return std::make_unique<IMuxModuleLogic>(std::vector<int>(ops.begin(), ops.end()));
}

std::shared_ptr<Value> IMuxModuleLogic::configValue() const { return std::make_shared<OpVecValue>(opcodes_); }

std::string IMuxModuleLogic::portLabel(int port) const {
  int n = static_cast<int>(opcodes_.size());
  // Ports: one input per opcode, then select at n, then output at n + 1.
  ensure(port >= 0 && port <= n + 1, "invalid port index " + std::to_string(port) + " for imux");
  if (port < n) return OpcodeValue(opcodes_[port]).text();
  if (port == n) return "Input Select";
  return "Output";
}

std::string IMuxModuleLogic::portDescription(int port) const {
  int n = static_cast<int>(opcodes_.size());
  if (port >= 0 && port < n) {
    return "The value to be output when the input selector is " + portLabel(port) + ".";
  }
  if (port == n) return "What input should be routed to the output?";
  return "The value from the chosen input.";
}

// Maps the selector value to the position of the first equal opcode by a linear scan; -1 when
// nothing is chosen or no opcode matches.
int IMuxModuleLogic::chosenInput(const std::shared_ptr<Value>& selector) const {
  int k = 0;
  if (!chosen(selector, k)) return -1;
  for (int i = 0; i < static_cast<int>(opcodes_.size()); ++i) {
    if (opcodes_[i] == k) return i;
  }
  return -1;
}

bool IMuxModuleLogic::isPortSelected(int port, const ConstContext& context, const PortList& ports) const {
  int n = static_cast<int>(opcodes_.size());
  if (port == n) return false;
  int i = chosenInput(readPort(ports, n, context, false));
  if (i < 0) return false;
  // The output and the matched opcode's input are highlighted together; the select port never is.
  return port == n + 1 || port == i;
}

int IMuxModuleLogic::configInt() const {
  unsigned mask = 0;
  // Each opcode sets bit (op & 31). Example: opcodes {1, 3} give 0b1010 = 10; duplicates fold into
  // one bit, as do opcodes 32 apart.
  for (int op : opcodes_) mask |= 1u << (static_cast<unsigned>(op) & 31u);
  return static_cast<int>(mask);
}

std::shared_ptr<Value> IMuxModuleLogic::evaluate(const PortList& ports, const ConstContext& context, int,
                                                 bool raw) {
  int n = static_cast<int>(opcodes_.size());
  auto s = readPort(ports, n, context, raw);
  // Tested here because chosenInput returns -1 for these too, which would turn Unknown into
  // Unpowered instead of passing it on.
  if (s->isUnknown() || s->isUnpowered()) return s;
  int i = chosenInput(s);
  if (i < 0) return unpoweredValue();
  return readPort(ports, i, context, raw);
}

std::uint32_t IMuxModuleLogic::computePortColor(int port, const ConstContext& context, const PortList& ports) {
  int n = static_cast<int>(opcodes_.size());
  if (port == n + 1) {
    int i = chosenInput(readPort(ports, n, context, false));
    if (i >= 0) return arrivingColour(i, context, ports);
  }
  return kindColour();
}

// Instruction Decoder

std::unique_ptr<ModuleLogic> DecoderModuleLogic::clone(int) const {
  return std::make_unique<DecoderModuleLogic>();
}

std::string DecoderModuleLogic::portLabel(int port) const {
  // Port 0 is the instruction input and ports 1 to 4 its fields; the range check runs before the
  // table is indexed.
  static const char* const labels[] = {"Instruction", "Opcode", "Source", "Target", "Destination"};
  if (port < 0 || port > 4) {
    fatalError("Unexpected port_index " + std::to_string(port) + " for decoder infobox label");
  }
  return labels[port];
}

std::string DecoderModuleLogic::portDescription(int port) const {
  if (port < 0 || port > 4) {
    fatalError("Unexpected port_index " + std::to_string(port) + " for decoder infobox desc");
  }
  if (port == 0) return "The instruction to be decoded.";
  // Field tooltips are indexed from the first output, so port 1 reads entry 0.
  return std::string(instructionFieldTooltips[port - 1]);
}

std::uint32_t DecoderModuleLogic::ownPortColor(int port) const {
  // Port 0, the input, has 0 here; the four outputs have fixed colours.
  static const std::uint32_t colours[] = {0, 0xff3451fa, 0xffba3dd8, 0xff51218f, 0xff0c0094};
  if (port < 0 || port > 4) {
    fatalError("Unexpected port_index " + std::to_string(port) + " for decoder infobox color");
  }
  return colours[port];
}

std::shared_ptr<Value> DecoderModuleLogic::evaluate(const PortList& ports, const ConstContext& context,
                                                    int outputIndex, bool raw) {
  auto v = readPort(ports, 0, context, raw);
  if (v->isUnpowered() || v->isUnknown()) return v;
  const InstructionValue* instruction = v->asInstruction();
  // A powered, known value that is not an instruction decodes to Unknown on every output.
  if (instruction == nullptr) return unknownValue();
  switch (outputIndex) {
    case 0: return instruction->opcodeValue();
    case 1: return instruction->sourceValue();
    case 2: return instruction->targetValue();
    // Covers output 3 and any higher index.
    default: return instruction->destinationValue();
  }
}

std::uint32_t DecoderModuleLogic::computePortColor(int port, const ConstContext&, const PortList&) {
  // Decoder colours are fixed per port and never depend on the values flowing.
  return ownPortColor(port);
}
