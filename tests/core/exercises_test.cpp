/*
 * Checks the catalogue of subjects and topics, the rules for activities and the islands built from
 * both. Activities are written as JSON text, parsed by J and passed to check, which answers with
 * an empty text for a good one and a reason for a bad one. The island test puts its own questions
 * into the shared Content state and clears them again, since islands counts downloaded entries
 * along with the built-in ones.
 */
#include "core/content.h"
#include "core/content_testing.h"
#include "core/exercises.h"

#include <gtest/gtest.h>

using Exercises::check;

namespace {
// Lets the tests write a record as it would stand in a question file.
Record J(const char* text) {
    return Record::parse(text);
}
} // namespace

TEST(Catalogue, SubjectsTopicsAndAvailability) {
    EXPECT_FALSE(Exercises::available("english", 2));
    EXPECT_TRUE(Exercises::available("english", 3));
    EXPECT_TRUE(Exercises::available("extra", 1));
    EXPECT_EQ(Exercises::topics("math").size(), 8u);
    EXPECT_EQ(Exercises::topics("english").size(), 6u);
    EXPECT_TRUE(Exercises::topics("extra").empty());
    EXPECT_EQ(Exercises::topic_name("math", "geometria"), "Formas e posições");
    // The id "corpo" exists in two subjects with different names, so a topic is only known
    // together with its subject.
    EXPECT_EQ(Exercises::topic_name("english", "corpo"), "Corpo e comida");
    EXPECT_EQ(Exercises::topic_name("science", "corpo"), "O meu corpo");
    // An id without a name of its own comes back unchanged.
    EXPECT_EQ(Exercises::topic_name("extra", "extra"), "extra");
    EXPECT_EQ(Exercises::subject_name("science"), "Estudo do Meio");
    // Years outside 1 to 4 still get a list: year 0 has the topics of year 1, and year 9 is
    // accepted too.
    EXPECT_EQ(Exercises::math_topics(0), Exercises::math_topics(1));
    EXPECT_EQ(Exercises::math_topics(9).size(), 3u);
    for (int y = 1; y <= 4; ++y) EXPECT_TRUE(Exercises::islands("extra", y).empty());
}

TEST(Catalogue, BuiltInContentIsReadAndWellFormed) {
    for (const auto& s : Exercises::SUBJECTS) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(Exercises::bank(s).empty());
        for (const auto& row : Exercises::bank(s)) {
            ASSERT_TRUE(row.is_array());
            // The six fields are the question, the answer, the wrong answers, the first and last
            // year, and an object with extras such as the topic "t".
            EXPECT_EQ(row.size(), 6u);
        }
        // The built-in activities must pass the same check as any other, and the dump shows which
        // one failed.
        for (const auto& a : Exercises::activities(s)) EXPECT_EQ(check(a), "") << a.dump();
    }
    EXPECT_TRUE(Exercises::activities("extra").empty());
    EXPECT_TRUE(Exercises::STORIES().contains("pote"));
}

TEST(Catalogue, KeysTopicsAndPieces) {
    EXPECT_EQ(Exercises::key(J(R"({"q":"Quanto é 2 + 2?"})")), "Quanto é 2 + 2?");
    // An id takes the place of the question text as the key. With neither, or with a record that
    // is not an object, the key is empty.
    EXPECT_EQ(Exercises::key(J(R"({"q":"x","id":"order|x|a"})")), "order|x|a");
    EXPECT_EQ(Exercises::key(J(R"({"options":[]})")), "");
    EXPECT_EQ(Exercises::key(J("[1,2]")), "");
    EXPECT_EQ(Exercises::topic_of(J(R"(["q","a",["b","c","d"],1,2,{"t":"medida"}])")), "medida");
    // The topic sits in the optional sixth field under "t". Without that field, or without "t" in
    // it, the topic is empty.
    EXPECT_EQ(Exercises::topic_of(J(R"(["q","a",["b","c","d"],1,2])")), "");
    EXPECT_EQ(Exercises::topic_of(J(R"(["q","a",["b","c","d"],1,2,{"why":"x"}])")), "");

    // A piece is either plain text or a list of text, picture and spoken words. When the spoken
    // words are left out, the text is used for them, so the first two pieces are spoken as "gato"
    // and "Gato". The third has no text to show but is still spoken.
    Record plain = "gato", two = J(R"(["Gato","🐱"])"), three = J(R"(["","🍎*3","três maçãs"])");
    EXPECT_EQ(Exercises::piece_text(plain), "gato");
    EXPECT_EQ(Exercises::piece_pic(plain), "");
    EXPECT_EQ(Exercises::piece_say(plain), "gato");
    EXPECT_EQ(Exercises::piece_say(two), "Gato");
    EXPECT_EQ(Exercises::piece_pic(two), "🐱");
    EXPECT_EQ(Exercises::piece_text(three), "");
    EXPECT_EQ(Exercises::piece_say(three), "três maçãs");
    EXPECT_EQ(Exercises::piece_pic(three), "🍎*3");
}

// check returns the first rule that is broken, so the order of its tests is part of what is fixed
// here. An activity without a known kind gives "unknown kind" whatever else it holds, and the
// instruction comes before the rules of the kind.
TEST(ActivityCheck, ReasonsInOrder) {
    // Two sides of a pair count as the same when both the spoken words and the picture agree: "Um"
    // and "UM", each with an apple and spoken "um", are a repeat, while "um" with an apple and
    // "um" with a banana are not. For order, the picture does not help: "a", "a" and "a" with an
    // apple are all the same.
    struct Row {
        const char* name;
        // Each record breaks a single rule where it can, so that the reason points to that rule
        // and not to an earlier one.
        const char* record;
        // Empty when the activity is good.
        std::string reason;
    } rows[] = {
        {"no kind", R"({"q":"x"})", "unknown kind"},
        {"odd kind", R"({"kind":"draw","q":"x"})", "unknown kind"},
        {"no instruction", R"({"kind":"order","q":""})", "no instruction"},
        {"instruction not text", R"({"kind":"order","q":5})", "no instruction"},
        {"two pairs", R"({"kind":"pairs","q":"x","pairs":[["a","b"],["c","d"]]})", "3 or 4 pairs"},
        {"five pairs",
         R"({"kind":"pairs","q":"x","pairs":[["a","b"],["c","d"],["e","f"],["g","h"],["i","j"]]})",
         "3 or 4 pairs"},
        {"pair of three", R"({"kind":"pairs","q":"x","pairs":[["a","b","c"],["c","d"],["e","f"]]})",
         "3 or 4 pairs"},
        {"pairs ok", R"({"kind":"pairs","q":"x","pairs":[["a","b"],["c","d"],["e","f"]]})", ""},
        {"same spoken left",
         R"({"kind":"pairs","q":"x","pairs":[[["Um","🍎","um"],"b"],[["UM","🍎","um"],"d"],["e","f"]]})",
         "repeated side"},
        {"same text other picture",
         R"({"kind":"pairs","q":"x","pairs":[[["um","🍎"],"b"],[["um","🍌"],"d"],["e","f"]]})", ""},
        {"same right", R"({"kind":"pairs","q":"x","pairs":[["a","b"],["c","b"],["e","f"]]})",
         "repeated side"},
        {"gaps count",
         R"({"kind":"gaps","q":"x","text":"O ___ e o ___.","fills":["a"],"extra":["b"]})",
         "one fill per gap"},
        {"gaps no fills",
         R"({"kind":"gaps","q":"x","text":"Sem espaços.","fills":[],"extra":["b"]})",
         "one fill per gap"},
        {"gaps no extra", R"({"kind":"gaps","q":"x","text":"O ___.","fills":["a"],"extra":[]})",
         "wrong tiles must differ from the fills"},
        {"gaps extra equals fill",
         R"({"kind":"gaps","q":"x","text":"O ___.","fills":["a"],"extra":["b","a"]})",
         "wrong tiles must differ from the fills"},
        {"gaps ok",
         R"({"kind":"gaps","q":"x","text":"O ___ e o ___.","fills":["a","c"],"extra":["b"]})", ""},
        {"order two", R"({"kind":"order","q":"x","pieces":["a","b"]})",
         "3 pieces or more, not all the same"},
        {"order all same", R"({"kind":"order","q":"x","pieces":["a","a",["a","🍎"]]})",
         "3 pieces or more, not all the same"},
        {"order ok", R"({"kind":"order","q":"x","pieces":["ca","sa","do"],"join":""})", ""},
        {"write empty", R"({"kind":"write","q":"x","write":""})",
         "a word or number of 1 to 12 characters"},
        {"write long", R"({"kind":"write","q":"x","write":"abcdefghijklm"})",
         "a word or number of 1 to 12 characters"},
        {"write twelve accented", R"({"kind":"write","q":"x","write":"ççççççççççãã"})", ""},
        {"write number", R"({"kind":"write","q":"x","write":"12"})", ""},
        {"write hyphen", R"({"kind":"write","q":"x","write":"guarda-chuva"})",
         "a letter not on the keyboard: -"},
        {"write capital cedilla", R"({"kind":"write","q":"x","write":"Çapato"})", ""},
        {"write capital accent", R"({"kind":"write","q":"x","write":"ÁGUA"})", ""},
        {"write space", R"({"kind":"write","q":"x","write":"bom dia"})",
         "a letter not on the keyboard:  "},
        {"sort one group",
         R"({"kind":"sort","q":"x","groups":["a"],"items":[["p",0],["q",0],["r",0],["s",0]]})",
         "2 or 3 groups, 4 to 8 things"},
        {"sort three things",
         R"({"kind":"sort","q":"x","groups":["a","b"],"items":[["p",0],["q",1],["r",0]]})",
         "2 or 3 groups, 4 to 8 things"},
        {"sort bad index",
         R"({"kind":"sort","q":"x","groups":["a","b"],"items":[["p",0],["q",1],["r",2],["s",0]]})",
         "a thing without a group"},
        {"sort negative",
         R"({"kind":"sort","q":"x","groups":["a","b"],"items":[["p",0],["q",1],["r",-1],["s",0]]})",
         "a thing without a group"},
        {"sort thing not a pair",
         R"({"kind":"sort","q":"x","groups":["a","b"],"items":[["p",0],["q",1],"r",["s",0]]})",
         "a thing without a group"},
        {"sort empty group",
         R"({"kind":"sort","q":"x","groups":["a","b","c"],"items":[["p",0],["q",1],["r",1],["s",0]]})",
         "an empty group"},
        {"sort real index",
         R"({"kind":"sort","q":"x","groups":["a","b"],"items":[["p",0.0],["q",1.0],["r",1],["s",0]]})",
         ""},
    };
    // The length of a word is counted in characters and not bytes: the twelve accented letters
    // take 24 bytes in UTF-8 and still pass, while thirteen plain letters do not. In sort, the
    // group index starts at 0, so with two groups 2 is already outside. With three groups and the
    // indexes 0, 1, 1, 0 the third stays empty and is refused. An index written as 1.0 is accepted
    // as 1.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(check(J(r.record)), r.reason);
    }
}

// Fields of the wrong type must end in a reason and not in an exception or a pass. Which reason it
// is does not matter here, so only an empty answer fails. The number 12 is refused as a word,
// though the text "12" is accepted above, and the index "0" is refused as text, though 0.0 is
// accepted.
TEST(ActivityCheck, MalformedRecordsNeverPass) {
    const char* bad[] = {
        R"([])",
        R"("pairs")",
        R"({"kind":"pairs","q":"x","pairs":"abc"})",
        R"({"kind":"pairs","q":"x","pairs":[["a",1],["c","d"],["e","f"]]})",
        R"({"kind":"gaps","q":"x","text":5,"fills":["a"],"extra":["b"]})",
        R"({"kind":"gaps","q":"x","text":"O ___.","fills":[1],"extra":["b"]})",
        R"({"kind":"gaps","q":"x","text":"O ___.","fills":["a"],"extra":"b"})",
        R"({"kind":"order","q":"x","pieces":[1,2,3]})",
        R"({"kind":"order","q":"x","pieces":{"a":1}})",
        R"({"kind":"write","q":"x","write":12})",
        R"({"kind":"sort","q":"x","groups":"ab","items":[]})",
        R"({"kind":"sort","q":"x","groups":["a","b"],"items":[["p","0"],["q",1],["r",1],["s",0]]})",
    };
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        EXPECT_NE(check(J(b)), "");
    }
}

TEST(ActivityPictures, CollectedInOrder) {
    // The record lists its groups before its items, but the pictures of the items come first, then
    // those of the groups, and the activity's own picture last. The "*2" after a picture is a
    // count and is removed.
    Record sort = J(R"({"kind":"sort","q":"x","groups":[["Frutos","🍎"],"Outros"],
        "items":[[["","🍌*2","duas bananas"],0],["pedra",1]],"pic":"🧺"})");
    EXPECT_EQ(Exercises::pics_in(sort), (std::vector<std::string>{"🍌", "🍎", "🧺"}));
    Record pairs = J(R"({"kind":"pairs","q":"x","pairs":[[["um","🐱"],["one","🐶*3"]],["a","b"]]})");
    // The left side of a pair comes before the right one.
    EXPECT_EQ(Exercises::pics_in(pairs), (std::vector<std::string>{"🐱", "🐶"}));
    Record gaps = J(
        R"({"kind":"gaps","q":"x","pics":{"gato":"🐱","pato":"🦆"},"pieces":[["a","🌙"]]})");
    // Pieces come before the named pictures, although the record gives them in the opposite order.
    EXPECT_EQ(Exercises::pics_in(gaps), (std::vector<std::string>{"🌙", "🐱", "🦆"}));
    EXPECT_TRUE(Exercises::pics_in(J(R"({"kind":"write","q":"x","write":"sol"})")).empty());
}

TEST(Islands, CountRowsActivitiesAndDownloads) {
    // Downloaded rows and activities count like built-in ones.
    Record bank = J(R"({"science":[
        ["Pergunta um?", "a", ["b","c","d"], 1, 1, {"t":"historia"}],
        ["Pergunta dois?", "a", ["b","c","d"], 1, 2, {"t":"historia"}],
        ["Pergunta três?", "a", ["b","c","d"], 2, 2, {"t":"historia"}]]})");
    Record acts = J(
        R"({"science":[{"kind":"order","y":[1,1],"t":"historia","q":"x","pieces":["a","b","c"]}]})");
    // Searches by id, because the built-in content adds islands of its own and the position is not
    // fixed.
    auto has = [](const Record& islands, const std::string& id) {
        for (const auto& i : islands)
            if (i["id"] == id) return true;
        return false;
    };
    Content::Testing::set(bank, Record::object());
    // For year 1 only two of the three rows count: the first covers years 1 to 1, the second 1 to
    // 2, and the third only year 2. Two are too few for an island. This also relies on the
    // built-in content not having enough year 1 entries for this topic.
    EXPECT_FALSE(has(Exercises::islands("science", 1), "historia"));
    // The activity covers years 1 to 1 and brings the count to three, which is enough for the
    // island to appear.
    Content::Testing::set(bank, acts);
    Record y1 = Exercises::islands("science", 1);
    ASSERT_TRUE(has(y1, "historia"));
    for (const auto& i : y1)
        if (i["id"] == "historia") {
            // At least three, so that built-in entries on the topic may add to it.
            EXPECT_GE(i["count"].get<int>(), 3);
            EXPECT_EQ(i["name"], "História de Portugal");
            EXPECT_EQ(i["emoji"], "🏰");
            EXPECT_EQ(i["ae"], "Da fundação ao 25 de Abril");
        }
    // Cleared before the maths part, and so that later tests see only the built-in content.
    Content::Testing::clear();

    // Generated maths topics are islands with 99 questions, in table order.
    Record m1 = Exercises::islands("math", 1);
    ASSERT_GE(m1.size(), 2u);
    EXPECT_EQ(m1[0]["id"], "somar");
    // The number is fixed, since these questions are made on demand and there is no list to count.
    EXPECT_EQ(m1[0]["count"], 99);
    EXPECT_EQ(m1[1]["id"], "subtrair");
    // Each year has its own set of generated topics: "tabuada" is not there yet in year 1, and
    // "somar" is gone by year 3.
    EXPECT_FALSE(has(m1, "tabuada"));
    EXPECT_TRUE(has(Exercises::islands("math", 3), "dividir"));
    EXPECT_FALSE(has(Exercises::islands("math", 3), "somar"));
}
