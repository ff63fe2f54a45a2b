#include "units/unit.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "datatype/tolerance.h"

namespace units {

namespace {

// An exponent as a classic-locale stream writes it by default, six significant digits and no
// trailing zeros (2 gives "2", 0.5 gives "0.5", -1 gives "-1"): printf's %.6g, which is what
// to_chars writes in general notation with a precision of 6.
class ExponentText {
public:
    explicit ExponentText(double exponent)
    {
        const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), exponent,
                                        std::chars_format::general, kSignificantDigits)
                              .ptr;
        size = static_cast<std::size_t>(end - buffer.data());
    }
    std::string_view View() const { return {buffer.data(), size}; }

private:
    static constexpr int kSignificantDigits = 6;
    // "-1.23457e-308": sign, six digits, the point and a four-character exponent, with room.
    std::array<char, 32> buffer{};
    std::size_t size = 0;
};

// a, separator, b and suffix in one allocation; safe when `b` is `a` itself (a unit times itself).
std::string Joined(const std::string& a, std::string_view separator, const std::string& b,
                   std::string_view suffix = {})
{
    std::string name;
    name.reserve(a.size() + separator.size() + b.size() + suffix.size());
    name.append(a).append(separator).append(b).append(suffix);
    return name;
}

} // namespace

TUnit& TUnit::operator*=(const TUnit& other)
{
    massExp += other.massExp;
    lengthExp += other.lengthExp;
    timeExp += other.timeExp;
    rep.name = Joined(rep.name, " ", other.rep.name);
    return *this;
}

TUnit& TUnit::operator/=(const TUnit& other)
{
    massExp -= other.massExp;
    lengthExp -= other.lengthExp;
    timeExp -= other.timeExp;
    rep.name = Joined(rep.name, " (", other.rep.name, ")^-1");
    return *this;
}

TUnit& TUnit::Pow(double p)
{
    const ExponentText exponent(p);
    std::string name;
    name.reserve(rep.name.size() + 3 + exponent.View().size());
    name.append("(").append(rep.name).append(")^").append(exponent.View());
    rep.name = std::move(name);
    massExp *= p;
    lengthExp *= p;
    timeExp *= p;
    return *this;
}

std::string TUnit::ToString(double zeroTolerance) const
{
    const auto countsAsZero = [zeroTolerance](double exponent) {
        return std::fabs(exponent) < zeroTolerance;
    };
    const bool hasMass = !countsAsZero(massExp);
    const bool hasLength = !countsAsZero(lengthExp);
    const bool hasTime = !countsAsZero(timeExp);
    if (!hasMass && !hasLength && !hasTime) {
        return {};
    }
    // The blank before "m^" and "s^" is written even when nothing precedes it ("[ m^1]").
    std::string text = "[";
    if (hasMass) {
        text.append("kg^").append(ExponentText(massExp).View());
    }
    if (hasLength) {
        text.append(" m^").append(ExponentText(lengthExp).View());
    }
    if (hasTime) {
        text.append(" s^").append(ExponentText(timeExp).View());
    }
    text += ']';
    return text;
}

std::string TUnit::ToString() const
{
    return ToString(datatype::ScalarTolerance::Get());
}

} // namespace units
