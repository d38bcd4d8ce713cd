/*
 * Checks how several children share one data folder: the first keeps its files at the top, later
 * ones live under children/<id>/, and an index lists them with the one who played last. The tests
 * change the global App, let Children add, switch, remove or restore, and then look at the files
 * through store. App holds one child at a time, so a switch has to save the child on show before
 * it loads the other. Several tests replace App with an empty Store and call pick_last before
 * start, as a new run of the program would.
 */
#include "core/children.h"

#include "core/app.h"
#include "core/record.h"
#include "core/storage.h"
#include "tests/support/store_test.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ChildrenTest : public StoreTest {
  protected:
    // Reads the index again on each call, so it shows what was stored and not what App remembers.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& c : Children::read().children) out.push_back(c.id);
        return out;
    }
    Record file(const std::string& name) const { return Rec::parse(store->read(name)); }
    // Ana (the first child, with progress of her own) and Rui beside her.
    void ana_and_rui() {
        App.child_name = "Ana";
        App.shells = 30;
        App.time_limit = 45;
        App.reminders["daily"] = true;
        App.paused = Record{{"subject", "math"}, {"index", 3}};
        App.set_goal("right", 40, "Parque", 7);
        // The padded name checks the trimming too. add leaves App on the new child, so a test that
        // calls this helper begins with Rui on show and Ana already saved.
        ASSERT_EQ(Children::add(App, "  Rui  "), "2");
    }
};

} // namespace

TEST_F(ChildrenTest, OneChildKeepsItsFilesWhereTheyAlwaysWereAndWritesNoIndex) {
    // A progress file with no index beside it: read must still report a family of one, and saving
    // must not create an index for it.
    store->write(Store::SAVE_PATH, R"({"name": "Ana", "shells": 12})");
    const Children::Family f = Children::read();
    ASSERT_EQ(f.children.size(), 1u);
    EXPECT_EQ(f.children[0].id, Children::FIRST);
    // Has to come before start, which loads the progress of whichever child was picked.
    Children::pick_last(App);
    App.start();
    EXPECT_EQ(App.shells, 12);
    ASSERT_TRUE(App.save());
    EXPECT_FALSE(store->exists(Children::INDEX));
    EXPECT_EQ(file(Store::SAVE_PATH)["name"], "Ana");
}

TEST_F(ChildrenTest, ANewChildStartsFromNothingAndEachKeepsOnlyItsOwn) {
    ana_and_rui();
    // Ana was saved before the switch, with everything she had.
    EXPECT_EQ(file(Store::SAVE_PATH)["shells"], 30);
    EXPECT_EQ(file(Store::SAVE_PATH)["paused"]["index"], 3);
    // Rui holds the fresh values, his name, and nothing of Ana's.
    Store fresh;
    // Only the name and folder are set, so comparing the whole saved text catches any field of
    // Ana's that leaked into Rui's, not just the ones listed in the helper.
    fresh.child_name = "Rui";
    fresh.folder = "children/2/";
    EXPECT_EQ(App.saved_text(), fresh.saved_text());
    EXPECT_EQ(file("children/2/progress.json")["name"], "Rui");
    EXPECT_EQ(Children::id_of(App), "2");
    EXPECT_EQ(Children::read().last, "2");

    // Rui's own time limit and answers stay his; Ana comes back as she was.
    App.time_limit = 15;
    App.shells = 2;
    // The test never saves Rui's 15 minutes itself; finding them in his file below proves that
    // switch_to saved him first.
    ASSERT_TRUE(Children::switch_to(App, Children::FIRST));
    EXPECT_EQ(App.child_name, "Ana");
    EXPECT_EQ(App.shells, 30);
    EXPECT_EQ(App.time_limit, 45);
    EXPECT_TRUE(Rec::bool_at(App.reminders, "daily"));
    EXPECT_EQ(Rec::int_at(App.paused, "index"), 3);
    EXPECT_FALSE(App.goal.empty());
    EXPECT_EQ(file("children/2/progress.json")["time_limit"], 15);
    EXPECT_EQ(Children::read().last, Children::FIRST);
    // A refused switch must leave App as it was, with Ana still loaded.
    EXPECT_FALSE(Children::switch_to(App, "7")) << "not a child of the family";
    EXPECT_EQ(App.child_name, "Ana");
    // The name screen renames the child on show in the index too.
    App.child_name = "Aninhas";
    Children::note_name(App);
    EXPECT_EQ(Children::read().children[0].name, "Aninhas");
}

TEST_F(ChildrenTest, TheNextStartTakesUpTheChildWhoPlayedLast) {
    ana_and_rui();
    App.shells = 5;
    App.save();
    // Drops everything in memory, the folder included, so only the index can tell that Rui was
    // last.
    App = Store{};
    Children::pick_last(App);
    App.start();
    EXPECT_EQ(App.child_name, "Rui");
    EXPECT_EQ(App.shells, 5);
}

TEST_F(ChildrenTest, AListedChildWhoseFolderWasDeletedStartsAfreshAndSavesAgain) {
    ana_and_rui();
    ASSERT_TRUE(Children::switch_to(App, Children::FIRST));
    // Deleted while Ana is on show, so nothing in App can bring Rui's file back. His name then
    // comes up empty, because it is read from his file and not filled in from the index.
    fs::remove_all(store->path + "/children");
    ASSERT_TRUE(Children::switch_to(App, "2"));
    EXPECT_EQ(App.child_name, "");
    EXPECT_TRUE(App.save());
    // The same loss once more, now met through pick_last and start instead of switch_to; save must
    // create the folder again on both paths.
    fs::remove_all(store->path + "/children");
    App = Store{};
    Children::pick_last(App);
    App.start();
    EXPECT_TRUE(App.save()) << "the child who played last, at the next start";
}

TEST_F(ChildrenTest, AGoalPhotoBelongsToItsChild) {
    ana_and_rui();
    store->write(Store::GOAL_PHOTO, "ana");
    App.set_goal("right", 10, "", 7);
    store->write("children/2/goal_photo.png", "rui");
    // Rui is on show, so only the photo in his folder may go; the one at the top belongs to Ana.
    App.clear_goal();
    EXPECT_FALSE(store->exists("children/2/goal_photo.png"));
    EXPECT_EQ(store->read(Store::GOAL_PHOTO), "ana");
}

TEST_F(ChildrenTest, AMissingOrDamagedIndexIsRebuiltFromTheFiles) {
    ana_and_rui();
    // add returns the new id, or an empty string when it refuses, so a size above zero means
    // success.
    ASSERT_TRUE(Children::add(App, "Inês").size());
    struct Row {
        const char* name;
        const char* index; // nullptr: no index at all
    };
    const Row rows[] = {
        {"missing", nullptr},
        {"not JSON", "{\"version\": 1, \"children\": ["},
        {"a list", "[1, 2]"},
        {"a newer version", R"({"version": 2, "children": [{"id": "1"}], "last": "1"})"},
        {"a version as text", R"({"version": "1", "children": [{"id": "1"}], "last": "1"})"},
        {"no children", R"({"version": 1, "children": [], "last": "1"})"},
        {"only ids that are not ours",
         R"({"version": 1, "children": [{"id": "../../x"}, {"id": "02"}, {"id": 3}]})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts without an index; otherwise the one rebuilt for the row before would
        // hide the missing case.
        fs::remove(store->path + "/" + Children::INDEX);
        if (row.index) store->write(Children::INDEX, row.index);
        const Children::Family f = Children::read();
        // Three children even where the index names only "1": one with an unknown version is
        // dropped whole, and the names come from the progress files.
        ASSERT_EQ(f.children.size(), 3u);
        EXPECT_EQ(f.children[0].name, "Ana");
        EXPECT_EQ(f.children[1].name, "Rui");
        EXPECT_EQ(f.children[2].name, "Inês");
        EXPECT_EQ(f.children[2].id, "3");
        // The rebuilt index is whole again.
        EXPECT_EQ(Rec::int_at(file(Children::INDEX), "version"), 1);
    }
}

TEST_F(ChildrenTest, AnIndexEntryThatIsNotAChildIdNeverBecomesAPath) {
    store->write(Children::INDEX, R"({"version": 1, "last": "../..",
        "children": [{"id": "1", "name": "Ana"}, {"id": "../../etc", "name": "X"},
                     {"id": "1", "name": "twice"}, {"id": "4", "name": "Rui"}]})");
    const Children::Family f = Children::read();
    // The path and the second "1" are dropped, while "4" stays although the test gives it no
    // folder. The unusable last falls back to the first child.
    ASSERT_EQ(f.children.size(), 2u);
    EXPECT_EQ(f.children[1].id, "4");
    EXPECT_EQ(f.last, Children::FIRST);
    // An id is one to six digits with no leading zero: 999999 passes, 1234567 is too long and 07
    // is refused.
    for (const char* id : {"", "0", "07", "1234567", "-1", "a", "1/2", ".."})
        EXPECT_FALSE(Children::valid_id(id)) << id;
    EXPECT_TRUE(Children::valid_id("999999"));
    EXPECT_EQ(Children::folder_of("../x"), "");
}

TEST_F(ChildrenTest, RemovingAChildKeepsItsFilesUntilTheNextRemoval) {
    ana_and_rui();
    ASSERT_TRUE(Children::switch_to(App, Children::FIRST));
    ASSERT_TRUE(Children::remove(App, "2"));
    EXPECT_EQ(ids(), (std::vector<std::string>{"1"}));
    EXPECT_FALSE(store->exists("children/2"));
    // A removal moves the files to removed/ instead of deleting them, so the last child removed
    // can still be recovered.
    EXPECT_EQ(file("removed/progress.json")["name"], "Rui");
    EXPECT_EQ(App.child_name, "Ana") << "the child on show stays";
    EXPECT_FALSE(Children::remove(App, Children::FIRST)) << "the only child";
    EXPECT_TRUE(store->exists(Store::SAVE_PATH));

    // The first child removed: its files at the top go, the store holds the next.
    ASSERT_EQ(Children::add(App, "Inês"), "2");
    ASSERT_TRUE(Children::switch_to(App, Children::FIRST));
    store->write(Store::GOAL_PHOTO, "photo");
    // Here the child on show is the one removed, so App must load another child and must not save
    // Ana back to the top.
    ASSERT_TRUE(Children::remove(App, Children::FIRST));
    EXPECT_EQ(App.child_name, "Inês");
    EXPECT_EQ(ids(), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(store->exists(Store::SAVE_PATH));
    EXPECT_FALSE(store->exists(Store::GOAL_PHOTO));
    // The folder keeps one removal only: Ana's files have taken the place of Rui's.
    EXPECT_EQ(file("removed/progress.json")["name"], "Ana");
    EXPECT_EQ(store->read("removed/goal_photo.png"), "photo");
    // With only "2" listed the new id is "3", although "1" is free. Earlier, with only "1" listed,
    // "2" was given out again.
    EXPECT_EQ(Children::add(App, "Rui"), "3") << "the first child's place is not taken again";
}

TEST_F(ChildrenTest, RestoringKeepsTheReplacedProgressBesideTheNewOne) {
    ana_and_rui();
    App.shells = 9;
    store->write("children/2/goal_photo.png", "old photo");
    Store copy;
    copy.child_name = "Rita";
    copy.shells = 78;
    ASSERT_TRUE(Children::restore(App, copy.saved_text()));
    EXPECT_EQ(App.child_name, "Rita");
    EXPECT_EQ(App.shells, 78);
    EXPECT_EQ(App.folder, "children/2/");
    // The 9 shells were only in App, so restore must set aside the live state and not merely the
    // older file on disk.
    EXPECT_EQ(file("children/2/progress.before-restore.json")["shells"], 9);
    EXPECT_EQ(store->read("children/2/goal_photo.before-restore.png"), "old photo");
    // The photo is moved, not copied; left in place it would show up as Rita's.
    EXPECT_FALSE(store->exists("children/2/goal_photo.png"));
    EXPECT_EQ(Children::read().children[1].name, "Rita") << "the index follows the name";
    EXPECT_EQ(file(Store::SAVE_PATH)["name"], "Ana") << "the other child is untouched";
}

TEST_F(ChildrenTest, TheFamilyIsFullAtItsMostAndAChildNeedsAName) {
    EXPECT_EQ(Children::add(App, "   "), "");
    // Starts at 1 because the first child already counts, which leaves MOST - 1 places to fill.
    for (int i = 1; i < Children::MOST; ++i)
        EXPECT_FALSE(Children::add(App, "Criança " + std::to_string(i)).empty());
    EXPECT_EQ(Children::add(App, "Mais uma"), "");
    EXPECT_EQ(Children::read().children.size(), static_cast<std::size_t>(Children::MOST));
}

TEST_F(ChildrenTest, LooksComeFromEachChildsFileThroughTheLoadRules) {
    ana_and_rui();
    App.owned = {"coroa"};
    App.wearing["head"] = "coroa";
    App.save();
    ASSERT_TRUE(Children::switch_to(App, Children::FIRST));
    // A hand-edited file: a skin Rui never got draws coral.
    store->write("children/2/progress.json",
                 R"({"name": "Rui", "skin": "dourado", "owned": ["coroa"],
                     "wearing": {"head": "coroa", "face": "oculos"}})");
    const auto looks = Children::looks(App);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].name, "Ana");
    EXPECT_EQ(looks[1].name, "Rui");
    EXPECT_EQ(looks[1].skin, "coral");
    // The file wears "oculos" without owning it, so the load rules drop it and keep the owned
    // "coroa".
    EXPECT_EQ(looks[1].wearing, (std::map<std::string, std::string>{{"head", "coroa"}}));
}

TEST_F(ChildrenTest, TemporaryFilesACrashLeftInAChildsFolderGoAtItsLoad) {
    ana_and_rui();
    store->write("children/2/.progress.json.tmp-abc123", "half");
    // Clears leftover temporary files in that folder and loads the finished progress.json beside
    // them.
    App.load_folder("children/2/");
    EXPECT_FALSE(store->exists("children/2/.progress.json.tmp-abc123"));
    EXPECT_EQ(App.child_name, "Rui");
}
