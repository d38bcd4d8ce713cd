#include "ui/kit/text_label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPicture>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Kit {

// The text laid out in lines of any width from one shaping: the layout stays
// open, and each width clears its lines and breaks them again.
struct TextLabel::Shaped {
    Shaped(const QString& shown, const QFont& shown_in, int align)
        : text(shown), font(shown_in), flags(align), layout(laid_out(shown), shown_in),
          leading(QFontMetricsF(shown_in).leading()) {
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
    }
    ~Shaped() { layout.endLayout(); }

    // Line breaks as the text is drawn: a new line is a line separator, a
    // carriage return a space.
    static QString laid_out(QString text) {
        for (QChar& c : text)
            if (c == u'\n')
                c = QChar::LineSeparator;
            else if (c == u'\r')
                c = u' ';
        return text;
    }

    // What QFontMetrics::boundingRect(0, 0, width, 2000, flags, text) gives.
    QRect bounds(int width) {
        for (const auto& [w, r] : known)
            if (w == width) return r;
        const qreal room_height = 2000, line_width = std::max<qreal>(0, width);
        layout.clearLayout();
        qreal height = -leading, wide = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(line_width);
            height += leading;
            // Lines start on whole pixels.
            height = std::ceil(height);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            wide = std::max(wide, line.naturalTextWidth());
        }
        qreal x = 0, y = 0;
        if (flags & Qt::AlignBottom)
            y = room_height - height;
        else if (flags & Qt::AlignVCenter)
            y = (room_height - height) / 2;
        if (flags & Qt::AlignRight)
            x = width - wide;
        else if (flags & Qt::AlignHCenter)
            x = (width - wide) / 2;
        const QRect r = QRectF(x, y, wide, height).toAlignedRect();
        if (known.size() >= 8) known.clear();
        known.emplace_back(width, r);
        return r;
    }

    QString text;
    QFont font;
    int flags;
    QTextLayout layout;
    qreal leading;
    std::vector<std::pair<int, QRect>> known;
};

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) {}

TextLabel::~TextLabel() = default;

TextLabel::Shaped* TextLabel::shaped() const {
    const QString shown = text();
    const bool own_measure =
        textFormat() != Qt::PlainText || !wordWrap() || !pixmap().isNull() || !picture().isNull() ||
        movie() || buddy() ||
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) ||
        shown.isEmpty() || shown.contains(u'&') || shown.contains(u'\t') ||
        shown.contains(QChar(0x9c));
    if (own_measure) {
        shaped_.reset();
        return nullptr;
    }
    // The label's alignment as it lays its text out (QLabel keeps tabs
    // expanded), less the centring, which moves the text but sizes nothing.
    const int align =
        QStyle::visualAlignment(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight,
                                QFlag(int(alignment()) | Qt::TextWordWrap | Qt::TextExpandTabs));
    const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    if (!shaped_ || shaped_->flags != flags || shaped_->text != shown || shaped_->font != font())
        shaped_ = std::make_unique<Shaped>(shown, font(), flags);
    return shaped_.get();
}

// The size of the label at a width: -1 for its best one (a width that gives
// it few lines without making it wide), 0 for its narrowest.
QSize TextLabel::size_for_width(Shaped& s, int width) const {
    if (minimumWidth() > 0) width = std::max(width, minimumWidth());
    const QMargins cm = contentsMargins();
    const QSize contents(cm.left() + cm.right(), cm.top() + cm.bottom());
    int hextra = 2 * margin(), vextra = hextra;
    const QFontMetrics fm = fontMetrics();
    const int align = s.flags;
    int m = indent();
    if (m < 0 && frameWidth()) m = fm.horizontalAdvance(u'x') - margin() * 2;
    if (m > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight)) hextra += m;
        if (align & (Qt::AlignTop | Qt::AlignBottom)) vextra += m;
    }
    const bool trying = width < 0;
    if (trying) width = std::min(fm.averageCharWidth() * 80, maximumSize().width());
    width -= hextra + contents.width();
    QRect br = s.bounds(width);
    if (trying && br.height() < 4 * fm.lineSpacing() && br.width() > width / 2)
        br = s.bounds(width / 2);
    if (trying && br.height() < 2 * fm.lineSpacing() && br.width() > width / 4)
        br = s.bounds(width / 4);
    return (QSize(br.width() + hextra, br.height() + vextra) + contents).expandedTo(minimumSize());
}

QSize TextLabel::sizeHint() const {
    ensurePolished();
    Shaped* s = shaped();
    return s ? size_for_width(*s, -1) : QLabel::sizeHint();
}

QSize TextLabel::minimumSizeHint() const {
    ensurePolished();
    Shaped* s = shaped();
    if (!s) return QLabel::minimumSizeHint();
    const QSize best = size_for_width(*s, -1);
    // One line high (unless the best size is lower), as wide as its widest word.
    return QSize(size_for_width(*s, 0).width(),
                 std::min(size_for_width(*s, QWIDGETSIZE_MAX).height(), best.height()));
}

int TextLabel::heightForWidth(int width) const {
    Shaped* s = shaped();
    return s ? size_for_width(*s, width).height() : QLabel::heightForWidth(width);
}

} // namespace Kit
