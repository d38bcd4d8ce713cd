#pragma once
// The cards a question may bring above its text: a story to read first and
// a picture chart to count from. Everything in them is shown as plain text.
#include "core/record.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace QuestionCards {

// The story card; listen, when given, is the "Ouvir história" button's action.
QWidget* story(const Record& story, std::function<void()> listen);
// The chart card of a question's "grafico".
QWidget* chart(const Record& grafico);

// At most this many pictures are drawn for one line of a chart, and they
// wrap after this many to a row.
constexpr int CHART_MAX = 60;
constexpr int CHART_ROW = 15;

} // namespace QuestionCards
