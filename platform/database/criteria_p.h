// Find criteria: parsed into an expression tree and evaluated on the values of a row, so
// that no text of a criterion ever becomes SQL.
#pragma once

#include <platform/base/result.h>
#include <platform/database/value.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform::internal {

struct CriteriaNode;

class Criteria {
public:
    // Syntax errors give 3075 with the criteria and the offending position.
    static Expected<Criteria> parse(std::string_view text);

    Criteria(Criteria&&) noexcept;
    Criteria& operator=(Criteria&&) noexcept;
    ~Criteria();

    // Resolves the field names to row positions; 3265 naming an unknown field.
    Status resolveFields(const std::function<int(std::string_view)>& fieldIndex);

    // True when the row satisfies the criteria; a comparison with Null is not satisfied.
    bool matches(std::span<const Value> row) const;

private:
    explicit Criteria(std::unique_ptr<CriteriaNode> root);
    std::unique_ptr<CriteriaNode> m_root;
};

// Jet's LIKE: * any run, ? one character, # one digit, [abc] [a-z] [!abc] a set; letters
// compare without regard to case.
bool likeMatches(std::string_view text, std::string_view pattern);

// -1, 0, 1 comparing ASCII letters without regard to case (as SQLite's NOCASE does).
int compareNoCase(std::string_view a, std::string_view b);

// Days since 30 December 1899 for a calendar date and time (proleptic Gregorian).
double oleDateOf(int year, int month, int day, int hour, int minute, int second);

} // namespace platform::internal
