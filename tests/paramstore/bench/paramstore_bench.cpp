// Time per node of building a tree of parameter sets, serialising it, reading it back and
// writing and reading its file, beside the raw floor of the same bytes: copied or read,
// XORed and written, with no tree. Trees of 10 to 5000 sets of 20 groups with 9 keys, and
// one set of 1 to 32765 groups with 9 keys, as the main program saves and reads it.
#include "paramstore/orveldpdata.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two families of benchmarks follow one pattern: whatever is not measured is prepared before the
// loop over the state, the loop is timed, and perNode or perGroup then turns the time into a cost
// per node. The first family (buildSets) varies the number of sets, the second (groupPaths,
// buildGroups, GroupTree) the number of groups inside one set. The floors start from the same
// serialised body as the tree benchmarks, so both sides handle the same amount of data. File
// benchmarks get their paths from benchFile, which keeps one temporary folder for the whole run.
constexpr int kGroups = 20;
// GBK names of the nine keys of a group and of the two keys of a set.
const char *const kGroupKeys[9] = {"\xB6\xEE\xB6\xA8\xB5\xE7\xD1\xB9",
                                   "\xC8\xDD\xC1\xBF",
                                   "\xD0\xE8\xD2\xAA\xCF\xB5\xCA\xFD",
                                   "\xB9\xA6\xC2\xCA\xD2\xF2\xCA\xFD",
                                   "\xD3\xC3\xB5\xE7\xC9\xE8\xB1\xB8",
                                   "Pjs",
                                   "Qjs",
                                   "Sjs",
                                   "Ijs"};
const char *const kSetKeys[2] = {"\xC9\xE8\xB1\xB8\xD7\xE9\xCA\xFD", "\xCD\xAC\xCA\xB1\xCF\xB5\xCA\xFD"};

// Nodes in a tree of `sets` sets: the root, and per set its node, two keys, 20 group nodes
// and 9 keys per group.
double nodesOf(int sets) { return 1.0 + sets * (1.0 + 2 + kGroups * (1.0 + 9)); }

// The stored length counts the terminating zero, so "20" is stored as 3 bytes. It is passed as a
// 16-bit number, which limits a text to 32766 characters.
void put(COrvelDpData &root, const std::string &path, const char *text) {
    root.SetSubValue(path.c_str(), static_cast<std::int16_t>(std::strlen(text) + 1),
                     reinterpret_cast<const unsigned char *>(text));
}

// As the main program saves a set: every key by its path from the root.
void buildSets(COrvelDpData &root, int sets) {
    // "set%05d" gives 8 characters and a zero up to set99999. The fixed width makes the names sort
    // in the order they are created: set00009 comes before set00010.
    char name[16];
    for (int s = 0; s < sets; ++s) {
        std::snprintf(name, sizeof name, "set%05d", s);
        const std::string set = name;
        // This text is the group count, so it has to change together with kGroups.
        put(root, set + "\\" + kSetKeys[0], "20");
        put(root, set + "\\" + kSetKeys[1], "0.90");
        // Group names are plain numbers without padding, and a node keeps its names in string
        // order, so "10" belongs before "2" and later groups are not simply appended.
        for (int g = 1; g <= kGroups; ++g) {
            const std::string group = set + "\\" + std::to_string(g) + "\\";
            for (const char *key : kGroupKeys) put(root, group + key, "123.45");
        }
    }
}

// The rate flag multiplies the node count by the iterations and divides by the time; the invert
// flag turns that into seconds per node. With 10 sets nodesOf gives 1 + 10 * 203 = 2031, so an
// iteration of 2.031 ms is reported as 1 microsecond per node.
void perNode(benchmark::State &state, int sets) {
    state.counters["per_node"] = benchmark::Counter(
        nodesOf(sets), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::vector<unsigned char> serialised(int sets) {
    COrvelDpData root;
    buildSets(root, sets);
    // WriteDataToBuffer hands over an array that the caller releases with delete[]. Copying it
    // into a vector lets the bytes outlive both the array and the tree.
    unsigned char *buffer = nullptr;
    const std::int32_t length = root.WriteDataToBuffer(buffer);
    std::vector<unsigned char> out(buffer, buffer + length);
    delete[] buffer;
    return out;
}

// A private folder for the benchmark's files, removed at exit.
struct BenchFolder {
    BenchFolder() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string that ends with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "paramstore-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~BenchFolder() {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

std::string benchFile(const char *name) {
    // The folder is created on the first call, so a run limited to the memory benchmarks makes
    // none. Later calls share it, and two benchmarks that use the same file name would overwrite
    // each other's file.
    static const BenchFolder folder;
    return folder.path + "/" + name;
}

void BM_Build(benchmark::State &state) {
    const int sets = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The tree is created and destroyed inside the loop, so the result covers building the
        // path strings, the insertions and the destruction of the tree.
        COrvelDpData root;
        buildSets(root, sets);
        benchmark::DoNotOptimize(root.m_nSubKeyCount);
    }
    perNode(state, sets);
}

void BM_Serialise(benchmark::State &state) {
    const int sets = static_cast<int>(state.range(0));
    COrvelDpData root;
    buildSets(root, sets);
    for (auto _ : state) {
        unsigned char *buffer = nullptr;
        benchmark::DoNotOptimize(root.WriteDataToBuffer(buffer));
        // Releasing the buffer is part of the timed work, as it is in BM_FloorMemory.
        delete[] buffer;
    }
    perNode(state, sets);
}

void BM_ReadBack(benchmark::State &state) {
    const int sets = static_cast<int>(state.range(0));
    const std::vector<unsigned char> bytes = serialised(sets);
    // One root serves all iterations, so from the second one on each read starts on a node that
    // already holds the previous tree.
    COrvelDpData root;
    for (auto _ : state) {
        // Only a pointer is passed, no size, so the bytes must be a complete serialised form whose
        // own lengths and counts mark its end.
        root.ReadDataFromBuffer(bytes.data());
        benchmark::DoNotOptimize(root.m_nSubKeyCount);
    }
    perNode(state, sets);
}

void BM_FileWriteRead(benchmark::State &state) {
    const int sets = static_cast<int>(state.range(0));
    const std::string path = benchFile("tree.Ovp");
    COrvelDpData root;
    buildSets(root, sets);
    // Reading goes into a second tree, so the one being written stays the same in every iteration.
    // A failed write skips the read.
    COrvelDpData back;
    for (auto _ : state) {
        if (!root.WriteDataToOvpFile(path.c_str()) || !back.ReadDataFromOvpFile(path.c_str()))
            state.SkipWithError("file operation failed");
    }
    perNode(state, sets);
}

// Floor in memory: the serialised bytes copied into a new buffer and XORed.
void BM_FloorMemory(benchmark::State &state) {
    const int sets = static_cast<int>(state.range(0));
    const std::vector<unsigned char> bytes = serialised(sets);
    for (auto _ : state) {
        auto *copy = new unsigned char[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) copy[i] ^= 0xA7;
        // The buffer is deleted right after this, so without the barrier the compiler could drop
        // the copy and the XOR as unused work.
        benchmark::DoNotOptimize(copy);
        delete[] copy;
    }
    perNode(state, sets);
}

// Returns true only if every requested step succeeds; a write that takes fewer than n bytes counts
// as a failure. The durable form works on path + ".tmp", so the file at path keeps its old content
// until the rename.
bool writeFile(const std::string &path, const unsigned char *p, std::size_t n, bool durable) {
    const std::string target = durable ? path + ".tmp" : path;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, p, n) == static_cast<ssize_t>(n);
    // The flush comes before the rename, so that the final name is not given to content that has
    // yet to reach the disk.
    if (durable) ok = ok && ::fsync(fd) == 0;
    // close stands first in the condition, so the descriptor is released even when an earlier step
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (durable) ok = ok && ::rename(target.c_str(), path.c_str()) == 0;
    return ok;
}

// Floor on disk: the parameter file's bytes written, read back whole and XORed. The durable
// variant writes as the store does: a temporary file, flushed to the disk, renamed over.
void floorFile(benchmark::State &state, bool durable) {
    const int sets = static_cast<int>(state.range(0));
    std::vector<unsigned char> bytes = serialised(sets);
    // The 23 extra bytes only add to the length. Nothing here parses the content, so their value
    // does not matter.
    bytes.insert(bytes.begin(), 23, 0x55);
    const std::string path = benchFile(durable ? "floor-durable.bin" : "floor.bin");
    std::vector<unsigned char> in(bytes.size());
    for (auto _ : state) {
        // The XOR works in place, so the content alternates between two forms from one iteration
        // to the next. The size stays the same, and no copy is added to the floor.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= 0xA7;
        if (!writeFile(path, bytes.data(), bytes.size(), durable)) state.SkipWithError("write failed");
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // The open is tested first, so read is not called on a failed descriptor. A read shorter
        // than the whole file counts as a failure.
        if (fd < 0 || ::read(fd, in.data(), in.size()) != static_cast<ssize_t>(in.size()))
            state.SkipWithError("read failed");
        ::close(fd);
        for (std::size_t i = 0; i < in.size(); ++i) in[i] ^= 0xA7;
        benchmark::DoNotOptimize(in.data());
    }
    perNode(state, sets);
}

void BM_FloorFile(benchmark::State &state) { floorFile(state, false); }
void BM_FloorFileDurable(benchmark::State &state) { floorFile(state, true); }

// One set as the main program keeps it: its group count and factor, then the groups "1".."n",
// each with nine keys, every key set and read by its path from the root.
const char kSetName[] = "\xC9\xE8\xB1\xB8\xD7\xE9";
// The nine keys of a group in the order the main program sets them.
const char *const kSavedKeys[9] = {kGroupKeys[0],
                                   kGroupKeys[1],
                                   kGroupKeys[2],
                                   kGroupKeys[3],
                                   kGroupKeys[4],
                                   "\xD3\xD0\xB9\xA6\xB8\xBA\xBA\xC9",
                                   "\xCE\xDE\xB9\xA6\xB8\xBA\xBA\xC9",
                                   "\xCA\xD3\xD4\xDA\xB8\xBA\xBA\xC9",
                                   "\xBC\xC6\xCB\xE3\xB5\xE7\xC1\xF7"};

// The root, the set node and its two keys make 4, and each group adds its node and nine keys: 1
// group gives 14 nodes, 100 groups give 1004.
double groupNodesOf(int groups) { return 1.0 + 1 + 2 + groups * 10.0; }

// Returns 2 + 9 * groups paths, the two keys of the set first. Preparing them in advance keeps
// string building out of the timed loops, unlike in BM_Build.
std::vector<std::string> groupPaths(int groups) {
    const std::string set = kSetName;
    std::vector<std::string> paths{set + "\\" + kSetKeys[0], set + "\\" + kSetKeys[1]};
    for (int g = 1; g <= groups; ++g) {
        const std::string group = set + "\\" + std::to_string(g) + "\\";
        for (const char *key : kSavedKeys) paths.push_back(group + key);
    }
    return paths;
}

void buildGroups(COrvelDpData &root, const std::vector<std::string> &paths) {
    char text[16];
    int i = 0;
    for (const std::string &path : paths) {
        // Values vary with the position: path 0 gets "100.00", path 123 gets "223.23", and path
        // 9000 starts again at "100.00". The whole part stays within 100 to 9099, so the text
        // takes at most 8 bytes with its zero and fits the array.
        std::snprintf(text, sizeof text, "%d.%02d", 100 + i % 9000, i % 100);
        ++i;
        root.SetSubValue(path.c_str(), static_cast<std::int16_t>(std::strlen(text) + 1),
                         reinterpret_cast<const unsigned char *>(text));
    }
}

void perGroup(benchmark::State &state, int groups) {
    state.counters["per_node"] = benchmark::Counter(
        groupNodesOf(groups), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The same time is also divided by the groups alone, so the root, the set node and its two
    // keys are spread over them. This weighs on the result with 1 group and hardly shows with
    // 10000.
    state.counters["per_group"] = benchmark::Counter(
        groups, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Keeps the paths beside the tree built from them, so that BM_GroupsLookup can ask for exactly the
// keys that were set.
struct GroupTree {
    explicit GroupTree(int groups) : paths(groupPaths(groups)) { buildGroups(root, paths); }
    std::vector<unsigned char> body() const {
        unsigned char *buffer = nullptr;
        const std::int32_t length = root.WriteDataToBuffer(buffer);
        std::vector<unsigned char> out(buffer, buffer + length);
        delete[] buffer;
        return out;
    }
    std::vector<std::string> paths;
    COrvelDpData root;
};

void BM_GroupsBuild(benchmark::State &state) {
    const int groups = static_cast<int>(state.range(0));
    const std::vector<std::string> paths = groupPaths(groups);
    for (auto _ : state) {
        COrvelDpData root;
        buildGroups(root, paths);
        benchmark::DoNotOptimize(root.m_nSubKeyCount);
    }
    perGroup(state, groups);
}

void BM_GroupsLookup(benchmark::State &state) {
    const int groups = static_cast<int>(state.range(0));
    GroupTree tree(groups);
    for (auto _ : state) {
        // One iteration looks up the 2 + 9 * groups keys, while per_node divides by all nodes,
        // including the root, set and group nodes that are not asked for themselves. With 1 group
        // that is 11 lookups spread over 14 nodes.
        for (const std::string &path : tree.paths)
            benchmark::DoNotOptimize(tree.root.GetSubValueFromPath(0, path.c_str()));
    }
    perGroup(state, groups);
}

void BM_GroupsSerialise(benchmark::State &state) {
    const int groups = static_cast<int>(state.range(0));
    const GroupTree tree(groups);
    for (auto _ : state) {
        unsigned char *buffer = nullptr;
        benchmark::DoNotOptimize(tree.root.WriteDataToBuffer(buffer));
        delete[] buffer;
    }
    perGroup(state, groups);
}

void BM_GroupsReadBack(benchmark::State &state) {
    const int groups = static_cast<int>(state.range(0));
    // The temporary tree is gone at the end of this statement; the returned vector owns its bytes,
    // so just the serialised form remains for the loop.
    const std::vector<unsigned char> bytes = GroupTree(groups).body();
    COrvelDpData root;
    for (auto _ : state) {
        root.ReadDataFromBuffer(bytes.data());
        benchmark::DoNotOptimize(root.m_nSubKeyCount);
    }
    perGroup(state, groups);
}

void BM_GroupsFileWrite(benchmark::State &state) {
    const int groups = static_cast<int>(state.range(0));
    const GroupTree tree(groups);
    // Each iteration writes to the same path, so from the second one on an existing file is
    // replaced.
    const std::string path = benchFile("groups.Ovp");
    for (auto _ : state)
        if (!tree.root.WriteDataToOvpFile(path.c_str())) state.SkipWithError("write failed");
    perGroup(state, groups);
}

void BM_GroupsFileRead(benchmark::State &state) {
    const int groups = static_cast<int>(state.range(0));
    const std::string path = benchFile("groups-read.Ovp");
    // The file is written once before the loop, so the timing covers reading alone.
    if (!GroupTree(groups).root.WriteDataToOvpFile(path.c_str())) state.SkipWithError("write failed");
    COrvelDpData root;
    for (auto _ : state)
        if (!root.ReadDataFromOvpFile(path.c_str())) state.SkipWithError("read failed");
    perGroup(state, groups);
}

// Floors of the same bytes: copied into a new buffer and XORed; the file written as the
// store writes it (temporary file, flushed, renamed over); the file read whole and XORed.
void BM_GroupsFloorMemory(benchmark::State &state) {
    const int groups = static_cast<int>(state.range(0));
    const std::vector<unsigned char> bytes = GroupTree(groups).body();
    for (auto _ : state) {
        auto *copy = new unsigned char[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) copy[i] ^= 0xA7;
        benchmark::DoNotOptimize(copy);
        delete[] copy;
    }
    perGroup(state, groups);
}

// Gives both group file floors the same content: the serialised body behind 23 filler bytes, as in
// floorFile.
std::vector<unsigned char> groupFileImage(int groups) {
    std::vector<unsigned char> bytes = GroupTree(groups).body();
    bytes.insert(bytes.begin(), 23, 0x55);
    return bytes;
}

void BM_GroupsFloorFileWrite(benchmark::State &state) {
    const int groups = static_cast<int>(state.range(0));
    std::vector<unsigned char> bytes = groupFileImage(groups);
    const std::string path = benchFile("groups-floor.bin");
    for (auto _ : state) {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= 0xA7;
        // The durable form matches the steps named above for the store, so this floor includes the
        // wait for the flush and the rename.
        if (!writeFile(path, bytes.data(), bytes.size(), true)) state.SkipWithError("write failed");
    }
    perGroup(state, groups);
}

void BM_GroupsFloorFileRead(benchmark::State &state) {
    const int groups = static_cast<int>(state.range(0));
    const std::vector<unsigned char> bytes = groupFileImage(groups);
    const std::string path = benchFile("groups-floor-read.bin");
    // This write is preparation outside the timing, so the plain form is enough.
    if (!writeFile(path, bytes.data(), bytes.size(), false)) state.SkipWithError("write failed");
    // The buffer is allocated once at its full size, so the loop measures opening, reading and the
    // XOR without an allocation.
    std::vector<unsigned char> in(bytes.size());
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::read(fd, in.data(), in.size()) != static_cast<ssize_t>(in.size()))
            state.SkipWithError("read failed");
        ::close(fd);
        for (std::size_t i = 0; i < in.size(); ++i) in[i] ^= 0xA7;
        benchmark::DoNotOptimize(in.data());
    }
    perGroup(state, groups);
}

}  // namespace

// Expands to a chain of calls on the registered benchmark, so it has to follow BENCHMARK(...), and
// further options such as UseRealTime can be added behind it. A per_node value that stays level
// from 10 to 5000 sets means the cost grows in proportion to the tree.
#define SIZES ->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Build) SIZES;
BENCHMARK(BM_Serialise) SIZES;
BENCHMARK(BM_ReadBack) SIZES;
BENCHMARK(BM_FloorMemory) SIZES;
// Files are timed by the clock: flushing to the disk waits without using the processor.
BENCHMARK(BM_FileWriteRead) SIZES->UseRealTime();
// With UseRealTime the counters also divide elapsed time instead of processor time, so per_node
// includes the waiting.
BENCHMARK(BM_FloorFile) SIZES->UseRealTime();
BENCHMARK(BM_FloorFileDurable) SIZES->UseRealTime();

// The largest size comes from the child count of a set: 32765 groups and the two keys make 32767
// children, the highest value of a signed 16-bit number.
#define GROUPS ->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32765)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_GroupsBuild) GROUPS;
BENCHMARK(BM_GroupsLookup) GROUPS;
BENCHMARK(BM_GroupsSerialise) GROUPS;
BENCHMARK(BM_GroupsReadBack) GROUPS;
BENCHMARK(BM_GroupsFloorMemory) GROUPS;
BENCHMARK(BM_GroupsFileWrite) GROUPS->UseRealTime();
BENCHMARK(BM_GroupsFloorFileWrite) GROUPS->UseRealTime();
BENCHMARK(BM_GroupsFileRead) GROUPS->UseRealTime();
BENCHMARK(BM_GroupsFloorFileRead) GROUPS->UseRealTime();

// Supplies the main function, which runs the benchmarks registered above; the --benchmark_filter
// option selects some of them by name.
BENCHMARK_MAIN();
