#pragma once
// The GoogleTest fixture of the store's tests: a fresh store in a folder of
// its own, at a fixed local time, with the shared random source seeded.
#include "core/clock.h"
#include "core/random.h"
#include "tests/support/temp_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class StoreTest : public ::testing::Test {
  protected:
    // 2026-03-02 10:00 UTC, a Monday.
    static constexpr double MONDAY_10H = 1772445600;

    void SetUp() override {
        Clock::set_fake(MONDAY_10H, 0);
        Random::seed(7);
        store = std::make_unique<TempStore>();
        ASSERT_TRUE(store->valid());
        dir = store->path;
    }
    void TearDown() override {
        Clock::use_system();
        store.reset();
    }
    // The saved file as a record (null when it was never written).
    Record saved_file() const { return store->saved_file(); }
    void next_day(int days = 1) { Clock::advance(86400.0 * days); }

    std::unique_ptr<TempStore> store;
    std::string dir;
};
