/*
 * Reads, replaces and deletes files below one process-wide directory, which set_dir chooses and
 * creates. Names are joined to that directory by path(), and the *_path functions take a full path
 * instead. A write goes to a marked temporary file that is then renamed over the target; the same
 * mark lets the clean-up find what an interrupted write left behind.
 */
#include "core/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Storage {

namespace {
std::string g_dir = ".";
constexpr std::string_view TEMP_MARK = ".tmp-";

bool write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Without this a write that makes no progress would loop for ever.
        if (n == 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void mkdirs(const std::string& d) {
    std::string cur;
    for (std::size_t i = 0; i < d.size(); ++i) {
        cur += d[i];
        // Creates each level in turn: "a/b/c" makes "a/", "a/b/" and "a/b/c". Results are ignored
        // because levels that exist already fail here; a real failure shows when a file is opened.
        if ((d[i] == '/' && i > 0) || i + 1 == d.size()) ::mkdir(cur.c_str(), 0700);
    }
}
} // namespace

void set_dir(const std::string& dir) {
    g_dir = dir.empty() ? "." : dir;
    mkdirs(g_dir);
}
const std::string& dir() {
    return g_dir;
}

std::string path(std::string_view name) {
    return g_dir + "/" + std::string(name);
}

bool exists(std::string_view name) {
    struct stat st {};
    return ::stat(path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> read_path(const std::string& p, std::uint64_t max_bytes) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checked on the open descriptor, so it describes the very file that is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) > max_bytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        // The file may have grown since fstat, so the limit is tested again on the bytes really
        // read.
        if (out.size() > max_bytes) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return out;
}

std::optional<std::string> read(std::string_view name, std::uint64_t max_bytes) {
    return read_path(path(name), max_bytes);
}

bool remove(std::string_view name) {
    return ::unlink(path(name).c_str()) == 0;
}

bool write_atomic_path(const std::string& target, std::string_view bytes) {
    auto slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    std::string tmpl = folder + "/." + base + std::string(TEMP_MARK) + "XXXXXX";
    std::string buf = tmpl;
    int fd = ::mkstemp(buf.data());
    if (fd < 0) return false;
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when the write
    // failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(buf.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(buf.c_str());
        return false;
    }
    // Makes the rename itself last through a crash. The new contents are in place by now, so the
    // result is true whatever happens here.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool write_atomic(std::string_view name, std::string_view bytes) {
    return write_atomic_path(path(name), bytes);
}

void remove_stale_temps() {
    remove_stale_temps_in("");
}

void remove_stale_temps_in(std::string_view folder) {
    const std::string where = folder.empty() ? g_dir : path(folder);
    DIR* d = ::opendir(where.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        // Matches the names write_atomic_path builds, such as ".a.json.tmp-x1Y2z3". A write under
        // way in this folder would lose its temporary file too, so call this when none is running.
        if (n.size() > 1 && n[0] == '.' && n.find(TEMP_MARK) != std::string_view::npos)
            ::unlink((where + "/" + std::string(n)).c_str());
    }
    ::closedir(d);
}

} // namespace Storage
