#include "support/IoFloors.h"

#include "core/wims/ScanCursor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace qelvar::bench {

long long FileSize(const std::string& path) {
    return static_cast<long long>(std::filesystem::file_size(path));
}

bool ReadLoopOnce(const std::string& path, std::vector<char>& buffer, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t got = fd < 0 ? -1 : 0;
    while (fd >= 0 && (got = ::read(fd, buffer.data(), buffer.size())) > 0)
        benchmark::DoNotOptimize(buffer.data());
    if (got < 0)
        error = path + ": " + std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
    return got == 0;
}

void ReadLoop(benchmark::State& state, const std::string& path) {
    std::vector<char> buffer(ScanCursor::kChunk);
    std::string error;
    for (auto _ : state)
        if (!ReadLoopOnce(path, buffer, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void MemchrMmap(benchmark::State& state, const std::string& path) {
    const size_t size = static_cast<size_t>(FileSize(path));
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED) {
            state.SkipWithError("mmap failed");
            break;
        }
        // A library is text: it holds no NUL byte, so the search looks at every byte.
        benchmark::DoNotOptimize(std::memchr(map, '\0', size));
        ::munmap(map, size);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(size));
}

void ReadWhole(benchmark::State& state, const std::string& path) {
    const size_t size = static_cast<size_t>(FileSize(path));
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer(new char[size]);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        size_t done = 0;
        for (ssize_t got = 1; done < size && got > 0; done += static_cast<size_t>(got))
            got = ::read(fd, buffer.get() + done, size - done);
        ::close(fd);
        benchmark::DoNotOptimize(buffer.get());
        if (done < size)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void Memcpy(benchmark::State& state, const std::string& path) {
    const size_t size = static_cast<size_t>(FileSize(path));
    std::vector<char> from(size, 'x'), to(size, 'y');
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(size));
}

void RegisterIoFloors(const std::string& prefix, const std::string& path) {
    benchmark::RegisterBenchmark((prefix + "/ReadLoop").c_str(), ReadLoop, path)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/MemchrMmap").c_str(), MemchrMmap, path)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/ReadWhole").c_str(), ReadWhole, path)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/Memcpy").c_str(), Memcpy, path)
        ->Unit(benchmark::kMillisecond);
}

std::string MegabytesText(long long bytes) {
    return std::to_string((bytes + 500000) / 1000000) + " MB";
}

bool ConvertEveryToken(const std::string& path, std::string& error) {
    ScanCursor cursor;
    if (!cursor.Open(path, error))
        return false;
    std::vector<float> values(4096);
    long tokens = 0;
    for (;;) {
        size_t read = 0;
        const ScanCursor::Status status = cursor.ReadFloats(values.data(), values.size(), read);
        tokens += static_cast<long>(read);
        if (status == ScanCursor::kEof)
            break;
        if (status == ScanCursor::kNoMatch) {
            cursor.SkipToken();
            ++tokens;
        }
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(tokens);
    return true;
}

} // namespace qelvar::bench
