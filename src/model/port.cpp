/*
 * Handles one port's wiring, its cached value and its delay-mode change record. A value is worked
 * out by compute: a Result port asks its owning module, and any other port reads its source. When
 * a wire changes or the cache is cleared, the owner counts an edit. When a delay record changes,
 * the owner forgets its settling figures so they are worked out again.
 */
#include "model/port.h"

#include <algorithm>

#include "model/contexts.h"
#include "model/module.h"
#include "model/value.h"
#include "base/log.h"
#include "base/strings.h"

// Only a non-Result port can take a source, and that source must be a Result port; disconnecting
// with null is always allowed. In delay mode the record is reset to the fresh value at tick 0
// before the cache is dropped.
bool Port::connect(Port* newSource, const ConstContext& context) {
  if (newSource != nullptr && (kind == kResultPort || newSource->kind != kResultPort)) return false;
  source = newSource;
  if (context.delayMode) refreshValue(context);
  clearCache();
  return true;
}

void Port::clearCache() {
  cachedValue.reset();
  if (owner != nullptr) owner->noteEdited();
}

// A Result port pairs with a non-Result port. Two ports on the same side pair only when exactly
// one of them has a source, so two unconnected inputs give false.
bool Port::canPairWith(const Port& other) const {
  bool thisResult = kind == kResultPort;
  bool otherResult = other.kind == kResultPort;
  if (thisResult != otherResult) return true;
  return (source != nullptr) != (other.source != nullptr);
}

// Falls back to the kind's name when the owner gives no label.
std::string Port::name() const {
  std::string label = owner ? owner->portName(this) : "";
  if (!label.empty()) return label;
  switch (kind) {
    case kInputPort: return "Input";
    case kResultPort: return "Result";
    case kControlPort: return "Control";
  }
  return "Error";
}

std::string Port::describe() const {
  return possessive(owner ? owner->getName() : "") + " '" + name() + "'";
}

std::string Port::description() const { return owner ? owner->portDescription(this) : ""; }

// Counts a cache fill. A Result port of a module that holds its outputs is computed even while the
// module settles; any other port of a settling module reads Unknown. The port is added to the
// context's list of filled ports when the context has one.
const std::shared_ptr<Value>& Port::workOutValue(const ConstContext& context) {
  if (owner != nullptr) owner->noteCacheFilled();
  bool computeIt;
  if (kind == kResultPort && owner != nullptr && owner->holdsOutput()) {
    computeIt = true;
  } else {
    computeIt = owner == nullptr || !owner->isStabilizing(context);
  }
  if (computeIt) {
    cachedValue = compute(context, false);
  } else {
    cachedValue = unknownValue();
  }
  if (context.cachedPorts != nullptr) context.cachedPorts->push_back(this);
  return cachedValue;
}

std::shared_ptr<Value> Port::compute(const ConstContext& context, bool raw) {
  // Read again while being computed: a loop of unclocked modules.
  if (evaluating) return unknownValue();
  // The flag stays set during the whole computation, so a port that reaches itself again through
  // unclocked modules gets Unknown.
  evaluating = true;
  std::shared_ptr<Value> value;
  if (kind == kResultPort) {
    value = owner ? owner->valueAt(this, context, raw) : unpoweredValue();
  } else if (source != nullptr) {
    value = source->getValue(context, false);
  } else {
    value = unpoweredValue();
  }
  evaluating = false;
  return value;
}

int Port::settleTick() const {
  if (owner == nullptr) return -1;
  return owner->settleTick();
}

DelayRecord Port::updateDelayRecord(const ConstContext& context) {
  DelayRecord old;
  if (!updateDelayRecordInto(context, old)) return {};
  return old;
}

bool Port::updateDelayRecordInto(const ConstContext& context, DelayRecord& old) {
  bool flipped = false;
  return updateDelayRecordInto(context, old, flipped);
}

// Returns false and leaves the record alone when there is no source or the source's value has not
// changed. Otherwise it moves the old record into `old`, stores the new value with the current
// tick and reports whether the owner's settling state flipped. wasSettling must be read before the
// record changes, because forgetSettling makes the next query work it out from the new record.
bool Port::updateDelayRecordInto(const ConstContext& context, DelayRecord& old, bool& ownerSettlingFlipped) {
  ownerSettlingFlipped = false;
  if (source == nullptr) return false;
  // Held by the source's cache, which nothing below clears.
  const std::shared_ptr<Value>& now = source->value(context);
  // A connected port must already hold a record value; it gets one from refreshValue or
  // setDelayRecord.
  if (!delayRecord.value) fatalError("old value in update delay");
  // The same shared value is equal without asking it.
  if (now == delayRecord.value || now->equals(delayRecord.value)) return false;
  const bool wasSettling = owner != nullptr && owner->isStabilizing(context);
  old = std::move(delayRecord);
  delayRecord = DelayRecord{now, context.tick};
  if (owner != nullptr) {
    owner->forgetSettling();
    ownerSettlingFlipped = owner->isStabilizing(context) != wasSettling;
  }
  return true;
}

// The record starts at tick 0 with the value worked out now.
void Port::refreshValue(const ConstContext& context) {
  delayRecord = DelayRecord{compute(context, false), 0};
  if (owner != nullptr) owner->forgetSettling();
}

void Port::setDelayRecord(std::shared_ptr<Value> value, int changeTick) {
  delayRecord = DelayRecord{std::move(value), changeTick};
  if (owner != nullptr) owner->forgetSettling();
}

// Two connected ports match by where their sources are, not by pointer: same port index, owner
// position, owner name, configuration and control points. This lets ports in separate copies of a
// machine compare equal. A source without an owner is fatal.
bool Port::equals(const Port& other) const {
  if (kind != other.kind) return false;
  if (source == nullptr) return other.source == nullptr;
  if (other.source == nullptr) return false;
  const Module* mine = source->owner;
  const Module* theirs = other.source->owner;
  if (mine == nullptr || theirs == nullptr) fatalError("nil parent for port in getIndex");
  if (mine->portIndex(source, false) != theirs->portIndex(other.source, false)) return false;
  if (mine->x != theirs->x || mine->y != theirs->y || mine->name != theirs->name) return false;
  if (!mine->logic->sameConfig(theirs->logic.get())) return false;
  return controlPoints == other.controlPoints;
}
