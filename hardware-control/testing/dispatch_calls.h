// Automation calls for tests, by the member's row: the call's result, a failed call recorded as
// a test failure with the member's name and the error's text.
#pragma once

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <utility>

namespace mavik::test_support {

template <const platform::MemberInfo& M, class... A>
platform::Variant CallMember(const platform::ComPtr<platform::IDispatch>& object, A&&... args) {
    auto result = platform::callByName(object, M.name, platform::Variant(std::forward<A>(args))...);
    EXPECT_TRUE(result.ok()) << M.name << ": " << (result ? "" : result.error().message);
    return result ? *result : platform::Variant();
}

} // namespace mavik::test_support
