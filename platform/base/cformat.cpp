// C-locale formatting and strict parsing.
#include <platform/base/cformat.h>

#include <platform/base/strings.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <vector>

namespace platform {

namespace {

// Created once and never freed: it lives as long as the process.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Switches the calling thread to the C locale for its lifetime; other threads are untouched.
class ScopedCLocale {
public:
    ScopedCLocale() : m_previous(cLocale() ? uselocale(cLocale()) : nullptr) {}
    ~ScopedCLocale() {
        if (m_previous)
            uselocale(m_previous);
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

bool cformatIsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the decimal-number grammar: [sign] digits [. digits] [e [sign] digits], at least one
// mantissa digit. from_chars alone would also take "inf", "nan" and refuse a leading '+'.
bool isDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && cformatIsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && cformatIsDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && cformatIsDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

template <class Int>
std::optional<Int> parseInteger(std::string_view text, int base) {
    if (base < 2 || base > 36)
        return std::nullopt;
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (base == 16 && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.remove_prefix(2);
    if (s.empty() || s[0] == '+' || s[0] == '-')
        return std::nullopt;
    // Parse the magnitude unsigned so that the most negative value is accepted.
    using Unsigned = std::make_unsigned_t<Int>;
    Unsigned magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    const Unsigned limit = static_cast<Unsigned>(std::numeric_limits<Int>::max());
    if (!negative) {
        if (magnitude > limit)
            return std::nullopt;
        return static_cast<Int>(magnitude);
    }
    if (magnitude > limit + 1)
        return std::nullopt;
    if (magnitude == limit + 1)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(-static_cast<Int>(magnitude));
}

} // namespace

std::string formatCv(const char* fmt, va_list args) {
    ScopedCLocale scoped;
    va_list probe;
    va_copy(probe, args);
    char small[256];
    const int needed = std::vsnprintf(small, sizeof small, fmt, probe);
    va_end(probe);
    if (needed < 0)
        return std::string();
    if (static_cast<std::size_t>(needed) < sizeof small)
        return std::string(small, static_cast<std::size_t>(needed));
    std::vector<char> big(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), static_cast<std::size_t>(needed));
}

std::string formatC(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = formatCv(fmt, args);
    va_end(args);
    return out;
}

DecimalRead readDecimal(std::string_view text, double& value) {
    std::string_view s = trim(text);
    if (!isDecimalNumber(s))
        return DecimalRead::NotANumber;
    if (s[0] == '+')
        s.remove_prefix(1);
    double parsed = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (ec == std::errc() && end == s.data() + s.size()) {
        value = parsed;
        return DecimalRead::Ok;
    }
    if (ec != std::errc::result_out_of_range)
        return DecimalRead::NotANumber;
    // from_chars leaves the value unset when it is out of range; strtod tells an overflow
    // (infinity) from an underflow (zero or the nearest denormal).
    const std::string copy(s);
    ScopedCLocale scoped;
    const double nearest = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(nearest))
        return DecimalRead::Overflow;
    value = nearest;
    return DecimalRead::Ok;
}

std::optional<double> parseDouble(std::string_view text) {
    double value = 0;
    if (readDecimal(text, value) != DecimalRead::Ok)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseInt32(std::string_view text, int base) {
    return parseInteger<std::int32_t>(text, base);
}

std::optional<std::int64_t> parseInt64(std::string_view text, int base) {
    return parseInteger<std::int64_t>(text, base);
}

std::string formatDoubleRoundTrip(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return formatC("%.17g", value);
    return std::string(buffer, end);
}

} // namespace platform
