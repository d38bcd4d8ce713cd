#include "platform/platform.h"

#include "core/storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

#include <sys/mman.h>
#include <unistd.h>

#include <clocale>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Platform {

namespace {
struct Families {
    QString title, body, emoji, handwriting;
    bool loaded = false;
    bool ok = false;
};
Families& families() {
    static Families f;
    return f;
}

// The files the app draws with, in the folder fonts_dir() finds.
const char* const FONT_FILES[] = {"Baloo2-ExtraBold.ttf", "Baloo2-Bold.ttf",
                                  "Nunito-ExtraBold.ttf", "Nunito-Bold.ttf",
                                  "NotoColorEmoji.ttf",   "PlaywritePT.ttf"};

// The first text Qt lays out reads fontconfig's configuration and the caches
// of the system's fonts, and registering the app's own font files reads each
// of them whole (the emoji font is ten megabytes): milliseconds that pass on
// a thread while the display is being connected. load_fonts waits until the
// fonts are registered. Once asked, the same thread then fills Qt's font
// database (one thread for both, as every thread more costs the launch its
// making); the first text measured waits for that under the database's lock.
struct FontSetup {
    std::thread thread;
    bool started = false;
    QString dir; // fonts_dir(), as the thread found it
    // File name to family, for the files the thread registered.
    std::map<std::string, QString> families;
    enum class Fill { Unasked, Fill, Skip };
    std::mutex lock;
    std::condition_variable changed;
    bool registered = false;
    Fill fill = Fill::Unasked;
    // Until the fonts are registered.
    void wait() {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [this] { return registered || !thread.joinable(); });
    }
    void ask(Fill what) {
        {
            std::lock_guard<std::mutex> hold(lock);
            if (fill == Fill::Unasked) fill = what;
        }
        changed.notify_all();
    }
    // Until the thread is done, the database filled if it was asked to be.
    void finish() {
        ask(Fill::Skip);
        if (thread.joinable()) thread.join();
    }
    ~FontSetup() { finish(); }
};
FontSetup& font_setup() {
    static FontSetup f;
    return f;
}

// The app's own font configuration: the system's font folders and caches,
// so every installed font is there to fall back on, grey antialiasing and
// no bitmap fonts, without the dozens of alias and per-font rules under
// /etc/fonts. Those rules are matched again for every size of every font the
// app draws with, and none of them concerns the app's own fonts.
// Glyphs are not hinted. A window smaller than the reference size draws the
// layout scaled, and a scaled glyph is never hinted: there hinting changed no
// pixel and only ran the auto-hinter on every glyph the layout measured.
constexpr const char* FONT_CONFIG = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <alias><family>sans-serif</family><prefer><family>Nunito</family><family>DejaVu Sans</family><family>Noto Sans</family><family>Liberation Sans</family></prefer></alias>
  <alias><family>sans serif</family><prefer><family>sans-serif</family></prefer></alias>
  <alias><family>sans</family><prefer><family>sans-serif</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family><family>Noto Serif</family><family>Liberation Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family><family>Noto Sans Mono</family><family>Liberation Mono</family></prefer></alias>
  <alias><family>emoji</family><prefer><family>Noto Color Emoji</family></prefer></alias>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintnone</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
  <selectfont>
    <rejectfont><glob>*.dpkg-tmp</glob><glob>*.dpkg-new</glob></rejectfont>
    <rejectfont><pattern><patelt name="scalable"><bool>false</bool></patelt></pattern></rejectfont>
  </selectfont>
</fontconfig>
)";

// Makes the app's configuration fontconfig's current one; false when it
// cannot, and the system's is read as usual. A configuration named in
// FONTCONFIG_FILE or FONTCONFIG_PATH is the user's choice and is kept.
bool use_own_font_config() {
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") ||
        qEnvironmentVariableIsSet("FONTCONFIG_PATH"))
        return false;
    FcConfig* config = FcConfigCreate();
    if (!config) return false;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(FONT_CONFIG),
                                       FcTrue) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config)) {
        FcConfigDestroy(config); // the current configuration holds its own reference
        return true;
    }
    FcConfigDestroy(config);
    return false;
}

// Adds the app's font files to fontconfig's application fonts, where Qt's
// font database finds them as it is first filled, and gives each file's family.
// The folder holds the app's fonts alone and is added whole: fontconfig then
// takes what they hold from its cache of the folder, written at the first
// launch and kept while the folder is unchanged, instead of opening and
// reading every file at every launch. The files are added one by one should
// the folder not be readable as a whole.
std::map<std::string, QString> register_with_fontconfig(const std::string& dir) {
    std::map<std::string, QString> out;
    if (dir.empty()) return out;
    if (!FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(dir.c_str()))) {
        for (const char* file : FONT_FILES) {
            const std::string path = dir + "/" + file;
            FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()));
        }
    }
    FcFontSet* set = FcConfigGetFonts(nullptr, FcSetApplication);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* path = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch ||
            FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        std::string name = reinterpret_cast<const char*>(path);
        name = name.substr(name.rfind('/') + 1);
        out.emplace(name, QString::fromUtf8(reinterpret_cast<const char*>(family)));
    }
    return out;
}

// One file's family: registered by the thread, or here through Qt when no
// thread ran (tools and tests that make the application object first).
QString add(const QString& dir, const QString& file) {
    const FontSetup& setup = font_setup();
    if (setup.started) {
        auto found = setup.families.find(file.toStdString());
        return found == setup.families.end() ? QString() : found->second;
    }
    int id = QFontDatabase::addApplicationFont(dir + "/" + file);
    if (id < 0) return {};
    QStringList names = QFontDatabase::applicationFontFamilies(id);
    return names.isEmpty() ? QString() : names.first();
}

} // namespace

namespace {
// The folder of the running program, from the system; safe on any thread,
// while the application object is being made too.
QString exe_dir() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
}

bool in_build_tree(const QString& app_dir) {
    QString build = QFileInfo(QStringLiteral(MARALUME_BUILD_DIR)).canonicalFilePath();
    return !build.isEmpty() && QFileInfo(app_dir).canonicalFilePath() == build;
}

QString fonts_dir_of(const QString& app) {
    QStringList candidates;
    QByteArray env = qgetenv("MARALUME_FONTS");
    if (!env.isEmpty()) candidates << QString::fromLocal8Bit(env);
    if (in_build_tree(app)) {
        // A binary in its own build tree draws with the tree's fonts, even on a
        // machine where the package is installed too.
        candidates << QStringLiteral(MARALUME_ASSETS_DIR) + "/fonts";
    } else {
        // An installed binary looks in the prefix it sits in, so a package
        // unpacked anywhere finds its own fonts; never in the source tree it
        // was built from.
        candidates << app + "/" MARALUME_FONTS_FROM_BIN << app + "/assets/fonts";
    }
    for (const QString& c : candidates)
        if (QFileInfo::exists(c + "/Nunito-ExtraBold.ttf"))
            return QDir::cleanPath(QDir(c).absolutePath());
    return {};
}
} // namespace

QString program_dir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return exe_dir();
}

bool runs_from_build_tree() {
    return in_build_tree(program_dir());
}

QString modules_dir() {
    if (runs_from_build_tree()) return QStringLiteral(MARALUME_BUILD_DIR);
    return QDir::cleanPath(program_dir() + "/" MARALUME_MODULES_FROM_BIN);
}

QString init_storage() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + "/.local/share/Maralume";
    QDir().mkpath(dir);
    Storage::set_dir(dir.toStdString());
    return dir;
}

QString fonts_dir() {
    return fonts_dir_of(program_dir());
}

std::string absent_session_bus(const char* address, const char* runtime_dir, const char* path,
                               const char* bin_dir) {
    auto runs = [](const std::string& file) { return ::access(file.c_str(), X_OK) == 0; };
    if (address && *address) return {};
    if (runtime_dir && *runtime_dir &&
        ::access((std::string(runtime_dir) + "/bus").c_str(), F_OK) == 0)
        return {};
    // Where D-Bus looks for dbus-launch: its own folder, then the PATH.
    if (bin_dir && runs(std::string(bin_dir) + "/dbus-launch")) return {};
    // A PATH unset is the C library's default one.
    const std::string dirs = path ? path : "/bin:/usr/bin";
    for (size_t from = 0; from <= dirs.size();) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        const std::string dir = to > from ? dirs.substr(from, to - from) : ".";
        if (runs(dir + "/dbus-launch")) return {};
        from = to + 1;
    }
    // Not a socket: connecting fails at once, as the search would have.
    return "unix:path=/dev/null";
}

void prepare_session_bus() {
    const std::string none =
        absent_session_bus(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"),
                           std::getenv("PATH"));
    if (!none.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", none.c_str(), 1);
}

void ask_large_pages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // The large pages of x86-64 and arm64 kernels as built for desktops.
    constexpr std::uintptr_t LARGE = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (start + LARGE - 1) & ~(LARGE - 1);
    const std::uintptr_t to = (start + bytes) & ~(LARGE - 1);
    // A system without them, or one that gives them to every program
    // anyway, refuses or ignores the advice: the buffer is as it was.
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void prepare_fonts() {
    FontSetup& setup = font_setup();
    if (setup.started) return;
    // The locale Qt sets as it starts, set first: fontconfig reads numbers in
    // its files by the locale's decimal point.
    std::setlocale(LC_ALL, "");
    setup.started = true;
    // The folder is looked for on the thread too: the program's folder from
    // the system, as the application object may be being made meanwhile.
    setup.thread = std::thread([&setup] {
        setup.dir = fonts_dir_of(exe_dir());
        if (!use_own_font_config()) FcInit();
        setup.families = register_with_fontconfig(setup.dir.toStdString());
        std::unique_lock<std::mutex> hold(setup.lock);
        setup.registered = true;
        setup.changed.notify_all();
        setup.changed.wait(hold, [&setup] { return setup.fill != FontSetup::Fill::Unasked; });
        const bool fill = setup.fill == FontSetup::Fill::Fill;
        hold.unlock();
        if (fill) QFontDatabase::families();
    });
}

bool load_fonts() {
    font_setup().wait();
    Families& f = families();
    if (f.loaded) return f.ok;
    f.loaded = true;
    const FontSetup& setup = font_setup();
    QString dir = setup.started ? setup.dir : fonts_dir();
    if (dir.isEmpty()) return false;
    f.title = add(dir, "Baloo2-ExtraBold.ttf");
    add(dir, "Baloo2-Bold.ttf");
    f.body = add(dir, "Nunito-ExtraBold.ttf");
    add(dir, "Nunito-Bold.ttf");
    f.emoji = add(dir, "NotoColorEmoji.ttf");
    if (f.emoji.isEmpty()) f.emoji = QStringLiteral("Noto Color Emoji");
    f.handwriting = add(dir, "PlaywritePT.ttf");
    f.ok = !f.title.isEmpty() && !f.body.isEmpty();
    return f.ok;
}

void fill_font_database() {
    FontSetup& setup = font_setup();
    if (setup.started) {
        setup.ask(FontSetup::Fill::Fill);
        return;
    }
    QFontDatabase::families();
}

void font_database_filled() {
    font_setup().finish();
}

bool has_handwriting_font() {
    QString dir = fonts_dir();
    return !dir.isEmpty() && QFileInfo::exists(dir + "/PlaywritePT.ttf");
}

QString title_family() {
    return families().title;
}
QString body_family() {
    return families().body;
}
QString emoji_family() {
    return families().emoji;
}
QString handwriting_family() {
    return families().handwriting;
}

} // namespace Platform
