#include <string>

#include "units/kinds.h"
#include "units/textchecks.h"
#include "units/unitclasses.h"

namespace units {

std::string Length::Format(const Physical& unit) const
{
    CheckTextTarget(*this, unit);
    if (unit.GetName() == "ft-in") {
        return FormatFeetInches();
    }
    return Physical::Format(unit);
}

ft::ft() : Length("ft", (in() * 12.0).GetValue())
{
}

// One foot: a non-zero divisor; the name selects the feet-and-inches text.
ft_in::ft_in() : Length("ft-in", ft().GetValue())
{
}

std::string ft_in::Format(const Physical& unit) const
{
    return FormatNumberIn(unit);
}

std::string ft_in::Format() const
{
    return FormatFeetInches();
}

} // namespace units
