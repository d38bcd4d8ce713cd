#pragma once
// A row that wraps its items onto new lines, each line centred. An item is
// as wide as it asks (never wider than the row) and, when it wraps its text,
// as high as that width needs.
#include <QLayout>
#include <QList>

class Flow : public QLayout {
  public:
    Flow(int h_space, int v_space, QWidget* parent = nullptr);
    ~Flow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Lays the items out in rect (or only measures); gives the height used.
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> items_;
    int h_space_, v_space_;
};
