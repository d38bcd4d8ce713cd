#pragma once
// The visual vocabulary that the rules need without Qt: palette, subject
// colours, measures, text scale, the right/wrong switch, the year looks and the
// skins table. The drawing half lives in ui/.
#include <string>
#include <vector>

namespace Design {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};
Colour hex(const std::string& text);
std::string to_hex(const Colour& c);
Colour darken(const Colour& c, double k);
Colour lighten(const Colour& c, double k);
Colour with_alpha(const Colour& c, double a);

inline const std::string MAR = "#135b8c";
inline const std::string MAR_FUNDO = "#0b3f66";
inline const std::string MAR_CLARO = "#d3e7f4";
inline const std::string PAPEL = "#ffffff";
inline const std::string TINTA = "#1e2433";
inline const std::string SOL = "#ffd94d";
inline const std::string POLVO = "#ff7d6b";
inline const std::string POLVO_SOMBRA = "#e8604f";
inline const std::string POLVO_LUZ = "#ff9a8a";
inline const std::string BOCHECHA = "#ff5f7a";
inline const std::string ABISMO = "#082c49";
inline const std::string PRAIA = "#9be0f0";
inline const std::string PRAIA_FUNDO = "#5cc3e3";
inline const std::string RECIFE = "#1f78b0";
inline const std::string AREIA = "#e8c98f";
inline const std::string CONCHA = "#ffb3a7";

inline const std::string CERTO_NORMAL = "#40b35a";
inline const std::string ERRADO_NORMAL = "#e65a4d";
inline const std::string CERTO_DALTONICO = "#2f86d6";
inline const std::string ERRADO_DALTONICO = "#f08a1c";
// Process-wide right and wrong colours, switched by apply_access; read them at
// the moment of styling or drawing.
extern std::string CERTO;
extern std::string ERRADO;

// Subject colour, PAPEL for an unknown subject.
std::string subject_colour(const std::string& subject);
struct SubjectColour {
    std::string id, colour;
};
extern const std::vector<SubjectColour> SUBJECT;

constexpr int RAIO = 32;
constexpr int SOMBRA = 8;
constexpr int MARGEM = 32;
constexpr int ESPACO = 24;

inline const std::vector<double> TEXT_SCALES = {1.0, 1.15, 1.3};
extern double text_scale;
// size × text_scale, rounded half away from zero.
int fs(int size);
void apply_access(int text_size, bool colorblind);

struct Look {
    std::string name;
    std::string top, bottom, ink;
    int question, answer;
    bool grid, dots, pictures;
    std::string octopus;
    bool why;
    bool listen_big;
};
extern const std::vector<Look> YEARS;
const Look& year(int y);

struct Skin {
    std::string id, name, main, shade, light;
    int price;
};
extern const std::vector<Skin> SKINS;
// The skin's row; "coral" for an id not in the table.
const Skin& skin(const std::string& id);
bool is_skin(const std::string& id);

} // namespace Design
