/*
 * Checks the shell economy: chests earned by total shells, items and skins bought from the wallet,
 * what is worn, and the daily cap on tracing. Shells earned never go down when spending; the
 * wallet is shells less spent, and chests follow the earned total alone. The number of chests
 * opened is derived from the owned items less the bought ones, so owned and bought must stay in
 * step. The tests check the saved file after several of these actions.
 */
#include "tests/support/store_test.h"

#include "core/wear.h"

#include <algorithm>
#include <set>

namespace {

using Shells = StoreTest;

TEST_F(Shells, FreshStore) {
    EXPECT_EQ(App.wallet(), 0);
    EXPECT_EQ(App.chests_opened(), 0);
    EXPECT_FALSE(App.chest_ready());
    EXPECT_EQ(App.shells_to_chest(), 20);
    EXPECT_EQ(App.skin, "coral");
    EXPECT_TRUE(App.has_item("coral"));
    EXPECT_FALSE(App.has_item("azul"));
    EXPECT_EQ(Store::price_of("coral"), 0);
}

// Chest number n needs 20 * n shells in total. After the first one at 20 shells the next is due at
// 40, so 20 are still to go.
TEST_F(Shells, ChestsFollowShellsEarned) {
    App.shells = 19;
    EXPECT_FALSE(App.chest_ready());
    EXPECT_EQ(App.shells_to_chest(), 1);
    EXPECT_EQ(App.open_chest(), "");
    EXPECT_TRUE(saved_file().is_null()) << "a refused chest saves nothing";

    App.shells = 20;
    ASSERT_TRUE(App.chest_ready());
    const std::string won = App.open_chest();
    ASSERT_TRUE(Wear::is_item(won));
    EXPECT_EQ(App.owned, std::vector<std::string>{won});
    EXPECT_EQ(App.wearing[Wear::slot_of(won)], won) << "a won item is put on at once";
    EXPECT_EQ(App.wallet(), 20) << "opening a chest costs nothing";
    EXPECT_EQ(Rec::list_of(Rec::at(saved_file(), "owned")).size(), 1u);
    EXPECT_FALSE(App.chest_ready());
    EXPECT_EQ(App.shells_to_chest(), 20);
    App.shells = 40;
    EXPECT_TRUE(App.chest_ready());
}

// Three items are owned and two of them were bought, which leaves one chest opened. The second
// chest is due at 40 shells and 110 were earned, so it is ready even with 10 in the wallet.
TEST_F(Shells, BoughtItemsDoNotMoveTheChestMark) {
    App.shells = 110;
    App.owned = {"coroa"}; // won from a chest
    ASSERT_TRUE(App.buy("oculos"));
    ASSERT_TRUE(App.buy("cachecol"));
    EXPECT_EQ(App.spent, 100);
    EXPECT_EQ(App.wallet(), 10);
    EXPECT_EQ(App.chests_opened(), 1);
    EXPECT_TRUE(App.chest_ready());
    EXPECT_EQ(App.shells_to_chest(), 0);
}

TEST_F(Shells, SpendingLeavesTheChestAlone) {
    App.shells = 55;
    App.owned = {"coroa", "pirata"};
    // Two chests opened put the next one at 60 shells, 5 away from 55. Buying takes 50 from the
    // wallet and leaves that distance alone.
    ASSERT_EQ(App.shells_to_chest(), 5);
    ASSERT_TRUE(App.buy("oculos"));
    EXPECT_FALSE(App.chest_ready());
    EXPECT_EQ(App.shells_to_chest(), 5);
    EXPECT_EQ(App.wallet(), 5);
}

TEST_F(Shells, ChestsGiveEveryItemOnceThenStop) {
    // 600 shells would pay for 30 chests, so it is the 24 items that run out. The set drops
    // repeats, so a size of 24 proves that none was given twice.
    App.shells = 20 * 30;
    std::set<std::string> won;
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(App.chest_ready()) << i;
        won.insert(App.open_chest());
    }
    EXPECT_EQ(won.size(), 24u);
    EXPECT_FALSE(App.chest_ready());
    // Here 0 means that nothing is left to win, not that a chest is waiting; ask chest_ready for
    // that.
    EXPECT_EQ(App.shells_to_chest(), 0);
    EXPECT_EQ(App.open_chest(), "");
    // Every slot holds the last item won for it.
    for (const auto& [slot, id] : App.wearing) EXPECT_EQ(Wear::slot_of(id), slot);
}

// The rows share one store and depend on their order: the wallet of 50 is spent by "coroa", so the
// last row must stay last. A refused purchase adds nothing to the bought list.
TEST_F(Shells, Buying) {
    App.shells = 100;
    App.spent = 50;
    struct Row {
        const char* name;
        std::string id;
        bool ok;
    } rows[] = {
        {"neither item nor skin", "nada", false}, {"coral is had already", "coral", false},
        {"not enough shells", "dourado", false},  {"wallet exactly the price", "coroa", true},
        {"already had", "coroa", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto bought = App.bought.size();
        EXPECT_EQ(App.buy(r.id), r.ok);
        EXPECT_EQ(App.bought.size(), bought + (r.ok ? 1 : 0));
    }
    EXPECT_EQ(App.wallet(), 0);
    EXPECT_EQ(App.wearing["head"], "coroa");
    EXPECT_EQ(Rec::int_at(saved_file(), "spent"), 100);
}

TEST_F(Shells, BuyingPutsOnAndChangesSkin) {
    App.shells = 500;
    App.owned = {"pirata"};
    App.wearing["head"] = "pirata";
    ASSERT_TRUE(App.buy("cartola"));
    EXPECT_EQ(App.wearing["head"], "cartola");
    EXPECT_EQ(App.owned, (std::vector<std::string>{"pirata", "cartola"}));
    ASSERT_TRUE(App.buy("roxo"));
    EXPECT_EQ(App.skin, "roxo");
    EXPECT_EQ(App.owned.size(), 2u) << "skins are not wardrobe items";
    EXPECT_EQ(App.bought, (std::vector<std::string>{"cartola", "roxo"}));
    // Owned holds two items and only "cartola" among the bought ones is an item: 2 - 1 = 1 chest.
    // Subtracting the skin as well would wrongly give 0.
    EXPECT_EQ(App.chests_opened(), 1);
}

TEST_F(Shells, SkinsAndWearing) {
    App.bought = {"azul"};
    App.owned = {"coroa", "pirata", "oculos"};
    App.use_skin("verde");
    EXPECT_EQ(App.skin, "coral") << "a skin the child lacks";
    App.use_skin("coroa");
    EXPECT_EQ(App.skin, "coral") << "an item is no skin";
    App.use_skin("azul");
    EXPECT_EQ(App.skin, "azul");
    EXPECT_EQ(Rec::text_at(saved_file(), "skin"), "azul");
    App.use_skin("coral");
    EXPECT_EQ(App.skin, "coral");

    App.toggle_wear("coroa");
    EXPECT_EQ(App.wearing["head"], "coroa");
    App.toggle_wear("pirata");
    EXPECT_EQ(App.wearing["head"], "pirata") << "another item of the slot swaps";
    App.toggle_wear("oculos");
    App.toggle_wear("pirata");
    // Tested with count because [] on a map would insert an empty entry for the slot.
    EXPECT_FALSE(App.wearing.count("head")) << "the worn item comes off";
    EXPECT_EQ(App.wearing["face"], "oculos");
    App.toggle_wear("cartola");
    EXPECT_FALSE(App.wearing.count("head")) << "an item not owned does nothing";
    EXPECT_EQ(Rec::map_of(Rec::at(saved_file(), "wearing")), (Record{{"face", "oculos"}}));
}

// The cap of 10 is held in the day's "traced" count, not in the shell total, so the next date
// allows more and the total goes on to 11.
TEST_F(Shells, TracingShellsAreCappedPerDay) {
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(App.trace_shell()) << i;
    EXPECT_FALSE(App.trace_shell());
    EXPECT_EQ(App.shells, 10);
    EXPECT_EQ(Rec::int_at(saved_file(), "shells"), 10);
    EXPECT_EQ(Rec::int_at(Rec::at(Rec::at(saved_file(), "days"), "2026-03-02"), "traced"), 10);
    next_day();
    EXPECT_TRUE(App.trace_shell());
    EXPECT_EQ(App.shells, 11);
}

} // namespace
