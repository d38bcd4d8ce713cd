// The app's outline fonts as the build leaves them: every glyph drawn by the
// rasterizer's plain path (no overlap flag), the characters, outlines and
// layout of the packages they come from, and files whose checksums hold.
#include "platform/platform.h"

#include <QFile>

#include <hb.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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

// A glyph's outline, copied out of the face's glyph slot.
struct Outline {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> ends;
    bool operator==(const Outline& o) const {
        if (points.size() != o.points.size() || ends != o.ends) return false;
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].x != o.points[i].x || points[i].y != o.points[i].y ||
                (tags[i] & 3) != (o.tags[i] & 3))
                return false;
        return true;
    }
};

std::optional<Outline> copied(FT_Face face, FT_UInt glyph) {
    const FT_Outline* o = outline(face, glyph);
    if (!o) return std::nullopt;
    return Outline{std::vector<FT_Vector>(o->points, o->points + o->n_points),
                   std::vector<char>(o->tags, o->tags + o->n_points),
                   std::vector<short>(o->contours, o->contours + o->n_contours)};
}

std::map<FT_ULong, FT_UInt> characters(FT_Face face) {
    std::map<FT_ULong, FT_UInt> out;
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0;
         c = FT_Get_Next_Char(face, c, &glyph))
        out[c] = glyph;
    return out;
}

// Devanagari, Devanagari Extended and Vedic Extensions: no text of the app is
// written in them, and the title family loses them.
bool dropped(FT_ULong c) {
    return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) ||
           (c >= 0x1CD0 && c <= 0x1CFF);
}

// A line as HarfBuzz lays it out with a font's default features, in font
// units: each glyph's outline and where it goes.
struct Laid {
    std::vector<std::optional<Outline>> glyphs;
    std::vector<std::array<hb_position_t, 3>> places; // advance, x and y offsets
};

Laid laid(const QString& path, FT_Face face, const char* line) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(QFile::encodeName(path).constData());
    EXPECT_NE(blob, nullptr);
    hb_face_t* hface = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(hface);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, line, -1, 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
    Laid out;
    for (unsigned i = 0; i < n; ++i) {
        out.glyphs.push_back(copied(face, info[i].codepoint));
        out.places.push_back({pos[i].x_advance, pos[i].x_offset, pos[i].y_offset});
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(hface);
    hb_blob_destroy(blob);
    return out;
}

// The fonts are cut down from their packages' files: every character but the
// Devanagari ones keeps its outline, and text comes out glyph for glyph and
// unit for unit as the packages' fonts lay it out, kerning, ligatures and
// marks included.
TEST(Fonts, KeepTheCharactersAndTheLayoutOfTheirPackages) {
    const char* lines[] = {
        "Olá! O que vamos estudar hoje?",
        "Acertaste 7 de 10! Ganhaste 25 conchas.",
        "Avó, cão, maçã, pêra, órfã, põe, açúcar, ÀÁÂÃÇÉÊÍÓÔÕÚ à á â ã é ê í ó ô õ ú",
        "Tava, Vovó, AVATAR, LT, Ty, \"Já\" «Sim» — 1.º, 2.ª, 3 × 4 = 12; 12 ÷ 3 − 1",
        "office, affluent, fifty-five: 1\u20442, 3\u20444 €",
        "Olena, Олена, Nguyễn, Łucja, Şerban, Zoë, Ñuño",
        "Q\u0303 a\u0301 e\u0328 o\u0308\u0301",
    };
    Library l;
    int compared = 0;
    for (const OutlineFont& f : FONTS) {
        if (!f.source) continue;
        const QString source = QStringLiteral(SOURCE_DIR "/node_modules/") + f.source;
        if (!QFile::exists(source)) continue;
        SCOPED_TRACE(f.file);
        const QString path = Platform::fonts_dir() + "/" + f.file;
        Face ours = open(l, path);
        Face theirs = open(l, source);
        ASSERT_TRUE(ours && theirs);

        const std::map<FT_ULong, FT_UInt> mine = characters(ours.get());
        int lost = 0, kept_dropped = 0, differing = 0;
        for (const auto& [c, glyph] : characters(theirs.get())) {
            auto found = mine.find(c);
            if (dropped(c)) {
                kept_dropped += found != mine.end();
                continue;
            }
            if (found == mine.end()) {
                ++lost;
                continue;
            }
            differing += !(copied(theirs.get(), glyph) == copied(ours.get(), found->second));
        }
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(kept_dropped, 0);
        EXPECT_EQ(differing, 0);

        for (const char* line : lines) {
            SCOPED_TRACE(line);
            const Laid a = laid(path, ours.get(), line), b = laid(source, theirs.get(), line);
            EXPECT_EQ(a.places, b.places);
            ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
            int other = 0;
            for (size_t i = 0; i < a.glyphs.size(); ++i) other += !(a.glyphs[i] == b.glyphs[i]);
            EXPECT_EQ(other, 0) << "glyphs of other outlines";
        }
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "the font packages are not installed here";
}

} // namespace
