// Tests of the result types and the compiled-in version.
#include <platform/base/result.h>
#include <platform/base/version.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

platform::Expected<int> halve(int n) {
    // Comparing with 0 also catches negative odd numbers, whose remainder is -1 in C++.
    if (n % 2 != 0)
        return platform::Error{22, "odd number " + std::to_string(n)};
    return n / 2;
}

TEST(Result, ExpectedCarriesValueOrError) {
    auto good = halve(8);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 4);

    auto bad = halve(7);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().code, 22);
    EXPECT_EQ(bad.error().message, "odd number 7");
    EXPECT_EQ(bad.valueOr(-1), -1);
    // The error's code must survive the step from Expected to Status.
    EXPECT_EQ(bad.status().code(), 22);
}

TEST(Result, StatusDefaultsToSuccess) {
    platform::Status s;
    // A default-made Status counts as success with code 0.
    EXPECT_TRUE(s.ok());
    EXPECT_EQ(s.code(), 0);
    auto f = platform::Status::failure(5, "disk full");
    EXPECT_FALSE(f.ok());
    EXPECT_EQ(f.error().message, "disk full");
}

// The literal has to change together with the project's version.
TEST(Version, IsTheProjectVersion) {
    EXPECT_STREQ(platform::suiteVersion(), "1.0.0");
}

} // namespace
