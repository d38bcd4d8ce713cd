#pragma once
// Several children on one device. The first child keeps its files where a
// device with one child has always kept them (progress.json and
// goal_photo.png at the top of the private storage); each further child has
// the same files in a folder of its own, children/<id>/. The one store holds
// one child at a time: switching saves the child it holds, then loads the
// other into it.
//
// A small index, children.json, lists the children in the order they were
// added and names the one who played last. It is written with the same
// crash-safe save as the progress; when it is missing or damaged it is
// rebuilt from the progress files that exist. Ids are made here, never from a
// typed name, and an id read from a file is taken only when it is digits.
#include "core/app.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Children {

constexpr const char* INDEX = "children.json";
constexpr int INDEX_VERSION = 1;
// The first child, whose files are at the top of the storage.
constexpr const char* FIRST = "1";
constexpr const char* FOLDERS = "children/";
// The files of the child removed last, kept until the next removal.
constexpr const char* REMOVED = "removed/";
// The progress (and goal photo) a restored copy replaced, beside the new one.
constexpr const char* PROGRESS_BEFORE_RESTORE = "progress.before-restore.json";
constexpr const char* PHOTO_BEFORE_RESTORE = "goal_photo.before-restore.png";
// Children one device holds at most: each has a button on the choosing screen.
constexpr int MOST = 6;

struct Child {
    std::string id;
    // As the child's progress file has it; may be empty. The family of one
    // child without an index leaves it empty (the store has it).
    std::string name;
};

struct Family {
    std::vector<Child> children; // never empty
    std::string last;            // the id of the child who played last
    // The position of the child in the list, or -1.
    int find(const std::string& id) const;
};

// Digits only, 1 to 6 of them, without a leading zero.
bool valid_id(std::string_view id);
// "" for the first child, "children/<id>/" for another.
std::string folder_of(const std::string& id);
// The id of the child the store holds.
std::string id_of(const Store& store);

// The index, or the family rebuilt from the files when the index is missing or
// damaged (the rebuilt index is written when there is more than one child or
// a damaged index to replace).
Family read();
// The family written with the crash-safe save.
bool write(const Family& family);

// Points the store at the child who played last, before Store::start loads it.
void pick_last(Store& store);

// Saves the child the store holds, then loads the child of this id into it,
// who becomes the last to play. False, and the store keeps its child, when the
// id is not one of the family or the save fails.
bool switch_to(Store& store, const std::string& id);

// A new child of this name with fresh progress (the download setting carried
// over from the child held now), saved at once and switched to. Gives the new
// id, or "" when none can be added (the family is full, a save failed).
std::string add(Store& store, const std::string& name);

// The index follows the name of the child the store holds (after the name
// screen or a restored copy changed it).
void note_name(const Store& store);

// Removes a child from the family: its files go to REMOVED (replacing what an
// earlier removal left there) and it leaves the index. The only child cannot
// be removed. When the store holds that child it saves it first and then
// holds the first child left. False when nothing was removed.
bool remove(Store& store, const std::string& id);

// Replaces the progress of the child the store holds with a checked saved
// text: the progress and photo it had are kept as the before-restore files
// beside it, its goal photo goes, and the store loads the new file. False, and
// nothing changes, when a file cannot be written.
bool restore(Store& store, const std::string& progress_text);

// What the choosing screen shows of a child: the name, and the octopus as the
// child dressed it. The child the store holds is read from the store, the
// others from their files through the store's load rules.
struct Look {
    std::string id;
    std::string name;
    std::string skin = "coral";
    std::map<std::string, std::string> wearing;
};
std::vector<Look> looks(const Store& store);

} // namespace Children
