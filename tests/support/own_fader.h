// A fader of a test's own, made as the game makes its one: black, with an
// overlay in the display format, so SDL blends its real overlay.
#pragma once

#include <gtest/gtest.h>

#include "draw/screen_fader.h"
#include "support/test_world.h"

struct OwnFaderTest : testing::Test {
    ScreenFader f{};

    void SetUp() override {
        startTestWorld();
        initScreenFader(f, 0);
        createFaderOverlay(f);
        ASSERT_NE(f.overlay, nullptr);
    }
    void TearDown() override { freeFaderOverlay(f); }
};
