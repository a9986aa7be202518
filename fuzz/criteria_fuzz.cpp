// Fuzz target: find criteria and LIKE patterns.
//
// Input: criteria text, parsed and evaluated on a few rows. When the input holds a NUL byte, the
// bytes before it are also matched against the bytes after it as a LIKE pattern.
#include "fuzz_check.h"

#include <platform/database/criteria_p.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace platform::internal;
using kyrfuzz::escaped;

// A pattern that matches exactly this text: every wildcard character in a set of its own.
std::string literalPattern(std::string_view text) {
    std::string pattern;
    for (const char c : text) {
        if (c == '*' || c == '?' || c == '#' || c == '[') {
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

void checkLike(std::string_view text, std::string_view pattern) {
    const std::string what = escaped(text) + " LIKE " + escaped(pattern);
    const bool matches = likeMatches(text, pattern);
    const std::string p(pattern);
    // Stars around a pattern only widen it.
    if (matches) {
        FUZZ_CHECK(likeMatches(text, "*" + p), what);
        FUZZ_CHECK(likeMatches(text, p + "*"), what);
    }
    FUZZ_CHECK(likeMatches(text, "*"), what);
    FUZZ_CHECK(likeMatches(text, literalPattern(text)), escaped(text));
    FUZZ_CHECK(likeMatches(pattern, literalPattern(pattern)), escaped(pattern));
}

void checkCriteria(std::string_view text) {
    auto criteria = Criteria::parse(text);
    if (!criteria) {
        FUZZ_CHECK(criteria.error().message.find("position") != std::string::npos,
                   escaped(text) + ": " + criteria.error().message);
        return;
    }
    // Field names resolve to one of three columns, or not at all.
    const auto status = criteria->resolveFields([](std::string_view name) {
        return name.empty() || name[0] == 'X' ? -1 : static_cast<int>(name.size() % 3);
    });
    if (!status)
        return;
    const std::vector<std::vector<platform::Value>> rows = {
        {platform::Value("it's"), platform::Value(), platform::Value(5)},
        {platform::Value(-2.5), platform::Value::yesNo(true), platform::Value::date(45124.75)},
        {platform::Value(), platform::Value(""), platform::Value(std::int32_t{-2147483647 - 1})},
    };
    for (const auto& row : rows)
        (void)criteria->matches(row);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = kyrfuzz::asText(data, size);
    const std::size_t nul = input.find('\0');
    if (nul != std::string_view::npos)
        checkLike(input.substr(0, nul), input.substr(nul + 1));
    checkCriteria(input);
    return 0;
}
