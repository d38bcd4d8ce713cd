#pragma once
// The reminder planner: each time the app is left it schedules at most one local
// notification, and each time the app is opened it cancels them all. It talks
// to the app's native notification plug-in, looked up by name at every call;
// where no plug-in is registered (every desktop build), it quietly does nothing.
#include <optional>
#include <string>

class Store;

namespace Notify {

constexpr int ROUND = 1;
constexpr int DAILY = 2;
constexpr int GOAL = 3;
constexpr int FIRST_HOUR = 8;
constexpr int LAST_HOUR = 20;
constexpr long long ROUND_AFTER = 2 * 3600;
inline constexpr const char* TITLE = "Maralume";
inline constexpr const char* PLUGIN_NAME = "MaralumeNotify";

inline constexpr const char* ROUND_TEXT = "A ronda de %s ficou a meio. Faltam %d %s!";
inline constexpr const char* GOAL_TEXT =
    "Falta pouco para o objetivo: %d de %d. O prémio está quase!";
inline constexpr const char* STREAK_TEXT =
    "Vamos juntar mais um dia à tua sequência? O polvo está à tua espera.";
inline constexpr const char* DAILY_TEXT = "O polvo está à tua espera para estudar um bocadinho.";

// What the native plug-in offers the app.
class Plugin {
  public:
    virtual ~Plugin() = default;
    virtual bool has_permission() = 0;
    // Asks the system; the answer is read later through has_permission.
    virtual void request_permission() = 0;
    // Removes whatever is scheduled under the id; harmless when nothing is.
    virtual void cancel(int id) = 0;
    // Shows at Unix time `at` (seconds), and again every repeat_hours when above 0.
    virtual void schedule(int id, long long at, const std::string& title, const std::string& body,
                          int repeat_hours) = 0;
};

// Plug-ins register under their name; nullptr removes the registration. The
// registry does not own the plug-in.
void register_plugin(const std::string& name, Plugin* plugin);
Plugin* find_plugin(const std::string& name);

bool available();
bool has_permission();
void request_permission();

// A Unix time moved into the hours when a reminder may show.
long long in_window(long long time);
// The next Unix time after now at which the local clock shows hour:00.
long long next_hour(int hour, long long now);

struct Plan {
    int id;
    long long at;
    std::string body;
    int repeat_hours;
};
// The one reminder to leave behind at Unix time now, from a store's state.
std::optional<Plan> plan(const Store& store, long long now);
std::optional<Plan> plan(long long now);

void on_open();
void on_leave();

// Points the store's life-cycle seams at on_open and on_leave.
void connect(Store& store);

} // namespace Notify
