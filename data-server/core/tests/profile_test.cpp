// Tests of the data server's per-user settings in the registry.
#include <data-server/core/profile.h>

#include <data-server/core/heap_strings.h>
#include <data-server/core/safe_string.h>

#include "temp_folder.h"

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ostra {
namespace {

// Runs the profile functions against a registry store in a temporary folder, which SetUp installs
// and TearDown takes out again. The helpers store and stored reach the same section directly
// through the platform registry. A test can therefore plant text that the write functions would
// not produce, or see exactly what they wrote. Numbers are kept as strings, so reading them means
// parsing, then limiting, with the default for text that holds no number.
class Profile : public ::testing::Test {
protected:
    void SetUp() override { SetProfileStore(m_store); }
    void TearDown() override { SetProfileStore(nullptr); }

    void store(const char* key, const char* text) {
        auto section =
            platform::RegistryKey::open(m_store, platform::Hive::CurrentUser,
                                        "Software\\Vebo Halmo Moru GmbH\\Ostra\\Section", true);
        ASSERT_TRUE(section.ok());
        ASSERT_TRUE(section->setString(key, text).ok());
    }
    std::string stored(const char* key) {
        auto section =
            platform::RegistryKey::open(m_store, platform::Hive::CurrentUser,
                                        "Software\\Vebo Halmo Moru GmbH\\Ostra\\Section", false);
        // The two marker texts keep a missing section apart from a section that exists but lacks
        // the value.
        if (!section)
            return "<no key>";
        auto value = section->queryString(key);
        return value ? *value : "<no string>";
    }

    // Must stay declared before m_store, whose initialiser uses its path. Members are destroyed in
    // reverse order, so the fixture also lets go of the store before the folder.
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_folder.path());
};

TEST_F(Profile, LongsAreParsedThenClampedButDefaultsAreNot) {
    struct Case {
        const char* text; // null: no value
        std::int32_t defaultValue, minimum, maximum, expected;
    };
    // "abc" gives the default 7 although the maximum is 5. "  12xyz" gives 12, as leading blanks
    // and trailing letters are ignored. "99999999999" does not fit 32 bits and still ends at the
    // maximum of 100.
    const Case cases[] = {
        {"abc", 7, 0, 5, 7},
        {nullptr, -9, 0, 5, -9},
        {"500", 0, -100000, 100000, 500},
        {"-200000", 0, -100000, 100000, -100000},
        {"999", 0, 0, 100, 100},
        {"  12xyz", 0, 0, 100, 12},
        {"+3", 0, 0, 100, 3},
        {"99999999999", 0, 0, 100, 100},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A key of its own for each case, so that the case without a value cannot find one stored
        // by an earlier case.
        const std::string key = "Long" + std::to_string(n++);
        if (c.text)
            store(key.c_str(), c.text);
        EXPECT_EQ(GetProfileLong("Section", key.c_str(), c.defaultValue, c.minimum, c.maximum),
                  c.expected)
            << (c.text ? c.text : "(none)");
    }
}

TEST_F(Profile, NumbersAreStoredAsStrings) {
    EXPECT_TRUE(WriteProfileDouble("Section", "Half", 0.5, 3));
    EXPECT_EQ(stored("Half"), "0.500");
    EXPECT_DOUBLE_EQ(GetProfileDouble("Section", "Half", 9, 0, 1), 0.5);
    // The stored 0.5 lies below the minimum of 0.75 and is raised to it. The default 9 is not
    // used, because a number was found.
    EXPECT_DOUBLE_EQ(GetProfileDouble("Section", "Half", 9, 0.75, 1), 0.75);
    // 1e300 with two decimals needs 304 characters. The write is refused as a whole and no
    // shortened number is stored.
    EXPECT_FALSE(WriteProfileDouble("Section", "Huge", 1e300, 2)); // more than 49 characters
    EXPECT_EQ(stored("Huge"), "<no string>");
    EXPECT_TRUE(WriteProfileLong("Section", "Count", -42));
    EXPECT_EQ(stored("Count"), "-42");
    store("Real", "2.5e3 mm");
    EXPECT_DOUBLE_EQ(GetProfileDouble("Section", "Real", 0, 0, 1e9), 2500);
    store("Bad", "x1");
    EXPECT_DOUBLE_EQ(GetProfileDouble("Section", "Bad", -5, 0, 1), -5);
}

TEST_F(Profile, NoNumberGivesTheDefaultAndInfinitiesTheLimits) {
    struct Case {
        const char* text;
        double expected;
    };
    // Comparisons with NaN are false, so limits alone would not catch it, and it has to count as
    // no number. Infinities do have an order and end at the nearer limit.
    const Case cases[] = {
        {"nan", 7}, {"-NaN", 7}, {"nan(1)", 7}, {"inf", 100}, {"-infinity", -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store("Odd", c.text);
        EXPECT_EQ(GetProfileDouble("Section", "Odd", 7, -100, 100), c.expected);
    }
}

TEST_F(Profile, StringsFallBackToTheDefault) {
    CSafeString out;
    // The result tells whether a stored value was found. The output is filled either way, with the
    // default or, when none is given, with an empty text.
    EXPECT_FALSE(GetProfileStringValue(out, "Section", "Missing", "fallback"));
    EXPECT_STREQ(out, "fallback");
    EXPECT_FALSE(GetProfileStringValue(out, "Section", "Missing"));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(WriteProfileStringValue("Section", "Path", "C:\\data\\x"));
    EXPECT_TRUE(GetProfileStringValue(out, "Section", "Path", "fallback"));
    EXPECT_STREQ(out, "C:\\data\\x");
    char* copy = GetProfileStringAlloc("Section", "Path", nullptr);
    EXPECT_STREQ(copy, "C:\\data\\x");
    FreeString(copy);
    copy = GetProfileStringAlloc("Section", "Missing", "d");
    EXPECT_STREQ(copy, "d");
    FreeString(copy);
    EXPECT_FALSE(WriteProfileStringValue(nullptr, "k", "v"));
}

} // namespace
} // namespace ostra
