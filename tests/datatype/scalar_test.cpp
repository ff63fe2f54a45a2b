#include <gtest/gtest.h>

#include "datatype/datatype.h"

namespace {

using datatype::GScalar;
using datatype::ScalarTolerance;
using datatype::ScopedScalarTolerance;

// The scalar tolerance is process-wide; the tests that set it start and end at the value a fresh
// process has.
class TolerantScalar : public ::testing::Test {
protected:
    void SetUp() override { ScalarTolerance::Set(ScalarTolerance::kInitial); }
    void TearDown() override { ScalarTolerance::Set(ScalarTolerance::kInitial); }
};

TEST_F(TolerantScalar, ValuesWithinTheToleranceAreEqualUntilTheToleranceShrinks)
{
    const GScalar<double> a(1.000001);
    EXPECT_TRUE(a == 1.0);
    EXPECT_FALSE(a != 1.0);
    EXPECT_TRUE(1.0 == a);

    ScalarTolerance::Set(1e-30);
    EXPECT_FALSE(a == 1.0);
    EXPECT_TRUE(a != 1.0);
}

TEST_F(TolerantScalar, ADifferenceOfExactlyTheToleranceIsNotEqual)
{
    // A binary fraction as tolerance makes the boundary exact: 2.25 - 2.0 is 0.25 to the bit.
    ScalarTolerance::Set(0.25);
    EXPECT_FALSE(GScalar<double>(2.25) == GScalar<double>(2.0));
    EXPECT_TRUE(GScalar<double>(2.25) != GScalar<double>(2.0));
    EXPECT_TRUE(GScalar<double>(2.2) == GScalar<double>(2.0));
}

TEST_F(TolerantScalar, StrictOrderIsExactWhileInclusiveOrderAcceptsTolerantEquality)
{
    const GScalar<double> low(1.0);
    const GScalar<double> high(1.000001); // within the tolerance of `low`

    EXPECT_TRUE(low == high);
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(high > low);
    EXPECT_FALSE(high < low);
    EXPECT_FALSE(low > high);

    // Tolerant equality lets the "wrong" inclusive order hold too.
    EXPECT_TRUE(high <= low);
    EXPECT_TRUE(low >= high);

    const GScalar<double> far(2.0);
    EXPECT_TRUE(low <= far);
    EXPECT_FALSE(far <= low);
    EXPECT_TRUE(far >= low);
    EXPECT_FALSE(low >= far);
}

TEST_F(TolerantScalar, IntegerScalarsCompareTheirDifferenceWithTheScalarTolerance)
{
    EXPECT_TRUE(GScalar<int>(3) == GScalar<int>(3));
    EXPECT_TRUE(GScalar<int>(3) != GScalar<int>(4));

    ScalarTolerance::Set(2.0);
    EXPECT_TRUE(GScalar<int>(3) == GScalar<int>(4));
    EXPECT_TRUE(GScalar<int>(3) != GScalar<int>(5));
    EXPECT_TRUE(GScalar<int>(-3) == GScalar<int>(-4));
}

TEST_F(TolerantScalar, ATolerancePassedToEqualsOverridesTheProcessWideOne)
{
    // Binary fractions make the boundaries exact.
    ScalarTolerance::Set(1.0);
    EXPECT_FALSE(GScalar<double>(2.25).Equals(2.0, 0.25));
    EXPECT_TRUE(GScalar<double>(2.25).Equals(2.0, 0.5));
    EXPECT_TRUE(GScalar<int>(3).Equals(4, 1.5));

    const datatype::GSize<double> size(1.0, 2.0);
    EXPECT_TRUE(size == datatype::GSize<double>(1.5, 2.5));
    EXPECT_FALSE(size.Equals({1.5, 2.0}, 0.5));
    EXPECT_FALSE(size.Equals({1.0, 2.5}, 0.5));
    EXPECT_TRUE(size.Equals({1.25, 1.75}, 0.5));
    EXPECT_EQ(ScalarTolerance::Get(), 1.0);
}

TEST(RoundDecimals, RoundsHalvesAwayFromZeroSymmetricallyForNegativeValues)
{
    // n > 0 keeps n decimals; n = -1 rounds to whole numbers, n = -2 to tens; n = 0 does nothing.
    struct Case {
        const char* name;
        double value;
        int n;
        double expected;
    };
    const Case cases[] = {
        {"hundredths up", 2.346, 2, 2.35},
        {"hundredths down", 2.344, 2, 2.34},
        {"thousandths", 1.23456, 3, 1.235},
        {"tenths from a half", 0.05, 1, 0.1},
        {"whole number up", 2.6, -1, 3.0},
        {"whole number down", 2.4, -1, 2.0},
        {"whole number from a half", 2.5, -1, 3.0},
        {"tens down", 24.0, -2, 20.0},
        {"tens from a half", 25.0, -2, 30.0},
        {"hundreds", 1249.0, -3, 1200.0},
        {"n = 0 leaves the value", 2.346, 0, 2.346},
        {"n = 0 leaves a negative value", -2.346, 0, -2.346},
        {"negative hundredths", -2.346, 2, -2.35},
        {"negative hundredths down", -2.344, 2, -2.34},
        {"negative whole number", -2.6, -1, -3.0},
        {"negative whole number towards zero", -2.4, -1, -2.0},
        {"negative half", -2.5, -1, -3.0},
        {"negative tens", -24.0, -2, -20.0},
        {"zero", 0.0, 2, 0.0},
        {"below half of the last place", 0.004, 2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GScalar<double> s(c.value);
        s.RoundDecimals(c.n);
        EXPECT_DOUBLE_EQ(s.GetValue(), c.expected);
    }
}

TEST_F(TolerantScalar, ScopedToleranceRestoresWhateverWasSetBefore)
{
    const GScalar<double> a(1.000001);
    ScalarTolerance::Set(0.125); // not the initial value, so a restore to 1e-5 would show
    {
        const ScopedScalarTolerance strict(1e-30);
        EXPECT_EQ(ScalarTolerance::Get(), 1e-30);
        EXPECT_TRUE(a != 1.0);
        {
            const ScopedScalarTolerance loose(1e-3);
            EXPECT_EQ(ScalarTolerance::Get(), 1e-3);
        }
        EXPECT_EQ(ScalarTolerance::Get(), 1e-30);
    }
    EXPECT_EQ(ScalarTolerance::Get(), 0.125);
    EXPECT_TRUE(a == 1.0);
}

} // namespace
