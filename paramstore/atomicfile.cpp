#include "paramstore/atomicfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace paramstore {

namespace {

// write may take fewer bytes than offered, so the loop goes on with the rest; a call interrupted
// by a signal is simply repeated.
bool writeAll(int fd, const unsigned char *p, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, p, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

// The file a write replaces: a symbolic link's target, so that the link stays.
bool replacedFile(const char *path, std::string &target) {
    struct stat st {};
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path, nullptr), &std::free);
        // A link whose target does not exist cannot be resolved, and the write is refused.
        if (!resolved) return false;
        target = resolved.get();
    } else {
        target = path;
    }
    return true;
}

// "/a/b" gives "/a", "/b" gives "/" and "b" gives ".".
std::string folderOf(const std::string &path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Opens a new file beside `target` that no one else has, with the modes a new file gets.
int createTemporary(const std::string &target, std::string &name) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id keeps processes apart and the serial keeps threads apart. If a leftover
        // file already has the name, O_EXCL makes open fail with EEXIST and the next serial is
        // tried.
        name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

namespace {

// The lock files this process holds, each once, with the thread that holds it and how often.
struct HeldLock {
    dev_t device;
    ino_t inode;
    int fd;
    std::thread::id owner;
    int depth;
};
std::mutex heldMutex;
std::vector<HeldLock> heldLocks;

std::vector<HeldLock>::iterator findHeld(dev_t device, ino_t inode) {
    return std::find_if(heldLocks.begin(), heldLocks.end(),
                        [&](const HeldLock &h) { return h.device == device && h.inode == inode; });
}

enum class Attempt { Taken, Busy, Failed };

// Takes the lock on the open lock file `fd` when no one holds it, or when this thread does
// already; `fd` then belongs to the table or is closed.
Attempt tryLock(int fd, dev_t device, ino_t inode) {
    const std::lock_guard guard(heldMutex);
    const auto held = findHeld(device, inode);
    if (held != heldLocks.end()) {
        if (held->owner != std::this_thread::get_id()) return Attempt::Busy;
        ++held->depth;
        ::close(fd);
        return Attempt::Taken;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) return errno == EWOULDBLOCK ? Attempt::Busy : Attempt::Failed;
    heldLocks.push_back({device, inode, fd, std::this_thread::get_id(), 1});
    return Attempt::Taken;
}

}  // namespace

FileLock::FileLock(const char *path, std::chrono::milliseconds wait) {
    const std::string lockPath = std::string(path) + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    // The holder is asked again every few milliseconds until the wait is over.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const Attempt attempt = tryLock(fd, device_, inode_);
        if (attempt == Attempt::Taken) {
            state_ = State::Held;
            return;
        }
        if (attempt == Attempt::Failed || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
    state_ = State::Busy;
}

FileLock::~FileLock() {
    if (state_ != State::Held) return;
    const std::lock_guard guard(heldMutex);
    const auto held = findHeld(device_, inode_);
    if (held == heldLocks.end() || --held->depth > 0) return;
    ::close(held->fd);
    heldLocks.erase(held);
}

bool isRegularFile(const char *path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool readWholeFile(const char *path, std::vector<unsigned char> &content) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Checking the open descriptor rather than the path makes sure that the file examined is the
    // one read.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        content.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < content.size()) {
            const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;  // the file shrank since fstat
            got += static_cast<std::size_t>(n);
        }
        // Cuts the buffer to the bytes that arrived. After a read error the caller gets false, but
        // the content holds this partial data.
        content.resize(got);
    }
    ::close(fd);
    return ok;
}

bool replaceFile(const char *path, std::initializer_list<std::span<const unsigned char>> pieces) {
    std::string target;
    if (!replacedFile(path, target)) return false;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A rename needs write permission on the folder only, so without this check a read-only file
    // would be replaced. AT_EACCESS tests with the effective ids, as an open would.
    if (exists && (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return false;

    std::string temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) return false;
    // fchmod is not subject to the umask, so the new file gets exactly the old one's mode bits.
    bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
    for (const auto &piece : pieces) ok = ok && writeAll(fd, piece.data(), piece.size());
    // Flushed before the rename, so that after a crash the name does not lead to content that
    // never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // The close stands first in the expression so that it runs even when ok is already false.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; the new content is in place whatever this gives.
    const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace paramstore
