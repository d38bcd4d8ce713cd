/*
 * Tests which reminder is planned when the app is left, when it shows and what it says. Most tests
 * set up App's reminders, paused round, goal or days and ask Notify::plan for a given moment, with
 * a fake clock fixed at UTC + 1 h. The last two go through the plugin interface, where a recording
 * fake shows which calls reach the platform side. App and the plugin registry are shared between
 * tests, so the fixture and some tests clear up after themselves.
 */
#include "tests/support/store_test.h"

#include "core/notify.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace {

// Stands in for the platform's notification plugin and only records calls. The tests read the
// lists back to check both the arguments and how often each call was made.
struct FakePlugin : Notify::Plugin {
    struct Scheduled {
        int id;
        long long at;
        std::string title, body;
        int repeat;
    };
    // Set directly by a test; request_permission() counts the request but does not grant anything.
    bool permission = false;
    int requests = 0;
    std::vector<int> cancelled;
    std::vector<Scheduled> scheduled;
    bool has_permission() override { return permission; }
    void request_permission() override { ++requests; }
    void cancel(int id) override { cancelled.push_back(id); }
    void schedule(int id, long long at, const std::string& title, const std::string& body,
                  int repeat) override {
        scheduled.push_back({id, at, title, body, repeat});
    }
};

// Lisbon in summer: local time is UTC + 1 h.
constexpr int OFFSET = 3600;
const std::string DAY = "2026-07-06";

// Unix time of a local time on DAY (plus some days).
long long local(int h, int m = 0, int plus_days = 0) {
    // Subtracting the offset turns local time into UTC: 10:00 local is stored as 09:00 UTC.
    // plus_days moves the date, so local(8, 0, 1) is 08:00 on the next day.
    return (Clock::day_number(DAY) + plus_days) * 86400LL + h * 3600LL + m * 60LL - OFFSET;
}

class NotifyTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        Clock::set_fake(static_cast<double>(local(10)), OFFSET);
    }
    void TearDown() override {
        // The registry holds a pointer to the fixture's plugin member, so it has to be cleared
        // before the fixture is destroyed or it would dangle.
        Notify::register_plugin(Notify::PLUGIN_NAME, nullptr);
        StoreTest::TearDown();
    }
    void pause_round(int index, int questions, const std::string& subject = "math") {
        Record qs = Record::array();
        for (int i = 0; i < questions; ++i) qs.push_back(Record{{"q", std::to_string(i)}});
        // The index is the number of questions already answered, so the reminder text counts
        // questions minus index: 10 - 4 leaves 6.
        App.paused = Record{{"subject", subject}, {"questions", qs}, {"index", index}};
    }
    FakePlugin plugin;
};

TEST_F(NotifyTest, RoundReminderTimesStayInTheWindow) {
    struct Row {
        const char* name;
        // A round reminder is due two hours after leaving, then moved into the window. 17:59 gives
        // 19:59, but 18:00 would give 20:00 and moves to 17:30 the next day. 23:00 would give
        // 01:00 and waits until 08:00 that same morning.
        long long leave, shows;
    } rows[] = {
        {"10:00 gives 12:00", local(10), local(12)},
        {"05:00 gives 08:00", local(5), local(8)},
        {"17:59 gives 19:59", local(17, 59), local(19, 59)},
        {"18:00 gives 17:30 next day", local(18), local(17, 30, 1)},
        {"18:30 gives 17:30 next day", local(18, 30), local(17, 30, 1)},
        {"19:00 gives 17:30 next day", local(19), local(17, 30, 1)},
        {"23:00 gives 08:00 next day", local(23), local(8, 0, 1)},
        {"00:30 gives 08:00", local(0, 30), local(8)},
    };
    App.reminders["round"] = true;
    pause_round(4, 10);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto p = Notify::plan(r.leave);
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->id, Notify::ROUND);
        EXPECT_EQ(p->at, r.shows);
        EXPECT_EQ(p->repeat_hours, 0);
        EXPECT_EQ(p->body, "A ronda de Matemática ficou a meio. Faltam 6 perguntas!");
    }
}

TEST_F(NotifyTest, NextHour) {
    struct Row {
        int hour;
        // The result is strictly later than now: asking for 18 at exactly 18:00 gives the next
        // day. Hours outside the window are pulled in, so 23 becomes 20 and 3 becomes 8.
        long long now, next;
    } rows[] = {
        {18, local(18), local(18, 0, 1)}, {18, local(17), local(18)},
        {18, local(17, 59), local(18)},   {23, local(10), local(20)},
        {3, local(10), local(8, 0, 1)},   {8, local(0, 0), local(8)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.hour);
        EXPECT_EQ(Notify::next_hour(r.hour, r.now), r.next);
    }
}

// Reminders left on the night the clocks change show at the hour the clock
// reads then, and never before 08:00.
TEST_F(NotifyTest, TimesAcrossAChangeOfClocks) {
    const char* old_tz = std::getenv("TZ");
    // Copied at once, because the setenv below may invalidate the pointer from getenv.
    const std::string saved = old_tz ? old_tz : "";
    setenv("TZ", "Europe/Lisbon", 1);
    tzset();
    // Drops the fake clock from SetUp, whose fixed offset could not follow the change between
    // winter and summer time.
    Clock::use_system();
    auto utc = [](const char* date, int h, int m = 0) {
        return Clock::day_number(date) * 86400LL + h * 3600LL + m * 60LL;
    };
    struct Row {
        const char* name;
        // The results are worked out while the table is built, so it has to come after tzset() and
        // before the old zone is restored. In autumn, 23:30 UTC is 00:30 summer time; two hours
        // later it is 01:30 winter time, which moves to 08:00, equal to UTC by then.
        long long got, want;
    } rows[] = {
        {"summer, round at 10:00 local gives 12:00", Notify::in_window(utc("2026-07-06", 11)),
         utc("2026-07-06", 11)},
        {"autumn, round after 00:30 summer time gives 08:00 winter time",
         Notify::in_window(utc("2026-10-24", 23, 30) + Notify::ROUND_AFTER), utc("2026-10-25", 8)},
        {"spring, round after 00:30 winter time gives 08:00 summer time",
         Notify::in_window(utc("2026-03-29", 0, 30) + Notify::ROUND_AFTER), utc("2026-03-29", 7)},
        {"autumn, round too late gives 17:30 winter time", Notify::in_window(utc("2026-10-24", 19)),
         utc("2026-10-25", 17, 30)},
        {"autumn, daily at 18 left on the evening before",
         Notify::next_hour(18, utc("2026-10-24", 20)), utc("2026-10-25", 18)},
        {"spring, daily at 18 left on the evening before",
         Notify::next_hour(18, utc("2026-03-28", 21)), utc("2026-03-29", 17)},
        {"spring, daily at 8 left at 05:00 summer time", Notify::next_hour(8, utc("2026-03-29", 4)),
         utc("2026-03-29", 7)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Not fatal on purpose: an ASSERT would return here and leave the Lisbon zone set for the
        // tests that follow.
        EXPECT_EQ(r.got, r.want);
    }
    // The pointer is only compared with null here, to tell a TZ that was set but empty from one
    // that was not set at all.
    if (old_tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(NotifyTest, RoundsLeftHalfWay) {
    App.reminders["round"] = true;
    struct Row {
        const char* name;
        int index, questions;
        std::string subject;
        // An empty optional means that no reminder is planned, as when no question has been
        // answered yet or none is left.
        std::optional<std::string> body;
    } rows[] = {
        {"before the first answer", 0, 10, "math", std::nullopt},
        {"after the last answer", 10, 10, "math", std::nullopt},
        {"one left", 9, 10, "science",
         "A ronda de Estudo do Meio ficou a meio. Faltam 1 pergunta!"},
        {"unknown subject", 2, 5, "nada", "A ronda de  ficou a meio. Faltam 3 perguntas!"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        pause_round(r.index, r.questions, r.subject);
        auto p = Notify::plan(local(10));
        EXPECT_EQ(p ? std::optional<std::string>(p->body) : std::nullopt, r.body);
    }
    App.paused = Record::object();
    EXPECT_FALSE(Notify::plan(local(10)));
    App.reminders["round"] = false;
    pause_round(4, 10);
    EXPECT_FALSE(Notify::plan(local(10))) << "the reminder is off";
}

TEST_F(NotifyTest, GoalNearlyReached) {
    App.reminders["goal"] = true;
    App.set_goal("right", 40, "", 7);
    App._day(DAY)["ok"] = 29;
    EXPECT_FALSE(Notify::plan(local(10))) << "29 of 40 is not yet near";
    // 30 of 40 is exactly three quarters and is enough for the reminder; 29 is just below.
    App.days[DAY]["ok"] = 30;
    auto p = Notify::plan(local(10));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, Notify::GOAL);
    EXPECT_EQ(p->at, local(18));
    EXPECT_EQ(p->repeat_hours, 0);
    EXPECT_EQ(p->body, "Falta pouco para o objetivo: 30 de 40. O prémio está quase!");

    App.days[DAY]["ok"] = 40;
    EXPECT_FALSE(Notify::plan(local(10))) << "a reached goal needs no reminder";
    // Back to a count that would earn a reminder, so that only the expiry can silence it in the
    // next check.
    App.days[DAY]["ok"] = 35;
    // Eight days on, past the 7 given to set_goal. Both the clock and the time passed to plan()
    // move.
    Clock::set_fake(static_cast<double>(local(10, 0, 8)), OFFSET);
    EXPECT_FALSE(Notify::plan(local(10, 0, 8))) << "nor an expired one";
}

TEST_F(NotifyTest, DailyReminderAlwaysWins) {
    App.reminders["daily"] = true;
    App.reminders["round"] = true;
    App.reminders["hour"] = 19;
    pause_round(4, 10);
    auto p = Notify::plan(local(10));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, Notify::DAILY);
    EXPECT_EQ(p->at, local(19));
    EXPECT_EQ(p->repeat_hours, 24);
    // The daily reminder takes its hour and repeat from its own settings but borrows the text of
    // the paused round.
    EXPECT_EQ(p->body, "A ronda de Matemática ficou a meio. Faltam 6 perguntas!");

    App.paused = Record::object();
    // Activity yesterday and the day before, with none today, makes a streak of two, enough for
    // the streak text. The paused round is cleared first because its text would come before it.
    for (int k : {1, 2}) App._day(Clock::days_before(DAY, k))["n"] = 6;
    EXPECT_EQ(Notify::plan(local(10))->body,
              "Vamos juntar mais um dia à tua sequência? O polvo está à tua espera.");
    App.streak_on = false;
    EXPECT_EQ(Notify::plan(local(10))->body,
              "O polvo está à tua espera para estudar um bocadinho.");
    App.streak_on = true;
    App.days.erase(Clock::days_before(DAY, 2));
    EXPECT_EQ(Notify::plan(local(10))->body, "O polvo está à tua espera para estudar um bocadinho.")
        << "a streak of 1";
    // At 20:00 the chosen hour of 19 has already passed, so the reminder starts the next day.
    EXPECT_EQ(Notify::plan(local(20))->at, local(19, 0, 1));
}

TEST_F(NotifyTest, WithoutThePluginNothingHappens) {
    EXPECT_FALSE(Notify::available());
    EXPECT_FALSE(Notify::has_permission());
    Notify::request_permission();
    Notify::on_open();
    Notify::on_leave();
    // A plugin registered under another name must not be picked up, so its lists stay empty after
    // on_leave().
    Notify::register_plugin("SomethingElse", &plugin);
    EXPECT_FALSE(Notify::available());
    Notify::on_leave();
    EXPECT_TRUE(plugin.cancelled.empty());
    EXPECT_EQ(plugin.requests, 0);
    // TearDown clears only PLUGIN_NAME, so this entry has to be removed here before the fixture's
    // plugin goes away.
    Notify::register_plugin("SomethingElse", nullptr);
}

TEST_F(NotifyTest, OpeningCancelsAndLeavingSchedulesOne) {
    Notify::register_plugin(Notify::PLUGIN_NAME, &plugin);
    // From here App's start, leave and return reach Notify, so the steps below call App and look
    // only at the plugin.
    Notify::connect(App);
    EXPECT_TRUE(Notify::available());
    EXPECT_FALSE(Notify::has_permission());
    plugin.permission = true;
    EXPECT_TRUE(Notify::has_permission());
    Notify::request_permission();
    EXPECT_EQ(plugin.requests, 1);

    App.start();
    EXPECT_EQ(plugin.cancelled, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(plugin.scheduled.empty());

    App.on_leave(); // every reminder off
    // Each event cancels all three ids, so the total grows by three: 3 after the start, then 6, 9
    // and 12. Leaving cancels even when nothing is scheduled afterwards.
    EXPECT_EQ(plugin.cancelled.size(), 6u);
    EXPECT_TRUE(plugin.scheduled.empty());

    App.reminders["round"] = true;
    pause_round(4, 10);
    App.on_leave();
    ASSERT_EQ(plugin.scheduled.size(), 1u);
    EXPECT_EQ(plugin.scheduled[0].id, Notify::ROUND);
    EXPECT_EQ(plugin.scheduled[0].at, local(12));
    EXPECT_EQ(plugin.scheduled[0].title, "Maralume");
    EXPECT_EQ(plugin.cancelled.size(), 9u) << "cancelled before scheduling";

    App.on_return();
    EXPECT_EQ(plugin.cancelled.size(), 12u);
}

} // namespace
