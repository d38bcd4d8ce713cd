/*
 * Turns a letter, digit or word into handwriting outlines, marks the grid cells those outlines
 * fill, and scores a child's strokes against the cells. The font is loaded on first use and kept,
 * along with a failed attempt, until set_font_file names another path. lay_out chooses a size that
 * fits the pad and runs shaping, outlines and cell filling in that order; check then needs just
 * the cells and the strokes, in the same pad coordinates. Without a font the layout comes back
 * empty, and empty cells give a default result.
 */
#include "core/trace.h"

#include "core/speech.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace Trace {

const std::vector<Set> SETS = {
    {"letras", "Letras", {"a", "e", "i", "o", "u", "p", "t", "l", "m", "n", "d", "v", "c",
                          "f", "r", "s", "b", "g", "j", "h", "z", "q", "x", "k", "w", "y"}},
    {"algarismos", "Algarismos", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    {"palavras",
     "Palavras",
     {"pai", "mãe", "avó", "sol", "lua", "mel", "casa", "gato", "pato", "bola", "polvo", "escola"}},
};

const std::vector<std::pair<std::string, std::string>> SET_NAMES = {
    {"letras", "Letras"}, {"algarismos", "Algarismos"}, {"palavras", "Palavras"}};

const std::vector<std::pair<std::string, std::string>> LETTER_NAMES = {
    {"a", "á"},       {"b", "bê"},  {"c", "cê"}, {"d", "dê"},   {"e", "é"},      {"f", "éfe"},
    {"g", "guê"},     {"h", "agá"}, {"i", "i"},  {"j", "jota"}, {"k", "capa"},   {"l", "éle"},
    {"m", "éme"},     {"n", "éne"}, {"o", "ó"},  {"p", "pê"},   {"q", "quê"},    {"r", "érre"},
    {"s", "ésse"},    {"t", "tê"},  {"u", "u"},  {"v", "vê"},   {"w", "dâblio"}, {"x", "xis"},
    {"y", "ípsilon"}, {"z", "zê"},
};

// The pointer leads into the constant table, so it stays valid while the program runs; an unknown
// id gives null.
const Set* find_set(const std::string& id) {
    for (const Set& s : SETS)
        if (s.id == id) return &s;
    return nullptr;
}

std::vector<std::string> sets_for(int year) {
    if (year <= 1) return {"letras", "algarismos"};
    return {"letras", "algarismos", "palavras"};
}

// "a" gives "A letra á.", "7" gives "O algarismo sete.", and anything else is read as it stands,
// so "casa" gives "casa." and "12" gives "12.".
std::string say(const std::string& item) {
    for (const auto& [letter, name] : LETTER_NAMES)
        if (item == letter) return "A letra " + name + ".";
    // At most two digits keeps std::stoi in range; the test against 10 then keeps the index inside
    // NUMBER_WORDS.
    if (!item.empty() && item.size() <= 2 &&
        std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int n = std::stoi(item);
        if (n <= 10)
            return "O algarismo " + Speech::NUMBER_WORDS[static_cast<std::size_t>(n)] + ".";
    }
    return item + ".";
}

// ---- the handwriting font ------------------------------------------------------------

namespace {

// The font file opened twice: by HarfBuzz for shaping, by FreeType for the
// stored points of each glyph. Both work in font units; sizes scale after.
struct Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hb_face = nullptr;
    hb_font_t* hb_font = nullptr;
    double units = 1000;
    double ascender = 0, descender = 0;

    // Frees users before what they use: the shaping font before its face and blob, the FreeType
    // face before its library. The null tests matter because font() may drop a Font that is only
    // partly built.
    ~Font() {
        if (hb_font) hb_font_destroy(hb_font);
        if (hb_face) hb_face_destroy(hb_face);
        if (blob) hb_blob_destroy(blob);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::string& path_() {
    static std::string p = FONT_PATH;
    return p;
}

std::unique_ptr<Font>& loaded_() {
    static std::unique_ptr<Font> f;
    return f;
}
bool& tried_() {
    static bool t = false;
    return t;
}

// Loads the font once and hands out the same pointer afterwards. It is owned by loaded_(), so it
// must not be kept across a set_font_file call.
const Font* font() {
    if (tried_()) return loaded_().get();
    // Set before the attempt, so a missing or broken file is not opened again on every call; each
    // early return below leaves the result null.
    tried_() = true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_(), ec)) return nullptr;
    auto f = std::make_unique<Font>();
    if (FT_Init_FreeType(&f->library) != 0) return nullptr;
    if (FT_New_Face(f->library, path_().c_str(), 0, &f->face) != 0) return nullptr;
    // A bitmap font has no outlines to trace, and zero units would later be a divisor.
    if (!FT_IS_SCALABLE(f->face) || f->face->units_per_EM == 0) return nullptr;
    f->blob = hb_blob_create_from_file_or_fail(path_().c_str());
    if (!f->blob) return nullptr;
    f->hb_face = hb_face_create(f->blob, 0);
    f->hb_font = hb_font_create(f->hb_face);
    f->units = f->face->units_per_EM;
    // With the scale equal to the units per em, HarfBuzz gives positions in the same font units as
    // the unscaled FreeType points, so the two can be added.
    hb_font_set_scale(f->hb_font, f->face->units_per_EM, f->face->units_per_EM);
    f->ascender = f->face->ascender;
    // FreeType gives the descender as negative below the baseline; with the sign turned, ascender
    // plus descender is the line height.
    f->descender = -f->face->descender;
    loaded_() = std::move(f);
    return loaded_().get();
}

struct Placed {
    unsigned glyph;
    double x, y; // pen position plus the glyph's offset, font units, y upward
};

// The text shaped as one run (joined handwriting): each glyph with where it
// goes, and the total advance, in font units.
std::vector<Placed> shape(const Font& f, const std::string& text, double* advance) {
    std::vector<Placed> out;
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), 0, -1);
    // Fills in script, direction and language from the text itself; shaping needs them to be set.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(f.hb_font, buf, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    double pen_x = 0, pen_y = 0;
    for (unsigned i = 0; i < n; ++i) {
        // After shaping, the codepoint field holds a glyph index of the font and no longer a
        // character.
        out.push_back({info[i].codepoint, pen_x + pos[i].x_offset, pen_y + pos[i].y_offset});
        pen_x += pos[i].x_advance;
        pen_y += pos[i].y_advance;
    }
    hb_buffer_destroy(buf);
    if (advance) *advance = pen_x;
    return out;
}

} // namespace

void set_font_file(const std::string& path) {
    // Naming the current path again changes nothing, so it does not retry a load that failed.
    if (path == path_()) return;
    path_() = path;
    loaded_().reset();
    tried_() = false;
}

const std::string& font_file() {
    return path_();
}

bool available() {
    return font() != nullptr;
}

// The origin is the left end of the baseline. Glyphs that cannot be loaded or have no outline are
// skipped without moving the others, since each position was fixed by shape().
std::vector<Contour> contours(const std::string& text, double size, Point origin) {
    std::vector<Contour> out;
    const Font* f = font();
    if (!f || text.empty() || !(size > 0)) return out;
    // Pixels per font unit: at size 300 with 1000 units to the em, a point 500 units along lies
    // 150 from the origin.
    double k = size / f->units;
    for (const Placed& g : shape(*f, text, nullptr)) {
        if (FT_Load_Glyph(f->face, g.glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_GlyphSlot slot = f->face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) continue;
        const FT_Outline& o = slot->outline;
        int start = 0;
        for (int c = 0; c < o.n_contours; ++c) {
            int end = o.contours[c];
            Contour contour;
            for (int i = start; i <= end && i < o.n_points; ++i) {
                double x = origin.x + (g.x + static_cast<double>(o.points[i].x)) * k;
                // Font coordinates grow upward and the pad's grow downward, hence the minus.
                double y = origin.y - (g.y + static_cast<double>(o.points[i].y)) * k;
                contour.points.push_back({x, y});
                char tag = FT_CURVE_TAG(o.tags[i]);
                // A point with both flags false is the control point of a quadratic curve; with
                // cubic set it belongs to a cubic one.
                contour.on.push_back(tag == FT_CURVE_TAG_ON);
                contour.cubic.push_back(tag == FT_CURVE_TAG_CUBIC);
            }
            // FreeType stores the index of each contour's last point. The start moves on even when
            // the contour is dropped below for having too few points to enclose an area.
            start = end + 1;
            if (contour.points.size() >= 3) out.push_back(std::move(contour));
        }
    }
    return out;
}

// Uses every stored point as a corner, control points included, so curves become straight edges
// between them.
std::vector<Polygon> outlines(const std::string& text, double size, Point origin) {
    std::vector<Polygon> out;
    for (Contour& c : contours(text, size, origin)) out.push_back(std::move(c.points));
    return out;
}

// The width is the pen's advance and the height the font's full line, so "a" and "p" get equal
// heights.
Size text_size(const std::string& text, double size) {
    const Font* f = font();
    if (!f || !(size > 0)) return {};
    double advance = 0;
    shape(*f, text, &advance);
    double k = size / f->units;
    return {advance * k, (f->ascender + f->descender) * k};
}

double ascent(double size) {
    const Font* f = font();
    if (!f || !(size > 0)) return 0;
    return f->ascender * size / f->units;
}

// ---- layout ----------------------------------------------------------------------------

namespace {

int cell_of(double v) {
    return static_cast<int>(std::trunc(v / CELL));
}

} // namespace

std::set<Cell> letter_cells(const std::vector<Polygon>& polygons) {
    std::set<Cell> cells;
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const Polygon& poly : polygons)
        for (const Point& p : poly) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    // With no points at all, left is still above right and there is nothing to fill.
    if (!(left <= right) || !(top <= bottom)) return cells;
    int c0 = cell_of(left), c1 = cell_of(right), r0 = cell_of(top), r1 = cell_of(bottom);
    // One scan line through the centres of each row: a centre is inside an
    // odd number of polygons exactly when an odd number of edges of all the
    // polygons cross the row to its left.
    std::vector<double> crossings;
    for (int row = r0; row <= r1; ++row) {
        double y = (row + 0.5) * CELL;
        crossings.clear();
        for (const Polygon& poly : polygons) {
            for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
                const Point& a = poly[i];
                const Point& b = poly[(i + 1) % n];
                // Counting an end exactly on the line as not below it makes a corner shared by two
                // edges count correctly. It also skips level edges, so the division below cannot
                // be by zero.
                if ((a.y > y) == (b.y > y)) continue;
                crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Crossings and columns both run from left to right, so the count carries on from one cell
        // to the next without starting over.
        std::size_t left_of = 0;
        for (int col = c0; col <= c1; ++col) {
            double x = (col + 0.5) * CELL;
            while (left_of < crossings.size() && crossings[left_of] < x) ++left_of;
            // With crossings at 10, 20, 40 and 50, a centre at 15 has one to its left and is
            // filled, one at 30 has two and lies in the hole, and one at 45 has three and is
            // filled again.
            if (left_of % 2 == 1) cells.insert({col, row});
        }
    }
    return cells;
}

Layout lay_out(const std::string& item, double width, double height) {
    Layout out;
    if (!(width > 0) || item.empty() || !available()) return out;
    // Measured once at a trial size; widths and heights grow in proportion, so the ratios below
    // give the final size.
    Size at300 = text_size(item, 300);
    // Leaves 20 free at each side and 10 above and below. The max with 1.0 avoids dividing by zero
    // for text without width.
    double k = std::min((width - 40) / std::max(1.0, at300.width),
                        (height - 20) / std::max(1.0, at300.height));
    // The cap of 1.6 holds short items to 480: a letter 300 wide at the trial size on a pad 640
    // wide would allow a factor of 2 but gets 1.6. The lower limit of 40 holds even when a tiny
    // pad makes k negative.
    out.font_size = std::clamp(std::floor(300 * std::min(k, 1.6)), 40.0, 600.0);
    Size at = text_size(item, out.font_size);
    // Centres the line box; adding the ascent moves from its top edge down to the baseline, where
    // contours() expects the origin.
    out.origin = {(width - at.width) / 2, (height - at.height) / 2 + ascent(out.font_size)};
    out.polygons = outlines(item, out.font_size, out.origin);
    out.cells = letter_cells(out.polygons);
    return out;
}

// ---- scoring ---------------------------------------------------------------------------

Result check(const std::set<Cell>& cells, const std::vector<Stroke>& strokes) {
    // Needed before begin() is read below, and it keeps the division for cover away from zero.
    if (cells.empty()) return {};
    const int reach = static_cast<int>(std::ceil(NEAR / CELL));
    // The letter cells as a grid over their box, with room for the reach,
    // so every look-up is an index.
    int c0 = cells.begin()->col, c1 = c0, r0 = cells.begin()->row, r1 = r0;
    for (const Cell& c : cells) {
        c0 = std::min(c0, c.col);
        c1 = std::max(c1, c.col);
        r0 = std::min(r0, c.row);
        r1 = std::max(r1, c.row);
    }
    const long long cols = static_cast<long long>(c1) - c0 + 1;
    const long long rows = static_cast<long long>(r1) - r0 + 1;
    std::vector<char> letter(static_cast<std::size_t>(cols * rows), 0);
    std::vector<char> reached(letter.size(), 0);
    auto index = [&](long long col, long long row) -> long long {
        // Strokes may leave the letter's box, so a cell outside it gives -1 and the caller skips
        // it.
        if (col < c0 || col > c1 || row < r0 || row > r1) return -1;
        return (row - r0) * cols + (col - c0);
    };
    for (const Cell& c : cells) letter[static_cast<std::size_t>(index(c.col, c.row))] = 1;

    long long samples = 0, on_letter = 0, covered = 0;
    auto sample = [&](Point p) {
        // Counted before the range test, so points far outside the pad still lower the share that
        // stayed on the letter.
        ++samples;
        // A point far off any pad reaches nothing (and must not overflow).
        if (!(std::abs(p.x) < 1e9) || !(std::abs(p.y) < 1e9)) return;
        long long col = static_cast<long long>(std::trunc(p.x / CELL));
        long long row = static_cast<long long>(std::trunc(p.y / CELL));
        bool on = false;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                // Keeps the reach round: a corner of the square around the point lies too far
                // away.
                if (dx * dx + dy * dy > reach * reach) continue;
                long long i = index(col + dx, row + dy);
                if (i < 0 || !letter[static_cast<std::size_t>(i)]) continue;
                on = true;
                // A cell counts once however often the finger passes over it, so going over one
                // spot again does not raise cover.
                if (!reached[static_cast<std::size_t>(i)]) {
                    reached[static_cast<std::size_t>(i)] = 1;
                    ++covered;
                }
            }
        if (on) ++on_letter;
    };
    for (const Stroke& s : strokes) {
        if (s.empty()) continue;
        sample(s.front());
        for (std::size_t i = 1; i < s.size(); ++i) {
            Point a = s[i - 1], b = s[i];
            double length = std::hypot(b.x - a.x, b.y - a.y);
            // Fills in the gaps between touch points at about half a cell, so the score depends
            // little on how fast the finger moved. A segment 1.7 cells long gets 3 steps; at least
            // one step is taken even when two points coincide.
            long long steps = std::max(1LL, static_cast<long long>(length / (CELL * 0.5)));
            // Starts at 1 because the segment's first point was sampled already, as the stroke's
            // front or the end of the segment before.
            for (long long k = 1; k <= steps; ++k) {
                double t = static_cast<double>(k) / static_cast<double>(steps);
                sample({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
        }
    }
    // A tap or a very short mark is too little to judge and gets the default result.
    if (samples < 8) return {};
    Result r;
    r.cover = static_cast<double>(covered) / static_cast<double>(cells.size());
    r.stay = static_cast<double>(on_letter) / static_cast<double>(samples);
    // Both shares must reach a step's limits: staying at 0.95 with 0.80 covered misses three stars
    // and earns two. Scribbling over everything raises cover but lowers stay, and one neat short
    // line does the opposite.
    if (r.stay >= 0.92 && r.cover >= 0.88)
        r.stars = 3;
    else if (r.stay >= 0.85 && r.cover >= 0.75)
        r.stars = 2;
    else if (r.stay >= 0.75 && r.cover >= 0.6)
        r.stars = 1;
    return r;
}

} // namespace Trace
