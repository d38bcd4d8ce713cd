#pragma once
// A fresh store in its own temporary directory, at a fixed local time.
#include "core/app.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class StoreTest : public ::testing::Test {
  protected:
    // 2026-03-02 10:00 UTC, a Monday.
    static constexpr double MONDAY_10H = 1772445600;

    void SetUp() override {
        char tmpl[] = "/tmp/maralume-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Storage::set_dir(dir);
        Clock::set_fake(MONDAY_10H, 0);
        Random::seed(7);
        App = Store{};
    }
    void TearDown() override {
        Clock::use_system();
        std::filesystem::remove_all(dir);
    }
    // The saved file as a record (null when it was never written).
    Record saved_file() const {
        auto text = Storage::read(Store::SAVE_PATH);
        return text ? Rec::parse(*text) : Record();
    }
    void next_day(int days = 1) { Clock::advance(86400.0 * days); }
    std::string dir;
};
