/*
 * Parses a tab-separated table embedded in the binary into emoji and id rows, and resolves ids to
 * embedded SVG drawings. The rows are read once, on first use, and kept in file order; a hash map
 * built from them, also once, answers lookups by emoji. Table keys and queries pass through the
 * same stripping of U+FE0F, so a change to one side must be made to the other.
 */
#include "core/emoji.h"

#include "core/embedded.h"
#include "core/text.h"

#include <algorithm>
#include <unordered_map>

namespace Pics {

namespace {

const std::string VS16 = "\xEF\xB8\x8F"; // U+FE0F

std::string _plain(const std::string& emoji) {
    return Text::replace_all(emoji, VS16, "");
}

std::vector<std::pair<std::string, std::string>> _load() {
    std::vector<std::pair<std::string, std::string>> rows;
    std::string_view text = Embedded::file("pics/emoji.tsv");
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; emptying the view then ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t tab = line.find('\t');
        // Skips blank lines, lines without a tab and lines with nothing before or after the first
        // tab.
        if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) continue;
        rows.emplace_back(_plain(std::string(line.substr(0, tab))),
                          Text::trim(line.substr(tab + 1)));
    }
    return rows;
}

const std::unordered_map<std::string, std::string>& _by_emoji() {
    static const std::unordered_map<std::string, std::string> map = [] {
        std::unordered_map<std::string, std::string> m;
        // emplace keeps an existing entry, so the first row wins when an emoji is repeated.
        for (const auto& [emoji, id] : EMOJI()) m.emplace(emoji, id);
        return m;
    }();
    return map;
}

std::string _svg_path(const std::string& id) {
    return "pics/svg/" + id + ".svg";
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& EMOJI() {
    static const std::vector<std::pair<std::string, std::string>> rows = _load();
    return rows;
}

std::string id_of(const std::string& emoji) {
    const auto& map = _by_emoji();
    auto it = map.find(_plain(emoji));
    return it == map.end() ? std::string{} : it->second;
}

bool has_drawing(const std::string& emoji) {
    std::string id = id_of(emoji);
    return !id.empty() && Embedded::has(_svg_path(id));
}

std::vector<std::string> picture_ids() {
    std::vector<std::string> ids;
    for (const auto& row : EMOJI())
        if (std::find(ids.begin(), ids.end(), row.second) == ids.end()) ids.push_back(row.second);
    return ids;
}

std::string svg_of(const std::string& id) {
    // An id is a single file name under pics/svg/, so one with a slash gives the same empty result
    // as an empty id.
    if (id.empty() || id.find('/') != std::string::npos) return {};
    return std::string(Embedded::file(_svg_path(id)));
}

} // namespace Pics
