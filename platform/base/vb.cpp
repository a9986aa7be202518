// VB runtime conversions in the C locale.
#include <platform/base/vb.h>

#include <platform/base/cformat.h>
#include <platform/base/oledate.h>
#include <platform/base/strings.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::vb {

namespace {

Error overflow() {
    return Error{kErrOverflow, "Overflow"};
}

bool vbIsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isValSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// "&H..." / "&O...": the digits after the prefix, given as an Integer when they fit in 16 bits
// and as a Long when they fit in 32, as VB's literals are typed.
double valRadix(std::string_view digits, int base, std::size_t integerDigits) {
    std::uint64_t value = 0;
    std::size_t count = 0;
    for (char c : digits) {
        const int d = digitValue(c);
        if (d >= base)
            break;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        ++count;
        if (value > 0xFFFFFFFFull)
            return static_cast<double>(value); // beyond a Long: no wrap-around to make up
    }
    if (count <= integerDigits && value <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// Value printed with 15 significant digits as C's %g does, with VB's "E" in the exponent.
std::string fifteenDigits(double value) {
    std::string text = formatC("%.15g", value);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

// --- Format ---------------------------------------------------------------------------------

// A user pattern, section by section.
struct NumberPattern {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;
    bool grouping = false;
    bool decimalPoint = false;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
    bool percent = false;
    bool hasDigits = false;
};

// Splits at ';' outside quotes and escapes.
std::vector<std::string> splitSections(std::string_view pattern) {
    std::vector<std::string> sections(1);
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        if (!quoted && c == '\\' && i + 1 < pattern.size()) {
            sections.back() += c;
            sections.back() += pattern[++i];
            continue;
        }
        if (!quoted && c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

NumberPattern parsePattern(std::string_view text) {
    NumberPattern p;
    bool afterPoint = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& literalTarget = p.hasDigits ? p.suffix : p.prefix;
        if (c == '"') {
            const std::size_t end = text.find('"', i + 1);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            literalTarget += text.substr(i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        if (c == '\\' && i + 1 < text.size()) {
            literalTarget += text[++i];
            continue;
        }
        if (c == '0' || c == '#') {
            p.hasDigits = true;
            if (!afterPoint) {
                if (c == '0')
                    ++p.minIntegerDigits;
            } else if (c == '0') {
                // A "0" after a "#" still forces every decimal before it.
                p.requiredDecimals += p.optionalDecimals + 1;
                p.optionalDecimals = 0;
            } else {
                ++p.optionalDecimals;
            }
            continue;
        }
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            p.decimalPoint = true;
            p.hasDigits = true;
            continue;
        }
        if (c == ',' && p.hasDigits && !afterPoint) {
            p.grouping = true;
            continue;
        }
        if (c == '%')
            p.percent = true;
        literalTarget += c;
    }
    return p;
}

// The digits of |value| rounded half away from zero at `decimals` places: integer part and
// exactly `decimals` fraction digits. The value is first taken to 15 significant digits, as
// VB does, so 2.675 rounds to 2.68 although its binary value lies just below. The value is
// taken times 10^powerOfTen, shifted in decimal so that a percentage of the largest doubles
// still has its digits.
void roundedDigits(double value, int powerOfTen, int decimals, std::string& integerPart,
                   std::string& fraction) {
    const std::string sci = formatC("%.14e", std::fabs(value)); // d.dddddddddddddde+XX
    std::string mantissa;
    mantissa += sci[0];
    mantissa += sci.substr(2, 14);
    const int exponent = std::atoi(sci.c_str() + sci.find('e') + 1) + (value == 0 ? 0 : powerOfTen);
    // All digits with the point after position pointPos.
    std::string digits;
    int pointPos = exponent + 1;
    if (pointPos <= 0) {
        digits.assign(static_cast<std::size_t>(1 - pointPos), '0');
        digits += mantissa;
        pointPos = 1;
    } else {
        digits = mantissa;
    }
    const std::size_t keep = static_cast<std::size_t>(pointPos + decimals);
    if (digits.size() < keep + 1)
        digits.resize(keep + 1, '0');
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        std::size_t i = keep;
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        if (i == 0 && digits[0] == '0' && keep > 0 &&
            digits.find_first_not_of('0') == std::string::npos) {
            digits.insert(digits.begin(), '1');
            ++pointPos;
        }
    }
    integerPart = digits.substr(0, static_cast<std::size_t>(pointPos));
    fraction = digits.substr(static_cast<std::size_t>(pointPos));
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// Formats |value| by the pattern; `negative` asks for a leading minus sign.
std::string applyPattern(double value, const NumberPattern& p, bool negative) {
    if (!p.hasDigits)
        return (negative ? "-" : "") + p.prefix + p.suffix;
    const int decimals = p.requiredDecimals + p.optionalDecimals;
    std::string integerPart;
    std::string fraction;
    roundedDigits(value, p.percent ? 2 : 0, decimals, integerPart, fraction);

    // Optional decimals are dropped from the right while they are zero.
    std::size_t fractionLength = fraction.size();
    while (fractionLength > static_cast<std::size_t>(p.requiredDecimals) &&
           fraction[fractionLength - 1] == '0')
        --fractionLength;
    fraction.resize(fractionLength);

    const std::size_t firstSignificant = integerPart.find_first_not_of('0');
    integerPart = firstSignificant == std::string::npos ? std::string()
                                                        : integerPart.substr(firstSignificant);
    if (integerPart.size() < static_cast<std::size_t>(p.minIntegerDigits))
        integerPart.insert(0, static_cast<std::size_t>(p.minIntegerDigits) - integerPart.size(),
                           '0');
    if (p.grouping)
        integerPart = groupThousands(integerPart);

    // A value that rounds to zero shows no minus sign: "-0.00" would read as a value.
    const bool allZero = firstSignificant == std::string::npos &&
                         fraction.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (negative && !allZero)
        out += '-';
    out += p.prefix;
    out += integerPart;
    // The point stays even when no decimal follows ("###0.##" of 3 is "3."): VB writes it so,
    // and texts built from such formats (file names, labels) depend on it.
    if (p.decimalPoint)
        out += '.';
    out += fraction;
    out += p.suffix;
    return out;
}

std::string formatNamed(double value, std::string_view name, bool& known) {
    known = true;
    if (equalsNoCase(name, "General Number"))
        return CStr(value);
    if (equalsNoCase(name, "Fixed"))
        return applyPattern(value, parsePattern("0.00"), value < 0);
    if (equalsNoCase(name, "Standard"))
        return applyPattern(value, parsePattern("#,##0.00"), value < 0);
    if (equalsNoCase(name, "Percent"))
        return applyPattern(value, parsePattern("0.00%"), value < 0);
    known = false;
    return std::string();
}

} // namespace

double bankersRound(double value) {
    if (!std::isfinite(value))
        return value;
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    if (diff < 0.5)
        return floorValue;
    if (diff > 0.5)
        return floorValue + 1.0;
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

Expected<std::int16_t> CInt(double value) {
    const double rounded = bankersRound(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return overflow();
    return static_cast<std::int16_t>(rounded);
}

Expected<std::int32_t> CLng(double value) {
    const double rounded = bankersRound(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        return overflow();
    return static_cast<std::int32_t>(rounded);
}

namespace {

// Val's number, and whether it was too large for a double (then it is infinity of its sign).
double readVal(std::string_view text, bool& tooLarge) {
    tooLarge = false;
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (!isValSkipped(c))
            s += c;
    }
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return valRadix(std::string_view(s).substr(2), 16, 4);
        if (s[1] == 'O' || s[1] == 'o')
            return valRadix(std::string_view(s).substr(2), 8, 6);
        return 0.0;
    }
    // The longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    std::size_t mantissaDigits = 0;
    while (i < s.size() && vbIsDigit(s[i])) {
        number += s[i++];
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && vbIsDigit(s[i])) {
            number += s[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        const std::size_t digitsStart = j;
        while (j < s.size() && vbIsDigit(s[j]))
            exponent += s[j++];
        if (j > digitsStart)
            number += exponent;
    }
    if (number.back() == '.')
        number += '0';
    if (number.front() == '.' || ((number[0] == '+' || number[0] == '-') && number[1] == '.'))
        number.insert(number.front() == '.' ? 0 : 1, 1, '0');
    double value = 0.0;
    if (readDecimal(number, value) == DecimalRead::Ok)
        return value;
    // The text was built to the grammar, so only its size can fail.
    tooLarge = true;
    return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
}

} // namespace

Expected<double> ValChecked(std::string_view text) {
    bool tooLarge = false;
    const double value = readVal(text, tooLarge);
    if (tooLarge)
        return overflow();
    return value;
}

double Val(std::string_view text) {
    bool tooLarge = false;
    return readVal(text, tooLarge);
}

std::string CStr(double value) {
    if (value == 0.0)
        return "0"; // also for -0.0, which VB never shows with a sign
    return fifteenDigits(value);
}

std::string Str(double value) {
    std::string text = CStr(value);
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t digitsStart = negative ? 1 : 0;
    if (text.size() > digitsStart + 1 && text[digitsStart] == '0' && text[digitsStart + 1] == '.')
        text.erase(digitsStart, 1);
    return negative ? text : " " + text;
}

std::string Format(double value, std::string_view pattern) {
    if (!std::isfinite(value))
        return formatC("%g", value);
    if (pattern.empty())
        return CStr(value);
    bool known = false;
    std::string named = formatNamed(value, pattern, known);
    if (known)
        return named;

    const std::vector<std::string> sections = splitSections(pattern);
    // With a negative section the sign is the pattern's business; an empty section falls back
    // to the first one.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        return applyPattern(value, parsePattern(sections[1]), false);
    if (value == 0 && sections.size() >= 3 && !sections[2].empty())
        return applyPattern(value, parsePattern(sections[2]), false);
    return applyPattern(value, parsePattern(sections[0]), value < 0);
}

std::string FormatTime(double oleDate, std::string_view pattern) {
    if (equalsNoCase(pattern, "Short Time"))
        pattern = "hh:nn";
    else if (equalsNoCase(pattern, "Long Time"))
        pattern = "hh:nn:ss";
    const CalendarTime t = calendarFromOleDate(oleDate);
    const bool twelveHour = toUpperAscii(pattern).find("AM/PM") != std::string::npos;

    auto run = [&](std::size_t i) {
        std::size_t n = 1;
        while (i + n < pattern.size() && toLowerAscii(pattern[i + n]) == toLowerAscii(pattern[i]))
            ++n;
        return n;
    };
    auto number = [](int v, std::size_t width) { return formatC(width >= 2 ? "%02d" : "%d", v); };
    // Whether the next date/time letter after position i is an 's' (then "m" means minutes).
    auto secondsFollow = [&](std::size_t i) {
        for (; i < pattern.size(); ++i) {
            const char c = toLowerAscii(pattern[i]);
            if (c == 's')
                return true;
            if (c == 'h' || c == 'n' || c == 'm' || c == 'd' || c == 'y')
                return false;
        }
        return false;
    };

    std::string out;
    bool lastWasHour = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const char lower = toLowerAscii(c);
        if (c == '"') {
            const std::size_t end = pattern.find('"', i + 1);
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out += pattern.substr(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (startsWithNoCase(pattern.substr(i), "AM/PM")) {
            const bool am = t.hour < 12;
            const bool upper = c == 'A';
            out += am ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            continue;
        }
        const std::size_t n = run(i);
        switch (lower) {
        case 'h': {
            int hour = t.hour;
            if (twelveHour) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += number(hour, n);
            lastWasHour = true;
            i += n;
            continue;
        }
        case 'n':
            out += number(t.minute, n);
            break;
        case 'm':
            if (lastWasHour || secondsFollow(i + n))
                out += number(t.minute, n);
            else
                out += number(t.month, n);
            break;
        case 's':
            out += number(t.second, n);
            break;
        case 'd':
            out += number(t.day, n);
            break;
        case 'y':
            out += n >= 3 ? formatC("%04d", t.year) : formatC("%02d", t.year % 100);
            break;
        default:
            out.append(pattern.substr(i, n));
            i += n;
            continue; // literals do not end an hour's claim on a following "m"
        }
        lastWasHour = false;
        i += n;
    }
    return out;
}

} // namespace platform::vb
