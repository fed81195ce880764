/*
 * Wraps std::filesystem and POSIX calls so that each operation reports failure through its return
 * value. The error_code overloads are used throughout, and int results carry either an error_code
 * value or errno, with 0 for success.
 */
#include "platform/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

// An error while stepping stops the listing; what was read so far is still returned, sorted by
// byte value, so "B" comes before "a".
std::vector<DirEntry> listDirectory(const std::string& dir) {
  std::vector<DirEntry> entries;
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? "." : dir, ec), end;
  if (ec) return entries;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    DirEntry entry;
    entry.name = name;
    std::error_code sec;
    entry.isSymlink = it->is_symlink(sec);
    // A link to a folder lists as a folder, as the system's own listing
    // shows it; only deletion refuses to follow links.
    entry.isDirectory = it->is_directory(sec);
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

bool pathExists(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the entry itself, so a dangling link exists.
  return fs::exists(fs::symlink_status(path, ec)) && !ec;
}

bool pathIsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec) && !ec;
}

bool pathIsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

PathKind pathKind(const std::string& path) {
  struct stat info {};
  // An empty path means the current folder. ENOENT and ENOTDIR mean missing; any other failure,
  // such as a link loop or no permission, gives other.
  if (::stat(path.empty() ? "." : path.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? PathKind::missing : PathKind::other;
  }
  if (S_ISREG(info.st_mode)) return PathKind::regular;
  if (S_ISDIR(info.st_mode)) return PathKind::directory;
  return PathKind::other;
}

int createDirectory(const std::string& path) {
  std::error_code ec;
  if (fs::create_directory(path, ec)) return 0;
  // create_directory returns false without an error when something already exists, and only a
  // directory there counts as success, else file_exists is returned. A failure with a directory in
  // place, for example one made meanwhile, also counts as success.
  if (!ec && pathIsDirectory(path)) return 0;
  if (ec && pathIsDirectory(path)) return 0;
  return ec ? ec.value() : int(std::errc::file_exists);
}

int removeTree(const std::string& given) {
  // "link/" would resolve through the link: look at the entry itself.
  std::string path = given;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::error_code ec;
  auto status = fs::symlink_status(path, ec);
  // A path whose status can't be read is treated as nothing to delete and gives 0.
  if (ec || !fs::exists(status)) return 0;
  if (fs::is_directory(status)) {
    // Every entry goes, dot-files included, or the folder itself could not.
    fs::directory_iterator it(path, ec), end;
    // The first failing child ends the walk; if listing itself fails, removing the non-empty
    // folder reports the error.
    for (; !ec && it != end; it.increment(ec)) {
      int r = removeTree(it->path().string());
      if (r != 0) return r;
    }
  }
  fs::remove(path, ec);  // removes a link itself, never its target
  return ec ? ec.value() : 0;
}

int renamePath(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec ? ec.value() : 0;
}

int writeFileDurably(const std::string& path, const std::string& data, bool* opened, bool flush) {
  // O_NOFOLLOW refuses a link at path; short writes continue from where they stopped, and EINTR
  // retries the write.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (opened) *opened = fd >= 0;
  if (fd < 0) return errno;
  int error = 0;
  for (std::size_t done = 0; done < data.size() && error == 0;) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno != EINTR) error = errno;
    } else {
      done += std::size_t(n);
    }
  }
  if (error == 0 && flush && ::fsync(fd) != 0) error = errno;
  // The close error is reported only when nothing failed before it.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // A close failure is not reported.
  int error = ::fsync(fd) != 0 ? errno : 0;
  ::close(fd);
  return error;
}

}  // namespace platform
