#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <numbers>
#include <sstream>
#include <string>

#include "datatype/scalar.h"
#include "units/kinds.h"
#include "units/numbertext.h"
#include "units/textchecks.h"
#include "units/unitclasses.h"

namespace units {

namespace {

struct DegreesMinutesSeconds {
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
};

// Whole degrees, whole minutes and the seconds left over, of x >= 0 degrees.
DegreesMinutesSeconds Split(double x)
{
    DegreesMinutesSeconds dms;
    const double minutes = std::modf(x, &dms.degrees) * 60.0;
    dms.seconds = std::modf(minutes, &dms.minutes) * 60.0;
    return dms;
}

// The decimals the seconds are written with: a negative precision writes whole seconds, and
// more than 15 decimals would only show the noise of the split.
int SecondDecimals(int precision)
{
    return std::clamp(precision, 0, 15);
}

// Rounds the seconds to the decimals they are written with and carries a full minute (and a
// full degree) upward, so that 59.99999" never prints as 60". Only seconds that round to 60
// carry: 59.99" at two decimals stays 59.99".
void Carry(DegreesMinutesSeconds& dms, int precision)
{
    const int decimals = SecondDecimals(precision);
    datatype::GScalar<double> seconds(dms.seconds);
    // With no decimals the seconds are written whole, so they round to whole seconds.
    seconds.RoundDecimals(decimals > 0 ? decimals : -1);
    dms.seconds = seconds.GetValue();
    // The rounded seconds are a whole number of last decimals; half of one is far from both
    // neighbours, whatever the binary rounding left.
    const double halfLastDecimal = 0.5 * std::pow(10.0, -decimals);
    if (dms.seconds >= 60.0 - halfLastDecimal) {
        dms.minutes += 1.0;
        dms.seconds = 0.0;
    }
    if (dms.minutes >= 59.5) {
        dms.degrees += 1.0;
        dms.minutes = 0.0;
    }
}

std::string Whole(double x)
{
    return FormatFixed(x, 0);
}

// D° M' S.ssss" with the seconds to `precision` decimals.
std::string DmsText(const DegreesMinutesSeconds& dms, int precision)
{
    return Whole(dms.degrees) + "° " + Whole(dms.minutes) + "' " +
           FormatFixed(dms.seconds, SecondDecimals(precision)) + "\"";
}

double Degrees(const Physical& angle)
{
    return ValueIn(angle, deg());
}

// A negative angle keeps its sign on the degrees; the split is made on its magnitude.
std::string SignedDmsText(double x, int precision)
{
    DegreesMinutesSeconds dms = Split(std::fabs(x));
    Carry(dms, precision);
    const std::string sign = x < 0 ? "-" : "";
    return sign + DmsText(dms, precision);
}

std::string DecimalText(double x, const Physical& angle, const char* suffix)
{
    return FormatNumber(x, angle.GetPrecision(), angle.GetSciThreshold(), kTextTolerance) + " " +
           suffix;
}

} // namespace

std::string Angle::Format(const Physical& unit) const
{
    CheckTextTarget(*this, unit);
    const std::string& name = unit.GetName();
    if (name == "deg") {
        return deg(*this).FormatOwn();
    }
    if (name == "°") {
        return degree(*this).FormatOwn();
    }
    if (name == "rad") {
        return rad(*this).FormatOwn();
    }
    if (name == "brg") {
        return brg(*this).FormatOwn();
    }
    if (name == "azm") {
        return azm(*this).FormatOwn();
    }
    return dms(*this).FormatOwn();
}

std::string rad::FormatOwn() const
{
    return DecimalText(GetValue(), *this, "rad");
}

std::string deg::FormatOwn() const
{
    const double x = Degrees(*this);
    if (decimal) {
        return DecimalText(x, *this, "deg");
    }
    // Seconds in default notation with `precision` significant digits and no carry.
    const DegreesMinutesSeconds dms = Split(std::fabs(x));
    std::ostringstream seconds;
    seconds.imbue(std::locale::classic());
    seconds << std::setprecision(GetPrecision()) << dms.seconds;
    const std::string sign = x < 0 ? "-" : "";
    return sign + Whole(dms.degrees) + "° " + Whole(dms.minutes) + "' " + seconds.str() + "\" ";
}

std::string degree::FormatOwn() const
{
    return DecimalText(Degrees(*this), *this, "°");
}

std::string dms::FormatOwn() const
{
    return SignedDmsText(Degrees(*this), GetPrecision());
}

std::string azm::FormatOwn() const
{
    // Azimuths run from 0 to 360 degrees; 360 itself stays 360.
    double x = Degrees(*this);
    if (x < 0.0 || x > 360.0) {
        x = std::fmod(x, 360.0);
        if (x < 0.0) {
            x += 360.0;
        }
        x += 0.0; // -0 becomes 0
    }
    if (decimal) {
        return DecimalText(x, *this, "°");
    }
    DegreesMinutesSeconds dms = Split(x);
    Carry(dms, GetPrecision());
    return DmsText(dms, GetPrecision());
}

std::string brg::FormatOwn() const
{
    // The angle is read as an azimuth, clockwise from north, in [0, 360).
    double x = std::fmod(Degrees(*this), 360.0);
    if (x < 0.0) {
        x += 360.0;
    }
    x += 0.0; // -0 becomes 0
    if (x >= 360.0) {
        x = 0.0; // a tiny negative azimuth plus a turn
    }

    // The quadrant angle is measured from the north or south meridian towards east or west; it
    // is found before the split so that minutes and seconds belong to it, not to the azimuth.
    // The quadrant is read from the azimuth exactly: 359.99995 lies west of north, however
    // close, and 269.99996 south of west. On an axis: north N 0 E, east N 90 E, south S 0 E,
    // west N 90 W.
    char first = 'N';
    char second = 'E';
    double quadrantAngle = x;
    if (x <= 90.0) {
        quadrantAngle = x;
    } else if (x <= 180.0) {
        first = 'S';
        quadrantAngle = 180.0 - x;
    } else if (x < 270.0) {
        first = 'S';
        second = 'W';
        quadrantAngle = x - 180.0;
    } else {
        second = 'W';
        quadrantAngle = 360.0 - x;
    }
    DegreesMinutesSeconds dms = Split(std::fabs(quadrantAngle));
    Carry(dms, GetPrecision());
    // A bearing that is written as lying on an axis reads as that axis does, whichever side of
    // it the azimuth fell.
    if (dms.minutes == 0.0 && dms.seconds == 0.0) {
        if (dms.degrees == 0.0) {
            second = 'E';
        } else if (dms.degrees == 90.0) {
            first = 'N';
        }
    }
    return first + DmsText(dms, GetPrecision()) + second;
}

} // namespace units
