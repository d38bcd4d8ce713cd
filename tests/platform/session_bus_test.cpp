// The app tells D-Bus there is no session bus only when there is none to
// find and none D-Bus could start; otherwise it leaves D-Bus to its search.
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const std::string NONE = "unix:path=/dev/null";

// A folder with an executable (or plain) file of that name in it.
void put(const QString& dir, const char* name, bool executable) {
    QFile f(dir + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                : QFile::ReadOwner | QFile::WriteOwner);
}

TEST(SessionBus, IsSaidAbsentOnlyWhenNothingCouldFindOrStartOne) {
    QTemporaryDir runtime, with_launcher, with_plain_file, empty_bin;
    ASSERT_TRUE(runtime.isValid() && with_launcher.isValid() && with_plain_file.isValid() &&
                empty_bin.isValid());
    put(with_launcher.path(), "dbus-launch", true);
    put(with_plain_file.path(), "dbus-launch", false);
    const std::string bin = empty_bin.path().toStdString();
    const std::string launcher = with_launcher.path().toStdString();
    const std::string plain = with_plain_file.path().toStdString();
    const std::string run = runtime.path().toStdString();
    const std::string nowhere = "/nonexistent-a:/nonexistent-b";

    // Nothing to find, nothing to start.
    EXPECT_EQ(Platform::absent_session_bus(nullptr, nullptr, nowhere.c_str(), bin.c_str()), NONE);
    EXPECT_EQ(Platform::absent_session_bus("", "", nowhere.c_str(), bin.c_str()), NONE);
    EXPECT_EQ(Platform::absent_session_bus(nullptr, run.c_str(), nowhere.c_str(), bin.c_str()),
              NONE);
    // A file that cannot run starts nothing.
    EXPECT_EQ(Platform::absent_session_bus(nullptr, nullptr, plain.c_str(), bin.c_str()), NONE);
    // An address given, a bus socket in the runtime folder, or a dbus-launch
    // on the PATH or in D-Bus's own folder: D-Bus searches as it always does.
    EXPECT_EQ(Platform::absent_session_bus("unix:path=/run/user/1000/bus", nullptr, nowhere.c_str(),
                                           bin.c_str()),
              "");
    EXPECT_EQ(Platform::absent_session_bus(nullptr, nullptr, (nowhere + ":" + launcher).c_str(),
                                           bin.c_str()),
              "");
    EXPECT_EQ(Platform::absent_session_bus(nullptr, nullptr, nowhere.c_str(), launcher.c_str()),
              "");
    put(runtime.path(), "bus", false);
    EXPECT_EQ(Platform::absent_session_bus(nullptr, run.c_str(), nowhere.c_str(), bin.c_str()), "");
    // An empty entry of the PATH is the working folder.
    ASSERT_TRUE(QDir::setCurrent(with_launcher.path()));
    EXPECT_EQ(Platform::absent_session_bus(nullptr, nullptr, ("/nonexistent-a::" + plain).c_str(),
                                           bin.c_str()),
              "");
}

} // namespace
