#pragma once
// Pieces shared by the adults' screens (the gate, the parents area, the goal
// editor) and the revision screen: buttons whose long texts wrap instead of
// widening the column, the head row, steppers, and rebuilding a screen at the
// scroll position it had.
#include <QColor>
#include <QPushButton>
#include <QString>

#include <functional>

class QLabel;
class QScrollArea;

namespace Adult {

// A kit button whose text is drawn by a word-wrapping label inside it, so a
// long text at the largest text size grows the button downwards rather than
// the screen sideways. The button keeps its text (what the driver and a
// screen reader read); only its drawing moves to the label.
class WrapButton : public QPushButton {
    Q_OBJECT
  public:
    WrapButton(const QString& text, const QColor& colour, int size, int height, Qt::Alignment align,
               int pad_left, int pad_right);
    void set_text(const QString& text);
    QLabel* label() const { return label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();
    QLabel* label_;
    int pad_left_, pad_right_;
};

// Centred text, in the colour, optionally with the outlined normal state.
WrapButton* button(const QString& text, const QColor& colour, int size, int height,
                   bool outlined = false);
// Text aligned left with the button's usual inner margin.
WrapButton* left_button(const QString& text, const QColor& colour, int size, int height,
                        bool outlined = false);

// A left-aligned plain-text label.
QLabel* left_label(const QString& text, int size, bool title = false,
                   const QColor& colour = Qt::transparent);

// The back icon button (hint "Voltar", tagged nav_back) and a title filling
// the rest of the row.
QWidget* head(const QString& title, int size, std::function<void()> back);

// A row of a minus button ("Less"), the text, and a plus button ("More").
// change gets -1 or +1.
QWidget* stepper(const QString& text, const QString& name, int button_size, int height,
                 std::function<void(int)> change);

// The scroll area a widget is shown in, or none.
QScrollArea* scroll_area_of(const QWidget* widget);
// Runs rebuild (which builds the next screen) and puts the scroll position
// back where it was once the new screen is laid out.
void keep_scroll(const QWidget* from, const std::function<void()>& rebuild);

} // namespace Adult
