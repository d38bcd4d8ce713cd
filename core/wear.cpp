/*
 * Keeps the wardrobe as one fixed table and answers questions about an id by scanning it from the
 * top, so an unknown id yields a fallback value and not an error.
 */
#include "core/wear.h"

namespace Wear {

// Ids must stay unique, since the first match wins and a later duplicate would never be found.
// Each slot is one of those in SLOTS: "laco" goes on the head, "gravata" on the neck.
const std::vector<Item> ITEMS = {
    {"coroa", "Coroa", "head"},
    {"pirata", "Chapéu de pirata", "head"},
    {"cartola", "Cartola", "head"},
    {"bone", "Boné", "head"},
    {"praia", "Chapéu de palha", "head"},
    {"gorro", "Gorro", "head"},
    {"chef", "Chapéu de cozinheiro", "head"},
    {"festa", "Chapéu de festa", "head"},
    {"laco", "Laço", "head"},
    {"flor", "Flor", "head"},
    {"tiara", "Tiara de estrelas", "head"},
    {"auscultadores", "Auscultadores", "head"},
    {"oculos", "Óculos", "face"},
    {"oculos_sol", "Óculos de sol", "face"},
    {"bigode", "Bigode", "face"},
    {"mascara", "Máscara de mergulho", "face"},
    {"cachecol", "Cachecol", "neck"},
    {"gravata", "Laço ao pescoço", "neck"},
    {"medalha", "Medalha", "neck"},
    {"peixe", "Peixinho", "friend"},
    {"caranguejo", "Caranguejo", "friend"},
    {"estrela", "Estrela-do-mar", "friend"},
    {"cavalo", "Cavalo-marinho", "friend"},
    {"tartaruga", "Tartaruga", "friend"},
};

namespace {
// The pointer refers into ITEMS, which is constant, so it stays good while the table exists.
const Item* find(const std::string& id) {
    for (const auto& i : ITEMS)
        if (i.id == id) return &i;
    return nullptr;
}
} // namespace

bool is_item(const std::string& id) {
    return find(id) != nullptr;
}

std::string item_name(const std::string& id) {
    const Item* i = find(id);
    return i ? i->name : "?";
}

std::string slot_of(const std::string& id) {
    const Item* i = find(id);
    return i ? i->slot : "";
}

} // namespace Wear
