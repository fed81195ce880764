/*
 * Default behaviour for ModuleLogic. The public entry points clockEdge, revert and setConfig first
 * count an edit on the owning module and then call the virtual hook that kinds override. Wire
 * colours are looked up with a guard against loops. Result values can be snapshotted before a
 * clock edge so every module reads the values from before the edge.
 */
#include "model/module_logic.h"

#include "model/contexts.h"
#include "model/module.h"
#include "model/module_defs.h"
#include "model/port.h"
#include "model/value.h"

void ModuleLogic::noteEdited() const {
  if (owner_ != nullptr) owner_->noteEdited();
}

// Counts the edit before anything is stored, then lets the kind fill a fresh log through its sink.
DeltaLog ModuleLogic::clockEdge(Module& module, TickContext& context) {
  module.noteEdited();
  DeltaLog deltas;
  DeltaSink sink = deltas.sink();
  clockEdgeInto(module, context, sink);
  return deltas;
}

void ModuleLogic::clockEdgeInto(Module&, TickContext&, DeltaSink&) {}

void ModuleLogic::revert(DeltaLog deltas, Memory& memory) {
  noteEdited();
  revertDeltas(deltas.records, deltas.extras, memory);
}

void ModuleLogic::revertDeltas(std::span<const StateDelta>, DeltaExtras&, Memory&) {}

bool ModuleLogic::setConfig(const std::shared_ptr<Value>& config) {
  noteEdited();
  return applyConfig(config);
}

bool ModuleLogic::applyConfig(const std::shared_ptr<Value>&) { return false; }

bool ModuleLogic::hasPendingChange(const ConstContext&, const PortList&) const { return false; }

std::string ModuleLogic::portLabel(int) const { return ""; }

std::string ModuleLogic::portDescription(int) const { return ""; }

std::uint32_t ModuleLogic::ownPortColor(int) const { return 0; }

bool ModuleLogic::isPortSelected(int, const ConstContext&, const PortList&) const { return false; }

// 0 when the logic has no configuration.
int ModuleLogic::configInt() const {
  auto config = configValue();
  return config ? config->int_value() : 0;
}

std::uint32_t ModuleLogic::computePortColor(int, const ConstContext&, const PortList&) {
  return kindColour();
}

std::uint32_t ModuleLogic::kindColour() const { return getModuleDef(kind_).colour; }

// An index out of range, or an input with no source or no owner, gives the kind colour. Otherwise
// it asks the source module, which can come back here through portColor.
std::uint32_t ModuleLogic::arrivingColour(int input, const ConstContext& context,
                                          const PortList& ports) const {
  if (input < 0 || input >= static_cast<int>(ports.size())) return kindColour();
  Port* source = ports[input]->source;
  if (source == nullptr || source->owner == nullptr) return kindColour();
  return source->owner->getPortColor(source, context);
}

// coloursInProgress_ holds the ports being coloured right now. A chain of wires that leads back to
// one of them ends at the kind colour instead of recursing forever. The entry is erased
// afterwards, so later calls work the colour out again.
std::uint32_t ModuleLogic::portColor(int port, const ConstContext& context, const PortList& ports) {
  if (coloursInProgress_.count(port) != 0) return kindColour();
  coloursInProgress_.insert(port);
  std::uint32_t colour = computePortColor(port, context, ports);
  coloursInProgress_.erase(port);
  return colour;
}

// Values are appended without clearing first, so clearSnapshot must run between edges. Entry i
// belongs to the i-th Result port in list order.
void ModuleLogic::snapshotOutputs(const PortList& ports, const ConstContext& context) {
  for (const auto& port : ports) {
    if (port->kind == kResultPort) snapshot_.push_back(port->getValue(context, false));
  }
  snapshotFilled_ = true;
}

void ModuleLogic::clearSnapshot() {
  snapshot_.clear();
  snapshotFilled_ = false;
}

// With no snapshot, or an index it lacks, the value is worked out live through evaluate.
std::shared_ptr<Value> ModuleLogic::valueFromSnapshot(const PortList& ports, const ConstContext& context,
                                                      int outputIndex, bool raw) {
  if (snapshotFilled_ && outputIndex >= 0 && outputIndex < static_cast<int>(snapshot_.size())) {
    return snapshot_[outputIndex];
  }
  return evaluate(ports, context, outputIndex, raw);
}

// A null or different-kind logic never matches. Two logics with no configuration match; otherwise
// Value::equals decides.
bool ModuleLogic::sameConfig(const ModuleLogic* other) const {
  if (other == nullptr || other->kind_ != kind_) return false;
  auto mine = configValue();
  auto theirs = other->configValue();
  if (mine) return mine->equals(theirs);
  return theirs == nullptr;
}

// The serialized configuration with a newline after it, or empty when there is none.
std::string ModuleLogic::configDescription() const {
  auto config = configValue();
  return config ? config->serialize() + "\n" : "";
}
