// Runs calls that must fail: each reports its error text once, and its quiet twin shows nothing.
#pragma once

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

namespace ostra::testing {

struct Refusal {
    const char* what;
    std::function<bool(bool quiet)> call;
};

inline void ExpectRefusals(const RegisteredFakeHost& app, std::span<const Refusal> cases,
                           const std::string& text) {
    for (const auto& c : cases) {
        const std::size_t before = app.host.boxes().size();
        EXPECT_FALSE(c.call(false)) << c.what;
        ASSERT_EQ(app.host.boxes().size(), before + 1) << c.what;
        EXPECT_EQ(app.host.boxes().back().text, text) << c.what;
        EXPECT_FALSE(c.call(true)) << c.what;
        EXPECT_EQ(app.host.boxes().size(), before + 1) << c.what << ": quiet shows nothing";
    }
}

} // namespace ostra::testing
