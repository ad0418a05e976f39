// The serialised node: value length (int16 LE), value bytes, child count (int16 LE), a
// directory of (name length u8, name bytes, block length u32 LE) per child in name order,
// then each child's serialised node as its block.
#include "paramstore/internal.h"
#include "paramstore/orveldpdata.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::int16_t get16(const unsigned char *p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

std::uint32_t get32(const unsigned char *p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

unsigned char *put16(unsigned char *p, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
    return p + 2;
}

unsigned char *put32(unsigned char *p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    return p + 4;
}

// A directory name is taken as text: a zero byte among its bytes ends it.
std::string_view nameAt(const unsigned char *p, std::size_t n) {
    const char *text = reinterpret_cast<const char *>(p);
    return {text, ::strnlen(text, n)};
}

// A node whose children are being read: its bytes, the next directory entry and next block.
struct Open {
    COrvelDpData *node;
    const unsigned char *bytes;
    std::size_t entry;
    std::size_t block;
    int next;
    int count;
};

// Reads a node's value and checks its directory; a node with children is pushed to be
// filled. False when the node's fields do not fit its `length` bytes, its names are not
// strictly ascending, or it would nest children deeper than kMaxDepth.
bool openNode(COrvelDpData &node, const unsigned char *p, std::size_t length, std::size_t depth,
              std::vector<Open> &open) {
    if (length < 2) return false;
    const std::int16_t valueLength = get16(p);
    if (valueLength < 0 || length - 2 < static_cast<std::size_t>(valueLength) + 2) return false;
    std::size_t pos = 2;
    if (valueLength > 0) {
        node.SetMainValue(valueLength, p + pos);
        pos += static_cast<std::size_t>(valueLength);
    }
    const std::int16_t count = get16(p + pos);
    pos += 2;
    if (count < 0) return false;
    if (count == 0) return true;
    if (depth >= static_cast<std::size_t>(paramstore::kMaxDepth)) return false;

    const std::size_t directory = pos;
    std::size_t blocks = 0;
    std::string_view previous;
    for (int i = 0; i < count; ++i) {
        if (length - pos < 1) return false;
        const std::size_t n = p[pos++];
        if (length - pos < n + 4) return false;
        const std::string_view name = nameAt(p + pos, n);
        if (i > 0 && paramstore::compareNames(previous, name) >= 0) return false;
        previous = name;
        pos += n;
        blocks += get32(p + pos);
        pos += 4;
    }
    if (blocks > length - pos) return false;

    node.m_SubKeyNames.reserve(static_cast<std::size_t>(count));
    node.m_SubValues.reserve(static_cast<std::size_t>(count));
    open.push_back({&node, p, directory, pos, 0, count});
    return true;
}

// Walks the tree with a stack of its own, so that the nesting depth costs no call stack.
bool readTree(COrvelDpData &root, const unsigned char *p, std::size_t length) {
    std::vector<Open> open;
    if (!openNode(root, p, length, 0, open)) return false;
    while (!open.empty()) {
        Open &top = open.back();
        if (top.next == top.count) {
            open.pop_back();
            continue;
        }
        const std::size_t n = top.bytes[top.entry];
        const std::string_view name = nameAt(top.bytes + top.entry + 1, n);
        const std::uint32_t blockLength = get32(top.bytes + top.entry + 1 + n);
        top.entry += 1 + n + 4;
        const unsigned char *block = top.bytes + top.block;
        // The position moves on by the whole block, whatever the child's own content.
        top.block += blockLength;
        ++top.next;
        COrvelDpData &parent = *top.node;
        parent.m_SubKeyNames.emplace_back(name);
        parent.m_SubValues.push_back(new COrvelDpData);
        parent.m_nSubKeyCount = static_cast<std::int16_t>(parent.m_SubValues.size());
        if (!openNode(*parent.m_SubValues.back(), block, blockLength, open.size(), open)) return false;
    }
    return true;
}

// The length a serialised node declares for itself: its value, directory and blocks. Only the
// node's own fields are read, which lie inside any buffer that WriteDataToBuffer made; 0 for
// a negative length or count.
std::size_t declaredLength(const unsigned char *p) {
    const std::int16_t valueLength = get16(p);
    if (valueLength < 0) return 0;
    std::size_t pos = 2 + static_cast<std::size_t>(valueLength);
    const std::int16_t count = get16(p + pos);
    pos += 2;
    if (count < 0) return 0;
    std::size_t blocks = 0;
    for (int i = 0; i < count; ++i) {
        pos += 1 + p[pos];
        blocks += get32(p + pos);
        pos += 4;
    }
    return pos + blocks;
}

struct FreeBuffer {
    void operator()(unsigned char *p) const { delete[] p; }
};
using Buffer = std::unique_ptr<unsigned char, FreeBuffer>;

}  // namespace

namespace paramstore {

bool readNode(COrvelDpData &node, const unsigned char *bytes, std::size_t length) {
    return readTree(node, bytes, length);
}

}  // namespace paramstore

namespace {

// A serialised node in a buffer of its own.
struct Block {
    Buffer bytes;
    std::size_t length;
};

// A node being serialised: its next child, where its children's blocks begin on the shared
// stack of blocks, and its length so far.
struct Pending {
    const COrvelDpData *node;
    std::size_t next;
    std::size_t firstBlock;
    std::size_t total;
};

Pending start(const COrvelDpData *node, std::size_t firstBlock) {
    return {node, 0, firstBlock, 2 + static_cast<std::size_t>(node->m_nMainValueLength) + 2};
}

// Writes a node's value, count and directory, then appends its children's blocks (the last
// ones on the stack), freeing each after it is copied.
Block assemble(const Pending &pending, std::vector<Block> &blocks) {
    const COrvelDpData &node = *pending.node;
    Block out{Buffer(new unsigned char[pending.total]), pending.total};
    unsigned char *p = put16(out.bytes.get(), node.m_nMainValueLength);
    if (node.m_nMainValueLength > 0) {
        std::memcpy(p, node.m_pMainValue, static_cast<std::size_t>(node.m_nMainValueLength));
        p += node.m_nMainValueLength;
    }
    p = put16(p, node.m_nSubKeyCount);
    const auto children = blocks.begin() + static_cast<std::ptrdiff_t>(pending.firstBlock);
    for (std::size_t i = 0; i < node.m_SubKeyNames.size(); ++i) {
        const std::string &name = node.m_SubKeyNames[i];
        *p++ = static_cast<unsigned char>(name.size());
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        p = put32(p, static_cast<std::uint32_t>(children[static_cast<std::ptrdiff_t>(i)].length));
    }
    for (auto b = children; b != blocks.end(); ++b) {
        std::memcpy(p, b->bytes.get(), b->length);
        p += b->length;
        b->bytes.reset();
    }
    blocks.erase(children, blocks.end());
    return out;
}

// Serialises a node: each child into a buffer of its own, then copied into its parent's. The
// nodes under way are kept on a stack of our own, so that depth costs no call stack. False,
// nothing kept, when a node with children lies `maxDepth` or more levels below the top.
bool serialise(const COrvelDpData &top, std::size_t maxDepth, Block &out) {
    std::vector<Pending> stack{start(&top, 0)};
    std::vector<Block> blocks;
    blocks.reserve(2 * top.m_SubValues.size());
    for (;;) {
        Pending &pending = stack.back();
        if (pending.next < pending.node->m_SubValues.size()) {
            if (stack.size() > maxDepth) return false;
            const COrvelDpData *child = pending.node->m_SubValues[pending.next];
            // Room for its children's blocks, and as much again for theirs, before any is made:
            // an array moved while they are made would lie among them, and the space they leave
            // when freed would not hold the larger blocks built from them.
            if (const std::size_t need = blocks.size() + child->m_SubValues.size(); need > blocks.capacity())
                blocks.reserve(2 * need);
            stack.push_back(start(child, blocks.size()));
            continue;
        }
        Block done = assemble(pending, blocks);
        stack.pop_back();
        if (stack.empty()) {
            out = std::move(done);
            return true;
        }
        Pending &parent = stack.back();
        parent.total += 1 + parent.node->m_SubKeyNames[parent.next].size() + 4 + done.length;
        ++parent.next;
        blocks.push_back(std::move(done));
    }
}

}  // namespace

namespace paramstore {

std::int32_t serialiseReadable(const COrvelDpData &node, std::unique_ptr<unsigned char[]> &bytes) {
    Block block;
    if (!serialise(node, static_cast<std::size_t>(kMaxDepth), block)) return -1;
    bytes.reset(block.bytes.release());
    return static_cast<std::int32_t>(block.length);
}

}  // namespace paramstore

std::int32_t COrvelDpData::WriteDataToBuffer(unsigned char *&pBuffer) const {
    Block block;
    serialise(*this, SIZE_MAX, block);
    pBuffer = block.bytes.release();
    return static_cast<std::int32_t>(block.length);
}

std::int16_t COrvelDpData::ReadDataFromBuffer(const unsigned char *pBuffer) {
    // Built apart and swapped in, so the buffer may lie inside this node's own tree.
    COrvelDpData fresh;
    if (pBuffer) {
        const std::size_t length = declaredLength(pBuffer);
        if (length == 0 || !paramstore::readNode(fresh, pBuffer, length)) fresh.ClearDataFromMemory();
    }
    ClearDataFromMemory();
    paramstore::swapNodes(*this, fresh);
    return 0;
}

std::int16_t COrvelDpData::SetValueToSubKey(const char *pszPath, const COrvelDpData *pSource) {
    if (!pSource) return 0;
    COrvelDpData *target = GetSubValueFromPath(1, pszPath);
    if (!target) return 0;
    // Serialised after the target exists and before it is emptied, so the source may lie
    // above the target or inside its subtree. A source nested deeper than a serialised node
    // may hold would not read back: the target then keeps what it held.
    std::unique_ptr<unsigned char[]> bytes;
    const std::int32_t length = paramstore::serialiseReadable(*pSource, bytes);
    if (length < 0) return 0;
    COrvelDpData fresh;
    if (!paramstore::readNode(fresh, bytes.get(), static_cast<std::size_t>(length))) return 0;
    target->ClearDataFromMemory();
    paramstore::swapNodes(*target, fresh);
    return 1;
}
