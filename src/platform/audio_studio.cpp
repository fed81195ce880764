/*
 * Runs an event-based sound layer over an AudioDevice. Bank files are parsed and checked into
 * banks_. Events named by a strings bank become descriptions, descriptions share reference-counted
 * samples per sound file, and instances of them play on numbered device channels. The handle
 * classes hold only a studio pointer and an id and forward each call here, so a handle whose id
 * has been erased gets audioErrInvalidHandle. Banks, descriptions and instances all draw ids from
 * nextId_, and 0 marks a free channel slot. initialize must succeed before banks load, update
 * retires finished instances, and most calls are noted in a bounded journal.
 */
#include "platform/audio_studio.h"

#include <algorithm>
#include <fstream>

#include "platform/filesystem.h"
#include "base/log.h"

namespace platform {

// Any code not listed here reads as "Unknown error.".
std::string audioResultText(int code) {
  switch (code) {
    case audioOk: return "No errors.";
    case audioErrFileNotFound: return "File not found.";
    case audioErrBadBank: return "The sound bank is malformed.";
    case audioErrSoundFileMissing: return "A sound file named by the bank is missing.";
    case audioErrBankLoaded: return "The sound bank is already loaded.";
    case audioErrEventNotFound: return "No loaded bank holds and names that event.";
    case audioErrInvalidHandle: return "The handle is invalid or its object is gone.";
    case audioErrNotInitialised: return "The audio system is not initialised.";
    case audioErrInitialised: return "The audio system is already initialised.";
    case audioErrParameterNotFound: return "The event has no parameter of that name.";
    case audioErrBadArgument: return "An argument is out of range.";
    default: return "Unknown error.";
  }
}

// Builds a one-line journal entry and skips empty parts: op "start", event "ui/click", instance 7
// and no args give "start ui/click#7". Instance 0 means none and is left out.
std::string AudioCall::text() const {
  std::string t = op;
  if (!event.empty()) t += " " + event;
  if (instance) t += "#" + std::to_string(instance);
  if (!args.empty()) t += " " + args;
  return t;
}

// ---- handles ----------------------------------------------------------------

int AudioBank::unload() const { return studio_ ? studio_->bankUnload(id_) : audioErrInvalidHandle; }

// Each handle method forwards to the studio with the handle's id; a handle without a studio gets
// audioErrInvalidHandle and nothing is noted.
int AudioEventDescription::loadSampleData() const {
  return studio_ ? studio_->descriptionLoadSamples(id_) : audioErrInvalidHandle;
}
int AudioEventDescription::unloadSampleData() const {
  return studio_ ? studio_->descriptionUnloadSamples(id_) : audioErrInvalidHandle;
}
// The out handle is emptied first, so a caller never keeps an earlier handle when creation fails.
int AudioEventDescription::createInstance(AudioEventInstance* out) const {
  if (out) *out = AudioEventInstance();
  return studio_ ? studio_->descriptionCreateInstance(id_, out) : audioErrInvalidHandle;
}

int AudioEventInstance::start() const { return studio_ ? studio_->instanceStart(id_) : audioErrInvalidHandle; }
int AudioEventInstance::stop(bool allowFadeOut) const {
  return studio_ ? studio_->instanceStop(id_, allowFadeOut) : audioErrInvalidHandle;
}
int AudioEventInstance::release() const { return studio_ ? studio_->instanceRelease(id_) : audioErrInvalidHandle; }
int AudioEventInstance::setVolume(float v) const {
  return studio_ ? studio_->instanceSetVolume(id_, v) : audioErrInvalidHandle;
}
int AudioEventInstance::setPaused(bool p) const {
  return studio_ ? studio_->instanceSetPaused(id_, p) : audioErrInvalidHandle;
}
int AudioEventInstance::setParameterValue(const std::string& name, float value) const {
  return studio_ ? studio_->instanceSetParameter(id_, name, value) : audioErrInvalidHandle;
}

// ---- the system -------------------------------------------------------------

AudioStudio::AudioStudio(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  // A null device is replaced by a RecordingAudioDevice, so device_ is never null afterwards.
  if (!device_) device_ = std::make_unique<RecordingAudioDevice>();
}

AudioStudio::~AudioStudio() {
  // Only an initialised studio is released, so destruction after an explicit release does not
  // close the device twice.
  if (initialised_) release();
}

void AudioStudio::note(const std::string& op, const std::string& event, unsigned instance,
                       const std::string& args) {
  // Once the journal exceeds maxJournal entries the oldest is dropped, keeping at most maxJournal.
  journal_.push_back(AudioCall{op, event, instance, args});
  if (journal_.size() > maxJournal) journal_.pop_front();
}

int AudioStudio::initialize(int maxChannels) {
  // The call is noted before any check, so refused calls appear in the journal too.
  note("initialize", "", 0, std::to_string(maxChannels));
  if (initialised_) return audioErrInitialised;
  // At least one channel must remain above the reserved ones: maxChannels equal to
  // reservedChannels is refused, and the pool takes what is left above them, up to
  // oneShotChannels.
  if (maxChannels <= reservedChannels) return audioErrBadArgument;
  poolSize_ = std::min(oneShotChannels, maxChannels - reservedChannels);
  // A device that fails to open is swapped for a RecordingAudioDevice, whose own open result is
  // not checked, so initialisation succeeds anyway.
  std::string why = device_->open();
  if (!why.empty()) {
    logLine("No audio device (" + why + "); sound events are recorded, not played");
    device_ = std::make_unique<RecordingAudioDevice>();
    device_->open();
  }
  // The device gets the reserved group channels first and the pool above them; pool_ holds one
  // owner id per pool channel, 0 meaning free.
  device_->setChannelCount(reservedChannels + poolSize_);
  pool_.assign(size_t(poolSize_), 0);
  initialised_ = true;
  return audioOk;
}

// Returns the first problem as text, or an empty string when the bank may be added. Each event's
// layer count must fit what its kind gets (a music or loop group, or maxOneShotLayers), and no
// event path may already come from a loaded bank. The layer limit is what lets acquireVoices give
// every layer of a music or loop event its own channel in one group.
std::string AudioStudio::validateBank(const Bank& bank) const {
  for (const SoundEventDef& e : bank.events) {
    int limit = e.kind == SoundEventKind::Music  ? musicGroupChannels
                : e.kind == SoundEventKind::Loop ? loopGroupChannels
                                                 : maxOneShotLayers;
    if (int(e.layers.size()) > limit)
      return "event " + e.path + " has more than " + std::to_string(limit) + " layers";
    for (const auto& [id, other] : banks_)
      for (const SoundEventDef& o : other.events)
        if (o.path == e.path) return "event " + e.path + " is already loaded from " + other.path;
  }
  return "";
}

// Checks run in order: the studio is initialised, the same path is not already loaded, the file
// opens, it parses, validateBank accepts it, and every layer's sound file exists. The bank gets an
// id and enters banks_ only after all of these pass, so a failure leaves no partial bank.
int AudioStudio::loadBankFile(const std::string& path, AudioBank* out) {
  if (out) *out = AudioBank();
  // Failures are noted with their code, and a detail, when there is one, is logged as a refusal.
  auto fail = [&](int code, const std::string& detail) {
    note("loadBankFile", "", 0, path + " -> " + std::to_string(code));
    if (!detail.empty()) logRefusal("Sound bank " + path + ": " + detail);
    return code;
  };
  if (!initialised_) return fail(audioErrNotInitialised, "");
  for (const auto& [id, b] : banks_)
    if (b.path == path) return fail(audioErrBankLoaded, "");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(audioErrFileNotFound, "");
  ParsedBank parsed = parseSoundBank(in);
  if (!parsed.error.empty()) return fail(audioErrBadBank, parsed.error);
  Bank bank;
  bank.path = path;
  bank.isStrings = parsed.isStrings;
  bank.events = std::move(parsed.events);
  bank.names = std::move(parsed.eventPaths);
  if (std::string why = validateBank(bank); !why.empty()) return fail(audioErrBadBank, why);
  for (const SoundEventDef& e : bank.events)
    for (const SoundLayer& l : e.layers)
      if (!pathExists(l.file)) return fail(audioErrSoundFileMissing, "missing " + l.file);
  unsigned id = nextId_++;
  banks_.emplace(id, std::move(bank));
  note("loadBankFile", "", 0, path + " -> bank " + std::to_string(id));
  if (out) *out = AudioBank(this, id);
  return audioOk;
}

// A description already made for the path is handed out again, so repeated lookups share one id
// and one set of loaded samples.
int AudioStudio::getEvent(const std::string& path, AudioEventDescription* out) {
  if (out) *out = AudioEventDescription();
  if (!initialised_) {
    note("getEvent", path, 0, "-> not initialised");
    return audioErrNotInitialised;
  }
  for (const auto& [id, d] : descriptions_)
    if (d.path == path) {
      note("getEvent", path, 0, "");
      if (out) *out = AudioEventDescription(this, id);
      return audioOk;
    }
  // Events are found by path only when a strings bank names them.
  bool named = false;
  // A path must be both listed by some strings bank and defined by some loaded bank; either one
  // alone gives audioErrEventNotFound.
  for (const auto& [id, b] : banks_)
    if (b.isStrings && std::find(b.names.begin(), b.names.end(), path) != b.names.end()) named = true;
  // def points into the owning bank's event list; bankUnload erases the description before the
  // bank, so it is not left pointing at freed events.
  const SoundEventDef* def = nullptr;
  unsigned bankId = 0;
  for (const auto& [id, b] : banks_)
    for (const SoundEventDef& e : b.events)
      if (e.path == path) {
        def = &e;
        bankId = id;
      }
  if (!named || !def) {
    note("getEvent", path, 0, "-> not found");
    return audioErrEventNotFound;
  }
  unsigned id = nextId_++;
  Description d;
  d.path = path;
  d.bank = bankId;
  d.def = def;
  descriptions_.emplace(id, std::move(d));
  note("getEvent", path, 0, "");
  if (out) *out = AudioEventDescription(this, id);
  return audioOk;
}

// Before the bank goes, this destroys each instance and frees the samples of every description
// made from it. Descriptions from other banks stay, even if this was the strings bank that named
// them.
int AudioStudio::bankUnload(unsigned id) {
  auto it = banks_.find(id);
  if (it == banks_.end()) {
    note("unload", "", 0, "bank " + std::to_string(id) + " (invalid)");
    return audioErrInvalidHandle;
  }
  note("unload", "", 0, it->second.path);
  // Instances and descriptions of the bank's events go with it.
  for (auto d = descriptions_.begin(); d != descriptions_.end();) {
    if (d->second.bank != id) {
      ++d;
      continue;
    }
    // Ids are gathered first because destroyInstance erases from instances_, which would break a
    // loop over it.
    std::vector<unsigned> doomed;
    for (const auto& [iid, inst] : instances_)
      if (inst.description == d->first) doomed.push_back(iid);
    for (unsigned iid : doomed) destroyInstance(iid);
    unloadSamples(d->second);
    d = descriptions_.erase(d);
  }
  banks_.erase(it);
  return audioOk;
}

// Samples are shared per file with a user count. If two descriptions load a.wav, users reaches 2.
// The first unload leaves 1 and keeps the sample, and the second frees it on the device and drops
// the entry. A file whose load failed (negative sample) is only dropped.
void AudioStudio::unloadSamples(Description& d) {
  if (!d.samplesLoaded) return;
  for (size_t i = 0; i < d.def->layers.size(); ++i) {
    auto it = samples_.find(d.def->layers[i].file);
    if (it == samples_.end()) continue;
    if (--it->second.users == 0) {
      if (it->second.sample >= 0) device_->freeSample(it->second.sample);
      samples_.erase(it);
    }
  }
  d.samples.clear();
  d.samplesLoaded = false;
}

// Loading twice is a no-op. The first user of a file loads it and later users share the same
// sample number. d.samples stays aligned with the layers by index, which acquireVoices and
// instanceStart rely on.
int AudioStudio::descriptionLoadSamples(unsigned id) {
  auto it = descriptions_.find(id);
  if (it == descriptions_.end()) {
    note("loadSampleData", "", 0, "(invalid)");
    return audioErrInvalidHandle;
  }
  Description& d = it->second;
  note("loadSampleData", d.path, 0, "");
  if (d.samplesLoaded) return audioOk;
  for (const SoundLayer& layer : d.def->layers) {
    SampleUse& use = samples_[layer.file];
    if (use.users++ == 0) {
      use.sample = device_->loadSample(layer.file);
      // A failed read is kept as a negative sample with its user counted, so it is not retried
      // until every user has unloaded it; such layers later get no channel.
      if (use.sample < 0) logRefusal("Sound file " + layer.file + " could not be read; it stays silent");
    }
    d.samples.push_back(use.sample);
  }
  d.samplesLoaded = true;
  return audioOk;
}

int AudioStudio::descriptionUnloadSamples(unsigned id) {
  auto it = descriptions_.find(id);
  if (it == descriptions_.end()) {
    note("unloadSampleData", "", 0, "(invalid)");
    return audioErrInvalidHandle;
  }
  note("unloadSampleData", it->second.path, 0, "");
  // Voices playing the samples stop with them.
  std::vector<unsigned> users;
  for (const auto& [iid, inst] : instances_)
    if (inst.description == id && !inst.channels.empty()) users.push_back(iid);
  for (unsigned iid : users) {
    silence(instances_[iid]);
    instances_[iid].state = PlayState::Stopped;
    // A released instance has nobody left to stop it, so it goes now rather than waiting for
    // update.
    if (instances_[iid].released) destroyInstance(iid);
  }
  unloadSamples(it->second);
  return audioOk;
}

// A new instance holds no channels and loads nothing; samples are loaded when it first starts.
int AudioStudio::descriptionCreateInstance(unsigned id, AudioEventInstance* out) {
  auto it = descriptions_.find(id);
  if (it == descriptions_.end()) {
    note("createInstance", "", 0, "(invalid)");
    return audioErrInvalidHandle;
  }
  unsigned iid = nextId_++;
  Instance inst;
  inst.id = iid;
  inst.description = id;
  instances_.emplace(iid, std::move(inst));
  note("createInstance", it->second.path, iid, "");
  if (out) *out = AudioEventInstance(this, iid);
  return audioOk;
}

// Looks up an instance for a handle call and notes the call with the event's path. When the id is
// gone it notes "(invalid)" added to args and returns null.
AudioStudio::Instance* AudioStudio::findInstance(unsigned id, const std::string& op,
                                                 const std::string& args) {
  auto it = instances_.find(id);
  if (it == instances_.end()) {
    note(op, "", id, args + (args.empty() ? "" : " ") + "(invalid)");
    return nullptr;
  }
  note(op, descriptions_[it->second.description].path, id, args);
  return &it->second;
}

// Every kind other than Music and Loop plays as a one-shot from the pool.
AudioStudio::ChannelClass AudioStudio::channelClass(const SoundEventDef& def) const {
  if (def.kind == SoundEventKind::Music) return ChannelClass::Music;
  if (def.kind == SoundEventKind::Loop) return ChannelClass::Loop;
  return ChannelClass::OneShot;
}

// Reserved channels are laid out as both music groups first, then the loop groups: music group g
// starts at g*musicGroupChannels, and loop group 1 at 2*musicGroupChannels + loopGroupChannels.
int AudioStudio::groupBase(ChannelClass cls, int group) const {
  if (cls == ChannelClass::Music) return group * musicGroupChannels;
  return 2 * musicGroupChannels + group * loopGroupChannels;
}

// The pool and the groups own the voices: whatever they hold for the instance
// goes, whether or not its channel list still names it.
void AudioStudio::silence(Instance& inst) {
  for (int ch : inst.channels)
    if (ch >= 0) device_->halt(ch);
  for (unsigned& owner : pool_)
    if (owner == inst.id) owner = 0;
  for (unsigned& owner : musicGroups_)
    if (owner == inst.id) owner = 0;
  for (unsigned& owner : loopGroups_)
    if (owner == inst.id) owner = 0;
  inst.channels.clear();
  inst.rates.clear();
  inst.group = -1;
}

// Cross-checks the three ownership records and returns the first disagreement, or an empty string.
// Each held pool channel must be listed by its owner, and each held group must match its owner's
// group. Each channel an instance lists must be held by it in the pool or group that covers that
// channel number.
std::string AudioStudio::voiceDisagreement() const {
  auto owns = [&](unsigned owner, int ch) -> std::string {
    auto it = instances_.find(owner);
    if (it == instances_.end()) return "channel " + std::to_string(ch) + " held by gone instance " + std::to_string(owner);
    const std::vector<int>& chs = it->second.channels;
    if (std::find(chs.begin(), chs.end(), ch) == chs.end())
      return "channel " + std::to_string(ch) + " held by instance " + std::to_string(owner) + " that doesn't play it";
    return "";
  };
  for (size_t c = 0; c < pool_.size(); ++c)
    if (pool_[c] != 0)
      if (std::string why = owns(pool_[c], reservedChannels + int(c)); !why.empty()) return why;
  for (const std::vector<unsigned>* groups : {&musicGroups_, &loopGroups_})
    for (size_t g = 0; g < groups->size(); ++g) {
      unsigned owner = (*groups)[g];
      if (owner == 0) continue;
      auto it = instances_.find(owner);
      if (it == instances_.end() || it->second.group != int(g))
        return "group " + std::to_string(g) + " held by instance " + std::to_string(owner) + " that isn't in it";
    }
  for (const auto& [id, inst] : instances_) {
    for (int ch : inst.channels) {
      if (ch < 0) continue;
      unsigned holder = 0;
      if (ch >= reservedChannels) {
        // Pool channel numbers start at reservedChannels, so channel reservedChannels+3 is
        // pool_[3]; a number past the pool counts as held by no one.
        size_t c = size_t(ch - reservedChannels);
        holder = c < pool_.size() ? pool_[c] : 0;
      } else {
        // Below 2*musicGroupChannels a channel is in a music group, otherwise in a loop group
        // counted from there; channel musicGroupChannels is the first of music group 1.
        bool music = ch < 2 * musicGroupChannels;
        int g = music ? ch / musicGroupChannels : (ch - 2 * musicGroupChannels) / loopGroupChannels;
        holder = (music ? musicGroups_ : loopGroups_)[size_t(g)];
        if (holder == id && inst.group != g) return "instance " + std::to_string(id) + " plays outside its group";
      }
      if (holder != id) return "instance " + std::to_string(id) + " plays channel " + std::to_string(ch) + " it doesn't hold";
    }
  }
  return "";
}

// Gives the instance its voices: a reserved group for music and loops (every
// layer gets a channel, muted while its rules keep it silent, so layers stay
// in step), pool channels for a one-shot's audible layers. A layer whose
// sample couldn't be read gets no voice at all. False when a one-shot finds
// the pool full.
bool AudioStudio::acquireVoices(unsigned id, Instance& inst) {
  const Description& d = descriptions_[inst.description];
  const SoundEventDef& def = *d.def;
  ChannelClass cls = channelClass(def);
  // Every layer starts with no channel (-1) and rate 1, so channels and rates are indexed like
  // def.layers.
  inst.channels.assign(def.layers.size(), -1);
  inst.rates.assign(def.layers.size(), 1.0f);
  if (cls == ChannelClass::OneShot) {
    std::vector<int> wanted;
    for (size_t i = 0; i < def.layers.size(); ++i)
      if (d.samples[i] >= 0 && mixLayer(def, def.layers[i], inst.parameters).audible) wanted.push_back(int(i));
    std::vector<int> free;
    for (size_t c = 0; c < pool_.size() && free.size() < wanted.size(); ++c)
      if (pool_[c] == 0) free.push_back(int(c));
    // All or nothing: if three layers want channels and two pool slots are free, no slot is taken,
    // channels is emptied and the start is dropped.
    if (free.size() < wanted.size()) {
      inst.channels.clear();
      return false;
    }
    // Free slots are taken lowest first, in layer order.
    for (size_t k = 0; k < wanted.size(); ++k) {
      pool_[size_t(free[k])] = id;
      inst.channels[size_t(wanted[k])] = reservedChannels + free[k];
    }
    return true;
  }
  // Group choice goes to a free group first, else one held by a Stopping instance, else the one
  // whose owner has the lower id. Ids are handed out in increasing order, so that owner is the
  // older.
  std::vector<unsigned>& groups = cls == ChannelClass::Music ? musicGroups_ : loopGroups_;
  int group = -1;
  for (size_t g = 0; g < groups.size() && group < 0; ++g)
    if (groups[g] == 0) group = int(g);
  // Both taken: a fading instance gives way first, then the oldest.
  for (size_t g = 0; g < groups.size() && group < 0; ++g)
    if (instances_.at(groups[g]).state == PlayState::Stopping) group = int(g);
  if (group < 0) group = groups[0] < groups[1] ? 0 : 1;
  // The evicted owner is silenced. A fading one counts as stopped, while a Playing one keeps its
  // state with no channels, which update then judges as voiceless.
  if (unsigned owner = groups[size_t(group)]; owner != 0) {
    Instance& loser = instances_.at(owner);
    silence(loser);
    if (loser.state == PlayState::Stopping) loser.state = PlayState::Stopped;
  }
  groups[size_t(group)] = id;
  inst.group = group;
  int base = groupBase(cls, group);
  // Layer i plays on channel base+i, which validateBank's per-kind layer limit keeps inside the
  // group.
  for (size_t i = 0; i < def.layers.size(); ++i)
    if (d.samples[i] >= 0) inst.channels[i] = base + int(i);
  return true;
}

// Resends each voiced layer's gain: the instance volume times the layer's mixed gain, or 0 when
// its rules make it inaudible, so group layers keep running while muted. Rates are sent only when
// asked and only when they changed, since the mixer device restarts a playing channel on each rate
// change.
void AudioStudio::sendMix(Instance& inst, bool rates) {
  const Description& d = descriptions_[inst.description];
  const SoundEventDef& def = *d.def;
  for (size_t i = 0; i < inst.channels.size() && i < def.layers.size(); ++i) {
    int ch = inst.channels[i];
    if (ch < 0) continue;
    LayerMix mix = mixLayer(def, def.layers[i], inst.parameters);
    device_->setGain(ch, mix.audible ? inst.volume * mix.gain : 0.0f);
    if (rates && mix.rate != inst.rates[i]) {
      inst.rates[i] = mix.rate;
      device_->setRate(ch, mix.rate);
    }
  }
}

// Samples are loaded on demand, and earlier voices are silenced so a start plays from the
// beginning. The state becomes Playing before voices are sought, so a dropped one-shot is counted
// and noted yet still reports success. update later finds it voiceless and stops it.
int AudioStudio::instanceStart(unsigned id) {
  Instance* inst = findInstance(id, "start", "");
  if (!inst) return audioErrInvalidHandle;
  Description& d = descriptions_[inst->description];
  if (!d.samplesLoaded) descriptionLoadSamples(inst->description);
  // Starting again restarts from the beginning.
  silence(*inst);
  inst->state = PlayState::Playing;
  if (!acquireVoices(id, *inst)) {
    ++dropped_;
    note("dropped", d.path, id, "no free channel");
    return audioOk;
  }
  const SoundEventDef& def = *d.def;
  for (size_t i = 0; i < inst->channels.size(); ++i) {
    int ch = inst->channels[i];
    if (ch < 0) continue;
    // Each voiced layer starts with its rate recorded and its gain already muted when inaudible; a
    // paused instance's voices start paused.
    LayerMix mix = mixLayer(def, def.layers[i], inst->parameters);
    inst->rates[i] = mix.rate;
    device_->play(ch, d.samples[i], def.loop, mix.audible ? inst->volume * mix.gain : 0.0f, mix.rate,
                  inst->paused);
  }
  return audioOk;
}

// Only Playing or Stopping instances react. A fade is used only for an unpaused Playing instance;
// a paused one, or one already fading, is cut at once. A fading instance stays Stopping until
// update sees its channels fall silent.
int AudioStudio::instanceStop(unsigned id, bool allowFadeOut) {
  Instance* inst = findInstance(id, "stop", allowFadeOut ? "fade" : "immediate");
  if (!inst) return audioErrInvalidHandle;
  if (inst->state != PlayState::Playing && inst->state != PlayState::Stopping) return audioOk;
  if (allowFadeOut && !inst->paused && inst->state == PlayState::Playing) {
    for (int ch : inst->channels)
      if (ch >= 0) device_->fadeOut(ch, fadeOutMs);
    inst->state = PlayState::Stopping;
  } else {
    silence(*inst);
    inst->state = PlayState::Stopped;
  }
  return audioOk;
}

// Unknown ids are ignored.
void AudioStudio::destroyInstance(unsigned id) {
  auto it = instances_.find(id);
  if (it == instances_.end()) return;
  silence(it->second);
  instances_.erase(it);
}

// The handle turns invalid once the instance is destroyed, either here or when update finds it
// finished.
int AudioStudio::instanceRelease(unsigned id) {
  Instance* inst = findInstance(id, "release", "");
  if (!inst) return audioErrInvalidHandle;
  inst->released = true;
  // A playing sound plays on to its end; anything else goes now, a paused
  // one too (it would otherwise hold its voices for ever).
  bool sounding = (inst->state == PlayState::Playing || inst->state == PlayState::Stopping) && !inst->paused;
  if (!sounding) destroyInstance(id);
  return audioOk;
}

int AudioStudio::instanceSetVolume(unsigned id, float volume) {
  // The journal records the value as given; the stored volume is clamped to 0..1, so 1.5 becomes
  // 1.
  Instance* inst = findInstance(id, "setVolume", audioNumberText(volume));
  if (!inst) return audioErrInvalidHandle;
  inst->volume = std::clamp(volume, 0.0f, 1.0f);
  // Volume does not affect rates, so they are not resent.
  sendMix(*inst, false);
  return audioOk;
}

int AudioStudio::instanceSetPaused(unsigned id, bool paused) {
  Instance* inst = findInstance(id, "setPaused", paused ? "true" : "false");
  if (!inst) return audioErrInvalidHandle;
  // Pausing touches only the channels and leaves the play state as it is; update skips paused
  // instances, so they are never retired while paused.
  if (inst->paused == paused) return audioOk;
  inst->paused = paused;
  for (int ch : inst->channels)
    if (ch >= 0) device_->setPaused(ch, paused);
  return audioOk;
}

int AudioStudio::instanceSetParameter(unsigned id, const std::string& name, float value) {
  Instance* inst = findInstance(id, "setParameterValue", name + " " + audioNumberText(value));
  if (!inst) return audioErrInvalidHandle;
  const SoundParameter* p = descriptions_[inst->description].def->parameter(name);
  // An unknown name has already been noted by findInstance before it is refused. The value is
  // clamped to the parameter's range, and rates are resent because parameters can change them.
  if (!p) return audioErrParameterNotFound;
  inst->parameters[name] = std::clamp(value, p->minimum, p->maximum);
  sendMix(*inst, true);
  return audioOk;
}

// After the device's own update, retires each unpaused Playing or Stopping instance none of whose
// channels still plays: it is stopped, and destroyed if released. Destruction waits until after
// the loop because it erases from instances_.
int AudioStudio::update() {
  if (!initialised_) return audioErrNotInitialised;
  device_->update();
  std::vector<unsigned> finished;
  for (auto& [id, inst] : instances_) {
    if (inst.paused || (inst.state != PlayState::Playing && inst.state != PlayState::Stopping)) continue;
    bool voiced = false, sounding = false;
    for (int ch : inst.channels) {
      if (ch < 0) continue;
      voiced = true;
      if (device_->isPlaying(ch)) sounding = true;
    }
    // A voiceless loop (every sample unreadable) keeps "playing" silently;
    // a voiceless one-shot (dropped) is over now.
    bool loopsSilently = !voiced && descriptions_[inst.description].def->loop &&
                         inst.state == PlayState::Playing;
    if (sounding || loopsSilently) continue;
    silence(inst);
    inst.state = PlayState::Stopped;
    if (inst.released) finished.push_back(id);
  }
  for (unsigned id : finished) destroyInstance(id);
  return audioOk;
}

// Tears down in dependency order: instances first so their channels are freed, then descriptions'
// samples on the device, then banks, then the device. Ids and the journal are kept, and initialize
// may run again.
int AudioStudio::release() {
  note("releaseSystem", "", 0, "");
  if (!initialised_) return audioErrNotInitialised;
  for (auto& [id, inst] : instances_) silence(inst);
  instances_.clear();
  for (auto& [id, d] : descriptions_) unloadSamples(d);
  descriptions_.clear();
  banks_.clear();
  samples_.clear();
  device_->close();
  initialised_ = false;
  return audioOk;
}

// Summarises an instance without changing it: started means it left Idle, playing includes fading,
// and only channels actually held are listed.
std::optional<AudioStudio::InstanceInfo> AudioStudio::instanceInfo(unsigned id) const {
  auto it = instances_.find(id);
  if (it == instances_.end()) return std::nullopt;
  const Instance& inst = it->second;
  InstanceInfo info;
  info.event = descriptions_.at(inst.description).path;
  info.started = inst.state != PlayState::Idle;
  info.playing = inst.state == PlayState::Playing || inst.state == PlayState::Stopping;
  info.stopping = inst.state == PlayState::Stopping;
  info.paused = inst.paused;
  info.released = inst.released;
  info.volume = inst.volume;
  info.parameters = inst.parameters;
  for (int ch : inst.channels)
    if (ch >= 0) info.channels.push_back(ch);
  return info;
}

}  // namespace platform
