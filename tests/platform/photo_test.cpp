/*
 * Checks how photos are read from files, shrunk, refused when damaged, and kept as the picture of
 * a goal. Most input is drawn by pattern(), turned into file bytes in memory by encode(), and
 * written into the fixture's temporary folder, from where Photo reads it back; the rest comes from
 * the test data folder. Storage, Clock and App are shared by the whole program, so the fixture
 * sets them up before each test. Only the goal test uses the store, and its steps build on one
 * another in order.
 */
#include "platform/photo.h"

#include "core/clock.h"
#include "core/storage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString DATA = QStringLiteral(TEST_DATA_DIR "/photo/");

// A picture with what resampling filters disagree on: smooth gradients, a fine
// stripe pattern, hard edges and a few transparent holes when asked for.
QImage pattern(int w, int h, bool holes = false) {
    QImage img(w, h, holes ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // With holes, blocks of 50 pixels cycle through clear, half clear and opaque: at x=120, y=60
    // the sum is 2 + 1 = 3, remainder 0, so that pixel is clear.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = x * 255 / w;
            // The mask wraps rather than clamps: 250 + 60 = 310 becomes 54. The sine's stripes
            // thus turn into sudden jumps wherever they cross either end of the range.
            int g = (y * 255 / h + static_cast<int>(60 * std::sin(x * 0.37))) & 0xff;
            int b = ((x / 37 + y / 29) % 2) ? 230 : 20;
            int a = 255;
            if (holes && ((x / 50 + y / 50) % 3 == 0)) a = 0;
            if (holes && ((x / 50 + y / 50) % 3 == 1)) a = 128;
            img.setPixel(x, y, qRgba(r, g, b, a));
        }
    return img;
}

// A negative quality leaves the writer's default in place. The format has to be named because a
// memory buffer has no file suffix to take it from.
QByteArray encode(const QImage& img, const char* format, int quality = -1) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    writer.write(img);
    return out;
}

// Mean absolute difference per channel (r, g, b, a averaged), over pixels that
// are not fully transparent in both.
double mean_difference(const QImage& a0, const QImage& b0) {
    // Both sides need the same unpremultiplied layout for their channels to compare. The loops
    // follow the first picture's size, so callers check that the sizes match first, and the
    // picture must not be empty or the division has no samples.
    const QImage a = a0.convertToFormat(QImage::Format_ARGB32);
    const QImage b = b0.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    long long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qAlpha(p) - qAlpha(q));
            // Colour under a fully clear pixel is invisible and filters may leave anything there,
            // so such a pixel counts as one matching sample, its alpha. Other pixels count as
            // four: a difference of 8 in red alone adds 8 to the sum and 4 to the count.
            if (qAlpha(p) == 0 && qAlpha(q) == 0) {
                n += 1;
                continue;
            }
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
            n += 4;
        }
    return sum / static_cast<double>(n);
}

class PhotoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(dir.isValid());
        Storage::set_dir(dir.path().toStdString());
        Clock::set_fake(1772409600, 0); // 2026-03-02
        App = Store{};
    }
    void TearDown() override { Clock::use_system(); }
    // Opening for writing alone empties an existing file, so a loop can reuse one name. The file
    // is flushed and closed when the function returns, before the caller reads the path.
    QString write(const QString& name, const QByteArray& bytes) {
        QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

// The longer side comes down to 640 and the other follows: 1024 x 768 scales by 0.625 to 640 x
// 480. For 6000 x 2 the short side would be about 0.2, and must stay at 1.
TEST_F(PhotoTest, ShrinksToTheLongerSideAndKeepsSmallPhotos) {
    struct Row {
        const char* name;
        QSize in, out;
        const char* format;
    } rows[] = {
        {"landscape 4:3 jpeg", {1024, 768}, {640, 480}, "jpeg"},
        {"portrait png", {600, 1000}, {384, 640}, "png"},
        {"small png unchanged", {500, 300}, {500, 300}, "png"},
        {"exactly the limit", {640, 200}, {640, 200}, "webp"},
        {"thin strip keeps a pixel", {6000, 2}, {640, 1}, "png"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The neutral suffix says nothing of the format, so it has to be recognised from the
        // bytes.
        QString path = write("in.bin", encode(pattern(r.in.width(), r.in.height()), r.format, 90));
        QImage img = Photo::photo_from_file(path);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), r.out);
    }
    // A phone photo taken sideways says so in its EXIF data, and stands up.
    EXPECT_EQ(Photo::photo_from_file(DATA + "rotated_exif.jpg").size(), QSize(32, 64));
}

TEST_F(PhotoTest, BadFilesGiveNoPhoto) {
    // The cuts are as small as they can be: a JPEG ends in a two-byte marker, and a PNG in an IEND
    // chunk of 12 bytes (length, type and checksum, 4 each).
    QByteArray jpeg = encode(pattern(800, 600), "jpeg", 90);
    QByteArray png = encode(pattern(800, 600), "png");
    struct Row {
        const char* name;
        QString path;
    } rows[] = {
        {"not an image", DATA + "not_an_image.jpg"},
        {"zero bytes", DATA + "empty.png"},
        {"truncated jpeg", DATA + "truncated.jpg"},
        {"png claiming 30000 x 30000", DATA + "huge_30000.png"},
        {"gif renamed png", DATA + "animation_renamed.png"},
        {"tiff renamed jpg", DATA + "scan_renamed.jpg"},
        {"svg renamed png", DATA + "drawing_renamed.png"},
        {"jpeg without its last byte", write("cut.jpg", jpeg.left(jpeg.size() - 1))},
        {"png without IEND", write("cut.png", png.left(png.size() - 12))},
        {"missing file", dir.filePath("nothing-here.jpg")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(Photo::photo_from_file(r.path).isNull());
    }
    // The same pictures whole are fine, also with bytes after the end marker.
    EXPECT_FALSE(Photo::photo_from_file(write("ok.jpg", jpeg + QByteArray(100, '\0'))).isNull());
    EXPECT_FALSE(Photo::photo_from_file(write("ok.png", png)).isNull());
}

// The shrinking must be a real Lanczos filter: it agrees with ImageMagick's far
// better than Qt's own smooth scaling does.
TEST_F(PhotoTest, ShrinkingMatchesImageMagickLanczos) {
    // Debian's own name first: a plain "convert" on PATH may be some other tool.
    QString convert = QStandardPaths::findExecutable("convert-im6.q16");
    if (convert.isEmpty()) convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    struct Row {
        const char* name;
        QImage image;
    } rows[] = {{"opaque", pattern(1280, 960)}, {"with transparency", pattern(900, 1200, true)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString in = write("in.png", encode(r.image, "png"));
        const QImage ours = Photo::photo_from_file(in);
        const QSize size = Photo::fitted(r.image.size());
        ASSERT_EQ(ours.size(), size);

        const QString out = dir.filePath("magick.png");
        // The exclamation mark makes ImageMagick use exactly this size instead of fitting the
        // picture inside it, so its own rounding cannot give a different size.
        const QString geometry = QString("%1x%2!").arg(size.width()).arg(size.height());
        ASSERT_EQ(QProcess::execute(
                      convert, {in, "-filter", "Lanczos", "-resize", geometry, "PNG32:" + out}),
                  0);
        const QImage magick(out);
        ASSERT_EQ(magick.size(), size);

        const double d_ours = mean_difference(ours, magick);
        const QImage qt = r.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double d_qt = mean_difference(qt, magick);
        // The first limit is in steps of 0 to 255. The second shows the picture really tells
        // filters apart: at 0.3 for ours, Qt's must exceed 0.9.
        EXPECT_LT(d_ours, 0.35) << "Qt smooth scaling differs by " << d_qt;
        EXPECT_GT(d_qt, 3 * d_ours);
    }
}

TEST_F(PhotoTest, GoalPhotoIsStoredOnlyForAGoalAndReadBack) {
    const QImage photo = pattern(300, 200);
    Photo::save_goal_photo(photo);
    EXPECT_FALSE(Storage::exists(Photo::GOAL_PHOTO)) << "no goal, no photo";

    App.set_goal("right", 40, "bicicleta", 7);
    EXPECT_TRUE(Photo::goal_photo().isNull());
    // A null image with a goal set must leave no file behind either.
    Photo::save_goal_photo(QImage());
    EXPECT_FALSE(Storage::exists(Photo::GOAL_PHOTO));

    Photo::save_goal_photo(photo);
    ASSERT_TRUE(Storage::exists(Photo::GOAL_PHOTO));
    EXPECT_TRUE(Rec::bool_at(App.goal, "photo"));
    auto saved = Rec::parse(*Storage::read(Store::SAVE_PATH));
    EXPECT_TRUE(Rec::bool_at(Rec::at(saved, "goal"), "photo")) << "the store was saved";
    const QImage back = Photo::goal_photo();
    ASSERT_EQ(back.size(), photo.size());
    // Exact equality holds only because 300 x 200 is under the limit and so is not resampled.
    EXPECT_EQ(back.pixel(17, 23), photo.pixel(17, 23)) << "PNG keeps the pixels";

    // An image handed over larger than the limit is still stored at most 640 wide.
    Photo::save_goal_photo(pattern(1600, 1200));
    EXPECT_EQ(Photo::goal_photo().size(), QSize(640, 480));

    // Removing the file behind the store's back leaves the goal's flag true, so reading must cope
    // with the two disagreeing.
    Storage::remove(Photo::GOAL_PHOTO);
    EXPECT_TRUE(Photo::goal_photo().isNull()) << "the file is gone although photo is true";

    // Stored anew so that clearing the goal has a file to delete.
    Photo::save_goal_photo(photo);
    App.clear_goal();
    EXPECT_FALSE(Storage::exists(Photo::GOAL_PHOTO));
    EXPECT_TRUE(Photo::goal_photo().isNull());
}

} // namespace
