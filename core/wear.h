#pragma once
// The octopus's wardrobe catalogue: items and the slots they go in.
#include <string>
#include <vector>

namespace Wear {

inline const std::vector<std::string> SLOTS = {"friend", "neck", "face", "head"};

struct Item {
    std::string id, name, slot;
};
// In catalogue order: the order of the collection grid and of the shop.
extern const std::vector<Item> ITEMS;

bool is_item(const std::string& id);
// "?" for an id not in the catalogue.
std::string item_name(const std::string& id);
// "" for an id not in the catalogue.
std::string slot_of(const std::string& id);

} // namespace Wear
