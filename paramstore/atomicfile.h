#pragma once
// Whole-file reading and replacing, and the lock that keeps two operations off one file at a
// time: the store's own, and a caller's read-modify-write around them. Paths are native.
#include <sys/types.h>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace paramstore {

// An exclusive advisory lock on the lock file beside a file ("<file>.lock"), held while the
// object lives. A lock on the file itself would not survive the rename that replaces it.
//
// A thread that holds the lock may take it again (a read-modify-write holds it around the
// store's own reading and writing, which take it too); it is released when the outermost
// object goes. Another process, or another thread, holding it makes the lock Busy once
// `wait` has passed without it coming free.
class FileLock {
public:
    enum class State {
        Held,
        Busy,         // another operation holds it
        Unavailable,  // the lock file cannot be opened or created (missing or read-only folder)
    };
    explicit FileLock(const char *path, std::chrono::milliseconds wait = {});
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    State state() const { return state_; }

private:
    dev_t device_ = 0;
    ino_t inode_ = 0;
    State state_ = State::Unavailable;
};

// How long a read-modify-write waits for another holder of the file's lock before it gives
// up: longer than reading and writing the largest file takes.
inline constexpr std::chrono::milliseconds kReadModifyWriteWait{2000};

// Whether the path names a regular file (or a link to one).
bool isRegularFile(const char *path);

// The whole content of a regular file; false when it cannot be opened or read.
bool readWholeFile(const char *path, std::vector<unsigned char> &content);

// Writes the pieces, in order, to a new temporary file beside `path`, flushes it to the disk
// and renames it over `path`. False when anything fails; `path` is then as it was and the
// temporary file is gone. An existing file that may not be written is not replaced.
bool replaceFile(const char *path, std::initializer_list<std::span<const unsigned char>> pieces);

}  // namespace paramstore
