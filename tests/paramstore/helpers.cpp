/*
 * Turns plain values into trees and parameter file bytes, and turns trees and files back into text
 * or bytes that a test can compare. The file image is put together here piece by piece, so a test
 * can hand the reader a body and a version of its own choice. Dumps and checks walk a tree
 * recursively through its public arrays. Files live in a temporary folder that lasts as long as
 * its object.
 */
#include "tests/paramstore/helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace paramstore_test {

Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<unsigned char>(v));
    return out;
}

Bytes bytesOf(const std::string &text) { return Bytes(text.begin(), text.end()); }

Bytes serialise(const COrvelDpData &node) {
    unsigned char *buffer = nullptr;
    const std::int32_t length = node.WriteDataToBuffer(buffer);
    // The array belongs to the caller; this owner frees it even if the copy into the vector
    // throws.
    const std::unique_ptr<unsigned char[]> owned(buffer);
    return Bytes(buffer, buffer + length);
}

Bytes fileImage(const Bytes &body, std::int16_t version) {
    Bytes out = bytesOf("Orvel Keyed Data File");
    Access::ScrambleBuffer(static_cast<std::int32_t>(out.size()), out.data());
    // The version stays unscrambled, low byte first: 1 becomes 01 00. After the 21 header bytes it
    // ends at byte 23, where the body starts.
    out.push_back(static_cast<unsigned char>(version & 0xFF));
    out.push_back(static_cast<unsigned char>((version >> 8) & 0xFF));
    Bytes scrambled = body;
    Access::ScrambleBuffer(static_cast<std::int32_t>(scrambled.size()), scrambled.data());
    out.insert(out.end(), scrambled.begin(), scrambled.end());
    return out;
}

// Children appear in stored order, not sorted here, so a wrong order shows up as a difference. A
// value "ab" with a child c holding "C" gives <6162>{c=<43>}; a node without children gets no
// braces.
std::string dump(const COrvelDpData &node) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "<";
    for (int i = 0; i < node.m_nMainValueLength; ++i) {
        out += hex[node.m_pMainValue[i] >> 4];
        out += hex[node.m_pMainValue[i] & 15];
    }
    out += ">";
    if (!node.m_SubValues.empty()) {
        out += "{";
        for (std::size_t i = 0; i < node.m_SubValues.size(); ++i) {
            if (i > 0) out += ",";
            out += node.m_SubKeyNames[i] + "=" + dump(*node.m_SubValues[i]);
        }
        out += "}";
    }
    return out;
}

// A null node and a node with an empty value both give an empty string, so a test that must tell
// them apart has to check the pointer.
std::string valueOf(const COrvelDpData *node) {
    if (!node || node->m_nMainValueLength <= 0) return {};
    return std::string(reinterpret_cast<const char *>(node->m_pMainValue),
                       static_cast<std::size_t>(node->m_nMainValueLength));
}

std::vector<std::string> namesOf(const COrvelDpData &node) { return node.m_SubKeyNames; }

bool isEmpty(const COrvelDpData &node) {
    return node.m_nMainValueLength == 0 && node.m_pMainValue == nullptr && node.m_nSubKeyCount == 0 &&
           node.m_SubKeyNames.empty() && node.m_SubValues.empty();
}

bool invariantsHold(const COrvelDpData &node) {
    if (node.m_nMainValueLength < 0 || (node.m_nMainValueLength > 0) != (node.m_pMainValue != nullptr))
        return false;
    if (node.m_nSubKeyCount < 0 ||
        static_cast<std::size_t>(node.m_nSubKeyCount) != node.m_SubKeyNames.size() ||
        node.m_SubKeyNames.size() != node.m_SubValues.size())
        return false;
    // The sizes were compared above, so one index serves both arrays. The strict comparison
    // refuses duplicate names as well as wrong order.
    for (std::size_t i = 0; i < node.m_SubValues.size(); ++i) {
        if (node.m_SubKeyNames[i].size() > 255) return false;
        if (i > 0 && !(node.m_SubKeyNames[i - 1] < node.m_SubKeyNames[i])) return false;
        if (!node.m_SubValues[i] || !invariantsHold(*node.m_SubValues[i])) return false;
    }
    return true;
}

void set(COrvelDpData &root, const char *path, const std::string &value) {
    root.SetSubValue(path, static_cast<std::int16_t>(value.size()),
                     reinterpret_cast<const unsigned char *>(value.data()));
}

// A file that cannot be opened gives no bytes, the same result as an empty file.
Bytes readBytes(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path &file, const Bytes &content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(content.data()), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "paramstore-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's writable buffer.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The iterator enters a folder only when it advances, so a folder that a test has locked gets
    // its permissions back before it is opened.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        if (entry.is_directory(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    // The loop yields what lies in the folder, not the folder itself.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::entries() const {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename());
    // Directory iteration has no specified order; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace paramstore_test
