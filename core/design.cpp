/*
 * Turns colour texts into numbers and back, and looks up subjects, years and skins in tables, with
 * a fallback for what a table lacks. apply_access sets the process-wide CERTO, ERRADO and
 * text_scale; fs() reads the scale at each call, so sizes worked out earlier keep the old one.
 */
#include "core/design.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Design {

std::string CERTO = CERTO_NORMAL;
std::string ERRADO = ERRADO_NORMAL;
double text_scale = 1.0;

// A text of another length, such as "#fff", gives opaque black. "#ff7d6b" gives r = 1, g = 125 /
// 255 and b = 107 / 255.
Colour hex(const std::string& text) {
    Colour c;
    unsigned v = 0;
    if (text.size() == 7 && text[0] == '#' && std::sscanf(text.c_str() + 1, "%6x", &v) == 1) {
        c.r = ((v >> 16) & 0xff) / 255.0;
        c.g = ((v >> 8) & 0xff) / 255.0;
        c.b = (v & 0xff) / 255.0;
    }
    return c;
}

std::string to_hex(const Colour& c) {
    // The clamp keeps each channel to two digits, so the text and its ending zero just fit the 8
    // bytes. 0.5 becomes 128, written 80.
    auto ch = [](double x) { return static_cast<int>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
    return buf;
}

Colour darken(const Colour& c, double k) {
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
}

// k is the share of the way to white: 0.5 with k = 0.2 gives 0.6. Alpha stays.
Colour lighten(const Colour& c, double k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

Colour with_alpha(const Colour& c, double a) {
    return {c.r, c.g, c.b, a};
}

const std::vector<SubjectColour> SUBJECT = {
    {"math", "#f99a33"},    {"portuguese", "#e64d73"}, {"science", "#4db366"},
    {"english", "#7373e6"}, {"extra", "#36b5a8"},
};

std::string subject_colour(const std::string& subject) {
    for (const auto& s : SUBJECT)
        if (s.id == subject) return s.colour;
    return PAPEL;
}

int fs(int size) {
    // At scale 1.15 a size of 25 is 28.75 and becomes 29.
    return static_cast<int>(std::round(static_cast<double>(size) * text_scale));
}

void apply_access(int text_size, bool colorblind) {
    int i = std::clamp(text_size, 0, static_cast<int>(TEXT_SCALES.size()) - 1);
    text_scale = TEXT_SCALES[static_cast<std::size_t>(i)];
    CERTO = colorblind ? CERTO_DALTONICO : CERTO_NORMAL;
    ERRADO = colorblind ? ERRADO_DALTONICO : ERRADO_NORMAL;
}

// year() clamps to 1 to 4 and uses that as the position, so the rows must stay in year order.
const std::vector<Look> YEARS = {
    {"praia", PRAIA, PRAIA_FUNDO, TINTA, 60, 56, true, true, true, "bubble", false, true},
    {"recife", RECIFE, MAR, PAPEL, 56, 50, true, true, true, "side", false, true},
    {"mar aberto", MAR, MAR_FUNDO, PAPEL, 52, 44, false, false, false, "side", false, false},
    {"fundo do mar", MAR_FUNDO, ABISMO, PAPEL, 44, 38, false, false, false, "small", true, false},
};

const Look& year(int y) {
    return YEARS[static_cast<std::size_t>(std::clamp(y, 1, 4) - 1)];
}

// The first row must stay coral, because skin() falls back to it.
const std::vector<Skin> SKINS = {
    {"coral", "Coral", POLVO, POLVO_SOMBRA, POLVO_LUZ, 0},
    {"azul", "Azul", "#4d9de0", "#3a7fbf", "#7cb9ec", 40},
    {"verde", "Verde", "#4fbf7a", "#3a9e61", "#7fd6a0", 40},
    {"roxo", "Roxo", "#9a7ae6", "#7c5cc9", "#b9a1f0", 60},
    {"rosa", "Cor-de-rosa", "#f07fb3", "#d6639a", "#f5a3c9", 60},
    {"dourado", "Dourado", "#f2c230", "#d4a316", "#f7d96b", 150},
};

const Skin& skin(const std::string& id) {
    for (const auto& s : SKINS)
        if (s.id == id) return s;
    return SKINS.front();
}

bool is_skin(const std::string& id) {
    return std::any_of(SKINS.begin(), SKINS.end(), [&](const Skin& s) { return s.id == id; });
}

} // namespace Design
