// Parameter sets in the tree: the keys and texts a save writes, what a load takes back and
// which stored sets it refuses; set names; the C runtime's atoi.
#include "loadcalc/paramsets.h"
#include "paramstore/orveldpdata.h"
#include "platform/gbk.h"
#include "platform/numbers/leadingint.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace loadcalc {
namespace {

// Takes the converted bytes without checking that there are any, so it is meant for texts that GBK
// can represent.
QByteArray gbk(const QString &text) { return *platform::toGbk(text); }
QByteArray gbk(const char *utf8) { return gbk(QString::fromUtf8(utf8)); }

// The value at a path given in UTF-8, as its bytes; "<none>" when no node is there.
std::string valueAt(COrvelDpData &root, const char *utf8Path) {
    // The length stored with the node decides how many bytes come back, so a closing zero byte is
    // part of the result. A node without a value gives "", which keeps it distinct from a path
    // that leads nowhere.
    const COrvelDpData *node = root.GetSubValueFromPath(0, gbk(utf8Path).constData());
    if (!node) return "<none>";
    return std::string(reinterpret_cast<const char *>(node->m_pMainValue),
                       static_cast<size_t>(node->m_nMainValueLength));
}

// Stores exactly the bytes given and adds no zero byte, so a test can write values that
// writeSetKeys would not. The length is passed as a 16-bit number, which limits a value to 32767
// bytes.
void setValue(COrvelDpData &root, const char *utf8Path, const std::string &bytes) {
    root.SetSubValue(gbk(utf8Path).constData(), static_cast<std::int16_t>(bytes.size()),
                     reinterpret_cast<const unsigned char *>(bytes.data()));
}

// Gives the direct children in the order the node keeps them, turned from GBK to UTF-8 so they
// compare with the literals here. The path has to exist, as the node is used without a check.
std::vector<std::string> childNames(COrvelDpData &root, const char *utf8Path) {
    std::vector<std::string> names;
    for (const std::string &n : root.GetSubValueFromPath(0, gbk(utf8Path).constData())->m_SubKeyNames)
        names.push_back(platform::fromGbk(QByteArray::fromStdString(n)).toStdString());
    return names;
}

// The second group has values with three decimals, such as 3.333 and 0.896, so that saving them
// must round. The first also differs from it in voltage and indicator, which shows up a mix-up
// between groups.
std::vector<CEquipGroup> exampleGroups() {
    return {CEquipGroup(12, 0.8, 0.85, 0, 9.6, 5.95, 11.29, 17.16, QStringLiteral("0.38")),
            CEquipGroup(3.333, 0.555, 0.9, 1, 1.85, 0.896, 2.055, 9.343, QStringLiteral("0.22"))};
}

TEST(writeSetKeys, StoresEveryKeyAsTextWithItsZeroByte) {
    COrvelDpData root;
    ASSERT_TRUE(writeSetKeys(root, "A", {0.9, exampleGroups()}));
    using namespace std::string_literals;
    // The s suffix matters: it makes a string with the zero byte counted in, where a plain literal
    // would end at that byte and the comparison would miss it.
    EXPECT_EQ(valueAt(root, "A\\设备组数"), "2\0"s);
    EXPECT_EQ(valueAt(root, "A\\同时系数"), "0.90\0"s);
    EXPECT_EQ(valueAt(root, "A\\1\\额定电压"), "0.38\0"s);
    EXPECT_EQ(valueAt(root, "A\\1\\容量"), "12.00\0"s);
    EXPECT_EQ(valueAt(root, "A\\1\\需要系数"), "0.80\0"s);
    EXPECT_EQ(valueAt(root, "A\\1\\功率因数"), "0.85\0"s);
    EXPECT_EQ(valueAt(root, "A\\1\\用电设备"), "0\0"s);
    EXPECT_EQ(valueAt(root, "A\\1\\有功负荷"), "9.60\0"s);
    EXPECT_EQ(valueAt(root, "A\\1\\无功负荷"), "5.95\0"s);
    EXPECT_EQ(valueAt(root, "A\\1\\视在负荷"), "11.29\0"s);
    EXPECT_EQ(valueAt(root, "A\\1\\计算电流"), "17.16\0"s);
    // Rounded as "%.2f" rounds, half away from zero on the exact value.
    EXPECT_EQ(valueAt(root, "A\\2\\容量"), "3.33\0"s);
    // As a double, 0.555 lies a tiny bit above the half, so it rounds up to 0.56.
    EXPECT_EQ(valueAt(root, "A\\2\\需要系数"), "0.56\0"s);
    EXPECT_EQ(valueAt(root, "A\\2\\用电设备"), "1\0"s);
    EXPECT_EQ(valueAt(root, "A\\2\\无功负荷"), "0.90\0"s);
    EXPECT_EQ(valueAt(root, "A\\2\\额定电压"), "0.22\0"s);

    // The set's node and the groups' nodes carry no value; nothing else is written.
    EXPECT_EQ(valueAt(root, "A"), "");
    EXPECT_EQ(valueAt(root, "A\\1"), "");
    EXPECT_EQ(root.m_nSubKeyCount, 1);
    // In the byte order of their GBK names.
    EXPECT_EQ(childNames(root, "A"), (std::vector<std::string>{"1", "2", "设备组数", "同时系数"}));
    // Digits have lower byte values than the first byte of a Chinese character in GBK, which is
    // why the groups come before the count and Kt above. A group holds nine keys: the voltage, the
    // indicator and seven numbers.
    EXPECT_EQ(childNames(root, "A\\1").size(), 9u);
}

TEST(writeSetKeys, StoresAnEmptyVoltageAsTheZeroByteAlone) {
    COrvelDpData root;
    ASSERT_TRUE(writeSetKeys(root, "A", {1, {CEquipGroup()}}));
    // The value is one byte long and not empty. The key is therefore present, and readSetKeys
    // gives it back as an empty voltage rather than refusing the set.
    EXPECT_EQ(valueAt(root, "A\\1\\额定电压"), std::string(1, '\0'));
}

// The tree a save leaves is the one that setting every key by its whole path gives, in the
// order of the keys: first the count and Kt, then group by group.
TEST(writeSetKeys, GivesTheTreeOfEveryKeySetByItsPath) {
    // The counts lie around the points where group numbers gain a digit. Children are kept in byte
    // order, where "10" comes before "2", so appending groups by number would give a wrong order
    // from ten groups on.
    for (const int n : {1, 9, 10, 11, 100, 123, 1000}) {
        std::vector<CEquipGroup> groups;
        for (int i = 0; i < n; ++i)
            groups.emplace_back(i, 0.5, 0.8, i % 2, i * 0.5, i * 0.25, i * 0.75, i * 1.5, QString::number(i));
        // Built by the plain way of setting each key by its full path from the root, which serves
        // as the measure for whatever quicker way writeSetKeys takes through the tree.
        COrvelDpData reference;
        auto put = [&](const QByteArray &path, const QByteArray &text) {
            // The length is one more than the text, to store the zero byte that QByteArray keeps
            // after its data.
            reference.SetSubValue(path.constData(), static_cast<std::int16_t>(text.size() + 1),
                                  reinterpret_cast<const unsigned char *>(text.constData()));
        };
        const QByteArray set = gbk("方案");
        put(set + '\\' + gbk("设备组数"), QByteArray::number(n));
        put(set + '\\' + gbk("同时系数"), "0.90");
        for (int i = 1; i <= n; ++i) {
            const CEquipGroup &g = groups[static_cast<size_t>(i - 1)];
            const QByteArray group = set + '\\' + QByteArray::number(i) + '\\';
            put(group + gbk("额定电压"), g.m_strVoltage.toLatin1());
            put(group + gbk("容量"), QByteArray::number(g.m_dPs, 'f', 2));
            put(group + gbk("需要系数"), "0.50");
            put(group + gbk("功率因数"), "0.80");
            put(group + gbk("用电设备"), QByteArray::number(g.m_nPhase));
            put(group + gbk("有功负荷"), QByteArray::number(g.m_dPjs, 'f', 2));
            put(group + gbk("无功负荷"), QByteArray::number(g.m_dQjs, 'f', 2));
            put(group + gbk("视在负荷"), QByteArray::number(g.m_dSjs, 'f', 2));
            put(group + gbk("计算电流"), QByteArray::number(g.m_dIjs, 'f', 2));
        }
        COrvelDpData root;
        ASSERT_TRUE(writeSetKeys(root, set, {0.9, groups})) << n;
        // Both trees are compared in their written form, so names, values, lengths and the order
        // of nodes are checked at once. WriteDataToBuffer allocates the buffer and leaves it to
        // the caller, hence the delete[] below.
        unsigned char *expected = nullptr;
        unsigned char *written = nullptr;
        const std::int32_t expectedLength = reference.WriteDataToBuffer(expected);
        const std::int32_t writtenLength = root.WriteDataToBuffer(written);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(written), static_cast<size_t>(writtenLength)),
                  std::string(reinterpret_cast<char *>(expected), static_cast<size_t>(expectedLength)))
            << n << " groups";
        delete[] expected;
        delete[] written;
    }
}

TEST(writeSetKeys, RefusesASetTheRootHasNoRoomFor) {
    COrvelDpData root;
    // Fills the root with 32767 children, the largest number a signed 16-bit count can hold. The
    // new set would need one more, and writeSetKeys has to report that with false.
    for (int i = 0; i < 32767; ++i) root.GetSubValueFromKey(1, QByteArray::number(i).constData());
    EXPECT_FALSE(writeSetKeys(root, "new", {1, {CEquipGroup()}}));
}

TEST(readSetKeys, GivesBackTheSetRoundedToTwoDecimals) {
    COrvelDpData root;
    auto groups = exampleGroups();
    groups.push_back(CEquipGroup());  // an empty voltage text
    ASSERT_TRUE(writeSetKeys(root, gbk("方案一"), {0.95, groups}));
    // Starts with a value that success must replace, so the check below shows that readSetKeys
    // sets the error itself and does not merely leave it alone.
    SetReadError error = SetReadError::Damaged;
    const auto set = readSetKeys(root, gbk("方案一"), error);
    ASSERT_TRUE(set);
    EXPECT_EQ(error, SetReadError::None);
    EXPECT_EQ(set->kt, 0.95);
    ASSERT_EQ(set->groups.size(), 3u);
    const CEquipGroup &g = set->groups[1];
    // The stored text is what counts, not the number that was saved: 3.333 went out as "3.33" and
    // comes back as exactly 3.33. Loading a set can thus give slightly other figures than those
    // calculated before the save.
    EXPECT_EQ(g.m_dPs, 3.33);
    EXPECT_EQ(g.m_dKx, 0.56);
    EXPECT_EQ(g.m_dCos, 0.9);
    EXPECT_EQ(g.m_nPhase, 1);
    EXPECT_EQ(g.m_dPjs, 1.85);
    EXPECT_EQ(g.m_dQjs, 0.9);
    EXPECT_EQ(g.m_dSjs, 2.06);
    EXPECT_EQ(g.m_dIjs, 9.34);
    EXPECT_EQ(g.m_strVoltage, QStringLiteral("0.22"));
    EXPECT_EQ(set->groups[0].m_dIjs, 17.16);
    EXPECT_EQ(set->groups[2].m_strVoltage, QString());
    // A default group has Kx 1 and not 0, so this value must really have come through the stored
    // text "1.00".
    EXPECT_EQ(set->groups[2].m_dKx, 1.0);
}

TEST(readSetKeys, ReadsNumbersFromTheStartOfTheirText) {
    COrvelDpData root;
    ASSERT_TRUE(writeSetKeys(root, "A", {1, {CEquipGroup()}}));
    // The explicit length keeps the zero byte in the string. Reading skips leading blanks and
    // stops at the first character that cannot belong to the number, so " 1 groups" is 1 and
    // "+12.5kW" is 12.5.
    setValue(root, "A\\设备组数", std::string(" 1 groups\0", 10));
    setValue(root, "A\\同时系数", "  .5x");  // no zero byte: the value's end ends the text
    setValue(root, "A\\1\\容量", std::string("+12.5kW\0", 8));
    // The indicator is a whole number, so reading stops at the point and 1.9 gives 1, with no
    // rounding.
    setValue(root, "A\\1\\用电设备", std::string("1.9\0", 4));
    SetReadError error;
    const auto set = readSetKeys(root, "A", error);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->groups.size(), 1u);
    EXPECT_EQ(set->kt, 0.5);
    EXPECT_EQ(set->groups[0].m_dPs, 12.5);
    EXPECT_EQ(set->groups[0].m_nPhase, 1);
}

TEST(readSetKeys, TakesATextWithoutDigitsAsZero) {
    COrvelDpData root;
    ASSERT_TRUE(writeSetKeys(root, "A", {1, exampleGroups()}));
    // A number has to begin the text: "x0.9" starts with a letter, "." has no digit, and "- 1" has
    // a blank after its sign. Each of these reads as 0 and the set is still accepted.
    setValue(root, "A\\同时系数", std::string("x0.9\0", 5));
    setValue(root, "A\\1\\容量", std::string(".\0", 2));
    setValue(root, "A\\1\\需要系数", "");
    setValue(root, "A\\2\\用电设备", std::string("\0", 1));
    setValue(root, "A\\2\\计算电流", std::string("- 1\0", 4));
    SetReadError error;
    const auto set = readSetKeys(root, "A", error);
    ASSERT_TRUE(set);
    EXPECT_EQ(error, SetReadError::None);
    EXPECT_EQ(set->kt, 0.0);
    EXPECT_EQ(set->groups[0].m_dPs, 0.0);
    EXPECT_EQ(set->groups[0].m_dKx, 0.0);
    // The value next to the unreadable ones keeps what was stored, so a text without digits
    // affects its own field and nothing else.
    EXPECT_EQ(set->groups[0].m_dCos, 0.85);
    EXPECT_EQ(set->groups[1].m_nPhase, 0);
    EXPECT_EQ(set->groups[1].m_dIjs, 0.0);
}

TEST(readSetKeys, IgnoresGroupsBeyondTheStoredCount) {
    // Older writers overwrote a set key by key and left the groups of a longer set behind.
    COrvelDpData root;
    ASSERT_TRUE(writeSetKeys(root, "A", {1, exampleGroups()}));
    // Lowers the count by hand while the node of group 2 stays in the tree. The count decides how
    // many groups are read, and those after it are neither returned nor taken as damage.
    setValue(root, "A\\设备组数", std::string("1\0", 2));
    SetReadError error;
    const auto set = readSetKeys(root, "A", error);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->groups.size(), 1u);
    EXPECT_EQ(set->groups[0].m_dPs, 12.0);
}

TEST(readSetKeys, TellsAMissingSet) {
    COrvelDpData root;
    ASSERT_TRUE(writeSetKeys(root, "A", {1, {CEquipGroup()}}));
    // Names are compared exactly, so "a" does not find "A". "A\1" does lead to a node, but a name
    // with a backslash is no set name, and it must be reported as missing rather than damaged.
    for (const QByteArray &name : {QByteArray("B"), QByteArray("a"), QByteArray(), QByteArray("A\\1")}) {
        SetReadError error = SetReadError::None;
        EXPECT_FALSE(readSetKeys(root, name, error)) << name.toStdString();
        EXPECT_EQ(error, SetReadError::Missing) << name.toStdString();
    }
}

// One way of spoiling a stored set. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores; apply changes the tree in place.
struct Damage {
    const char *name;
    std::function<void(COrvelDpData &)> apply;
};

class DamagedSet : public ::testing::TestWithParam<Damage> {};
// Each case starts from a complete set that would load, so the one change that apply makes is the
// whole reason for the refusal. No partly read set may come back.
TEST_P(DamagedSet, IsRefusedWhole) {
    COrvelDpData root;
    ASSERT_TRUE(writeSetKeys(root, "A", {1, exampleGroups()}));
    GetParam().apply(root);
    SetReadError error = SetReadError::None;
    EXPECT_FALSE(readSetKeys(root, "A", error));
    EXPECT_EQ(error, SetReadError::Damaged);
}

auto setTo(const char *path, std::string value) {
    // The value is captured by copy because the function runs long after setTo has returned. The
    // path is kept as a bare pointer and must therefore be a string literal.
    return [path, value](COrvelDpData &root) { setValue(root, path, value); };
}
auto remove(const char *path) {
    return [path](COrvelDpData &root) { root.DeleteSubKey(gbk(path).constData()); };
}

// The set has two groups, so a count of 3 asks for a node that is not there. "1e999" is beyond the
// range of a double and reads as infinite, and 81 20 is no GBK character. A key that is missing is
// damage, whereas a number key with an empty value merely reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSet,
    ::testing::Values(Damage{"noCount", remove("A\\设备组数")}, Damage{"noKt", remove("A\\同时系数")},
                      Damage{"countZero", setTo("A\\设备组数", std::string("0\0", 2))},
                      Damage{"countNegative", setTo("A\\设备组数", std::string("-2\0", 3))},
                      Damage{"countBeyondTheGroups", setTo("A\\设备组数", std::string("3\0", 2))},
                      Damage{"countHuge", setTo("A\\设备组数", std::string("99999999999\0", 12))},
                      // A count without digits reads 0, below 1.
                      Damage{"countNoNumber", setTo("A\\设备组数", std::string("two\0", 4))},
                      Damage{"countEmptyValue", setTo("A\\设备组数", "")},
                      Damage{"ktInfinite", setTo("A\\同时系数", std::string("-1e999\0", 7))},
                      Damage{"psInfinite", setTo("A\\2\\容量", std::string("1e999\0", 6))},
                      Damage{"voltageNoGbk", setTo("A\\1\\额定电压", std::string("\x81\x20\0", 3))},
                      Damage{"groupNodeMissing", remove("A\\2")},
                      Damage{"currentMissing", remove("A\\2\\计算电流")},
                      Damage{"voltageMissing", remove("A\\1\\额定电压")}),
    [](const auto &info) { return std::string(info.param.name); });

// The name is a UTF-16 string object and not a pointer, so that one case can hold a zero character
// in its middle.
struct NameCase {
    std::u16string name;
    SetNameProblem problem;
};

class SetName : public ::testing::TestWithParam<NameCase> {};
// The three functions have to agree: a name without a problem has bytes to store and an empty
// message, and a refused name has no bytes and a message to show.
TEST_P(SetName, IsOnePathPartOfAtMost255Bytes) {
    const QString name = QString::fromStdU16String(GetParam().name);
    EXPECT_EQ(checkSetName(name), GetParam().problem);
    EXPECT_EQ(setNameBytes(name).has_value(), GetParam().problem == SetNameProblem::None);
    EXPECT_EQ(setNameMessage(GetParam().problem).isEmpty(), GetParam().problem == SetNameProblem::None);
}

// The limit is counted in GBK bytes and not in characters: 127 x 2 + 1 = 255 just fits, while 128
// x 2 = 256 is too long. Blanks around a name are accepted. "ÿ" is refused because GBK has no code
// for it.
INSTANTIATE_TEST_SUITE_P(Cases, SetName,
                         ::testing::Values(NameCase{u"A", SetNameProblem::None},
                                           NameCase{u" 方案 1 ", SetNameProblem::None},
                                           NameCase{std::u16string(127, u'中') + u"a", SetNameProblem::None},
                                           NameCase{std::u16string(128, u'中'), SetNameProblem::TooLong},
                                           NameCase{u"", SetNameProblem::Empty},
                                           NameCase{u"a\\b", SetNameProblem::BadCharacter},
                                           NameCase{u"\\", SetNameProblem::BadCharacter},
                                           // GBK 81 5C: its second byte would split the path.
                                           NameCase{u"乗", SetNameProblem::BadCharacter},
                                           NameCase{u"ÿ", SetNameProblem::BadCharacter},
                                           NameCase{std::u16string(u"a\0b", 3), SetNameProblem::BadCharacter}));

TEST(listedSetNames, AreTheRootsUsableNamesInByteOrder) {
    COrvelDpData root;
    // Written out of order so that the sorting shows. Byte order puts capitals before small
    // letters, and Chinese names after both.
    for (const char *name : {"b", "中", "a", "B", "乗"}) ASSERT_TRUE(writeSetKeys(root, gbk(name), {1, {CEquipGroup()}}));
    // GetSubValueFromKey takes its text as one key and does not split it at the backslash, so this
    // makes a child of the root whose name really contains one.
    root.GetSubValueFromKey(1, "x\\y");           // a name no path can reach
    root.GetSubValueFromKey(1, "\x81\x20");       // no GBK text
    // "乗" was written as the path 81 \ "": it left the node 81 behind.
    EXPECT_EQ(listedSetNames(root), (QStringList{"B", "a", "b", QStringLiteral("中")}));
}

// Two copies of the program saving into one file at the same time, each its own sets, with
// the pauses of users between their saves: no set that was saved is lost, a save that is
// refused says that the file is in use, and the file stays whole.
TEST(saveSet, TwoCopiesSavingIntoOneFileLoseNoSet) {
    QTemporaryDir folders;
    // Both variables are set before the ParamFile is made and before the fork, so the two
    // processes work on the same file inside the temporary folder.
    qputenv("ELECSUITE_DRIVE_C", folders.filePath(QStringLiteral("c")).toLocal8Bit());
    qputenv("ELECSUITE_REGISTRY", folders.filePath(QStringLiteral("registry.reg")).toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(folders.filePath(QStringLiteral("c/User"))));
    const ParamFile file;
    {
        // Sets stored before, so that each save has a file of some size to read and write.
        COrvelDpData root;
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(writeSetKeys(root, "old" + QByteArray::number(i), {1, {CEquipGroup()}}));
        ASSERT_TRUE(root.WriteDataToOvpFile(file.local().constData()));
    }
    constexpr int kSaves = 60;
    const ParamSet set{0.5, exampleGroups()};
    auto saveAll = [&](char copy, std::vector<FileOutcome> &outcomes) {
        // Seeding with the copy's letter gives each copy its own series of pauses, up to 3 ms
        // long, and the same series on each run. The letter also starts the set names, so "c7" and
        // "p7" never overwrite each other.
        std::mt19937 pause(static_cast<unsigned>(copy));
        for (int i = 0; i < kSaves; ++i) {
            outcomes.push_back(saveSet(file, QString(QChar(copy)) + QString::number(i), set, [] { return true; }));
            std::this_thread::sleep_for(std::chrono::microseconds(pause() % 3000));
        }
    };
    // After the fork the child fills its own copy of the outcomes, which the parent cannot see.
    // The pipe brings them back.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child has to leave through _exit. Returning would run the rest of the test a second
    // time, and its QTemporaryDir would delete the folder while the parent is still saving there.
    if (child == 0) {
        ::close(pipeFds[0]);
        std::vector<FileOutcome> outcomes;
        saveAll('c', outcomes);
        const bool sent = ::write(pipeFds[1], outcomes.data(), outcomes.size() * sizeof(FileOutcome)) ==
                          static_cast<ssize_t>(outcomes.size() * sizeof(FileOutcome));
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::vector<FileOutcome> ours;
    saveAll('p', ours);
    std::vector<FileOutcome> theirs(kSaves);
    std::size_t got = 0;
    // One read may deliver only a part, so the loop goes on until the full size has arrived. The
    // parent closed its own writing end before this, so a child that dies early gives an end of
    // file here instead of an endless wait.
    while (got < theirs.size() * sizeof(FileOutcome)) {
        const ssize_t n = ::read(pipeFds[0], reinterpret_cast<char *>(theirs.data()) + got,
                                 theirs.size() * sizeof(FileOutcome) - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(pipeFds[0]);
    int status = 0;
    // The file is judged only after the child has ended, when nobody can still be writing to it.
    // The exit status also tells whether its outcomes were sent in full.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(got, theirs.size() * sizeof(FileOutcome));

    COrvelDpData root;
    ASSERT_EQ(readSetFile(file, root), FileOutcome::Done);
    // Each save reads and rewrites the whole file, so the 400 sets from before show whether one
    // copy ever wrote back a tree that was incomplete.
    EXPECT_EQ(listedSetNames(root).filter(QStringLiteral("old")).size(), 400);
    int saved = 0;
    for (const auto &[copy, outcomes] : {std::pair{'p', &ours}, std::pair{'c', &theirs}}) {
        for (int i = 0; i < kSaves; ++i) {
            const QByteArray name = copy + QByteArray::number(i);
            const FileOutcome outcome = (*outcomes)[static_cast<size_t>(i)];
            SetReadError error;
            // An outcome is a promise about the file: Done means the set can be read at the end,
            // whatever the other copy wrote later. Anything else must be Busy, and then no trace
            // of the set may be found.
            if (outcome == FileOutcome::Done) {
                ++saved;
                EXPECT_TRUE(readSetKeys(root, name, error)) << name.constData() << " was saved and is lost";
            } else {
                EXPECT_EQ(outcome, FileOutcome::Busy) << name.constData();
                EXPECT_FALSE(readSetKeys(root, name, error)) << name.constData();
            }
        }
    }
    // There are 120 attempts. More than 60 successes means that each copy got at least one set
    // through, even if the other one succeeded every time.
    EXPECT_GT(saved, kSaves);  // the copies took turns rather than refusing each other
}

struct AtoiCase {
    const char *text;
    int value;
};

class LeadingInt : public ::testing::TestWithParam<AtoiCase> {};
TEST_P(LeadingInt, ReadsAsAtoi) {
    EXPECT_EQ(platform::numbers::leadingInt(QString::fromUtf8(GetParam().text)), GetParam().value);
}
// Reading allows blanks and one sign before the digits, so "+-1" gives 0. Values beyond the range
// of int stop at its limits, as 2147483648 does at INT_MAX. Leading zeros do not count towards
// that: the long text ending in 42 is still 42.
INSTANTIATE_TEST_SUITE_P(Values, LeadingInt,
                         ::testing::Values(AtoiCase{"2", 2}, AtoiCase{" \t\n+17x", 17}, AtoiCase{"-3", -3},
                                           AtoiCase{"1.9", 1}, AtoiCase{"1e3", 1}, AtoiCase{"", 0},
                                           AtoiCase{"abc", 0}, AtoiCase{"- 1", 0}, AtoiCase{"+-1", 0},
                                           AtoiCase{"2147483647", INT_MAX}, AtoiCase{"2147483648", INT_MAX},
                                           AtoiCase{"-2147483648", INT_MIN}, AtoiCase{"-99999999999999", INT_MIN},
                                           AtoiCase{"000000000000000000042", 42}));

}  // namespace
}  // namespace loadcalc
