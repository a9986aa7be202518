// Tests of the find-criteria parser, LIKE patterns and the error-number table.
#include <platform/database/criteria_p.h>
#include <platform/database/jet_errors.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform::internal {
namespace {

// Checks the LIKE matcher, the criteria parser and evaluator, the date conversion and the error
// table. The pattern tests compare likeMatches with fixed cases, with a simple recursive matcher
// over many short inputs, and with long inputs that punish backtracking. The criteria tests follow
// the order a caller needs: parse the text, resolve field names to positions, then match rows of
// values.
TEST(LikeTest, WildcardsFollowTheEngineAndIgnoreCase) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Plan 10x", "plan*", true},
        {"Plan 10x", "*10X", true},
        {"Plan 10x", "*an*0*", true},
        {"Plan 10x", "Plan ##x", true},
        {"Plan 1ax", "Plan ##x", false},
        {"Plan", "Pla?", true},
        {"Plan", "Pl?", false},
        {"Plän", "Pl?n", true},
        {"b", "[a-c]", true},
        {"d", "[a-c]", false},
        {"d", "[!a-c]", true},
        {"*", "[*]", true},
        {"a*b", "a[*]b", true},
        {"axb", "a[*]b", false},
        {"", "*", true},
        {"", "?", false},
        {"[x", "[x", true},
        {"]", "[]]", true},   // a ']' first in a set is one of its characters
        {"[]", "[]", true},   // and a set that never closes is literal text
        {"a]", "[!]]", true}, // "[!]" takes any one character, then "]" itself
        {"abc", "abc*d", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(likeMatches(c.text, c.pattern), c.matches) << c.text << " LIKE " << c.pattern;
}

// A plain recursive matcher for '*', '?' and letters, to check the real one against.
bool oracleLike(std::string_view text, std::string_view pattern) {
    if (pattern.empty())
        return text.empty();
    // A star either matches nothing and is dropped, or takes one character and stays for the rest.
    // This doubles the work at many steps, which is affordable only because the inputs compared
    // are very short.
    if (pattern[0] == '*')
        return oracleLike(text, pattern.substr(1)) ||
               (!text.empty() && oracleLike(text.substr(1), pattern));
    if (text.empty())
        return false;
    return (pattern[0] == '?' || pattern[0] == text[0]) &&
           oracleLike(text.substr(1), pattern.substr(1));
}

// Lists the words over the alphabet up to maxLength, shortest first, starting from the empty word.
// For "ab" and 2 it gives "", a, b, aa, ab, ba, bb.
std::vector<std::string> allWords(std::string_view alphabet, std::size_t maxLength) {
    std::vector<std::string> words{""};
    // The vector grows while it is walked, so the loop uses an index: push_back may reallocate and
    // would invalidate iterators. Words of full length are not extended, which is what ends the
    // loop.
    for (std::size_t start = 0; start < words.size(); ++start) {
        if (words[start].size() == maxLength)
            continue;
        for (char c : alphabet)
            words.push_back(words[start] + c);
    }
    return words;
}

TEST(LikeTest, AgreesWithAPlainMatcherOnEveryShortTextAndPattern) {
    const auto texts = allWords("ab", 5);
    // 341 patterns against 63 texts, about 21,500 pairs. The oracle compares case exactly, which
    // makes no difference here because both alphabets hold lower-case letters only.
    for (const auto& pattern : allWords("ab*?", 4)) {
        for (const auto& text : texts)
            ASSERT_EQ(likeMatches(text, pattern), oracleLike(text, pattern))
                << text << " LIKE " << pattern;
    }
}

TEST(LikeTest, ManyStarsAgainstALongTextFinishQuickly) {
    // Trying every split for every '*' would take longer than the test may run.
    std::string pattern;
    for (int i = 0; i < 40; ++i)
        pattern += "*a";
    const std::string text(20000, 'a');
    // The text has no 'b', so the match can fail only after the forty "*a" parts have found their
    // places. Appending one 'b' makes it succeed.
    EXPECT_FALSE(likeMatches(text, pattern + "*b"));
    EXPECT_TRUE(likeMatches(text + "b", pattern + "*b"));
    EXPECT_FALSE(likeMatches(text, pattern + "[!a]"));
}

// "[A] = 1" inside `depth` levels of the opening and closing texts.
std::string nested(std::string_view open, std::string_view close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += "[A] = 1";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(CriteriaTest, NestingDeeperThanTheLimitIsASyntaxError) {
    for (const std::string& text : {nested("(", ")", 4000), nested("NOT ", "", 4000)}) {
        auto c = Criteria::parse(text);
        ASSERT_FALSE(c);
        EXPECT_EQ(c.error().code, kJetSyntaxError);
        // The word "levels" tells the depth error from other syntax errors, which share its code;
        // the parenthesised text is otherwise well formed.
        EXPECT_NE(c.error().message.find("levels"), std::string::npos) << c.error().message;
    }
    // Moderate nesting has to stay accepted: 150 parentheses, or 90 pairs of NOT and a
    // parenthesis, which open 180 constructs in all.
    EXPECT_TRUE(Criteria::parse(nested("(", ")", 150)));
    EXPECT_TRUE(Criteria::parse(nested("NOT (", ")", 90)));
}

TEST(CriteriaTest, LongRunsOfOrAndAndEvaluateWithoutDepth) {
    std::string anyOf = "[A] = 0";
    std::string noneOf = "[A] <> 0";
    // Builds 100,000 comparisons in one flat chain, for the values 0 to 99999. A parser or
    // evaluator that recursed once per term would risk exhausting the stack.
    for (int i = 1; i < 100000; ++i) {
        anyOf += " OR [A] = " + std::to_string(i);
        noneOf += " AND [A] <> " + std::to_string(i);
    }
    auto any = Criteria::parse(anyOf);
    auto none = Criteria::parse(noneOf);
    ASSERT_TRUE(any && none);
    // Resolves whatever name it is given to position 0, the one value in each row below.
    const auto firstField = [](std::string_view) { return 0; };
    ASSERT_TRUE(any->resolveFields(firstField));
    ASSERT_TRUE(none->resolveFields(firstField));
    // 99999 equals the last term, so the OR chain has to be followed to its end; 100000 lies just
    // outside and reverses both results.
    for (const auto& [a, inRange] : {std::pair{99999, true}, std::pair{100000, false}}) {
        const std::vector<Value> row{Value(a)};
        EXPECT_EQ(any->matches(row), inRange) << a;
        EXPECT_EQ(none->matches(row), !inRange) << a;
    }
    // With Null each comparison is unknown, so neither chain matches, although for a number
    // exactly one of the two does.
    const std::vector<Value> nullRow{Value()};
    EXPECT_FALSE(any->matches(nullRow));
    EXPECT_FALSE(none->matches(nullRow));
}

// Covers empty text, unclosed quotes, brackets and lists, missing operands, an impossible month,
// and text left over after a complete comparison. Each must be refused while parsing, before
// fields are resolved.
TEST(CriteriaTest, MalformedCriteriaAreSyntaxErrorsNamingThePosition) {
    for (const char* text : {"", "[Name] =", "[Name] = 'abc", "[Name = 'a'", "([A] = 1",
                             "[A] = 1 AND", "[A] LIKE", "[A] IS 5", "[A] = 1 2", "#2020-13-01#",
                             "[A] = 1; DROP TABLE x", "[A] ! 1", "NOT", "[A] IN (1, 2"}) {
        auto c = Criteria::parse(text);
        ASSERT_FALSE(c) << text;
        EXPECT_EQ(c.error().code, kJetSyntaxError) << text;
        EXPECT_NE(c.error().message.find("position"), std::string::npos) << c.error().message;
    }
}

TEST(CriteriaTest, EvaluatesOnRowValuesWithNullNeverMatching) {
    struct Case {
        const char* criteria;
        bool matches;
    } cases[] = {
        {"A = 'it''s'", true},
        {"[A] <> 'IT''S'", false},
        {"[B] = 5", false},     // Null compares as unknown
        {"NOT [B] = 5", false}, // and stays unknown when negated
        {"[B] IS NULL OR [C] = 5", true},
        {"[C] = '5'", true}, // a numeric text compares as a number
        {"[C] >= 4.5 AND [C] < 5.5", true},
        {"[C] = -5", false},
        {"[C] BETWEEN -1 AND 10", true},
        {"[D] = #2023-07-17 18:00#", true},
        {"[D] = #7/17/2023#", false},
        {"[D] > #7/17/2023#", true},
        {"[E]", true},
        {"NOT [E]", false},
        {"[A] LIKE 'IT*' AND ([C] = 1 OR [C] = 5)", true},
    };
    // The values stand for fields A to E in order. The date 45124.75 is 2023-07-17 at 18:00, so a
    // literal with the date alone, 45124.0, is smaller than it and not equal.
    std::vector<Value> row{Value("it's"), Value(), Value(5), Value::date(45124.75),
                           Value::yesNo(true)};
    // Turns a one-letter name into its position, "A" to 0 and "E" to 4, and gives -1 for other
    // names.
    auto fieldIndex = [](std::string_view name) {
        return name.size() == 1 && name[0] >= 'A' && name[0] <= 'E' ? name[0] - 'A' : -1;
    };
    for (const auto& c : cases) {
        auto parsed = Criteria::parse(c.criteria);
        ASSERT_TRUE(parsed) << c.criteria << ": " << parsed.error().message;
        ASSERT_TRUE(parsed->resolveFields(fieldIndex)) << c.criteria;
        EXPECT_EQ(parsed->matches(row), c.matches) << c.criteria;
    }
}

TEST(CriteriaTest, OleDatesCountDaysFromTheEndOf1899) {
    // Day 0 is 30 December 1899, so 1 January 1900 is 2.0. The time is a fraction of a day: 18
    // hours of 24 give the .75 below.
    EXPECT_EQ(oleDateOf(1899, 12, 30, 0, 0, 0), 0.0);
    EXPECT_EQ(oleDateOf(1900, 1, 1, 0, 0, 0), 2.0);
    EXPECT_EQ(oleDateOf(2023, 7, 17, 18, 0, 0), 45124.75);
}

TEST(JetErrorTest, TableIsAscendingUniqueAndEveryCodeHasAText) {
    std::set<int> seen;
    // Starting from 0 also requires the first code to be positive. Strictly ascending order
    // already rules out duplicates; the set checks uniqueness separately.
    int previous = 0;
    for (const auto& info : jetErrorTable()) {
        EXPECT_GT(info.code, previous) << info.code;
        EXPECT_TRUE(seen.insert(info.code).second) << info.code;
        EXPECT_FALSE(info.text.empty()) << info.code;
        previous = info.code;
    }
    EXPECT_EQ(jetErrorText(kJetNoCurrentRecord), "No current record.");
    // An empty detail text makes jetError fall back to the table's own text for the code.
    EXPECT_EQ(jetError(kJetNoSuchTable, "").message, jetErrorText(kJetNoSuchTable));
}

} // namespace
} // namespace platform::internal
