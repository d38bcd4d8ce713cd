// The Debian package unpacked into a scratch root and run from there, the way
// it runs once installed: the files a desktop needs, the packages it pulls in,
// and the installed app showing the home screen drawn in its own fonts.
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The defaults are the result of a failed session: when drive() gives up early, home stays false
// and shot stays null, and the test checks both for each session.
struct Run {
    QString screen;
    bool home = false;
    QRect area; // the screen's own widget, in reference pixels
    QImage shot;
};

// Returns standard output only. A caller that passes no code has just the text to judge by; with
// one, a tool that crashed gives -1, which no check for 0 accepts.
QString run_tool(const QString& program, const QStringList& args, int* code = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) p.kill();
    if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One drive-mode session of an app binary, from a folder of its own with a
// fresh data home and nothing in its environment that points at the sources.
Run drive(const QString& app, const QString& scratch) {
    Run run;
    // Makes scratch itself too, which has to exist before it can be the working directory and take
    // the picture.
    QDir().mkpath(scratch + "/data");
    QString png = scratch + "/home.png";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A value inherited from the calling shell would reach the bare session as well, whose title
    // has to come out different.
    env.remove("MARALUME_FONTS");
    env.insert("HOME", scratch);
    env.insert("XDG_DATA_HOME", scratch + "/data");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The screen's rectangle is later laid on the picture without conversion, so a scale set on
    // the desktop must not change the picture's size.
    env.insert("QT_SCALE_FACTOR", "1");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(scratch);
    p.start(app, {"--drive", "--fake-speech", "--now", "2027-03-01T10:00"});
    if (!p.waitForStarted(10000)) return run;
    // All commands go in at once and the answers are read after the app ends, so the shot has to
    // come before quit.
    p.write(("screen\nwidgets\nshot " + png + "\nquit\n").toUtf8());
    p.closeWriteChannel();
    // Waiting again after the kill lets the process end before its QProcess is destroyed. The run
    // returned is still the empty one.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    // Answers are told apart by their keys, not by their order. A line that isn't JSON, like the
    // empty piece after the last newline, parses to an empty object and changes nothing.
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.contains("screen")) run.screen = o.value("screen").toString();
        for (const QJsonValue& w : o.value("widgets").toArray()) {
            QJsonObject widget = w.toObject();
            if (widget.value("name").toString() != "screen") continue;
            run.home = widget.value("kind").toString() == "Home";
            QJsonObject r = widget.value("rect").toObject();
            run.area = QRect(r.value("x").toInt(), r.value("y").toInt(), r.value("width").toInt(),
                             r.value("height").toInt());
        }
    }
    // A missing picture stays null through the conversion. RGB32 has no alpha, so the comparison
    // sees colours alone.
    run.shot = QImage(png).convertToFormat(QImage::Format_RGB32);
    return run;
}

// Pixels that differ between two pictures inside one rectangle.
int differing(const QImage& a, const QImage& b, QRect in) {
    // There is no tolerance: a pixel counts once if any channel differs. QRect's bottom() and
    // right() lie inside the rectangle, hence <=: top 0 and height 200 cover rows 0 to 199. The
    // rectangle must lie within both pictures.
    int n = 0;
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

} // namespace

// Qt Test runs initTestCase first, and a skip or failure there keeps the other tests from running.
// They all share the one unpacked root, and each _data slot supplies the rows for the test of the
// same name.
class InstallTest : public QObject {
    Q_OBJECT
    QTemporaryDir scratch_;
    // The package's files are under usr in this folder.
    QString root_;

  private slots:
    void initTestCase() {
        QFileInfo deb(DEB_PATH);
        if (!deb.exists()) QSKIP("no package at " DEB_PATH ": run make package");
        // The packaged app is later compared pixel by pixel with the build-tree one, so a stale
        // package could fail for changes it never held.
        if (deb.lastModified() < QFileInfo(APP_PATH).lastModified())
            QSKIP("the package is older than the app it should hold: run make package");
        // Checked before root_ is built from it: with an empty root, the paths below would name
        // the machine's own /usr.
        QVERIFY(scratch_.isValid());
        root_ = scratch_.filePath("root");
        int code = -1;
        // Only extracts the files: nothing is installed, and the package's scripts don't run.
        run_tool("dpkg", {"-x", deb.filePath(), root_}, &code);
        QCOMPARE(code, 0);
    }

    void holds_what_a_desktop_needs_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        const char* programs[] = {"bin/maralume", "bin/maralume-tool"};
        for (const char* p : programs) QTest::newRow(p) << QString(p) << true;
        const char* files[] = {
            "share/applications/pt.maralume.Maralume.desktop",
            "share/metainfo/pt.maralume.Maralume.metainfo.xml",
            "share/icons/hicolor/scalable/apps/pt.maralume.Maralume.svg",
            "share/maralume/fonts/Baloo2-ExtraBold.ttf",
            "share/maralume/fonts/Baloo2-Bold.ttf",
            "share/maralume/fonts/Baloo2-OFL.txt",
            "share/maralume/fonts/Nunito-ExtraBold.ttf",
            "share/maralume/fonts/Nunito-Bold.ttf",
            "share/maralume/fonts/Nunito-OFL.txt",
            "share/maralume/fonts/PlaywritePT.ttf",
            "share/maralume/fonts/PlaywritePT-OFL.txt",
            "share/doc/maralume/copyright",
            "share/doc/maralume/changelog.gz",
            "share/man/man1/maralume.1.gz",
        };
        for (const char* f : files) QTest::newRow(f) << QString(f) << false;
        // The modules, where the installed app looks for them.
        for (const char* m : {"libmaralume-net.so", "libmaralume-svg.so", "libmaralume-speech.so"})
            QTest::newRow(m) << QString(MODULES_DIR) + "/" + m << false;
    }
    void holds_what_a_desktop_needs() {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        // Every path in the rows is relative to usr, MODULES_DIR included.
        QFileInfo file(root_ + "/usr/" + path);
        QVERIFY2(file.isFile(), qPrintable(path + " is missing"));
        // Works both ways: a program without its execute bit fails, and so does a data file that
        // has one.
        QCOMPARE(file.isExecutable(), executable);
        QVERIFY(file.size() > 0);
    }

    // The Depends row for fonts-noto-color-emoji below is the other half of this check.
    void emoji_font_comes_from_its_own_package() {
        QVERIFY(!QFileInfo::exists(root_ + "/usr/share/maralume/fonts/NotoColorEmoji.ttf"));
    }

    // The field matters as well as the name: apt can leave out what is under Recommends, but not
    // what is under Depends.
    void pulls_in_what_it_loads_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("package");
        QTest::newRow("colour emoji") << "Depends"
                                      << "fonts-noto-color-emoji";
        QTest::newRow("qt widgets") << "Depends"
                                    << "libqt6widgets6";
        QTest::newRow("qt svg") << "Depends"
                                << "libqt6svg6";
        // For the download module, which the app loads itself.
        QTest::newRow("qt network") << "Depends"
                                    << "libqt6network6";
        QTest::newRow("qt speech") << "Depends"
                                   << "libqt6texttospeech6";
        QTest::newRow("speech service") << "Recommends"
                                        << "speech-dispatcher";
        QTest::newRow("voice") << "Recommends"
                               << "espeak-ng";
        QTest::newRow("qt speech plug-in") << "Recommends"
                                           << "qt6-speech-speechd-plugin";
    }
    void pulls_in_what_it_loads() {
        QFETCH(QString, field);
        QFETCH(QString, package);
        // Asked of the .deb itself, since dpkg -x doesn't unpack the control fields.
        QString value = run_tool("dpkg-deb", {"-f", DEB_PATH, field});
        QStringList names;
        for (const QString& entry : value.split(',', Qt::SkipEmptyParts))
            names << entry.trimmed().section(' ', 0, 0);
        // Names are compared whole, with the version bound cut off: "libfoo (>= 1.0)" counts as
        // "libfoo".
        QVERIFY2(names.contains(package), qPrintable(field + ": " + value.trimmed()));
    }

    // A version bump must reach the metainfo's release list and the changelog
    // as well as the package.
    void every_version_is_the_packages() {
        QString version = run_tool("dpkg-deb", {"-f", DEB_PATH, "Version"}).trimmed();
        // Without this, an empty version would match a metainfo file that lists no release.
        QVERIFY(!version.isEmpty());
        QFile metainfo(root_ + "/usr/share/metainfo/pt.maralume.Maralume.metainfo.xml");
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&metainfo);
        QString released;
        // Stops at the first release that has a version, so the newest must be listed first. With
        // none, released stays empty and the comparison fails.
        while (released.isEmpty() && !xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"release")
                released = xml.attributes().value("version").toString();
        QCOMPARE(released, version);
        QString changelog =
            run_tool("gzip", {"-dc", root_ + "/usr/share/doc/maralume/changelog.gz"});
        // The first line of a Debian changelog reads like "name (1.2) suite; urgency=low", and its
        // second word is "(1.2)".
        QCOMPARE(changelog.section('\n', 0, 0).section(' ', 1, 1), "(" + version + ")");
    }

    void installed_tool_works_alone() {
        int code = -1;
        // The explanation moves 3 from 15 to 27, which makes 30 + 12.
        QString out = run_tool(root_ + "/usr/bin/maralume-tool", {"explain", "27 + 15"}, &code);
        QCOMPARE(code, 0);
        QVERIFY2(out.contains("30 + 12 = 42"), qPrintable(out));
    }

    // The installed app must draw its title exactly as the build-tree app
    // does; the same binary with no fonts beside it must not, or the
    // comparison would not show that the package's fonts were used.
    void installed_app_shows_home_in_its_fonts() {
        Run installed = drive(root_ + "/usr/bin/maralume", scratch_.filePath("installed"));
        Run built = drive(APP_PATH, scratch_.filePath("built"));
        QString bare_app = scratch_.filePath("bare/usr/bin/maralume");
        // QFile::copy makes no folders, so the path has to exist first. The copy keeps the file's
        // permissions and can be run.
        QVERIFY(QDir().mkpath(QFileInfo(bare_app).path()));
        QVERIFY(QFile::copy(root_ + "/usr/bin/maralume", bare_app));
        Run bare = drive(bare_app, scratch_.filePath("bare"));

        for (const Run* r : {&installed, &built, &bare}) {
            QVERIFY(r->home);
            QVERIFY(!r->shot.isNull());
        }
        QCOMPARE(installed.screen, built.screen);
        // differing() reads both pictures at the same coordinates, and the title is clipped to the
        // built one only, so the sizes must match first.
        QCOMPARE(installed.shot.size(), built.shot.size());
        QCOMPARE(bare.shot.size(), built.shot.size());
        // The title is the top of the home screen.
        QRect title = built.area;
        // At most the top 200 rows of the screen's area, then cut to what the picture holds.
        title.setHeight(std::min(title.height(), 200));
        title &= built.shot.rect();
        QVERIFY(!title.isEmpty());
        QCOMPARE(differing(installed.shot, built.shot, title), 0);
        // More than one pixel in a hundred must differ, so a few stray ones don't count as another
        // font: a title of 1000 by 200 needs over 2000.
        QVERIFY(differing(bare.shot, built.shot, title) > title.width() * title.height() / 100);
    }
};

// No GUI application is needed here: the windows belong to the child processes, and QImage works
// without one.
QTEST_GUILESS_MAIN(InstallTest)
#include "install_test.moc"
