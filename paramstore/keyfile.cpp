#include "paramstore/keyfile.h"

#include "paramstore/atomicfile.h"
#include "paramstore/orveldpdata.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>

namespace {

// lstat does not follow links, so a link without a target counts as present. Errors other than
// ENOENT, such as a denied folder, do not count as missing either.
bool isMissing(const char *path) {
    struct stat st {};
    return ::lstat(path, &st) != 0 && errno == ENOENT;
}

// Holds the file from the reading to the writing, so that no other operation's change is
// lost in between; false when another holds it past the wait.
class HeldFile {
public:
    explicit HeldFile(const char *path) : lock_(path, paramstore::kReadModifyWriteWait) {}
    bool held() const { return lock_.state() != paramstore::FileLock::State::Busy; }

private:
    paramstore::FileLock lock_;
};

}  // namespace

std::int16_t ReadValueFromFile(std::int16_t *pLength, unsigned char **ppValue, const char *pszKeyPath,
                               const char *pszFilePath) {
    COrvelDpData root;
    if (!root.ReadDataFromOvpFile(pszFilePath)) return -1;
    // The 0 asks for a search only, so reading never adds a node. A path without parts yields the
    // root itself.
    const COrvelDpData *node = root.GetSubValueFromPath(0, pszKeyPath);
    if (!node) return -2;
    const std::int16_t length = node->m_nMainValueLength;
    if (pLength) *pLength = length;
    if (ppValue) {
        *ppValue = nullptr;
        if (length > 0) {
            *ppValue = new unsigned char[static_cast<std::size_t>(length)];
            // The caller needs its own copy because the node's bytes are freed with root on
            // return.
            std::memcpy(*ppValue, node->m_pMainValue, static_cast<std::size_t>(length));
        }
    }
    return length;
}

std::int16_t WriteValueToFile(const std::int16_t *pLength, const unsigned char *const *ppValue,
                              const char *pszKeyPath, const char *pszFilePath) {
    if (!pLength || !pszFilePath) return 0;
    const std::int16_t length = *pLength;
    const unsigned char *value = ppValue ? *ppValue : nullptr;
    const HeldFile file(pszFilePath);
    if (!file.held()) return 0;
    COrvelDpData root;
    // Only a missing file starts from an empty tree: one that does not read is kept as it is.
    if (!root.ReadDataFromOvpFile(pszFilePath) && !isMissing(pszFilePath)) return 0;
    if (root.SetSubValue(pszKeyPath, length, value) < 0) return 0;
    if (!root.WriteDataToOvpFile(pszFilePath)) return 0;
    return length;
}

std::int16_t DeleteKeyInFile(const char *pszKeyPath, const char *pszFilePath) {
    // No lock file is made beside what is no file: there is nothing to change.
    if (!pszFilePath || !paramstore::isRegularFile(pszFilePath)) return 0;
    const HeldFile file(pszFilePath);
    if (!file.held()) return 0;
    COrvelDpData root;
    return root.ReadDataFromOvpFile(pszFilePath) && root.DeleteSubKey(pszKeyPath) &&
                   root.WriteDataToOvpFile(pszFilePath)
               ? 1
               : 0;
}

std::int16_t RenameKeyInFile(const char *pszKeyPath, const char *pszNewName, const char *pszFilePath) {
    // No lock file is made beside what is no file: there is nothing to change.
    if (!pszFilePath || !paramstore::isRegularFile(pszFilePath)) return 0;
    const HeldFile file(pszFilePath);
    if (!file.held()) return 0;
    COrvelDpData root;
    return root.ReadDataFromOvpFile(pszFilePath) && root.RenameSubKey(pszKeyPath, pszNewName) &&
                   root.WriteDataToOvpFile(pszFilePath)
               ? 1
               : 0;
}

std::int16_t CreateKeyInFile(const char *pszKeyPath, const char *pszFilePath) {
    // No lock file is made beside what is no file: there is nothing to change.
    if (!pszFilePath || !paramstore::isRegularFile(pszFilePath)) return 0;
    const HeldFile file(pszFilePath);
    if (!file.held()) return 0;
    COrvelDpData root;
    return root.ReadDataFromOvpFile(pszFilePath) && root.SetSubValue(pszKeyPath, 0, nullptr) >= 0 &&
                   root.WriteDataToOvpFile(pszFilePath)
               ? 1
               : 0;
}
