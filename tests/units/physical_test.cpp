#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "datatype/datatype.h"
#include "units/units.h"

namespace {

using units::Physical;
using units::ValueIn;

// Quantity equality and the zero tests of exponents read the process-wide scalar tolerance
// unless given one; the tests that set it start and end at the value of a fresh process.
class FreshScalarTolerance : public ::testing::Test {
protected:
    void SetUp() override { datatype::ScalarTolerance::Set(datatype::ScalarTolerance::kInitial); }
    void TearDown() override
    {
        datatype::ScalarTolerance::Set(datatype::ScalarTolerance::kInitial);
    }
};
class QuantityEquality : public FreshScalarTolerance {};
class DimensionText : public FreshScalarTolerance {};

void ExpectExponents(const Physical& q, double kg, double m, double s)
{
    EXPECT_EQ(q.GetUnit().massExp, kg);
    EXPECT_EQ(q.GetUnit().lengthExp, m);
    EXPECT_EQ(q.GetUnit().timeExp, s);
}

// ---- Making and reading quantities ----

TEST(Quantities, ATypedNumberTimesAUnitKeepsTheUnitNameAndDefaultTextSettings)
{
    const Physical width = 1500 * units::mm();
    EXPECT_NEAR(width.GetValue(), 1.5, 1e-12); // SI value, metres
    EXPECT_EQ(width.GetName(), "mm");
    ExpectExponents(width, 0, 1, 0);
    EXPECT_EQ(width.GetPrecision(), 4);
    EXPECT_EQ(width.GetSciThreshold(), 4);
    EXPECT_EQ(width.GetFractionDenominator(), 16);

    EXPECT_NEAR(ValueIn(width, units::m()), 1.5, 1e-12);
    EXPECT_NEAR(ValueIn(width, units::mm()), 1500.0, 1e-9);

    const Physical sameFromTheRight = units::mm() * 1500.0;
    EXPECT_EQ(sameFromTheRight.GetName(), "mm");
    EXPECT_NEAR(ValueIn(sameFromTheRight, units::mm()), 1500.0, 1e-9);
}

TEST(Quantities, ReexpressingInAnotherUnitKeepsTheSiValueAndTakesThatUnitsName)
{
    const Physical length = 1.5 * units::m();
    const Physical inMm = ValueIn(length, units::mm()) * units::mm();
    EXPECT_EQ(inMm.GetName(), "mm");
    EXPECT_NEAR(ValueIn(inMm, units::m()), 1.5, 1e-12);
}

// Arithmetic passes and returns quantities by value; without moves each result copies its unit
// name several times.
template <typename... Q>
constexpr bool kAllMoveWithoutCopying = (... && (std::is_nothrow_move_constructible_v<Q> &&
                                                 std::is_nothrow_move_assignable_v<Q>));
static_assert(
    kAllMoveWithoutCopying<Physical, units::Length, units::Area, units::Force, units::Moment,
                           units::Stress, units::Density, units::Angle, units::Temperature,
                           units::mm, units::kN, units::deg, units::celsius, units::TUnit>);

TEST(Quantities, CopiesAndMovesCarryValueDimensionNameAndTextSettings)
{
    const auto source = [] {
        Physical q = 2.5 * units::kN();
        q.SetPrecision(2);
        q.SetSciThreshold(7);
        q.SetFractionDenominator(8);
        return q;
    };
    const Physical original = source();

    const Physical copied(original);
    Physical assigned = units::m();
    assigned = original;
    Physical movedFrom = source();
    const Physical moved(std::move(movedFrom));
    Physical moveAssigned = units::m();
    Physical moveAssignedFrom = source();
    moveAssigned = std::move(moveAssignedFrom);
    units::Force kind = original;
    kind.SetPrecision(2);
    kind.SetSciThreshold(7);
    kind.SetFractionDenominator(8);
    const units::Force kindMoved(std::move(kind));
    const Physical* const copies[] = {&copied, &assigned, &moved, &moveAssigned, &kindMoved};
    for (const Physical* q : copies) {
        EXPECT_NEAR(ValueIn(*q, units::kN()), 2.5, 1e-12);
        EXPECT_EQ(q->GetName(), "kN");
        ExpectExponents(*q, 1, 1, -2);
        EXPECT_EQ(q->GetPrecision(), 2);
        EXPECT_EQ(q->GetSciThreshold(), 7);
        EXPECT_EQ(q->GetFractionDenominator(), 8);
    }
}

// ---- Arithmetic ----

TEST(Quantities, SumsAndDifferencesKeepTheLeftOperandsNameAndSettings)
{
    Physical left = 1 * units::m();
    left.SetPrecision(2);
    const Physical right = 500 * units::mm();

    const Physical sum = left + right;
    EXPECT_NEAR(ValueIn(sum, units::m()), 1.5, 1e-12);
    EXPECT_EQ(sum.GetName(), "m");
    EXPECT_EQ(sum.GetPrecision(), 2);

    const Physical difference = left - right;
    EXPECT_NEAR(ValueIn(difference, units::m()), 0.5, 1e-12);
    EXPECT_EQ(difference.GetName(), "m");
    EXPECT_EQ(difference.GetPrecision(), 2);

    Physical running = 2 * units::kN();
    running += 3 * units::kN();
    running -= 1 * units::kN();
    EXPECT_NEAR(ValueIn(running, units::kN()), 4.0, 1e-12);
    EXPECT_EQ(running.GetName(), "kN");
}

TEST(Quantities, ScalingByANumberChangesOnlyTheValue)
{
    Physical load = 10 * units::kN();
    load *= 3.0;
    EXPECT_NEAR(ValueIn(load, units::kN()), 30.0, 1e-12);
    load /= 4.0;
    EXPECT_NEAR(ValueIn(load, units::kN()), 7.5, 1e-12);
    EXPECT_NEAR(ValueIn(load / 2.5, units::kN()), 3.0, 1e-12);
    EXPECT_EQ(load.GetName(), "kN");
    ExpectExponents(load, 1, 1, -2);
}

TEST(Quantities, ProductsAndQuotientsAddAndSubtractExponents)
{
    const Physical moment = (20 * units::kN()) * (3 * units::m());
    ExpectExponents(moment, 1, 2, -2);
    EXPECT_NEAR(ValueIn(moment, units::kN_m()), 60.0, 1e-12);

    const Physical lineLoad = units::kN() / units::m();
    ExpectExponents(lineLoad, 1, 0, -2);
    EXPECT_NEAR(lineLoad.GetValue(), 1000.0, 1e-12); // N/m

    Physical area = 2 * units::m();
    area *= 3 * units::m();
    ExpectExponents(area, 0, 2, 0);
    EXPECT_NEAR(area.GetValue(), 6.0, 1e-12); // m²
    area /= 4 * units::m();
    ExpectExponents(area, 0, 1, 0);
    EXPECT_NEAR(ValueIn(area, units::m()), 1.5, 1e-12);
}

TEST(Quantities, PowersAndSquareRootsScaleTheExponents)
{
    const Physical volume = units::Pow(2 * units::m(), 3);
    ExpectExponents(volume, 0, 3, 0);
    EXPECT_NEAR(volume.GetValue(), 8.0, 1e-12);

    const Physical perArea = units::Pow(2 * units::m(), -2);
    ExpectExponents(perArea, 0, -2, 0);
    EXPECT_NEAR(perArea.GetValue(), 0.25, 1e-12);

    Physical stress = 9 * units::MPa();
    stress.Pow(0.5);
    ExpectExponents(stress, 0.5, -0.5, -1);
    EXPECT_NEAR(stress.GetValue(), 3000.0, 1e-9);
}

TEST(Quantities, TheSquareRootOfAnAreaIsExactlyALength)
{
    // 0.5 times 2 is exactly 1, so the root of an area adds to a length without a mismatch.
    const Physical side = units::Sqrt(9 * units::m() * units::m());
    ExpectExponents(side, 0, 1, 0);
    EXPECT_NEAR(ValueIn(side, units::m()), 3.0, 1e-12);
    EXPECT_NEAR(ValueIn(side + 1 * units::m(), units::m()), 4.0, 1e-12);

    Physical member = 16 * units::m() * units::m();
    member.Sqrt();
    EXPECT_TRUE(member.GetUnit() == units::m().GetUnit());
    EXPECT_NEAR(ValueIn(member, units::m()), 4.0, 1e-12);
}

TEST(Quantities, DividingByZeroFollowsFloatingPointArithmetic)
{
    Physical length = 1 * units::m();
    EXPECT_NO_THROW(length /= 0.0);
    EXPECT_TRUE(std::isinf(length.GetValue()));

    Physical ratio = 1 * units::m();
    EXPECT_NO_THROW(ratio /= 0 * units::m());
    EXPECT_TRUE(std::isinf(ratio.GetValue()));
    ExpectExponents(ratio, 0, 0, 0);
}

// ---- Dimension checks ----

TEST(QuantityDimensions, AddingAForceToALengthThrowsAndLeavesTheLengthUnchanged)
{
    Physical length = 1500 * units::mm();
    EXPECT_THROW(length += 2 * units::kN(), units::InconsistentUnits);
    EXPECT_THROW(length -= 2 * units::kN(), units::InconsistentUnits);
    EXPECT_THROW((void)(length + 2 * units::kN()), units::InconsistentUnits);

    EXPECT_NEAR(ValueIn(length, units::mm()), 1500.0, 1e-9);
    EXPECT_EQ(length.GetName(), "mm");
    ExpectExponents(length, 0, 1, 0);
}

TEST(QuantityDimensions, TheErrorIsADomainErrorSayingInconsistentUnits)
{
    // The top-level handler catches the standard classes and shows what() to the user.
    try {
        (void)ValueIn(1 * units::m(), units::kN());
        ADD_FAILURE() << "a length read in kN did not throw";
    } catch (const std::domain_error& error) {
        EXPECT_STREQ(error.what(), "Inconsistent Units");
        EXPECT_NE(dynamic_cast<const units::InconsistentUnits*>(&error), nullptr);
    }

    const units::InconsistentUnits inconsistent;
    const std::logic_error& asLogicError = inconsistent;
    EXPECT_STREQ(asLogicError.what(), "Inconsistent Units");

    const units::MathError divideByZero;
    const std::runtime_error& asRuntimeError = divideByZero;
    EXPECT_STREQ(asRuntimeError.what(), "Divide By Zero");
}

TEST(QuantityDimensions, OnlyExactlyEqualExponentsMatch)
{
    // The exponent check has no tolerance: 0.9999999 is not a length.
    const Physical almostLength(0, 0.9999999, 0, "m", 1.0);
    EXPECT_THROW((void)(almostLength + units::m()), units::InconsistentUnits);
    EXPECT_FALSE(almostLength.GetUnit() == units::m().GetUnit());
    EXPECT_TRUE(almostLength.GetUnit() != units::m().GetUnit());

    // Names take no part: a length named "kN" still adds to metres.
    const Physical oddlyNamed(0, 1, 0, "kN", 2.0);
    EXPECT_NEAR(ValueIn(oddlyNamed + units::m(), units::m()), 3.0, 1e-12);
    EXPECT_TRUE(units::TUnit(0, 1, 0) == units::m().GetUnit());
}

TEST(QuantityDimensions, ReadingOrComparingAcrossDimensionsThrows)
{
    const Physical length = 2 * units::m();
    const Physical force = 2 * units::kN();
    EXPECT_THROW((void)ValueIn(length, units::kN()), units::InconsistentUnits);
    EXPECT_THROW((void)(length < force), units::InconsistentUnits);
    EXPECT_THROW((void)(length > force), units::InconsistentUnits);
    EXPECT_NEAR(ValueIn(length, units::m()), 2.0, 1e-12);
}

TEST(QuantityDimensions, SubtractingMismatchedDimensionsIsAProgrammingError)
{
    // Release builds keep the compound operator's check; debug builds stop at the assertion.
#ifdef NDEBUG
    EXPECT_THROW((void)(units::m() - units::kN()), units::InconsistentUnits);
#else
    EXPECT_DEATH((void)(units::m() - units::kN()), "lhs\\.GetUnit\\(\\) == rhs\\.GetUnit\\(\\)");
#endif
}

// ---- Comparison ----

TEST_F(QuantityEquality, EqualityToleratesSmallValueDifferencesButNotOtherDimensions)
{
    const Physical a(0, 1, 0, "m", 1.0);
    const Physical b(0, 1, 0, "m", 1.000009);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);

    const Physical area(0, 2, 0, "m", 1.000009);
    EXPECT_FALSE(a == area);
    EXPECT_TRUE(a != area);

    // Names are labels only: 1000 mm is 1 m.
    EXPECT_TRUE(1000 * units::mm() == units::m());
}

TEST_F(QuantityEquality, EqualityIsStrictAtTheTolerance)
{
    datatype::ScalarTolerance::Set(0.25); // a binary fraction, so 2.25 - 2.0 is exact
    EXPECT_FALSE(Physical(0, 1, 0, "m", 2.25) == Physical(0, 1, 0, "m", 2.0));
    EXPECT_TRUE(Physical(0, 1, 0, "m", 2.2) == Physical(0, 1, 0, "m", 2.0));
}

TEST_F(QuantityEquality, AComparisonGivesTheSameAnswerBeforeAndAfterAnyText)
{
    const Physical a(0, 1, 0, "m", 1.0);
    const Physical b(0, 1, 0, "m", 1.000009);
    const datatype::GScalar<double> x(1.0);
    const datatype::GSize<double> size(1.0, 2.0);
    const datatype::GSize<double> nearSize(1.000009, 2.0);
    ASSERT_TRUE(a == b);
    ASSERT_TRUE(x == 1.000009);
    ASSERT_TRUE(size == nearSize);

    Physical angle = 30.5 * units::deg();
    angle.SetPrecision(0);
    const std::string texts[] = {
        (1500 * units::mm()).Format(units::mm()),
        units::Length(1 * units::m()).Format(units::ft_in()),
        (4 * units::kN()).Format(),
        angle.Format(units::dms()),
        angle.Format(units::brg()),
        (20 * units::celsius()).Format(units::kelvin()),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(a == b);
        EXPECT_TRUE(x == 1.000009);
        EXPECT_TRUE(size == nearSize);
        EXPECT_EQ(units::Sqrt(units::m() * (1e-6 * units::m())).GetUnit().ToString(), "[ m^1]");
    }
    EXPECT_EQ(datatype::ScalarTolerance::Get(), datatype::ScalarTolerance::kInitial);
}

TEST_F(QuantityEquality, ATolerancePassedToTheComparisonOverridesTheProcessWideOne)
{
    const Physical a(0, 1, 0, "m", 2.0);
    const Physical b(0, 1, 0, "m", 2.25);
    const Physical area(0, 2, 0, "m", 2.0);
    datatype::ScalarTolerance::Set(1.0);
    ASSERT_TRUE(a == b);
    // 0.25 is a binary fraction, so the difference sits exactly at the tolerance.
    EXPECT_FALSE(a.Equals(b, 0.25));
    EXPECT_TRUE(a.Equals(b, 0.5));
    EXPECT_FALSE(a.Equals(area, 1.0));

    datatype::ScalarTolerance::Set(1e-30);
    EXPECT_TRUE(a.Equals(b, 0.5));
    EXPECT_FALSE(a == b);
}

TEST_F(QuantityEquality, OrderIsExactEvenWhereEqualityTolerates)
{
    const Physical a(0, 1, 0, "m", 1.0);
    const Physical b(0, 1, 0, "m", 1.000009);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a > b);

    const Physical same(0, 1, 0, "mm", 1.0);
    EXPECT_FALSE(a < same);
    EXPECT_FALSE(a > same);
}

// ---- Unit names and dimension text ----

TEST(UnitNames, ComposeAsTextWithoutSimplifying)
{
    struct Case {
        const char* name;
        Physical quantity;
        std::string expected;
    };
    const Case cases[] = {
        {"product", units::mm() * units::mm(), "mm mm"},
        {"product of three", units::kN() * units::m() * units::m(), "kN m m"},
        {"square", units::Pow(units::m(), 2), "(m)^2"},
        {"inverse", units::Pow(units::m(), -1), "(m)^-1"},
        {"quotient", units::kN() / units::m(), "kN (m)^-1"},
        {"quotient by a square", units::kN() / units::Pow(units::m(), 2), "kN ((m)^2)^-1"},
        {"square root", units::Sqrt(units::m()), "(m)^0.5"},
        {"square root of a product", units::Sqrt(units::m() * units::m()), "(m m)^0.5"},
        {"kilonewton metres over metres", units::kN_m() / units::m(), "kN m (m)^-1"},
        {"scaled by a number", 3.0 * units::kip(), "kip"},
        {"a product with itself",
         [] {
             Physical q = units::mm();
             q *= q;
             return q;
         }(),
         "mm mm"},
        {"a quotient by itself",
         [] {
             Physical q = units::mm();
             q /= q;
             return q;
         }(),
         "mm (mm)^-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.quantity.GetName(), c.expected);
    }
}

TEST(UnitNames, CompoundAssignmentComposesTheSameWay)
{
    Physical q = units::kN();
    q *= units::m();
    EXPECT_EQ(q.GetName(), "kN m");
    q /= units::Pow(units::m(), 2);
    EXPECT_EQ(q.GetName(), "kN m ((m)^2)^-1");
    q.Pow(0.5);
    EXPECT_EQ(q.GetName(), "(kN m ((m)^2)^-1)^0.5");

    units::TUnit unit(0, 1, 0);
    unit.SetName("ft");
    const units::TUnit copy(unit);
    EXPECT_EQ(copy.GetName(), "ft");
    EXPECT_EQ(units::TUnit().GetName(), "");
}

TEST(UnitNames, ExponentsAreWrittenWithSixSignificantDigitsAndNoTrailingZeros)
{
    struct Case {
        const char* name;
        double exponent;
        std::string expected;
    };
    const Case cases[] = {
        {"a whole power", 3.0, "(m)^3"},
        {"a negative whole power", -2.0, "(m)^-2"},
        {"a half", 0.5, "(m)^0.5"},
        {"a third keeps six digits", 1.0 / 3.0, "(m)^0.333333"},
        {"two thirds rounds the sixth digit", 2.0 / 3.0, "(m)^0.666667"},
        {"zero", 0.0, "(m)^0"},
        {"negative zero keeps its sign", -0.0, "(m)^-0"},
        {"six whole digits", 123456.0, "(m)^123456"},
        {"seven digits round to six", 123456.7, "(m)^123457"},
        {"a million is scientific", 1e6, "(m)^1e+06"},
        {"a small power is scientific", 2.5e-7, "(m)^2.5e-07"},
        {"a small power of four decimals stays fixed", 1e-4, "(m)^0.0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        units::TUnit unit(0, 1, 0);
        unit.SetName("m");
        EXPECT_EQ(unit.Pow(c.exponent).GetName(), c.expected);
    }
}

TEST_F(DimensionText, ListsTheNonZeroExponents)
{
    struct Case {
        const char* name;
        units::TUnit unit;
        std::string expected;
    };
    const Case cases[] = {
        {"force", units::kN().GetUnit(), "[kg^1 m^1 s^-2]"},
        {"length keeps its leading blank", units::m().GetUnit(), "[ m^1]"},
        {"stress", units::MPa().GetUnit(), "[kg^1 m^-1 s^-2]"},
        {"moment", units::kN_m().GetUnit(), "[kg^1 m^2 s^-2]"},
        {"time only", units::TUnit(0, 0, 1), "[ s^1]"},
        {"mass only", units::TUnit(1, 0, 0), "[kg^1]"},
        {"half power", units::Sqrt(units::m()).GetUnit(), "[ m^0.5]"},
        {"unit weight", (units::kN() / units::Pow(units::m(), 3)).GetUnit(), "[kg^1 m^-2 s^-2]"},
        {"angle", units::deg().GetUnit(), ""},
        {"dimensionless", units::TUnit(), ""},
        {"exponent within the tolerance of zero", units::TUnit(1e-6, 1, 0), "[ m^1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.unit.ToString(), c.expected);
    }
}

TEST_F(DimensionText, LeavesOutExponentsWithinTheToleranceGiven)
{
    const units::TUnit unit(1e-6, 1, 0);
    EXPECT_EQ(unit.ToString(1e-30), "[kg^1e-06 m^1]");
    EXPECT_EQ(unit.ToString(1e-5), "[ m^1]");
    EXPECT_EQ(unit.ToString(2.0), "");

    // Without one it reads the process-wide tolerance and leaves it as it is.
    datatype::ScalarTolerance::Set(1e-30);
    EXPECT_EQ(unit.ToString(), "[kg^1e-06 m^1]");
    EXPECT_EQ(datatype::ScalarTolerance::Get(), 1e-30);
}

// ---- Kinds ----

TEST(QuantityKinds, DefaultKindsAreOneSiUnitWithAnEmptyName)
{
    struct Case {
        const char* name;
        Physical quantity;
        double kg, m, s;
    };
    const Case cases[] = {
        {"Length", units::Length(), 0, 1, 0},   {"Area", units::Area(), 0, 2, 0},
        {"Force", units::Force(), 1, 1, -2},    {"Moment", units::Moment(), 1, 2, -2},
        {"Stress", units::Stress(), 1, -1, -2}, {"Density", units::Density(), 1, -3, 0},
        {"Angle", units::Angle(), 0, 0, 0},     {"Temperature", units::Temperature(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.quantity.GetValue(), 1.0);
        EXPECT_EQ(c.quantity.GetName(), "");
        ExpectExponents(c.quantity, c.kg, c.m, c.s);
        EXPECT_EQ(c.quantity.GetPrecision(), 4);
    }
}

TEST(QuantityKinds, EachKindAndItsUnitsAnswerOnlyTheirOwnQuery)
{
    enum class Kind { None, Length, Force, Stress, Moment, Angle };
    struct Case {
        const char* name;
        const Physical& quantity;
        Kind kind;
    };
    const units::Length length;
    const units::mm mm;
    const units::ft ft;
    const units::ft_in ftIn;
    const units::Area area;
    const units::Force force;
    const units::kN kN;
    const units::kip kip;
    const units::Moment moment;
    const units::kN_m kNm;
    const units::kip_ft kipFt;
    const units::Stress stress;
    const units::MPa mpa;
    const units::psi psi;
    const units::ksi ksi;
    const units::Density density;
    const units::Angle angle;
    const units::rad rad;
    const units::deg deg;
    const units::degree degree;
    const units::dms dms;
    const units::brg brg;
    const units::azm azm;
    const units::Temperature temperature;
    const units::celsius celsius;
    const units::kelvin kelvin;
    const Physical plain(0, 1, 0, "m", 1.0);
    const Case cases[] = {
        {"Length", length, Kind::Length},
        {"mm", mm, Kind::Length},
        {"ft", ft, Kind::Length},
        {"ft_in", ftIn, Kind::Length},
        {"Area", area, Kind::None},
        {"Force", force, Kind::Force},
        {"kN", kN, Kind::Force},
        {"kip", kip, Kind::Force},
        {"Moment", moment, Kind::Moment},
        {"kN_m", kNm, Kind::Moment},
        {"kip_ft", kipFt, Kind::Moment},
        {"Stress", stress, Kind::Stress},
        {"MPa", mpa, Kind::Stress},
        {"psi", psi, Kind::Stress},
        {"ksi", ksi, Kind::Stress},
        {"Density", density, Kind::None},
        {"Angle", angle, Kind::Angle},
        {"rad", rad, Kind::Angle},
        {"deg", deg, Kind::Angle},
        {"degree", degree, Kind::Angle},
        {"dms", dms, Kind::Angle},
        {"brg", brg, Kind::Angle},
        {"azm", azm, Kind::Angle},
        {"Temperature", temperature, Kind::None},
        {"celsius", celsius, Kind::None},
        {"kelvin", kelvin, Kind::None},
        {"a plain Physical, even of a length", plain, Kind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Physical* self = &c.quantity;
        const auto expect = [&](Kind kind) { return c.kind == kind ? self : nullptr; };
        EXPECT_EQ(static_cast<const Physical*>(c.quantity.AsLength()), expect(Kind::Length));
        EXPECT_EQ(static_cast<const Physical*>(c.quantity.AsForce()), expect(Kind::Force));
        EXPECT_EQ(static_cast<const Physical*>(c.quantity.AsStress()), expect(Kind::Stress));
        EXPECT_EQ(static_cast<const Physical*>(c.quantity.AsMoment()), expect(Kind::Moment));
        EXPECT_EQ(static_cast<const Physical*>(c.quantity.AsAngle()), expect(Kind::Angle));
    }
}

TEST(QuantityKinds, AKindMadeFromAnyQuantityTakesItsValueAndUnitWithoutACheck)
{
    const units::Force notAForce(1500 * units::mm());
    EXPECT_EQ(notAForce.GetName(), "mm");
    ExpectExponents(notAForce, 0, 1, 0);
    EXPECT_NEAR(notAForce.GetValue(), 1.5, 1e-12);
    EXPECT_NEAR(ValueIn(notAForce, units::mm()), 1500.0, 1e-9);

    units::Length notALength;
    notALength = 3 * units::kN();
    EXPECT_EQ(notALength.GetName(), "kN");
    ExpectExponents(notALength, 1, 1, -2);
    EXPECT_NEAR(ValueIn(notALength, units::kN()), 3.0, 1e-12);

    // From a temporary or a named quantity alike, the kind keeps its own text settings.
    const auto precise = [] {
        Physical q = 2 * units::m();
        q.SetPrecision(2);
        return q;
    };
    const Physical named = precise();
    units::Length assigned;
    assigned = precise();
    const units::Length made[] = {units::Length(precise()), units::Length(named), assigned};
    for (const units::Length& length : made) {
        EXPECT_EQ(length.GetName(), "m");
        EXPECT_NEAR(ValueIn(length, units::m()), 2.0, 1e-12);
        EXPECT_EQ(length.GetPrecision(), 4);
    }
}

TEST(QuantityKinds, DensityKeepsTheUnitWeightDimensionItIsGiven)
{
    // Unit weights of concrete and soil are force per volume, held in a Density.
    const units::Density concrete = 23.6 * units::kN() / units::Pow(units::m(), 3);
    ExpectExponents(concrete, 1, -2, -2);
    EXPECT_NEAR(concrete.GetValue(), 23600.0, 1e-9); // N/m³
}

TEST(QuantityKinds, AUnitMadeFromAQuantityIsAWholeCopyOfIt)
{
    Physical span = 2.5 * units::m();
    span.SetPrecision(2);
    span.SetFractionDenominator(8);

    const units::ft_in wrapped(span);
    EXPECT_NEAR(ValueIn(wrapped, units::m()), 2.5, 1e-12);
    EXPECT_EQ(wrapped.GetName(), "m");
    EXPECT_EQ(wrapped.GetPrecision(), 2);
    EXPECT_EQ(wrapped.GetFractionDenominator(), 8);
    EXPECT_NE(wrapped.AsLength(), nullptr);

    const units::deg fromRadians(0.5 * units::rad());
    EXPECT_TRUE(fromRadians.decimal);
    EXPECT_EQ(fromRadians.GetName(), "rad");
    EXPECT_NEAR(ValueIn(fromRadians, units::rad()), 0.5, 1e-12);
}

// ---- Unit objects ----

TEST(UnitObjects, CarryTheirSymbolAndSiSize)
{
    struct Case {
        const char* name;
        Physical unit;
        std::string symbol;
        double siValue;
        double kg, m, s;
    };
    const Case cases[] = {
        {"metre", units::m(), "m", 1.0, 0, 1, 0},
        {"millimetre", units::mm(), "mm", 0.001, 0, 1, 0},
        {"inch", units::in(), "in", 0.0254, 0, 1, 0},
        {"foot", units::ft(), "ft", 0.3048, 0, 1, 0},
        {"kilonewton", units::kN(), "kN", 1000.0, 1, 1, -2},
        {"pound force", units::lbf(), "lbf", 4.448222, 1, 1, -2},
        {"kip", units::kip(), "kip", 4448.222, 1, 1, -2},
        {"kilonewton metre", units::kN_m(), "kN m", 1000.0, 1, 2, -2},
        {"kip foot", units::kip_ft(), "kip ft", 1355.8180656, 1, 2, -2},
        {"megapascal", units::MPa(), "MPa", 1.0e6, 1, -1, -2},
        {"psi", units::psi(), "psi", 6894.757889515779, 1, -1, -2},
        {"ksi", units::ksi(), "ksi", 6894757.889515779, 1, -1, -2},
        // Unit weights: force per volume. 1 pcf = 4.448222 N / 0.3048^3 m^3.
        {"kilonewton per cubic metre", units::kN_m3(), "kN/m^3", 1000.0, 1, -2, -2},
        {"pound per cubic foot", units::pcf(), "pcf", 157.0874774331934, 1, -2, -2},
        {"radian", units::rad(), "rad", 1.0, 0, 0, 0},
        {"degree", units::deg(), "deg", 0.017453292519943295, 0, 0, 0},
        {"degree sign (UTF-8)", units::degree(), "\xC2\xB0", 0.017453292519943295, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.unit.GetName(), c.symbol);
        EXPECT_NEAR(c.unit.GetValue(), c.siValue, std::fabs(c.siValue) * 1e-12);
        ExpectExponents(c.unit, c.kg, c.m, c.s);
    }
}

TEST(UnitObjects, DerivedUnitsAreComputedInDoubleArithmeticNotTabulated)
{
    // The last bit shows whether the value was computed: 0.0254 × 12 lies one step below the
    // double nearest 0.3048, and 4.448222 × 1000 one step above 4448.222.
    EXPECT_EQ(ValueIn(units::ft(), units::m()), 0.30479999999999996);
    EXPECT_NE(ValueIn(units::ft(), units::m()), 0.3048);
    EXPECT_EQ(units::kip().GetValue(), 4448.222000000001); // newtons
    EXPECT_EQ(units::kN_m().GetValue(), 1000.0);
    EXPECT_EQ(units::kip_ft().GetValue(), 4448.222000000001 * 0.30479999999999996);
    EXPECT_DOUBLE_EQ(units::psi().GetValue(), 4.448222 / (0.0254 * 0.0254));
    EXPECT_DOUBLE_EQ(units::ksi().GetValue(), 4448.222000000001 / (0.0254 * 0.0254));
}

TEST(UnitObjects, ConvertBetweenMetricAndUsCustomaryUnits)
{
    struct Case {
        const char* name;
        Physical quantity;
        Physical unit;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        {"25.4 mm in inches", 25.4 * units::mm(), units::in(), 1.0, 1e-12},
        {"a foot in inches", units::ft(), units::in(), 12.0, 1e-12},
        {"a kip in pounds", units::kip(), units::lbf(), 1000.0, 1e-9},
        {"a ksi in MPa", units::ksi(), units::MPa(), 6.894757889515779, 1e-12},
        {"a ksi in psi", units::ksi(), units::psi(), 1000.0, 1e-9},
        {"a kip foot in kN m", units::kip_ft(), units::kN_m(), 1.3558180656, 1e-10},
        {"a kN m in kN mm", units::kN_m(), units::kN() * units::mm(), 1000.0, 1e-9},
        {"a right angle in degrees", (std::acos(-1.0) / 2) * units::rad(), units::deg(), 90.0,
         1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ValueIn(c.quantity, c.unit), c.expected, c.tolerance);
    }
}

} // namespace
