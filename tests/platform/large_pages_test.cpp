// A large buffer asks to be backed by large pages: the whole large pages
// inside it are marked for them, what it holds stays, and a buffer smaller
// than one large page is left as it is.
#include "platform/platform.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t LARGE = std::size_t(2) << 20;

// Whether the system hands large pages to a program that asks for them.
bool large_pages_on_request() {
    QFile f("/sys/kernel/mm/transparent_hugepage/enabled");
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString modes = QString::fromLatin1(f.readAll());
    return modes.contains("[madvise]") || modes.contains("[always]");
}

// The flags of the mapping holding an address, as /proc/self/smaps lists them.
QString flags_at(const void* at) {
    QFile f("/proc/self/smaps");
    if (!f.open(QIODevice::ReadOnly)) return {};
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    bool inside = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int dash = line.indexOf('-'), space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.startsWith("VmFlags")) {
            bool ok_from = false, ok_to = false;
            const auto from = line.left(dash).toULongLong(&ok_from, 16);
            const auto to = line.mid(dash + 1, space - dash - 1).toULongLong(&ok_to, 16);
            if (ok_from && ok_to) inside = address >= from && address < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return QString::fromLatin1(line.mid(8)).trimmed();
        }
    }
    return {};
}

bool marked(const void* at) {
    return flags_at(at).split(' ').contains("hg");
}

} // namespace

TEST(LargePages, ABufferAsksForThemAndKeepsWhatItHolds) {
    // Three large pages' worth, not aligned to one: two whole ones inside.
    const std::size_t bytes = 3 * LARGE + 12345;
    void* mapped =
        ::mmap(nullptr, bytes + LARGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* data = static_cast<unsigned char*>(mapped) + 4096;
    for (std::size_t i = 0; i < bytes; i += 997) data[i] = static_cast<unsigned char>(i % 251);

    Platform::ask_large_pages(data, bytes);

    for (std::size_t i = 0; i < bytes; i += 997)
        ASSERT_EQ(data[i], static_cast<unsigned char>(i % 251)) << "at " << i;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first_whole = (start + LARGE - 1) & ~std::uintptr_t(LARGE - 1);
    // Where the system hands them out on request. (A system that never does
    // may still keep the advice, or refuse it: either is right there.)
    if (large_pages_on_request()) {
        EXPECT_TRUE(marked(reinterpret_cast<void*>(first_whole)));
        EXPECT_TRUE(marked(reinterpret_cast<void*>(first_whole + LARGE)));
        // Before the first whole large page, the buffer is as it was.
        EXPECT_FALSE(marked(data));
    }
    ::munmap(mapped, bytes + LARGE);
}

TEST(LargePages, ABufferSmallerThanOneIsLeftAsItIs) {
    const std::size_t bytes = LARGE - 4096;
    void* mapped =
        ::mmap(nullptr, 3 * LARGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    // Straddling a large page's edge, it holds no whole one.
    const auto start =
        (reinterpret_cast<std::uintptr_t>(mapped) + LARGE + LARGE - 1) & ~std::uintptr_t(LARGE - 1);
    auto* data = reinterpret_cast<unsigned char*>(start - LARGE / 2);
    std::memset(data, 7, bytes);
    Platform::ask_large_pages(data, bytes);
    EXPECT_FALSE(marked(data));
    EXPECT_FALSE(marked(data + bytes - 1));
    EXPECT_EQ(data[bytes - 1], 7);
    ::munmap(mapped, 3 * LARGE);
}
