#pragma once
// Small drawn widgets around questions: a row of dots or a thin bar of
// progress and a counting picture of shells for a small sum (the beach strip
// of the year-1 look is Design::Sand). None takes pointer input.
#include "ui/look.h"

#include "ui/kit/painted.h"
#include <QColor>
#include <QSizeF>
#include <QString>

#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace Design {

class Progress : public Painted {
    Q_OBJECT
  public:
    explicit Progress(int done = 0, int total = 10, bool bubbles = true,
                      const QColor& color = qcolor(PAPEL), QWidget* parent = nullptr);
    int done = 0;
    int total = 10;
    bool bubbles = true; // dots when true, a bar when false
    QColor color;        // ring colour of the dots still to go
    void paint(QPainter& p, QSizeF size) const override;
};

class Picture : public Painted {
    Q_OBJECT
  public:
    using Group = std::pair<int, QColor>; // a count of shells and their colour
    explicit Picture(std::vector<Group> groups = {}, const QString& sign = "+",
                     QWidget* parent = nullptr);

    std::vector<Group> groups;
    QString sign; // "+", "−" (U+2212) or "×" (U+00D7)
    double panel_alpha = 0.55;
    bool dark_signs = true;

    // The counting picture of "Quanto é a + b?" and its kin, or null when the
    // text is not exactly such a question or the numbers are too big to count.
    static std::unique_ptr<Picture> for_question(const QString& text);

    struct Cell {
        enum Kind { Shell, Plus, Blank } kind = Blank;
        QColor colour;
        bool taken = false; // a shell taken away in a difference
    };
    using Rows = std::vector<std::vector<Cell>>;
    // The cells row by row, as they are drawn; empty rows are left out.
    Rows rows() const;

    void paint(QPainter& p, QSizeF size) const override;
};

} // namespace Design
