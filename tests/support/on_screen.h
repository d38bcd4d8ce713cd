#pragma once
// A controller on screen for one UI test: a fresh store in a folder of its
// own, the fake speech engine, and delays that run only when the test moves
// time on. A test class derives from it beside QObject and calls fresh() and
// show() from init(), leave() from cleanup().
#include "core/speech.h"
#include "tests/support/fake_speech.h"
#include "tests/support/manual_timers.h"
#include "tests/support/temp_store.h"
#include "ui/host/main.h"

#include <QtTest>

#include <memory>

struct OnScreen {
    std::unique_ptr<TempStore> store;
    FakeSpeech fake;
    ManualTimers timers;
    std::unique_ptr<Main> main;

    // The store, the speech engine and the delays, before the controller.
    bool fresh() {
        store = std::make_unique<TempStore>();
        fake = FakeSpeech{};
        Speech::set_engine(&fake);
        timers = ManualTimers{};
        return store->valid();
    }
    // The controller, shown at the reference width and this height.
    bool show(int height = Main::HEIGHT) {
        main = std::make_unique<Main>(timers);
        main->resize(Main::WIDTH, height);
        main->show();
        return QTest::qWaitForWindowExposed(main.get());
    }
    void leave() {
        main.reset();
        store.reset();
        Speech::set_engine(nullptr);
    }
};
