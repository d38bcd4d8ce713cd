// The drawings keep to a small, flat subset of SVG that every renderer we use
// agrees on: a 100 x 100 view box, a few shape elements, flat hex colours.
#include "core/embedded.h"
#include "core/emoji.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// One tag as tags_of reads it. A name that starts with a slash sets closing and is stored without
// the slash, so "</g>" has the name "g".
struct Tag {
    std::string name;
    std::map<std::string, std::string> attrs;
    bool closing = false;
};

// Splits an SVG document into its tags; text between tags must be blank.
bool tags_of(const std::string& svg, std::vector<Tag>& out, std::string& error) {
    // Takes the blanks before an attribute together with it, so that removing all matches from a
    // well-formed tag leaves nothing but blanks.
    static const std::regex attr_re(R"re(\s*([a-zA-Z:-]+)="([^"]*)")re");
    std::size_t i = 0;
    while (i < svg.size()) {
        std::size_t lt = svg.find('<', i);
        // The stretch from the end of the last tag to the next "<", or to the end of the document
        // when there are no more tags.
        std::string between = svg.substr(i, lt == std::string::npos ? std::string::npos : lt - i);
        if (between.find_first_not_of(" \t\r\n") != std::string::npos) {
            error = "text outside tags: " + between.substr(0, 40);
            return false;
        }
        if (lt == std::string::npos) break;
        // The first ">" ends the tag even inside quotes. A value holding one is cut in two, and
        // its first half is then refused below as a bad attribute.
        std::size_t gt = svg.find('>', lt);
        if (gt == std::string::npos) {
            error = "unclosed tag";
            return false;
        }
        std::string body = svg.substr(lt + 1, gt - lt - 1);
        Tag tag;
        if (!body.empty() && body[0] == '/') {
            tag.closing = true;
            tag.name = body.substr(1);
        } else {
            // The slash of a self-closing tag is dropped, or it would be left over as a bad
            // attribute.
            if (!body.empty() && body.back() == '/') body.pop_back();
            std::size_t sp = body.find_first_of(" \t\r\n");
            // With no blank in the body, sp is npos and the whole body is the name, as in "<g>".
            tag.name = body.substr(0, sp);
            std::string rest = sp == std::string::npos ? "" : body.substr(sp);
            auto it = std::sregex_iterator(rest.begin(), rest.end(), attr_re);
            // Whatever is left after removing the well-formed attributes is malformed. For
            // example, r=4 without quotes does not match and stays behind.
            std::string leftover = std::regex_replace(rest, attr_re, "");
            if (leftover.find_first_not_of(" \t\r\n") != std::string::npos) {
                error = "bad attributes in <" + tag.name + ">";
                return false;
            }
            for (; it != std::sregex_iterator(); ++it) {
                // emplace does not overwrite, so a false second member means that the name was
                // already there.
                if (!tag.attrs.emplace((*it)[1], (*it)[2]).second) {
                    error = "repeated attribute in <" + tag.name + ">";
                    return false;
                }
            }
        }
        out.push_back(tag);
        i = gt + 1;
    }
    return true;
}

// Accepted on every element of the table below, groups included. The values are checked one by one
// in check, which also limits transform to groups.
const std::set<std::string> SHAPE_ATTRS = {"fill",           "stroke",          "stroke-width",
                                           "stroke-linecap", "stroke-linejoin", "stroke-dasharray",
                                           "opacity",        "transform"};
// The keys are also the full list of elements allowed inside the root, so adding a shape here is
// what permits it. Each set holds only what that element takes beyond SHAPE_ATTRS.
const std::map<std::string, std::set<std::string>> ELEMENT_ATTRS = {
    {"path", {"d"}},
    {"circle", {"cx", "cy", "r"}},
    {"ellipse", {"cx", "cy", "rx", "ry"}},
    {"rect", {"x", "y", "width", "height", "rx"}},
    {"g", {}},
};

// Accepts "none" or lower-case hex of three or six digits, matched as a whole. "red", "url(#a)"
// and "#FFF" are all refused.
bool is_colour(const std::string& v) {
    static const std::regex hex(R"s(#([0-9a-f]{3}|[0-9a-f]{6}))s");
    return v == "none" || std::regex_match(v, hex);
}

// Problems found in one drawing, empty when it keeps to the rules.
std::vector<std::string> check(const std::string& svg) {
    // Plain decimals such as 4, -4.5 or .5. Units, a plus sign and exponents do not match, so
    // "5px" and "1e3" are refused.
    static const std::regex number(R"s(-?(\d+\.?\d*|\.\d+))s");
    // Only the upper-case, absolute commands M, L, C and Z are in the set, so arcs, quadratic
    // curves and relative commands fail on their letter.
    static const std::regex path_data(R"s([MLCZ0-9.,\s-]+)s");
    // One or more functions in a row, each with one to three numbers, as in "rotate(-30 50 50)
    // translate(2 3)". Skew and matrix are not listed.
    static const std::regex transform(
        R"s(((translate|rotate|scale)\((-?[0-9.]+)([ ,]+-?[0-9.]+){0,2}\)\s*)+)s");
    static const std::regex dash(R"s(\d+(\.\d+)? \d+(\.\d+)?)s");
    std::vector<std::string> bad;
    std::vector<Tag> tags;
    std::string error;
    // Without a full list of tags the other rules mean nothing, so this error is returned alone.
    if (!tags_of(svg, tags, error)) return {error};
    // The size is tested first because front and back need a list that is not empty. An svg with
    // nothing in it has two tags and stops here.
    if (tags.size() < 3 || tags.front().name != "svg" || tags.back().name != "svg" ||
        !tags.back().closing)
        return {"not one svg element"};
    const auto& root = tags.front().attrs;
    if (root.size() != 2 || !root.count("xmlns") || root.at("viewBox") != "0 0 100 100")
        bad.push_back("root must have only xmlns and viewBox=\"0 0 100 100\"");
    int depth = 0, shapes = 0;
    // Skips the first and last tags, which are the root's own. Problems are collected instead of
    // returned, so one run shows them all.
    for (std::size_t k = 1; k + 1 < tags.size(); ++k) {
        const Tag& t = tags[k];
        auto allowed = ELEMENT_ATTRS.find(t.name);
        if (allowed == ELEMENT_ATTRS.end()) {
            bad.push_back("element <" + t.name + ">");
            // There is no attribute set to check an unknown element against.
            continue;
        }
        if (t.closing) {
            // Only a group may have a closing tag, so "</circle>" is reported. The depth is
            // lowered only for "g", and falls below zero when a group closes before it opens.
            if (t.name != "g" || --depth < 0) bad.push_back("unbalanced </" + t.name + ">");
            continue;
        }
        if (t.name == "g")
            ++depth;
        else
            ++shapes;
        // The order of the branches matters: names that are not allowed go first, then the
        // attributes with a format of their own, and whatever remains, such as coordinates and
        // stroke-width, must be a plain number.
        for (const auto& [key, value] : t.attrs) {
            if (!allowed->second.count(key) && !SHAPE_ATTRS.count(key)) {
                bad.push_back("attribute " + key + " on <" + t.name + ">");
            } else if (key == "fill" || key == "stroke") {
                if (!is_colour(value)) bad.push_back(key + "=" + value);
            } else if (key == "d") {
                // The pattern needs at least one character, so value[0] is read only from text
                // that is not empty.
                if (!std::regex_match(value, path_data) || value[0] != 'M')
                    bad.push_back("path data " + value.substr(0, 30));
            } else if (key == "transform") {
                if (t.name != "g" || !std::regex_match(value, transform))
                    bad.push_back("transform " + value);
            } else if (key == "stroke-dasharray") {
                if (!std::regex_match(value, dash)) bad.push_back("dash " + value);
            } else if (key == "stroke-linecap" || key == "stroke-linejoin") {
                if (value != "round" && value != "butt") bad.push_back(key + "=" + value);
            } else if (!std::regex_match(value, number)) {
                bad.push_back(key + "=" + value);
            } else if (key == "opacity" && (std::stod(value) <= 0 || std::stod(value) > 1)) {
                // The branch before this one has already refused anything that is not a number, so
                // stod gets only digits, a sign and a point. 0 is refused and 1 is accepted.
                bad.push_back("opacity " + value);
            }
        }
    }
    if (depth != 0) bad.push_back("unclosed <g>");
    if (shapes == 0) bad.push_back("no shapes");
    // The ground shadow, when there is one, is the first shape and always the same.
    const std::string shadow =
        R"s(<ellipse cx="50" cy="91" rx="30" ry="4.5" fill="#000" opacity="0.12"/>)s";
    // Any cy="91" marks a shadow. The exact text must then start right after the first ">", the
    // end of the root tag, so even a blank or line break between them is reported.
    std::size_t at = svg.find("cy=\"91\"");
    if (at != std::string::npos && svg.find(shadow) != svg.find('>') + 1)
        bad.push_back("ground shadow is not the first shape or differs");
    return bad;
}

} // namespace

TEST(Drawings, KeepToTheFlatSubset) {
    auto paths = Embedded::list("pics/svg/");
    // An empty list would let the loop below pass without checking a single drawing.
    ASSERT_FALSE(paths.empty());
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        std::string svg(Embedded::file(path));
        // Adds one failure for each problem and goes on, so a single run covers all the drawings.
        for (const auto& problem : check(svg)) ADD_FAILURE() << problem;
        EXPECT_EQ(svg.find("<text"), std::string::npos);
    }
}

// Tries check itself on bad input, since the test above would also pass if check found nothing
// wrong with anything. In the text and style sheet rows the words between the tags already stop
// tags_of, before the element names are looked at.
TEST(Drawings, CheckerRefusesWhatTheRulesForbid) {
    const std::string head = R"s(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)s";
    struct Row {
        const char* name;
        std::string svg;
    } rows[] = {
        {"text element", head + R"s(<text x="1" y="2">A</text></svg>)s"},
        {"gradient", head + R"s(<linearGradient/><rect x="0" y="0" width="9" height="9"/></svg>)s"},
        {"image", head + R"s(<image width="9" height="9"/></svg>)s"},
        {"style sheet",
         head + R"s(<style>rect{}</style><rect x="0" y="0" width="9" height="9"/></svg>)s"},
        {"named colour", head + R"s(<circle cx="5" cy="5" r="4" fill="red"/></svg>)s"},
        {"gradient fill", head + R"s(<circle cx="5" cy="5" r="4" fill="url(#a)"/></svg>)s"},
        {"style attribute", head + R"s(<circle cx="5" cy="5" r="4" style="fill:#fff"/></svg>)s"},
        {"arc in a path", head + R"s(<path d="M0 0 A5 5 0 0 1 9 9"/></svg>)s"},
        {"quadratic in a path", head + R"s(<path d="M0 0 Q5 5 9 9"/></svg>)s"},
        {"filter", head + R"s(<circle cx="5" cy="5" r="4" filter="url(#f)"/></svg>)s"},
        {"fixed size",
         R"s(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100"><circle cx="5" cy="5" r="4"/></svg>)s"},
        {"other view box",
         R"s(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="5" cy="5" r="4"/></svg>)s"},
        {"skew", head + R"s(<g transform="skewX(20)"><circle cx="5" cy="5" r="4"/></g></svg>)s"},
        {"unclosed group", head + R"s(<g><circle cx="5" cy="5" r="4"/></svg>)s"},
        {"shadow not first",
         head +
             R"s(<circle cx="5" cy="5" r="4"/><ellipse cx="50" cy="91" rx="30" ry="4.5" fill="#000" opacity="0.12"/></svg>)s"},
        {"empty", head + "</svg>"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Asks only that some problem is found, not which one.
        EXPECT_FALSE(check(r.svg).empty());
    }
    // The accepted case joins the features nearest to the limits: a shadow first, two transforms
    // in one attribute, a Z straight after a number and a fractional opacity.
    const std::string good =
        head + R"s(<ellipse cx="50" cy="91" rx="30" ry="4.5" fill="#000" opacity="0.12"/>)s" +
        R"s(<g transform="rotate(-30 50 50) translate(2 3)">)s" +
        R"s(<path d="M1 2 L3 4 C5 6 7 8 9 10Z" fill="#1e2433" opacity="0.5"/></g></svg>)s";
    EXPECT_TRUE(check(good).empty());
}
