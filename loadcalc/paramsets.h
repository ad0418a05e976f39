#pragma once
// Parameter sets in the parameter file: one child of the root per set, named by the set's
// name, holding the group count, Kt and per group "1" to "n" its nine keys. Every value is
// GBK text with its terminating zero byte. Windowless: the main dialog's loading and saving
// and the set-list dialog build on it.
#include "loadcalc/equipgroup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class COrvelDpData;

namespace loadcalc {

// The parameter file, in Windows form: the user data folder and "\LOADCALC.Ovp".
QString ParamFilePath();

// Where the parameter file lies, looked up once for one operation.
struct ParamFile {
    ParamFile();
    QString path;  // native, as messages name it
    // The path as the store takes it.
    QByteArray local() const;
    // Whether anything lies there, so that a file that does not read is told from one that
    // is not there yet.
    bool exists() const;
};

// A set's name must be one path part of the file: 1 to 255 GBK bytes, without the byte 0x5C
// ("\", also the second byte of some double-byte characters) and without a zero byte.
enum class SetNameProblem { None, Empty, TooLong, BadCharacter };
SetNameProblem CheckSetName(const QString &name);
// The message that refuses such a name; empty for SetNameProblem::None.
QString SetNameMessage(SetNameProblem problem);
// The name's bytes in the file; nothing when CheckSetName finds a problem.
std::optional<QByteArray> SetNameBytes(const QString &name);
// The names under which the root holds sets that can be loaded and deleted by name, in the
// tree's order (ascending bytes). A child whose name is no valid set name is left out.
QStringList ListedSetNames(const COrvelDpData &root);

struct ParamSet {
    double kt = 1.0;
    std::vector<CEquipGroup> groups;  // group 1 first; the stored group count is their number
};

// Writes the set's keys below the node `name` of the root: "设备组数", "同时系数", then the
// nine keys of every group. False when the store refuses a key (a full root, an overlong
// value): the tree then holds part of the set and must not be written.
bool WriteSetKeys(COrvelDpData &root, const QByteArray &name, double kt, const std::vector<CEquipGroup> &groups);

enum class SetReadError { None, Missing, Damaged };
// Reads the set stored under `name`, every number from the start of its text (a text
// without digits gives 0). Missing: no such child. Damaged: a key is missing, a number gives
// no finite value, a text is no GBK, or the group count is below 1 or beyond the groups
// stored. Nodes of groups past the count (left by older writers) are ignored.
std::optional<ParamSet> ReadSetKeys(COrvelDpData &root, const QByteArray &name, SetReadError &error);

}  // namespace loadcalc
