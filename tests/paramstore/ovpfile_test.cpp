// The parameter file: its bytes, what does not read, the lock and failed writes.
#include "paramstore/atomicfile.h"
#include "paramstore/keyfile.h"
#include "paramstore/orveldpdata.h"
#include "tests/paramstore/helpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

using namespace paramstore_test;
namespace fs = std::filesystem;

namespace {

// Writes keyed trees to disk and reads them back, comparing the files with images put together
// from their parts. A tree is serialised, 21 header bytes and a two-byte version go in front, and
// the result is compared byte for byte or read into a node that already holds data. Damaged images
// share one parametrised test, which expects the result 0 and an empty node. The write tests
// provoke failures with a held lock, a size limit or a read-only folder and check that the earlier
// file survives. Such conditions are undone before the test ends.
const std::string kHeader = "Orvel Keyed Data File";

// A node filled with something, to show that a read empties it.
void prefill(COrvelDpData &node) {
    set(node, "stale", "s");
    node.SetMainValue(1, bytes({9}).data());
}

// A tree of two parameter sets with GBK names and text values with their zero byte.
void sampleTree(COrvelDpData &root) {
    // Built with an explicit length, since a zero byte in a plain literal would end the string and
    // add nothing.
    const std::string zero(1, '\0');
    set(root, "A\\\xC9\xE8\xB1\xB8\xD7\xE9\xCA\xFD", "2" + zero);  // 设备组数
    set(root, "A\\1\\\xC8\xDD\xC1\xBF", "12.00" + zero);           // 容量
    set(root, "A\\2\\\xC8\xDD\xC1\xBF", "3.50" + zero);
    set(root, "\xB2\xE2\xCA\xD4\\\xCD\xAC\xCA\xB1\xCF\xB5\xCA\xFD", "0.90" + zero);  // 测试, 同时系数
}

// Serialised nodes built by hand: an entry of the directory, and a node from its parts.
Bytes entry(const std::string &name, std::uint32_t blockLength) {
    // One length byte, the name, then four bytes of block length: entry("a", 5) gives 01 61 05 00
    // 00 00. The length is not compared with a real block, which lets the cases below state wrong
    // ones.
    Bytes out(1 + name.size() + 4);
    out[0] = static_cast<unsigned char>(name.size());
    std::copy(name.begin(), name.end(), out.begin() + 1);
    // Low byte first: 0x01020304 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < 4; ++i)
        out[1 + name.size() + i] = static_cast<unsigned char>(blockLength >> (8 * i));
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// `levels` nodes nested below the root, each the only (empty-named) child of the one above.
Bytes chain(int levels) {
    // Grows from the innermost node outwards, because an entry needs the finished size of its
    // block. A level adds 4 bytes of node and 5 of entry, so chain(1) has 13 bytes: 00 00 01 00,
    // then 00 04 00 00 00, then 00 00 00 00.
    Bytes node = bytes({0, 0, 0, 0});
    for (int i = 0; i < levels; ++i)
        node = concat({bytes({0, 0, 1, 0}), entry("", static_cast<std::uint32_t>(node.size())), node});
    return node;
}

// Five bytes long, which is why the intact entries for it state a block length of 5.
const Bytes kLeafA = bytes({0x01, 0x00, 'v', 0x00, 0x00});  // value "v", no children

struct BadFile {
    // Becomes part of the test name, so it must be unique and hold nothing but letters, digits and
    // underscores.
    const char *label;
    Bytes content;
};

// Works on its own copy. n must not exceed the size, or resize would pad with zero bytes instead
// of cutting. An image of kLeafA has 23 + 5 = 28 bytes, so 22 stops inside the version and 23
// leaves no body.
Bytes truncatedTo(Bytes content, std::size_t n) {
    content.resize(n);
    return content;
}

// Version and body stay as in a readable file, so the header alone has to cause the refusal.
Bytes withPlainHeader() {
    Bytes image = fileImage(kLeafA);
    for (std::size_t i = 0; i < kHeader.size(); ++i) image[i] = static_cast<unsigned char>(kHeader[i]);
    return image;
}

// XOR with a non-zero delta is certain to change the byte, whatever its scrambled value is.
Bytes withHeaderByte(std::size_t at, unsigned char delta) {
    Bytes image = fileImage(kLeafA);
    image[at] ^= delta;
    return image;
}

// The sizes are chosen to miss narrowly. In value_past_end the value claims 5 bytes where 4
// follow; in block_past_end the entry claims 6 where the leaf has 5. In
// more_children_than_directory the second entry would have to come from the leaf 01 00 'v' 00 00:
// name length 1, name 00, then 3 of the 4 length bytes.
std::vector<BadFile> badFiles() {
    // In grandchild_past_block a's block has 11 bytes; node and entry take 4 + 5 = 9, so 2 are
    // left for a child that claims 9. The body does hold those 9, so a check against the end of
    // the body alone would let it through. An empty block fails because even a bare node needs 4
    // bytes.
    return {
        {"empty", {}},
        {"22_bytes", truncatedTo(fileImage(kLeafA), 22)},
        {"header_and_version_only", truncatedTo(fileImage(kLeafA), 23)},
        {"other_header", withHeaderByte(3, 0x20)},
        {"unscrambled_header", withPlainHeader()},
        {"version_2", fileImage(kLeafA, 2)},
        {"version_0", fileImage(kLeafA, 0)},
        {"version_256", fileImage(kLeafA, 256)},
        {"body_of_one_byte", fileImage(bytes({0}))},
        {"value_past_end", fileImage(bytes({0x05, 0x00, 'a', 'b', 0x00, 0x00}))},
        {"value_length_32767", fileImage(bytes({0xFF, 0x7F, 'a', 0x00, 0x00}))},
        {"negative_value_length", fileImage(bytes({0x00, 0x80, 0x00, 0x00}))},
        {"no_child_count", fileImage(bytes({0x01, 0x00, 'a'}))},
        {"negative_child_count", fileImage(bytes({0x00, 0x00, 0xFE, 0xFF}))},
        {"more_children_than_directory", fileImage(concat({bytes({0, 0, 2, 0}), entry("a", 5), kLeafA}))},
        {"name_past_end", fileImage(bytes({0x00, 0x00, 0x01, 0x00, 0x09, 'a', 'b'}))},
        {"block_length_missing", fileImage(bytes({0x00, 0x00, 0x01, 0x00, 0x01, 'a', 0x05, 0x00}))},
        {"block_past_end", fileImage(concat({bytes({0, 0, 1, 0}), entry("a", 6), kLeafA}))},
        {"block_length_4G", fileImage(concat({bytes({0, 0, 1, 0}), entry("a", 0xFFFFFFFFu), kLeafA}))},
        {"empty_block", fileImage(concat({bytes({0, 0, 2, 0}), entry("a", 0), entry("b", 5), kLeafA}))},
        // The child's value runs past its own block, though still inside the body.
        {"value_past_block", fileImage(concat({bytes({0, 0, 2, 0}), entry("a", 3), entry("b", 5),
                                               bytes({0x03, 0x00, 'x', 'y', 'z'}), kLeafA}))},
        // a's own child block runs past a's block into b's.
        {"grandchild_past_block", fileImage(concat({bytes({0, 0, 2, 0}), entry("a", 11), entry("b", 5),
                                                    bytes({0, 0, 1, 0}), entry("", 9), kLeafA, kLeafA}))},
        {"names_descending",
         fileImage(concat({bytes({0, 0, 2, 0}), entry("b", 5), entry("a", 5), kLeafA, kLeafA}))},
        {"names_repeated",
         fileImage(concat({bytes({0, 0, 2, 0}), entry("a", 5), entry("a", 5), kLeafA, kLeafA}))},
        // A zero byte ends a name: "a\0b" reads as "a", which then repeats.
        {"names_equal_after_zero", fileImage(concat({bytes({0, 0, 2, 0}), entry("a", 5),
                                                     entry(std::string("a\0b", 3), 5), kLeafA, kLeafA}))},
        {"nested_16385_deep", fileImage(chain(16385))},
    };
}

class UnreadableFile : public testing::TestWithParam<BadFile> {};

}  // namespace

// 21 header bytes, 2 of version and 4 for a node without value or children make 27.
TEST(OvpFile, EmptyRootIs27BytesWithPlainVersion) {
    TempDir dir;
    COrvelDpData root;
    ASSERT_EQ(root.WriteDataToOvpFile(dir.file("e.Ovp").c_str()), 1);
    Bytes image = readBytes(dir.file("e.Ovp"));
    // Must stop the test on failure, since the lines below index into the image.
    ASSERT_EQ(image.size(), 27u);
    // The version is 1, stored low byte first and left unscrambled.
    EXPECT_EQ(image[21], 0x01);
    EXPECT_EQ(image[22], 0x00);
    EXPECT_NE(Bytes(image.begin(), image.begin() + 21), bytesOf(kHeader)) << "the header is scrambled";
    EXPECT_EQ(image, fileImage(bytes({0, 0, 0, 0})));
}

TEST(OvpFile, IsTheScrambledSerialisedRoot) {
    TempDir dir;
    COrvelDpData root;
    sampleTree(root);
    ASSERT_EQ(root.WriteDataToOvpFile(dir.file("s.Ovp").c_str()), 1);
    const Bytes image = readBytes(dir.file("s.Ovp"));
    // The body is the same serialised form that memory copies use, so a change to that layout
    // changes the file format too.
    EXPECT_EQ(image, fileImage(serialise(root)));
    EXPECT_EQ(image.size(), 23 + serialise(root).size());
    EXPECT_EQ(image[21], 0x01);
    EXPECT_EQ(image[22], 0x00);
}

TEST(OvpFile, ReadsBackTheTreeIntoAFilledNode) {
    TempDir dir;
    COrvelDpData root;
    sampleTree(root);
    ASSERT_EQ(root.WriteDataToOvpFile(dir.file("s.Ovp").c_str()), 1);
    COrvelDpData back;
    // Filled beforehand, so the comparison also fails if old content is merged with what was read.
    prefill(back);
    ASSERT_EQ(back.ReadDataFromOvpFile(dir.file("s.Ovp").c_str()), 1);
    EXPECT_EQ(dump(back), dump(root));

    // Writing again replaces the whole content.
    COrvelDpData small;
    set(small, "only", "1");
    ASSERT_EQ(small.WriteDataToOvpFile(dir.file("s.Ovp").c_str()), 1);
    ASSERT_EQ(back.ReadDataFromOvpFile(dir.file("s.Ovp").c_str()), 1);
    // In a dump the value stands in hex between the angle brackets and the children between
    // braces; 31 is the character '1'. The node still held the sample tree before this read, so
    // that must be gone as well.
    EXPECT_EQ(dump(back), "<>{only=<31>}");
}

TEST(OvpFile, MissingFileOrFolderReadsAsFailureAndEmpties) {
    TempDir dir;
    COrvelDpData node;
    // Filled again before each attempt, as the failed read before it has emptied the node.
    prefill(node);
    EXPECT_EQ(node.ReadDataFromOvpFile(dir.file("none.Ovp").c_str()), 0);
    EXPECT_TRUE(isEmpty(node));
    prefill(node);
    EXPECT_EQ(node.ReadDataFromOvpFile(dir.file("no/such/folder.Ovp").c_str()), 0);
    EXPECT_TRUE(isEmpty(node));
    prefill(node);
    fs::create_directory(dir.path() / "folder.Ovp");
    EXPECT_EQ(node.ReadDataFromOvpFile(dir.file("folder.Ovp").c_str()), 0) << "a folder is no file";
    EXPECT_TRUE(isEmpty(node));
    prefill(node);
    EXPECT_EQ(node.ReadDataFromOvpFile(nullptr), 0);
    EXPECT_TRUE(isEmpty(node));
    // A write to p creates p.lock beside it; these failed reads must not leave such a file.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"folder.Ovp"}) << "no lock file beside what is no file";
}

TEST_P(UnreadableFile, ReadsAsFailureAndLeavesTheNodeEmpty) {
    TempDir dir;
    writeBytes(dir.file("bad.Ovp"), GetParam().content);
    COrvelDpData node;
    // Without old content an empty node would prove nothing about the failed read.
    prefill(node);
    EXPECT_EQ(node.ReadDataFromOvpFile(dir.file("bad.Ovp").c_str()), 0);
    EXPECT_TRUE(isEmpty(node));
    EXPECT_EQ(readBytes(dir.file("bad.Ovp")), GetParam().content) << "reading leaves the file alone";
}

// The lambda replaces the running numbers that would otherwise name the cases.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile, testing::ValuesIn(badFiles()),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(OvpFile, ReadsWhatItsBlocksHoldAndSkipsTheRest) {
    TempDir dir;
    // Block a holds 2 bytes more than its node; 3 bytes follow the root.
    const Bytes body = concat({bytes({0, 0, 2, 0}), entry("a", 7), entry("b", 5), kLeafA, bytes({0xEE, 0xEE}),
                               bytes({0x01, 0x00, 'w', 0x00, 0x00}), bytes({1, 2, 3})});
    writeBytes(dir.file("pad.Ovp"), fileImage(body));
    COrvelDpData node;
    ASSERT_EQ(node.ReadDataFromOvpFile(dir.file("pad.Ovp").c_str()), 1);
    // 76 is 'v' and 77 is 'w'. Block b is found 7 bytes after the start of block a, by the stated
    // length and not by where a's node ended after 5.
    EXPECT_EQ(dump(node), "<>{a=<76>,b=<77>}");

    // A zero byte ends a directory name.
    writeBytes(dir.file("zero.Ovp"),
               fileImage(concat({bytes({0, 0, 1, 0}), entry(std::string("k\0z", 3), 5), kLeafA})));
    ASSERT_EQ(node.ReadDataFromOvpFile(dir.file("zero.Ovp").c_str()), 1);
    EXPECT_EQ(namesOf(node), std::vector<std::string>{"k"});
}

TEST(OvpFile, ReadsTheDeepestNestingAPathCanReach) {
    TempDir dir;
    writeBytes(dir.file("deep.Ovp"), fileImage(chain(16384)));
    COrvelDpData node;
    ASSERT_EQ(node.ReadDataFromOvpFile(dir.file("deep.Ovp").c_str()), 1);
    int depth = 0;
    // Follows the single child downwards and stops at the innermost node, whose count is 0.
    for (const COrvelDpData *n = &node; n->m_nSubKeyCount == 1; n = n->m_SubValues[0]) ++depth;
    EXPECT_EQ(depth, 16384);

    // The same depth built by the longest path, written and read back.
    std::string path = "a";
    while (path.size() < 32767) path += "\\a";
    // One byte plus 16383 times two makes 32767, which is 16384 names of one byte and so the depth
    // of chain(16384).
    ASSERT_EQ(path.size(), 32767u);
    COrvelDpData deep;
    set(deep, path.c_str(), "end");
    ASSERT_EQ(deep.WriteDataToOvpFile(dir.file("path.Ovp").c_str()), 1);
    ASSERT_EQ(node.ReadDataFromOvpFile(dir.file("path.Ovp").c_str()), 1);
    EXPECT_EQ(valueOf(node.GetSubValueFromPath(0, path.c_str())), "end");
}

// Nodes reached from a node below the root nest deeper than any path; a copy of the root into
// such a node does too. A file of that tree would not read back: it is not written.
TEST(OvpFileWrite, ATreeTooDeepToReadBackIsNotWritten) {
    TempDir dir;
    const std::string path = dir.file("p.Ovp");
    COrvelDpData root;
    sampleTree(root);
    ASSERT_EQ(root.WriteDataToOvpFile(path.c_str()), 1);
    const Bytes before = readBytes(path);

    COrvelDpData deep;
    COrvelDpData *n = &deep;
    // Steps down by one key at a time, so the limit on path length does not apply.
    for (int i = 0; i < 16384; ++i) n = n->GetSubValueFromKey(1, "a");
    ASSERT_EQ(deep.WriteDataToOvpFile(path.c_str()), 1) << "as deep as a path reaches";
    // Level 16385, one more than a read accepts.
    n->GetSubValueFromKey(1, "a");
    EXPECT_EQ(deep.WriteDataToOvpFile(path.c_str()), 0);
    COrvelDpData check;
    ASSERT_EQ(check.ReadDataFromOvpFile(path.c_str()), 1) << "the last file that was written stays";
    // Succeeds only if the refused write gave up its lock; the same tree must then yield the same
    // bytes as before.
    ASSERT_EQ(root.WriteDataToOvpFile(path.c_str()), 1);
    EXPECT_EQ(readBytes(path), before);
}

TEST(OvpFile, AFileHeldByAnotherOperationCannotBeOpened) {
    TempDir dir;
    const std::string path = dir.file("held.Ovp");
    COrvelDpData root;
    sampleTree(root);
    ASSERT_EQ(root.WriteDataToOvpFile(path.c_str()), 1);
    const Bytes before = readBytes(path);

    // Opened without O_CREAT, so this also requires that the write above left its lock file in
    // place.
    const int holder = ::open((path + ".lock").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // flock belongs to the open file description, so it conflicts with another open even within
    // this process. LOCK_NB makes a conflict fail here instead of hanging the test.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    COrvelDpData node;
    prefill(node);
    EXPECT_EQ(node.ReadDataFromOvpFile(path.c_str()), 0);
    EXPECT_TRUE(isEmpty(node));
    COrvelDpData other;
    set(other, "x", "y");
    EXPECT_EQ(other.WriteDataToOvpFile(path.c_str()), 0);
    EXPECT_EQ(readBytes(path), before);
    ::close(holder);

    // Closing the one descriptor released the lock, so the same calls now succeed.
    EXPECT_EQ(node.ReadDataFromOvpFile(path.c_str()), 1);
    EXPECT_EQ(other.WriteDataToOvpFile(path.c_str()), 1);
}

// A read-modify-write holds the lock around the store's own reading and writing, which take
// it too: the thread that holds it takes it again, and it is free once the outermost goes.
TEST(FileLock, IsTakenAgainByItsHolderAndFreedByTheOutermost) {
    TempDir dir;
    const std::string path = dir.file("p.Ovp");
    COrvelDpData root;
    sampleTree(root);
    ASSERT_EQ(root.WriteDataToOvpFile(path.c_str()), 1);
    const int other = ::open((path + ".lock").c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    {
        const paramstore::FileLock outer(path.c_str());
        ASSERT_EQ(outer.state(), paramstore::FileLock::State::Held);
        {
            // Another path to the same lock file is the same lock.
            const paramstore::FileLock inner((dir.path() / "." / "p.Ovp").c_str());
            EXPECT_EQ(inner.state(), paramstore::FileLock::State::Held);
            COrvelDpData back;
            EXPECT_EQ(back.ReadDataFromOvpFile(path.c_str()), 1);
            EXPECT_EQ(back.WriteDataToOvpFile(path.c_str()), 1);
        }
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the outer lock is still held";
        // Another thread is kept off like another process.
        std::thread([&] {
            EXPECT_EQ(paramstore::FileLock(path.c_str()).state(), paramstore::FileLock::State::Busy);
        }).join();
    }
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

TEST(FileLock, WaitsForAHolderThatLetsGo) {
    TempDir dir;
    const std::string path = dir.file("p.Ovp");
    const int holder = ::open((path + ".lock").c_str(), O_RDONLY | O_CREAT, 0666);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(paramstore::FileLock(path.c_str(), std::chrono::milliseconds(50)).state(),
              paramstore::FileLock::State::Busy)
        << "held past the wait";
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::close(holder);
    });
    EXPECT_EQ(paramstore::FileLock(path.c_str(), std::chrono::seconds(10)).state(),
              paramstore::FileLock::State::Held);
    release.join();
}

// Two processes changing one file through the file-level operations, each its own keys:
// each operation holds the file from its reading to its writing, so no change is lost.
TEST(KeyFileLock, TwoProcessesWritingOneFileLoseNothing) {
    TempDir dir;
    const std::string path = dir.file("p.Ovp");
    COrvelDpData root;
    for (int i = 0; i < 500; ++i) set(root, ("old" + std::to_string(i)).c_str(), std::string(40, 'o'));
    ASSERT_EQ(root.WriteDataToOvpFile(path.c_str()), 1);
    constexpr int kWrites = 80;
    auto writeAll = [&](char process) {
        int failures = 0;
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = process + std::to_string(i);
            const std::int16_t length = 1;
            const auto *value = reinterpret_cast<const unsigned char *>(&process);
            failures += WriteValueToFile(&length, &value, key.c_str(), path.c_str()) == 1 ? 0 : 1;
            std::this_thread::sleep_for(std::chrono::microseconds((i * 7919) % 2000));
        }
        return failures;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(writeAll('c') == 0 ? 0 : 1);
    EXPECT_EQ(writeAll('p'), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write of the other process failed";

    COrvelDpData back;
    ASSERT_EQ(back.ReadDataFromOvpFile(path.c_str()), 1);
    EXPECT_EQ(back.m_nSubKeyCount, 500 + 2 * kWrites);
    for (const char process : {'c', 'p'})
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(valueOf(back.GetSubValueFromPath(0, (process + std::to_string(i)).c_str())),
                      std::string(1, process))
                << process << i;
}

TEST(OvpFileWrite, MissingFolderFailsAndCreatesNothing) {
    TempDir dir;
    COrvelDpData root;
    EXPECT_EQ(root.WriteDataToOvpFile(dir.file("missing/p.Ovp").c_str()), 0);
    EXPECT_EQ(root.WriteDataToOvpFile(nullptr), 0);
    // Neither the folder nor a lock file may appear.
    EXPECT_TRUE(dir.entries().empty());
}

TEST(OvpFileWrite, AFolderInTheWayFails) {
    TempDir dir;
    fs::create_directory(dir.path() / "p.Ovp");
    COrvelDpData root;
    EXPECT_EQ(root.WriteDataToOvpFile(dir.file("p.Ovp").c_str()), 0);
    // The folder must not be replaced by a file.
    EXPECT_TRUE(fs::is_directory(dir.path() / "p.Ovp"));
}

TEST(OvpFileWrite, FailureInTheMiddleLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("p.Ovp");
    COrvelDpData root;
    sampleTree(root);
    ASSERT_EQ(root.WriteDataToOvpFile(path.c_str()), 1);
    const Bytes before = readBytes(path);

    // A file size limit makes the write of the larger tree fail after its first bytes.
    COrvelDpData bigger;
    sampleTree(bigger);
    set(bigger, "B\\more", std::string(400, 'm'));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write return an error,
    // so this has to come before the limit is set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Lowers the soft limit alone; with the hard limit untouched it can be raised again. 100 bytes
    // are too few for an image that holds a value of 400.
    limited.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Kept in a variable and checked later, because the limit covers the whole process, including
    // test output that goes to a file.
    const std::int16_t result = bigger.WriteDataToOvpFile(path.c_str());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), before);
    // The lock file stays from the first successful write.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"p.Ovp", "p.Ovp.lock"}))
        << "no temporary file is left";
}

namespace {

bool setImmutable(const fs::path &folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    // Fails on file systems without these flags; the caller then skips the test.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Changes one bit and keeps the folder's other flags.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Makes a folder refuse new entries while the object lives: without write permission, or,
// since permissions do not bind root, with the file system's immutable flag.
class ReadOnlyFolder {
public:
    // For root the outcome is stored, as setting the flag can fail. In the other branch
    // fs::permissions throws on failure, so done_ turns true only after the change was made.
    explicit ReadOnlyFolder(const fs::path &folder) : folder_(folder), root_(::geteuid() == 0) {
        if (root_) {
            done_ = setImmutable(folder_, true);
        } else {
            fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
            done_ = true;
        }
    }
    ~ReadOnlyFolder() {
        // Nothing was changed, so there is nothing to undo.
        if (!done_) return;
        if (root_)
            setImmutable(folder_, false);
        else
            fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
    }
    bool done() const { return done_; }

private:
    fs::path folder_;
    bool root_;
    bool done_ = false;
};

}  // namespace

TEST(OvpFileWrite, ReadOnlyFolderFailsAndLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("p.Ovp");
    COrvelDpData root;
    sampleTree(root);
    // File and lock file must exist first, as no entry can be added once the folder is read only.
    ASSERT_EQ(root.WriteDataToOvpFile(path.c_str()), 1);
    const Bytes before = readBytes(path);
    // Declared after dir and therefore destroyed before it, so the folder is writable again when
    // the destructor of dir runs.
    const ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.done()) GTEST_SKIP() << "cannot make the folder read only here";
    COrvelDpData other;
    set(other, "x", "y");
    // The old file itself is still writable. The expected 0 shows that a write needs a new entry
    // in the folder and does not fall back to overwriting in place.
    EXPECT_EQ(other.WriteDataToOvpFile(path.c_str()), 0);
    EXPECT_EQ(readBytes(path), before);
    COrvelDpData back;
    EXPECT_EQ(back.ReadDataFromOvpFile(path.c_str()), 1) << "a read-only folder still reads";
    EXPECT_EQ(dump(back), dump(root));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"p.Ovp", "p.Ovp.lock"}));
}

TEST(OvpFileWrite, ReplacesAFileBehindASymbolicLinkAndKeepsItsMode) {
    TempDir dir;
    const std::string real = dir.file("real.Ovp");
    COrvelDpData root;
    ASSERT_EQ(root.WriteDataToOvpFile(real.c_str()), 1);
    // A mode of 0640, which differs from the usual 0644 or 0600 of new files, so a lost mode
    // shows.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("real.Ovp", dir.path() / "link.Ovp");

    set(root, "k", "v");
    ASSERT_EQ(root.WriteDataToOvpFile(dir.file("link.Ovp").c_str()), 1);
    // A replacement at the given path would turn the link into a plain file and leave real.Ovp
    // with the old content.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.Ovp"));
    EXPECT_EQ(readBytes(real), fileImage(serialise(root)));
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
