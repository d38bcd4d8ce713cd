#pragma once
// Handwriting practice: the sets of things to trace, what is said about each,
// the handwriting font turned into outline polygons, the layout of an item on
// a pad and the scoring of a child's strokes over it.
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Trace {

inline const std::string FONT_PATH = "assets/fonts/PlaywritePT.ttf";
// Side of the square cells in which coverage is measured.
constexpr double CELL = 6.0;
// How far from a finger point the letter still counts as reached.
constexpr double NEAR = 26.0;

struct Set {
    std::string id, name;
    std::vector<std::string> items;
};
// In the order in which they are offered.
extern const std::vector<Set> SETS;
// The set with that id, or none.
const Set* find_set(const std::string& id);
extern const std::vector<std::pair<std::string, std::string>> SET_NAMES;
extern const std::vector<std::pair<std::string, std::string>> LETTER_NAMES;
// The set ids offered to a school year.
std::vector<std::string> sets_for(int year);
// What is said when an item is shown: the letter's name, the digit's word or
// the word itself.
std::string say(const std::string& item);

// Where the handwriting font file lies; FONT_PATH (from the working folder)
// until the app says otherwise. Changing it drops the loaded font.
void set_font_file(const std::string& path);
const std::string& font_file();
// Whether the font file exists and loads.
bool available();

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};
using Polygon = std::vector<Point>;
using Stroke = std::vector<Point>;

// One glyph contour as stored: each point with whether it lies on the curve
// (the others are control points, quadratic unless cubic is set).
struct Contour {
    std::vector<Point> points;
    std::vector<char> on;
    std::vector<char> cubic;
};

// The text shaped in the handwriting font at size pixels, its baseline
// starting at origin: every glyph contour as one polygon of its stored points
// (pixels, y downward). Contours of fewer than 3 points are dropped. Empty
// without the font.
std::vector<Polygon> outlines(const std::string& text, double size, Point origin);
// The same contours with their curve marks, for drawing the true shapes.
std::vector<Contour> contours(const std::string& text, double size, Point origin);
struct Size {
    double width = 0, height = 0;
};
// Width (the shaped advance) and height (ascent plus descent) of the text at
// that size; zero without the font.
Size text_size(const std::string& text, double size);
// The font's ascent at that size; zero without the font.
double ascent(double size);

// A cell of the CELL grid: its column and row.
struct Cell {
    int col = 0, row = 0;
    auto operator<=>(const Cell&) const = default;
};

// An item set on a pad of a given size.
struct Layout {
    double font_size = 300;
    Point origin;
    std::vector<Polygon> polygons;
    std::set<Cell> cells;
};
// Sizes the item to fill the pad, centres it and finds its letter cells.
// Nothing (an empty layout at size 300) without a width, an item or the font.
Layout lay_out(const std::string& item, double width, double height);
// The cells whose centres lie inside an odd number of the polygons.
std::set<Cell> letter_cells(const std::vector<Polygon>& polygons);

struct Result {
    int stars = 0;
    double cover = 0, stay = 0;
};
// How well the strokes went over the letter cells.
Result check(const std::set<Cell>& cells, const std::vector<Stroke>& strokes);

} // namespace Trace
