/*
 * Checks that a save either puts a whole new file in place or leaves the old one, and that reads
 * refuse unsuitable paths. The kill and full-disk tests do the risky work in a forked child, and
 * the parent judges it by the wait status and, after a kill, by the file on disk. Storage keeps
 * one current directory for the process, so it has to be set before any save or read.
 */
#include "core/app.h"
#include "core/random.h"
#include "core/record.h"
#include "core/storage.h"
#include "tests/support/temp_store.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A store whose file is large enough that a kill often lands mid-write.
void fill(Store& s, long long n) {
    // The same n goes into shells and into every topic, so comparing them exposes a file mixed
    // from two saves.
    s.shells = n;
    for (int d = 0; d < 40; ++d)
        s.topics["1:math:t" + std::to_string(d)] =
            Record{{"n", n}, {"ok", d}, {"last", std::string(20, '1')}};
    s.stats["padding"] = std::string(64 * 1024, 'x');
}

} // namespace

TEST(AtomicSave, ProgressSurvivesKillsAtRandomMoments) {
    TempStore dir;
    {
        Store first;
        fill(first, 0);
        // A complete file has to exist before the first fork, or a kill ahead of the child's first
        // save would leave nothing to parse. Its counter of 0 is why the loop accepts n >= 0.
        ASSERT_TRUE(first.save());
    }
    Rng rng(20260101);
    long long last_seen = 0;
    for (int round = 0; round < 150; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Store s;
            // The loop has no exit, so the child cannot run on into the parent's assertions.
            // Counting restarts at 1 in each round, so last_seen may go down from one round to the
            // next.
            for (long long n = 1;; ++n) {
                fill(s, n);
                s.save();
            }
        }
        usleep(rng.range(0, 12000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        Record r = Rec::parse(dir.read("progress.json"));
        ASSERT_TRUE(r.is_object()) << "round " << round;
        ASSERT_EQ(r.size(), 31u);
        long long n = Rec::int_at(r, "shells", -1);
        ASSERT_GE(n, 0);
        // Every topic was written with the same counter: a whole state, not a mix.
        for (const auto& [k, t] : r["topics"].items()) ASSERT_EQ(Rec::int_at(t, "n"), n);
        last_seen = n;
    }
    EXPECT_GT(last_seen, 0);
    // The start-up clean-up takes away temporary files left by the kills.
    App = Store{};
    App.start();
    EXPECT_EQ(dir.files(), 1u);
    EXPECT_EQ(App.shells, last_seen);
}

TEST(AtomicSave, FullDiskLeavesTheOldFileAndNoTemporaryFile) {
    // In a private mount namespace, a 64 KiB tmpfs stands for a full disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit code 77 means the mounts could not be set up and becomes a skip; 10 to 15 name the
        // step that failed. _exit ends the child without running the exit handlers it inherited
        // from the test program.
        if (unshare(CLONE_NEWNS) != 0) _exit(77);
        // Without private propagation the tmpfs mounted below could also appear in the parent's
        // namespace.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        char tmpl[] = "/tmp/maralume-full-XXXXXX";
        std::string d = mkdtemp(tmpl);
        if (mount("tmpfs", d.c_str(), "tmpfs", 0, "size=64k") != 0) _exit(77);
        Storage::set_dir(d);
        Store s;
        s.child_name = "Ana";
        if (!s.save()) _exit(10);
        auto before = Storage::read("progress.json");
        // 200 KiB of padding cannot fit in the 64 KiB file system, so this save has to run out of
        // space.
        s.stats["padding"] = std::string(200 * 1024, 'x');
        if (s.save()) _exit(11); // must report the failure
        auto after = Storage::read("progress.json");
        if (!before || !after || *before != *after) _exit(12);
        int files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(d)) ++files;
        if (files != 1) _exit(13);
        // Once there is room again, the next save goes through.
        s.stats.erase("padding");
        s.child_name = "Rita";
        if (!s.save()) _exit(14);
        Store back;
        back._load();
        if (back.child_name != "Rita") _exit(15);
        umount(d.c_str());
        rmdir(d.c_str());
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespaces here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step " << WEXITSTATUS(status) << " failed";
}

TEST(AtomicSave, UnwritableDirectoryFailsQuietlyAndKeepsTheFile) {
    TempStore dir;
    dir.write("progress.json", R"({"year":2})");
    Storage::set_dir(dir.path + "/missing/nested");
    // Whatever set_dir may have made there is removed, so the save finds no directory to write
    // into.
    std::filesystem::remove_all(dir.path + "/missing");
    Store s;
    EXPECT_FALSE(s.save());
    Storage::set_dir(dir.path);
    EXPECT_EQ(dir.read("progress.json"), R"({"year":2})");
}

TEST(StorageRead, RefusesWhatIsNotARegularFileOrTooLarge) {
    TempStore dir;
    dir.write("a.txt", "hello");
    EXPECT_EQ(Storage::read("a.txt").value_or(""), "hello");
    // The limit is 3 bytes and the file holds 5: the read gives nothing rather than a shortened
    // text.
    EXPECT_FALSE(Storage::read("a.txt", 3).has_value());
    EXPECT_FALSE(Storage::read("none.txt").has_value());
    std::filesystem::create_directory(dir.path + "/sub");
    EXPECT_FALSE(Storage::read("sub").has_value());
    EXPECT_FALSE(Storage::exists("sub"));
}
