#pragma once
// Internal to the store: whole-file reading and replacing, and the lock that keeps two
// operations off one file at a time. Paths are native.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace paramstore {

// An exclusive advisory lock on the lock file beside a file ("<file>.lock"), held while the
// object lives. A lock on the file itself would not survive the rename that replaces it.
class FileLock {
public:
    enum class State {
        Held,
        Busy,         // another operation holds it
        Unavailable,  // the lock file cannot be opened or created (missing or read-only folder)
    };
    explicit FileLock(const char *path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

// Whether the path names a regular file (or a link to one).
bool isRegularFile(const char *path);

// The whole content of a regular file; false when it cannot be opened or read.
bool readWholeFile(const char *path, std::vector<unsigned char> &content);

// Writes the pieces, in order, to a new temporary file beside `path`, flushes it to the disk
// and renames it over `path`. False when anything fails; `path` is then as it was and the
// temporary file is gone. An existing file that may not be written is not replaced.
bool replaceFile(const char *path, std::initializer_list<std::span<const unsigned char>> pieces);

}  // namespace paramstore
