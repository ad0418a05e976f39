/*
 * Converts parameter sets between the program's structures and the text values of a COrvelDpData
 * tree. WriteSetKeys turns each field into GBK text and stores it through setText; ReadSetKeys
 * fetches the same paths through a SetReader, which remembers whether a read has failed. Both work
 * on a tree the caller supplies and leave the file itself alone. Names go through CheckSetName's
 * rules, because a name serves as one part of a key path.
 */
#include "loadcalc/paramsets.h"

#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/folders.h"
#include "paramstore/orveldpdata.h"
#include "platform/gbk.h"
#include "platform/numbers/fixed.h"
#include "platform/numbers/leading.h"
#include "platform/numbers/leadingint.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace loadcalc {
namespace {

constexpr int kMaxNameBytes = 255;
// The store takes a value's length as a signed 16-bit number, so 32767 bytes is the limit,
// terminating zero included.
constexpr int kMaxValueBytes = std::numeric_limits<std::int16_t>::max();

const char kGroupCount[] = "设备组数";
const char kKt[] = "同时系数";
const char kVoltage[] = "额定电压";
const char kPs[] = "容量";
const char kKx[] = "需要系数";
const char kCos[] = "功率因数";
const char kPhase[] = "用电设备";
const char kPjs[] = "有功负荷";
const char kQjs[] = "无功负荷";
const char kSjs[] = "视在负荷";
const char kIjs[] = "计算电流";

// The key names in the file are GBK; the source holds them as UTF-8.
QByteArray keyName(const char *utf8) { return *platform::toGbk(QString::fromUtf8(utf8)); }

QByteArray keyPath(const QByteArray &name, const char *key) { return name + '\\' + keyName(key); }
// Groups are numbered from 1 in the path: name "A", group 2 and kPs give A\2\容量. The name must
// already be GBK bytes; only the key is converted here.
QByteArray keyPath(const QByteArray &name, int group, const char *key) {
    return name + '\\' + QByteArray::number(group) + '\\' + keyName(key);
}

bool setText(COrvelDpData &root, const QByteArray &path, const QString &text) {
    const auto bytes = platform::toGbk(text);
    if (!bytes || bytes->size() + 1 > kMaxValueBytes) return false;
    // The zero is part of the stored length: "0.80" goes in as 5 bytes.
    const QByteArray value = *bytes + '\0';
    return root.SetSubValue(path.constData(), static_cast<std::int16_t>(value.size()),
                            reinterpret_cast<const unsigned char *>(value.constData())) >= 0;
}

QString twoDecimals(double v) { return platform::numbers::fixedFormat(v, 2); }

// Reads the values of one set; `ok` turns false at the first key that does not read.
class SetReader {
public:
    explicit SetReader(COrvelDpData &root) : root_(root) {}
    bool ok = true;

    std::optional<QString> text(const QByteArray &path) {
        const COrvelDpData *node = root_.GetSubValueFromPath(0, path.constData());
        if (!node) return fail();
        // The stored length bounds the copy, so a value without a terminating zero still reads;
        // anything after the first zero is dropped.
        QByteArray bytes(reinterpret_cast<const char *>(node->m_pMainValue), node->m_nMainValueLength);
        if (const auto zero = bytes.indexOf('\0'); zero >= 0) bytes.truncate(zero);
        QString t = platform::fromGbk(bytes);
        // Bytes that are no GBK text would not be written back as they were.
        if (platform::toGbk(t) != bytes) return fail();
        return t;
    }
    // Read from the start of the text; a text without digits gives 0. A number beyond the
    // double range would show as an infinity: it does not read.
    double number(const QByteArray &path) {
        const auto t = text(path);
        // The 0 only fills the field; `ok` is what tells a failed read from a stored zero.
        if (!t) return 0;
        const double v = platform::numbers::leadingDouble(*t);
        // The infinity is still returned, so the caller must check `ok` before using the value.
        if (!std::isfinite(v)) fail();
        return v;
    }
    // A group count without digits comes back as 0, which ReadSetKeys then rejects as below 1.
    int integer(const QByteArray &path) {
        const auto t = text(path);
        return t ? platform::numbers::leadingInt(*t) : 0;
    }

private:
    // Nothing in the class sets `ok` back to true, so one check after many reads covers them all.
    std::nullopt_t fail() {
        ok = false;
        return std::nullopt;
    }
    COrvelDpData &root_;
};

}  // namespace

QString ParamFilePath() { return UserFolder() + QStringLiteral("\\LOADCALC.Ovp"); }

ParamFile::ParamFile() : path(QDir::toNativeSeparators(platform::nativePath(ParamFilePath()))) {}

QByteArray ParamFile::local() const { return QFile::encodeName(path); }

bool ParamFile::exists() const {
    const QFileInfo info(path);
    // QFileInfo::exists() follows links and gives false for a link whose target is gone; the
    // second test still counts such a link as something lying there.
    return info.exists() || info.isSymLink();
}

SetNameProblem CheckSetName(const QString &name) {
    if (name.isEmpty()) return SetNameProblem::Empty;
    const auto bytes = platform::toGbk(name);
    // Tested on the converted bytes, since a double-byte character can carry the backslash byte
    // without showing a backslash in the text.
    if (!bytes || bytes->contains('\\') || bytes->contains('\0')) return SetNameProblem::BadCharacter;
    // The limit is in bytes: 127 Chinese characters take 254 and pass, 128 take 256 and fail.
    if (bytes->size() > kMaxNameBytes) return SetNameProblem::TooLong;
    return SetNameProblem::None;
}

QString SetNameMessage(SetNameProblem problem) {
    switch (problem) {
    case SetNameProblem::None: return {};
    case SetNameProblem::Empty: return QStringLiteral("请输入保存数据名称。");
    case SetNameProblem::TooLong: return QStringLiteral("名称太长，最多255个字节（127个汉字）。请重新输入。");
    case SetNameProblem::BadCharacter:
        return QStringLiteral("名称中含有“\\”或不能保存的字符。请重新输入。");
    }
    return {};
}

std::optional<QByteArray> SetNameBytes(const QString &name) {
    if (CheckSetName(name) != SetNameProblem::None) return std::nullopt;
    return platform::toGbk(name);
}

QStringList ListedSetNames(const COrvelDpData &root) {
    QStringList names;
    for (const std::string &raw : root.m_SubKeyNames) {
        const QByteArray bytes = QByteArray::fromStdString(raw);
        const QString name = platform::fromGbk(bytes);
        // The name must convert back to exactly the bytes in the tree; otherwise looking it up by
        // its displayed text would reach another child or none.
        if (SetNameBytes(name) == bytes) names << name;
    }
    return names;
}

// Sets keys and removes none: if `name` already held more groups than are written now, the extra
// numbered nodes stay in the tree. Numbers keep two decimals, so 1.23456 is stored as "1.23" and
// loads as that.
bool WriteSetKeys(COrvelDpData &root, const QByteArray &name, double kt, const std::vector<CEquipGroup> &groups) {
    bool ok = setText(root, keyPath(name, kGroupCount), QString::number(groups.size())) &&
              setText(root, keyPath(name, kKt), twoDecimals(kt));
    int i = 0;
    for (const CEquipGroup &g : groups) {
        if (!ok) break;
        ++i;
        // The chain stops at the first refused key, and the test at the top of the loop then keeps
        // further groups from being tried.
        ok = setText(root, keyPath(name, i, kVoltage), g.m_strVoltage) &&
             setText(root, keyPath(name, i, kPs), twoDecimals(g.m_dPs)) &&
             setText(root, keyPath(name, i, kKx), twoDecimals(g.m_dKx)) &&
             setText(root, keyPath(name, i, kCos), twoDecimals(g.m_dCos)) &&
             setText(root, keyPath(name, i, kPhase), QString::number(g.m_nPhase)) &&
             setText(root, keyPath(name, i, kPjs), twoDecimals(g.m_dPjs)) &&
             setText(root, keyPath(name, i, kQjs), twoDecimals(g.m_dQjs)) &&
             setText(root, keyPath(name, i, kSjs), twoDecimals(g.m_dSjs)) &&
             setText(root, keyPath(name, i, kIjs), twoDecimals(g.m_dIjs));
    }
    return ok;
}

std::optional<ParamSet> ReadSetKeys(COrvelDpData &root, const QByteArray &name, SetReadError &error) {
    std::int16_t flag = 0;
    // A backslash would make the name a path of several parts, and a zero byte would cut it short
    // as a C string; either way the lookup could hit a different node.
    const bool onePart = !name.isEmpty() && !name.contains('\\') && !name.contains('\0');
    if (!onePart || root.GetSubKeyIndex(flag, name.constData()) < 0) {
        error = SetReadError::Missing;
        return std::nullopt;
    }
    // Set in advance so that the failing returns below need not set it; it becomes None only after
    // every key has been read.
    error = SetReadError::Damaged;
    SetReader r(root);
    const int count = r.integer(keyPath(name, kGroupCount));
    ParamSet set;
    set.kt = r.number(keyPath(name, kKt));
    // The main dialog holds no more groups than a set can store.
    if (!r.ok || count < 1 || count > kMaxGroupCount) return std::nullopt;
    // Comes after the range check, so a damaged count cannot ask for a huge allocation.
    set.groups.reserve(static_cast<size_t>(count));
    // A count beyond the stored groups ends here: with 3 stored and a count of 4, the reads for
    // group 4 fail and the set is refused.
    for (int i = 1; i <= count && r.ok; ++i) {
        CEquipGroup g;
        if (const auto v = r.text(keyPath(name, i, kVoltage))) g.m_strVoltage = *v;
        g.m_dPs = r.number(keyPath(name, i, kPs));
        g.m_dKx = r.number(keyPath(name, i, kKx));
        g.m_dCos = r.number(keyPath(name, i, kCos));
        g.m_nPhase = r.integer(keyPath(name, i, kPhase));
        g.m_dPjs = r.number(keyPath(name, i, kPjs));
        g.m_dQjs = r.number(keyPath(name, i, kQjs));
        g.m_dSjs = r.number(keyPath(name, i, kSjs));
        g.m_dIjs = r.number(keyPath(name, i, kIjs));
        // A group with a failed key is appended too, but the check after the loop discards the
        // whole set.
        set.groups.push_back(std::move(g));
    }
    if (!r.ok) return std::nullopt;
    error = SetReadError::None;
    return set;
}

}  // namespace loadcalc
