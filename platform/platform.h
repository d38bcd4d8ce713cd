#pragma once
// Start-up services of the desktop platform: the private storage location and
// the font files.
#include <QString>

#include <cstddef>
#include <string>

namespace Platform {

// Points the store's private storage at the app data location
// ($XDG_DATA_HOME/Maralume on Linux) and gives its path.
QString init_storage();

// The folder the program is in; it can be asked before the application object exists.
QString program_dir();
// True for a binary in its own build tree, which takes the tree's assets and
// modules even on a machine where the package is installed too.
bool runs_from_build_tree();

// The folder that holds the font files (assets/fonts), or "" when none is found.
QString fonts_dir();
// The folder of the app's loadable modules: the build tree, or the private
// library folder of the prefix an installed binary sits in.
QString modules_dir();

// The session bus address that tells D-Bus there is no bus, when there is
// none to find and none it could start: no address is set, no bus socket is
// in the runtime folder and no dbus-launch is installed. D-Bus would
// otherwise fork the whole app, as the accessibility bridge first connects,
// only to fail to run dbus-launch; and after a fork every page the app writes
// costs it a fault. Empty when there is a bus to find or to start.
std::string absent_session_bus(const char* address, const char* runtime_dir, const char* path,
                               const char* bin_dir = "/usr/bin");
// Sets that address in this process's environment when it applies; call it
// first in main, before any thread starts.
void prepare_session_bus();

// Asks the system to back the whole large pages inside a buffer by large
// pages, where it offers them to a program that asks: a window's buffer is
// then brought in by a handful of faults instead of thousands, and drawn
// into with far fewer misses of the processor's address cache. Nothing for a
// buffer smaller than one large page. Its contents are kept either way.
void ask_large_pages(void* data, std::size_t bytes);

// Starts reading the system's font configuration on a thread of its own, so
// that it overlaps the app's connection to the display; call it before the
// application object is made. load_fonts waits for it.
void prepare_fonts();

// Registers the app's font files once; false when the title or body font is
// missing. The handwriting font is optional.
bool load_fonts();
// Has Qt's font database filled from fontconfig on the thread prepare_fonts
// started, after load_fonts, while this thread goes on; the first text
// measured waits for it, under the database's own lock. Without that thread
// it is filled here. font_database_filled waits until it is.
void fill_font_database();
void font_database_filled();
bool has_handwriting_font();

// Family names of the registered fonts (empty until load_fonts succeeds).
QString title_family();
QString body_family();
QString emoji_family();
QString handwriting_family();

} // namespace Platform
