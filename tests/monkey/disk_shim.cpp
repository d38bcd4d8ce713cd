// A disk that fills up, for a running program: loaded with LD_PRELOAD, it lets
// FULL_DISK_BYTES bytes more be written to the files under FULL_DISK_DIR and
// then fails every write there with ENOSPC, a write that only partly fits
// writing what fits first, as a full file system does. Once the file named by
// FULL_DISK_ROOM exists, the disk has room again. Writes elsewhere (pipes,
// other folders) pass untouched.
//
// With DISK_KILL_AT=N the program instead kills itself with SIGKILL in the
// middle of its Nth write there, after writing half of it: a crash at the
// worst moment of a save.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

using write_fn = ssize_t (*)(int, const void*, size_t);
using pwrite_fn = ssize_t (*)(int, const void*, size_t, off_t);
using writev_fn = ssize_t (*)(int, const struct iovec*, int);

std::atomic<long long> g_left{-1};
std::atomic<bool> g_ready{false};
std::atomic<long long> g_kill_at{0};
std::atomic<long long> g_writes{0};

void setup() {
    if (g_ready.load()) return;
    const char* bytes = std::getenv("FULL_DISK_BYTES");
    g_left.store(bytes ? std::atoll(bytes) : LLONG_MAX);
    const char* kill_at = std::getenv("DISK_KILL_AT");
    g_kill_at.store(kill_at ? std::atoll(kill_at) : 0);
    g_ready.store(true);
}

bool watched(int fd) {
    const char* dir = std::getenv("FULL_DISK_DIR");
    if (!dir || !*dir) return false;
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = 0;
    const std::size_t len = std::strlen(dir);
    return std::strncmp(target, dir, len) == 0 && (target[len] == '/' || target[len] == 0);
}

bool has_room() {
    const char* room = std::getenv("FULL_DISK_ROOM");
    struct stat st {};
    return room && *room && ::stat(room, &st) == 0;
}

template <class F> F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// How many of n bytes may be written now: n, fewer, or -1 with errno ENOSPC;
// -2 for the write to die in.
ssize_t allowance(int fd, size_t n) {
    setup();
    if (n == 0 || !watched(fd)) return static_cast<ssize_t>(n);
    if (g_kill_at.load() > 0 && ++g_writes == g_kill_at.load()) return -2;
    if (has_room()) return static_cast<ssize_t>(n);
    long long left = g_left.load();
    for (;;) {
        if (left <= 0) {
            errno = ENOSPC;
            return -1;
        }
        long long take = std::min<long long>(left, static_cast<long long>(n));
        if (g_left.compare_exchange_weak(left, left - take)) return static_cast<ssize_t>(take);
    }
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
    static write_fn real = next<write_fn>("write");
    ssize_t may = allowance(fd, n);
    if (may == -2) {
        real(fd, buf, n / 2);
        ::raise(SIGKILL);
    }
    if (may < 0) return -1;
    return real(fd, buf, static_cast<size_t>(may));
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    static pwrite_fn real = next<pwrite_fn>("pwrite");
    ssize_t may = allowance(fd, n);
    if (may == -2) ::raise(SIGKILL);
    if (may < 0) return -1;
    return real(fd, buf, static_cast<size_t>(may), at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
    return pwrite(fd, buf, n, at);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    static writev_fn real = next<writev_fn>("writev");
    size_t total = 0;
    for (int i = 0; i < count; ++i) total += iov[i].iov_len;
    ssize_t may = allowance(fd, total);
    if (may == -2) ::raise(SIGKILL);
    if (may < 0) return -1;
    if (static_cast<size_t>(may) == total) return real(fd, iov, count);
    // Only the first part fits: write it from the buffers in order.
    static write_fn plain = next<write_fn>("write");
    ssize_t done = 0;
    for (int i = 0; i < count && done < may; ++i) {
        size_t part = std::min(iov[i].iov_len, static_cast<size_t>(may - done));
        ssize_t w = plain(fd, iov[i].iov_base, part);
        if (w < 0) return done ? done : -1;
        done += w;
        if (static_cast<size_t>(w) < part) break;
    }
    return done;
}
}
