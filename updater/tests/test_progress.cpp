#include "UpdateSession.h"

#include <gtest/gtest.h>

TEST(UpdateProgressText, KilobytesWithOneDecimal)
{
    EXPECT_EQ(KbText(2560, 2560), QStringLiteral("2.5 KB / 2.5 KB"));
    EXPECT_EQ(KbText(0, 1), QStringLiteral("0.0 KB / 0.0 KB"));
    // Totals beyond 4 GB keep their value.
    EXPECT_EQ(KbText(5ULL << 30, 5ULL << 30), QStringLiteral("5242880.0 KB / 5242880.0 KB"));
}

TEST(UpdateProgressText, BarPositionsFollowBytesOn64Bits)
{
    const struct { quint64 done, total; int expected; } cases[] = {
        {0, 0, 1000},                         // an empty file is complete at once
        {0, 2560, 0},
        {1024, 2560, 400},
        {2560, 2560, 1000},
        {512, 1023, 500},                     // a short last chunk still moves the bar
        {(5ULL << 30) / 2, 5ULL << 30, 500},  // 64 MB and far beyond: no 16-bit wrap
        {(64ULL << 20) + 1, 128ULL << 20, 500},
        {~0ULL - 1, ~0ULL, 999},
        {7, 3, 1000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PerMille(c.done, c.total), c.expected) << c.done << " / " << c.total;
}
