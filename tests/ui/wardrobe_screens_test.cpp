// The chest, the collection and the shop, on the real controller with its
// delays in the test's hands.
#include "core/app.h"
#include "core/design.h"
#include "core/speech.h"
#include "core/wear.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_store.h"
#include "ui/figures/chest.h"
#include "ui/figures/octopus.h"
#include "ui/host/main.h"
#include "ui/look.h"
#include "ui/screens/chest.h"
#include "ui/screens/shop.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// Asks isVisibleTo(root) and not isVisible(), so a label counts when it would show along with
// root, whether or not root itself is on the screen.
QStringList labels(QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root)) out << l->text();
    return out;
}

// Finds a button by the value of a dynamic property, such as "item" or "shop", and gives null when
// none matches. A button without the property reads as an empty string, so value must not be
// empty.
QPushButton* tagged(QWidget* root, const char* tag, const QString& value) {
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->property(tag).toString() == value) return b;
    return nullptr;
}

// The latest thing spoken, or a null string when nothing was said.
QString said(const FakeSpeech& fake) {
    return fake.said.empty() ? QString() : QString::fromStdString(fake.said.back().text);
}

} // namespace

// Each test sets the counts it needs in App, opens a screen through main, presses buttons found by
// name or tag, and then checks App, the saved file, the speech and the widgets. App is shared by
// the tests, so they count on init() for a fresh start. Delays pass only when a test advances
// timers.
class WardrobeScreensTest : public QObject, public OnScreen {
    Q_OBJECT

    QWidget* screen() { return main->screen(); }
    // Searches the current screen on each call, so it finds the new widgets after a press has led
    // elsewhere. It gives null when there is no such button, which several tests use as their
    // check; line() below needs its label to exist.
    QPushButton* named(const QString& name) { return screen()->findChild<QPushButton*>(name); }
    QString line(const QString& name) { return screen()->findChild<QLabel*>(name)->text(); }
    QScrollBar* bar() { return main->_scroll()->verticalScrollBar(); }

  private slots:
    // Test mode makes QStandardPaths point to separate folders, away from the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt Test runs this before each test function, and cleanup() after each one. If a check in
    // here fails, the test function itself is not run.
    void init() {
        QVERIFY(fresh());
        QVERIFY(show(1200));
    }

    void cleanup() { leave(); }

    // ---- the chest -----------------------------------------------------------

    void the_chest_counts_every_shell_gathered() {
        // With 40 of the 60 shells spent, the chest must still say 60: it counts what was
        // gathered, not what is left to spend.
        App.shells = 60;
        App.spent = 40;
        main->show_chest();
        QCOMPARE(main->screen_name, QString("chest"));
        QCOMPARE(line("Gathered"), QString("Juntaste 60 conchas!"));
        QCOMPARE(said(fake), QString("Juntaste 60 conchas! Abre o baú."));
    }

    void opening_reveals_the_piece_after_a_pause() {
        App.shells = 20;
        main->show_chest();
        named("Open")->click();
        // The piece is owned, worn and saved at the press itself, before the pause; only the
        // telling waits.
        QCOMPARE(App.owned.size(), std::size_t(1));
        const std::string item = App.owned[0];
        QCOMPARE(App.wearing[Wear::slot_of(item)], item);
        QVERIFY(store->saved_file()["owned"].size() == 1);
        QApplication::processEvents();
        // A button counts as gone whether it was deleted or just hidden.
        for (const char* gone : {"Open", "Later"})
            QVERIFY(!named(gone) || !named(gone)->isVisibleTo(screen()));
        QVERIFY(!screen()->findChild<QLabel*>("Won"));
        QCOMPARE(screen()->findChild<Wear::Chest*>()->preview()->only, item);

        // Moves the test's clock by exactly the length of the pause, without any real waiting.
        timers.advance(ChestScreen::REVEAL_MS);
        const QString won =
            QString("Ganhaste: %1!").arg(QString::fromStdString(Wear::item_name(item)));
        QCOMPARE(line("Won"), won);
        QCOMPARE(said(fake), won);
        auto* octopus = screen()->findChildren<Design::Octopus*>("Octopus").last();
        QCOMPARE(octopus->face, std::string("acertou"));
        QCOMPARE(octopus->wear.at(Wear::slot_of(item)), item);
        QVERIFY(named("Home")->property("nav_back").toBool());
        // Lets calls with no delay and pending layout work run before the button's position is
        // read.
        timers.advance(0);
        QApplication::processEvents();
        // The button's rectangle is mapped into the viewport's coordinates; lying wholly inside it
        // means Home can be reached without scrolling.
        QRect home(named("Home")->mapTo(main->_scroll()->viewport(), QPoint()),
                   named("Home")->size());
        QVERIFY(main->_scroll()->viewport()->rect().contains(home));
        named("SeeCollection")->click();
        QCOMPARE(main->screen_name, QString("collection"));
    }

    void leaving_within_the_pause_drops_the_reveal() {
        App.shells = 20;
        main->show_chest();
        named("Open")->click();
        main->show_home();
        // The pause runs out while the home screen is up, so a reveal still waiting would fire
        // here.
        timers.advance(ChestScreen::REVEAL_MS);
        QCOMPARE(main->screen_name, QString("home"));
        QVERIFY(!screen()->findChild<QLabel*>("Won"));
        QCOMPARE(App.owned.size(), std::size_t(1)); // the piece stays won
    }

    void a_chest_no_longer_ready_gives_nothing() {
        App.shells = 20;
        main->show_chest();
        // The 20 shells pay for one chest, and with one piece owned that chest counts as opened.
        // The Open button was drawn before this, so the press itself has to check again.
        App.owned = {"coroa"}; // opened elsewhere meanwhile
        named("Open")->click();
        QCOMPARE(main->screen_name, QString("home"));
        QCOMPARE(App.owned.size(), std::size_t(1));
    }

    // ---- the collection ---------------------------------------------------------

    void with_nothing_owned_every_cell_is_a_question_mark() {
        // The chest needs 20 shells, so 7 leave the 13 that the tally below names.
        App.shells = 7;
        main->show_collection();
        QCOMPARE(line("How"),
                 QString("Cada resposta certa dá uma concha. Com 20 conchas abres o baú!"));
        int cells = 0;
        for (const auto& item : Wear::ITEMS) {
            QPushButton* b = tagged(screen(), "item", QString::fromStdString(item.id));
            QVERIFY(b);
            QCOMPARE(b->text(), QString("?"));
            QVERIFY(!b->isEnabled());
            ++cells;
        }
        QCOMPARE(cells, 24);
        QCOMPARE(line("Tally"), QString("0 de 24 · faltam 13 conchas para o baú"));
        QVERIFY(!named("OpenChest"));
        named("Shop")->click();
        QCOMPARE(main->screen_name, QString("shop"));
    }

    void a_press_puts_a_piece_on_and_keeps_the_place() {
        App.owned = {"coroa", "cachecol"};
        App.shells = 60; // two chests opened, the third ready
        // The lower window makes the collection taller than its view, so that there is something
        // to scroll.
        main->resize(Main::WIDTH, 900);
        main->show_collection();
        // The range is known only after the layout has run, so this keeps trying while events are
        // handled. Setting 300 earlier would be cut down to the old maximum.
        QTRY_VERIFY(bar()->maximum() > 300);
        bar()->setValue(300);
        QCOMPARE(line("How"), QString("Toca num prémio para o polvo o usar."));
        QCOMPARE(line("Tally"), QString("2 de 24 · o baú está pronto!"));
        QVERIFY(named("OpenChest"));
        QPushButton* crown = tagged(screen(), "item", "coroa");
        QCOMPARE(crown->toolTip(), QString("Coroa"));
        crown->click();
        QCOMPARE(App.wearing["head"], std::string("coroa"));
        QCOMPARE(main->screen_name, QString("collection"));
        QCOMPARE(said(fake), QString("Coroa"));
        // The place is checked only after the calls with no delay have run. The buttons are looked
        // up anew from here on instead of through crown, so the test does not depend on the old
        // button outliving the press.
        timers.advance(0);
        QCOMPARE(bar()->value(), 300);
        QVERIFY(tagged(screen(), "item", "coroa")->property("worn").toBool());
        QCOMPARE(screen()->findChild<Design::Octopus*>("Octopus")->wear.at("head"),
                 std::string("coroa"));
        // A second press on a worn piece takes it off, and the slot is removed from the map, not
        // left with an empty value.
        tagged(screen(), "item", "coroa")->click();
        QVERIFY(!App.wearing.count("head"));
    }

    void with_every_piece_owned_only_the_count_shows() {
        for (const auto& item : Wear::ITEMS) App.owned.push_back(item.id);
        // 24 pieces at 20 shells each, 480 in all: every chest is paid for and none is left to
        // open, so the tally drops its part about the chest.
        App.shells = 24 * 20;
        main->show_collection();
        QCOMPARE(line("Tally"), QString("24 de 24"));
        main->show_shop();
        QVERIFY(!labels(screen()).contains("Coisas para vestir"));
        for (const auto& item : Wear::ITEMS)
            QVERIFY(!tagged(screen(), "shop", QString::fromStdString(item.id)));
    }

    // ---- the shop ---------------------------------------------------------------

    void a_colour_too_dear_says_what_is_missing() {
        // The blue costs 40 shells, so 30 leave 10 missing: Buy shows that number and stays
        // disabled.
        App.shells = 30;
        main->show_shop();
        QCOMPARE(line("ShopInfo"),
                 QString("Toca numa coisa para a experimentar. Paga-se só com conchas!"));
        QVERIFY(!named("Buy"));
        tagged(screen(), "shop", "azul")->click();
        QCOMPARE(main->screen_name, QString("shop"));
        QCOMPARE(line("ShopInfo"), QString("Azul: 40 conchas."));
        QCOMPARE(said(fake), QString("Azul: 40 conchas."));
        QCOMPARE(named("Buy")->text(), QString("Faltam 10 conchas"));
        QVERIFY(!named("Buy")->isEnabled());
        // Tried on, not bought.
        QCOMPARE(screen()->findChild<Design::Octopus*>("Octopus")->skin, std::string("azul"));
        QCOMPARE(App.skin, std::string("coral"));
    }

    void an_owned_colour_is_taken_into_use_at_once() {
        App.shells = 100;
        App.bought = {"verde"};
        App.spent = 40;
        // Opens with a colour that is not owned already picked, so that the press on an owned one
        // also has a pick to clear.
        main->show_shop("azul");
        tagged(screen(), "shop", "verde")->click();
        QCOMPARE(App.skin, std::string("verde"));
        QCOMPARE(store->saved_file()["skin"].get<std::string>(), std::string("verde"));
        QCOMPARE(said(fake), QString("Verde"));
        QVERIFY(!named("Buy")); // nothing picked any more
        main->show_home();
        QCOMPARE(screen()->findChild<Design::Octopus*>()->skin, std::string("verde"));
    }

    void buying_a_piece_puts_it_on() {
        // The hat costs 50 of the 60 shells, which leaves the 10 that wallet() must give. Before
        // the purchase the octopus is only trying it on; afterwards the same slot must come from
        // what is really worn.
        App.shells = 60;
        main->show_shop("cartola");
        QCOMPARE(screen()->findChild<Design::Octopus*>("Octopus")->wear.at("head"),
                 std::string("cartola"));
        QCOMPARE(named("Buy")->text(), QString("Comprar por 50 conchas"));
        named("Buy")->click();
        QCOMPARE(said(fake), QString("Boa escolha! Cartola."));
        QVERIFY(App.has_item("cartola"));
        QCOMPARE(App.wallet(), 10);
        QCOMPARE(line("ShopInfo"),
                 QString("Toca numa coisa para a experimentar. Paga-se só com conchas!"));
        QVERIFY(!tagged(screen(), "shop", "cartola")); // no longer for sale
        QCOMPARE(screen()->findChild<Design::Octopus*>("Octopus")->wear.at("head"),
                 std::string("cartola"));
        main->show_collection();
        QVERIFY(tagged(screen(), "item", "cartola")->property("worn").toBool());
    }

    void a_refused_purchase_changes_and_says_nothing() {
        App.shells = 60;
        main->show_shop("cartola");
        // Clears what was said on opening, so that anything left at the end was said by the
        // refused purchase.
        fake.said.clear();
        // The wallet is now 60 less 20, or 40, under the price of 50. The button was drawn
        // enabled, so the purchase has to check the wallet itself and leave spent at 20.
        App.spent = 20; // the wallet fell short since the button was drawn
        named("Buy")->click();
        QVERIFY(!App.has_item("cartola"));
        QCOMPARE(App.spent, 20);
        QVERIFY(fake.said.empty());
        QCOMPARE(main->screen_name, QString("shop"));
    }

    void shop_texts() {
        // Only azul is listed as bought, yet coral must count as owned too: it is the colour worn
        // from the start. The same functions serve colours and pieces to wear.
        App.bought = {"azul"};
        QCOMPARE(Shop::_item_name("rosa"), QString("Cor-de-rosa"));
        QCOMPARE(Shop::_item_name("coroa"), QString("Coroa"));
        QCOMPARE(Shop::_shop_line(App, "azul"), QString("Azul: já é teu!"));
        QCOMPARE(Shop::_shop_line(App, "coral"), QString("Coral: já é teu!"));
        QCOMPARE(Shop::_shop_line(App, "dourado"), QString("Dourado: 150 conchas."));
        QCOMPARE(Shop::_shop_line(App, "coroa"), QString("Coroa: 50 conchas."));
    }
};

QTEST_MAIN(WardrobeScreensTest)
#include "wardrobe_screens_test.moc"
