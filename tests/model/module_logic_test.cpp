// Outputs of every module kind for given inputs, and their clock edges and undo.
#include <gtest/gtest.h>

#include "machine_builder.h"
#include "model/basic_logics.h"
#include "model/clocked_logics.h"
#include "model/selector_logics.h"
#include "base/log.h"

namespace {

// Wrappers that let the table below name Unknown and Unpowered as plain calls, alongside num(),
// letter() and opcode().
std::shared_ptr<Value> unknown() { return unknownValue(); }
std::shared_ptr<Value> unpowered() { return unpoweredValue(); }

// inputs[i] feeds port i through a Number holding it; null leaves port i
// unconnected.
struct EvalCase {
  // Label printed by SCOPED_TRACE when a row fails, so the failing row can be found in the table.
  std::string what;
  int kind;
  // Configuration given to the module when it is created; the table's none builds the kind with no
  // config, and Equals, the selectors and Number rows set one.
  std::shared_ptr<Value> config;
  // The index is the port number, so a null in the middle leaves that port unfed while later ports
  // are still wired.
  std::vector<std::shared_ptr<Value>> inputs;
  // Counts results only, while port indices count every port. The Decoder's destination is output
  // 3 here, but port 4 in the label test below, where the input comes first.
  int output;
  // The output must match this in kind and by equals(). The Buggy row leaves it null and is only
  // required to give Unknown.
  std::shared_ptr<Value> expected;
};

// Returns the case table by value. The rows pin edge behaviour: overflow gives Unknown, an adder
// past Z turns into a number, Unknown outranks Unpowered, and out-of-range selectors give
// Unpowered.
std::vector<EvalCase> evalCases() {
  // An empty pointer means both no config and, inside inputs, an unconnected port; such a port
  // reads as Unpowered, as the adder and Equals rows show.
  auto none = std::shared_ptr<Value>();
  return {
      {"adder letter to space", kAdderKind, none, {letter('C'), num(-3)}, 0, letter(' ')},
      {"adder past Z is a number", kAdderKind, none, {letter('Z'), num(1)}, 0, num(27)},
      {"adder Z plus 0 stays Z", kAdderKind, none, {letter('Z'), num(0)}, 0, letter('Z')},
      {"adder of numbers stays a number", kAdderKind, none, {num(10), num(16)}, 0, num(26)},
      {"adder overflow", kAdderKind, none, {num(2147483647), num(1)}, 0, unknown()},
      {"adder unknown beats unpowered", kAdderKind, none, {unknown(), none}, 0, unknown()},
      {"adder unpowered input", kAdderKind, none, {none, num(5)}, 0, unpowered()},
      {"adder instruction operand", kAdderKind, none, {instruction(4, 0, 1, 2), num(1)}, 0, unknown()},
      {"adder opcode counts by its code", kAdderKind, none, {opcode(4), num(1)}, 0, num(5)},
      {"subtract letters", kSubtractKind, none, {letter('E'), letter('A')}, 0, letter('D')},
      {"subtract to space", kSubtractKind, none, {letter('A'), letter('A')}, 0, letter(' ')},
      {"subtract order", kSubtractKind, none, {num(3), num(5)}, 0, num(-2)},
      {"subtract space minus one", kSubtractKind, none, {letter(' '), num(1)}, 0, num(-1)},
      {"multiplier", kMultiplierKind, none, {num(6), num(7)}, 0, num(42)},
      {"multiplier overflow", kMultiplierKind, none, {num(65536), num(65536)}, 0, unknown()},
      {"multiplier letter gives a number", kMultiplierKind, none, {letter('A'), num(1)}, 0, num(1)},
      {"equals unknown comparator wins", kEqualsKind, num(3), {num(5), unknown(), num(5)}, 0, unknown()},
      {"equals unknown base", kEqualsKind, num(2), {unknown(), num(5)}, 0, unknown()},
      {"equals unpowered pair", kEqualsKind, num(2), {none, none}, 0, num(1)},
      {"equals letter and number", kEqualsKind, num(2), {letter('A'), num(1)}, 0, num(1)},
      {"equals opcode and number", kEqualsKind, num(2), {opcode(3), num(3)}, 0, num(1)},
      {"equals different numbers", kEqualsKind, num(2), {num(5), num(6)}, 0, num(0)},
      {"equals any comparator", kEqualsKind, num(4), {num(5), num(1), num(2), num(5)}, 0, num(1)},
      {"equals instruction by value", kEqualsKind, num(2), {instruction(4, 0, 1, 2), instruction(4, 0, 1, 2)}, 0,
       num(1)},
      {"equals instruction against its opcode number", kEqualsKind, num(2), {instruction(4, 0, 1, 2), num(4)}, 0,
       num(0)},
      {"equals unpowered against zero", kEqualsKind, num(2), {none, num(0)}, 0, num(0)},
      {"input selector picks", kInputSelectorKind, num(2), {num(10), num(11), num(1)}, 0, num(11)},
      {"input selector out of range", kInputSelectorKind, num(2), {num(10), num(11), num(2)}, 0, unpowered()},
      {"input selector negative", kInputSelectorKind, num(2), {num(10), num(11), num(-1)}, 0, unpowered()},
      {"input selector unknown selector", kInputSelectorKind, num(2), {num(10), num(11), unknown()}, 0,
       unknown()},
      {"input selector unpowered selector", kInputSelectorKind, num(2), {num(10), num(11), none}, 0,
       unpowered()},
      {"output selector chosen output", kOutputSelectorKind, num(3), {num(42), num(1)}, 1, num(42)},
      {"output selector other output", kOutputSelectorKind, num(3), {num(42), num(1)}, 0, unpowered()},
      {"output selector last output", kOutputSelectorKind, num(3), {num(42), num(1)}, 2, unpowered()},
      {"output selector unpowered selector", kOutputSelectorKind, num(3), {num(42), none}, 1, unpowered()},
      {"output selector unknown selector", kOutputSelectorKind, num(3), {num(42), unknown()}, 2, unknown()},
      {"op selector by opcode", kOpSelectorKind, opList({4, 1}), {num(40), num(10), opcode(1)}, 0, num(10)},
      {"op selector by number", kOpSelectorKind, opList({4, 1}), {num(40), num(10), num(4)}, 0, num(40)},
      {"op selector missing opcode", kOpSelectorKind, opList({4, 1}), {num(40), num(10), opcode(7)}, 0,
       unpowered()},
      {"op selector unknown selector", kOpSelectorKind, opList({4, 1}), {num(40), num(10), unknown()}, 0,
       unknown()},
      {"decoder opcode", kDecoderKind, none, {instruction(4, 0, 1, 2)}, 0, opcode(4)},
      {"decoder source", kDecoderKind, none, {instruction(4, 0, 1, 2)}, 1, num(0)},
      {"decoder target", kDecoderKind, none, {instruction(4, 0, 1, 2)}, 2, num(1)},
      {"decoder destination", kDecoderKind, none, {instruction(4, 0, 1, 2)}, 3, num(2)},
      {"decoder unused target", kDecoderKind, none, {instruction(1, 12, 0, 3)}, 2, unpowered()},
      {"decoder fed a number", kDecoderKind, none, {num(4)}, 3, unknown()},
      {"decoder fed unpowered", kDecoderKind, none, {none}, 0, unpowered()},
      {"decoder fed unknown", kDecoderKind, none, {unknown()}, 1, unknown()},
      {"reader empty slot", kReaderKind, none, {num(3)}, 0, unpowered()},
      {"reader filled slot", kReaderKind, none, {num(5)}, 0, letter('Q')},
      {"reader unknown slot", kReaderKind, none, {unknown()}, 0, unknown()},
      {"reader unpowered slot", kReaderKind, none, {none}, 0, unpowered()},
      {"number keeps a letter", kNumberKind, letter('x'), {}, 0, letter('X')},
      {"buggy", kBuggyKind, none, {}, 0, nullptr},
  };
}

// Every row shares one memory in which only slot 5 is filled. The reader rows rely on that: slot 5
// reads 'Q' and slot 3 reads Unpowered.
TEST(ModuleLogic, EvaluatesEveryKind) {
  Memory memory;
  memory.write(5, letter('Q'), "test");
  ConstContext context{&memory, 0, false, 1};
  for (const EvalCase& c : evalCases()) {
    SCOPED_TRACE(c.what);
    // A new builder per row keeps modules and wiring from earlier rows out of this one.
    MachineBuilder m;
    auto module = m.add(c.kind, c.config);
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
      // Each non-null input gets its own constant module wired into port i; a null is skipped, so
      // that port has no source.
      if (c.inputs[i]) MachineBuilder::feed(m.constant(c.inputs[i]), module, static_cast<int>(i));
    }
    // Evaluates through the logic directly, passing the module's ports so the inputs are read from
    // the wired constants.
    auto value = module->logic->evaluate(module->ports, context, c.output, false);
    // Even the Buggy kind must return a value; a null stops the row before the checks below
    // dereference it.
    ASSERT_NE(value, nullptr);
    // The Buggy row has a null expected value, so it is checked with isUnknown alone and skipped
    // before the kind comparison.
    if (c.kind == kBuggyKind) {
      EXPECT_TRUE(value->isUnknown());
      continue;
    }
    // Kinds are compared before values because the table tells letters from numbers: for example
    // 'Z' plus 1 must give the number 27, not a letter.
    EXPECT_EQ(value->kind(), c.expected->kind()) << value->text();
    EXPECT_TRUE(value->equals(c.expected)) << value->text() << " vs " << c.expected->text();
  }
}

// A write at the corrupt slot address makes a reader of an ordinary, filled slot (3 here) read
// Unknown.
TEST(ModuleLogic, ReaderOfCorruptMemoryReadsUnknown) {
  Memory memory;
  memory.write(3, num(1), "");
  memory.write(kCorruptSlotAddress, num(1), "w");
  MachineBuilder m;
  auto reader = m.add(kReaderKind);
  MachineBuilder::feed(m.number(3), reader, 0);
  EXPECT_TRUE(outputOf(reader, 0, ConstContext{&memory, 0, false, 1})->isUnknown());
}

// Port counts follow the config, clamped to a range. Equals reads 100 as 8 inputs and 0 or null as
// 2, the Input Selector reads -5 as 1 and 2^30 as 8, and a Register clamps 1000 to 8 and -1 to 1.
TEST(ModuleLogic, PortCountsFollowConfiguration) {
  struct Case {
    int kind;
    std::shared_ptr<Value> config;
    int inputs, controls, results;
  };
  std::vector<Case> cases = {
      {kEqualsKind, num(0), 2, 0, 1},           {kEqualsKind, num(100), 8, 0, 1},
      {kEqualsKind, nullptr, 2, 0, 1},          {kInputSelectorKind, num(-5), 1, 1, 1},
      {kInputSelectorKind, num(1 << 30), 8, 1, 1}, {kOutputSelectorKind, num(5), 1, 1, 5},
      {kOutputSelectorKind, num(0), 1, 1, 1},   {kRegisterKind, num(1000), 8, 0, 8},
      {kRegisterKind, num(-1), 1, 0, 1},        {kRegisterKind, nullptr, 2, 0, 2},
      {kOpSelectorKind, opList({1, 4, 4}), 3, 1, 1}, {kOpSelectorKind, num(3), 0, 1, 1},
      {kOpSelectorKind, nullptr, 0, 1, 1},      {kDecoderKind, nullptr, 1, 0, 4},
      {kWriterKind, nullptr, 1, 1, 0},          {kReaderKind, nullptr, 0, 1, 1},
      {kBuggyKind, nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(getModuleTypeName(c.kind) + " " + (c.config ? c.config->text() : "null"));
    // Built with Module::create and no builder, since only the ports are counted.
    auto module = Module::create(c.kind, 0, 0, c.config, "m");
    EXPECT_EQ(module->countPorts(kInputPort), c.inputs);
    EXPECT_EQ(module->countPorts(kControlPort), c.controls);
    EXPECT_EQ(module->countPorts(kResultPort), c.results);
  }
  // setConfig on a live module clamps as well and still reports success: -4 is stored as 2 for
  // Equals, and a Register set to 99 reads back 8 inputs.
  auto eq = Module::create(kEqualsKind, 0, 0, num(3), "e");
  EXPECT_TRUE(eq->logic->setConfig(num(-4)));
  EXPECT_EQ(eq->logic->configValue()->int_value(), 2);
  auto reg = Module::create(kRegisterKind, 0, 0, num(3), "r");
  EXPECT_TRUE(reg->logic->setConfig(num(99)));
  EXPECT_EQ(reg->logic->inputCount(), 8);
  // Delay also depends on the config: an Input Selector created with 50 is expected to have delay
  // 8.
  EXPECT_EQ(Module::create(kInputSelectorKind, 0, 0, num(50), "i")->delay, 8);
}

// The original Number keeps its constant exactly as given; only the clone clamps it, and only
// numbers. 20 becomes 16, -20 becomes -15 and 1000 becomes 16, while the opcode passes unchanged
// and the letter 'k' is expected to equal 'K'.
TEST(ModuleLogic, NumberKeepsItsConstantAndClampsOnlyNumbersWhenCloned) {
  struct Case {
    std::shared_ptr<Value> constant;
    std::shared_ptr<Value> cloned;
  };
  std::vector<Case> cases = {
      {num(20), num(16)},     {num(-20), num(-15)},   {num(7), num(7)},
      {letter('k'), letter('K')}, {opcode(17), opcode(17)}, {num(1000), num(16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constant->text());
    auto module = Module::create(kNumberKind, 0, 0, c.constant, "n");
    EXPECT_TRUE(module->logic->configValue()->equals(c.constant));
    // The clamp is checked on the copy's config alone; kNoPuzzle is passed as the clone's puzzle
    // argument.
    auto copy = module->clone(kNoPuzzle, "copy");
    EXPECT_EQ(copy->logic->configValue()->kind(), c.cloned->kind());
    EXPECT_TRUE(copy->logic->configValue()->equals(c.cloned));
  }
}

TEST(ModuleLogic, SameConfigAndConfigDescription) {
  auto a = Module::create(kNumberKind, 0, 0, num(5), "a");
  auto b = Module::create(kNumberKind, 0, 0, num(5), "b");
  auto c = Module::create(kNumberKind, 0, 0, letter('E'), "c");
  auto adder = Module::create(kAdderKind, 0, 0, nullptr, "d");
  auto adder2 = Module::create(kAdderKind, 0, 0, nullptr, "e");
  // sameConfig needs the same kind and the same config. Equal numbers match, a letter or an adder
  // does not, null gives false, and two config-less adders match.
  EXPECT_TRUE(a->logic->sameConfig(b->logic.get()));
  EXPECT_FALSE(a->logic->sameConfig(c->logic.get()));
  EXPECT_FALSE(a->logic->sameConfig(adder->logic.get()));
  EXPECT_FALSE(a->logic->sameConfig(nullptr));
  EXPECT_TRUE(adder->logic->sameConfig(adder2->logic.get()));
  // The config description is expected to be the exact text shown, newline included; a kind with
  // no config gives the empty string.
  EXPECT_EQ(a->logic->configDescription(), "3 5\n");
  EXPECT_EQ(adder->logic->configDescription(), "");
  // configInt and hasConfig are independent: an Op Selector with the list {4, 1} reports 18 from
  // configInt, yet hasConfig is false.
  EXPECT_EQ(Module::create(kOpSelectorKind, 0, 0, opList({4, 1}), "o")->logic->configInt(), 18);
  EXPECT_FALSE(Module::create(kOpSelectorKind, 0, 0, opList({4, 1}), "o")->logic->hasConfig());
}

// Ports are numbered inputs first, then controls, then results. So Equals with 2 inputs has its
// Output at port 2 and with 3 inputs at port 3, and the Input Selector's select port sits after
// its inputs.
TEST(ModuleLogic, LabelsAndDescriptions) {
  struct Case {
    int kind;
    std::shared_ptr<Value> config;
    int port;
    std::string label;
    std::string description;
  };
  std::vector<Case> cases = {
      {kAdderKind, nullptr, 0, "Augend", "A number to be added to the other input."},
      {kAdderKind, nullptr, 2, "Sum", "The inputs added together."},
      {kSubtractKind, nullptr, 1, "Subtrahend", "The value to subtract."},
      {kMultiplierKind, nullptr, 1, "Multiplier", "One of the values to multiply."},
      {kEqualsKind, num(2), 1, "Comparator", "A value to be checked for equality."},
      {kEqualsKind, num(2), 2, "Output", "1 if the inputs are equal, or 0 otherwise."},
      {kEqualsKind, num(3), 0, "Base", "The base value, to which other inputs are compared."},
      {kEqualsKind, num(3), 3, "Output", "1 if any Comparator is equal to the Base; otherwise, 0."},
      {kNumberKind, num(1), 0, "Value", "What this outputs."},
      {kLatchKind, nullptr, 0, "To Store", "What will be stored for the next tick?"},
      {kLatchKind, nullptr, 1, "Stored", "What is currently stored?"},
      {kRegisterKind, num(2), 1, "Input 1", "What will be stored for the next tick in register 1?"},
      {kRegisterKind, num(2), 3, "Register 1", "What is currently stored in register 1?"},
      {kWriterKind, nullptr, 1, "Mem. Slot", "What memory slot should be changed?"},
      {kReaderKind, nullptr, 1, "Mem. Value", "What is in the specified memory slot?"},
      {kInputSelectorKind, num(2), 1, "Input #1", ""},
      {kInputSelectorKind, num(2), 2, "Input Select", "What input # should be routed to the output?"},
      {kOutputSelectorKind, num(2), 3, "Output #1", ""},
      {kOpSelectorKind, opList({4, 1}), 0, "ADDR (4)",
       "The value to be output when the input selector is ADDR (4)."},
      {kOpSelectorKind, opList({4, 1}), 3, "Output", "The value from the chosen input."},
      {kDecoderKind, nullptr, 4, "Destination",
       "Destination: where the result of the instruction should go. Exact meaning varies by instruction type."},
  };
  // Each row checks the label, the description and the name the port reports; a port whose label
  // is empty is named "Input".
  for (const Case& c : cases) {
    SCOPED_TRACE(getModuleTypeName(c.kind) + " port " + std::to_string(c.port));
    auto module = Module::create(c.kind, 0, 0, c.config, "m");
    EXPECT_EQ(module->logic->portLabel(c.port), c.label);
    EXPECT_EQ(module->logic->portDescription(c.port), c.description);
    EXPECT_EQ(module->ports[c.port]->name(), c.label.empty() ? "Input" : c.label);
  }
  // Asking for a port beyond the kind's count throws FatalErrorException rather than returning a
  // blank; an adder has ports 0 to 2, so 3 is out of range.
  EXPECT_THROW(AdderModuleLogic().portLabel(3), FatalErrorException);
  EXPECT_THROW(SubtractModuleLogic().portDescription(7), FatalErrorException);
  EXPECT_THROW(DecoderModuleLogic().ownPortColor(5), FatalErrorException);
  EXPECT_THROW(IMuxModuleLogic(opList({1})).portLabel(3), FatalErrorException);
  // The Register's suffix picks the singular or plural by its configured count.
  EXPECT_EQ(RegisterModuleLogic(num(1)).descriptionSuffix(), "stores its input.");
  EXPECT_EQ(RegisterModuleLogic(num(2)).descriptionSuffix(), "stores its inputs.");
  auto adder = Module::create(kAdderKind, 0, 0, nullptr, "Adder 1");
  // describe() joins the module's name and the quoted port label.
  EXPECT_EQ(adder->ports[0]->describe(), "Adder 1's 'Augend'");
}

TEST(ModuleLogic, WireColours) {
  MachineBuilder m;
  ConstContext context{};
  auto decoder = m.add(kDecoderKind);
  // The expected colour numbers are compared exactly as given; the Decoder's input port gives 0.
  EXPECT_EQ(decoder->getPortColor(decoder->ports[2].get(), context), 0xffba3dd8u);
  EXPECT_EQ(decoder->getPortColor(decoder->ports[0].get(), context), 0u);

  // A Latch shows the colour arriving at its input.
  auto latch = m.add(kLatchKind);
  // Unfed, the latch's stored port falls back to the kind colour from getModuleDef.
  EXPECT_EQ(latch->getPortColor(latch->ports[1].get(), context), getModuleDef(kLatchKind).colour);
  MachineBuilder::feed(decoder, latch, 0);
  // Once fed from the decoder, the latch reports the colour arriving over that wire instead of its
  // own.
  EXPECT_EQ(latch->getPortColor(latch->ports[1].get(), context), 0xff3451fau);

  // An Input Selector's output takes the chosen input's colour; an Unknown
  // selector or a loop back to itself gives the kind colour.
  auto mux = m.add(kInputSelectorKind, num(2));
  auto selector = m.number(1);
  // Selector 1 on control port 2 picks input #1, which is the latch, so the result at port 3 shows
  // the colour the latch passes on.
  MachineBuilder::feed(selector, mux, 2);
  MachineBuilder::feed(latch, mux, 1);
  EXPECT_EQ(mux->getPortColor(mux->ports[3].get(), context), 0xff3451fau);
  // Wiring the result back into input #1 makes the chosen input a loop, and the colour falls back
  // to the kind's instead of following itself.
  MachineBuilder::wire(mux, 3, mux, 1);
  EXPECT_EQ(mux->getPortColor(mux->ports[3].get(), context), getModuleDef(kInputSelectorKind).colour);
  auto unknownSelector = m.constant(unknownValue());
  // The selector is fed an Unknown constant and input #1 the latch again, so the fallback here
  // comes from the selector alone.
  MachineBuilder::feed(unknownSelector, mux, 2);
  MachineBuilder::feed(latch, mux, 1);
  EXPECT_EQ(mux->getPortColor(mux->ports[3].get(), context), getModuleDef(kInputSelectorKind).colour);
}

TEST(ModuleLogic, SelectedPorts) {
  MachineBuilder m;
  ConstContext context{};
  auto mux = m.add(kInputSelectorKind, num(3));
  // With three inputs, port 3 is the control and port 4 the result. Selector 1 marks input port 1
  // and the result, but not the selector port itself.
  MachineBuilder::feed(m.number(1), mux, 3);
  std::vector<bool> muxSelected = {false, true, false, false, true};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(mux->logic->isPortSelected(p, context, mux->ports), muxSelected[p]) << p;

  auto demux = m.add(kOutputSelectorKind, num(3));
  // Port 0 is the data input and port 1 the control. Selector 2 picks output #2 at port 4, so
  // ports 0 and 4 are marked.
  MachineBuilder::feed(m.number(2), demux, 1);
  std::vector<bool> demuxSelected = {true, false, false, false, true};
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(demux->logic->isPortSelected(p, context, demux->ports), demuxSelected[p]) << p;
  }

  auto imux = m.add(kOpSelectorKind, opList({4, 1}));
  // opcode(1) matches the second list entry, so input port 1 and the Output at port 3 are marked.
  MachineBuilder::feed(m.constant(opcode(1)), imux, 2);
  std::vector<bool> imuxSelected = {false, true, false, true};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(imux->logic->isPortSelected(p, context, imux->ports), imuxSelected[p]) << p;
  }
  // With no selector wired, no port is marked, not even the Output.
  auto idle = m.add(kOpSelectorKind, opList({4, 1}));
  for (int p = 0; p < 4; ++p) EXPECT_FALSE(idle->logic->isPortSelected(p, context, idle->ports));
}

// Clock edges: each case builds a module, feeds it, runs one edge on the
// given tick and checks the deltas and the state, then reverts.
TEST(ModuleLogic, LatchEdgeAndRevert) {
  MachineBuilder m;
  Memory memory;
  auto latch = m.add(kLatchKind);
  auto* logic = static_cast<LatchModuleLogic*>(latch->logic.get());
  // A new latch starts out holding the number 0, unlike a Register, which starts Unpowered.
  EXPECT_TRUE(logic->stored()->equals(num(0)));

  // Whether an edge stores depends on the last two integer fields together: the latch stores under
  // (0, 1) and (1, 2) but not under (0, 2).
  TickContext edge{&memory, {}, 0, false, 1};
  EXPECT_TRUE(logic->clockEdge(*latch, edge).empty()) << "unconnected input keeps the value";
  EXPECT_TRUE(logic->stored()->equals(num(0)));

  auto source = m.number(9);
  MachineBuilder::feed(source, latch, 0);
  // Wiring the source is enough for hasPendingChange to see 9 differ from the stored 0, before any
  // edge runs.
  EXPECT_TRUE(logic->hasPendingChange(edge.constContext(), latch->ports));
  TickContext offEdge{&memory, {}, 0, false, 2};
  EXPECT_TRUE(logic->clockEdge(*latch, offEdge).empty());
  TickContext onEdge{&memory, {}, 1, false, 2};
  auto deltas = logic->clockEdge(*latch, onEdge);
  ASSERT_EQ(deltas.size(), 1u);
  // The single delta records the value it replaced, 0, which is what revert puts back.
  EXPECT_TRUE(deltas.previousValue(0)->equals(num(0)));
  EXPECT_TRUE(logic->stored()->equals(num(9)));
  // Cached outputs are cleared, so the check is worked out again against the newly stored 9, which
  // now equals the input.
  clearCaches(m.modules);
  EXPECT_FALSE(logic->hasPendingChange(edge.constContext(), latch->ports));
  logic->revert(deltas, memory);
  EXPECT_TRUE(logic->stored()->equals(num(0)));
  // Reverting with an empty delta list is a fatal error, not a no-op.
  EXPECT_THROW(logic->revert({}, memory), FatalErrorException);

  // Switching the source to Unknown and clearing caches makes the next edge store Unknown rather
  // than keep 9.
  source->logic->setConfig(unknownValue());
  clearCaches(m.modules);
  logic->clockEdge(*latch, edge);
  EXPECT_TRUE(logic->stored()->isUnknown());
  // A clone is expected to hold 0 again rather than the Unknown, even when evaluated with no
  // ports.
  EXPECT_TRUE(latch->clone(kNoPuzzle, "c")->logic->evaluate({}, edge.constContext(), 0, false)->equals(num(0)));
}

// One delta is made per powered input: port 0 gets 5 and port 2 gets Unknown, while the unfed port
// 1 makes no delta and its register stays Unpowered.
TEST(ModuleLogic, RegisterEdgeStoresPoweredInputs) {
  MachineBuilder m;
  Memory memory;
  auto reg = m.add(kRegisterKind, num(3));
  MachineBuilder::feed(m.number(5), reg, 0);
  MachineBuilder::feed(m.constant(unknownValue()), reg, 2);
  auto* logic = static_cast<RegisterModuleLogic*>(reg->logic.get());
  TickContext edge{&memory, {}, 0, false, 1};
  EXPECT_TRUE(logic->hasPendingChange(edge.constContext(), reg->ports));
  auto deltas = logic->clockEdge(*reg, edge);
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_EQ(deltas[0].index, 0);
  EXPECT_EQ(deltas[1].index, 2);
  EXPECT_TRUE(logic->registers()[0]->equals(num(5)));
  EXPECT_TRUE(logic->registers()[1]->isUnpowered());
  EXPECT_TRUE(logic->registers()[2]->isUnknown());
  // Reverting both deltas returns all three registers to Unpowered.
  logic->revert(deltas, memory);
  for (const auto& r : logic->registers()) EXPECT_TRUE(r->isUnpowered());
  // The clone keeps the configured count of 3 outputs.
  EXPECT_EQ(reg->clone(kNoPuzzle, "c")->logic->outputCount(), 3);
}

// The store sound follows hasPendingChange: a register already holding its
// powered inputs has nothing to store; one input that differs is enough.
TEST(ModuleLogic, RegisterPendsOnlyOnAnInputThatDiffers) {
  MachineBuilder m;
  Memory memory;
  auto reg = m.add(kRegisterKind, num(2));
  auto* logic = static_cast<RegisterModuleLogic*>(reg->logic.get());
  TickContext edge{&memory, {}, 0, false, 1};
  EXPECT_FALSE(logic->hasPendingChange(edge.constContext(), reg->ports)) << "nothing wired";
  auto first = m.number(5), second = m.number(7);
  MachineBuilder::feed(first, reg, 0);
  MachineBuilder::feed(second, reg, 1);
  // The first edge stores both inputs, one delta each.
  ASSERT_EQ(logic->clockEdge(*reg, edge).size(), 2u);
  // Caches are cleared so the inputs are read again and compared with the stored 5 and 7.
  clearCaches(m.modules);
  EXPECT_FALSE(logic->hasPendingChange(edge.constContext(), reg->ports)) << "holds 5 and 7 already";
  // Changing one source from 7 to 8 is enough for a change to be pending.
  second->logic->setConfig(num(8));
  clearCaches(m.modules);
  EXPECT_TRUE(logic->hasPendingChange(edge.constContext(), reg->ports)) << "7 to 8";
}

// Each row feeds the value to port 0 and the slot to port 1, then checks that writerWritesThisTick
// and the clock edge agree. A negative or unpowered slot, or an unpowered value, stops the write.
TEST(ModuleLogic, WriterPreconditions) {
  struct Case {
    std::string what;
    std::shared_ptr<Value> value;  // null: unconnected
    std::shared_ptr<Value> slot;
    bool writes;
  };
  std::vector<Case> cases = {
      {"plain write", num(7), num(4), true},
      {"negative slot", num(7), num(-1), false},
      {"unpowered value", nullptr, num(0), false},
      {"unpowered slot", num(7), nullptr, false},
      {"unknown slot counts as 0", num(7), unknownValue(), true},
      {"letter slot by its place", num(7), letter('C'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MachineBuilder m;
    auto writer = m.add(kWriterKind);
    if (c.value) MachineBuilder::feed(m.constant(c.value), writer, 0);
    if (c.slot) MachineBuilder::feed(m.constant(c.slot), writer, 1);
    Memory memory;
    ConstContext context{&memory, 0, false, 1};
    EXPECT_EQ(writerWritesThisTick(writer->ports, context), c.writes);
    // The same wiring never writes when the context's last field is 2, whatever the row.
    EXPECT_FALSE(writerWritesThisTick(writer->ports, ConstContext{&memory, 0, false, 2}));
    TickContext edge{&memory, {}, 0, false, 1};
    auto deltas = writer->logic->clockEdge(*writer, edge);
    EXPECT_EQ(deltas.size(), c.writes ? 1u : 0u);
    // A write leaves memory different from a new Memory; a skipped write leaves it equal.
    EXPECT_EQ(Memory().equals(memory), !c.writes);
    // When nothing was written, a delta for slot 4 holding Unpowered is added by hand, so revert
    // is handed a delta in every row and memory must still come out equal to a new one.
    if (deltas.empty()) deltas.sink().add(4, std::shared_ptr<Value>(unpoweredValue()), std::string());
    writer->logic->revert(deltas, memory);
    EXPECT_TRUE(Memory().equals(memory));
    // Revert must also leave the corrupt flag unset.
    EXPECT_FALSE(memory.corrupt);
  }
}

}  // namespace
