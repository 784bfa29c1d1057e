#include "io/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "io/unit_table.h"

namespace io {

namespace detail {

namespace {

// The partial files being written, for a signal handler: plain storage that
// it may read at any moment. A slot's path is complete before it is marked
// in use.
struct Unfinished {
  volatile std::sig_atomic_t in_use = 0;
  char path[PATH_MAX] = {};
};
Unfinished unfinished[kMaxUnit + 1];

int remember(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int k = 0; k <= kMaxUnit; ++k) {
    if (unfinished[k].in_use != 0) continue;
    std::memcpy(unfinished[k].path, path.c_str(), path.size() + 1);
    unfinished[k].in_use = 1;
    return k;
  }
  return -1;
}

void forget(int& slot) {
  if (slot >= 0) unfinished[slot].in_use = 0;
  slot = -1;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether a unit has the file open, the RAF file being read among them.
bool open_on_a_unit(const struct stat& file) {
  for (const Unit& u : table().units) {
    struct stat st {};
    if (u.fd >= 0 && ::fstat(u.fd, &st) == 0 && same_file(st, file)) return true;
  }
  return false;
}

// Devices and the links of /proc (standard output as /dev/stdout) are
// written where they are.
bool written_in_place(std::string_view name) {
  return name.starts_with("/dev/") || name.starts_with("/proc/");
}

int open_directly(const std::string& path, OpenStatus status, int& fd) {
  const int flags = O_WRONLY | O_CLOEXEC | (status == OpenStatus::kUnknown ? O_CREAT : 0);
  fd = ::open(path.c_str(), flags, 0644);
  return fd < 0 ? errno : 0;
}

// Opens and locks the partial file; another run holding the lock is writing
// the same file. The lock is taken on the file the name still names, since
// a run that has just renamed it away may have held it.
int open_partial(const std::string& partial, int& fd) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      fd = -1;
      return kIostatBusy;
    }
    // A file system without locks is written all the same.
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) == 0 && ::stat(partial.c_str(), &named) == 0 && same_file(held, named)) {
      return ::ftruncate(fd, 0) == 0 ? 0 : errno;
    }
    ::close(fd);
    fd = -1;
  }
  return kIostatBusy;
}

}  // namespace

int open_output(std::string_view name, OpenStatus status, int& fd, OutputFile& out) {
  out = OutputFile{};
  fd = -1;
  const std::string path(name);
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (!exists && status == OpenStatus::kOld) return ENOENT;
  if (exists && open_on_a_unit(st)) return kIostatSameFile;
  struct stat link {};
  const bool dangling = !exists && ::lstat(path.c_str(), &link) == 0;
  if ((exists && !S_ISREG(st.st_mode)) || written_in_place(path) || dangling) {
    return open_directly(path, status, fd);
  }
  if (exists && ::access(path.c_str(), W_OK) != 0) return errno;
  // Through a link the file it names is replaced, not the link.
  char resolved[PATH_MAX];
  out.target = exists && ::realpath(path.c_str(), resolved) != nullptr ? resolved : path;
  out.partial = out.target + ".partial";
  if (const int rc = open_partial(out.partial, fd); rc != 0) {
    out = OutputFile{};
    return rc;
  }
  if (exists) {
    (void)::fchmod(fd, st.st_mode & 07777);
    // Only the superuser may give the file its owner back.
    if (st.st_uid != ::geteuid()) (void)::fchown(fd, st.st_uid, st.st_gid);
  }
  out.slot = remember(out.partial);
  return 0;
}

int finish_output(int fd, OutputFile& file, int rc) {
  // The partial file is put in place, or removed, while its descriptor still
  // holds the lock: a second run must not take the name over before.
  if (!file.partial.empty()) {
    if (rc == 0 && ::rename(file.partial.c_str(), file.target.c_str()) != 0) rc = errno;
    if (rc != 0) ::unlink(file.partial.c_str());
    forget(file.slot);
  }
  if (fd >= 0 && ::close(fd) != 0 && rc == 0) rc = errno;
  file = OutputFile{};
  return rc;
}

void abandon_output(int fd, OutputFile& file) {
  if (!file.partial.empty()) ::unlink(file.partial.c_str());
  forget(file.slot);
  if (fd >= 0) ::close(fd);
  file = OutputFile{};
}

void forget_output(int fd, OutputFile& file) {
  forget(file.slot);
  if (fd >= 0) ::close(fd);
  file = OutputFile{};
}

}  // namespace detail

bool same_file(std::string_view a, std::string_view b) {
  struct stat sa {
  }, sb{};
  return ::stat(std::string(a).c_str(), &sa) == 0 && ::stat(std::string(b).c_str(), &sb) == 0 &&
         detail::same_file(sa, sb);
}

void remove_unfinished_files() {
  for (const detail::Unfinished& u : detail::unfinished) {
    if (u.in_use != 0) ::unlink(u.path);
  }
}

}  // namespace io
