// The parameter file: the header text (21 bytes) and the serialised root, both XORed with one
// key byte, around the unscrambled 16-bit version 1.
#include "paramstore/atomicfile.h"
#include "paramstore/internal.h"
#include "paramstore/orveldpdata.h"

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr unsigned char kKeyByte = 0xA7;
constexpr char kHeader[] = "Orvel Keyed Data File";
constexpr std::size_t kHeaderLength = sizeof kHeader - 1;  // 21, without the zero
constexpr std::size_t kPrefixLength = kHeaderLength + 2;   // header and version
constexpr std::int16_t kVersion = 1;

}  // namespace

namespace paramstore {

void scramble(unsigned char *bytes, std::size_t length) {
    // In runs of a fixed length, which the compiler turns into a few wide XORs.
    constexpr std::size_t kRun = 64;
    std::size_t i = 0;
    for (; length - i >= kRun; i += kRun)
        for (std::size_t j = 0; j < kRun; ++j) bytes[i + j] ^= kKeyByte;
    for (; i < length; ++i) bytes[i] ^= kKeyByte;
}

bool readFileImage(COrvelDpData &root, unsigned char *bytes, std::size_t length) {
    // A file of the header and version alone holds no tree.
    if (length <= kPrefixLength) return false;
    scramble(bytes, kHeaderLength);
    if (std::memcmp(bytes, kHeader, kHeaderLength) != 0) return false;
    const auto version = static_cast<std::int16_t>(bytes[kHeaderLength] | (bytes[kHeaderLength + 1] << 8));
    if (version != kVersion) return false;
    scramble(bytes + kPrefixLength, length - kPrefixLength);
    if (readNode(root, bytes + kPrefixLength, length - kPrefixLength)) return true;
    root.ClearDataFromMemory();
    return false;
}

}  // namespace paramstore

void COrvelDpData::ScrambleBuffer(std::int32_t nLength, unsigned char *pBuffer) {
    if (nLength > 0) paramstore::scramble(pBuffer, static_cast<std::size_t>(nLength));
}

std::int16_t COrvelDpData::ReadDataFromOvpFile(const char *pszPath) {
    ClearDataFromMemory();
    // No lock file is made beside what is no file.
    if (!pszPath || !paramstore::isRegularFile(pszPath)) return 0;
    // A folder where no lock file can be made (read only) has no writer to keep off.
    const paramstore::FileLock lock(pszPath);
    if (lock.state() == paramstore::FileLock::State::Busy) return 0;
    std::vector<unsigned char> image;
    if (!paramstore::readWholeFile(pszPath, image)) return 0;
    return paramstore::readFileImage(*this, image.data(), image.size()) ? 1 : 0;
}

std::int16_t COrvelDpData::WriteDataToOvpFile(const char *pszPath) const {
    if (!pszPath) return 0;
    std::array<unsigned char, kPrefixLength> prefix{};
    std::memcpy(prefix.data(), kHeader, kHeaderLength);
    ScrambleBuffer(static_cast<std::int32_t>(kHeaderLength), prefix.data());
    prefix[kHeaderLength] = static_cast<unsigned char>(kVersion & 0xFF);
    prefix[kHeaderLength + 1] = static_cast<unsigned char>(kVersion >> 8);

    // A tree that would not read back is not written, so the file there stays readable.
    std::unique_ptr<unsigned char[]> body;
    const std::int32_t length = paramstore::serialiseReadable(*this, body);
    if (length < 0) return 0;
    unsigned char *bytes = body.get();
    ScrambleBuffer(length, bytes);

    const paramstore::FileLock lock(pszPath);
    if (lock.state() != paramstore::FileLock::State::Held) return 0;
    const bool written = paramstore::replaceFile(
        pszPath, {std::span<const unsigned char>(prefix), {bytes, static_cast<std::size_t>(length)}});
    return written ? 1 : 0;
}
