/*
 * Runs the built program as a separate process with --gallery and compares the size of the two
 * picture sheets it writes with sheets drawn in this process.
 */
#include "ui/pics.h"
#include "ui/picture_sheets.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class GalleryPicsTest : public QObject {
    Q_OBJECT
  private slots:
    void app_writes_both_contact_sheets() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString out = dir.filePath("sheets");
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Keeps the run's data inside the temporary folder, away from the user's own.
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        app.setProcessEnvironment(env);
        app.start(APP_PATH, {"--gallery", out});
        // Also false when the program could not be started.
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitCode(), 0);
        for (int px : {110, 52}) {
            QImage sheet(out + QString("/pictures_%1.png").arg(px));
            QVERIFY(!sheet.isNull());
            QCOMPARE(sheet.size(), Pics::contact_sheet(px).size());
            // Room for every picture at its size.
            QVERIFY(sheet.width() * sheet.height() >= 166 * px * px);
        }
    }
};

QTEST_MAIN(GalleryPicsTest)
#include "gallery_pics_test.moc"
