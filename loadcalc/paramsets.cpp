#include "loadcalc/paramsets.h"

#include "loadcalc/calculationset.h"
#include "loadcalc/folders.h"
#include "paramstore/atomicfile.h"
#include "paramstore/orveldpdata.h"
#include "platform/gbk.h"
#include "platform/numbers/fixed.h"
#include "platform/numbers/leading.h"
#include "platform/numbers/leadingint.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace loadcalc {
namespace {

constexpr int kMaxNameBytes = 255;
// The store takes a value's length as a signed 16-bit number, so 32767 bytes is the limit,
// terminating zero included.
constexpr int kMaxValueBytes = std::numeric_limits<std::int16_t>::max();

// The keys in the file are GBK; the source holds them as UTF-8.
QByteArray keyName(const char *utf8) { return *platform::toGbk(QString::fromUtf8(utf8)); }

struct SetKeys {
    QByteArray groupCount = keyName("设备组数");
    QByteArray kt = keyName("同时系数");
};
struct GroupKeys {
    QByteArray voltage = keyName("额定电压");
    QByteArray ps = keyName("容量");
    QByteArray kx = keyName("需要系数");
    QByteArray cos = keyName("功率因数");
    QByteArray phase = keyName("用电设备");
    QByteArray pjs = keyName("有功负荷");
    QByteArray qjs = keyName("无功负荷");
    QByteArray sjs = keyName("视在负荷");
    QByteArray ijs = keyName("计算电流");
};
const SetKeys &setKeys() {
    static const SetKeys keys;
    return keys;
}
const GroupKeys &groupKeys() {
    static const GroupKeys keys;
    return keys;
}

// A group's node name, "%d".
struct GroupName {
    explicit GroupName(int i) { *std::to_chars(text.data(), text.data() + text.size() - 1, i).ptr = '\0'; }
    std::array<char, 12> text{};
    const char *c_str() const { return text.data(); }
};

// The group numbers 1 … n in the byte order of their names ("1", "10", "100", …, "2", …),
// so that each group's node is appended at the end of the set's children.
std::vector<int> groupsInNameOrder(int n) {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(n));
    int x = 1;
    for (int k = 0; k < n; ++k) {
        order.push_back(x);
        if (x <= n / 10) {
            x *= 10;
        } else {
            while (x % 10 == 9 || x + 1 > n) x /= 10;
            ++x;
        }
    }
    return order;
}

// GBK bytes of a text; ASCII is its own GBK.
std::optional<QByteArray> gbkBytes(const QString &text) {
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) return text.toLatin1();
    return platform::toGbk(text);
}

bool setText(COrvelDpData *node, const QString &text) {
    if (!node) return false;
    const auto bytes = gbkBytes(text);
    if (!bytes || bytes->size() + 1 > kMaxValueBytes) return false;
    node->SetMainValue(static_cast<std::int16_t>(bytes->size() + 1),
                       reinterpret_cast<const unsigned char *>(bytes->constData()));  // with its zero byte
    return true;
}

bool setKey(COrvelDpData *parent, const QByteArray &key, const QString &text) {
    return parent && setText(parent->GetSubValueFromKey(1, key.constData()), text);
}

QString twoDecimals(double v) { return platform::numbers::fixedFormat(v, 2); }

const COrvelDpData *childOf(const COrvelDpData *node, const char *name) {
    if (!node) return nullptr;
    std::int16_t flag = 0;
    const std::int16_t at = node->GetSubKeyIndex(flag, name);
    return at < 0 ? nullptr : node->m_SubValues[static_cast<size_t>(at)];
}

// Reads the values of one set; `ok` turns false at the first key that does not read.
class SetReader {
public:
    bool ok = true;

    std::optional<QString> text(const COrvelDpData *parent, const QByteArray &key) {
        const COrvelDpData *node = childOf(parent, key.constData());
        if (!node) return fail();
        const char *bytes = reinterpret_cast<const char *>(node->m_pMainValue);
        qsizetype length = 0;
        bool ascii = true;
        while (length < node->m_nMainValueLength && bytes[length] != '\0') {
            ascii = ascii && static_cast<unsigned char>(bytes[length]) < 0x80;
            ++length;
        }
        if (ascii) return QString::fromLatin1(bytes, length);
        const QByteArray raw(bytes, length);
        QString t = platform::fromGbk(raw);
        // Bytes that are no GBK text would not be written back as they were.
        if (platform::toGbk(t) != raw) return fail();
        return t;
    }
    // Read from the start of the text; a text without digits gives 0. A number beyond the
    // double range would show as an infinity: it does not read.
    double number(const COrvelDpData *parent, const QByteArray &key) {
        const auto t = text(parent, key);
        if (!t) return 0;
        const double v = platform::numbers::leadingDouble(*t);
        if (!std::isfinite(v)) fail();
        return v;
    }
    int integer(const COrvelDpData *parent, const QByteArray &key) {
        const auto t = text(parent, key);
        return t ? platform::numbers::leadingInt(*t) : 0;
    }

private:
    std::nullopt_t fail() {
        ok = false;
        return std::nullopt;
    }
};

// Holds the file against the other copies for one operation. A folder where no lock file can
// be made (missing, read only) has no writer to keep off: the operation goes on and meets
// what the folder allows.
class HeldFile {
public:
    explicit HeldFile(const ParamFile &file) : lock_(file.local().constData(), paramstore::kReadModifyWriteWait) {}
    bool busy() const { return lock_.state() == paramstore::FileLock::State::Busy; }

private:
    paramstore::FileLock lock_;
};

// Reads the file into the root; Missing only when nothing lies there.
FileOutcome readInto(const ParamFile &file, COrvelDpData &root) {
    if (root.ReadDataFromOvpFile(file.local().constData())) return FileOutcome::Done;
    return file.exists() ? FileOutcome::Unreadable : FileOutcome::Missing;
}

// The save from its reading to its writing, with the file held throughout; nothing while
// the name is taken and the overwrite not agreed.
std::optional<FileOutcome> saveHeld(const ParamFile &file, const QByteArray &key, const ParamSet &set, bool overwrite) {
    const HeldFile held(file);
    if (held.busy()) return FileOutcome::Busy;
    // Only a file that is not there yet starts an empty tree: one that does not read is
    // kept as it is rather than replaced by a file holding this set alone.
    COrvelDpData root;
    if (readInto(file, root) == FileOutcome::Unreadable) return FileOutcome::Unreadable;
    // The new set replaces the old one whole: no group of the old set is left behind.
    if (overwrite) root.DeleteSubKey(key.constData());
    std::int16_t found = 0;
    if (root.GetSubKeyIndex(found, key.constData()) >= 0) return std::nullopt;
    if (!writeSetKeys(root, key, set)) return FileOutcome::Full;
    return root.WriteDataToOvpFile(file.local().constData()) ? FileOutcome::Done : FileOutcome::WriteFailed;
}

}  // namespace

QString paramFilePath() { return UserFolder() + QStringLiteral("\\LOADCALC.Ovp"); }

ParamFile::ParamFile() : path(QDir::toNativeSeparators(platform::nativePath(paramFilePath()))) {}

QByteArray ParamFile::local() const { return QFile::encodeName(path); }

bool ParamFile::exists() const {
    const QFileInfo info(path);
    // QFileInfo::exists() follows links and gives false for a link whose target is gone; the
    // second test still counts such a link as something lying there.
    return info.exists() || info.isSymLink();
}

SetNameProblem checkSetName(const QString &name) {
    if (name.isEmpty()) return SetNameProblem::Empty;
    const auto bytes = platform::toGbk(name);
    if (!bytes || bytes->contains('\\') || bytes->contains('\0')) return SetNameProblem::BadCharacter;
    if (bytes->size() > kMaxNameBytes) return SetNameProblem::TooLong;
    return SetNameProblem::None;
}

QString setNameMessage(SetNameProblem problem) {
    switch (problem) {
    case SetNameProblem::None: return {};
    case SetNameProblem::Empty: return QStringLiteral("请输入保存数据名称。");
    case SetNameProblem::TooLong: return QStringLiteral("名称太长，最多255个字节（127个汉字）。请重新输入。");
    case SetNameProblem::BadCharacter:
        return QStringLiteral("名称中含有“\\”或不能保存的字符。请重新输入。");
    }
    return {};
}

std::optional<QByteArray> setNameBytes(const QString &name) {
    if (checkSetName(name) != SetNameProblem::None) return std::nullopt;
    return platform::toGbk(name);
}

QStringList listedSetNames(const COrvelDpData &root) {
    QStringList names;
    for (const std::string &raw : root.m_SubKeyNames) {
        const QByteArray bytes = QByteArray::fromStdString(raw);
        const QString name = platform::fromGbk(bytes);
        if (setNameBytes(name) == bytes) names << name;
    }
    return names;
}

bool writeSetKeys(COrvelDpData &root, const QByteArray &name, const ParamSet &set) {
    // Node by node from the set's node, each group's below its own node: the tree ends as
    // a SetSubValue of every key's whole path leaves it.
    COrvelDpData *setNode = root.GetSubValueFromKey(1, name.constData());
    const int count = static_cast<int>(set.groups.size());
    if (!setNode || count > kMaxGroupCount) return false;
    const GroupKeys &k = groupKeys();
    for (const int i : groupsInNameOrder(count)) {
        const CEquipGroup &g = set.groups[static_cast<size_t>(i - 1)];
        COrvelDpData *group = setNode->GetSubValueFromKey(1, GroupName(i).c_str());
        if (!(setKey(group, k.voltage, g.m_strVoltage) && setKey(group, k.ps, twoDecimals(g.m_dPs)) &&
              setKey(group, k.kx, twoDecimals(g.m_dKx)) && setKey(group, k.cos, twoDecimals(g.m_dCos)) &&
              setKey(group, k.phase, QString::number(g.m_nPhase)) && setKey(group, k.pjs, twoDecimals(g.m_dPjs)) &&
              setKey(group, k.qjs, twoDecimals(g.m_dQjs)) && setKey(group, k.sjs, twoDecimals(g.m_dSjs)) &&
              setKey(group, k.ijs, twoDecimals(g.m_dIjs))))
            return false;
    }
    return setKey(setNode, setKeys().groupCount, QString::number(count)) &&
           setKey(setNode, setKeys().kt, twoDecimals(set.kt));
}

std::optional<ParamSet> readSetKeys(const COrvelDpData &root, const QByteArray &name, SetReadError &error) {
    const bool onePart = !name.isEmpty() && !name.contains('\\') && !name.contains('\0');
    const COrvelDpData *setNode = onePart ? childOf(&root, name.constData()) : nullptr;
    if (!setNode) {
        error = SetReadError::Missing;
        return std::nullopt;
    }
    error = SetReadError::Damaged;
    SetReader r;
    const int count = r.integer(setNode, setKeys().groupCount);
    ParamSet set;
    set.kt = r.number(setNode, setKeys().kt);
    // The main dialog holds no more groups than a set can store.
    if (!r.ok || count < 1 || count > kMaxGroupCount) return std::nullopt;
    const GroupKeys &k = groupKeys();
    set.groups.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count && r.ok; ++i) {
        const COrvelDpData *group = childOf(setNode, GroupName(i).c_str());
        CEquipGroup g;
        if (const auto v = r.text(group, k.voltage)) g.m_strVoltage = *v;
        g.m_dPs = r.number(group, k.ps);
        g.m_dKx = r.number(group, k.kx);
        g.m_dCos = r.number(group, k.cos);
        g.m_nPhase = r.integer(group, k.phase);
        g.m_dPjs = r.number(group, k.pjs);
        g.m_dQjs = r.number(group, k.qjs);
        g.m_dSjs = r.number(group, k.sjs);
        g.m_dIjs = r.number(group, k.ijs);
        set.groups.push_back(std::move(g));
    }
    if (!r.ok) return std::nullopt;
    error = SetReadError::None;
    return set;
}

QString fileProblemMessage(FileOutcome outcome, const ParamFile &file) {
    switch (outcome) {
    case FileOutcome::Unreadable:
        return QStringLiteral("参数文件 %1 无法读取，它可能已损坏或正被其他程序使用。").arg(file.path);
    case FileOutcome::Busy: return QStringLiteral("参数文件 %1 正被其他程序使用，请稍后再试。").arg(file.path);
    case FileOutcome::WriteFailed: return QStringLiteral("无法写入参数文件 %1。").arg(file.path);
    default: return {};
    }
}

FileOutcome saveSet(const ParamFile &file, const QString &name, const ParamSet &set,
                    const std::function<bool()> &confirmOverwrite) {
    const auto key = setNameBytes(name);
    if (!key) return FileOutcome::BadName;
    if (const auto saved = saveHeld(file, *key, set, false)) return *saved;
    // The question waits on the user: the file is not held meanwhile, and is read afresh.
    if (!confirmOverwrite()) return FileOutcome::Declined;
    return *saveHeld(file, *key, set, true);
}

LoadedSet loadSet(const ParamFile &file, const QString &name) {
    COrvelDpData root;
    const FileOutcome read = readSetFile(file, root);
    if (read == FileOutcome::Unreadable || read == FileOutcome::Busy) return {read, {}};
    SetReadError error = SetReadError::Missing;
    const auto key = setNameBytes(name);
    auto set = key ? readSetKeys(root, *key, error) : std::nullopt;
    if (!set) return {error == SetReadError::Damaged ? FileOutcome::Damaged : FileOutcome::Missing, {}};
    return {FileOutcome::Done, std::move(*set)};
}

FileOutcome readSetFile(const ParamFile &file, COrvelDpData &root) {
    root.ClearDataFromMemory();
    // No lock file is made beside a file that is not there.
    if (!file.exists()) return FileOutcome::Missing;
    const HeldFile held(file);
    if (held.busy()) return FileOutcome::Busy;
    return readInto(file, root);
}

FileOutcome deleteSets(const ParamFile &file, const std::vector<QByteArray> &names) {
    if (!file.exists()) return FileOutcome::Done;
    const HeldFile held(file);
    if (held.busy()) return FileOutcome::Busy;
    COrvelDpData root;
    const FileOutcome read = readInto(file, root);
    if (read == FileOutcome::Missing) return FileOutcome::Done;
    if (read != FileOutcome::Done) return read;
    bool changed = false;
    for (const QByteArray &name : names) changed = root.DeleteSubKey(name.constData()) || changed;
    if (!changed) return FileOutcome::Done;
    return root.WriteDataToOvpFile(file.local().constData()) ? FileOutcome::Done : FileOutcome::WriteFailed;
}

}  // namespace loadcalc
