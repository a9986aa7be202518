// Recorded values as macro source.
#include <automation/object-model/common/macro_text.h>

#include <platform/base/cformat.h>

namespace kyr7vba {

namespace {

// Turns recorded values into source text that evaluates to the same value again. A string is cut
// into quoted runs and Chr(n) terms, joined by this operator. A double is printed in fixed form
// first and falls back to round-trip text with a rewritten exponent when the fixed form loses
// digits.
constexpr std::string_view kJoin = " & ";

bool IsControlCharacter(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the "< 0x20" test
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// "e-06" becomes "E-06" and "e+300" stays long: the language writes its exponents with a
// capital E, a sign and at least two digits.
std::string WithLanguageExponent(std::string text) {
    const auto e = text.find('e');
    if (e == std::string::npos)
        return text;
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    char sign = '+';
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        sign = exponent.front();
        exponent.erase(0, 1);
    }
    // "1e5" has no sign and one digit: the sign stays '+', the exponent is padded to "05", and the
    // result is "1E+05".
    if (exponent.size() < 2)
        exponent.insert(0, 2 - exponent.size(), '0');
    return mantissa + 'E' + sign + exponent;
}

} // namespace

std::string MacroStringLiteral(std::string_view text) {
    if (text.empty())
        return "\"\"";
    std::string out;
    bool inQuotes = false;
    for (const char c : text) {
        if (IsControlCharacter(c)) {
            // The open run must be closed before Chr, or the call would become part of the
            // literal.
            if (inQuotes) {
                out += '"';
                inQuotes = false;
            }
            if (!out.empty())
                out += kJoin;
            out += "Chr(" + std::to_string(static_cast<unsigned char>(c)) + ")";
            continue;
        }
        if (!inQuotes) {
            if (!out.empty())
                out += kJoin;
            out += '"';
            inQuotes = true;
        }
        out += c;
        if (c == '"')
            out += '"';
    }
    if (inQuotes)
        out += '"';
    return out;
}

std::string MacroNumberText(double value) {
    std::string fixed = platform::formatC("%lf", value);
    // "%lf" keeps six decimals: 0.00000448 prints as "0.000004", reads back different and takes
    // the exponent form, while 2.5 stays "2.500000".
    const auto readBack = platform::parseDouble(fixed);
    if (readBack && *readBack == value)
        return fixed;
    return WithLanguageExponent(platform::formatDoubleRoundTrip(value));
}

} // namespace kyr7vba
