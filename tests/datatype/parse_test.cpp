#include <locale>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "datatype/datatype.h"

namespace {

TEST(ParseDouble, ReadsAWholeTextThatIsOneNumber)
{
    struct Case {
        std::string text;
        double expected;
    };
    const Case cases[] = {
        {"12", 12.0},     {"-3.5", -3.5},     {"+2.5", 2.5},     {"3500.0", 3500.0},
        {"1e3", 1000.0},  {"1.5E-3", 0.0015}, {"-2e+2", -200.0}, {".5", 0.5},
        {"7.", 7.0},      {"0", 0.0},         {"  42  ", 42.0},  {"\t7000\r\n", 7000.0},
        {"1e308", 1e308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const std::optional<double> value = datatype::ParseDouble(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

TEST(ParseDouble, RefusesATextThatIsNotExactlyOneFiniteNumber)
{
    const char* const refused[] = {
        "",     "   ", "\t",  "abc",      "12 mm", "12abc",  "1,5", "1 000",   "1.2.3", "1e",
        "e3",   "+",   "-",   "++1",      "+-1",   "--1",    "+ 1", "- 1",     "0x10",  "inf",
        "-inf", "nan", "INF", "infinity", "1e400", "-1e400", "1/2", "3,500.0",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_FALSE(datatype::ParseDouble(text).has_value());
    }
}

// A decimal comma in the user's regional settings must not change what a typed number means.
TEST(ParseDouble, IgnoresTheDecimalSeparatorOfTheGlobalLocale)
{
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::optional<double> point = datatype::ParseDouble("1.5");
    const std::optional<double> comma = datatype::ParseDouble("1,5");
    std::locale::global(previous);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(*point, 1.5);
    EXPECT_FALSE(comma.has_value());
}

TEST(ParseInteger, ReadsAWholeNumber)
{
    struct Case {
        std::string text;
        long expected;
    };
    const Case cases[] = {
        {"2", 2}, {"-7", -7}, {"+4", 4}, {"0", 0}, {" 12 ", 12}, {"\t1000\n", 1000}, {"007", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const std::optional<long> value = datatype::ParseInteger(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

TEST(ParseInteger, RefusesATextThatIsNotOneWholeNumber)
{
    const char* const refused[] = {
        "",
        "  ",
        "2.5",
        "2e3",
        "2.",
        "1 2",
        "2 piles",
        "two",
        "+",
        "-",
        "++2",
        "+-2",
        "- 2",
        "0x1F",
        "1,000",
        "99999999999999999999",
        "-99999999999999999999",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_FALSE(datatype::ParseInteger(text).has_value());
    }
}

} // namespace
