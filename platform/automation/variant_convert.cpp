// Variant conversions as VariantChangeType does them, always in the C locale.
#include <platform/automation/variant.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/safe_array.h>
#include <platform/base/cformat.h>
#include <platform/base/oledate.h>
#include <platform/base/strings.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

namespace platform {
namespace {

// The range of dates an OLE date may hold: 100-01-01 to 9999-12-31 23:59:59.
constexpr double kMinOleDate = -657434.0;
// An exclusive bound, unlike kMinOleDate: numberTo accepts 2958465.99999, the last second of the
// last day, and refuses 2958466.0.
constexpr double kMaxOleDate = 2958466.0;
// A currency amount is an integer count of ten-thousandths, so 12.5 is held as 125000.
constexpr std::int64_t kCurrencyScale = 10000;

Error typeMismatch(VarType from, VarType to) {
    return automationError(DISP_E_TYPEMISMATCH, std::string("Type mismatch: cannot convert ") +
                                                    varTypeName(from) + " to " + varTypeName(to));
}

// The value arrives already formatted, because callers pass either describe() of a number or the
// quoted source text.
Error overflow(VarType to, const std::string& value) {
    return automationError(DISP_E_OVERFLOW,
                           "Overflow: " + value + " does not fit " + varTypeName(to));
}

// A numeric source value in the widest form that keeps it exact.
struct Number {
    // Tells which of the two fields below holds the value; the other one stays 0.
    enum class Kind { Integer, Real, Currency } kind = Kind::Integer;
    std::int64_t integer = 0; // Integer, or Currency scaled by 10000
    double real = 0.0;

    // A currency amount is scaled back here, 123456 giving 12.3456. The scaled integer becomes a
    // double before the division, so the fraction is kept.
    double asReal() const {
        switch (kind) {
        case Kind::Integer:
            return static_cast<double>(integer);
        case Kind::Real:
            return real;
        case Kind::Currency:
            return static_cast<double>(integer) / kCurrencyScale;
        }
        return 0.0;
    }
    // Tests the stored form without scaling, so the smallest currency amount, 0.0001 held as 1, is
    // not zero and converts to True.
    bool isZero() const { return kind == Kind::Real ? real == 0.0 : integer == 0; }
};

std::string describe(const Number& n) {
    char buffer[64];
    switch (n.kind) {
    case Number::Kind::Integer:
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(n.integer));
        break;
    case Number::Kind::Real:
    case Number::Kind::Currency: {
        // to_chars writes the shortest text that reads back as the same double, whatever the
        // locale, but no terminator. One byte of the buffer is held back for the one added below.
        auto r = std::to_chars(buffer, buffer + sizeof buffer - 1, n.asReal());
        *r.ptr = '\0';
        break;
    }
    }
    return buffer;
}

// Round half to even, as VariantChangeType rounds to integers.
double roundHalfEven(double value) {
    // floor goes towards minus infinity, so the fraction lies in [0, 1) for negative values too:
    // -2.5 gives floor -3 and fraction 0.5.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    if (fraction < 0.5) {
        return floor;
    }
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2
    // because its floor -3 is odd. Infinity and NaN also end up here and stay infinite or NaN,
    // which the range checks of the callers refuse.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// Rounds in integer arithmetic, so no digit of a large currency amount is lost through a double.
// The divisor must be positive, as the remainder is compared with it by magnitude.
std::int64_t divideHalfEven(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    const std::int64_t remainder = value % divisor;
    const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    // Division truncates towards zero, so rounding moves the quotient away from zero. With divisor
    // 10000, 25000 has quotient 2 and an exact half and stays 2, 35000 goes from 3 to 4, and
    // -15000 goes from -1 to -2.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0)) {
        quotient += value < 0 ? -1 : 1;
    }
    return quotient;
}

// Brings any of the three forms to an integer within low and high, both inclusive, rounding halves
// to even. `target` serves only to name the type in the overflow error.
Expected<std::int64_t> toInteger(const Number& n, std::int64_t low, std::int64_t high,
                                 VarType target) {
    std::int64_t value = 0;
    switch (n.kind) {
    case Number::Kind::Integer:
        value = n.integer;
        break;
    case Number::Kind::Currency:
        value = divideHalfEven(n.integer, kCurrencyScale);
        break;
    case Number::Kind::Real: {
        const double rounded = roundHalfEven(n.real);
        // The range is tested on the double, before the cast, because casting a double that does
        // not fit the integer type is undefined. The test is written as a negation so that NaN,
        // for which both comparisons are false, is refused too. Rounding comes first: for I2,
        // 32767.4 fits and 32767.5 overflows.
        if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high))) {
            return overflow(target, describe(n));
        }
        value = static_cast<std::int64_t>(rounded);
        break;
    }
    }
    // This is the test that matters for the Integer and Currency forms, such as 40000 asked for as
    // I2; a Real has already passed its own.
    if (value < low || value > high) {
        return overflow(target, describe(n));
    }
    return value;
}

// Lets through only the characters of a plain decimal number, so that words such as "inf" or "nan"
// and grouped digits such as "1,000" are refused before readDecimal is called.
bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// Text to a number with '.' as the decimal point whatever the process locale says. Accepts
// VB's &H (hexadecimal) and &O (octal) forms. A value too small for a double reads as 0; one
// too large sets `tooLarge` and gives nothing.
std::optional<Number> parseNumber(std::string_view text, bool& tooLarge) {
    tooLarge = false;
    text = trim(text);
    if (text.empty()) {
        return std::nullopt;
    }
    // At least one character must follow the prefix. A bare "&H" goes on to the character check
    // below, which refuses the ampersand.
    if (text.size() > 2 && text[0] == '&' &&
        (text[1] == 'H' || text[1] == 'h' || text[1] == 'O' || text[1] == 'o')) {
        const int base = (text[1] == 'H' || text[1] == 'h') ? 16 : 8;
        std::uint32_t bits = 0;
        const auto body = text.substr(2);
        auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), bits, base);
        // The whole body must be digits of the base, so "&H12G" is refused. More than 32 bits is
        // refused as well, without setting `tooLarge`, so the caller reports a type mismatch and
        // not an overflow.
        if (ec != std::errc() || end != body.data() + body.size()) {
            return std::nullopt;
        }
        // VB reads &HFFFFFFFF as the 32-bit pattern, i.e. -1.
        return Number{Number::Kind::Integer, static_cast<std::int32_t>(bits), 0.0};
    }
    for (char c : text) {
        if (!isNumberCharacter(c)) {
            return std::nullopt;
        }
    }
    double value = 0.0;
    // Only the Overflow outcome sets the flag; numberFrom relies on it to tell a number that is
    // too large from a text that is no number.
    switch (readDecimal(text, value)) {
    case DecimalRead::Ok:
        return Number{Number::Kind::Real, 0, value};
    case DecimalRead::Overflow:
        tooLarge = true;
        return std::nullopt;
    case DecimalRead::NotANumber:
        break;
    }
    return std::nullopt;
}

// A plain decimal text ("-922337203685477.5807") read straight into a currency amount, halves
// at the fifth decimal rounded to even: through a double its last digits would be lost above
// about 9e11. Nothing for other forms (exponents, &H); `tooLarge` when the amount does not fit.
std::optional<std::int64_t> parseCurrency(std::string_view text, bool& tooLarge) {
    tooLarge = false;
    text = trim(text);
    bool negative = false;
    // One sign at most is taken off; a second one, as in "+-5", is left in place and fails the
    // digit check.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    auto allDigits = [](std::string_view digits) {
        for (char c : digits) {
            if (c < '0' || c > '9') {
                return false;
            }
        }
        return true;
    };
    // Either side of the point may be missing, so "5." and ".5" are amounts, but a point or a sign
    // alone is not.
    if (whole.size() + decimals.size() == 0 || !allDigits(whole) || !allDigits(decimals)) {
        return std::nullopt;
    }
    // The magnitude times 10000, in unsigned arithmetic so that the most negative amount fits.
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1u : 0u);
    std::uint64_t scaled = 0;
    auto append = [&](char digit) {
        // Tests for overflow before multiplying: scaled * 10 + digit stays within limit exactly
        // when scaled is at most (limit - digit) / 10. For a positive amount, 922337203685477580
        // may take a final 7 but not an 8; with a minus sign the 8 fits too.
        if (scaled > (limit - static_cast<std::uint64_t>(digit - '0')) / 10) {
            return false;
        }
        scaled = scaled * 10 + static_cast<std::uint64_t>(digit - '0');
        return true;
    };
    // Runs through the whole digits and then exactly four decimals, with '0' standing in for
    // missing ones. This does the scaling by 10000 as the digits are read: "1.5" is read as 1, 5,
    // 0, 0, 0 and gives 15000.
    for (std::size_t i = 0; i < whole.size() + 4; ++i) {
        const char digit = i < whole.size()                     ? whole[i]
                           : i - whole.size() < decimals.size() ? decimals[i - whole.size()]
                                                                : '0';
        if (!append(digit)) {
            tooLarge = true;
            return std::nullopt;
        }
    }
    // The decimals from the fifth on only decide the rounding.
    const std::string_view rest = decimals.size() > 4 ? decimals.substr(4) : std::string_view();
    // Above half means a first digit over 5, or a 5 with a nonzero digit somewhere after it: "51"
    // and "5001" are above half, "5" and "500" are exactly half.
    const bool aboveHalf =
        !rest.empty() && (rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                  std::string_view::npos));
    const bool exactlyHalf = !rest.empty() && rest[0] == '5' && !aboveHalf;
    // "0.00015" is an exact half over 1, which is odd, and gives 2; "0.00025" stays at 2;
    // "0.000251" is above half and gives 3.
    if (aboveHalf || (exactlyHalf && scaled % 2 != 0)) {
        // Rounding up can itself pass the limit, after all the digits have fitted.
        if (scaled == limit) {
            tooLarge = true;
            return std::nullopt;
        }
        ++scaled;
    }
    if (negative) {
        // The negation is done in unsigned arithmetic, where it wraps. A magnitude of 2^63 becomes
        // the most negative amount this way, while negating it as a signed value would overflow.
        return static_cast<std::int64_t>(0 - scaled);
    }
    return static_cast<std::int64_t>(scaled);
}

// "M/D/YYYY", "YYYY-MM-DD", either followed by a time, or a time alone: "H:MM[:SS] [AM|PM]".
std::optional<double> parseDate(std::string_view text) {
    text = trim(text);
    // A time given alone leaves the date part of this at the defaults of CalendarTime.
    CalendarTime time;
    bool haveDate = false;
    int a = 0, b = 0, c = 0, consumed = 0;
    // sscanf needs a terminated string, which a string_view does not promise. The views taken
    // below point into this copy.
    const std::string copy(text);
    // The first number must be above 31 to count as a year, so "12-5-2024" is not taken for a
    // date. The %n stores how far the scan got and is not counted in the result, hence the
    // comparison with 3.
    if (std::sscanf(copy.c_str(), "%d-%d-%d%n", &a, &b, &c, &consumed) == 3 && a > 31) {
        time.year = a, time.month = b, time.day = c;
        haveDate = true;
    } else if (std::sscanf(copy.c_str(), "%d/%d/%d%n", &a, &b, &c, &consumed) == 3) {
        time.month = a, time.day = b, time.year = c;
        haveDate = true;
    } else {
        // The dash pattern may have matched and set this although its first number was too small
        // for a year. Without the reset, the text would be cut in the wrong place.
        consumed = 0;
    }
    std::string_view rest = trim(std::string_view(copy).substr(static_cast<std::size_t>(consumed)));
    if (!rest.empty()) {
        int h = 0, m = 0, s = 0, used = 0;
        const std::string timeText(rest);
        // The form with seconds is tried first, as the shorter pattern would also match "3:04:05"
        // and leave ":05" behind as a suffix.
        int fields = std::sscanf(timeText.c_str(), "%d:%d:%d%n", &h, &m, &s, &used);
        if (fields != 3) {
            s = 0;
            // A scan that stops early does not reach its %n, so the shorter pattern is scanned
            // from the start to set `used`. For "3:04 PM" it becomes 4, and the suffix is "PM".
            if (std::sscanf(timeText.c_str(), "%d:%d%n", &h, &m, &used) != 2) {
                return std::nullopt;
            }
        }
        std::string_view suffix =
            trim(std::string_view(timeText).substr(static_cast<std::size_t>(used)));
        if (equalsNoCase(suffix, "PM")) {
            if (h < 1 || h > 12) {
                return std::nullopt;
            }
            // The remainder turns 12 into 0 before the half day is added: 12 PM is 12 and 3 PM is
            // 15. In the AM branch the same step makes 12 AM hour 0.
            h = h % 12 + 12;
        } else if (equalsNoCase(suffix, "AM")) {
            if (h < 1 || h > 12) {
                return std::nullopt;
            }
            h = h % 12;
        } else if (!suffix.empty()) {
            return std::nullopt;
        }
        time.hour = h, time.minute = m, time.second = s;
    } else if (!haveDate) {
        // Neither a date nor a time was found, which happens for an empty text.
        return std::nullopt;
    }
    // The scans above check only the form; a text such as "13/45/2024" gets this far with its
    // numbers unchecked.
    if (!isValidCalendarTime(time)) {
        return std::nullopt;
    }
    return oleDateFromCalendar(time);
}

// `precision` counts significant digits, not decimals. The general format drops trailing zeros and
// changes to an exponent for very large or very small values: with 15 digits, 100000 stays as it
// is and 1e15 becomes "1E+15".
std::string formatReal(double value, int precision) {
    if (value == 0.0) {
        return "0"; // also for -0
    }
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // VB writes the exponent with a capital E: 1E+20, 1E-05.
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::string formatCurrency(std::int64_t scaled) {
    const bool negative = scaled < 0;
    // The magnitude is taken in unsigned arithmetic because the most negative amount has no
    // positive counterpart in 64 signed bits.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::string text = std::to_string(magnitude / kCurrencyScale);
    std::uint64_t fraction = magnitude % kCurrencyScale;
    if (fraction != 0) {
        char digits[8];
        // The fraction is padded to four digits to keep its leading zeros: for 10050 the remainder
        // 50 becomes "0050", then "005" once trimmed, and the text is "1.005".
        std::snprintf(digits, sizeof digits, "%04llu", static_cast<unsigned long long>(fraction));
        std::string decimals(digits);
        // The loop ends before the text is empty, as a nonzero fraction has at least one digit
        // other than 0.
        while (decimals.back() == '0') {
            decimals.pop_back();
        }
        text += '.' + decimals;
    }
    return negative ? '-' + text : text;
}

// As VB shows a date in the C (US English) locale: "1/2/2024 3:04:05 PM", the date alone at
// midnight, the time alone on day 0.
std::string formatDate(double oleDate) {
    const CalendarTime t = calendarFromOleDate(oleDate);
    const bool hasTime = t.hour != 0 || t.minute != 0 || t.second != 0;
    // Day 0 at midnight has neither a day number nor a time to show, so it is shown as a date
    // rather than as nothing.
    const bool hasDate = std::trunc(oleDate) != 0.0 || !hasTime;
    char buffer[64];
    std::string text;
    if (hasDate) {
        std::snprintf(buffer, sizeof buffer, "%d/%d/%d", t.month, t.day, t.year);
        text = buffer;
    }
    if (hasTime || !hasDate) {
        // Hours 0 and 12 are both shown as 12, with AM and PM telling them apart; 15 is shown as
        // 3.
        const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", hour12, t.minute, t.second,
                      t.hour < 12 ? "AM" : "PM");
        text += (text.empty() ? "" : " ") + std::string(buffer);
    }
    return text;
}

Expected<std::string> formatText(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
        return std::string();
    case VarType::Bool:
        return std::string(v.integerValue() != 0 ? "True" : "False");
    case VarType::I1:
    case VarType::UI1:
    case VarType::I2:
    case VarType::UI2:
    case VarType::I4:
    case VarType::UI4:
        return std::to_string(v.integerValue());
    case VarType::R4:
        // Seven digits are what a float holds reliably. The float nearest to 0.1 is about
        // 0.100000001 and is shown as "0.1".
        return formatReal(static_cast<float>(v.realValue()), 7);
    case VarType::R8:
        // Fifteen digits hide the rounding noise of a double: the sum of 0.1 and 0.2 is shown as
        // "0.3".
        return formatReal(v.realValue(), 15);
    case VarType::Date:
        return formatDate(v.realValue());
    case VarType::Cy:
        return formatCurrency(v.currencyValue().scaled);
    case VarType::Bstr:
        return v.stringValue();
    case VarType::Null:
    case VarType::Error:
    case VarType::Dispatch:
    case VarType::Unknown:
    case VarType::Array:
    case VarType::Variant:
        break;
    }
    return typeMismatch(v.type(), VarType::Bstr);
}

// First half of a conversion, with numberTo as the second: reads the source into a Number without
// rounding it to the target. The target matters only for texts, where it decides which forms are
// understood, and in error messages.
Expected<Number> numberFrom(const Variant& v, VarType target) {
    switch (v.type()) {
    case VarType::Empty:
        return Number{};
    case VarType::Bool:
    case VarType::I1:
    case VarType::UI1:
    case VarType::I2:
    case VarType::UI2:
    case VarType::I4:
    case VarType::UI4:
        return Number{Number::Kind::Integer, v.integerValue(), 0.0};
    case VarType::R4:
    case VarType::R8:
    case VarType::Date:
        return Number{Number::Kind::Real, 0, v.realValue()};
    case VarType::Cy:
        return Number{Number::Kind::Currency, v.currencyValue().scaled, 0.0};
    case VarType::Bstr: {
        const std::string& text = v.stringValue();
        // The words are understood only when a Bool is asked for; "True" asked for as a number is
        // a type mismatch. Which nonzero value stands for True does not matter, since numberTo
        // only tests for zero.
        if (target == VarType::Bool) {
            if (equalsNoCase(trim(text), "True")) {
                return Number{Number::Kind::Integer, -1, 0.0};
            }
            if (equalsNoCase(trim(text), "False")) {
                return Number{};
            }
        }
        // A text that is no date is not refused yet but goes on to the number forms, so "45000"
        // becomes the date with that day number.
        if (target == VarType::Date) {
            if (auto date = parseDate(text)) {
                return Number{Number::Kind::Real, 0, *date};
            }
        }
        bool tooLarge = false;
        if (target == VarType::Cy) {
            // A form that parseCurrency leaves alone, such as "1e3", goes on to parseNumber and
            // reaches the amount through a double.
            if (auto amount = parseCurrency(text, tooLarge)) {
                return Number{Number::Kind::Currency, *amount, 0.0};
            }
            // This must end here: parseNumber clears the flag and would read the same text again
            // as a double.
            if (tooLarge) {
                return overflow(target, "\"" + text + "\"");
            }
        }
        if (auto n = parseNumber(text, tooLarge)) {
            return *n;
        }
        if (tooLarge) {
            return overflow(target, "\"" + text + "\"");
        }
        return automationError(DISP_E_TYPEMISMATCH,
                               "Type mismatch: \"" + text + "\" is not a " +
                                   (target == VarType::Date ? "date" : "number"));
    }
    case VarType::Null:
    case VarType::Error:
    case VarType::Dispatch:
    case VarType::Unknown:
    case VarType::Array:
    case VarType::Variant:
        break;
    }
    return typeMismatch(v.type(), target);
}

// Second half of a conversion: fits the number into the target type, or reports an overflow that
// names the value and the type.
Expected<Variant> numberTo(const Number& n, VarType target) {
    auto integer = [&](std::int64_t low, std::int64_t high) {
        return toInteger(n, low, high, target);
    };
    switch (target) {
    case VarType::I1: {
        auto r = integer(INT8_MIN, INT8_MAX);
        return r ? Expected<Variant>(Variant(static_cast<std::int8_t>(*r))) : r.error();
    }
    case VarType::UI1: {
        auto r = integer(0, UINT8_MAX);
        return r ? Expected<Variant>(Variant(static_cast<std::uint8_t>(*r))) : r.error();
    }
    case VarType::I2: {
        auto r = integer(INT16_MIN, INT16_MAX);
        return r ? Expected<Variant>(Variant(static_cast<std::int16_t>(*r))) : r.error();
    }
    case VarType::UI2: {
        auto r = integer(0, UINT16_MAX);
        return r ? Expected<Variant>(Variant(static_cast<std::uint16_t>(*r))) : r.error();
    }
    case VarType::I4: {
        auto r = integer(INT32_MIN, INT32_MAX);
        return r ? Expected<Variant>(Variant(static_cast<std::int32_t>(*r))) : r.error();
    }
    case VarType::UI4: {
        auto r = integer(0, UINT32_MAX);
        return r ? Expected<Variant>(Variant(static_cast<std::uint32_t>(*r))) : r.error();
    }
    case VarType::Bool:
        return Variant(!n.isZero());
    case VarType::R4: {
        const double value = n.asReal();
        // A finite value beyond the largest float, such as 1e39, is an overflow and must not reach
        // the cast. Infinity and NaN have counterparts in a float and pass through.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
            return overflow(target, describe(n));
        }
        return Variant(static_cast<float>(value));
    }
    case VarType::R8:
        return Variant(n.asReal());
    case VarType::Date: {
        const double value = n.asReal();
        // The negated test also refuses NaN.
        if (!(value >= kMinOleDate && value < kMaxOleDate)) {
            return overflow(target, describe(n));
        }
        return Variant::fromDate(value);
    }
    case VarType::Cy: {
        if (n.kind == Number::Kind::Currency) {
            return Variant(Currency{n.integer});
        }
        if (n.kind == Number::Kind::Integer) {
            constexpr std::int64_t limit = INT64_MAX / kCurrencyScale;
            // The limit is checked before the multiplication, since signed overflow is undefined.
            if (n.integer > limit || n.integer < -limit) {
                return overflow(target, describe(n));
            }
            return Variant(Currency{n.integer * kCurrencyScale});
        }
        const double scaled = roundHalfEven(n.real * kCurrencyScale);
        // The bounds lie slightly inside the 64-bit range, so the cast below is defined for
        // whatever passes; NaN fails the test too.
        if (!(scaled > -9.2233720368547e18 && scaled < 9.2233720368547e18)) {
            return overflow(target, describe(n));
        }
        return Variant(Currency{static_cast<std::int64_t>(scaled)});
    }
    case VarType::Empty:
    case VarType::Null:
    case VarType::Bstr:
    case VarType::Dispatch:
    case VarType::Error:
    case VarType::Variant:
    case VarType::Unknown:
    case VarType::Array:
        break;
    }
    // A Number does not remember the type it came from, so the message names R8 as the source.
    return typeMismatch(VarType::R8, target);
}

// An object converts to a plain value through its default member (DISPID 0), as VB reads
// `Text1` as `Text1.Text`.
Expected<Variant> defaultValue(const Variant& v, VarType target) {
    auto dispatch = comCast<IDispatch>(v.object());
    if (!dispatch) {
        return typeMismatch(v.type(), target);
    }
    Variant value;
    // The member is asked for as a method and as a property at once, since the caller does not
    // know which of the two it is.
    Status status =
        dispatch->Invoke(DISPID_VALUE, InvokeKind::Method | InvokeKind::PropertyGet, {}, &value);
    if (!status) {
        return automationError(DISP_E_TYPEMISMATCH,
                               "Type mismatch: the object has no default value (" +
                                   status.message() + ")");
    }
    // A default value that is itself an object is refused rather than followed, so objects that
    // name each other as default values cannot cause an endless descent.
    if (value.isObject()) {
        return typeMismatch(value.type(), target);
    }
    // The plain value takes the whole conversion again: a default text "12" asked for as I4 gives
    // 12.
    return value.changeType(target);
}

} // namespace

// The order of the tests matters. Equal types are copied before Null, Error and Array are refused,
// so Null to Null succeeds; object targets come before default values are read; only plain values
// reach the text and number conversions at the end. The result never refers to the source
// variable, as references are followed first.
Expected<Variant> Variant::changeType(VarType target) const {
    const Variant& v = deref();
    const VarType source = v.type();
    if (target == VarType::Variant || source == target) {
        return Variant(v);
    }
    if (source == VarType::Array || target == VarType::Array || source == VarType::Null ||
        source == VarType::Error || target == VarType::Error || target == VarType::Null) {
        return typeMismatch(source, target);
    }
    if (target == VarType::Empty) {
        return Variant();
    }
    if (target == VarType::Unknown) {
        if (source == VarType::Dispatch || source == VarType::Empty) {
            return Variant::unknown(v.object());
        }
        return typeMismatch(source, target);
    }
    if (target == VarType::Dispatch) {
        if (source == VarType::Empty) {
            return Variant(ComPtr<IDispatch>());
        }
        if (source == VarType::Unknown) {
            // An Unknown that holds no object becomes a Dispatch that holds none. One whose object
            // does not offer IDispatch is a type mismatch.
            if (auto dispatch = comCast<IDispatch>(v.object()); dispatch || !v.object()) {
                return Variant(dispatch);
            }
        }
        return typeMismatch(source, target);
    }
    // Must come after the two object targets above, which want the object itself and not its
    // default value.
    if (source == VarType::Dispatch || source == VarType::Unknown) {
        return defaultValue(v, target);
    }
    if (target == VarType::Bstr) {
        auto text = formatText(v);
        return text ? Expected<Variant>(Variant(std::move(*text))) : text.error();
    }
    auto number = numberFrom(v, target);
    if (!number) {
        return number.error();
    }
    return numberTo(*number, target);
}

namespace {
// Shared by the typed accessors. `read` takes the result out of a Variant that already has the
// target type, either the original or the converted one, so it needs no checks of its own.
template <class T, class Read>
Expected<T> convertTo(const Variant& v, VarType target, Read read) {
    // A value of the asked type is read where it is, without the copy a conversion makes.
    if (const Variant& value = v.deref(); value.type() == target) {
        return read(value);
    }
    auto converted = v.changeType(target);
    if (!converted) {
        return converted.error();
    }
    return read(*converted);
}
} // namespace

// The narrowing cast loses nothing: `c` already has the asked type, and a conversion to it has
// passed the range check of toInteger.
#define KYR_INTEGER_CONVERSION(Name, Type, Kind)                                                   \
    Expected<Type> Variant::Name() const {                                                         \
        return convertTo<Type>(*this, VarType::Kind, [](const Variant& c) {                        \
            return static_cast<Type>(c.integerValue());                                            \
        });                                                                                        \
    }
KYR_INTEGER_CONVERSION(toI1, std::int8_t, I1)
KYR_INTEGER_CONVERSION(toUI1, std::uint8_t, UI1)
KYR_INTEGER_CONVERSION(toI2, std::int16_t, I2)
KYR_INTEGER_CONVERSION(toUI2, std::uint16_t, UI2)
KYR_INTEGER_CONVERSION(convertToI4, std::int32_t, I4)
KYR_INTEGER_CONVERSION(toUI4, std::uint32_t, UI4)
#undef KYR_INTEGER_CONVERSION

Expected<float> Variant::toR4() const {
    return convertTo<float>(*this, VarType::R4,
                            [](const Variant& c) { return static_cast<float>(c.realValue()); });
}
Expected<double> Variant::toR8() const {
    return convertTo<double>(*this, VarType::R8, [](const Variant& c) { return c.realValue(); });
}
Expected<bool> Variant::toBool() const {
    return convertTo<bool>(*this, VarType::Bool,
                           [](const Variant& c) { return c.integerValue() != 0; });
}
Expected<std::string> Variant::toString() const& {
    return convertTo<std::string>(*this, VarType::Bstr,
                                  [](const Variant& c) { return c.stringValue(); });
}
Expected<std::string> Variant::toString() && {
    // The text is moved out only when this Variant holds it itself. Behind a reference it belongs
    // to another Variant, which must keep it, so that case takes the copying overload.
    if (!m_ref && m_type == VarType::Bstr) {
        return std::move(m_text);
    }
    return std::as_const(*this).toString();
}
Expected<OleDate> Variant::toDate() const {
    return convertTo<OleDate>(*this, VarType::Date,
                              [](const Variant& c) { return OleDate{c.realValue()}; });
}
Expected<Currency> Variant::toCurrency() const {
    return convertTo<Currency>(*this, VarType::Cy,
                               [](const Variant& c) { return c.currencyValue(); });
}
Expected<ComPtr<IDispatch>> Variant::toDispatch() const {
    // Null is answered before the conversion, which refuses it as a source, so it gives an empty
    // pointer and not an error.
    if (isNull()) {
        return ComPtr<IDispatch>();
    }
    return convertTo<ComPtr<IDispatch>>(
        *this, VarType::Dispatch,
        // The object as it lies, without a counted copy of it on the way.
        [](const Variant& c) { return comCast<IDispatch>(c.m_object.get()); });
}
Expected<ComPtr<IUnknown>> Variant::toUnknown() const {
    if (isNull()) {
        return ComPtr<IUnknown>();
    }
    return convertTo<ComPtr<IUnknown>>(*this, VarType::Unknown,
                                       [](const Variant& c) { return c.object(); });
}

} // namespace platform
