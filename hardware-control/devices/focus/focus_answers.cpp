// Reading the answers of the focus stands that are not plain numbers.
#include <hardware-control/devices/focus/focus_answers.h>

#include <cstdint>
#include <limits>

namespace mavik::focus_answer {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits as a number, saturated so that a long run cannot overflow.
std::int64_t digitsValue(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
    }
    return value;
}

std::optional<std::int64_t> signedNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (!isDigit(c))
            return std::nullopt;
    const std::int64_t value = digitsValue(text);
    return negative ? -value : value;
}
} // namespace

std::optional<std::int32_t> StatusWord(std::string_view answer) {
    if (answer.size() <= 2)
        return std::nullopt;
    std::string_view rest = answer.substr(2);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::size_t n = 0;
    while (n < rest.size() && isDigit(rest[n]))
        ++n;
    if (n == 0)
        return std::nullopt;
    const std::int64_t value = digitsValue(rest.substr(0, n));
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> FsPosition(std::string_view answer) {
    const std::size_t p = answer.find('P');
    if (p == std::string_view::npos)
        return std::nullopt;
    const std::string_view text = answer.substr(p + 1);
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || text.size() < dot + 3)
        return std::nullopt;
    const std::optional<std::int64_t> whole = signedNumber(text.substr(0, dot));
    const std::string_view fraction = text.substr(text.size() - 2);
    if (!whole || !isDigit(fraction[0]) || !isDigit(fraction[1]))
        return std::nullopt;
    const std::int64_t steps = -(*whole * 50 + digitsValue(fraction));
    if (steps < std::numeric_limits<std::int32_t>::min() ||
        steps > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(steps);
}

std::int32_t FsMotionWord(std::string_view answer) {
    std::int32_t word = 0;
    if (answer.find('M') != std::string_view::npos)
        word |= 1;
    for (std::size_t i = 0; i + 1 < answer.size(); ++i) {
        if (answer[i] != 'E')
            continue;
        if (answer[i + 1] == '+')
            word |= 2;
        if (answer[i + 1] == '-')
            word |= 4;
    }
    return word;
}

} // namespace mavik::focus_answer
