#pragma once
// The preview of one wardrobe item on its own, and the treasure chest whose
// lid flies open to reveal the item won.
#include "ui/figures/octopus.h"

#include "ui/kit/painted.h"
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QSizeF>

#include <QWidget>

#include <string>

class QPainter;

namespace Wear {

// The picture of one item (the catalogue's row type already holds the name
// Item): an octopus in single-item mode, the item alone at 0.9 of the fitting
// scale, centred.
class ItemPreview : public Design::Octopus {
    Q_OBJECT
  public:
    explicit ItemPreview(const std::string& id, QWidget* parent = nullptr);
};

class Chest : public Painted {
    Q_OBJECT
    Q_PROPERTY(double lid READ lid WRITE set_lid)
  public:
    explicit Chest(QWidget* parent = nullptr);

    // 0 closed, 1 open; the opening overshoots a little past 1.
    double lid() const { return lid_; }
    void set_lid(double v);

    // Plays the opening and reveals the item rising out of the chest.
    void open(const std::string& item_id);
    // The preview added by open, or null before it.
    ItemPreview* preview() const { return preview_; }

    void paint(QPainter& p, QSizeF size) const override;

  private:
    void place_preview(double centre_y_share);

    double lid_ = 0;
    ItemPreview* preview_ = nullptr;
    // Gone by itself once the lid is open; a chest freed before then frees it
    // as a child, after the chest's own part is already gone.
    QPointer<QParallelAnimationGroup> opening_;
};

} // namespace Wear
