#pragma once
// What reading a file costs at the least, the baselines of the reader's rows: the floors are a
// read() loop into one reused buffer (the kernel's copy alone) and memchr over an mmap of the
// file (the pages mapped and every byte looked at once); read() of the whole file into a fresh
// buffer of its size (the first touch of every page: mostly page faults) and memcpy of a buffer
// in memory are references only. Every pass starts at the beginning of the file.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace qelvar::bench {

long long FileSize(const std::string& path);
// "38 MB": a size in bytes in whole megabytes, rounded, for the rows' texts.
std::string MegabytesText(long long bytes);

// read() in chunks of the scan cursor's size into one buffer.
void ReadLoop(benchmark::State& state, const std::string& path);
// One such pass into `buffer` (a chunk's size); false, with `error`, when the file cannot be read.
bool ReadLoopOnce(const std::string& path, std::vector<char>& buffer, std::string& error);
// memchr for a byte the file does not hold, over a private read-only mapping of it.
void MemchrMmap(benchmark::State& state, const std::string& path);
// read() of the whole file into a new buffer of its size.
void ReadWhole(benchmark::State& state, const std::string& path);
// The file's bytes copied from one buffer into another, both in place.
void Memcpy(benchmark::State& state, const std::string& path);

// Every token of the file converted by the scan cursor as %f would, a run at a time (a word that is
// no number skipped): what a reader of every value does at the least. False, with `error`, when the
// file cannot be opened.
bool ConvertEveryToken(const std::string& path, std::string& error);

// Registers the four on `path` as PREFIX/ReadLoop, PREFIX/MemchrMmap, PREFIX/ReadWhole and
// PREFIX/Memcpy (milliseconds).
void RegisterIoFloors(const std::string& prefix, const std::string& path);

inline constexpr const char* kReadLoopText = "read() loop into one reused 1 MiB buffer (floor)";
inline constexpr const char* kMemchrText = "memchr over an mmap of the file (floor)";
inline constexpr const char* kReadWholeText = "read() of the whole file into a fresh buffer";

} // namespace qelvar::bench
