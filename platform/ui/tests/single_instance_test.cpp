// Tests of the one-copy rule: a second copy is told so and reaches the first, and the rule ends
// with the first copy.
#include <platform/ui/single_instance.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace platform {
namespace {

// Builds several holders of the rule within one process: a second holder of a name triggers the
// callback of the first, a different name is unaffected, and the name is free again once its first
// holder is destroyed. The runtime directory points to a temporary one for the whole run and is
// put back at the end.
TEST(SingleInstance, SecondCopyReachesTheFirstAndTheRuleEndsWithIt) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    // Copied before setenv, because the pointer from getenv may not survive a change of the
    // variable.
    const std::string saved = before ? before : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1);

    int activations = 0;
    {
        auto first = std::make_unique<SingleInstance>("copy-test", [&] { ++activations; });
        ASSERT_EQ(first->role(), SingleInstance::Role::First) << first->problem();
        {
            SingleInstance second("copy-test",
                                  [] { ADD_FAILURE() << "a second copy is not asked"; });
            EXPECT_EQ(second.role(), SingleInstance::Role::Second);
            EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 20000));
        }
        SingleInstance other("other-program", {});
        EXPECT_EQ(other.role(), SingleInstance::Role::First) << "each name has its own rule";
        // Destroyed before `next` is built; otherwise `next` would meet a living holder.
        first.reset();
        SingleInstance next("copy-test", {});
        EXPECT_EQ(next.role(), SingleInstance::Role::First);
    }
    EXPECT_EQ(activations, 1);
    if (before)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace platform
