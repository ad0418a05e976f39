#pragma once
// Internal to the store: path splitting, the bounded reader behind ReadDataFromBuffer and
// the parameter file, and the file's scrambling.
#include "paramstore/orveldpdata.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace paramstore {

// Deepest nesting a body may hold: as deep as the longest path (32767 bytes) can reach.
inline constexpr int kMaxDepth = 16384;

// Limits of the serialised form and of the 16-bit counts.
inline constexpr std::size_t kMaxNameLength = 255;
inline constexpr std::size_t kMaxPathLength = 32767;
inline constexpr std::size_t kMaxChildren = 32767;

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

// Whether the node's subtree nests no deeper than a serialised node may hold (kMaxDepth).
bool fitsReadDepth(const COrvelDpData &node);

// Fills an empty root from the whole content of a parameter file (header, version, body),
// unscrambling the bytes in place. False, with the root cleared, when it is not well formed.
bool readFileImage(COrvelDpData &root, unsigned char *bytes, std::size_t length);

}  // namespace paramstore
