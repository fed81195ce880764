// A step back restores the tick before exactly, however it gets there and
// whichever thread last read the machine.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "machine_builder.h"
#include "model/simulation.h"

namespace {

// Every slot as the memory holds it: present or not, value text and source.
std::string slotsOf(const Memory& memory) {
  std::string text;
  for (const auto& [address, entry] : memory.slots) {
    text += std::to_string(address) + "=" + (entry.value ? entry.value->text() : "null") + "[" + entry.source + "] ";
  }
  return text + (memory.corrupt ? "corrupt" : "clean");
}

// A test's initial memory may hold `-` (Unpowered) in a slot; a Writer
// writing there and a step back past the write bring the `-` entry back, by
// every kind of write record and inside or below the kept history.
TEST(StepBackExact, AnUnpoweredSlotWrittenByAWriterComesBack) {
  struct Case {
    const char* name;
    std::string slotSource;  // the text the `-` entry holds
    bool twoWriters;         // a second Writer writes another value there on the same tick
    std::shared_ptr<Value> unpowered;
  };
  const Case cases[] = {
      {"a plain write", "", false, unpoweredValue()},
      {"a write keeping the slot's text", "Writer 1", false, unpoweredValue()},
      {"two writes in conflict", "", true, unpoweredValue()},
      {"an Unpowered value of its own", "", false, std::make_shared<UnpoweredValue>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MachineBuilder m;
    auto seven = m.number(7);
    auto slot = m.number(3);
    auto writer = m.add(kWriterKind, nullptr, "Writer 1");
    MachineBuilder::feed(seven, writer, 0);
    MachineBuilder::feed(slot, writer, 1);
    if (c.twoWriters) {
      auto nine = m.number(9);
      auto second = m.add(kWriterKind, nullptr, "Writer 2");
      MachineBuilder::feed(nine, second, 0);
      MachineBuilder::feed(slot, second, 1);
    }
    Memory initial;
    initial.slots[3] = MemoryEntry{c.unpowered, c.slotSource};
    initial.slots[5] = MemoryEntry{num(1), ""};
    const std::string atStart = slotsOf(initial);

    for (const bool shortHistory : {false, true}) {
      SCOPED_TRACE(shortHistory ? "below the kept history" : "inside the kept history");
      TestCase test(initial, Memory(), 1000);
      test.allowIntermediateMemory = true;
      Simulation sim(m.modules, false, 2, 1, test);
      if (shortHistory) sim.limitStepBackHistory(3, 1000);
      sim.step();
      sim.step();  // the edge at tick 1 writes
      ASSERT_TRUE(sim.memory().slots.count(3) != 0);
      EXPECT_FALSE(sim.memory().slots.at(3).value->isUnpowered());
      const std::string written = slotsOf(sim.memory());
      for (int i = 0; i < 10; ++i) sim.step();
      if (!shortHistory) {
        // One tick at a time back to the write, then past it.
        while (sim.tick() > 2) sim.stepBack();
        EXPECT_EQ(slotsOf(sim.memory()), written);
        sim.stepBack();
        EXPECT_EQ(slotsOf(sim.memory()), atStart);
        sim.stepBack();
      } else {
        ASSERT_GT(sim.oldestKeptTick(), 2);
        sim.stepBackTo(1);
        EXPECT_EQ(slotsOf(sim.memory()), atStart);
        // The replay kept history up to tick 1: step on and back inside it.
        sim.step();
        sim.stepBack();
      }
      EXPECT_EQ(slotsOf(sim.memory()), atStart);
      EXPECT_TRUE(sim.memory().equals(initial));
    }
  }
}

// Values read on another thread fill the same ports' caches: a step back
// after that must not take them for still clear. A Latch counts up through an
// Adder; the worker reads every port at tick 4, then the main thread steps
// back to tick 3 and reads tick 3's values.
TEST(StepBackExact, CachesFilledOnAnotherThreadAreClearedByAStepBack) {
  MachineBuilder m;
  auto latch = m.add(kLatchKind);
  auto adder = m.add(kAdderKind);
  auto one = m.number(1);
  MachineBuilder::feed(latch, adder, 0);
  MachineBuilder::feed(one, adder, 1);
  MachineBuilder::feed(adder, latch, 0);
  for (const bool delayMode : {false, true}) {
    SCOPED_TRACE(delayMode ? "delay mode" : "without delays");
    Simulation sim(m.modules, delayMode, delayMode ? 8 : 1, 1, TestCase(Memory(), Memory(), 1000));
    // In delay mode the values are read once the Adder has settled.
    const int period = sim.clockPeriod();
    const int settled = delayMode ? 5 : 0;
    while (sim.tick() < 5 * period + settled) sim.step();
    sim.stepBackTo(4 * period + settled);
    std::thread reader([&] {
      const ConstContext context = sim.constContext();
      for (const auto& module : m.modules) {
        for (const auto& port : module->ports) port->getValue(context, false);
      }
    });
    reader.join();
    sim.stepBackTo(3 * period + settled);
    const ConstContext context = sim.constContext();
    EXPECT_EQ(outputOf(latch, 0, context)->int_value(), 3);
    EXPECT_EQ(outputOf(adder, 0, context)->int_value(), 4);
    // And on from there as a fresh run goes.
    while (sim.tick() < 4 * period + settled) sim.step();
    EXPECT_EQ(outputOf(latch, 0, sim.constContext())->int_value(), 4);
    EXPECT_EQ(outputOf(adder, 0, sim.constContext())->int_value(), 5);
  }
}

}  // namespace
