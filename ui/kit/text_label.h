#pragma once
// A word-wrapped plain-text label that shapes its text once for every size a
// layout asks of it. A QLabel shapes its text afresh for each width it tries:
// up to five times for its size hints, once more for every height for a
// width. The sizes given are a QLabel's, to the pixel.
#include <QLabel>

#include <memory>

namespace Kit {

class TextLabel : public QLabel {
  public:
    explicit TextLabel(QWidget* parent = nullptr);
    ~TextLabel() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

  private:
    struct Shaped;
    // The text shaped in the label's font as it is now; null where the label
    // shows something its own measure is for (no text, rich text, a
    // picture, a shortcut, tabs, no wrapping).
    Shaped* shaped() const;
    QSize size_for_width(Shaped& shaped, int width) const;
    mutable std::unique_ptr<Shaped> shaped_;
};

} // namespace Kit
