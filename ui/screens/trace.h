#pragma once
// The tracing game: set tabs, the item on a tracing pad, "Apagar", "Pronto"
// with its stars and words, and "Seguinte" through the set.
#include "ui/screens/screen.h"

#include <QString>

#include <string>

class QLabel;
class QPushButton;
namespace Design {
class Stars;
}
namespace Trace {
class Pad;
}

class TraceScreen : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "trace";
    // Item index of the set; any index goes round the set.
    TraceScreen(const Context& context, const std::string& set_id, int index);

    Trace::Pad* pad() const { return pad_; }
    const std::string& set_id() const { return set_; }
    int index() const { return index_; }

  private:
    void rate();

    std::string set_;
    int index_ = 0;
    QString item_;
    Trace::Pad* pad_ = nullptr;
    QLabel* reply_ = nullptr;
    Design::Stars* stars_ = nullptr;
    QPushButton* next_ = nullptr;
};
