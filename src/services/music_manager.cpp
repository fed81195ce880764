/*
 * Plays the game's music, looping ambience and one-shot sounds through a studio audio system, and
 * keeps the music and sound volumes in two settings files. loadBanks must run before update,
 * because update stops the game when no system exists. loadBanks reads the volumes, creates the
 * system, loads both banks and resolves every named event of three tables, where a row's index is
 * the id callers use. Requests only record wanted state (requested track and loop, channelOn), and
 * update fades three channels toward that state, swapping the track or loop once its channel is
 * silent. release undoes loadBanks and resets all state, and the single instance's destructor
 * calls it.
 */
#include "services/music_manager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "saves/file_utils.h"
#include "base/log.h"

const std::string soundBankFolder = "music/Build/Desktop";
const std::string musicVolumeFilePath = settingsDirectory + "music.txt";
const std::string soundVolumeFilePath = settingsDirectory + "sound.txt";

namespace {

const std::string musicPrefix = "event:/Music/";
const std::string sfxPrefix = "event:/SFX/";

// Row 0 is left with an empty name so each name's index is its id: tracks, loop kinds and sound
// ids start at 1, and the empty row is skipped wherever events are looked up.
std::vector<SoundEvent> table(std::initializer_list<const char*> names) {
  std::vector<SoundEvent> rows(1);
  for (const char* n : names) rows.push_back(SoundEvent{n, {}});
  return rows;
}

std::vector<SoundEvent> musicTable() {
  // Indices 1 to 5 are the board tracks sharing one playback slot; 6 to 10 use the other slot, and
  // setTrack cuts in at once for 8 and above.
  return table({"Music_Board1", "Music_Board2", "Music_Board3", "Music_Board4", "Music_Board5", "Music_Opening",
                "Music_LevelSelect", "Music_Intro", "Music_EndingBasic", "Music_EndingFinal"});
}
std::vector<SoundEvent> loopTable() { return table({"OpeningLoop", "AmbienceMain", "Latch", "LatchReverse"}); }
std::vector<SoundEvent> soundTable() {
  return table({"ClickButton", "WireSelect", "WireConnect", "WireDelete", "ModulePlace", "ModuleSelect",
                "ClickNumber", "ModuleDelete", "LatchFlipToStore", "LatchFlipStored", "WriteBeep", "DelayTick",
                "LevelSelect", "LevelOpen", "LevelComplete", "OpeningBeep", "Chalk"});
}

bool isBoardTrack(int track) { return track >= 1 && track <= 5; }

// The leading decimal integer of the file's first line, clamped to 0..100;
// nothing when the file can't be opened or the line holds no usable number.
std::optional<int> readVolumeFile(const std::string& path, bool& opened) {
  // A pipe or folder planted there must not block or break start-up.
  std::ifstream in = openForReading(path);
  // Reported apart from the result so loadVolumes can tell a missing file from one holding no
  // usable number.
  opened = bool(in);
  if (!in) return std::nullopt;
  std::string line;
  readLine(in, line);
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(line.c_str(), &end, 10);
  // No digits, a range error or a value beyond int gives nothing; trailing text is ignored, so "75
  // loud" gives 75, while "250" and "-3" are clamped to 100 and 0.
  if (end == line.c_str() || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
  return int(std::clamp<long>(v, 0, 100));
}

// The number alone, without a line end; a failed write is logged and the game goes on.
void saveVolume(const std::string& path, int volume) {
  std::string error = writeFileAtomically(path, std::to_string(volume));
  if (!error.empty()) logRefusal(error);
}

std::string resultText(int code) { return std::to_string(code) + ": " + platform::audioResultText(code); }

}  // namespace

// Music paths take the music prefix; loops and then sounds take the SFX prefix, all in table
// order, with each table's empty row 0 left out.
std::vector<std::string> soundEventPaths() {
  std::vector<std::string> paths;
  for (const SoundEvent& e : musicTable())
    if (!e.fmodEventName.empty()) paths.push_back(musicPrefix + e.fmodEventName);
  for (const auto& t : {loopTable(), soundTable()})
    for (const SoundEvent& e : t)
      if (!e.fmodEventName.empty()) paths.push_back(sfxPrefix + e.fmodEventName);
  return paths;
}

MusicManager::MusicManager() { resetState(); }

MusicManager::~MusicManager() { release(); }

// Refilling the three tables also clears every event description; both volumes go back to 50 until
// loadVolumes runs again.
void MusicManager::resetState() {
  masterBank = {};
  stringsBank = {};
  currentTrack = requestedTrack = 0;
  boardTrackHeld = otherTrackHeld = noHeldTrack;
  musicFade = 100;
  currentLoopKind = currentLoopValue = requestedLoopKind = requestedLoopValue = 0;
  channelOn.assign(3, false);
  channelLevel.assign(3, 0.0f);
  boardMusicInstance = otherMusicInstance = loopInstance = {};
  musicVolume = soundVolume = 50;
  musicEvents = musicTable();
  loopEvents = loopTable();
  soundEvents = soundTable();
}

void MusicManager::setAudioDeviceFactory(AudioDeviceFactory factory) { deviceFactory_ = std::move(factory); }

void MusicManager::setBackend(std::shared_ptr<SoundBackend> backend) { backend_ = std::move(backend); }

// Board tracks 1 to 5 share one instance and every other track, 0 included, the other, so one
// board track and one other track can each wait paused while the other plays.
platform::AudioEventInstance& MusicManager::trackInstance(int track) {
  return isBoardTrack(track) ? boardMusicInstance : otherMusicInstance;
}

void MusicManager::loadVolumes() {
  bool opened = false;
  std::optional<int> music = readVolumeFile(musicVolumeFilePath, opened);
  // Without a music file the sound file is not read either: both stay at 50.
  if (!opened) return;
  // A readable music file with no usable number keeps music at 50 but still lets the sound file be
  // read.
  if (music) musicVolume = *music;
  if (std::optional<int> sound = readVolumeFile(soundVolumeFilePath, opened)) soundVolume = *sound;
}

void MusicManager::createSystem() {
  if (studioSystem) release();
  // Any earlier system is released first, which also resets all manager state; without a device
  // factory the system gets a null device.
  studioSystem = std::make_unique<platform::AudioStudio>(deviceFactory_ ? deviceFactory_() : nullptr);
  int result = studioSystem->initialize(512);
  if (result != platform::audioOk) fatalError("FMOD init error " + resultText(result));
}

// Order matters: volumes, then the system, then the master bank and its strings bank before any
// event is looked up by path; any failure ends the game through fatalError.
void MusicManager::loadBanks() {
  loadVolumes();
  createSystem();
  const std::string master = soundBankFolder + "/Master Bank.bank";
  int result = studioSystem->loadBankFile(master, &masterBank);
  if (result != platform::audioOk) fatalError("FMOD bank load error for " + master + ": " + resultText(result));
  const std::string strings = soundBankFolder + "/Master Bank.strings.bank";
  result = studioSystem->loadBankFile(strings, &stringsBank);
  if (result != platform::audioOk)
    fatalError("FMOD string bank load error for " + strings + ": " + resultText(result));
  auto load = [&](std::vector<SoundEvent>& rows, const std::string& prefix) {
    for (SoundEvent& row : rows) {
      if (row.fmodEventName.empty()) continue;
      const std::string path = prefix + row.fmodEventName;
      int r = studioSystem->getEvent(path, &row.description);
      if (r != platform::audioOk) fatalError("FMOD event load error for " + path + ": " + resultText(r));
      // Sample data is loaded for every event here, not at first play.
      row.description.loadSampleData();
    }
  };
  load(musicEvents, musicPrefix);
  load(loopEvents, sfxPrefix);
  load(soundEvents, sfxPrefix);
}

// Moves channel 0 (track volume), 1 (the track's testmode parameter) and 2 (loop volume) toward
// their targets, then switches the track and the loop once their channels are silent.
void MusicManager::update(int elapsedMs) {
  if (!studioSystem) fatalError("No fmodsys in music manager!");
  studioSystem->update();
  const bool loopDiffers = currentLoopKind != requestedLoopKind || currentLoopValue != requestedLoopValue;
  for (int ch = 0; ch < 3; ++ch) {
    const bool latchOff = ch == 2 && requestedLoopKind == LatchLoop && requestedLoopValue == 0;
    // Levels run 0 to 1, so a full fade takes 2000 ms, or 100 ms for a latch loop turned off; at
    // 16 ms a frame the step is 0.008, or 0.16.
    const float step = float(elapsedMs) / (latchOff ? 100.0f : 2000.0f);
    float target = 0.0f;
    // A pending track or loop change forces the target to 0 so the old one fades out first;
    // otherwise music aims at musicVolume*musicFade/10000, e.g. 50*100/10000 = 0.5, and the loop
    // at soundVolume/100.
    if (ch < 2 && currentTrack != requestedTrack) target = 0.0f;
    else if (ch == 2 && loopDiffers) target = 0.0f;
    else if (!channelOn[size_t(ch)]) target = 0.0f;
    else target = ch == 2 ? loopTarget() : float(musicVolume) * float(musicFade) / 10000.0f;
    const float old = channelLevel[size_t(ch)];
    // min and max stop at the target: a level of 0.495 aiming at 0.5 with step 0.008 lands on
    // exactly 0.5.
    const float level = old < target ? std::min(old + step, target) : std::max(old - step, target);
    channelLevel[size_t(ch)] = level;
    // Every step that moves the level is sent, the one that arrives too, so
    // a fade really ends at its target.
    if (level == old) continue;
    if (ch == 0) trackInstance(currentTrack).setVolume(level);
    else if (ch == 1) trackInstance(currentTrack).setParameterValue("testmode", level);
    else loopInstance.setVolume(level);
  }

  // Only once channel 0 is silent is the old track paused and the requested one brought in.
  if (requestedTrack != currentTrack && channelLevel[0] == 0.0f) {
    platform::AudioEventInstance& old = trackInstance(currentTrack);
    if (requestedTrack == 0) {
      // The music was stopped: the faded track waits paused in its slot.
      if (currentTrack != 0) {
        old.setVolume(0.0f);
        old.setPaused(true);
        currentTrack = 0;
      }
    } else {
      const bool board = isBoardTrack(requestedTrack);
      int& held = board ? boardTrackHeld : otherTrackHeld;
      // The slot's held track is the last one started there and paused since; asking for it again
      // resumes it instead of restarting it.
      const bool resumes = requestedTrack == held;
      // Set explicitly because a channel level already at 0 is not resent by the loop above, as
      // after a cut-in.
      old.setVolume(0.0f);
      old.setPaused(true);
      currentTrack = requestedTrack;
      platform::AudioEventInstance& next = trackInstance(currentTrack);
      if (!resumes) {
        next.release();
        next = {};
        musicEvents[size_t(currentTrack)].description.createInstance(&next);
      }
      // The new track starts silent and channel 0 fades it up from the next update.
      next.setVolume(0.0f);
      next.setParameterValue("testmode", 0.0f);
      if (resumes) next.setPaused(false);
      else next.start();
      held = requestedTrack;
    }
  }

  // A loop change waits until channel 2 has faded to silence.
  if (channelLevel[2] == 0.0f) switchLoop();
}

float MusicManager::loopTarget() const { return float(soundVolume) / 100.0f; }

// The second argument is ignored. Any new track clears the loop request and turns the loop channel
// off, so the loop fades while the music comes in; 0 stops the music and values outside 0 to 10
// are fatal.
void MusicManager::setTrack(int track, int) {
  if (track == 0) return stopMusic();
  if (unsigned(track) > 10u) fatalError("invalid track " + std::to_string(track));
  requestedTrack = track;
  channelOn[0] = true;
  requestedLoopKind = 0;
  requestedLoopValue = 0;
  musicFade = 100;
  channelOn[2] = false;
  // The story tracks cut in: the playing music stops at the next update.
  if (track >= 8) channelLevel[0] = 0.0f;
}

// update fades the track to 0, then pauses it in its slot, where it stays held for resuming.
void MusicManager::stopMusic() {
  requestedTrack = 0;
  channelOn.assign(3, false);
}

void MusicManager::switchLoop() {
  // Kind 0 means no loop wanted: the current instance is kept, and channel 2 keeps it silent.
  if (requestedLoopKind == 0) return;
  if (requestedLoopKind == currentLoopKind && requestedLoopValue == currentLoopValue) return;
  if (unsigned(requestedLoopKind) >= loopEvents.size())
    fatalError("invalid loop kind " + std::to_string(requestedLoopKind));
  currentLoopKind = requestedLoopKind;
  currentLoopValue = requestedLoopValue;
  loopInstance.stop(true);
  loopInstance.release();
  loopInstance = {};
  // A latch loop at amount 0 plays nothing: the slot stays empty.
  if (currentLoopKind == LatchLoop && currentLoopValue == 0) return;
  loopEvents[size_t(currentLoopKind)].description.createInstance(&loopInstance);
  loopInstance.setVolume(0.0f);
  const float value = float(currentLoopValue);
  if (currentLoopKind == AmbienceMain) {
    loopInstance.setParameterValue("boardlayer", value);
    // boardlayer takes the value itself; the aside layer is on only for value 4.
    loopInstance.setParameterValue("asideslayer", currentLoopValue == 4 ? 1.0f : 0.0f);
  } else if (currentLoopKind == LatchLoop || currentLoopKind == LatchReverseLoop) {
    loopInstance.setParameterValue("latchamount", value);
  }
  loopInstance.start();
}

// Skips the fade: the loop channel jumps to its target, or to 0 while a different loop is still
// wanted or the channel is off.
void MusicManager::applyLoopLevelNow() {
  const bool playing = currentLoopKind == requestedLoopKind && currentLoopValue == requestedLoopValue;
  const float level = playing && channelOn[2] ? loopTarget() : 0.0f;
  channelLevel[2] = level;
  loopInstance.setVolume(level);
}

// Returns whether the loop was switched now. Amount 0 only records the request, so update fades
// the loop out and switches when silent; any other amount switches and sets the level at once.
bool MusicManager::requestLoopNow(int kind, int amount) {
  requestedLoopKind = kind;
  requestedLoopValue = amount;
  channelOn[2] = true;
  if (amount == 0) return false;
  switchLoop();
  applyLoopLevelNow();
  return true;
}

void MusicManager::setReverseLoop(int amount, float reverseSpeed) {
  // The speed is set only on a loop switched here; amount 0 sets none.
  if (requestLoopNow(LatchReverseLoop, amount)) loopInstance.setParameterValue("reversespeed", reverseSpeed);
}

void MusicManager::setLatchLoop(int amount) { requestLoopNow(LatchLoop, amount); }

void MusicManager::playSound(int soundId, float volumeScale) {
  if (soundId == 0) return;
  // Valid ids run from 1 to soundIdCount; 0 is a silent request.
  if (soundId < 0 || soundId > soundIdCount) {
    logRefusal("Ignoring unknown sound id " + std::to_string(soundId));
    return;
  }
  // The backend gets each valid id even before loadBanks, when the row has no description and
  // nothing is played here.
  if (backend_) backend_->playSound(soundId, volumeScale);
  const SoundEvent& event = soundEvents[size_t(soundId)];
  if (!event.description) return;
  platform::AudioEventInstance instance;
  event.description.createInstance(&instance);
  if (!instance) fatalError("failed to create event for sound " + std::to_string(soundId));
  // Sound volume 50 with scale 0.8 gives 0.4.
  instance.setVolume(float(soundVolume) * volumeScale / 100.0f);
  instance.start();
  instance.release();  // it plays to its end on its own
}

// A held slider sets its volume every frame: the file is written only when
// the value changes.
void MusicManager::setMusicVolume(int volume) {
  volume = std::clamp(volume, 0, 100);
  const bool changed = volume != musicVolume;
  musicVolume = volume;
  // With no track switch pending the new level applies at once instead of fading; during a switch
  // update takes it as the target.
  if (currentTrack == requestedTrack) {
    channelLevel[0] = float(musicVolume) / 100.0f;
    trackInstance(currentTrack).setVolume(channelLevel[0]);
  }
  if (changed) saveVolume(musicVolumeFilePath, musicVolume);
}

void MusicManager::setSoundVolume(int volume) {
  volume = std::clamp(volume, 0, 100);
  // No loop level is set here; update's channel 2 target follows the new value.
  if (volume == soundVolume) return;
  soundVolume = volume;
  saveVolume(soundVolumeFilePath, soundVolume);
}

// Unloads in reverse order of loading, then resets state so loadBanks can run again.
void MusicManager::release() {
  for (SoundEvent& row : musicEvents)
    if (row.description) row.description.unloadSampleData();
  if (stringsBank) stringsBank.unload();
  if (masterBank) masterBank.unload();
  if (studioSystem) studioSystem->release();
  studioSystem.reset();
  resetState();
}

MusicManager& musicManager() {
  // Created on first call; its destructor at program exit releases the audio system.
  static MusicManager manager;
  return manager;
}
