#include "content.h"

namespace Content {

namespace {
Record g_bank = Record::object();
Record g_activities = Record::object();

const Record& list_in(const Record& per_subject, const std::string& subject) {
    static const Record empty = Record::array();
    auto it = per_subject.find(subject);
    return it != per_subject.end() && it->is_array() ? *it : empty;
}
} // namespace

const Record& bank(const std::string& subject) { return list_in(g_bank, subject); }
const Record& activities(const std::string& subject) { return list_in(g_activities, subject); }

void _set(const Record& bank, const Record& activities) {
    g_bank = bank.is_object() ? bank : Record::object();
    g_activities = activities.is_object() ? activities : Record::object();
}

void _clear() { _set(Record::object(), Record::object()); }

} // namespace Content
