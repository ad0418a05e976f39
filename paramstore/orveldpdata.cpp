/*
 * Keeps a tree of named nodes and finds, adds, renames and removes them by path. Lookup splits the
 * path and steps down one child at a time, with a binary search in each node. Renaming and
 * deleting go through locate, which yields the parent and an index, because the entry to change
 * lies in the parent's arrays. A name and its child pointer share one index, so every change has
 * to move both arrays alike and keep the count in step. Nodes own their children through raw
 * pointers, which ClearDataFromMemory and DeleteSubKey free.
 */
#include "paramstore/orveldpdata.h"

#include "paramstore/internal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

using paramstore::kMaxChildren;
using paramstore::kMaxNameLength;
using paramstore::kMaxPathLength;

namespace {

// Looks at no more than 256 bytes, enough to tell that a name is too long without scanning all of
// it.
bool isValidName(const char *name) { return name && ::strnlen(name, kMaxNameLength + 1) <= kMaxNameLength; }

// The parent of the node at a path and that node's index in it; false when the path has no
// part or does not lead to a node.
bool locate(COrvelDpData &root, const char *path, COrvelDpData *&parent, std::int16_t &index) {
    std::vector<std::string> parts;
    // Covers a refused path (-1) and one without parts (0): the root has no parent to report.
    if (paramstore::splitPath(path, parts) <= 0) return false;
    COrvelDpData *node = &root;
    // Stops one part early, so that node ends as the parent of the last part.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        node = node->GetSubValueFromKey(0, parts[i].c_str());
        if (!node) return false;
    }
    std::int16_t flag = 0;
    index = node->GetSubKeyIndex(flag, parts.back().c_str());
    if (index < 0) return false;
    parent = node;
    return true;
}

}  // namespace

namespace paramstore {

std::int16_t splitPath(const char *path, std::vector<std::string> &parts) {
    if (!path) return -1;
    // Reads at most one byte past the limit, which is enough to recognise an overlong path.
    const std::size_t length = ::strnlen(path, kMaxPathLength + 1);
    if (length > kMaxPathLength) return -1;
    // Every byte 0x5C separates, also the second byte of a double-byte character.
    const std::string_view text(path, length);
    const std::size_t before = parts.size();
    std::size_t start = 0;
    // With two separators between a and b, a is taken from 0 to 1, the empty stretch at 2 is
    // skipped and b is taken from 3 to 4. start then becomes 5, beyond the size of 4, and the loop
    // ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) {
            if (end - start > kMaxNameLength) {
                // Drops what this call appended and keeps the parts the caller already had.
                parts.resize(before);
                return -1;
            }
            parts.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    // The cast cannot overflow: 32767 bytes hold at most 16384 non-empty parts with separators
    // between them.
    return static_cast<std::int16_t>(parts.size() - before);
}

// Only pointers, counts and vector buffers change hands, so nothing is allocated. Children hold no
// link to their parent and need no update.
void swapNodes(COrvelDpData &a, COrvelDpData &b) noexcept {
    std::swap(a.m_nMainValueLength, b.m_nMainValueLength);
    std::swap(a.m_pMainValue, b.m_pMainValue);
    std::swap(a.m_nSubKeyCount, b.m_nSubKeyCount);
    a.m_SubKeyNames.swap(b.m_SubKeyNames);
    a.m_SubValues.swap(b.m_SubValues);
}

}  // namespace paramstore

COrvelDpData::COrvelDpData() : m_nMainValueLength(0), m_pMainValue(nullptr), m_nSubKeyCount(0) {}

COrvelDpData::~COrvelDpData() { ClearDataFromMemory(); }

std::int16_t COrvelDpData::ClearDataFromMemory() {
    // A length above 0 is the sign that m_pMainValue owns an array; with length 0 the pointer is
    // null.
    if (m_nMainValueLength > 0) delete[] m_pMainValue;
    m_pMainValue = nullptr;
    m_nMainValueLength = 0;
    // Children are taken apart before they are deleted, so that a deep tree costs no call stack.
    std::vector<COrvelDpData *> pending;
    pending.swap(m_SubValues);
    while (!pending.empty()) {
        COrvelDpData *node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->m_SubValues.begin(), node->m_SubValues.end());
        // The children are in pending by now. Emptying the list keeps the node's destructor from
        // deleting them a second time.
        node->m_SubValues.clear();
        delete node;
    }
    // Swapping with a temporary gives the vector's memory back, which clear() would not do.
    std::vector<std::string>().swap(m_SubKeyNames);
    m_nSubKeyCount = 0;
    return 0;
}

std::int16_t COrvelDpData::SetMainValue(std::int16_t nLength, const unsigned char *pValue) {
    if (nLength < 0 || (nLength > 0 && !pValue)) return -1;
    // Copy before freeing: the bytes may be this node's own value.
    unsigned char *fresh = nullptr;
    if (nLength > 0) {
        // If this allocation throws, the old value is still in place.
        fresh = new unsigned char[static_cast<std::size_t>(nLength)];
        std::memcpy(fresh, pValue, static_cast<std::size_t>(nLength));
    }
    if (m_nMainValueLength > 0) delete[] m_pMainValue;
    m_pMainValue = fresh;
    m_nMainValueLength = nLength;
    return nLength;
}

std::int16_t COrvelDpData::SetSubValue(const char *pszPath, std::int16_t nLength,
                                       const unsigned char *pValue) {
    // Checked before the path is walked, since SetMainValue would refuse the value only after
    // missing nodes had been created.
    if (nLength < 0 || (nLength > 0 && !pValue)) return -1;
    COrvelDpData *node = GetSubValueFromPath(1, pszPath);
    if (!node) return -1;
    node->SetMainValue(nLength, pValue);
    return nLength;
}

// Searching "d" among a, c, e: mid 1 is c, so lo becomes 2; mid 2 is e, so hi becomes 1. The loop
// ends with lo = 2, the place where d belongs, returned when nFlag is not 0. A null name gives -1
// whatever nFlag is.
std::int16_t COrvelDpData::GetSubKeyIndex(std::int16_t &nFlag, const char *pszName) const {
    if (!pszName) return -1;
    const std::string_view name(pszName);
    int lo = 0;
    int hi = m_nSubKeyCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // std::string_view compares bytes as unsigned char.
        const int order = std::string_view(m_SubKeyNames[static_cast<std::size_t>(mid)]).compare(name);
        if (order == 0) {
            nFlag = 0;
            return static_cast<std::int16_t>(mid);
        }
        if (order > 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return nFlag == 0 ? std::int16_t{-1} : static_cast<std::int16_t>(lo);
}

COrvelDpData *COrvelDpData::GetSubValueFromKey(std::int16_t nCreate, const char *pszName) {
    std::int16_t flag = 0;
    const std::int16_t found = GetSubKeyIndex(flag, pszName);
    if (found >= 0) return m_SubValues[static_cast<std::size_t>(found)];
    if (nCreate == 0 || !isValidName(pszName) || m_SubValues.size() >= kMaxChildren) return nullptr;

    // Held by a unique_ptr until both arrays have the entry, so an exception on the way frees the
    // child.
    auto child = std::make_unique<COrvelDpData>();
    flag = 1;
    // With the flag at 1 the same search now returns the insertion index instead of -1.
    const auto at = static_cast<std::size_t>(GetSubKeyIndex(flag, pszName));
    // Room first, so that the pointer insert below cannot throw once the name is in.
    if (m_SubValues.size() == m_SubValues.capacity())
        m_SubValues.reserve(std::max<std::size_t>(4, 2 * m_SubValues.size()));
    m_SubKeyNames.insert(m_SubKeyNames.begin() + static_cast<std::ptrdiff_t>(at), pszName);
    m_SubValues.insert(m_SubValues.begin() + static_cast<std::ptrdiff_t>(at), child.get());
    ++m_nSubKeyCount;
    // From here on m_SubValues owns the child.
    return child.release();
}

COrvelDpData *COrvelDpData::GetSubValueFromPath(std::int16_t nCreate, const char *pszPath) {
    std::vector<std::string> parts;
    if (SplitKeyPath(pszPath, parts) < 0) return nullptr;
    COrvelDpData *node = this;
    std::size_t i = 0;
    for (; i < parts.size(); ++i) {
        COrvelDpData *next = node->GetSubValueFromKey(0, parts[i].c_str());
        if (!next) break;
        node = next;
    }
    // Also the way out for a path without parts, where node is still this one.
    if (i == parts.size()) return node;
    // Create nothing unless the whole rest of the path can be created.
    if (nCreate == 0 || node->m_SubValues.size() >= kMaxChildren) return nullptr;
    // Only the first missing name goes under an existing node, whose room was just checked. The
    // others go under new, empty nodes, and splitPath has limited the length of each part, so no
    // step is refused.
    for (; i < parts.size(); ++i) node = node->GetSubValueFromKey(1, parts[i].c_str());
    return node;
}

std::int16_t COrvelDpData::RenameSubKey(const char *pszPath, const char *pszNewName) {
    COrvelDpData *parent = nullptr;
    std::int16_t old = 0;
    if (!locate(*this, pszPath, parent, old) || !isValidName(pszNewName)) return 0;
    std::int16_t flag = 1;
    const std::int16_t at = parent->GetSubKeyIndex(flag, pszNewName);
    // A name another child bears already would leave two children of one name.
    if (flag == 0) return at == old ? 1 : 0;

    // Move the entry from `old` to its sorted place for the new name in both arrays.
    std::string name(pszNewName);
    auto &names = parent->m_SubKeyNames;
    auto &values = parent->m_SubValues;
    const auto o = static_cast<std::ptrdiff_t>(old);
    const auto n = static_cast<std::ptrdiff_t>(at);
    std::ptrdiff_t place;
    // The index n was found with the old entry still in the array, so a move to the right ends at
    // n - 1. Renaming b to cc in a, b, c, d: o = 1, n = 3, the rotation gives a, c, b, d, and
    // place 2 receives cc.
    if (n > o) {
        std::rotate(names.begin() + o, names.begin() + o + 1, names.begin() + n);
        std::rotate(values.begin() + o, values.begin() + o + 1, values.begin() + n);
        place = n - 1;
    } else {
        // A move to the left ends at n itself. Renaming c to aa in a, b, c, d: o = 2, n = 1, the
        // rotation gives a, c, b, d, and place 1 receives aa.
        std::rotate(names.begin() + n, names.begin() + o, names.begin() + o + 1);
        std::rotate(values.begin() + n, values.begin() + o, values.begin() + o + 1);
        place = n;
    }
    // The text was copied before the arrays were touched, so an allocation failure there leaves
    // the tree unchanged, and this move needs no memory.
    names[static_cast<std::size_t>(place)] = std::move(name);
    return 1;
}

std::int16_t COrvelDpData::DeleteSubKey(const char *pszPath) {
    COrvelDpData *parent = nullptr;
    std::int16_t index = 0;
    if (!locate(*this, pszPath, parent, index)) return 0;
    const auto at = static_cast<std::ptrdiff_t>(index);
    // The child's destructor frees its whole subtree; the dangling pointer is then erased together
    // with the name.
    delete parent->m_SubValues[static_cast<std::size_t>(index)];
    parent->m_SubValues.erase(parent->m_SubValues.begin() + at);
    parent->m_SubKeyNames.erase(parent->m_SubKeyNames.begin() + at);
    --parent->m_nSubKeyCount;
    return 1;
}

// This member and locate both end in the same free function, so paths are split alike; locate
// stands outside the class and cannot call a protected member.
std::int16_t COrvelDpData::SplitKeyPath(const char *pszPath, std::vector<std::string> &parts) {
    return paramstore::splitPath(pszPath, parts);
}
