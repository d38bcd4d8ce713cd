/*
 * Lays the whole picture catalogue out as a grid on one image and saves it as PNG files.
 * write_gallery asks contact_sheet for a sheet at each of two sizes, and contact_sheet gets its
 * pictures through texture(), so drawing a sheet also fills and trims the cache that the widgets
 * use.
 */
#include "ui/picture_sheets.h"

#include "ui/look.h"
#include "ui/pics.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Pics {

QImage contact_sheet(int px) {
    std::vector<std::string> ids = picture_ids();
    if (ids.empty() || px <= 0) return {};
    const int label = std::max(14, px / 6);
    const int gap = std::max(8, px / 8);
    // The floor keeps room for the id under a small picture: at 52 px the gap is 8 and the cell
    // max(60, 100) = 100 wide; at 110 px the gap is 13 and the cell 123.
    const int cell_w = std::max(px + gap, 96 + gap / 2);
    const int cell_h = px + gap + label + gap / 2;
    const int cols = px >= 100 ? 12 : 16;
    const int rows = int((ids.size() + cols - 1) / cols);
    QImage sheet(cols * cell_w + gap, rows * cell_h + gap, QImage::Format_ARGB32);
    sheet.fill(Design::qcolor(Design::PRAIA));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = Design::font(false, 700);
    font.setPixelSize(std::max(10, label - 4));
    p.setFont(font);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        int x = gap + int(i % cols) * cell_w, y = gap + int(i / cols) * cell_h;
        QRect tile(x, y, cell_w - gap, px + gap / 2 + label);
        p.setPen(Qt::NoPen);
        p.setBrush(Design::qcolor(Design::PAPEL));
        p.drawRoundedRect(tile, gap, gap);
        std::string emoji;
        for (const auto& [e, id] : EMOJI())
            if (id == ids[i]) {
                emoji = e;
                break;
            }
        // The reference holds until the next texture() call, so it is drawn at once.
        const QImage& img = texture(emoji, px);
        if (!img.isNull()) p.drawImage(QPoint(x + (tile.width() - px) / 2, y + gap / 4), img);
        p.setPen(Design::qcolor(Design::TINTA));
        p.drawText(QRect(x, y + px + gap / 4, tile.width(), label), Qt::AlignCenter,
                   QString::fromStdString(ids[i]));
    }
    return sheet;
}

QStringList write_gallery(const QString& dir) {
    QStringList written;
    if (!QDir().mkpath(dir)) return written;
    for (int px : {110, 52}) {
        QString path = QDir(dir).filePath(QString("pictures_%1.png").arg(px));
        // A null sheet, from an empty catalogue, fails to save and is not listed.
        if (contact_sheet(px).save(path)) written << path;
    }
    return written;
}

} // namespace Pics
