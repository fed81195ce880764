// A machine's longest delay, its automatic clock period and the run that
// follows depend only on the machine as saved (its modules in order and its
// wires), never on where the modules sit in memory or on the thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "machine_builder.h"
#include "model/delay_paths.h"
#include "model/simulation.h"

namespace {

// The figures a player and the validator see for one machine.
struct Figures {
  int longestDelay = -1;
  int clockPeriod = -1;
  std::vector<std::string> pathEnds;  // names of the modules on the longest delay
  int endTick = -1;                    // tick the delay-mode run ends at
  bool passed = false;
  bool operator==(const Figures&) const = default;
};

void PrintTo(const Figures& f, std::ostream* out) {
  *out << "longest delay " << f.longestDelay << ", clock period " << f.clockPeriod << ", ends at tick " << f.endTick
       << (f.passed ? " passed" : " failed") << ", on the longest:";
  for (const std::string& name : f.pathEnds) *out << " " << name;
}

// Modules in machine order: the loop A = Adder(B), B = Multiplier(A), with
// C = Adder(A, B) and D = Multiplier(B) reading it, and a Latch counting
// up by one per clock edge that a Writer copies into slot 0.
enum Slot { kA, kB, kC, kD, kCount, kOne, kStep, kZero, kWrite, kSlots };

struct Built {
  ModuleList machine;
  bool aBeforeB = false;  // A's address below B's
};

// The machine `order` lists, each module made in the order `allocation`
// gives (and, with `spacers`, between unrelated allocations).
Built build(const std::vector<Slot>& order, const std::array<int, kSlots>& allocation, int spacers) {
  std::array<std::shared_ptr<Module>, kSlots> made;
  std::vector<std::shared_ptr<Module>> padding;
  for (int step = 0; step < kSlots; ++step) {
    const int slot = allocation[std::size_t(step)];
    for (int s = 0; s < spacers; ++s) padding.push_back(Module::create(kAdderKind, 0, 0, nullptr, "spacer"));
    std::shared_ptr<Module>& m = made[std::size_t(slot)];
    switch (slot) {
      case kA: m = Module::create(kAdderKind, 0, 0, nullptr, "A"); break;
      case kB: m = Module::create(kMultiplierKind, 0, 0, nullptr, "B"); break;
      case kC: m = Module::create(kAdderKind, 0, 0, nullptr, "C"); break;
      case kD: m = Module::create(kMultiplierKind, 0, 0, nullptr, "D"); break;
      case kCount: m = Module::create(kLatchKind, 0, 0, nullptr, "Count"); break;
      case kOne: m = Module::create(kNumberKind, 0, 0, num(1), "One"); break;
      case kStep: m = Module::create(kAdderKind, 0, 0, nullptr, "Step"); break;
      case kZero: m = Module::create(kNumberKind, 0, 0, num(0), "Zero"); break;
      case kWrite: m = Module::create(kWriterKind, 0, 0, nullptr, "Write"); break;
      default: break;
    }
  }
  MachineBuilder::feed(made[kB], made[kA], 0);
  MachineBuilder::feed(made[kA], made[kB], 0);
  MachineBuilder::feed(made[kA], made[kC], 0);
  MachineBuilder::feed(made[kB], made[kC], 1);
  MachineBuilder::feed(made[kB], made[kD], 0);
  MachineBuilder::feed(made[kCount], made[kStep], 0);
  MachineBuilder::feed(made[kOne], made[kStep], 1);
  MachineBuilder::feed(made[kStep], made[kCount], 0);
  MachineBuilder::feed(made[kCount], made[kWrite], 0);
  MachineBuilder::feed(made[kZero], made[kWrite], 1);
  Built built;
  for (Slot slot : order) built.machine.push_back(made[std::size_t(slot)]);
  for (Slot slot : {kCount, kOne, kStep, kZero, kWrite}) built.machine.push_back(made[std::size_t(slot)]);
  built.aBeforeB = made[kA].get() < made[kB].get();
  return built;
}

Figures figuresOf(const ModuleList& machine) {
  Figures figures;
  DelayPaths paths = computeDelayPaths(machine);
  figures.longestDelay = paths.longestDelay;
  // As the editor sets it for puzzles with an automatic clock.
  figures.clockPeriod = std::min(std::max(paths.longestDelay + 1, 1), 64);
  for (const auto& [module, list] : paths.paths) figures.pathEnds.push_back(module->getName());
  std::sort(figures.pathEnds.begin(), figures.pathEnds.end());
  Memory goal;
  goal.write(0, num(3), "");
  TestCase test(Memory(), goal, 400);
  test.allowIntermediateMemory = true;
  Simulation run(machine, true, figures.clockPeriod, 1, test);
  run.keepNoStepBackHistory();
  while (!run.isSuccess() && !run.isFailed()) run.step();
  figures.endTick = run.tick();
  figures.passed = run.isSuccess();
  return figures;
}

// Every allocation order of the loop's four modules, each with the rest made
// after them, plainly and with spacers between.
std::vector<Built> buildsOf(const std::vector<Slot>& order) {
  std::vector<Built> builds;
  std::array<int, 4> loop{kA, kB, kC, kD};
  do {
    for (int spacers : {0, 3}) {
      std::array<int, kSlots> allocation{};
      std::copy(loop.begin(), loop.end(), allocation.begin());
      for (int s = 4; s < kSlots; ++s) allocation[std::size_t(s)] = s;
      builds.push_back(build(order, allocation, spacers));
    }
  } while (std::next_permutation(loop.begin(), loop.end()));
  return builds;
}

TEST(DelayDeterminism, TheSameMachineGivesTheSameFiguresInEveryAllocationOrderAndThread) {
  // The loop is cut where the search, in machine order, first comes back to
  // a module still being worked out: which of A and B comes first decides it.
  struct Case {
    const char* name;
    std::vector<Slot> order;
    int longestDelay;
  };
  const Case cases[] = {
      {"A listed before B", {kC, kA, kB, kD}, 16},
      {"B listed before A", {kC, kB, kA, kD}, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Built> builds = buildsOf(c.order);
    // Both address orders of A and B are among the builds, or the test shows nothing.
    const auto aFirst = std::count_if(builds.begin(), builds.end(), [](const Built& b) { return b.aBeforeB; });
    ASSERT_GT(aFirst, 0);
    ASSERT_LT(std::size_t(aFirst), builds.size());

    const Figures expected = figuresOf(builds.front().machine);
    EXPECT_EQ(expected.longestDelay, c.longestDelay);
    EXPECT_EQ(expected.clockPeriod, c.longestDelay + 1);
    EXPECT_TRUE(expected.passed);
    for (std::size_t i = 0; i < builds.size(); ++i) {
      EXPECT_EQ(figuresOf(builds[i].machine), expected) << "build " << i << (builds[i].aBeforeB ? " (A first)" : "");
    }

    // The validator's worker builds and runs its own copies on a second thread.
    std::vector<Figures> onWorker;
    std::thread worker([&] {
      for (const Built& b : buildsOf(c.order)) onWorker.push_back(figuresOf(b.machine));
    });
    worker.join();
    ASSERT_EQ(onWorker.size(), builds.size());
    for (std::size_t i = 0; i < onWorker.size(); ++i) EXPECT_EQ(onWorker[i], expected) << "worker build " << i;
  }
}

}  // namespace
