// Every word a child reads in the built-in content and in the published
// question file goes through hunspell:
// Portuguese with the pt_PT dictionary, English with en_GB. Names that no
// dictionary knows are listed in tests/data/spelling_allow.txt.
//
// Which texts are English: English tiles (`en`, the left pieces of `en_left`
// pairs, the word to write of an `en` activity) and the answers of English
// rows, unless the question asks for the Portuguese word ("em português").
// Questions, instructions, reasons and group headings of the English subject
// are either wholly English or Portuguese with English words in «quotes».
//
// Not checked, because they are meant not to be words: single letters; in the
// Portuguese topics about letters and syllables, fragments of up to four
// letters; the wrong answers and wrong gap tiles of the Portuguese topics that
// show wrong spellings or wrong forms on purpose; gap fills and wrong tiles of
// gaps inside a word, and the pieces of an order joined without spaces (the
// finished word or sentence is checked instead); Roman numerals; word endings
// quoted with their hyphen («-ões»); and, in the topics about letters and
// syllables, syllables written apart with hyphens, as fragments one by one.
#include "core/content.h"
#include "core/content_testing.h"
#include "core/exercises.h"
#include "core/record.h"
#include "core/storage.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

enum class Lang { pt, en, mixed };

struct Use {
    std::string word;
    Lang lang;
    bool quoted; // inside «...» in a text of the English subject
    std::string where;
};

bool is_letter(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

bool is_joiner(char32_t c) {
    return c == '-' || c == '\'' || c == 0x2019;
}

// Words of a text with a flag telling whether each stands inside «...».
std::vector<std::pair<std::string, bool>> words_of(const std::string& text) {
    std::vector<std::pair<std::string, bool>> out;
    auto cps = Text::code_points(text);
    std::vector<char32_t> word;
    bool quoted = false, word_quoted = false;
    auto flush = [&] {
        while (!word.empty() && is_joiner(word.back())) word.pop_back();
        if (!word.empty()) out.emplace_back(Text::from_code_points(word), word_quoted);
        word.clear();
    };
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (is_letter(c)) {
            if (word.empty()) word_quoted = quoted;
            word.push_back(c == 0x2019 ? U'\'' : c);
        } else if (is_joiner(c) && !word.empty() && i + 1 < cps.size() && is_letter(cps[i + 1])) {
            word.push_back(c == 0x2019 ? U'\'' : c);
        } else {
            flush();
            if (c == 0xAB) quoted = true;
            if (c == 0xBB) quoted = false;
        }
    }
    flush();
    return out;
}

bool roman(const std::string& w) {
    return w.size() >= 2 && w.find_first_not_of("IVXLCDM") == std::string::npos;
}

// Spelling and sound topics of Portuguese, where syllables and letters are
// the matter of the question.
bool fragment_topic(const std::string& subject, const std::string& topic) {
    return subject == "portuguese" && (topic == "letras" || topic == "silabas");
}

// Topics whose wrong answers may be wrong spellings or wrong forms on purpose.
bool wrong_forms_topic(const std::string& subject, const std::string& topic) {
    return subject == "portuguese" &&
           (fragment_topic(subject, topic) || topic == "ortografia" || topic == "genero");
}

// A word ending quoted with its hyphen («-ões», «-zinho») names a piece of a
// word, not a word: it is taken out before the text is split into words.
std::string without_endings(std::string text) {
    for (auto open = text.find("«-"); open != std::string::npos; open = text.find("«-", open)) {
        auto close = text.find("»", open);
        if (close == std::string::npos) break;
        text.erase(open, close + std::string("»").size() - open);
    }
    return text;
}

// Syllables written apart («car-ro», «pás-sa-ro») are fragments one by one.
std::vector<std::string> hyphen_parts(const std::string& word) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (auto dash = word.find('-'); dash != std::string::npos; dash = word.find('-', start)) {
        out.push_back(word.substr(start, dash - start));
        start = dash + 1;
    }
    out.push_back(word.substr(start));
    return out;
}

std::string cut_for_message(const std::string& s) {
    return Text::length(s) > 70 ? Text::cut(s, 67) + "..." : s;
}

class Collector {
  public:
    std::vector<Use> uses;

    void add(const std::string& text, Lang lang, const std::string& subject,
             const std::string& topic, const std::string& where) {
        const bool fragments = fragment_topic(subject, topic);
        const std::string at = where + ": \"" + cut_for_message(text) + "\"";
        for (const auto& [word, quoted] : words_of(without_endings(text))) {
            for (const auto& w : fragments ? hyphen_parts(word) : std::vector<std::string>{word}) {
                std::size_t len = Text::length(w);
                if (len < 2 || roman(w)) continue;
                if (fragments && len <= 4) continue;
                uses.push_back({w, lang, quoted && subject == "english", at});
            }
        }
    }

    void add_piece(const Record& piece, Lang lang, const std::string& subject,
                   const std::string& topic, const std::string& where) {
        add(Exercises::piece_text(piece), lang, subject, topic, where);
        if (piece.is_array() && piece.size() >= 3)
            add(Exercises::piece_say(piece), lang, subject, topic, where + " (spoken)");
    }
};

// The unknown words of a list, as hunspell reports them.
std::set<std::string> unknown_words(const std::set<std::string>& words, const char* dict) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("spelling_" + std::to_string(getpid()) + "_" + dict + ".txt"))
                           .string();
    {
        std::ofstream f(path);
        for (const auto& w : words) f << w << "\n";
    }
    std::string cmd = std::string("hunspell -i UTF-8 -d ") + dict + " -l < '" + path + "'";
    std::set<std::string> out;
    FILE* p = popen(cmd.c_str(), "r");
    if (p) {
        char buf[512];
        std::string line;
        while (fgets(buf, sizeof buf, p)) {
            line += buf;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                if (!line.empty()) out.insert(line);
                line.clear();
            }
        }
        if (!line.empty()) out.insert(line);
        int rc = pclose(p);
        EXPECT_EQ(rc, 0) << "hunspell failed: " << cmd;
    } else {
        ADD_FAILURE() << "cannot run hunspell";
    }
    std::filesystem::remove(path);
    return out;
}

std::set<std::string> allow_list() {
    std::set<std::string> out;
    std::ifstream f(std::string(TEST_DATA_DIR) + "/spelling_allow.txt");
    std::string line;
    while (std::getline(f, line)) {
        line = Text::trim(line);
        if (line.empty() || line[0] == '#') continue;
        out.insert(line);
    }
    return out;
}

std::string dictionary_name(Lang l) {
    return l == Lang::pt ? "pt_PT" : l == Lang::en ? "en_GB" : "pt_PT or en_GB";
}

// Where the texts come from: the built-in content, or the question file the
// content server publishes (read through the same checks the app uses).
enum class Source { builtin, published };

bool load_published() {
    auto text = Storage::read_path(std::string(SOURCE_DIR) + "/content/published/perguntas.json",
                                   2 * static_cast<std::uint64_t>(Content::MAX_BYTES));
    return text && Content::use(*text) > 0;
}

const Record& rows_of(Source from, const std::string& subject) {
    return from == Source::builtin ? Exercises::bank(subject) : Content::bank(subject);
}
const Record& entries_of(Source from, const std::string& subject) {
    return from == Source::builtin ? Exercises::activities(subject) : Content::activities(subject);
}
std::string label(Source from) {
    return from == Source::builtin ? "" : "published ";
}

void collect_bank(Collector& c, Source from) {
    for (const auto& subject : Exercises::SUBJECTS) {
        const Record& rows = rows_of(from, subject);
        int n = 0;
        for (const auto& row : rows) {
            ++n;
            if (!row.is_array() || row.size() < 6) continue;
            const std::string topic = Exercises::topic_of(row);
            const std::string where = label(from) + "bank " + subject + " row " + std::to_string(n);
            const std::string q = Rec::text_of(row[0]);
            const bool english = subject == "english";
            const bool answers_pt = english && q.find("em português") != std::string::npos;
            const Lang text_lang = english ? Lang::mixed : Lang::pt;
            const Lang answer_lang = english && !answers_pt ? Lang::en : Lang::pt;
            c.add(q, text_lang, subject, topic, where + " question");
            c.add(Rec::text_of(row[1]), answer_lang, subject, topic, where + " answer");
            if (!wrong_forms_topic(subject, topic))
                for (const auto& w : Rec::list_of(row[2]))
                    c.add(Rec::text_of(w), answer_lang, subject, topic, where + " wrong answer");
            const Record& extras = row[5];
            c.add(Rec::text_at(extras, "why"), text_lang, subject, topic, where + " why");
            const Record& chart = Rec::at(extras, "grafico");
            c.add(Rec::text_at(chart, "titulo"), text_lang, subject, topic, where + " chart");
        }
    }
}

bool gap_inside_word(const std::string& text) {
    auto letter_at = [&](std::size_t i) {
        auto cps = Text::code_points(text.substr(i, 4));
        return !cps.empty() && is_letter(cps[0]);
    };
    for (std::size_t pos = text.find("___"); pos != std::string::npos;
         pos = text.find("___", pos + 3)) {
        if (pos > 0) {
            // The character before the gap: step back over UTF-8 continuation bytes.
            std::size_t b = pos - 1;
            while (b > 0 && (static_cast<unsigned char>(text[b]) & 0xC0) == 0x80) --b;
            if (letter_at(b)) return true;
        }
        if (pos + 3 < text.size() && letter_at(pos + 3)) return true;
    }
    return false;
}

void collect_activities(Collector& c, Source from) {
    for (const auto& subject : Exercises::SUBJECTS) {
        const Record& list = entries_of(from, subject);
        int n = 0;
        for (const auto& e : list) {
            ++n;
            const std::string topic = Rec::text_at(e, "t");
            const std::string kind = Rec::text_at(e, "kind");
            const std::string where =
                label(from) + "activity " + subject + " " + std::to_string(n) + " (" + kind + ")";
            const bool english = subject == "english";
            const Lang text_lang = english ? Lang::mixed : Lang::pt;
            const Lang tiles = Rec::bool_at(e, "en") ? Lang::en : Lang::pt;
            c.add(Rec::text_at(e, "q"), text_lang, subject, topic, where + " instruction");
            c.add(Rec::text_at(e, "why"), text_lang, subject, topic, where + " why");
            if (kind == "pairs") {
                const Lang left = Rec::bool_at(e, "en_left") ? Lang::en : Lang::pt;
                for (const auto& p : Rec::list_of(Rec::at(e, "pairs"))) {
                    if (!p.is_array() || p.size() != 2) continue;
                    c.add_piece(p[0], left, subject, topic, where + " left");
                    c.add_piece(p[1], Lang::pt, subject, topic, where + " right");
                }
            } else if (kind == "gaps") {
                std::string text = Rec::text_at(e, "text");
                const Record& fills = Rec::at(e, "fills");
                std::string solved = text;
                for (const auto& f : Rec::list_of(fills)) {
                    auto pos = solved.find("___");
                    if (pos == std::string::npos) break;
                    solved.replace(pos, 3, Rec::text_of(f));
                }
                c.add(solved, tiles, subject, topic, where + " sentence");
                if (!gap_inside_word(text) && !wrong_forms_topic(subject, topic))
                    for (const auto& x : Rec::list_of(Rec::at(e, "extra")))
                        c.add(Rec::text_of(x), tiles, subject, topic, where + " wrong tile");
            } else if (kind == "order") {
                const Record& join = Rec::at(e, "join");
                if (join.is_string() && join.get<std::string>().empty()) {
                    std::string word;
                    for (const auto& p : Rec::list_of(Rec::at(e, "pieces")))
                        word += Exercises::piece_text(p);
                    c.add(word, tiles, subject, topic, where + " joined pieces");
                } else {
                    for (const auto& p : Rec::list_of(Rec::at(e, "pieces")))
                        c.add_piece(p, tiles, subject, topic, where + " piece");
                }
            } else if (kind == "sort") {
                for (const auto& g : Rec::list_of(Rec::at(e, "groups")))
                    c.add_piece(g, text_lang, subject, topic, where + " group");
                for (const auto& it : Rec::list_of(Rec::at(e, "items")))
                    if (it.is_array() && !it.empty())
                        c.add_piece(it[0], tiles, subject, topic, where + " thing");
            } else if (kind == "write") {
                c.add(Rec::text_at(e, "write"), tiles, subject, topic, where + " word");
            }
        }
    }
}

void collect_stories(Collector& c) {
    for (const auto& [key, story] : Exercises::STORIES().items()) {
        c.add(Rec::text_at(story, "title"), Lang::pt, "portuguese", "historias",
              "story " + key + " title");
        c.add(Rec::text_at(story, "text"), Lang::pt, "portuguese", "historias",
              "story " + key + " text");
    }
}

// Every text of the built-in content and of the published question file.
Collector collect_all() {
    Collector c;
    collect_bank(c, Source::builtin);
    collect_activities(c, Source::builtin);
    collect_stories(c);
    const bool published = load_published();
    EXPECT_TRUE(published) << "the published question file is missing or refused";
    if (published) {
        collect_bank(c, Source::published);
        collect_activities(c, Source::published);
    }
    Content::Testing::clear();
    return c;
}

} // namespace

TEST(Spelling, WordSplitting) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, bool>> words;
    } cases[] = {
        {"Como se diz «cão» em inglês?",
         {{"Como", false},
          {"se", false},
          {"diz", false},
          {"cão", true},
          {"em", false},
          {"inglês", false}}},
        {"Toma o pequeno-almoço, lava-te.",
         {{"Toma", false}, {"o", false}, {"pequeno-almoço", false}, {"lava-te", false}}},
        {"It’s 2 o'clock - 5 cm", {{"It's", false}, {"o'clock", false}, {"cm", false}}},
        {"O 25 de Abril de 1974 (3.º ano)",
         {{"O", false}, {"de", false}, {"Abril", false}, {"de", false}, {"ano", false}}},
        {"ca___lo -sapo-", {{"ca", false}, {"lo", false}, {"sapo", false}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(words_of(k.text), k.words);
    }
    EXPECT_EQ(without_endings("Plural em «-ões», como «leões»; «-inho»."),
              "Plural em , como «leões»; .");
    EXPECT_EQ(hyphen_parts("pás-sa-ro"), (std::vector<std::string>{"pás", "sa", "ro"}));
    EXPECT_TRUE(gap_inside_word("pá___aro"));
    EXPECT_TRUE(gap_inside_word("O ___o ladra."));
    EXPECT_FALSE(gap_inside_word("O ___ ladra, e o ___."));
}

TEST(Spelling, DictionariesFollowTheSpellingAgreement) {
    // Post-1990 European spelling is accepted and the old forms are not, so
    // a text written before the agreement cannot slip through.
    auto unknown = unknown_words({"ação", "ótimo", "direção", "atual", "acção", "óptimo",
                                  "direcção", "actual", "autocarro", "telemóvel"},
                                 "pt_PT");
    EXPECT_EQ(unknown, (std::set<std::string>{"acção", "óptimo", "direcção", "actual"}));
    auto english = unknown_words({"colour", "favourite", "color", "favorite"}, "en_GB");
    EXPECT_EQ(english, (std::set<std::string>{"color", "favorite"}));
}

TEST(Spelling, EveryContentWordIsKnown) {
    Collector c = collect_all();
    ASSERT_GT(c.uses.size(), 100u);

    std::set<std::string> all;
    for (const auto& u : c.uses) all.insert(u.word);
    const auto unknown_pt = unknown_words(all, "pt_PT");
    const auto unknown_en = unknown_words(all, "en_GB");
    ASSERT_LT(unknown_pt.size(), all.size()) << "the pt_PT dictionary knows no word at all";
    ASSERT_LT(unknown_en.size(), all.size()) << "the en_GB dictionary knows no word at all";
    const auto allowed = allow_list();

    auto known = [&](const std::string& w, Lang l) {
        if (allowed.count(w) || allowed.count(Text::lower(w))) return true;
        bool pt = !unknown_pt.count(w), en = !unknown_en.count(w);
        return l == Lang::pt ? pt : l == Lang::en ? en : (pt || en);
    };

    // A mixed text passes when it is wholly English; otherwise it is read as
    // Portuguese, with English allowed only inside «quotes».
    std::map<std::string, bool> mixed_all_english;
    for (const auto& u : c.uses)
        if (u.lang == Lang::mixed) {
            auto [it, fresh] = mixed_all_english.emplace(u.where, true);
            (void)fresh;
            it->second = it->second && known(u.word, Lang::en);
        }

    std::map<std::pair<std::string, Lang>, std::pair<std::string, int>> faults;
    for (const auto& u : c.uses) {
        bool ok;
        if (u.lang == Lang::mixed)
            ok = mixed_all_english[u.where] || known(u.word, u.quoted ? Lang::mixed : Lang::pt);
        else
            ok = known(u.word, u.quoted ? Lang::mixed : u.lang);
        if (ok) continue;
        Lang shown = u.lang == Lang::mixed ? (u.quoted ? Lang::mixed : Lang::pt) : u.lang;
        auto& f = faults[{u.word, shown}];
        if (f.second++ == 0) f.first = u.where;
    }

    std::ostringstream msg;
    for (const auto& [k, v] : faults)
        msg << "  " << k.first << "  [" << dictionary_name(k.second) << "]  " << v.first
            << (v.second > 1 ? "  (and " + std::to_string(v.second - 1) + " more)" : "") << "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " unknown words:\n" << msg.str();
}

TEST(Spelling, AllowListHoldsOnlyWordsTheContentNeeds) {
    // A name left on the list after its text has gone would hide a later typo.
    Collector c = collect_all();
    std::set<std::string> used;
    for (const auto& u : c.uses) {
        used.insert(u.word);
        used.insert(Text::lower(u.word));
    }
    auto allowed = allow_list();
    auto unknown_pt = unknown_words(allowed, "pt_PT");
    auto unknown_en = unknown_words(allowed, "en_GB");
    for (const auto& w : allowed) {
        EXPECT_TRUE(used.count(w)) << w << " is allowed but no text uses it";
        EXPECT_TRUE(unknown_pt.count(w) || unknown_en.count(w))
            << w << " is allowed but both dictionaries already know it";
    }
}
