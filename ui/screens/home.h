#pragma once
// The home screen: the hub the app starts on. The greeting and the octopus,
// the way to the collection or a ready chest, the level, streak and missions
// strip, an unfinished round to continue, the parents' goal, the time left
// today, the school year and the subjects.
#include "ui/screens/screen.h"

#include <QString>

#include <vector>

class QPushButton;
class Store;

class Home : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "home";
    explicit Home(const Context& context);
    // How long after its first frame the home screen looks for voices.
    static constexpr int SPEECH_LOOK_MS = 300;
    // The fonts a home screen's words are in, at the normal text size: the
    // title or the body font, its weight and its size in pixels. The launch
    // makes them ready while a large progress file is still being read.
    struct Font {
        bool title;
        int weight;
        int size;
    };
    static const std::vector<Font>& launch_fonts();

    // "Olá! …" without a name, "Olá, Ana! …" with one.
    static QString _greeting(const Store& app);
    // "Hoje ainda tens …" or "Por hoje chega! …"; empty without a daily limit.
    static QString _time_left(const Store& app);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Shows the speech buttons once the voices are known, or drops them.
    void reveal_speech();
    QWidget* title_row();
    // With more than one child: whose progress this is, and the way back to
    // the choosing screen.
    QWidget* switch_row();
    QWidget* hello_row();
    QPushButton* _progress_strip();
    QWidget* _goal_card();
    QWidget* continue_button();
    QWidget* years();
    void subjects();

    // Until the app's first look for voices, the speech buttons wait hidden:
    // that look can take seconds while the speech service starts, so it comes
    // once the first frame is on the screen, not before it.
    bool speech_pending_ = false;
    QPushButton* sound_ = nullptr;
    QPushButton* listen_ = nullptr;
};
