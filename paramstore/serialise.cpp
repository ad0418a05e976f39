// The serialised node: value length (int16 LE), value bytes, child count (int16 LE), a
// directory of (name length u8, name bytes, block length u32 LE) per child in name order,
// then each child's serialised node as its block.
#include "paramstore/internal.h"
#include "paramstore/orveldpdata.h"

#include <cstring>
#include <memory>
#include <string_view>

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

bool readAt(COrvelDpData &node, const unsigned char *p, std::size_t length, int depth) {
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
    if (depth >= paramstore::kMaxDepth) return false;

    // Check the whole directory before building anything from it.
    const std::size_t directory = pos;
    std::size_t blocks = 0;
    std::string_view previous;
    for (int i = 0; i < count; ++i) {
        if (length - pos < 1) return false;
        const std::size_t n = p[pos++];
        if (length - pos < n + 4) return false;
        const std::string_view name = nameAt(p + pos, n);
        if (i > 0 && !(previous < name)) return false;
        previous = name;
        pos += n;
        blocks += get32(p + pos);
        pos += 4;
    }
    if (blocks > length - pos) return false;

    node.m_SubKeyNames.reserve(static_cast<std::size_t>(count));
    node.m_SubValues.reserve(static_cast<std::size_t>(count));
    std::size_t block = pos;
    pos = directory;
    for (int i = 0; i < count; ++i) {
        const std::size_t n = p[pos++];
        const std::string_view name = nameAt(p + pos, n);
        pos += n;
        const std::uint32_t blockLength = get32(p + pos);
        pos += 4;
        node.m_SubKeyNames.emplace_back(name);
        node.m_SubValues.push_back(new COrvelDpData);
        node.m_nSubKeyCount = static_cast<std::int16_t>(i + 1);
        // The position moves on by the whole block, whatever the child's own content.
        if (!readAt(*node.m_SubValues.back(), p + block, blockLength, depth + 1)) return false;
        block += blockLength;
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
    return readAt(node, bytes, length, 0);
}

}  // namespace paramstore

std::int32_t COrvelDpData::WriteDataToBuffer(unsigned char *&pBuffer) const {
    struct Block {
        Buffer bytes;
        std::int32_t length;
    };
    // Each child is serialised into a buffer of its own, then copied into this one.
    std::vector<Block> blocks;
    blocks.reserve(m_SubValues.size());
    std::size_t total = 2 + static_cast<std::size_t>(m_nMainValueLength) + 2;
    for (std::size_t i = 0; i < m_SubValues.size(); ++i) {
        unsigned char *bytes = nullptr;
        const std::int32_t length = m_SubValues[i]->WriteDataToBuffer(bytes);
        blocks.push_back({Buffer(bytes), length});
        total += 1 + m_SubKeyNames[i].size() + 4 + static_cast<std::size_t>(length);
    }

    auto *out = new unsigned char[total];
    unsigned char *p = put16(out, m_nMainValueLength);
    if (m_nMainValueLength > 0) {
        std::memcpy(p, m_pMainValue, static_cast<std::size_t>(m_nMainValueLength));
        p += m_nMainValueLength;
    }
    p = put16(p, m_nSubKeyCount);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::string &name = m_SubKeyNames[i];
        *p++ = static_cast<unsigned char>(name.size());
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        p = put32(p, static_cast<std::uint32_t>(blocks[i].length));
    }
    for (Block &b : blocks) {
        std::memcpy(p, b.bytes.get(), static_cast<std::size_t>(b.length));
        p += b.length;
        b.bytes.reset();
    }
    pBuffer = out;
    return static_cast<std::int32_t>(total);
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
    // above the target or inside its subtree.
    unsigned char *bytes = nullptr;
    const std::int32_t length = pSource->WriteDataToBuffer(bytes);
    const Buffer buffer(bytes);
    COrvelDpData fresh;
    const bool read = paramstore::readNode(fresh, bytes, static_cast<std::size_t>(length));
    if (!read) fresh.ClearDataFromMemory();
    target->ClearDataFromMemory();
    paramstore::swapNodes(*target, fresh);
    return read ? 1 : 0;
}
