/*
 * Checks the wardrobe table by counting its items per slot, and checks what the lookups return for
 * ids it does not hold.
 */
#include "core/app.h"
#include "core/wear.h"

#include <gtest/gtest.h>

TEST(Wardrobe, EverySlotHoldsItsItemsAndUnknownIdsAreRefused) {
    EXPECT_EQ(Wear::ITEMS.size(), 24u);
    int per_slot[4] = {};
    for (const auto& item : Wear::ITEMS)
        for (int s = 0; s < 4; ++s)
            if (item.slot == Wear::SLOTS[static_cast<std::size_t>(s)]) ++per_slot[s];
    // An item with an unknown slot would be counted nowhere; 5 + 3 + 4 + 12 = 24 accounts for them
    // all.
    EXPECT_EQ(per_slot[0], 5);  // friend
    EXPECT_EQ(per_slot[1], 3);  // neck
    EXPECT_EQ(per_slot[2], 4);  // face
    EXPECT_EQ(per_slot[3], 12); // head
    EXPECT_EQ(Wear::item_name("nada"), "?");
    EXPECT_EQ(Wear::slot_of("nada"), "");
    struct Row {
        const char* id;
        int price;
    } rows[] = {{"coroa", 50}, {"dourado", 150}, {"coral", 0}, {"nada", -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(Store::price_of(r.id), r.price);
    }
}
