#pragma once
// Internal to the store: path splitting and name order, the serialiser with its depth bound,
// the bounded reader behind ReadDataFromBuffer and the parameter file, and the scrambling.
#include "paramstore/orveldpdata.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace paramstore {

// Deepest nesting a body may hold: as deep as the longest path (32767 bytes) can reach.
inline constexpr int kMaxDepth = 16384;

// Limits of the serialised form and of the 16-bit counts.
inline constexpr std::size_t kMaxNameLength = 255;
inline constexpr std::size_t kMaxPathLength = 32767;
inline constexpr std::size_t kMaxChildren = 32767;

// The order of two names by their unsigned bytes, a prefix first. Names are short: a byte
// loop decides sooner than a call to memcmp.
inline int compareNames(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Appends the non-empty parts of a path and returns their number; -1, nothing appended,
// for a null path, one above kMaxPathLength bytes or a part above kMaxNameLength bytes.
std::int16_t splitPath(const char *path, std::vector<std::string> &parts);

// Exchanges the whole content (value and children) of two nodes.
void swapNodes(COrvelDpData &a, COrvelDpData &b) noexcept;

// XOR with the file's key byte, in place.
void scramble(unsigned char *bytes, std::size_t length);

// Fills an empty node from a serialised node that must lie within `length` bytes. False when
// a stored length runs past its block, a count is negative, the names of a directory are not
// strictly ascending or the nesting is too deep; the node may then hold a part and must be
// cleared by the caller.
bool readNode(COrvelDpData &node, const unsigned char *bytes, std::size_t length);

// Serialises the node as WriteDataToBuffer does and returns the length; -1, nothing kept, when
// its subtree nests deeper than a serialised node may hold (kMaxDepth), as it would not read back.
std::int32_t serialiseReadable(const COrvelDpData &node, std::unique_ptr<unsigned char[]> &bytes);

// Fills an empty root from the whole content of a parameter file (header, version, body),
// unscrambling the bytes in place. False, with the root cleared, when it is not well formed.
bool readFileImage(COrvelDpData &root, unsigned char *bytes, std::size_t length);

}  // namespace paramstore
