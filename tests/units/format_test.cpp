#include <limits>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "datatype/datatype.h"
#include "units/units.h"

namespace {

using namespace units;
using datatype::ScalarTolerance;

constexpr double kPi = std::numbers::pi;

// A few tests set the process-wide scalar tolerance to show what reads it and what does not;
// every test starts and ends at the value of a fresh process.
class FreshTolerance : public ::testing::Test {
protected:
    void SetUp() override { ScalarTolerance::Set(ScalarTolerance::kInitial); }
    void TearDown() override { ScalarTolerance::Set(ScalarTolerance::kInitial); }
};

class NumberText : public FreshTolerance {};
class UnitText : public FreshTolerance {};
class SiText : public FreshTolerance {};
class FeetInches : public FreshTolerance {};
class AngleText : public FreshTolerance {};
class Bearing : public FreshTolerance {};
class DirectionRecord : public FreshTolerance {};
class TemperatureText : public FreshTolerance {};
class TextLeavesNoState : public FreshTolerance {};

// Degrees, minutes and seconds as decimal degrees.
double Sexagesimal(double degrees, double minutes, double seconds)
{
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

// A temperature of `celsiusValue` that carries `name` as its own unit name.
Temperature TemperatureNamed(const std::string& name, double celsiusValue)
{
    return Temperature(Physical(0, 0, 0, name, celsiusValue));
}

template <typename Error>
void ExpectThrowWithMessage(const std::function<std::string()>& write, const std::string& message)
{
    try {
        const std::string text = write();
        ADD_FAILURE() << "wrote \"" << text << "\" instead of throwing \"" << message << "\"";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// ---- Number text ----

TEST_F(NumberText, SwitchesToScientificFromADecimalExponentOfThreeAndAHalf)
{
    struct Case {
        const char* name;
        double x;
        std::int32_t precision;
        std::int32_t sciThreshold;
        const char* text;
    };
    const Case cases[] = {
        {"1500 is fixed", 1500.0, 4, 4, "1500.0000"},
        {"3162 is the largest whole number written fixed", 3162.0, 4, 4, "3162.0000"},
        {"3163 is scientific", 3163.0, 4, 4, "3.1630e+03"},
        {"3200 is scientific", 3200.0, 4, 4, "3.2000e+03"},
        {"0.05 is fixed", 0.05, 4, 4, "0.0500"},
        {"0.000317 is still fixed", 0.000317, 4, 4, "0.0003"},
        {"0.000316 is scientific", 0.000316, 4, 4, "3.1600e-04"},
        {"0.00005 is scientific", 0.00005, 4, 4, "5.0000e-05"},
        {"zero is fixed", 0.0, 4, 4, "0.0000"},
        {"a negative fixed number", -1500.0, 4, 4, "-1500.0000"},
        {"a negative large number", -3163.0, 4, 4, "-3.1630e+03"},
        {"a negative small number", -0.00005, 4, 4, "-5.0000e-05"},
        {"an exponent of three digits", 1e100, 4, 4, "1.0000e+100"},
        {"two decimals fixed", 1500.0, 2, 4, "1500.00"},
        {"two decimals scientific", 3200.0, 2, 4, "3.20e+03"},
        {"no decimals", 1500.0, 0, 4, "1500"},
        {"threshold 1 keeps 3.16 fixed", 3.16, 4, 1, "3.1600"},
        {"threshold 1 makes 3.17 scientific", 3.17, 4, 1, "3.1700e+00"},
        {"threshold 0 writes even zero scientific", 0.0, 4, 0, "0.0000e+00"},
        {"threshold 6 keeps six digits fixed", 123456.0, 4, 6, "123456.0000"},
        {"negative zero keeps its sign", -0.0, 4, 4, "-0.0000"},
        {"a tiny negative number rounds to negative zero", -1e-7, 4, 4, "-0.0000"},
        {"negative zero in scientific", -0.0, 2, 0, "-0.00e+00"},
        {"a binary tie rounds to even: 0.125", 0.125, 2, 4, "0.12"},
        {"a binary tie rounds to even: 0.375", 0.375, 2, 4, "0.38"},
        {"a whole tie rounds to even: 2.5", 2.5, 0, 4, "2"},
        {"a whole tie rounds to even: 3.5", 3.5, 0, 4, "4"},
        {"1.005 lies below the tie in binary", 1.005, 2, 4, "1.00"},
        {"a scientific tie rounds to even", 2.5, 0, 0, "2e+00"},
        {"rounding carries into the exponent", 9.99996e3, 4, 4, "1.0000e+04"},
        {"infinity", std::numeric_limits<double>::infinity(), 4, 4, "inf"},
        {"negative infinity", -std::numeric_limits<double>::infinity(), 4, 4, "-inf"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 4, 4, "nan"},
        {"not a number, scientific", std::numeric_limits<double>::quiet_NaN(), 4, 0, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatNumber(c.x, c.precision, c.sciThreshold), c.text);
    }
}

TEST_F(NumberText, DecimalSizeIsTheExponentRoundedHalfUp)
{
    EXPECT_EQ(DecimalSize(3162.0), 3);
    EXPECT_EQ(DecimalSize(3163.0), 4);
    EXPECT_EQ(DecimalSize(-3163.0), 4);
    EXPECT_EQ(DecimalSize(0.05), 1);
    EXPECT_EQ(DecimalSize(0.00005), 4);
    EXPECT_EQ(DecimalSize(1.0), 0);
    EXPECT_EQ(DecimalSize(0.0), 0);
}

TEST_F(NumberText, ANumberWithinTheZeroToleranceIsWrittenFixed)
{
    EXPECT_EQ(FormatNumber(1e-6, 4, 4, 1e-5), "0.0000");
    EXPECT_EQ(FormatNumber(1e-6, 4, 4, 1e-30), "1.0000e-06");
    EXPECT_EQ(DecimalSize(1e-6, 1e-5), 0);
    EXPECT_EQ(DecimalSize(1e-6, 1e-30), 6);

    // Without a tolerance of their own they read the process-wide one and leave it as it is.
    EXPECT_EQ(FormatNumber(1e-6, 4, 4), "0.0000");
    ScalarTolerance::Set(1e-30);
    EXPECT_EQ(FormatNumber(1e-6, 4, 4), "1.0000e-06");
    EXPECT_EQ(DecimalSize(1e-6), 6);
    EXPECT_EQ(ScalarTolerance::Get(), 1e-30);
}

TEST_F(NumberText, AnyPrecisionIsWrittenInFull)
{
    // 0.1 is stored as 0.1000000000000000055511151231257827021181583404541015625 exactly.
    EXPECT_EQ(FormatFixed(0.1, 20), "0.10000000000000000555");
    EXPECT_EQ(FormatFixed(0.1, 70),
              "0.1000000000000000055511151231257827021181583404541015625000000000000000");
    EXPECT_EQ(FormatScientific(0.1, 70),
              "1.0000000000000000555111512312578270211815834045410156250000000000000000e-01");
    EXPECT_EQ(FormatFixed(-1e20, 1), "-100000000000000000000.0");
    EXPECT_EQ(FormatScientific(1e-100, 4), "1.0000e-100");
    EXPECT_EQ(FormatScientific(-1.5e-300, 1), "-1.5e-300");
    // A negative precision means the default of six decimals.
    EXPECT_EQ(FormatFixed(1.5, -1), "1.500000");
    EXPECT_EQ(FormatScientific(1.5, -3), "1.500000e+00");
}

// ---- Text in a unit ----

TEST_F(UnitText, WritesTheNumberOfUnitsAndTheUnitName)
{
    struct Case {
        const char* name;
        Physical quantity;
        Physical unit;
        const char* text;
    };
    const Case cases[] = {
        {"1.5 m in mm", 1500 * mm(), mm(), "1500.0000 mm"},
        {"1.5 m in m", 1500 * mm(), m(), "1.5000 m"},
        {"4 kN in kN", 4 * kN(), kN(), "4.0000 kN"},
        {"12345 N in kN", 12345 * Force(), kN(), "12.3450 kN"},
        {"0 m in mm", 0 * m(), mm(), "0.0000 mm"},
        {"3162 mm is fixed", 3.162 * m(), mm(), "3162.0000 mm"},
        {"3163 mm is scientific", 3.163 * m(), mm(), "3.1630e+03 mm"},
        {"a micrometre in m is not zero", 1e-6 * m(), m(), "1.0000e-06 m"},
        {"1 m in inches", 1 * m(), in(), "39.3701 in"},
        {"1 ksi in MPa", 1 * ksi(), MPa(), "6.8948 MPa"},
        {"1 MPa in psi", 1 * MPa(), psi(), "145.0377 psi"},
        {"10 kip ft in kN m", 10 * kip_ft(), kN_m(), "13.5582 kN m"},
        {"-2 kN in kip", -2 * kN(), kip(), "-0.4496 kip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.quantity.Format(c.unit), c.text);
    }
}

TEST_F(UnitText, DigitsAndNotationComeFromTheQuantityNotFromTheUnit)
{
    Length width = 1500 * mm();
    mm unit;
    unit.SetPrecision(0);
    unit.SetSciThreshold(1);
    EXPECT_EQ(width.Format(unit), "1500.0000 mm");

    width.SetPrecision(2);
    EXPECT_EQ(width.Format(unit), "1500.00 mm");
    width.SetSciThreshold(3);
    EXPECT_EQ(width.Format(unit), "1.50e+03 mm");
}

TEST_F(UnitText, AnotherDimensionOrAnAngleAgainstATemperatureIsInconsistent)
{
    struct Case {
        const char* name;
        std::function<std::string()> write;
    };
    const Case cases[] = {
        {"a length in kN", [] { return (1 * m()).Format(kN()); }},
        {"a length kind in kN", [] { return Length(1 * m()).Format(kN()); }},
        {"a force in mm", [] { return (4 * kN()).Format(mm()); }},
        {"an area in m", [] { return Pow(2 * m(), 2).Format(m()); }},
        {"a length in a zero force: the dimension is checked first",
         [] { return (1 * m()).Format(0 * kN()); }},
        {"a length in a force named ft-in",
         [] { return Length(1 * m()).Format(Physical(1, 1, -2, "ft-in", 1.0)); }},
        {"an angle in kelvin", [] { return (30 * deg()).Format(kelvin()); }},
        {"an angle kind in Celsius", [] { return Angle(30 * deg()).Format(celsius()); }},
        {"a bearing-named angle in Fahrenheit",
         [] { return Physical(0, 0, 0, "brg", 1.0).Format(fahrenheit()); }},
        {"a temperature in deg", [] { return (20 * celsius()).Format(deg()); }},
        {"a temperature kind in rad", [] { return Temperature(20 * celsius()).Format(rad()); }},
        {"a Kelvin-named temperature in °",
         [] { return TemperatureNamed("K", 20).Format(degree()); }},
        {"a Rankine-named temperature in dms",
         [] { return Physical(0, 0, 0, "°R", 20.0).Format(dms()); }},
        {"a temperature in a length", [] { return (20 * celsius()).Format(m()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectThrowWithMessage<InconsistentUnits>(c.write, "Inconsistent Units");
    }
}

TEST_F(UnitText, AUnitWithinTenToTheMinusTwentyOfZeroCannotDivide)
{
    struct Case {
        const char* name;
        std::function<std::string()> write;
    };
    const Case cases[] = {
        {"a length in zero mm", [] { return (1 * m()).Format(0 * mm()); }},
        {"a length kind in zero mm", [] { return Length(1 * m()).Format(0 * mm()); }},
        {"a length kind in a zero ft-in unit", [] { return Length(1 * m()).Format(0 * ft_in()); }},
        {"a length in a zero ft-in unit", [] { return (1 * m()).Format(0 * ft_in()); }},
        {"a unit of exactly 1e-20", [] { return (1 * m()).Format(1e-20 * m()); }},
        {"a negative unit of -1e-21", [] { return (1 * m()).Format(-1e-21 * m()); }},
        {"an angle in zero degrees", [] { return Angle(30 * deg()).Format(0 * deg()); }},
        {"an angle in a zero dms unit", [] { return (30 * deg()).Format(0 * dms()); }},
        {"a temperature in a zero kelvin unit",
         [] { return Temperature(20 * celsius()).Format(Physical(0, 0, 0, "K", 0.0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectThrowWithMessage<MathError>(c.write, "Divide By Zero");
    }

    EXPECT_EQ((1 * m()).Format(2e-20 * m()), "5.0000e+19 m");
}

TEST_F(UnitText, ARejectedUnitLeavesTheQuantityAsItWas)
{
    Length width = 1500 * mm();
    width.SetPrecision(2);
    EXPECT_THROW(width.Format(kN()), InconsistentUnits);
    EXPECT_THROW(width.Format(0 * mm()), MathError);

    EXPECT_EQ(width.GetValue(), 1.5);
    EXPECT_EQ(width.GetName(), "mm");
    EXPECT_EQ(width.GetPrecision(), 2);
    EXPECT_EQ(width.Format(mm()), "1500.00 mm");
}

TEST_F(UnitText, CompositeNamesAreNeitherAnglesNorTemperatures)
{
    // A slope of 30 mm per metre is dimensionless, like an angle or a temperature, but its
    // composed name makes it neither, so it is written as a plain ratio in any such unit.
    const Physical slope = (30 * mm()) / (1 * m());
    ASSERT_EQ(slope.GetName(), "mm (m)^-1");
    EXPECT_EQ(slope.Format(rad()), "0.0300 rad");
    EXPECT_EQ(slope.Format(celsius()), "0.0300 °C");
    EXPECT_EQ(slope.Format(kelvin()), "-1.1023e-04 K");

    const Physical lineLoad = 12 * kN() / m();
    EXPECT_EQ(lineLoad.Format(kN() / m()), "12.0000 kN (m)^-1");
}

TEST_F(UnitText, DegreeSignsAreUtf8)
{
    const std::string degreeSign = "\xC2\xB0"; // U+00B0
    EXPECT_EQ(degree().GetName(), degreeSign);
    EXPECT_EQ(celsius().GetName(), degreeSign + "C");
    EXPECT_EQ(fahrenheit().GetName(), degreeSign + "F");
    EXPECT_EQ(rankine().GetName(), degreeSign + "R");
    EXPECT_EQ((45 * deg()).Format(degree()), "45.0000 " + degreeSign);
}

TEST_F(UnitText, AngleAndTemperatureNamesAreRecognisedExactly)
{
    for (const char* name : {"rad", "deg", "dms", "brg", "°", "azm"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsAngleName(name));
        EXPECT_FALSE(IsTemperatureName(name));
    }
    for (const char* name : {"°C", "°F", "°R", "K"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsTemperatureName(name));
        EXPECT_FALSE(IsAngleName(name));
    }
    // The single byte 0xB0 is the degree sign of an old code page, not of Orvane's text.
    for (const char* name : {"", "degrees", "\xB0", "C", "°K", "rad (s)^-1", "kN (m)^-1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsAngleName(name));
        EXPECT_FALSE(IsTemperatureName(name));
    }
}

// ---- SI text ----

TEST_F(SiText, WritesTheSiValueWithTheDimension)
{
    struct Case {
        const char* name;
        Physical quantity;
        const char* text;
    };
    const Case cases[] = {
        {"4000 N", 4 * kN(), "4.0000e+03 [kg^1 m^1 s^-2]"},
        {"1.5 m", 1500 * mm(), "1.5000 [ m^1]"},
        {"4 square metres", Pow(2 * m(), 2), "4.0000 [ m^2]"},
        {"1 MPa", 1 * MPa(), "1.0000e+06 [kg^1 m^-1 s^-2]"},
        {"a half power", Physical(0, 0.5, 0, "", 2.0), "2.0000 [ m^0.5]"},
        {"an angle named in degrees is written in radians", 45 * deg(), "0.7854 rad"},
        {"an angle named as a bearing", Physical(0, 0, 0, "brg", 1.0), "1.0000 rad"},
        {"a temperature named in kelvin is written in Celsius", Physical(0, 0, 0, "K", 20.0),
         "20.0000 °C"},
        {"an unnamed ratio has no dimension text", Physical(0, 0, 0, "", 0.5), "0.5000 "},
        {"a composite name holding rad is no angle", Physical(0, 0, -1, "rad (s)^-1", 2.0),
         "2.0000 [ s^-1]"},
        {"a micrometre is not zero", 1e-6 * m(), "1.0000e-06 [ m^1]"},
        {"below 1e-20 counts as zero", 1e-25 * m(), "0.0000 [ m^1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.quantity.Format(), c.text);
    }
}

// ---- Feet and inches ----

TEST_F(FeetInches, WritesWholeFeetWholeInchesAndTheNearestFraction)
{
    struct Case {
        const char* name;
        Physical length;
        std::int32_t denominator;
        const char* text;
    };
    const Case cases[] = {
        {"feet, inches and a fraction: 1 m", 1 * m(), 16, "3' 3 3/8\""},
        {"feet and inches", 42 * in(), 16, "3' 6\""},
        {"feet and a fraction", 36.5 * in(), 16, "3' 0 1/2\""},
        {"whole feet", 1 * ft(), 16, "1' 0\""},
        {"inches and a fraction", 4.5 * in(), 16, "0' 4 1/2\""},
        {"whole inches", 6 * in(), 16, "0' 6\""},
        {"a fraction alone", 0.5 * in(), 16, "1/2\""},
        {"nothing", 0 * m(), 16, "0' 0\""},
        {"sixteenths stay in lowest terms", 2.1875 * in(), 16, "0' 2 3/16\""},
        {"6/16 becomes 3/8", 5.375 * in(), 16, "0' 5 3/8\""},
        {"12/16 becomes 3/4", 7.75 * in(), 16, "0' 7 3/4\""},
        {"7/16 alone", 0.4375 * in(), 16, "7/16\""},
        {"less than half a sixteenth is dropped", 5.03 * in(), 16, "0' 5\""},
        {"15.75/16 in rounds up to an inch", 0.984375 * in(), 16, "0' 1\""},
        {"11 and 15.75/16 in round up to a foot", 11.984375 * in(), 16, "1' 0\""},
        {"1 ft 11 and 15.75/16 in round up to 2 ft", 23.984375 * in(), 16, "2' 0\""},
        {"feet are whole numbers however many", 5000 * ft(), 16, "5000' 0\""},
        {"eighths", 1 * m(), 8, "3' 3 3/8\""},
        {"quarters", 1 * m(), 4, "3' 3 1/4\""},
        {"halves", 1 * m(), 2, "3' 3 1/2\""},
        {"tenths reduce to fifths", 1 * m(), 10, "3' 3 2/5\""},
        {"twelfths reduce to thirds", 1 * m(), 12, "3' 3 1/3\""},
        {"hundredths", 1 * m(), 100, "3' 3 37/100\""},
        {"denominator 1 rounds down to whole inches", 1 * m(), 1, "3' 3\""},
        {"denominator 1 rounds a half up to the next inch", 4.5 * in(), 1, "0' 5\""},
        {"a negative length keeps the sign on both parts", -1 * m(), 16, "-3' -3\""},
        {"negative whole feet", -1 * ft(), 16, "-1' 0\""},
        {"negative feet and inches", -42 * in(), 16, "-3' -6\""},
        {"negative inches lose their fraction", -4.5 * in(), 16, "0' -4\""},
        {"a negative fraction alone is dropped", -0.5 * in(), 16, "0' 0\""},
        // Lowest terms by the greatest common divisor, however large the denominator.
        {"a half over 2^30", 0.5 * in(), 1 << 30, "1/2\""},
        {"three eighths over 2^30", 0.375 * in(), 1 << 30, "3/8\""},
        {"a foot and a quarter inch over 2^30", 12.25 * in(), 1 << 30, "1' 0 1/4\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Length length = c.length;
        length.SetFractionDenominator(c.denominator);
        EXPECT_EQ(length.Format(ft_in()), c.text);
    }
}

TEST_F(FeetInches, ALengthThatIsNotANumberIsWrittenAsSuch)
{
    const units::Length infinite = std::numeric_limits<double>::infinity() * units::m();
    EXPECT_EQ(infinite.Format(units::ft_in()), "inf'");
    const units::Length notANumber = std::numeric_limits<double>::quiet_NaN() * units::m();
    EXPECT_EQ(notANumber.Format(units::ft_in()), "nan'");
}

TEST_F(FeetInches, EveryRouteToTheTextAgreesAndHonoursTheQuantitysDenominator)
{
    Physical plain = 1 * m();
    const Length length = plain;
    const Physical& viewedAsPhysical = length;
    EXPECT_EQ(plain.Format(ft_in()), "3' 3 3/8\"");
    EXPECT_EQ(viewedAsPhysical.Format(ft_in()), "3' 3 3/8\"");
    EXPECT_EQ(ft_in(plain).Format(), "3' 3 3/8\"");
    // Only the name selects the text; the unit's value merely has to be non-zero.
    EXPECT_EQ(length.Format(Physical(0, 1, 0, "ft-in", 5.0)), "3' 3 3/8\"");

    plain.SetFractionDenominator(4);
    EXPECT_EQ(plain.Format(ft_in()), "3' 3 1/4\"");
    EXPECT_EQ(ft_in(plain).Format(), "3' 3 1/4\"");
}

TEST_F(FeetInches, TheFeetInchesWrapperWritesAPlainNumberInAnyUnitUnchecked)
{
    const ft_in wrapped(1 * m());
    EXPECT_EQ(wrapped.Format(mm()), "1000.0000 mm");
    EXPECT_EQ(wrapped.Format(kN()), "0.0010 kN");
}

TEST_F(FeetInches, LengthsHaveNoOwnTextForm)
{
    EXPECT_EQ(Length(1 * m()).FormatOwn(), "");
    EXPECT_EQ(mm(1 * m()).FormatOwn(), "");
    EXPECT_EQ(ft_in(1 * m()).FormatOwn(), "");
}

// ---- Angles ----

TEST_F(AngleText, WritesDecimalDegreesRadiansAndDegreesMinutesSeconds)
{
    struct Case {
        const char* name;
        double degrees;
        std::int32_t precision;
        Physical unit;
        const char* text;
    };
    const Case cases[] = {
        {"45 deg", 45.0, 4, deg(), "45.0000 deg"},
        {"45 with the degree sign", 45.0, 4, degree(), "45.0000 °"},
        {"45 in radians", 45.0, 4, rad(), "0.7854 rad"},
        {"a tiny angle in deg is scientific", 0.0001, 4, deg(), "1.0000e-04 deg"},
        {"dms to hundredths of a second", 30.5125, 2, dms(), "30° 30' 45.00\""},
        {"seconds carry into the minutes", Sexagesimal(10, 15, 59.999999), 4, dms(),
         "10° 16' 0.0000\""},
        {"seconds carry into the degrees", Sexagesimal(10, 59, 59.99999), 4, dms(),
         "11° 0' 0.0000\""},
        {"seconds just short of a carry", Sexagesimal(10, 15, 59.99994), 4, dms(),
         "10° 15' 59.9999\""},
        {"whole seconds", Sexagesimal(10, 15, 29.4), 0, dms(), "10° 15' 29\""},
        {"whole seconds never read 60", Sexagesimal(10, 15, 59.6), 0, dms(), "10° 16' 0\""},
        // Seconds carry only when they round to 60 at the precision written.
        {"59.99 at two decimals stays", Sexagesimal(24, 59, 59.99), 2, dms(), "24° 59' 59.99\""},
        {"59.99 at three decimals stays", Sexagesimal(24, 59, 59.99), 3, dms(), "24° 59' 59.990\""},
        {"59.99 at six decimals stays", Sexagesimal(24, 59, 59.99), 6, dms(),
         "24° 59' 59.990000\""},
        {"59.995 at two decimals carries", Sexagesimal(24, 59, 59.996), 2, dms(), "25° 0' 0.00\""},
        {"59.4 whole stays 59", Sexagesimal(24, 59, 59.4), 0, dms(), "24° 59' 59\""},
        {"a negative precision writes whole seconds", Sexagesimal(24, 59, 59.4), -3, dms(),
         "24° 59' 59\""},
        {"a negative angle", -30.5, 4, dms(), "-30° 30' 0.0000\""},
        {"a negative angle under a degree keeps its sign", -0.5, 4, dms(), "-0° 30' 0.0000\""},
        {"zero", 0.0, 4, dms(), "0° 0' 0.0000\""},
        {"an azimuth of -90 gains a turn", -90.0, 4, azm(), "270.0000 °"},
        {"an azimuth of 360 stays", 360.0, 4, azm(), "360.0000 °"},
        {"an azimuth of 450 loses a turn", 450.0, 4, azm(), "90.0000 °"},
        {"an azimuth of -360 is 0", -360.0, 4, azm(), "0.0000 °"},
        {"a bearing", Sexagesimal(135, 30, 0), 4, brg(), "S44° 30' 0.0000\"E"},
        {"an unnamed angle unit gives dms", 30.5, 4, Angle(), "30° 30' 0.0000\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Angle angle = c.degrees * deg();
        angle.SetPrecision(c.precision);
        EXPECT_EQ(angle.Format(c.unit), c.text);
    }
}

TEST_F(AngleText, TheDegUnitAlwaysWritesDecimalDegrees)
{
    deg unit;
    unit.decimal = false;
    EXPECT_EQ(Angle(45 * deg()).Format(unit), "45.0000 deg");
}

TEST_F(AngleText, APlainQuantityNamedAsAnAngleKeepsItsOwnDigits)
{
    // x * deg() is a plain quantity; writing it as an angle must still use its settings.
    Physical skew = 30.5125 * deg();
    skew.SetPrecision(2);
    EXPECT_EQ(skew.Format(dms()), "30° 30' 45.00\"");
    EXPECT_EQ(skew.Format(deg()), "30.51 deg");
    EXPECT_EQ(skew.Format(brg()), "N30° 30' 45.00\"E");
}

TEST_F(AngleText, EachAngleUnitWritesItsOwnForm)
{
    Physical angle = 45 * deg();
    angle.SetPrecision(2);
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"rad", rad(angle).FormatOwn(), "0.79 rad"},
        {"deg", deg(angle).FormatOwn(), "45.00 deg"},
        {"degree", degree(angle).FormatOwn(), "45.00 °"},
        {"dms", dms(angle).FormatOwn(), "45° 0' 0.00\""},
        {"brg", brg(angle).FormatOwn(), "N45° 0' 0.00\"E"},
        {"azm", azm(angle).FormatOwn(), "45.00 °"},
        {"a plain angle has no own form", Angle(angle).FormatOwn(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST_F(AngleText, NonDecimalDegreesWriteSecondsWithSignificantDigits)
{
    deg angle(Sexagesimal(12, 20, 44.16) * deg());
    angle.decimal = false;
    EXPECT_EQ(angle.FormatOwn(), "12° 20' 44.16\" ");
}

TEST_F(AngleText, NonDecimalAzimuthsCarryTheSecondsWithinAFullTurn)
{
    struct Case {
        const char* name;
        double degrees;
        const char* text;
    };
    const Case cases[] = {
        {"300 30", 300.5, "300° 30' 0.0000\""},
        {"a negative azimuth gains a turn", -90.25, "269° 45' 0.0000\""},
        {"a carry may reach 360", Sexagesimal(359, 59, 59.99999), "360° 0' 0.0000\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        azm azimuth(c.degrees * deg());
        azimuth.decimal = false;
        EXPECT_EQ(azimuth.FormatOwn(), c.text);
    }
}

// ---- Bearings ----

TEST_F(Bearing, ReadsTheAzimuthAsAQuadrantAngleFromTheMeridian)
{
    constexpr double kHair = 1e-8; // degrees: far inside every on-axis test
    struct Case {
        const char* name;
        double azimuthDegrees;
        const char* text;
    };
    const Case cases[] = {
        {"north", 0.0, "N0° 0' 0.0000\"E"},
        {"north-east", 45.0, "N45° 0' 0.0000\"E"},
        {"east", 90.0, "N90° 0' 0.0000\"E"},
        {"135 30", Sexagesimal(135, 30, 0), "S44° 30' 0.0000\"E"},
        {"135 0 15 subtracts seconds too", Sexagesimal(135, 0, 15), "S44° 59' 45.0000\"E"},
        {"south", 180.0, "S0° 0' 0.0000\"E"},
        {"225 15", Sexagesimal(225, 15, 0), "S45° 15' 0.0000\"W"},
        {"225 10 20", Sexagesimal(225, 10, 20), "S45° 10' 20.0000\"W"},
        {"west", 270.0, "N90° 0' 0.0000\"W"},
        {"300", 300.0, "N60° 0' 0.0000\"W"},
        {"300 30", Sexagesimal(300, 30, 0), "N59° 30' 0.0000\"W"},
        {"a full turn is north", 360.0, "N0° 0' 0.0000\"E"},
        {"a negative azimuth gains a turn", -60.0, "N60° 0' 0.0000\"W"},
        {"an azimuth past a turn loses it", 420.0, "N60° 0' 0.0000\"E"},
        {"a carry in the north-east", Sexagesimal(44, 59, 59.99999), "N45° 0' 0.0000\"E"},
        {"a carry in the north-west", Sexagesimal(315, 0, 0.00001), "N45° 0' 0.0000\"W"},
        // Written as lying on an axis, a bearing reads as the axis does.
        {"a hair short of north", 360.0 - kHair, "N0° 0' 0.0000\"E"},
        {"a hair past north", kHair, "N0° 0' 0.0000\"E"},
        {"a hair short of east", 90.0 - kHair, "N90° 0' 0.0000\"E"},
        {"a hair past east", 90.0 + kHair, "N90° 0' 0.0000\"E"},
        {"a hair short of south", 180.0 - kHair, "S0° 0' 0.0000\"E"},
        {"a hair past south", 180.0 + kHair, "S0° 0' 0.0000\"E"},
        {"a hair short of west", 270.0 - kHair, "N90° 0' 0.0000\"W"},
        {"a hair past west", 270.0 + kHair, "N90° 0' 0.0000\"W"},
        // Near an axis but written off it, the quadrant is the azimuth's own: 0.00005 degrees
        // is 0.18 seconds, 0.00004 degrees 0.144 seconds.
        {"0.18 seconds west of north", 359.99995, "N0° 0' 0.1800\"W"},
        {"0.18 seconds east of north", 0.00005, "N0° 0' 0.1800\"E"},
        {"0.144 seconds south of west", 269.99996, "S89° 59' 59.8560\"W"},
        {"0.144 seconds north of west", 270.00004, "N89° 59' 59.8560\"W"},
        {"0.144 seconds south of east", 90.00004, "S89° 59' 59.8560\"E"},
        {"0.18 seconds west of south", 180.00005, "S0° 0' 0.1800\"W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Angle(c.azimuthDegrees * deg()).Format(brg()), c.text);
    }
}

TEST_F(Bearing, WritesSecondsWithTheAnglesPrecision)
{
    Angle azimuth = Sexagesimal(135, 30, 0) * deg();
    azimuth.SetPrecision(2);
    EXPECT_EQ(azimuth.Format(brg()), "S44° 30' 0.00\"E");
    // A negative precision writes whole seconds; the axis stays 90 degrees.
    Angle west = 270.0 * deg();
    west.SetPrecision(-3);
    EXPECT_EQ(west.Format(brg()), "N90° 0' 0\"W");
}

// ---- Direction ----

TEST_F(DirectionRecord, ReadsDegreesUnlessToldRadians)
{
    const Direction inRadians(1.0, Direction::kRadians, Direction::kClockwise, Direction::kNorth);
    EXPECT_EQ(inRadians.angle, 1.0);
    EXPECT_EQ(inRadians.sense, Direction::kClockwise);
    EXPECT_EQ(inRadians.reference, Direction::kNorth);
    EXPECT_EQ(inRadians.valid, 1);

    EXPECT_NEAR(Direction(90, Direction::kDegrees, 1, 2).angle, kPi / 2, 1e-15);
    EXPECT_NEAR(Direction(180, 7, 1, 2).angle, kPi, 1e-15);
}

TEST_F(DirectionRecord, QuadrantCountsCounterClockwiseFromEastAndIsZeroOnAnAxis)
{
    struct Case {
        const char* name;
        double degrees;
        std::uint8_t sense;
        std::uint8_t reference;
        int quadrant;
    };
    constexpr std::uint8_t kCw = Direction::kClockwise;
    constexpr std::uint8_t kCcw = Direction::kCounterClockwise;
    const Case cases[] = {
        {"45 ccw from east", 45, kCcw, Direction::kEast, 1},
        {"135 ccw from east", 135, kCcw, Direction::kEast, 2},
        {"200 ccw from east", 200, kCcw, Direction::kEast, 3},
        {"300 ccw from east", 300, kCcw, Direction::kEast, 4},
        {"30 ccw from north", 30, kCcw, Direction::kNorth, 2},
        {"30 ccw from west", 30, kCcw, Direction::kWest, 3},
        {"30 ccw from south", 30, kCcw, Direction::kSouth, 4},
        {"30 cw from east", 30, kCw, Direction::kEast, 4},
        {"30 cw from south", 30, kCw, Direction::kSouth, 3},
        {"45 cw from north", 45, kCw, Direction::kNorth, 1},
        {"405 ccw from east", 405, kCcw, Direction::kEast, 1},
        {"-45 ccw from east", -45, kCcw, Direction::kEast, 4},
        {"90 cw from north lies on east", 90, kCw, Direction::kNorth, 0},
        {"0 ccw from east", 0, kCcw, Direction::kEast, 0},
        {"270 ccw from east", 270, kCcw, Direction::kEast, 0},
        {"180 cw from west", 180, kCw, Direction::kWest, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Direction(c.degrees, Direction::kDegrees, c.sense, c.reference).Quadrant(),
                  c.quadrant);
    }

    // The on-axis test is a millionth of a quarter turn past the axis, about 1.6e-6 rad.
    const auto quadrantOf = [](double radians) {
        return Direction(radians, Direction::kRadians, kCcw, Direction::kEast).Quadrant();
    };
    EXPECT_EQ(quadrantOf(1e-7), 0);
    EXPECT_EQ(quadrantOf(1e-5), 1);
    EXPECT_EQ(quadrantOf(kPi + 1e-7), 0);
    EXPECT_EQ(quadrantOf(kPi + 1e-5), 3);
}

TEST_F(DirectionRecord, AxisNamesTheAxisADirectionLiesOnFromEitherSide)
{
    struct Case {
        const char* name;
        double radians;
        std::uint8_t sense;
        std::uint8_t reference;
        int axis;
    };
    constexpr std::uint8_t kCw = Direction::kClockwise;
    constexpr std::uint8_t kCcw = Direction::kCounterClockwise;
    const Case cases[] = {
        {"0 ccw from east is east", 0.0, kCcw, Direction::kEast, Direction::kEast},
        {"90 ccw from east is north", kPi / 2, kCcw, Direction::kEast, Direction::kNorth},
        {"180 ccw from east is west", kPi, kCcw, Direction::kEast, Direction::kWest},
        {"270 ccw from east is south", 3 * kPi / 2, kCcw, Direction::kEast, Direction::kSouth},
        {"90 cw from north is east", kPi / 2, kCw, Direction::kNorth, Direction::kEast},
        {"180 cw from north is south", kPi, kCw, Direction::kNorth, Direction::kSouth},
        {"0 from north is north", 0.0, kCcw, Direction::kNorth, Direction::kNorth},
        {"0 from west is west", 0.0, kCcw, Direction::kWest, Direction::kWest},
        {"0 from south is south", 0.0, kCw, Direction::kSouth, Direction::kSouth},
        {"a hair below 270 is still south", 3 * kPi / 2 - 1e-9, kCcw, Direction::kEast,
         Direction::kSouth},
        {"a hair above 90 is still north", kPi / 2 + 1e-9, kCcw, Direction::kEast,
         Direction::kNorth},
        {"a hair below a full turn is east", 2 * kPi - 1e-9, kCcw, Direction::kEast,
         Direction::kEast},
        {"45 lies on no axis", kPi / 4, kCcw, Direction::kEast, 0},
        {"2e-5 rad short of 270 lies on no axis", 3 * kPi / 2 - 2e-5, kCcw, Direction::kEast, 0},
        {"2e-5 rad past 90 lies on no axis", kPi / 2 + 2e-5, kCcw, Direction::kEast, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Direction(c.radians, Direction::kRadians, c.sense, c.reference).Axis(), c.axis);
    }

    const Direction east(90, Direction::kDegrees, Direction::kClockwise, Direction::kNorth);
    EXPECT_EQ(east.Quadrant(), 0);
    EXPECT_EQ(east.Axis(), Direction::kEast);
}

TEST_F(DirectionRecord, NormalizeBringsTheAngleIntoOneTurnAndRestoresTheTolerance)
{
    struct Case {
        const char* name;
        double radians;
        double normalized;
    };
    const Case cases[] = {
        {"a quarter turn back", -kPi / 2, 3 * kPi / 2},
        {"two and a half turns", 5 * kPi, kPi},
        {"one turn is zero", 2 * kPi, 0.0},
        {"one turn back is zero", -2 * kPi, 0.0},
        {"one and three quarter turns", 7 * kPi / 2, 3 * kPi / 2},
        {"one and a quarter turns back", -5 * kPi / 2, 3 * kPi / 2},
        {"zero", 0.0, 0.0},
        {"half a turn", kPi, kPi},
    };
    ScalarTolerance::Set(1e-3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Direction d(c.radians, Direction::kRadians, Direction::kCounterClockwise, Direction::kEast);
        d.Normalize();
        EXPECT_NEAR(d.angle, c.normalized, 1e-12);
        EXPECT_GE(d.angle, 0.0);
        EXPECT_LT(d.angle, 2 * kPi);
        EXPECT_EQ(ScalarTolerance::Get(), 1e-3);
    }
}

TEST_F(DirectionRecord, NormalizeBringsAnyFiniteAngleIntoOneTurn)
{
    for (const double radians : {1e300, -1e300, 1e17, -1e17, 123456789.0, -1e-9}) {
        SCOPED_TRACE(radians);
        Direction d(radians, Direction::kRadians, Direction::kCounterClockwise, Direction::kEast);
        d.Normalize();
        EXPECT_GE(d.angle, 0.0);
        EXPECT_LT(d.angle, 2 * kPi);
    }
    // A negative angle closer to zero than the tolerance is zero, not a whole turn less a hair.
    Direction hair(-1e-9, Direction::kRadians, Direction::kCounterClockwise, Direction::kEast);
    EXPECT_EQ(hair.Normalize().angle, 0.0);
}

TEST_F(DirectionRecord, SensesDecideWhetherAnglesAddOrSubtract)
{
    const auto ccw = [](double degrees) {
        return Direction(degrees, Direction::kDegrees, Direction::kCounterClockwise,
                         Direction::kEast);
    };
    const auto cw = [](double degrees) {
        return Direction(degrees, Direction::kDegrees, Direction::kClockwise, Direction::kEast);
    };
    constexpr double kDeg = kPi / 180;
    EXPECT_NEAR((ccw(30) + ccw(20)).angle, 50 * kDeg, 1e-12);
    EXPECT_NEAR((ccw(30) + cw(20)).angle, 10 * kDeg, 1e-12);
    EXPECT_NEAR((ccw(30) - ccw(20)).angle, 10 * kDeg, 1e-12);
    EXPECT_NEAR((ccw(30) - cw(20)).angle, 50 * kDeg, 1e-12);
    EXPECT_NEAR((ccw(30) - ccw(50)).angle, 340 * kDeg, 1e-12);
    EXPECT_NEAR((ccw(350) + ccw(20)).angle, 10 * kDeg, 1e-12);
}

TEST_F(DirectionRecord, OrderComparesTheAnglesExactly)
{
    const Direction a(1.0, Direction::kRadians, 1, 1);
    const Direction b(1.0 + 1e-12, Direction::kRadians, 1, 1);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_FALSE(a < a);
    EXPECT_FALSE(a > a);
}

// ---- Temperatures ----

TEST_F(TemperatureText, ReadsTheTemperatureOnTheScaleOfTheUnit)
{
    struct Case {
        const char* name;
        double celsiusValue;
        Physical unit;
        const char* text;
    };
    const Case cases[] = {
        {"20 C in kelvin", 20.0, kelvin(), "293.1500 K"},
        {"20 C in Fahrenheit", 20.0, fahrenheit(), "68.0000 °F"},
        {"20 C in Rankine", 20.0, rankine(), "527.6700 °R"},
        {"20 C in Celsius", 20.0, celsius(), "20.0000 °C"},
        {"-40 C in Fahrenheit", -40.0, fahrenheit(), "-40.0000 °F"},
        {"-40 C in kelvin", -40.0, kelvin(), "233.1500 K"},
        {"0 C in Fahrenheit", 0.0, fahrenheit(), "32.0000 °F"},
        {"0 C in kelvin", 0.0, kelvin(), "273.1500 K"},
        {"0 C in Rankine", 0.0, rankine(), "491.6700 °R"},
        {"100 C in Fahrenheit", 100.0, fahrenheit(), "212.0000 °F"},
        {"100 C in Rankine", 100.0, rankine(), "671.6700 °R"},
        {"absolute zero in kelvin", -273.15, kelvin(), "0.0000 K"},
        {"absolute zero in Fahrenheit", -273.15, fahrenheit(), "-459.6700 °F"},
        {"absolute zero in Rankine", -273.15, rankine(), "0.0000 °R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((c.celsiusValue * celsius()).Format(c.unit), c.text);
        EXPECT_EQ(Temperature(c.celsiusValue * celsius()).Format(c.unit), c.text);
    }
}

TEST_F(TemperatureText, NotationFollowsTheCelsiusValueNotTheReading)
{
    struct Case {
        const char* name;
        double celsiusValue;
        Physical unit;
        const char* text;
    };
    const Case cases[] = {
        {"a ten-thousandth of a degree is scientific in kelvin", 0.0001, kelvin(), "2.7315e+02 K"},
        {"a ten-thousandth of a degree is scientific in Fahrenheit", 0.0001, fahrenheit(),
         "3.2000e+01 °F"},
        {"3000 C is fixed though 3273 K alone would not be", 3000.0, kelvin(), "3273.1500 K"},
        {"4726.85 C is scientific", 4726.85, kelvin(), "5.0000e+03 K"},
        {"0 C is fixed", 0.0, kelvin(), "273.1500 K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Temperature(c.celsiusValue * celsius()).Format(c.unit), c.text);
    }
}

TEST_F(TemperatureText, FormatOwnReadsTheScaleOfTheOwnNameAlwaysFixed)
{
    struct Case {
        const char* name;
        Temperature temperature;
        const char* text;
    };
    const Case cases[] = {
        {"kelvin", TemperatureNamed("K", 20.0), "293.1500 K"},
        {"Celsius", TemperatureNamed("°C", 20.0), "20.0000 °C"},
        {"Fahrenheit", TemperatureNamed("°F", 20.0), "68.0000 °F"},
        {"Rankine", TemperatureNamed("°R", 20.0), "527.6700 °R"},
        {"an empty name reads Fahrenheit and writes the empty name", TemperatureNamed("", 20.0),
         "68.0000 "},
        {"a small value stays fixed", TemperatureNamed("K", 0.0001), "273.1501 K"},
        {"a large value stays fixed", TemperatureNamed("°C", 1e5), "100000.0000 °C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.temperature.FormatOwn(), c.text);
    }

    Temperature room = TemperatureNamed("K", 20.0);
    room.SetPrecision(2);
    EXPECT_EQ(room.FormatOwn(), "293.15 K");
}

TEST_F(TemperatureText, APlainQuantityNamedAsATemperatureKeepsItsOwnDigits)
{
    // x * celsius() is a plain quantity; writing it on another scale must still use its settings.
    Physical room = 20 * celsius();
    room.SetPrecision(2);
    EXPECT_EQ(room.Format(kelvin()), "293.15 K");
}

TEST_F(TemperatureText, FahrenheitAndRankineWrappersWriteInAUnitLikeAnyTemperature)
{
    const Physical room = 20 * celsius();
    EXPECT_EQ(fahrenheit(room).Format(kelvin()), "293.1500 K");
    EXPECT_EQ(rankine(room).Format(fahrenheit()), "68.0000 °F");
    EXPECT_EQ(fahrenheit(room).Format(), "20.0000 °C");
}

// ---- Text changes no state ----

TEST_F(TextLeavesNoState, TextIsTheSameWhateverTheScalarToleranceAndLeavesItAsItWas)
{
    struct Case {
        const char* name;
        std::function<std::string()> write;
    };
    const auto angleWithPrecision = [](double degrees, std::int32_t precision) {
        Angle angle = degrees * deg();
        angle.SetPrecision(precision);
        return angle;
    };
    // Each case would read differently if it took its zero test or its rounding test from the
    // process-wide tolerance: a micrometre, a thousandth of a degree, seconds just short of a
    // carry, an inch fraction, a tiny exponent.
    const Case cases[] = {
        {"a quantity in a unit", [] { return (1e-6 * m()).Format(m()); }},
        {"a length in a unit", [] { return Length(1e-6 * m()).Format(m()); }},
        {"SI text", [] { return (1e-6 * m()).Format(); }},
        {"SI text with a tiny exponent", [] { return Physical(1e-6, 1, 0, "", 2.0).Format(); }},
        {"feet and inches", [] { return (1 * m()).Format(ft_in()); }},
        {"a fraction of an inch alone", [] { return (0.5 * in()).Format(ft_in()); }},
        {"an angle in deg", [=] { return angleWithPrecision(1e-3, 4).Format(deg()); }},
        {"an angle in °", [=] { return angleWithPrecision(1e-3, 4).Format(degree()); }},
        {"an angle in rad", [=] { return angleWithPrecision(1e-3, 4).Format(rad()); }},
        {"a decimal azimuth", [=] { return angleWithPrecision(1e-3, 4).Format(azm()); }},
        {"dms short of a carry",
         [=] { return angleWithPrecision(Sexagesimal(10, 15, 59.99994), 4).Format(dms()); }},
        {"dms with a carry",
         [=] { return angleWithPrecision(Sexagesimal(10, 15, 59.999999), 4).Format(dms()); }},
        {"dms to whole seconds",
         [=] { return angleWithPrecision(Sexagesimal(10, 15, 59.6), 0).Format(dms()); }},
        {"a bearing", [=] { return angleWithPrecision(135.5, 3).Format(brg()); }},
        {"a non-decimal azimuth",
         [=] {
             azm azimuth(angleWithPrecision(Sexagesimal(359, 59, 59.99999), 4));
             azimuth.decimal = false;
             return azimuth.FormatOwn();
         }},
        {"a temperature in a unit", [] { return (1e-4 * celsius()).Format(kelvin()); }},
        {"a temperature on its own scale", [] { return TemperatureNamed("K", 20).FormatOwn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalarTolerance::Set(ScalarTolerance::kInitial);
        const std::string text = c.write();
        EXPECT_EQ(ScalarTolerance::Get(), ScalarTolerance::kInitial);
        for (const double tolerance : {0.5, 1e-30}) {
            SCOPED_TRACE(tolerance);
            ScalarTolerance::Set(tolerance);
            EXPECT_EQ(c.write(), text);
            EXPECT_EQ(ScalarTolerance::Get(), tolerance);
        }
    }
}

TEST_F(TextLeavesNoState, ZeroTestsOfTheTextKeepFullResolution)
{
    // At the initial tolerance of 1e-5 these would count as zero and print as 0.0000.
    EXPECT_EQ((1e-6 * m()).Format(m()), "1.0000e-06 m");
    EXPECT_EQ((1e-6 * m()).Format(), "1.0000e-06 [ m^1]");
    EXPECT_EQ(Angle(1e-6 * deg()).Format(deg()), "1.0000e-06 deg");
    EXPECT_EQ(Physical(1e-6, 1, 0, "", 2.0).Format(), "2.0000 [kg^1e-06 m^1]");
}

} // namespace
