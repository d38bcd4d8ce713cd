// Shells, chests and the wardrobe: earning, counting and spending shells and
// changing what the octopus wears.
#include "core/app.h"

#include "core/clock.h"
#include "core/design.h"
#include "core/random.h"
#include "core/wear.h"

#include <algorithm>

namespace {
bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
} // namespace

// Earned shells and spent shells are kept apart: 50 earned and 20 spent leave 30. Buying therefore
// lowers neither the level nor the progress towards a chest.
long long Store::wallet() const {
    return std::max(0LL, shells - spent);
}

// Items bought are in owned as well as in bought, so they are left out of the count here.
int Store::chests_opened() const {
    return static_cast<int>(std::count_if(
        owned.begin(), owned.end(), [&](const std::string& id) { return !contains(bought, id); }));
}

namespace {
bool owns_every_item(const std::vector<std::string>& owned) {
    return std::all_of(Wear::ITEMS.begin(), Wear::ITEMS.end(),
                       [&](const Wear::Item& item) { return contains(owned, item.id); });
}
} // namespace

// Chests follow the shells earned, never the wallet: the n-th chest opens at
// n × CHEST_EVERY earned, and only items won from chests move that mark.
bool Store::chest_ready() const {
    if (owns_every_item(owned)) return false;
    // After two chests the third needs 3 × CHEST_EVERY. Widening before the product keeps it from
    // overflowing an int.
    return shells >= static_cast<long long>(chests_opened() + 1) * CHEST_EVERY;
}

// Zero means either that a chest is ready or that no item is left to win; chest_ready tells which.
long long Store::shells_to_chest() const {
    if (owns_every_item(owned)) return 0;
    return std::max(0LL, static_cast<long long>(chests_opened() + 1) * CHEST_EVERY - shells);
}

std::string Store::open_chest() {
    if (!chest_ready()) return "";
    std::vector<const Wear::Item*> left;
    for (const auto& item : Wear::ITEMS)
        if (!contains(owned, item.id)) left.push_back(&item);
    // There is something to pick, because chest_ready is false once every item is owned.
    const Wear::Item* won = Random::rng().pick(left);
    owned.push_back(won->id);
    // The prize is put on at once, in place of whatever was worn in that slot.
    wearing[won->slot] = won->id;
    save();
    return won->id;
}

// Gives one shell for a tracing until the day's limit is reached, then returns false and saves
// nothing.
bool Store::trace_shell() {
    Record& day = _day(Clock::local_date());
    const long long traced = Rec::int_at(day, "traced");
    if (traced >= TRACE_SHELLS_A_DAY) return false;
    day["traced"] = traced + 1;
    shells = Rec::sum(shells, 1);
    save();
    return true;
}

// "coral" belongs to everyone without being stored, so it cannot be bought either.
bool Store::has_item(const std::string& id) const {
    return id == "coral" || contains(owned, id) || contains(bought, id);
}

// All refusals come before the first change, so a failed purchase leaves the store as it was.
bool Store::buy(const std::string& id) {
    const int price = price_of(id);
    if (price < 0 || has_item(id) || wallet() < price) return false;
    spent += price;
    bought.push_back(id);
    if (Wear::is_item(id)) {
        // An item goes into both lists: owned makes it wearable, bought keeps it from counting as
        // a chest. A skin goes into bought only.
        owned.push_back(id);
        wearing[Wear::slot_of(id)] = id;
    } else {
        skin = id;
    }
    save();
    return true;
}

void Store::use_skin(const std::string& id) {
    if (!Design::is_skin(id) || !has_item(id)) return;
    skin = id;
    save();
}

// Choosing an item that is already worn takes it off; choosing another one replaces what is in its
// slot.
void Store::toggle_wear(const std::string& id) {
    if (!Wear::is_item(id) || !contains(owned, id)) return;
    const std::string slot = Wear::slot_of(id);
    auto it = wearing.find(slot);
    if (it != wearing.end() && it->second == id)
        wearing.erase(it);
    else
        wearing[slot] = id;
    save();
}
