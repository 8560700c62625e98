// The shared records: the view size the display mode gives.
#include <gtest/gtest.h>

#include "shell/GameState.h"

// Applies each screen mode to a reset state and checks the view size in cells, then that indexes
// outside 0 to 4 are refused.
TEST(GameState, ScreenModesGiveTheViewSize)
{
    const struct {
        int32_t index;
        int columns;
        int rows;
    } cases[] = {{0, 20, 14}, {1, 25, 17}, {2, 32, 23}, {3, 36, 26}, {4, 40, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ResetGameState();
        EXPECT_TRUE(ApplyScreenMode(c.index));
        EXPECT_EQ(viewColumns(), c.columns);
        EXPECT_EQ(viewRows(), c.rows);
    }
}

TEST(GameState, ScreenIndexOutsideTheTableLeavesTheSize)
{
    for (int32_t index : {5, -1}) {
        SCOPED_TRACE(index);
        ResetGameState();
        // Mode 1 goes in first, so the 800 by 600 checked below shows that the refused call left
        // the earlier size alone.
        ASSERT_TRUE(ApplyScreenMode(1));
        EXPECT_FALSE(ApplyScreenMode(index));
        EXPECT_EQ(GameSettings.screenWidth, 800);
        EXPECT_EQ(GameSettings.screenHeight, 600);
    }
}
