#pragma once
class QGuiApplication;

namespace Lifecycle {
// Saves and plans reminders when the app goes to the background or closes;
// tells the planner when it comes back.
void install(QGuiApplication& app);
} // namespace Lifecycle
