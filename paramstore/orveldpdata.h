#pragma once
// The keyed parameter tree: every node holds a byte value and named children, kept in two
// parallel arrays sorted by the unsigned bytes of the names. A path is names joined by "\"
// (the byte 0x5C). Names, paths and values are 8-bit bytes (GBK text for the callers).
//
// Results: 1 success, 0 failure, unless an operation says otherwise. Text arguments are
// zero-terminated; a missing (null) text is refused like an invalid one. A name or path part
// holds at most 255 bytes, a path at most 32767, a value at most 32767, a node at most 32767
// children: what does not fit is refused and the tree stays as it was.
//
// The class is exported by the program that links it (see exports.list); nothing else is.
#include <cstdint>
#include <string>
#include <vector>

#define ORVELDP_EXPORT __attribute__((visibility("default")))
#define ORVELDP_HIDDEN __attribute__((visibility("hidden")))

class ORVELDP_EXPORT COrvelDpData {
public:
    // An empty node: no value, no children.
    COrvelDpData();
    // Frees the value and every child with its whole subtree.
    ~COrvelDpData();
    COrvelDpData(const COrvelDpData &) = delete;
    COrvelDpData &operator=(const COrvelDpData &) = delete;

    // Frees the value and all children, leaving an empty node. Returns 0.
    std::int16_t ClearDataFromMemory();
    // Replaces the value by a copy of nLength bytes (0: no value). Returns the new length,
    // or -1 (value unchanged) for a negative length or a missing pointer with a length above 0.
    std::int16_t SetMainValue(std::int16_t nLength, const unsigned char *pValue);
    // Finds or creates the node at the path and sets its value as SetMainValue does; the
    // node's children stay. Returns nLength, or -1 when refused (nothing is created then).
    std::int16_t SetSubValue(const char *pszPath, std::int16_t nLength, const unsigned char *pValue);
    // Binary search for the child of that name. Found: nFlag becomes 0, returns its index.
    // Not found: -1 when nFlag is 0; otherwise the insertion index, nFlag left unchanged.
    std::int16_t GetSubKeyIndex(std::int16_t &nFlag, const char *pszName) const;
    // The child of that name; when missing, a new empty child at its sorted place if nCreate
    // is not 0, else null.
    COrvelDpData *GetSubValueFromKey(std::int16_t nCreate, const char *pszName);
    // The node at the path below this node (this node for a path without parts); missing
    // nodes are created when nCreate is not 0, else the result is null.
    COrvelDpData *GetSubValueFromPath(std::int16_t nCreate, const char *pszPath);
    // The node at the path (created when missing) becomes a deep copy of the source's value
    // and subtree; its own name stays. The source may lie anywhere, in this tree or not. 0 for
    // a refused path or a source nested deeper than a serialised node may hold (the target
    // then keeps what it held).
    std::int16_t SetValueToSubKey(const char *pszPath, const COrvelDpData *pSource);
    // Renames the node at the path, keeping its value and subtree. 0 when the path has no
    // part, leads to no node, or another child of the same parent bears the new name.
    std::int16_t RenameSubKey(const char *pszPath, const char *pszNewName);
    // Removes the node at the path and frees its subtree. 0 when the path has no part or
    // leads to no node.
    std::int16_t DeleteSubKey(const char *pszPath);
    // Rebuilds this node from a serialised node. The buffer must hold the whole length the
    // node's own fields declare, as every buffer WriteDataToBuffer made does; within it,
    // lengths that run past their block, negative counts or names out of order leave the
    // node empty. Returns 0.
    std::int16_t ReadDataFromBuffer(const unsigned char *pBuffer);
    // Serialises this node with its subtree into a new buffer (free it with delete[]) and
    // returns its length, at least 4.
    std::int32_t WriteDataToBuffer(unsigned char *&pBuffer) const;
    // Empties this node and fills it from a parameter file. 1 when a tree was read; 0 when
    // the file cannot be opened or is held by another operation, or is not a well-formed
    // parameter file (the node then stays empty).
    std::int16_t ReadDataFromOvpFile(const char *pszPath);
    // Writes this node as the root of a parameter file, through a temporary file beside it
    // that is renamed over it. 1 on success; 0 when anything fails, the old file untouched,
    // also for a tree nested deeper than a file is read back.
    std::int16_t WriteDataToOvpFile(const char *pszPath) const;

    // The node's state. Callers read it (a dialog lists the root's names); they change the
    // tree only through the operations, which keep the arrays sorted and the count equal to
    // their sizes.
    std::int16_t m_nMainValueLength;
    unsigned char *m_pMainValue;
    std::int16_t m_nSubKeyCount;
    std::vector<std::string> m_SubKeyNames;
    std::vector<COrvelDpData *> m_SubValues;

protected:
    // Appends the non-empty parts of a path, split at every byte 0x5C, and returns their
    // number; -1 (nothing appended) for a missing path, a path above 32767 bytes or a part
    // above 255 bytes.
    ORVELDP_HIDDEN static std::int16_t SplitKeyPath(const char *pszPath, std::vector<std::string> &parts);
    // XORs nLength bytes with the file's key byte, in place; a length of 0 or below does nothing.
    ORVELDP_HIDDEN static void ScrambleBuffer(std::int32_t nLength, unsigned char *pBuffer);
};
