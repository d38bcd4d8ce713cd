#pragma once
// What a screen is built from: the store, the round being played, the
// voice, the delays, and a navigator whose calls open the other screens. A
// screen holds no pointer to the controller.
class Round;
class Store;
class Timers;
class Voice;

// One call per screen a screen can move to; the controller builds it.
class Navigator {
  public:
    virtual ~Navigator() = default;
    virtual void show_home() = 0;
};

struct Context {
    Store& app;
    // Lives as long as the controller: it survives the screens that show it.
    Round& round;
    Voice& voice;
    Navigator& nav;
    Timers& timers;
};
