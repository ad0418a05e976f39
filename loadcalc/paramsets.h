#pragma once
// Parameter sets in the parameter file: one child of the root per set, named by the set's
// name, holding the group count, Kt and per group "1" to "n" its nine keys. Every value is
// GBK text with its terminating zero byte. Windowless: the file operations below read,
// change and write the file and return an outcome that the dialogs only show.
#include "loadcalc/equipgroup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class COrvelDpData;

namespace loadcalc {

// The parameter file, in Windows form: the user data folder and "\LOADCALC.Ovp".
QString paramFilePath();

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
SetNameProblem checkSetName(const QString &name);
// The message that refuses such a name; empty for SetNameProblem::None.
QString setNameMessage(SetNameProblem problem);
// The name's bytes in the file; nothing when checkSetName finds a problem.
std::optional<QByteArray> setNameBytes(const QString &name);
// The names under which the root holds sets that can be loaded and deleted by name, in the
// tree's order (ascending bytes). A child whose name is no valid set name is left out.
QStringList listedSetNames(const COrvelDpData &root);

struct ParamSet {
    double kt = 1.0;
    std::vector<CEquipGroup> groups;  // group 1 first; the stored group count is their number
};

// Writes the set's keys below the node `name` of the root: "设备组数", "同时系数", then the
// nine keys of every group. False when the store refuses a key (a full root, an overlong
// value): the tree then holds part of the set and must not be written.
bool writeSetKeys(COrvelDpData &root, const QByteArray &name, const ParamSet &set);

enum class SetReadError { None, Missing, Damaged };
// Reads the set stored under `name`, every number from the start of its text (a text
// without digits gives 0). Missing: no such child. Damaged: a key is missing, a number gives
// no finite value, a text is no GBK, or the group count is below 1 or beyond the groups
// stored. Nodes of groups past the count (left by older writers) are ignored.
std::optional<ParamSet> readSetKeys(const COrvelDpData &root, const QByteArray &name, SetReadError &error);

// What an operation on the parameter file came to.
enum class FileOutcome {
    Done,
    Missing,      // the file is not there (reading), or holds no set of that name (loading)
    Declined,     // the user kept the stored set of that name
    BadName,      // no set can bear the name; setNameMessage(checkSetName(name)) says why
    Unreadable,   // the file is there but does not read as a parameter file; it is kept
    Busy,         // another copy of the program held the file longer than it waits for it
    Full,         // the file has no room for the set
    WriteFailed,  // the file could not be written; it is as it was
    Damaged,      // the set lacks keys or holds what does not read
};

// The sentence that names the file and what kept an operation from it (Unreadable, Busy or
// WriteFailed); the dialogs add what that means for the operation. Empty for the others.
QString fileProblemMessage(FileOutcome outcome, const ParamFile &file);

// Each operation holds the file against the other copies of the program from its reading to
// its writing, so that no change of theirs is lost in between.

// Stores the set under the name, replacing a stored set of that name whole once
// `confirmOverwrite` (asked without holding the file) agrees. A missing file is created.
FileOutcome saveSet(const ParamFile &file, const QString &name, const ParamSet &set,
                    const std::function<bool()> &confirmOverwrite);

struct LoadedSet {
    FileOutcome outcome;
    ParamSet set;  // when Done
};
LoadedSet loadSet(const ParamFile &file, const QString &name);

// Reads the whole file into the root, which is empty unless Done.
FileOutcome readSetFile(const ParamFile &file, COrvelDpData &root);

// Deletes the sets of these names from the file as it is now; a missing file or a set that
// is gone already leaves nothing to do.
FileOutcome deleteSets(const ParamFile &file, const std::vector<QByteArray> &names);

}  // namespace loadcalc
