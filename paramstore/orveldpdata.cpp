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

// Binary search over a node's names: the index of the name, `found` true, or where it would
// be inserted to keep the order, `found` false.
std::size_t search(const COrvelDpData &node, std::string_view name, bool &found) {
    int lo = 0;
    int hi = node.m_nSubKeyCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int order = paramstore::compareNames(node.m_SubKeyNames[static_cast<std::size_t>(mid)], name);
        if (order == 0) {
            found = true;
            return static_cast<std::size_t>(mid);
        }
        if (order > 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    found = false;
    return static_cast<std::size_t>(lo);
}

// Inserts a new empty child at its sorted place `at` in both arrays and returns it.
COrvelDpData *insertChild(COrvelDpData &node, std::size_t at, std::string_view name) {
    auto child = std::make_unique<COrvelDpData>();
    // Room first, so that the pointer insert below cannot throw once the name is in.
    if (node.m_SubValues.size() == node.m_SubValues.capacity())
        node.m_SubValues.reserve(std::max<std::size_t>(4, 2 * node.m_SubValues.size()));
    // The name is copied before the insertion moves the names, among which it may lie.
    std::string copy(name);
    node.m_SubKeyNames.insert(node.m_SubKeyNames.begin() + static_cast<std::ptrdiff_t>(at), std::move(copy));
    node.m_SubValues.insert(node.m_SubValues.begin() + static_cast<std::ptrdiff_t>(at), child.get());
    ++node.m_nSubKeyCount;
    return child.release();
}

// The non-empty parts of a path, taken one by one where they stand. Usable only when the
// whole path passes the checks of SplitKeyPath: not null, at most 32767 bytes, no part above
// 255 bytes.
class PathParts {
public:
    explicit PathParts(const char *path) {
        if (!path) return;
        const std::size_t length = ::strnlen(path, kMaxPathLength + 1);
        if (length > kMaxPathLength) return;
        text_ = std::string_view(path, length);
        for (PathParts all = *this; !all.done();)
            if (all.next().size() > kMaxNameLength) return;
        valid_ = true;
    }
    bool valid() const { return valid_; }
    // Whether no part is left.
    bool done() {
        // Every byte 0x5C separates, also the second byte of a double-byte character.
        while (pos_ < text_.size() && text_[pos_] == '\\') ++pos_;
        return pos_ == text_.size();
    }
    // The next part; call only when not done().
    std::string_view next() {
        std::size_t end = text_.find('\\', pos_);
        if (end == std::string_view::npos) end = text_.size();
        const std::string_view part = text_.substr(pos_, end - pos_);
        pos_ = end;
        return part;
    }
    // The parts not taken yet, with their separators.
    std::string_view rest() const { return text_.substr(pos_); }
    // Goes on over the same parts, taken from `text` (a copy of rest()).
    void moveTo(std::string_view text) {
        text_ = text;
        pos_ = 0;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool valid_ = false;
};

// The parent of the node at a path and that node's index in it; false when the path has no
// part or does not lead to a node.
bool locate(COrvelDpData &root, const char *path, COrvelDpData *&parent, std::size_t &index) {
    PathParts parts(path);
    if (!parts.valid() || parts.done()) return false;
    COrvelDpData *node = &root;
    for (;;) {
        bool found = false;
        const std::size_t at = search(*node, parts.next(), found);
        if (!found) return false;
        if (parts.done()) {
            parent = node;
            index = at;
            return true;
        }
        node = node->m_SubValues[at];
    }
}

}  // namespace

namespace paramstore {

std::int16_t splitPath(const char *path, std::vector<std::string> &parts) {
    PathParts walk(path);
    if (!walk.valid()) return -1;
    std::int16_t count = 0;
    while (!walk.done()) {
        parts.emplace_back(walk.next());
        ++count;
    }
    return count;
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

std::int16_t COrvelDpData::GetSubKeyIndex(std::int16_t &nFlag, const char *pszName) const {
    if (!pszName) return -1;
    bool found = false;
    const auto at = static_cast<std::int16_t>(search(*this, pszName, found));
    if (found) {
        nFlag = 0;
        return at;
    }
    return nFlag == 0 ? std::int16_t{-1} : at;
}

COrvelDpData *COrvelDpData::GetSubValueFromKey(std::int16_t nCreate, const char *pszName) {
    if (!pszName) return nullptr;
    bool found = false;
    const std::size_t at = search(*this, pszName, found);
    if (found) return m_SubValues[at];
    if (nCreate == 0 || !isValidName(pszName) || m_SubValues.size() >= kMaxChildren) return nullptr;
    return insertChild(*this, at, pszName);
}

COrvelDpData *COrvelDpData::GetSubValueFromPath(std::int16_t nCreate, const char *pszPath) {
    PathParts parts(pszPath);
    if (!parts.valid()) return nullptr;
    COrvelDpData *node = this;
    while (!parts.done()) {
        const std::string_view part = parts.next();
        bool found = false;
        const std::size_t at = search(*node, part, found);
        if (found) {
            node = node->m_SubValues[at];
            continue;
        }
        // Create nothing unless the whole rest of the path can be created.
        if (nCreate == 0 || node->m_SubValues.size() >= kMaxChildren) return nullptr;
        // The path may lie in a name that this insertion moves: the parts still to come are
        // copied first. They go into new nodes, each inserted as the first child.
        const std::string rest(parts.rest());
        node = insertChild(*node, at, part);
        parts.moveTo(rest);
        while (!parts.done()) node = insertChild(*node, 0, parts.next());
    }
    return node;
}

std::int16_t COrvelDpData::RenameSubKey(const char *pszPath, const char *pszNewName) {
    COrvelDpData *parent = nullptr;
    std::size_t old = 0;
    if (!locate(*this, pszPath, parent, old) || !isValidName(pszNewName)) return 0;
    bool taken = false;
    const std::size_t at = search(*parent, pszNewName, taken);
    // A name another child bears already would leave two children of one name.
    if (taken) return at == old ? 1 : 0;

    // Move the entry from `old` to its sorted place for the new name in both arrays.
    std::string name(pszNewName);
    auto &names = parent->m_SubKeyNames;
    auto &values = parent->m_SubValues;
    const auto o = static_cast<std::ptrdiff_t>(old);
    const auto n = static_cast<std::ptrdiff_t>(at);
    std::ptrdiff_t place;
    if (n > o) {
        std::rotate(names.begin() + o, names.begin() + o + 1, names.begin() + n);
        std::rotate(values.begin() + o, values.begin() + o + 1, values.begin() + n);
        place = n - 1;
    } else {
        std::rotate(names.begin() + n, names.begin() + o, names.begin() + o + 1);
        std::rotate(values.begin() + n, values.begin() + o, values.begin() + o + 1);
        place = n;
    }
    names[static_cast<std::size_t>(place)] = std::move(name);
    return 1;
}

std::int16_t COrvelDpData::DeleteSubKey(const char *pszPath) {
    COrvelDpData *parent = nullptr;
    std::size_t index = 0;
    if (!locate(*this, pszPath, parent, index)) return 0;
    const auto at = static_cast<std::ptrdiff_t>(index);
    delete parent->m_SubValues[index];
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
