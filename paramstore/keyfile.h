#pragma once
// One-call operations on a parameter file: each reads the whole file into a tree of its own,
// works on it, writes it back where it changed something and frees it. Paths are native.
#include <cstdint>

// -1 when the file cannot be read, -2 when no node is at the key path; otherwise the value's
// length, stored through pLength, and a new copy of the value through ppValue (free it with
// delete[]; null for an empty value). A null out pointer is skipped.
std::int16_t ReadValueFromFile(std::int16_t *pLength, unsigned char **ppValue, const char *pszKeyPath,
                               const char *pszFilePath);
// Gives the node at the key path (created when missing) a copy of *pLength bytes at *ppValue
// and writes the file; a missing file is created with only that value. 0 when the file exists
// but does not read as a parameter file, when the value is refused or the write fails (the
// file stays as it was); else the length.
std::int16_t WriteValueToFile(const std::int16_t *pLength, const unsigned char *const *ppValue,
                              const char *pszKeyPath, const char *pszFilePath);
// 1 when the file was read, the node at the key path deleted and the file written; else 0.
std::int16_t DeleteKeyInFile(const char *pszKeyPath, const char *pszFilePath);
// 1 when the file was read, the node at the key path renamed and the file written; else 0.
std::int16_t RenameKeyInFile(const char *pszKeyPath, const char *pszNewName, const char *pszFilePath);
// 1 when the file was read, the node at the key path (created when missing) left without a
// value, its children kept, and the file written; else 0. A missing file is not created.
std::int16_t CreateKeyInFile(const char *pszKeyPath, const char *pszFilePath);
