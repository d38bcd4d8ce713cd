// The children of a shared device on screen: the choosing screen, the way
// back to it from home, and the copies the parents area refuses.
#include "core/app.h"
#include "core/children.h"
#include "core/clock.h"
#include "platform/file_dialog.h"
#include "tests/support/on_screen.h"
#include "ui/host/main.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// Tests fill App first and call show() afterwards, because the starting screen depends on how many
// children the store holds.
class ChildrenScreenTest : public QObject, public OnScreen {
    Q_OBJECT

    QList<QAbstractButton*> buttons(const QString& name) {
        // An empty list is a valid result: tests use it to prove that a button is not on show.
        // Buttons hidden themselves or through a parent below the window are left out.
        QList<QAbstractButton*> out;
        for (auto* b : main->_host()->findChildren<QAbstractButton*>(name))
            if (b->isVisibleTo(main.get())) out << b;
        return out;
    }
    void press(const QString& name) {
        QList<QAbstractButton*> found = buttons(name);
        // A miss ends the helper here, because first() must not be called on an empty list.
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        found.first()->click();
        // Lets the work queued by the click run before the caller reads the new screen.
        QApplication::processEvents();
    }
    QString notice() {
        // A missing label gives an empty string, which is how the last check below sees that the
        // notice is gone.
        auto* l = main->_host()->findChild<QLabel*>("Notice");
        return l ? l->text() : QString();
    }
    // The copy at path offered to "Repor uma cópia" through the file dialog.
    void restore_from(const QString& path) {
        // The press has to come first: it opens the dialog that the next two lines look for and
        // answer.
        press("RestoreCopy");
        QVERIFY(FileDialog::current());
        QVERIFY(FileDialog::answer(path));
        QApplication::processEvents();
    }

  private slots:
    void init() {
        QVERIFY(fresh());
        Clock::set_fake(1805104800, 0);
        FileDialog::use_native(false);
    }
    void cleanup() {
        leave();
        Clock::use_system();
    }

    void one_child_starts_at_home_without_the_way_to_choose() {
        QVERIFY(show());
        QCOMPARE(main->screen_name, QString("home"));
        QVERIFY(buttons("Switch").isEmpty());
    }

    void several_children_start_on_the_choice_and_home_leads_back_to_it() {
        App.child_name = "Ana";
        App.skin = "coral";
        QVERIFY(!Children::add(App, "Rui & Zé").empty());
        QVERIFY(show());
        QCOMPARE(main->screen_name, QString("children"));
        QVERIFY(!App.counting);
        QList<QAbstractButton*> children = buttons("Child");
        QCOMPARE(children.size(), 2);
        QCOMPARE(children[0]->accessibleName(), QString("Ana"));
        QCOMPARE(children[1]->accessibleName(), QString("Rui & Zé"));
        // Qt reads a single & in a button's text as a shortcut mark, so the shown name doubles it,
        // while the accessible name keeps it as typed.
        QCOMPARE(children[1]->text(), QString("Rui && Zé"));
        children[0]->click();
        QApplication::processEvents();
        QCOMPARE(main->screen_name, QString("home"));
        QCOMPARE(App.child_name, "Ana");
        QCOMPARE(buttons("Switch").value(0)->accessibleName(), QString("Ana · Trocar de criança"));
        press("Switch");
        QCOMPARE(main->screen_name, QString("children"));
    }

    void copies_from_a_newer_app_or_with_a_broken_photo_are_refused() {
        App.child_name = "Ana";
        App.shells = 12;
        QVERIFY(show());
        main->show_parents();
        QApplication::processEvents();
        QTemporaryDir files;
        // Both copies carry the name X, so a copy that was applied even in part would show as a
        // changed child_name.
        const struct {
            const char* name;
            const char* text;
            const char* line;
        } rows[] = {
            {"newer.json", R"({"maralume_backup": 2, "progress": {"name": "X"}})",
             "Esta cópia vem de uma versão mais recente da app. Atualize a app e tente outra vez."},
            {"photo.json",
             R"({"maralume_backup": 1, "progress": {"name": "X"}, "goal_photo": "aGVsbG8="})",
             "Este ficheiro não é uma cópia do Maralume que a app consiga ler."},
        };
        for (const auto& row : rows) {
            QFile f(files.filePath(row.name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(row.text);
            // Closing writes out the buffered text before the app opens the file.
            f.close();
            restore_from(f.fileName());
            QCOMPARE(main->screen_name, QString("parents"));
            QCOMPARE(notice(), QString::fromUtf8(row.line));
            // A refusal must leave the running progress alone: still Ana, still 12 shells.
            QCOMPARE(App.child_name, "Ana");
            QCOMPARE(App.shells, 12);
        }
        // The line shows once: the next build of the area is without it.
        main->show_parents();
        QApplication::processEvents();
        QCOMPARE(notice(), QString());
    }
};

QTEST_MAIN(ChildrenScreenTest)
#include "children_screens_test.moc"
