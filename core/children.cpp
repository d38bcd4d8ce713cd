#include "core/children.h"

#include "core/record.h"
#include "core/storage.h"
#include "core/text.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace Children {

namespace {

// A name as the store keeps one: trimmed and at most 20 characters.
constexpr std::size_t NAME_CHARS = 20;
// An index of a few children is a few hundred bytes.
constexpr std::uint64_t INDEX_MAX_BYTES = 64 * 1024;
constexpr long long LARGEST_ID = 999999;

std::string clean_name(const std::string& name) {
    return Text::trim(Text::cut(Text::trim(name), NAME_CHARS));
}

long long number_of(const std::string& id) {
    return valid_id(id) ? std::stoll(id) : 0;
}

fs::path where(std::string_view name) {
    return fs::path(Storage::path(name));
}

// The files of the child in folder, loaded through the store's rules.
Store loaded(const std::string& folder) {
    Store s;
    s.folder = folder;
    s._load();
    return s;
}

// The ids of the folders under children/ that hold a progress file.
std::vector<std::string> ids_on_disk(bool with_progress) {
    std::vector<std::string> ids;
    std::error_code ec;
    for (fs::directory_iterator it(where(FOLDERS), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string id = it->path().filename().string();
        if (!valid_id(id) || id == FIRST) continue;
        if (with_progress && !Storage::exists(folder_of(id) + Store::SAVE_PATH)) continue;
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
        return number_of(a) < number_of(b);
    });
    return ids;
}

std::optional<Family> parse_index(const std::string& text) {
    const Record r = Rec::parse(text);
    if (!r.is_object()) return std::nullopt;
    const Record& version = Rec::at(r, "version");
    if (!version.is_number_integer() || Rec::int_of(version) != INDEX_VERSION) return std::nullopt;
    Family f;
    for (const Record& c : Rec::list_of(Rec::at(r, "children"))) {
        const std::string id = Rec::text_at(c, "id");
        // An id that is not ours never becomes a path; a child listed twice once.
        if (!valid_id(id) || f.find(id) >= 0) continue;
        f.children.push_back({id, clean_name(Rec::text_at(c, "name"))});
    }
    if (f.children.empty()) return std::nullopt;
    f.last = Rec::text_at(r, "last");
    if (f.find(f.last) < 0) f.last = f.children.front().id;
    return f;
}

// The family the progress files on disk make: the first child when its file
// is there (or when no child has one), then each folder with a progress file,
// in the order of their ids; the child whose file was written last played last.
Family rebuild() {
    Family f;
    std::vector<std::string> ids = ids_on_disk(true);
    if (Storage::exists(Store::SAVE_PATH) || ids.empty()) ids.insert(ids.begin(), FIRST);
    fs::file_time_type newest = fs::file_time_type::min();
    // A lone child's name shows nowhere but in its own store: its file, which
    // may be large, is not loaded for it at every look at the family.
    const bool named = ids.size() > 1;
    for (const std::string& id : ids) {
        f.children.push_back({id, named ? loaded(folder_of(id)).child_name : std::string()});
        std::error_code ec;
        const auto written = fs::last_write_time(where(folder_of(id) + Store::SAVE_PATH), ec);
        if (!ec && (f.last.empty() || written > newest)) {
            newest = written;
            f.last = id;
        }
    }
    if (f.last.empty()) f.last = f.children.front().id;
    return f;
}

std::string next_id(const Family& f) {
    long long top = number_of(FIRST);
    for (const Child& c : f.children) top = std::max(top, number_of(c.id));
    // A folder a crash left out of the index is not taken over.
    for (const std::string& id : ids_on_disk(false)) top = std::max(top, number_of(id));
    return top >= LARGEST_ID ? std::string() : std::to_string(top + 1);
}

// The files of the first child, the ones at the top of the storage.
constexpr const char* FIRST_FILES[] = {Store::SAVE_PATH, Store::GOAL_PHOTO, PROGRESS_BEFORE_RESTORE,
                                       PHOTO_BEFORE_RESTORE};

// Moves the child's files into REMOVED, which holds nothing else afterwards.
void keep_removed(const std::string& id) {
    std::error_code ec;
    const fs::path removed = where(std::string(REMOVED));
    fs::remove_all(removed, ec);
    if (id == FIRST) {
        fs::create_directories(removed, ec);
        for (const char* name : FIRST_FILES)
            if (Storage::exists(name)) fs::rename(where(name), removed / name, ec);
        return;
    }
    const std::string folder = folder_of(id);
    fs::rename(where(folder.substr(0, folder.size() - 1)), removed, ec);
}

} // namespace

int Family::find(const std::string& id) const {
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].id == id) return static_cast<int>(i);
    return -1;
}

bool valid_id(std::string_view id) {
    if (id.empty() || id.size() > 6 || id[0] == '0') return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string folder_of(const std::string& id) {
    if (id == FIRST || !valid_id(id)) return "";
    return std::string(FOLDERS) + id + "/";
}

std::string id_of(const Store& store) {
    const std::string& f = store.folder;
    const std::string prefix = FOLDERS;
    if (f.size() > prefix.size() + 1 && f.compare(0, prefix.size(), prefix) == 0 &&
        f.back() == '/') {
        std::string id = f.substr(prefix.size(), f.size() - prefix.size() - 1);
        if (valid_id(id)) return id;
    }
    return FIRST;
}

Family read() {
    if (auto text = Storage::read(INDEX, INDEX_MAX_BYTES))
        if (auto f = parse_index(*text)) return *f;
    const bool damaged = Storage::exists(INDEX);
    Family f = rebuild();
    if (damaged || f.children.size() > 1) write(f);
    return f;
}

bool write(const Family& family) {
    Record list = Record::array();
    for (const Child& c : family.children) list.push_back(Record{{"id", c.id}, {"name", c.name}});
    Record r{{"version", INDEX_VERSION}, {"children", list}, {"last", family.last}};
    return Storage::write_atomic(INDEX, Rec::dump(r));
}

namespace {

// A folder removed by hand under a listed child would make every save of it
// fail: it is made again, empty, and the child starts afresh in it.
void ensure_folder(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(where(folder), ec);
}

} // namespace

void pick_last(Store& store) {
    store.folder = folder_of(read().last);
    ensure_folder(store.folder);
}

bool switch_to(Store& store, const std::string& id) {
    Family f = read();
    if (f.find(id) < 0) return false;
    if (id != id_of(store)) {
        if (!store.save()) return false;
        ensure_folder(folder_of(id));
        store.load_folder(folder_of(id));
    }
    if (f.last != id) {
        f.last = id;
        write(f);
    }
    return true;
}

std::string add(Store& store, const std::string& name) {
    Family f = read();
    const std::string clean = clean_name(name);
    if (clean.empty() || f.children.size() >= static_cast<std::size_t>(MOST)) return "";
    const std::string id = next_id(f);
    if (id.empty() || !store.save()) return "";
    const std::string folder = folder_of(id);
    std::error_code ec;
    fs::create_directories(where(folder), ec);
    Store fresh;
    fresh.folder = folder;
    fresh.child_name = clean;
    fresh.content_on = store.content_on;
    f.children.push_back({id, clean});
    f.last = id;
    if (ec || !fresh.save() || !write(f)) {
        fs::remove_all(where(folder), ec);
        return "";
    }
    store.load_folder(folder);
    return id;
}

void note_name(const Store& store) {
    if (!Storage::exists(INDEX)) return;
    Family f = read();
    const int at = f.find(id_of(store));
    if (at < 0 || f.children[static_cast<std::size_t>(at)].name == store.child_name) return;
    f.children[static_cast<std::size_t>(at)].name = store.child_name;
    write(f);
}

bool remove(Store& store, const std::string& id) {
    Family f = read();
    const int at = f.find(id);
    if (at < 0 || f.children.size() < 2) return false;
    const bool held = id_of(store) == id;
    // Its last state goes with it into the kept files.
    if (held) store.save();
    f.children.erase(f.children.begin() + at);
    // The child the store holds plays on; in place of a removed one, the first left.
    f.last = held ? f.children.front().id : id_of(store);
    if (f.find(f.last) < 0) f.last = f.children.front().id;
    // The index first: a crash before the files have moved leaves them where
    // they were, out of the family, rather than a child without its files.
    if (!write(f)) return false;
    keep_removed(id);
    if (held) store.load_folder(folder_of(f.last));
    return true;
}

bool restore(Store& store, const std::string& progress_text) {
    if (!Storage::write_atomic(store.file(PROGRESS_BEFORE_RESTORE), store.saved_text()))
        return false;
    const std::string photo = store.file(Store::GOAL_PHOTO);
    if (Storage::exists(photo)) {
        auto bytes = Storage::read(photo);
        if (!bytes || !Storage::write_atomic(store.file(PHOTO_BEFORE_RESTORE), *bytes))
            return false;
    } else if (Storage::exists(store.file(PHOTO_BEFORE_RESTORE))) {
        // A photo kept from an earlier restore belongs with the progress kept then.
        Storage::remove(store.file(PHOTO_BEFORE_RESTORE));
    }
    if (!Storage::write_atomic(store.file(Store::SAVE_PATH), progress_text)) return false;
    if (Storage::exists(photo)) Storage::remove(photo);
    store.load_folder(store.folder);
    note_name(store);
    return true;
}

std::vector<Look> looks(const Store& store) {
    std::vector<Look> out;
    const std::string held = id_of(store);
    for (const Child& c : read().children) {
        Look look;
        look.id = c.id;
        const Store other = c.id == held ? Store{} : loaded(folder_of(c.id));
        const Store& s = c.id == held ? store : other;
        look.name = s.child_name.empty() ? c.name : s.child_name;
        look.skin = s.skin;
        look.wearing = s.wearing;
        out.push_back(std::move(look));
    }
    return out;
}

} // namespace Children
