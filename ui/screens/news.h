#pragma once
// The news of a finished round on the result screen: new level first, then
// medals, then missions; four rows at most and a count of the rest.
#include "core/record.h"

#include <QString>

class QWidget;
class Navigator;

namespace News {

constexpr int SHOWN = 4;

// The items ordered by kind: "level", then "medal", then "mission".
Record sorted(const Record& news);
// The card "News", or none when there is no news; spoken gets the texts of
// the rows shown, joined by single spaces.
QWidget* _show_news(const Record& news, Navigator& nav, QString* spoken);

} // namespace News
