#pragma once
// Shared helpers of the parameter store's tests.
#include "paramstore/orveldpdata.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace paramstore_test {

using Bytes = std::vector<unsigned char>;

// The store's internal operations.
struct Access : COrvelDpData {
    using COrvelDpData::ScrambleBuffer;
    using COrvelDpData::SplitKeyPath;
};

Bytes bytes(std::initializer_list<int> values);
Bytes bytesOf(const std::string &text);

// A node's serialised form.
Bytes serialise(const COrvelDpData &node);
// A parameter file around a plain body: scrambled header, the version, scrambled body.
Bytes fileImage(const Bytes &body, std::int16_t version = 1);

// A readable dump of a tree: value bytes in hex and the children in order, recursively.
std::string dump(const COrvelDpData &node);
// The node's own value as text (the bytes as they are).
std::string valueOf(const COrvelDpData *node);
std::vector<std::string> namesOf(const COrvelDpData &node);
bool isEmpty(const COrvelDpData &node);
// Counts equal to array sizes, names strictly ascending and at most 255 bytes, values owned
// exactly when their length is above 0, throughout the tree.
bool invariantsHold(const COrvelDpData &node);

// Sets a text value (without its zero byte) at a path.
void set(COrvelDpData &root, const char *path, const std::string &value);

Bytes readBytes(const std::filesystem::path &file);
void writeBytes(const std::filesystem::path &file, const Bytes &content);

// A private folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::filesystem::path &path() const { return path_; }
    std::string file(const std::string &name) const { return (path_ / name).string(); }
    // The names in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

}  // namespace paramstore_test
