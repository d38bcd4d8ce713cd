#pragma once
// The curriculum: subjects, topics, the built-in bank, activities and stories,
// and the question record that carries a question through the whole app.
#include "core/record.h"

#include <string>
#include <vector>

namespace Exercises {

inline const std::vector<std::string> SUBJECTS = {"math", "portuguese", "science", "english",
                                                  "extra"};
struct Name {
    std::string id, name;
};
extern const std::vector<Name> SUBJECT_NAMES;
std::string subject_name(const std::string& subject);

struct Topic {
    std::string id, name, emoji, ae;
};
struct SubjectTopics {
    std::string subject;
    std::vector<Topic> topics;
};
// In map order.
extern const std::vector<SubjectTopics> TOPICS;
// The topics of a subject (empty for a subject without topics).
const std::vector<Topic>& topics(const std::string& subject);

// The generated maths topics of a year (clamped to 1..4).
const std::vector<std::string>& math_topics(int year);

constexpr int MIN_ISLAND = 3;
// A generated maths topic counts this many questions for its island.
constexpr int GENERATED_COUNT = 99;

inline const std::vector<std::string> KINDS = {"pairs", "gaps", "order", "sort", "write"};

// The built-in content, read once from the embedded data files.
const Record& STORIES();    // key -> {"title", "text"}
const Record& BANK();       // subject -> list of six-element rows
const Record& ACTIVITIES(); // subject -> list of activity entries
const Record& bank(const std::string& subject);
const Record& activities(const std::string& subject);

bool available(const std::string& subject, int year);
// A list of {"id", "name", "emoji", "ae", "count"}, in topic order.
Record islands(const std::string& subject, int year);
std::string topic_name(const std::string& subject, const std::string& topic);
std::string topic_of(const Record& row);
std::string key(const Record& record);
std::string check(const Record& record);
std::vector<std::string> pics_in(const Record& record);
std::string piece_text(const Record& piece);
std::string piece_pic(const Record& piece);
std::string piece_say(const Record& piece);
// The emoji of a picture reference, without a "*n" count.
std::string pic_emoji(const std::string& ref);

// Characters of the on-screen keyboard of the write board.
inline const std::vector<std::string> KEY_ROWS = {"qwertyuiop", "asdfghjklç", "zxcvbnm",
                                                  "áàâãéêíóôõú"};

// Year range of a bank row (positions 3 and 4) or an activity entry ("y").
bool row_in_year(const Record& row, int year);
bool entry_in_year(const Record& entry, int year);

} // namespace Exercises
