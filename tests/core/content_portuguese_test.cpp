// The built-in Portuguese bank, activities and the reading stories: the
// amounts each island and year rely on, the shapes the screens read, and the
// length rules that keep every text fitting its place on screen.
#include "core/emoji.h"
#include "core/exercises.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string SUBJECT = "portuguese";
// The keys the story map must hold, no more and no fewer: its size is the expected number of
// stories and also the expected number of different stories used by the rows. A new story needs
// its key here.
const std::vector<std::string> STORY_KEYS = {"pote", "bola", "lua", "avo", "pipo", "chuva"};

const Record& rows() {
    return Exercises::bank(SUBJECT);
}
const Record& entries() {
    return Exercises::activities(SUBJECT);
}

// Measures with Text::length, not with the byte count of std::string::size(), so the length bounds
// below have to be read in the units of Text::length.
std::size_t len(const Record& text) {
    return Text::length(Rec::text_of(text));
}

// A bank row is a plain list read by position: question, right answer, list of wrong answers,
// first year, last year, extras. A change to that order breaks the index used here and in the
// tests below.
int last_year_of_row(const Record& row) {
    return static_cast<int>(Rec::int_of(row[4]));
}
// An activity keeps its years as one pair under "y", first then last, where a row keeps them in
// two separate places. This relies on the pair having two elements, which KindsAndChecks asserts.
int last_year_of_entry(const Record& e) {
    return static_cast<int>(Rec::int_of(Rec::at(e, "y")[1]));
}

// Sentence ends: a full stop, question or exclamation mark before a space or the end.
int sentences(const std::string& text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Looking at the next character makes a run of marks count once: in "Vai... já." only the
        // third dot and the last one count, giving 2. A dot inside "3.5" counts for nothing, and
        // neither does a mark followed by a closing quote.
        if ((c == '.' || c == '!' || c == '?') && (i + 1 == text.size() || text[i + 1] == ' ')) ++n;
    }
    return n;
}

} // namespace

TEST(PortugueseBank, RowsAndExtrasKeys) {
    ASSERT_EQ(rows().size(), 121u);
    // Counts how many rows carry each extras key. The totals at the end are exact, so adding or
    // removing a row, or only its reason, means changing the numbers there too.
    std::map<std::string, int> with_key;
    std::set<std::string> topics_used;
    std::set<std::string> topic_ids;
    for (const auto& t : Exercises::topics(SUBJECT)) topic_ids.insert(t.id);
    for (const auto& row : rows()) {
        SCOPED_TRACE(Rec::text_of(row[0]));
        ASSERT_TRUE(row.is_array());
        ASSERT_EQ(row.size(), 6u);
        const Record& ex = row[5];
        ASSERT_TRUE(ex.is_object());
        for (const auto& [k, v] : ex.items()) ++with_key[k];
        const std::string topic = Exercises::topic_of(row);
        EXPECT_TRUE(topic_ids.count(topic)) << topic;
        topics_used.insert(topic);

        // One right answer and three different wrong ones.
        EXPECT_FALSE(Text::trim(Rec::text_of(row[0])).empty());
        ASSERT_TRUE(row[2].is_array());
        ASSERT_EQ(row[2].size(), 3u);
        // The set drops repeats, so four entries mean that the right answer and the three wrong
        // ones all differ. A right answer "a" with wrong ones "a", "b" and "c" would leave only 3.
        std::set<std::string> options = {Rec::text_of(row[1])};
        for (const auto& w : row[2]) options.insert(Rec::text_of(w));
        EXPECT_EQ(options.size(), 4u);
        EXPECT_FALSE(options.count(""));

        const int first = static_cast<int>(Rec::int_of(row[3]));
        const int last = last_year_of_row(row);
        EXPECT_GE(first, 1);
        EXPECT_LE(first, last);
        EXPECT_LE(last, 4);

        // Pictures are optional: a row without them gives null here and skips the check. When
        // present there must be four, the same number as the answers, and the catalogue must know
        // them all, since Pics::id_of gives an empty text for one it can't find.
        const Record& pics = Rec::at(ex, "pics");
        if (!pics.is_null()) {
            ASSERT_EQ(pics.size(), 4u);
            for (const auto& p : pics) EXPECT_NE(Pics::id_of(Rec::text_of(p)), "") << p;
        }
    }
    // Looking up a missing key in the map adds it with a count of 0, so an extras key that
    // vanished fails on its own line. The size check then has to come after these four lookups,
    // where a fifth entry can only be an unexpected key.
    EXPECT_EQ(with_key["t"], 121);
    EXPECT_EQ(with_key["why"], 116);
    EXPECT_EQ(with_key["pics"], 20);
    EXPECT_EQ(with_key["story"], 16);
    // No charts and no keys beyond these four.
    EXPECT_EQ(with_key.size(), 4u);
    // Comparing both sets works in two directions: no row uses an unknown topic, and no topic is
    // left without rows.
    EXPECT_EQ(topics_used, topic_ids);
}

TEST(PortugueseBank, SeventeenRowsShareOneQuestion) {
    // Groups the right answers by question text. A text with one answer belongs to a single row; a
    // longer list shows rows that repeat the question.
    std::map<std::string, std::vector<std::string>> right_by_text;
    for (const auto& row : rows())
        right_by_text[Rec::text_of(row[0])].push_back(Rec::text_of(row[1]));
    int shared_texts = 0;
    for (const auto& [text, rights] : right_by_text) {
        if (rights.size() == 1) continue;
        ++shared_texts;
        SCOPED_TRACE(text);
        EXPECT_EQ(rights.size(), 17u);
        // Same question, different answers: each row still teaches something new.
        EXPECT_EQ(std::set<std::string>(rights.begin(), rights.end()).size(), rights.size());
    }
    EXPECT_EQ(shared_texts, 1);
    // The 17 rows collapse into one text, so 16 of the 121 disappear and 105 different questions
    // remain.
    EXPECT_EQ(right_by_text.size(), 121u - 16u);

    // A round keeps only one of them, so they are spread over the islands and
    // years: no island loses more than one question of a year to them.
    std::string shared;
    // Leaves the one repeated text in "shared". If there were more, the last in map order would
    // win, which is why the count of 1 is checked first.
    for (const auto& [text, rights] : right_by_text)
        if (rights.size() > 1) shared = text;
    for (const auto& t : Exercises::topics(SUBJECT))
        for (int year = 1; year <= 4; ++year) {
            int n = 0;
            // The conditions add 1 only when the row has the shared text, belongs to this topic
            // and is open in this year.
            for (const auto& row : rows())
                n += Rec::text_of(row[0]) == shared && Exercises::topic_of(row) == t.id &&
                     Exercises::row_in_year(row, year);
            // With two such rows in an island and year, a round can still keep one, so one is
            // lost; a third would make it two.
            EXPECT_LE(n, 2) << t.id << " in year " << year;
        }

    // Choice questions are known by their text, so the shared rows are one question.
    std::set<std::string> keys;
    // Builds a record with nothing but the question and asks for its key. The number of keys must
    // match the 105 different texts, so the 17 shared rows have to end up with the same key.
    for (const auto& row : rows()) {
        Record record = Record::object();
        record["q"] = row[0];
        keys.insert(Exercises::key(record));
    }
    EXPECT_EQ(keys.size(), right_by_text.size());
}

TEST(PortugueseContent, RowsAndActivitiesPerYear) {
    struct Row {
        int year;
        std::size_t rows, activities;
    } table[] = {{1, 48, 23}, {2, 41, 29}, {3, 28, 18}, {4, 27, 14}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.year);
        std::size_t r = 0, a = 0;
        for (const auto& row : rows()) r += Exercises::row_in_year(row, t.year);
        for (const auto& e : entries()) a += Exercises::entry_in_year(e, t.year);
        EXPECT_EQ(r, t.rows);
        EXPECT_EQ(a, t.activities);
    }

    // Every story can be read in year 1: the reading island then holds all
    // sixteen story rows and two activities.
    std::size_t story_rows = 0, reading_activities = 0;
    for (const auto& row : rows())
        story_rows += Exercises::row_in_year(row, 1) && Exercises::topic_of(row) == "historias";
    for (const auto& e : entries())
        reading_activities += Exercises::entry_in_year(e, 1) && Rec::text_at(e, "t") == "historias";
    // Sixteen is also the number of rows with a "story" key in RowsAndExtrasKeys, so a story row
    // that starts after year 1 would fail here while that total stayed the same.
    EXPECT_EQ(story_rows, 16u);
    EXPECT_EQ(reading_activities, 2u);
}

TEST(PortugueseContent, IslandsPerYear) {
    auto ids = [](int year) {
        std::vector<std::string> out;
        for (const auto& island : Exercises::islands(SUBJECT, year))
            out.push_back(Rec::text_at(island, "id"));
        return out;
    };
    // Vectors compare element by element, so this fixes the order of the islands as well as which
    // ones appear.
    EXPECT_EQ(ids(1), (std::vector<std::string>{"historias", "letras", "silabas", "palavras",
                                                "genero", "ortografia"}));
    EXPECT_EQ(ids(2).size(), 6u);
    EXPECT_EQ(ids(3).size(), 5u);
    EXPECT_EQ(ids(4).size(), 5u);

    // Below the island threshold in year 1, yet present.
    auto count = [](const std::string& topic, int year) {
        int n = 0;
        for (const auto& row : rows())
            n += Exercises::row_in_year(row, year) && Exercises::topic_of(row) == topic;
        for (const auto& e : entries())
            n += Exercises::entry_in_year(e, year) && Rec::text_at(e, "t") == topic;
        return n;
    };
    // Neither topic is in the year 1 list above, though both have something to ask in that year.
    EXPECT_EQ(count("classes", 1), 1);
    EXPECT_EQ(count("frases", 1), 2);
    // Each island's count is what the topic really holds.
    for (int year = 1; year <= 4; ++year)
        for (const auto& island : Exercises::islands(SUBJECT, year))
            EXPECT_EQ(Rec::int_at(island, "count"), count(Rec::text_at(island, "id"), year));
}

TEST(PortugueseActivities, KindsAndChecks) {
    ASSERT_EQ(entries().size(), 68u);
    std::map<std::string, int> by_kind;
    std::set<std::string> topic_ids;
    for (const auto& t : Exercises::topics(SUBJECT)) topic_ids.insert(t.id);
    for (const auto& e : entries()) {
        SCOPED_TRACE(Rec::text_at(e, "q"));
        // An empty text from Exercises::check means it found nothing wrong; otherwise its text
        // shows up in the failure.
        EXPECT_EQ(Exercises::check(e), "");
        const std::string kind = Rec::text_at(e, "kind");
        ++by_kind[kind];
        EXPECT_TRUE(topic_ids.count(Rec::text_at(e, "t")));
        const Record& y = Rec::at(e, "y");
        ASSERT_TRUE(y.is_array());
        ASSERT_EQ(y.size(), 2u);
        EXPECT_GE(Rec::int_of(y[0]), 1);
        EXPECT_LE(Rec::int_of(y[0]), Rec::int_of(y[1]));
        EXPECT_LE(Rec::int_of(y[1]), 4);
        if (kind == "sort") {
            EXPECT_EQ(Rec::at(e, "items").size(), 6u);
        }
        // Written answers here are words of 3 to 7 characters, and a whole number doesn't qualify.
        if (kind == "write") {
            const std::string word = Rec::text_at(e, "write");
            EXPECT_FALSE(Rec::is_whole_number(word)) << word;
            EXPECT_GE(Text::length(word), 3u) << word;
            EXPECT_LE(Text::length(word), 7u) << word;
        }
        for (const auto& p : Exercises::pics_in(e)) EXPECT_NE(Pics::id_of(p), "") << p;
    }
    // Whole maps are compared, so a kind that isn't listed fails just as a wrong count does. The
    // five counts add up to the 68 asserted at the start.
    EXPECT_EQ(by_kind, (std::map<std::string, int>{
                           {"write", 33}, {"pairs", 8}, {"gaps", 12}, {"order", 9}, {"sort", 6}}));

    // No entry is written twice.
    std::set<std::string> written;
    // Uses the complete serialised entry as its identity, so two activities may share an
    // instruction as long as something else in them differs.
    for (const auto& e : entries()) written.insert(Rec::dump(e));
    EXPECT_EQ(written.size(), entries().size());
}

TEST(PortugueseActivities, WordOrderFromYearThreeAsksForMoreThanTheEnds) {
    // The capital of the first word and the mark after the last give those two
    // away; from the third year on, a sentence to order keeps at least four
    // words to place between them.
    int boards = 0;
    for (const auto& e : entries()) {
        // The last year decides, so an activity for years 2 to 3 is included.
        if (Rec::text_at(e, "kind") != "order" || last_year_of_entry(e) < 3) continue;
        // Only sentences built from words matter here. A board without "join" is treated like one
        // joined by spaces, and any other joiner leaves it out.
        if (e.contains("join") && Rec::text_at(e, "join") != " ") continue;
        const Record& pieces = Rec::at(e, "pieces");
        bool words = true;
        for (const auto& p : pieces)
            words = words && Exercises::piece_text(p).find(' ') == std::string::npos;
        // One piece with a space inside shows that the board orders phrases, not single words, so
        // it is left out too.
        if (!words) continue;
        ++boards;
        // Six pieces less the first and the last leave the four that have to be worked out.
        EXPECT_GE(pieces.size(), 6u) << Rec::dump(pieces);
    }
    // The exact number keeps the filters honest: if they began to skip everything, the size check
    // above would never run and the test would still pass without this line.
    EXPECT_EQ(boards, 2);
}

TEST(PortugueseContent, TextLengthsAndReasons) {
    for (const auto& row : rows()) {
        SCOPED_TRACE(Rec::text_of(row[0]));
        EXPECT_GE(len(row[0]), 10u);
        EXPECT_LE(len(row[0]), 76u);
        const Record& why = Rec::at(row[5], "why");
        // Year 4 shows the reason after every answer.
        if (last_year_of_row(row) == 4) {
            EXPECT_FALSE(why.is_null());
        }
        // A reason may be missing when the last year is below 4, but one that is present must keep
        // to the same length limits in any year.
        if (!why.is_null()) {
            EXPECT_GE(len(why), 15u);
            EXPECT_LE(len(why), 90u);
        }
    }
    for (const auto& e : entries()) {
        SCOPED_TRACE(Rec::text_at(e, "q"));
        EXPECT_GE(len(Rec::at(e, "q")), 10u);
        EXPECT_LE(len(Rec::at(e, "q")), 76u);
        const Record& why = Rec::at(e, "why");
        if (last_year_of_entry(e) == 4) {
            EXPECT_FALSE(why.is_null());
        }
        if (!why.is_null()) {
            EXPECT_GE(len(why), 15u);
            EXPECT_LE(len(why), 90u);
        }
    }
}

TEST(Stories, ShapeLengthsAndUse) {
    const Record& stories = Exercises::STORIES();
    // The same size, together with finding each listed key in the loop, means that the map holds
    // exactly these stories.
    ASSERT_EQ(stories.size(), STORY_KEYS.size());
    for (const auto& key : STORY_KEYS) {
        SCOPED_TRACE(key);
        const Record& s = Rec::at(stories, key);
        ASSERT_TRUE(s.is_object());
        EXPECT_EQ(s.size(), 2u);
        EXPECT_GE(len(Rec::at(s, "title")), 10u);
        EXPECT_LE(len(Rec::at(s, "title")), 20u);
        const std::string text = Rec::text_at(s, "text");
        EXPECT_GE(Text::length(text), 78u);
        EXPECT_LE(Text::length(text), 107u);
        EXPECT_EQ(sentences(text), 3) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos);
    }

    std::map<std::string, int> uses;
    for (const auto& row : rows()) {
        const Record& story = Rec::at(row[5], "story");
        if (story.is_null()) continue;
        EXPECT_EQ(Exercises::topic_of(row), "historias") << Rec::text_of(row[0]);
        ++uses[Rec::text_of(story)];
    }
    // Has to come before the loop below, because uses[key] adds a missing key and would hide a
    // story that no row uses.
    EXPECT_EQ(uses.size(), STORY_KEYS.size());
    for (const auto& key : STORY_KEYS) {
        SCOPED_TRACE(key);
        // Sixteen story rows over six stories fit these bounds only as four stories with 3
        // questions and two with 2.
        EXPECT_GE(uses[key], 2);
        EXPECT_LE(uses[key], 3);
    }
}
