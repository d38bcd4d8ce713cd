#pragma once
// The picture catalogue's tables: every emoji that content names maps to a
// picture id, and each picture id has one drawing (an SVG document embedded
// from content/pics/svg/<id>.svg).
#include <string>
#include <utility>
#include <vector>

namespace Pics {

// Rows of content/pics/emoji.tsv in file order: emoji without U+FE0F, picture id.
const std::vector<std::pair<std::string, std::string>>& EMOJI();

// The picture id of an emoji, or "" when the table has none. Variation
// selectors are ignored, so "✏️" and "✏" find the same row.
std::string id_of(const std::string& emoji);

// True when the emoji has a picture id and that id has a drawing.
bool has_drawing(const std::string& emoji);

// The distinct picture ids of the table, in order of first appearance.
std::vector<std::string> picture_ids();

// The SVG document of a picture id, or "" when there is none.
std::string svg_of(const std::string& id);

} // namespace Pics
