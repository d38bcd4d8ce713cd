/*
 * Turns a child's progress and goal photo into one JSON text and reads such a text back. Writing
 * joins the store's saved text and the encoded photo directly; reading checks size, version and
 * shape before it loads the progress into a temporary store. The text and the summary handed back
 * both come from that store, so they agree with each other. A result counts as damaged until the
 * last step, so each early return is a refusal and the caller must look at the refusal before
 * using other fields.
 */
#include "core/backup.h"

#include "core/record.h"

#include <algorithm>

namespace Backup {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of ALPHABET: 'A' gives 0, 'a' 26 and '0' 52. Anything else, "=" included, gives -1.
int value_of(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Checks the form only, not whether the day exists. Texts of this form sort by date.
bool is_date(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

} // namespace

std::string base64(std::string_view bytes) {
    std::string out;
    // Every started group of three bytes takes four characters: 4 bytes give 6 / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        // Holds the group as 24 bits, with zeros where the last group has no bytes left.
        unsigned v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // A group of n bytes needs n + 1 characters and the rest is "=". The single byte 'M' (77)
        // gives 19, then 16, so "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? ALPHABET[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

bool from_base64(std::string_view text, std::string& out) {
    // Emptied first, but after a refusal it may hold the bytes decoded up to that point. Empty
    // text is accepted and gives no bytes.
    out.clear();
    if (text.size() % 4 != 0) return false;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        unsigned v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding is accepted only in the last two places of the last group. Elsewhere "="
            // falls through to value_of and is refused.
            if (c == '=' && last && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            const int d = value_of(c);
            // A character after padding, as in "TQ=A", is refused too.
            if (d < 0 || pad > 0) return false;
            v = (v << 6) | static_cast<unsigned>(d);
        }
        out += static_cast<char>((v >> 16) & 255);
        // Each "=" stands for one byte less: "TQ==" gives one byte, a group without padding three.
        if (pad < 2) out += static_cast<char>((v >> 8) & 255);
        if (pad < 1) out += static_cast<char>(v & 255);
    }
    return true;
}

std::string make(const Store& store, std::string_view photo, const std::string& made_on) {
    std::string out = "{\"";
    out += MARK;
    // The date goes through dump to be quoted and escaped. The saved text goes in as it is, so it
    // has to be valid JSON.
    out += "\":" + std::to_string(VERSION) + ",\"made\":" + Rec::dump(Record(made_on)) +
           ",\"progress\":" + store.saved_text();
    if (!photo.empty()) out += ",\"goal_photo\":\"" + base64(photo) + "\"";
    out += '}';
    return out;
}

Taken take(std::string_view text) {
    Taken t;
    // Checked before parsing, so an oversized text costs no further work.
    if (text.size() > MAX_BYTES) return t;
    // The progress sits one level inside the copy.
    Record r = Rec::parse(text, Rec::MAX_DEPTH + 1);
    if (!r.is_object()) return t;
    const Record& mark = Rec::at(r, MARK);
    if (!mark.is_number_integer() || Rec::int_of(mark) < 1) return t;
    // Told apart from damage, and tested before the rest is read, since a later format may arrange
    // its contents differently.
    if (Rec::int_of(mark) > VERSION) {
        t.refusal = Taken::NEWER;
        return t;
    }
    const Record& progress = Rec::at(r, "progress");
    if (!progress.is_object()) return t;
    // A missing photo is fine, but one that cannot be decoded refuses the whole copy.
    const Record& photo = Rec::at(r, "goal_photo");
    if (!photo.is_null() && (!photo.is_string() || !from_base64(photo.get<std::string>(), t.photo)))
        return t;

    Store s;
    s.load_text(Rec::dump(progress));
    t.progress = s.saved_text();
    t.name = s.child_name;
    t.year = s.year;
    t.shells = s.shells;
    // Keys of another form are passed over, as a stray word could compare as later than any date.
    for (const auto& [date, day] : s.days.items())
        if (is_date(date) && date > t.last_day) t.last_day = date;
    t.refusal = Taken::NONE;
    return t;
}

} // namespace Backup
