/*
 * Holds the subject and topic tables, loads the embedded questions and activities, and judges
 * whether an activity record is well formed. Embedded data is parsed on first use and kept in
 * function-local statics; lookups return references into it or to a shared empty list. islands()
 * joins the topic table with the built-in and the Content entries of a year to find the topics
 * with enough questions. check() hands a record to one validator by kind, and the validators share
 * the piece helpers: a piece is a plain string, or an array of text, picture and optional spoken
 * text.
 */
#include "core/exercises.h"

#include "core/content.h"
#include "core/embedded.h"
#include "core/text.h"

#include <algorithm>
#include <set>

namespace Exercises {

const std::vector<Name> SUBJECT_NAMES = {
    {"math", "Matemática"}, {"portuguese", "Português"}, {"science", "Estudo do Meio"},
    {"english", "Inglês"},  {"extra", "Desafio extra"},
};

// An id that is not in the table is returned unchanged as its own name.
std::string subject_name(const std::string& subject) {
    for (const auto& n : SUBJECT_NAMES)
        if (n.id == subject) return n.name;
    return subject;
}

// The fields are id, name, emoji and ae. Bank rows and activities refer to a topic by its id, so
// renaming an id here detaches its questions. Ids are unique only within a subject: "corpo" stands
// under both science and english. "extra" has no entry, so it has no topics and no islands.
const std::vector<SubjectTopics> TOPICS = {
    {"math",
     {
         {"somar", "Somar", "➕", "Números e operações: adição"},
         {"subtrair", "Subtrair", "➖", "Números e operações: subtração"},
         {"tabuada", "Tabuada", "✖️", "Números e operações: multiplicação"},
         {"dividir", "Dividir", "➗", "Números e operações: divisão"},
         {"fracoes", "Frações", "🍕", "Números racionais: frações"},
         {"geometria", "Formas e posições", "🔷",
          "Geometria: orientação espacial, sólidos, figuras planas e operações com figuras"},
         {"medida", "Medidas", "📏",
          "Medida: comprimento, área, massa, capacidade, tempo e dinheiro"},
         {"dados", "Dados", "📊", "Dados: tabelas, gráficos, moda e probabilidades"},
     }},
    {"portuguese",
     {
         {"historias", "Histórias", "📖", "Leitura: compreender textos curtos"},
         {"letras", "Letras e sons", "🔤", "Consciência fonológica e alfabeto"},
         {"silabas", "Sílabas", "👏", "Sílabas, síntese silábica e sílaba tónica"},
         {"palavras", "Palavras", "🧩", "Rimas, contrários, sinónimos e famílias de palavras"},
         {"genero", "Género e número", "👫", "Masculino, feminino, singular e plural"},
         {"ortografia", "Escrever bem", "✏️", "Ortografia e letra maiúscula"},
         {"classes", "Classes de palavras", "🏷️",
          "Gramática: nomes, verbos, determinantes e outras"},
         {"frases", "Frases e sinais", "❗", "Tipos de frase, pontuação, sujeito e predicado"},
     }},
    {"science",
     {
         {"corpo", "O meu corpo", "🫀", "Saúde, higiene, órgãos e sistemas do corpo"},
         {"seguranca", "Segurança", "🦺", "Segurança na rua, na água e na internet"},
         {"sociedade", "Sociedade", "👪", "Família, profissões, símbolos e direitos"},
         {"vida", "Animais e plantas", "🌱", "Seres vivos e ambiente"},
         {"materiais", "Experiências", "🧲", "Materiais, água, ímanes, luz e eletricidade"},
         {"terra", "Portugal e o mundo", "🌍", "Mapas, relevo, rios e pontos cardeais"},
         {"ceu", "Sol, Terra e Lua", "🌞", "Estado do tempo, estações e Sistema Solar"},
         {"historia", "História de Portugal", "🏰", "Da fundação ao 25 de Abril"},
     }},
    {"english",
     {
         {"ola", "Hello!", "👋", "Saudações, apresentações e celebrações"},
         {"casa", "Casa e escola", "🏠", "Família, casa, escola e rotinas"},
         {"numeros", "Números e datas", "🔢", "Números, dias, meses e horas"},
         {"cores", "Cores e roupa", "🎨", "Cores, formas, vestuário e tempo atmosférico"},
         {"animais", "Animais", "🐶", "Animais"},
         {"corpo", "Corpo e comida", "🍎", "Corpo, sentidos e comida"},
     }},
};

const std::vector<Topic>& topics(const std::string& subject) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<Topic> none;
    for (const auto& s : TOPICS)
        if (s.subject == subject) return s.topics;
    return none;
}

const std::vector<std::string>& math_topics(int year) {
    static const std::vector<std::vector<std::string>> table = {
        {"somar", "subtrair"},
        {"somar", "subtrair", "tabuada"},
        {"tabuada", "dividir"},
        {"tabuada", "fracoes", "somar"},
    };
    // The clamp keeps the index inside the table: year 0 reads the first row and year 7 the last.
    return table[static_cast<std::size_t>(std::clamp(year, 1, 4) - 1)];
}

namespace {

// The fallback also sets the expected type. Data that does not parse, or whose top level is of
// another type, is replaced by it, so callers can iterate or look up keys without testing the type
// again.
Record load_embedded(const std::string& path, Record fallback) {
    Record r = Rec::parse(Embedded::file(path));
    if (r.is_discarded() || r.type() != fallback.type()) return fallback;
    return r;
}

Record load_per_subject(const std::string& folder, bool with_extra) {
    Record out = Record::object();
    for (const auto& s : SUBJECTS) {
        // Skipping the subject leaves its key out, so activities("extra") ends in the shared empty
        // list.
        if (s == "extra" && !with_extra) continue;
        out[s] = load_embedded(folder + "/" + s + ".json", Record::array());
    }
    return out;
}

const Record& empty_list() {
    static const Record e = Record::array();
    return e;
}

} // namespace

const Record& STORIES() {
    static const Record s = load_embedded("stories.json", Record::object());
    return s;
}

const Record& BANK() {
    static const Record b = load_per_subject("bank", true);
    return b;
}

const Record& ACTIVITIES() {
    static const Record a = load_per_subject("activities", false);
    return a;
}

const Record& bank(const std::string& subject) {
    auto it = BANK().find(subject);
    // Both calls return the same static object, which is what makes the two iterators comparable.
    return it == BANK().end() ? empty_list() : *it;
}

const Record& activities(const std::string& subject) {
    auto it = ACTIVITIES().find(subject);
    return it == ACTIVITIES().end() ? empty_list() : *it;
}

// English starts in year 3. Every other subject id, even an unknown one, counts as available.
bool available(const std::string& subject, int year) {
    return !(subject == "english" && year < 3);
}

// Both ends are inclusive: a row with 2 and 3 fits years 2 and 3. A row of fewer than five
// elements fits no year, and the size test must come before the indexing.
bool row_in_year(const Record& row, int year) {
    if (!row.is_array() || row.size() < 5) return false;
    return Rec::int_of(row[3]) <= year && year <= Rec::int_of(row[4]);
}

bool entry_in_year(const Record& entry, int year) {
    const Record& y = Rec::at(entry, "y");
    if (!y.is_array() || y.size() < 2) return false;
    return Rec::int_of(y[0]) <= year && year <= Rec::int_of(y[1]);
}

// Walks the topics in table order and leaves out those with fewer than MIN_ISLAND questions, so a
// topic with two is missing and one with three appears. An unknown subject gives an empty list.
Record islands(const std::string& subject, int year) {
    Record out = Record::array();
    const auto& generated = math_topics(year);
    for (const auto& t : topics(subject)) {
        long long count = 0;
        if (subject == "math" &&
            std::find(generated.begin(), generated.end(), t.id) != generated.end()) {
            // Stored questions are not counted for a generated topic, as the constant alone passes
            // the minimum. In year 3 this covers "tabuada" and "dividir", while "somar" must reach
            // the minimum with stored entries.
            count = GENERATED_COUNT;
        } else {
            // Built-in and Content entries add up in one count, so neither source has to reach the
            // minimum alone. The list holds pointers to avoid copying the records.
            for (const Record* rows : {&bank(subject), &Content::bank(subject)})
                for (const auto& row : *rows)
                    if (row_in_year(row, year) && topic_of(row) == t.id) ++count;
            // An activity keeps its topic directly under "t", while a bank row keeps it in the
            // object at position 5.
            for (const Record* list : {&activities(subject), &Content::activities(subject)})
                for (const auto& e : *list)
                    if (entry_in_year(e, year) && Rec::text_at(e, "t") == t.id) ++count;
        }
        if (count >= MIN_ISLAND) {
            Record island = Record::object();
            island["id"] = t.id;
            island["name"] = t.name;
            island["emoji"] = t.emoji;
            island["ae"] = t.ae;
            island["count"] = count;
            out.push_back(island);
        }
    }
    return out;
}

std::string topic_name(const std::string& subject, const std::string& topic) {
    for (const auto& t : topics(subject))
        if (t.id == topic) return t.name;
    return topic;
}

// A row of five elements can still have a year range but has no topic; the "" returned here equals
// no topic id, so islands() does not count it.
std::string topic_of(const Record& row) {
    if (!row.is_array() || row.size() < 6) return "";
    return Rec::text_at(row[5], "t");
}

// Prefers a string "id" and falls back to the question text, so two records without ids that ask
// the same question share one key. With neither, the key is "".
std::string key(const Record& record) {
    const Record& id = Rec::at(record, "id");
    if (id.is_string()) return id.get<std::string>();
    const Record& q = Rec::at(record, "q");
    if (q.is_string()) return q.get<std::string>();
    return "";
}

std::string piece_text(const Record& piece) {
    if (piece.is_array()) return piece.empty() ? "" : Rec::text_of(piece[0]);
    return Rec::text_of(piece);
}

std::string piece_pic(const Record& piece) {
    if (piece.is_array() && piece.size() >= 2) return Rec::text_of(piece[1]);
    return "";
}

// Without a third element the shown text is spoken: ["gato", "🐱"] says "gato".
std::string piece_say(const Record& piece) {
    if (piece.is_array() && piece.size() >= 3) return Rec::text_of(piece[2]);
    return piece_text(piece);
}

// "🍎*3" gives "🍎"; a reference without a star comes back whole.
std::string pic_emoji(const std::string& ref) {
    auto star = ref.find('*');
    return star == std::string::npos ? ref : ref.substr(0, star);
}

namespace {

// An array must hold two or three strings; text alone has to be written as a plain string, not as
// a one-element array.
bool is_piece(const Record& p) {
    if (p.is_string()) return true;
    if (!p.is_array() || p.size() < 2 || p.size() > 3) return false;
    return std::all_of(p.begin(), p.end(), [](const Record& e) { return e.is_string(); });
}

// An empty array passes, because all_of is true for an empty range. Callers that need at least one
// entry test for that themselves.
bool is_text_list(const Record& v) {
    return v.is_array() &&
           std::all_of(v.begin(), v.end(), [](const Record& e) { return e.is_string(); });
}

// Counts runs of three underscores that do not overlap: six in a row are two gaps, five are one.
std::size_t count_gaps(const std::string& text) {
    std::size_t n = 0, pos = 0;
    while ((pos = text.find("___", pos)) != std::string::npos) {
        ++n;
        pos += 3;
    }
    return n;
}

// This is a substring search, so ch has to be one whole character; "qw" would be found as well.
// Each character is compared as its full byte sequence, which lets accented letters match.
bool on_keyboard(const std::string& ch) {
    return std::any_of(KEY_ROWS.begin(), KEY_ROWS.end(),
                       [&](const std::string& row) { return row.find(ch) != std::string::npos; });
}

std::string check_pairs(const Record& r) {
    const Record& pairs = Rec::at(r, "pairs");
    if (!pairs.is_array() || pairs.size() < 3 || pairs.size() > 4) return "3 or 4 pairs";
    std::set<std::string> left, right;
    for (const auto& p : pairs) {
        if (!p.is_array() || p.size() != 2 || !is_piece(p[0]) || !is_piece(p[1]))
            return "3 or 4 pairs";
        // A side is identified by its spoken text joined with its picture, so the same word with
        // two different pictures is not a repeat. Each column has its own set: a piece may occur
        // once on the left and once on the right, but twice in one column would leave the match
        // ambiguous.
        if (!left.insert(piece_say(p[0]) + piece_pic(p[0])).second ||
            !right.insert(piece_say(p[1]) + piece_pic(p[1])).second)
            return "repeated side";
    }
    return "";
}

std::string check_gaps(const Record& r) {
    const Record& text = Rec::at(r, "text");
    const Record& fills = Rec::at(r, "fills");
    if (!text.is_string() || !is_text_list(fills) || fills.empty() ||
        count_gaps(text.get<std::string>()) != fills.size())
        return "one fill per gap";
    const Record& extra = Rec::at(r, "extra");
    const Record& pics = Rec::at(r, "pics");
    // A null "pics" is accepted; otherwise it must be an object whose values are all strings.
    bool pics_ok = pics.is_null() ||
                   (pics.is_object() && std::all_of(pics.begin(), pics.end(),
                                                    [](const Record& e) { return e.is_string(); }));
    if (!is_text_list(extra) || extra.empty() || !pics_ok)
        return "wrong tiles must differ from the fills";
    // A wrong tile equal to a fill would be correct in that gap, so every extra tile is compared
    // with every fill.
    for (const auto& e : extra)
        for (const auto& f : fills)
            if (e == f) return "wrong tiles must differ from the fills";
    return "";
}

std::string check_order(const Record& r) {
    const Record& pieces = Rec::at(r, "pieces");
    const Record& join = Rec::at(r, "join");
    const std::string reason = "3 pieces or more, not all the same";
    if (!pieces.is_array() || pieces.size() < 3 || !(join.is_null() || join.is_string()))
        return reason;
    // Collects the distinct shown texts, because identical pieces leave no wrong order. "a", "a",
    // "b" passes and "a", "a", "a" does not. Pictures are ignored here, so pieces that differ only
    // in their picture count as the same.
    std::set<std::string> shown;
    for (const auto& p : pieces) {
        if (!is_piece(p)) return reason;
        shown.insert(piece_text(p));
    }
    return shown.size() < 2 ? reason : "";
}

std::string check_write(const Record& r) {
    const Record& w = Rec::at(r, "write");
    if (!w.is_string()) return "a word or number of 1 to 12 characters";
    const std::string word = w.get<std::string>();
    std::size_t len = Text::length(word);
    if (len == 0 || len > 12) return "a word or number of 1 to 12 characters";
    // Numbers skip the keyboard test, since KEY_ROWS contains no digits.
    if (Rec::is_whole_number(word)) return "";
    // KEY_ROWS is in lower case, so the word is lowered before the search. A space or a hyphen is
    // in no row and is refused.
    for (const auto& ch : Text::characters(Text::lower(word)))
        if (!on_keyboard(ch)) return "a letter not on the keyboard: " + ch;
    return "";
}

std::string check_sort(const Record& r) {
    const Record& groups = Rec::at(r, "groups");
    const Record& items = Rec::at(r, "items");
    if (!groups.is_array() || !items.is_array() || groups.size() < 2 || groups.size() > 3 ||
        items.size() < 4 || items.size() > 8)
        return "2 or 3 groups, 4 to 8 things";
    for (const auto& g : groups)
        if (!is_piece(g)) return "2 or 3 groups, 4 to 8 things";
    // Marks the groups that receive at least one item; a group left unmarked makes the record
    // invalid.
    std::vector<bool> used(groups.size(), false);
    for (const auto& it : items) {
        if (!it.is_array() || it.size() != 2 || !is_piece(it[0]) || !it[1].is_number())
            return "a thing without a group";
        // The group number is a zero-based index: with two groups, 0 and 1 are valid while 2 and
        // -1 are refused. The range test must stay ahead of the cast and the indexing below.
        long long g = Rec::int_of(it[1], -1);
        if (g < 0 || g >= static_cast<long long>(groups.size())) return "a thing without a group";
        used[static_cast<std::size_t>(g)] = true;
    }
    if (std::find(used.begin(), used.end(), false) != used.end()) return "an empty group";
    return "";
}

} // namespace

// Returns "" for a well-formed record, otherwise the reason for the first rule it breaks. The kind
// and the instruction are tested before the parts that belong to a single kind.
std::string check(const Record& record) {
    const std::string kind = Rec::text_at(record, "kind");
    if (std::find(KINDS.begin(), KINDS.end(), kind) == KINDS.end()) return "unknown kind";
    const Record& q = Rec::at(record, "q");
    if (!q.is_string() || q.get<std::string>().empty()) return "no instruction";
    if (kind == "pairs") return check_pairs(record);
    if (kind == "gaps") return check_gaps(record);
    if (kind == "order") return check_order(record);
    if (kind == "write") return check_write(record);
    // Only "sort" is left at this point. A kind added to KINDS needs its own branch above, or it
    // would be judged by the rules for sorting.
    return check_sort(record);
}

// Gathers the picture emoji of a record from its pieces first, then from the gap pictures and last
// from its own "pic". Repeats are kept. A reference inside a piece loses its "*n" count on the
// way.
std::vector<std::string> pics_in(const Record& record) {
    std::vector<std::string> out;
    auto add_piece = [&](const Record& piece) {
        std::string ref = piece_pic(piece);
        if (!ref.empty()) out.push_back(pic_emoji(ref));
    };
    for (const auto& p : Rec::list_of(Rec::at(record, "pairs")))
        if (p.is_array())
            for (const auto& side : p) add_piece(side);
    for (const auto& p : Rec::list_of(Rec::at(record, "pieces"))) add_piece(p);
    // An item is a piece followed by its group number, so only the first element can name a
    // picture.
    for (const auto& it : Rec::list_of(Rec::at(record, "items")))
        if (it.is_array() && !it.empty()) add_piece(it[0]);
    for (const auto& g : Rec::list_of(Rec::at(record, "groups"))) add_piece(g);
    if (Rec::text_at(record, "kind") == "gaps")
        for (const auto& v : Rec::map_of(Rec::at(record, "pics")))
            if (v.is_string() && !v.get<std::string>().empty()) out.push_back(v.get<std::string>());
    std::string pic = Rec::text_at(record, "pic");
    if (!pic.empty()) out.push_back(pic);
    return out;
}

} // namespace Exercises
