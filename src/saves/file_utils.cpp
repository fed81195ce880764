/*
 * Shared file helpers for the game's loaders and savers. Line reading accepts LF, CR LF and a lone
 * CR, and header checks match a SaveFormat's version list. Reads open only regular files, whole
 * files are replaced atomically through "<path>.tmp", keys are escaped into file names, and
 * origins are parsed from text. AtomicFileWriter::commit, moveAsideBadProfileFile and
 * removeStaleTempFiles hold one shared mutex, so a rewrite, a move-aside and the temp-file sweep
 * never overlap. Headers are read with readLine before a LineReader takes over the stream, because
 * LineReader reads ahead.
 */
#include "saves/file_utils.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <mutex>
#include <system_error>

#include "platform/filesystem.h"
#include "saves/profiles.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/utf8_text.h"

const std::string baseDirectory = "";
const std::string profilesDirectory = baseDirectory + "profiles/";
const std::string settingsDirectory = baseDirectory + "settings/";
const std::string communityDirectory = baseDirectory + "community/";
const std::string tempFileSuffix = ".tmp";

namespace {
// Atomic because commit may run on the validation worker while tests or fuzzing flip these.
std::atomic<bool> simulateWriteFailure{false};
std::atomic<bool> flushSavesToDisk{true};
std::function<bool()>& writeFailureRule() {
  static std::function<bool()> rule;
  return rule;
}

// Whole-file rewrites and move-asides go one at a time: the validation
// worker may rewrite or move a working save while the main thread saves it,
// and both would otherwise share "<path>.tmp".
std::mutex& fileReplaceMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

void setSimulateWriteFailure(bool fail) { simulateWriteFailure = fail; }
void setWriteFailureRule(std::function<bool()> failThisOne) { writeFailureRule() = std::move(failThisOne); }
void setFlushSavesToDisk(bool flush) { flushSavesToDisk = flush; }

std::istream& readLine(std::istream& in, std::string& line) {
  line.clear();
  // The second argument keeps the sentry from skipping leading whitespace, which belongs to the
  // line.
  std::istream::sentry guard(in, true);
  if (!guard) return in;
  std::streambuf* buf = in.rdbuf();
  bool readAny = false;
  // The buffer is read directly, outside the stream's own guard: a read
  // error (a folder opened as a file, a failing disk) throws from it, and
  // must end the line as a failed read instead.
  try {
    for (;;) {
      int c = buf->sbumpc();
      if (c == std::char_traits<char>::eof()) {
        // Only a call that read nothing fails. Example: "ab\r\ncd" gives "ab", then "cd" with the
        // stream good, then an empty line with eof and fail set.
        if (!readAny) in.setstate(std::ios::eofbit | std::ios::failbit);
        // A last line without a line end: return it with the stream still good.
        return in;
      }
      readAny = true;
      if (c == '\n') return in;
      if (c == '\r') {
        // sgetc peeks without consuming, so after a lone CR the next byte stays for the next line.
        if (buf->sgetc() == '\n') buf->sbumpc();
        return in;
      }
      line.push_back(char(c));
    }
  } catch (...) {
    // A partly read line is discarded rather than returned as if whole.
    line.clear();
    in.setstate(std::ios::badbit | std::ios::failbit);
  }
  return in;
}

bool checkMagicLine(std::istream& in, const std::string& magic) {
  std::string line;
  // False both on a failed read and on a first line that does not match.
  if (!readLine(in, line)) return false;
  return line == magic;
}

bool LineReader::fill() {
  if (ended_) return false;
  // Consumed bytes are dropped before appending, so the buffer holds only unread text plus one
  // chunk; pos_ resets to 0, and callers must keep positions as offsets from pos_.
  buffer_.erase(0, pos_);
  pos_ = 0;
  if (!in_) {
    ended_ = true;
    return false;
  }
  try {
    char chunk[1 << 16];
    // sgetn reads the buffer directly; a throw from it is caught below and ends the lines as
    // failed.
    const std::streamsize n = in_.rdbuf()->sgetn(chunk, sizeof chunk);
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    buffer_.append(chunk, size_t(n));
  } catch (...) {
    in_.setstate(std::ios::badbit);
    failed_ = true;
    ended_ = true;
    return false;
  }
  return true;
}

bool LineReader::next(std::string& line) {
  if (replay_) {
    replay_ = false;
    line = last_;
    return true;
  }
  size_t searched = pos_;
  for (;;) {
    const size_t end = buffer_.find_first_of("\r\n", searched);
    if (end != std::string::npos) {
      // A CR at the end of what is read so far may be the first half of CR LF.
      if (buffer_[end] == '\r' && end + 1 == buffer_.size() && !ended_) {
        const size_t offset = end - pos_;
        if (fill()) {
          searched = pos_ + offset;
          continue;
        }
        // When fill fails, ended_ is now true, so the retry takes the CR as a lone line end.
        searched = pos_ + offset;
        continue;
      }
      last_.assign(buffer_, pos_, end - pos_);
      pos_ = end + 1;
      // The LF of a CR LF pair is consumed with it.
      if (buffer_[end] == '\r' && pos_ < buffer_.size() && buffer_[pos_] == '\n') ++pos_;
      line = last_;
      return true;
    }
    // The already searched bytes are remembered as an offset, so the search resumes past them
    // after fill shifts the buffer.
    const size_t offset = buffer_.size() - pos_;
    if (!fill()) {
      // Nothing unread is left, so the lines end here.
      if (pos_ >= buffer_.size()) return false;
      // A last line without a line end.
      last_.assign(buffer_, pos_, std::string::npos);
      pos_ = buffer_.size();
      line = last_;
      return true;
    }
    searched = pos_ + offset;
  }
}

int indexOfString(const std::vector<std::string>& list, const std::string& text) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == text) return int(i);
  }
  return -1;
}

VersionCheck readHeader(std::istream& in, const SaveFormat& format, const std::string& kind,
                        const std::string& path) {
  VersionCheck result;
  if (!checkMagicLine(in, format.magic)) {
    result.error = kind + " " + path + " (magic string not found)";
    return result;
  }
  std::string line;
  readLine(in, line);
  int index = indexOfString(format.versions, line);
  // This rejects both a version that is missing (-1) and index 0, "BUGGY". With versions {"BUGGY",
  // "0.01"}, "0.01" gives 1.
  if (index <= 0) {
    result.error = kind + " " + path + " (unknown version " + quotedStart(line) + ")";
    return result;
  }
  result.version = index;
  return result;
}

bool fileExists(const std::string& path) { return platform::pathExists(path); }
bool isDirectory(const std::string& path) { return platform::pathIsDirectory(path); }

std::ifstream openForReading(const std::string& path, std::string* refusal) {
  std::string why;
  switch (platform::pathKind(path)) {
    case platform::PathKind::regular:
    case platform::PathKind::missing:
      break;
    case platform::PathKind::directory:
      why = "a folder, not a file";
      break;
    case platform::PathKind::other:
      why = "not a regular file";
      break;
  }
  // The reason is written even when empty, so a caller's earlier text never lingers.
  if (refusal) *refusal = why;
  if (!why.empty()) {
    logRefusal("Not reading " + path + ": " + why);
    return std::ifstream();
  }
  // Binary mode lets CR bytes reach readLine unchanged on every platform.
  return std::ifstream(path, std::ios::in | std::ios::binary);
}

void makeDirectory(const std::string& path) {
  int err = platform::createDirectory(path);
  if (err != 0) {
    std::printf("Error while making directory %s: %d\n", path.c_str(), err);
    ensure(false, "Error while making directory " + path + ": " + std::to_string(err));
  }
}

void makeParentDirectories(const std::string& path) {
  std::vector<std::string> parts = splitString(path, '/');
  ensure(!parts.empty(), "empty split path when opening " + path + " to write");
  std::string prefix;
  // The last part is the file name and is skipped, and so are empty parts from "//". Example:
  // "profiles/0/global/records" creates "profiles", "profiles/0" and "profiles/0/global" as
  // needed.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    if (i > 0) prefix += "/";
    prefix += parts[i];
    if (!isDirectory(prefix)) makeDirectory(prefix);
  }
}

std::ofstream openFileForWrite(const std::string& path, std::ios::openmode mode) {
  makeParentDirectories(path);
  return std::ofstream(path, mode | std::ios::binary);
}

namespace {
// Why a file could not be written, for the player's log: what stands at the
// path when it is no file, else the system's words for the error.
std::string writeFailureReason(const std::string& path, int error) {
  switch (platform::pathKind(path)) {
    case platform::PathKind::directory:
      return "a folder, not a file";
    case platform::PathKind::other:
      return "not a regular file";
    case platform::PathKind::regular:
    case platform::PathKind::missing:
      break;
  }
  return std::generic_category().message(error);
}
}  // namespace

std::string AtomicFileWriter::commit(const std::string& shownName) {
  const std::string& name = shownName.empty() ? path_ : shownName;
  // The lock is held through writing, renaming and the folder sync.
  std::lock_guard<std::mutex> lock(fileReplaceMutex());
  reason_.clear();
  makeParentDirectories(path_);
  const std::string tmp = path_ + tempFileSuffix;
  // The temporary name is ours alone; a link left there would have the text
  // written through it into whatever file it names.
  if (platform::pathIsLink(tmp)) std::remove(tmp.c_str());
  // The text reaches the disk before the rename publishes it, and the
  // folder's entry after: a power cut leaves the old file or the new one,
  // never an empty one.
  bool opened = false;
  // A simulated failure writes empty text and is reported below with ENOSPC, so the reason reads
  // as a full disk.
  const bool failing = simulateWriteFailure || (writeFailureRule() && writeFailureRule()());
  const int written = platform::writeFileDurably(tmp, failing ? std::string() : buffer_.str(), &opened,
                                                 flushSavesToDisk);
  if (!opened) {
    reason_ = writeFailureReason(tmp, written);
    return "Failed to open file " + name + "!";
  }
  if (written != 0 || failing) {
    // The temporary file is removed and the old file at path_ is left untouched.
    std::remove(tmp.c_str());
    reason_ = writeFailureReason(tmp, failing ? ENOSPC : written);
    return "Failed to write file " + name + "!";
  }
  // If the rename fails, the temporary file is removed and path_ keeps its old contents.
  if (const int error = platform::renamePath(tmp, path_); error != 0) {
    std::remove(tmp.c_str());
    reason_ = writeFailureReason(path_, error);
    return "Failed to write file " + name + "!";
  }
  const size_t slash = path_.rfind('/');
  // A bare file name has its entry in ".", the working folder.
  if (flushSavesToDisk) platform::syncDirectory(slash == std::string::npos ? "." : path_.substr(0, slash));
  return "";
}

std::string withReason(const std::string& error, const std::string& reason) {
  // Example: ("Failed to write file x!", "") gives the error alone.
  return reason.empty() ? error : error + " (" + reason + ")";
}

std::string writeFileAtomically(const std::string& path, const std::string& text,
                                const std::string& shownName, std::string* reason) {
  AtomicFileWriter writer(path);
  writer.stream() << text;
  std::string error = writer.commit(shownName);
  if (reason) *reason = writer.failureReason();
  return error;
}

std::string fileNameOfKey(const std::string& key) {
  static const std::string unsafe = "/\\:*?\"<>|%";
  static const char hex[] = "0123456789ABCDEF";
  std::string name;
  name.reserve(key.size());
  for (char c : key) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept, so UTF-8 names pass through. Example: "a/b%" becomes
    // "a%2Fb%25".
    if (u < 0x20 || u == 0x7f || unsafe.find(c) != std::string::npos) {
      name += '%';
      name += hex[u >> 4];
      name += hex[u & 0xF];
    } else {
      name += c;
    }
  }
  return name;
}

std::vector<std::string> listSubdirectories(const std::string& dir) {
  std::vector<std::string> result;
  for (const platform::DirEntry& entry : platform::listDirectory(dir)) {
    if (entry.isDirectory) result.push_back(dir + entry.name);
  }
  return result;
}

int removeDirectoryTree(const std::string& dir) { return platform::removeTree(dir); }

std::string formatOrigin(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string invalidOriginText(const std::string& context, const std::string& text) {
  return "Invalid origin string for " + context + ": " + quotedStart(text);
}

std::pair<int, int> parseOrigin(const std::string& text, const std::string& context) {
  // On failure the message is printed and logged, and (0, 0) is returned.
  if (std::optional<std::pair<int, int>> origin = readOrigin(text)) return *origin;
  const std::string message = invalidOriginText(context, text);
  std::printf("%s\n", message.c_str());
  logRefusal(message);
  return {0, 0};
}

// Other characters are skipped one at a time, and '-' counts only right before a digit. Examples:
// "x=-3, y=7" gives (-3, 7), "1-2" gives (1, -2), and "5" gives nothing.
std::optional<std::pair<int, int>> readOrigin(const std::string& text) {
  std::vector<int> numbers;
  bool ok = true;
  size_t i = 0;
  while (i < text.size() && numbers.size() < 2) {
    size_t start = i;
    if (text[i] == '-' && i + 1 < text.size() && isAsciiDigit(text[i + 1])) ++i;
    if (i < text.size() && isAsciiDigit(text[i])) {
      while (i < text.size() && isAsciiDigit(text[i])) ++i;
      auto value = parseInt(std::string_view(text).substr(start, i - start));
      // A run of digits that parseInt rejects ends the scan with nothing, rather than moving on to
      // a later number.
      if (!value) {
        ok = false;
        break;
      }
      numbers.push_back(*value);
    } else {
      // Not the start of a number: move one past where this step began, which also steps over a
      // '-' that has no digit after it.
      i = start + 1;
    }
  }
  if (!ok || numbers.size() < 2) return std::nullopt;
  return std::make_pair(numbers[0], numbers[1]);
}

std::string profileGlobalPath(const std::string& name) { return getProfileDir(-1) + "global/" + name; }

// Before a profile is selected there is no folder to read or write: reads
// find nothing and writes fail with their usual text (the tables stay in
// memory), rather than ending the program.
std::ifstream openProfileGlobalFile(const std::string& name, std::string* refusal) {
  // Cleared first, so with no profile the caller sees an empty reason and a failed stream.
  if (refusal) refusal->clear();
  if (activeProfile == -1) return std::ifstream();
  return openForReading(profileGlobalPath(name), refusal);
}

std::string writeProfileGlobalFile(const std::string& name, const std::string& text, std::string* reason) {
  if (activeProfile == -1) {
    if (reason) *reason = "no profile is selected";
    return "Failed to open file " + name + "!";
  }
  return writeFileAtomically(profileGlobalPath(name), text, name, reason);
}

bool moveAsideBadProfileFile(const std::string& path, const std::string& reason) {
  // The path checks come before the lock, so anything outside profiles/ or containing ".." is
  // refused without waiting.
  if (path.compare(0, profilesDirectory.size(), profilesDirectory) != 0) return false;
  if (path.find("..") != std::string::npos) return false;
  std::lock_guard<std::mutex> lock(fileReplaceMutex());
  // Only a file is moved; a folder or anything else where a file belongs is
  // left as it stands.
  if (platform::pathKind(path) != platform::PathKind::regular) return false;
  const std::string aside = path + ".bad";
  if (platform::renamePath(path, aside) != 0) {
    logRefusal("Could not move unreadable file " + path + " aside (" + reason + ")");
    return false;
  }
  logRefusal("Moved unreadable file " + path + " to " + aside + " (" + reason + ")");
  return true;
}

int removeStaleTempFiles(const std::string& dir) {
  std::lock_guard<std::mutex> lock(fileReplaceMutex());
  int removed = 0;
  // The walk uses a stack of folders rather than recursion; links are skipped, so no linked folder
  // is entered and no linked file is removed.
  std::vector<std::string> pending{dir};
  while (!pending.empty()) {
    const std::string folder = pending.back();
    pending.pop_back();
    for (const platform::DirEntry& entry : platform::listDirectory(folder)) {
      // A '/' is added only when the folder does not already end in one, so "profiles/" joins as
      // "profiles/x".
      const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + entry.name;
      if (entry.isSymlink) continue;
      if (entry.isDirectory) {
        pending.push_back(path);
      } else if (entry.name.ends_with(tempFileSuffix) && platform::pathKind(path) == platform::PathKind::regular &&
                 std::remove(path.c_str()) == 0) {
        logRefusal("Removed the temporary file " + path + " an interrupted save left");
        ++removed;
      }
    }
  }
  return removed;
}
