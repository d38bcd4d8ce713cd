#pragma once
// How the app speaks: aloud when the sound setting is on, as a caption when
// the captions setting is on, each independently, so with sound off and
// captions on the child reads instead of hearing. Every screen speaks
// through a Voice.
#include "core/speech.h"

#include <QString>

class Captions;

class Voice {
  public:
    explicit Voice(Captions& captions) : captions_(captions) {}
    void say(const Speech::Parts& parts);
    // One Portuguese part.
    void say(const QString& text) { say(Speech::Parts{{text.toStdString(), "pt"}}); }

  private:
    Captions& captions_;
};
