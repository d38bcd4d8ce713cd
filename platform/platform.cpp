#include "platform/platform.h"

#include "core/storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

#include <clocale>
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

// The first text Qt lays out reads fontconfig's whole configuration (every
// file under /etc/fonts and the caches of the system's fonts): milliseconds
// that can pass while the display is being connected. The thread is joined
// before Qt's font database is first used, so only one of them reads it.
struct FontSetup {
    std::thread thread;
    void wait() {
        if (thread.joinable()) thread.join();
    }
    ~FontSetup() { wait(); }
};
FontSetup& font_setup() {
    static FontSetup f;
    return f;
}

// The app's own font configuration: the system's font folders and caches,
// so every installed font is there to fall back on, and the rendering
// Debian sets by default (slight hinting, grey antialiasing, no bitmap
// fonts), without the dozens of alias and per-font rules under /etc/fonts.
// Those rules are matched again for every size of every font the app
// draws with, and none of them concerns the app's own fonts.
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
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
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

QString add(const QString& dir, const QString& file) {
    int id = QFontDatabase::addApplicationFont(dir + "/" + file);
    if (id < 0) return {};
    QStringList names = QFontDatabase::applicationFontFamilies(id);
    return names.isEmpty() ? QString() : names.first();
}
} // namespace

QString init_storage() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + "/.local/share/Maralume";
    QDir().mkpath(dir);
    Storage::set_dir(dir.toStdString());
    return dir;
}

QString fonts_dir() {
    QStringList candidates;
    QByteArray env = qgetenv("MARALUME_FONTS");
    if (!env.isEmpty()) candidates << QString::fromLocal8Bit(env);
    QString app = QCoreApplication::applicationDirPath();
    QString build = QFileInfo(QStringLiteral(MARALUME_BUILD_DIR)).canonicalFilePath();
    if (!build.isEmpty() && QFileInfo(app).canonicalFilePath() == build) {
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

void prepare_fonts() {
    FontSetup& setup = font_setup();
    if (setup.thread.joinable()) return;
    // The locale Qt sets as it starts, set first: fontconfig reads numbers in
    // its files by the locale's decimal point.
    std::setlocale(LC_ALL, "");
    setup.thread = std::thread([] {
        if (!use_own_font_config()) FcInit();
    });
}

bool load_fonts() {
    font_setup().wait();
    Families& f = families();
    if (f.loaded) return f.ok;
    f.loaded = true;
    QString dir = fonts_dir();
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
