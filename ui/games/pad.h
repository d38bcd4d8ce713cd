#pragma once
// The tracing surface: the item in the handwriting font, pale on a white pad,
// with guide lines, and the child's strokes over it. It takes the pointer
// over its whole rectangle and lays the item out again whenever it is resized.
#include "core/trace.h"
#include "ui/kit/painted.h"

#include <QPainterPath>
#include <QString>

#include <set>
#include <vector>

namespace Trace {

class Pad : public Painted {
    Q_OBJECT
  public:
    explicit Pad(const QString& item = {}, QWidget* parent = nullptr);

    // A new item: the strokes go and the pad is laid out again.
    void set_item(const QString& item);
    QString item() const { return item_; }
    void clear();
    void add_stroke(const Stroke& stroke);
    // One dot at the centre of every letter cell: a complete trace.
    void auto_trace();
    const std::vector<Stroke>& strokes() const { return strokes_; }
    const std::set<Cell>& letter_cells() const { return layout_.cells; }
    const Layout& layout() const { return layout_; }
    Result check() const;

    void paint(QPainter& p, QSizeF size) const override;

  signals:
    // After every change of the strokes.
    void changed();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void lay_out();
    void touched();

    QString item_;
    std::vector<Stroke> strokes_;
    Layout layout_;
    QPainterPath shape_; // the item's glyphs as drawn
};

// Points the rules at the app's copy of the handwriting font, once.
void use_app_font();

} // namespace Trace
