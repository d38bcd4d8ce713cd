// The app's outline fonts as the build leaves them: every glyph drawn by the
// rasterizer's plain path (no overlap flag), the same outlines as the
// packages they come from, and files whose checksums hold.
#include "platform/platform.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct OutlineFont {
    const char* file;
    const char* source; // under node_modules, or nullptr
};

const OutlineFont FONTS[] = {
    {"Baloo2-Bold.ttf", "@expo-google-fonts/baloo-2/700Bold/Baloo2_700Bold.ttf"},
    {"Baloo2-ExtraBold.ttf", "@expo-google-fonts/baloo-2/800ExtraBold/Baloo2_800ExtraBold.ttf"},
    {"Nunito-Bold.ttf", "@expo-google-fonts/nunito/700Bold/Nunito_700Bold.ttf"},
    {"Nunito-ExtraBold.ttf", "@expo-google-fonts/nunito/800ExtraBold/Nunito_800ExtraBold.ttf"},
    {"PlaywritePT.ttf", nullptr},
};

struct Library {
    FT_Library lib = nullptr;
    Library() { FT_Init_FreeType(&lib); }
    ~Library() { FT_Done_FreeType(lib); }
};

using Face = std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)>;

Face open(const Library& l, const QString& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(l.lib, QFile::encodeName(path).constData(), 0, &face) != 0) face = nullptr;
    return Face(face, &FT_Done_Face);
}

// A glyph's outline in font units, unhinted: nullptr when it does not load.
const FT_Outline* outline(FT_Face face, FT_UInt glyph) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return nullptr;
    return &face->glyph->outline;
}

uint32_t be32(const QByteArray& d, qsizetype at) {
    auto b = [&](qsizetype i) { return uint32_t(uint8_t(d[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

uint32_t sum32(const QByteArray& d, qsizetype from, qsizetype length) {
    QByteArray part = d.mid(from, length);
    part.append(QByteArray((4 - part.size() % 4) % 4, '\0'));
    uint32_t sum = 0;
    for (qsizetype i = 0; i < part.size(); i += 4) sum += be32(part, i);
    return sum;
}

TEST(Fonts, EveryGlyphIsDrawnWithoutOversamplingAndEveryChecksumHolds) {
    const QString dir = Platform::fonts_dir();
    ASSERT_FALSE(dir.isEmpty());
    Library l;
    for (const OutlineFont& f : FONTS) {
        SCOPED_TRACE(f.file);
        const QString path = dir + "/" + f.file;
        Face face = open(l, path);
        ASSERT_TRUE(face);
        ASSERT_GT(face->num_glyphs, 100);
        int flagged = 0, unloaded = 0;
        for (FT_UInt g = 0; g < FT_UInt(face->num_glyphs); ++g) {
            const FT_Outline* o = outline(face.get(), g);
            if (!o)
                ++unloaded;
            else if (o->flags & FT_OUTLINE_OVERLAP)
                ++flagged;
        }
        EXPECT_EQ(unloaded, 0);
        EXPECT_EQ(flagged, 0);

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray d = file.readAll();
        EXPECT_EQ(sum32(d, 0, d.size()), 0xB1B0AFBAu) << "the whole file's checksum";
        const int tables = (uint8_t(d[4]) << 8) | uint8_t(d[5]);
        for (int t = 0; t < tables; ++t) {
            const qsizetype record = 12 + 16 * t;
            const QByteArray tag = d.mid(record, 4);
            QByteArray table = d.mid(be32(d, record + 8), be32(d, record + 12));
            // The head table is summed with its checksum adjustment as zero.
            if (tag == "head") table.replace(8, 4, QByteArray(4, '\0'));
            EXPECT_EQ(sum32(table, 0, table.size()), be32(d, record + 4)) << tag.constData();
        }
    }
}

TEST(Fonts, KeepTheOutlinesOfTheirPackages) {
    Library l;
    int compared = 0;
    for (const OutlineFont& f : FONTS) {
        if (!f.source) continue;
        const QString source = QStringLiteral(SOURCE_DIR "/node_modules/") + f.source;
        if (!QFile::exists(source)) continue;
        SCOPED_TRACE(f.file);
        Face ours = open(l, Platform::fonts_dir() + "/" + f.file);
        Face theirs = open(l, source);
        ASSERT_TRUE(ours && theirs);
        ASSERT_EQ(ours->num_glyphs, theirs->num_glyphs);
        int differing = 0;
        for (FT_UInt g = 0; g < FT_UInt(ours->num_glyphs); ++g) {
            const FT_Outline* a = outline(ours.get(), g);
            // Copied before the other face's glyph slot is loaded.
            const std::vector<FT_Vector> points =
                a ? std::vector<FT_Vector>(a->points, a->points + a->n_points)
                  : std::vector<FT_Vector>();
            const std::vector<char> tags =
                a ? std::vector<char>(a->tags, a->tags + a->n_points) : std::vector<char>();
            const std::vector<short> ends =
                a ? std::vector<short>(a->contours, a->contours + a->n_contours)
                  : std::vector<short>();
            const FT_Outline* b = outline(theirs.get(), g);
            ASSERT_TRUE(a && b) << "glyph " << g;
            bool same =
                size_t(b->n_points) == points.size() && size_t(b->n_contours) == ends.size();
            for (size_t i = 0; same && i < points.size(); ++i)
                same = points[i].x == b->points[i].x && points[i].y == b->points[i].y &&
                       (tags[i] & 3) == (b->tags[i] & 3);
            for (size_t i = 0; same && i < ends.size(); ++i) same = ends[i] == b->contours[i];
            differing += !same;
        }
        EXPECT_EQ(differing, 0);
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "the font packages are not installed here";
}

} // namespace
