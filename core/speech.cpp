/*
 * Picks a Portuguese and an English voice from the installed engine, rewrites Portuguese text into
 * words that can be said, and queues the parts on that engine. One shared State holds the engine,
 * the chosen voices and whether they were looked for: set_engine resets it, and the first call
 * that needs a voice fills it through chosen(). Without a European Portuguese voice nothing is
 * spoken, not even the English parts. Splitting a question or an answer by language touches no
 * state; the rewriting happens later, in speak_parts.
 */
#include "core/speech.h"

#include "core/text.h"

#include <cctype>

namespace Speech {

const std::vector<std::string> NUMBER_WORDS = {"zero", "um",   "dois", "três", "quatro", "cinco",
                                               "seis", "sete", "oito", "nove", "dez"};

const std::map<int, std::pair<std::string, std::string>> FRACTION_WORDS = {
    {2, {"meio", "meios"}},     {3, {"terço", "terços"}}, {4, {"quarto", "quartos"}},
    {5, {"quinto", "quintos"}}, {6, {"sexto", "sextos"}}, {7, {"sétimo", "sétimos"}},
    {8, {"oitavo", "oitavos"}}, {9, {"nono", "nonos"}},   {10, {"décimo", "décimos"}}};

const std::vector<std::pair<std::string, std::string>> SYMBOL_WORDS = {
    {"?", "ponto de interrogação"}, {"!", "ponto de exclamação"},
    {".", "ponto final"},           {",", "vírgula"},
    {":", "dois pontos"},           {";", "ponto e vírgula"}};

namespace {

struct State {
    Engine* engine = nullptr;
    bool looked = false;
    Choice voices;
};
State& state() {
    static State s;
    return s;
}

// Looks for the voices once per engine; an empty list is not read again either.
const Choice& chosen() {
    State& s = state();
    if (!s.looked) {
        s.looked = true;
        s.voices = {};
        // With no engine, or one that is switched off, both ids stay empty and the look still
        // counts as done, so available() remains false until set_engine is called again.
        if (s.engine && s.engine->enabled()) s.voices = _choose(s.engine->voices());
    }
    return s.voices;
}

struct Code {
    std::string language, region;
};
// Lower-cases the code, turns "_" into "-" and keeps the first two pieces: "por-PRT" gives
// language "pt" and region "pt", "en_GB" gives "en" and "gb". A code without a dash has an empty
// region.
Code parse_code(const std::string& code) {
    std::string c;
    for (char ch : code) {
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        c += l == '_' ? '-' : l;
    }
    auto dash = c.find('-');
    Code out{c.substr(0, dash), ""};
    if (dash != std::string::npos) {
        std::string rest = c.substr(dash + 1);
        out.region = rest.substr(0, rest.find('-'));
    }
    if (out.language == "por") out.language = "pt";
    if (out.language == "eng") out.language = "en";
    if (out.region == "prt") out.region = "pt";
    if (out.region == "gbr") out.region = "gb";
    return out;
}

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits as a number, or -1 when it is too long to be one.
int number_of(const std::string& digits) {
    // Nine digits make at most 999999999, which fits an int, so std::stoi cannot throw for size.
    // The caller passes at least one digit.
    if (digits.size() > 9) return -1;
    return std::stoi(digits);
}

// Rewrites each digits/digits pair and copies all other bytes as they are: "3/4 do bolo" becomes
// "três quartos do bolo".
std::string fractions_in_words(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!is_digit(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t a = i;
        while (i < text.size() && is_digit(text[i])) ++i;
        std::string top = text.substr(a, i - a);
        // The slash must have a digit right after it; in "3/ " the number is kept and the slash is
        // copied on the next turn of the loop.
        if (i + 1 < text.size() && text[i] == '/' && is_digit(text[i + 1])) {
            std::size_t b = ++i;
            while (i < text.size() && is_digit(text[i])) ++i;
            std::string bottom = text.substr(b, i - b);
            int n = number_of(top), d = number_of(bottom);
            out += n < 0 || d < 0 ? top + " sobre " + bottom : fraction_words(n, d);
        } else {
            out += top;
        }
    }
    return out;
}

} // namespace

void set_engine(Engine* engine) {
    State& s = state();
    s.engine = engine;
    s.looked = false;
    s.voices = {};
}

Engine* engine() {
    return state().engine;
}

// The first pt-PT voice wins, and pt-BR is passed over. For English any region will do until a
// British voice turns up, so en-US followed by en-GB gives the en-GB voice; among several British
// ones the last is kept.
Choice _choose(const std::vector<Voice>& voices) {
    Choice c;
    for (const Voice& v : voices) {
        Code code = parse_code(v.language);
        if (code.language == "pt" && code.region == "pt" && c.pt.empty()) c.pt = v.id;
        if (code.language == "en" && (c.en.empty() || code.region == "gb")) c.en = v.id;
    }
    return c;
}

std::string pt_voice() {
    return chosen().pt;
}
std::string en_voice() {
    return chosen().en;
}

bool available() {
    return !chosen().pt.empty();
}

bool looked() {
    return state().looked;
}

void look_soon(std::function<void()> done) {
    State& s = state();
    if (s.looked || !s.engine) {
        chosen();
        if (done) done();
        return;
    }
    // The callback may run after set_engine has installed another engine, so the one asked is
    // remembered and compared.
    Engine* asked = s.engine;
    asked->prepare([asked, done = std::move(done)] {
        // An engine replaced meanwhile is asked again by whoever asks next.
        if (state().engine == asked) chosen();
        // This runs even when the engine was replaced, so done cannot take for granted that
        // looked() is true.
        if (done) done();
    });
}

// Nothing can be speaking before the voices were looked for, so these two do not
// look for them (which can take seconds while the speech service starts).
bool is_speaking() {
    // The order matters: available() would start the look by itself if looked were not tested
    // first. A Portuguese voice can only have come from an engine, and set_engine clears both
    // together, so the pointer is not null here.
    return state().looked && available() && state().engine->is_speaking();
}

void stop() {
    if (state().looked && available()) state().engine->stop();
}

void speak_parts(const Parts& parts) {
    if (!available()) return;
    const Choice& voices = chosen();
    Engine* e = state().engine;
    // Dropping the old queue makes the new parts replace what was being said instead of waiting
    // behind it.
    e->stop();
    for (const Part& part : parts) {
        bool english = part.lang == "en";
        std::string text = english ? part.text : for_speech(part.text);
        // A part can be left with nothing to say, for instance "«»" once for_speech has removed
        // the quotation marks.
        if (Text::trim(text).empty()) continue;
        const std::string& voice = english && !voices.en.empty() ? voices.en : voices.pt;
        e->say(text, voice, RATE, PITCH, VOLUME);
    }
}

void speak(const std::string& text) {
    speak_parts({{text, "pt"}});
}

// Gives the quoted word to the English voice: "O que quer dizer «dog»?" becomes "O que quer dizer
// " in Portuguese, "dog" in English and "?" in Portuguese. Without a complete pair of marks the
// whole question stays one Portuguese part.
Parts question_parts(const std::string& question, const std::string& subject) {
    if (subject == "english" && starts_with(question, "O que quer dizer")) {
        auto open = question.find("«");
        if (open != std::string::npos) {
            auto inner = open + std::string("«").size();
            auto close = question.find("»", inner);
            if (close != std::string::npos) {
                return {{question.substr(0, open), "pt"},
                        {question.substr(inner, close - inner), "en"},
                        {question.substr(close + std::string("»").size()), "pt"}};
            }
        }
    }
    return {{question, "pt"}};
}

Parts right_answer_parts(const std::string& question, const std::string& answer,
                         const std::string& subject) {
    if (subject == "english" && starts_with(question, "Como se diz"))
        return {{"A resposta certa é", "pt"}, {answer, "en"}};
    std::string said = answer;
    // An answer that is just a punctuation mark would be lost when read aloud, so it is said by
    // name: "?" becomes "ponto de interrogação".
    std::string mark = Text::trim(answer);
    for (const auto& [symbol, name] : SYMBOL_WORDS)
        if (mark == symbol) said = name;
    return {{"A resposta certa é " + said, "pt"}};
}

std::string for_speech(const std::string& text) {
    std::string s = fractions_in_words(text);
    s = Text::replace_all(s, "×", " vezes ");
    s = Text::replace_all(s, "÷", " a dividir por ");
    s = Text::replace_all(s, "−", " menos ");
    s = Text::replace_all(s, "+", " mais ");
    s = Text::replace_all(s, "=", " igual a ");
    s = Text::replace_all(s, "_", ", espaço, ");
    s = Text::replace_all(s, "«", "");
    s = Text::replace_all(s, "»", "");
    // The replacements above pad with spaces, so runs of them shrink to one first; the single
    // space left before a comma or question mark can then be removed. "3 + 4 = ?" ends as "3 mais
    // 4 igual a?".
    std::string collapsed;
    for (char c : s)
        if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
    collapsed = Text::replace_all(collapsed, " ,", ",");
    collapsed = Text::replace_all(collapsed, " ?", "?");
    return Text::trim(collapsed);
}

std::string fraction_words(int n, int d) {
    // These bounds keep both look-ups inside their tables. 1/2 gives "um meio" and 3/4 "três
    // quartos", while 3/20 or 0/4 is read as "3 sobre 20" or "0 sobre 4".
    if (d >= 2 && d <= 10 && n >= 1 && n <= 10) {
        const auto& names = FRACTION_WORDS.at(d);
        return NUMBER_WORDS[n] + " " + (n == 1 ? names.first : names.second);
    }
    return std::to_string(n) + " sobre " + std::to_string(d);
}

} // namespace Speech
