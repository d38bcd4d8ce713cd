#pragma once
// Revising before a school test: the child picks the topics the test covers
// and plays one longer mixed round over them. The picked list lives only in
// the screen's successive builds.
#include "ui/screens/screen.h"

#include <string>
#include <vector>

class Revision : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "revision";
    Revision(const Context& context, const std::string& subject, std::vector<std::string> picked);

    const std::vector<std::string>& picked() const { return picked_; }

  private:
    void toggle(const std::string& topic);

    std::string subject_;
    std::vector<std::string> picked_;
};

// Starts a revision round over the topics (nothing with none): the time-up
// screen once the day's time is used up, else the round's first question.
// The result screen's "Rever outra vez" starts one the same way.
void start_revision(const Context& ctx, const std::string& subject,
                    const std::vector<std::string>& topics);
