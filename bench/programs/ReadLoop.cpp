// The floor of a whole process that reads a file: it starts, read()s the named file through one
// buffer of the scan cursor's chunk size and exits (the C library alone is loaded). Exits 1 when
// the file cannot be opened or read.

#include "core/wims/ScanCursor.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    constexpr size_t kChunk = qelvar::ScanCursor::kChunk;
    if (argc != 2)
        return 2;
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    char* buffer = static_cast<char*>(std::malloc(kChunk));
    if (fd < 0 || !buffer)
        return 1;
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, kChunk)) > 0) {
    }
    return got < 0 ? 1 : 0;
}
