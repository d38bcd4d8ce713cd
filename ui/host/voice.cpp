#include "ui/host/voice.h"

#include "core/app.h"
#include "core/text.h"
#include "ui/host/captions.h"

void Voice::say(const Speech::Parts& parts) {
    if (App.sound) Speech::speak_parts(parts);
    if (!App.captions) return;
    // The caption is the parts' texts, each trimmed, joined by single spaces.
    std::string caption;
    for (const Speech::Part& part : parts) {
        std::string t = Text::trim(part.text);
        if (t.empty()) continue;
        if (!caption.empty()) caption += ' ';
        caption += t;
    }
    captions_.show(QString::fromStdString(caption));
}
