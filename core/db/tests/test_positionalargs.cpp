/*
 * Tests PositionalArgs, which keeps one QVariant slot for each enum value below Count, all of them
 * null at first. setChosen sets a single slot by its offset within a run of indexes. setRun fills
 * a run in order and drops values that do not fit.
 */
#include "PositionalArgs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace Sample {
// Before and After surround the run First..Third, so any write that leaks outside the run shows up
// as an extra set position.
enum Index : int { Before, First, Second, Third, After, Count };
}

// The positions that hold a value, by index.
std::vector<int> setPositions(const PositionalArgs<Sample::Index> &args)
{
    std::vector<int> out;
    for (int i = 0; i < args.list().size(); ++i)
        if (args.list().at(i).isValid())
            out.push_back(i);
    return out;
}

TEST(PositionalArgs, UnsetArgumentsAreNullAndCountFollowsTheEnum)
{
    const PositionalArgs<Sample::Index> args;
    ASSERT_EQ(args.list().size(), Sample::Count);
    EXPECT_TRUE(setPositions(args).empty());
}

TEST(PositionalArgs, ChosenStaysInsideItsRun)
{
    const struct {
        const char *name;
        int chosen;
        std::vector<int> set;
    } cases[] = {
        {"first", 0, {Sample::First}},
        {"last", 2, {Sample::Third}},
        {"none chosen", -1, {}},
        {"past the run: not the next argument", 3, {}},
    };
    for (const auto &c : cases) {
        PositionalArgs<Sample::Index> args;
        // chosen is an offset from First: 0 sets First and 2 sets Third, while -1 or 3 sets
        // nothing rather than spilling into After.
        args.setChosen(Sample::First, Sample::Third, c.chosen, QStringLiteral("x"));
        EXPECT_EQ(setPositions(args), c.set) << c.name;
    }
}

TEST(PositionalArgs, RunTakesValuesInOrderAndDropsWhatDoesNotFit)
{
    PositionalArgs<Sample::Index> args;
    // Four values go into three slots: 1, 2 and 3 fill First..Third, 4 is dropped and After stays
    // null.
    args.setRun(Sample::First, Sample::Third, {1, 2, 3, 4});
    EXPECT_EQ(args[Sample::First], QVariant(1));
    EXPECT_EQ(args[Sample::Third], QVariant(3));
    EXPECT_FALSE(args[Sample::After].isValid());

    PositionalArgs<Sample::Index> shorter;
    shorter.setRun(Sample::First, Sample::Third, {1});
    EXPECT_EQ(setPositions(shorter), std::vector<int>{Sample::First});
}

} // namespace
