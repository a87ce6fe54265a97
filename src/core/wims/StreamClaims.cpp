#include "core/wims/StreamClaims.h"

#include <mutex>
#include <set>
#include <utility>

namespace qelvar {

namespace {

std::mutex g_lock;
std::set<std::pair<dev_t, ino_t>>& Claimed() {
    static std::set<std::pair<dev_t, ino_t>> claimed;
    return claimed;
}

constexpr const char* kReadBefore =
    "it is a pipe or device, which gives its contents only once, and it was read before (a "
    "library is read from its start for each graph and for its material list): copy it to a "
    "file";

} // namespace

bool StreamWasRead(const struct stat& info) {
    std::lock_guard<std::mutex> hold(g_lock);
    return Claimed().count({info.st_dev, info.st_ino}) > 0;
}

bool ClaimStream(const struct stat& info, std::string& error) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (Claimed().insert({info.st_dev, info.st_ino}).second)
        return true;
    error = kReadBefore;
    return false;
}

} // namespace qelvar
