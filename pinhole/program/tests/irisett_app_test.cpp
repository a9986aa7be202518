// The switches that make irisett serve its class without a window, in any case and after either
// prefix; every other word opens the window.
#include <pinhole/program/irisett_app.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

TEST(IrisettSwitches, EmbeddingAndAutomationAfterEitherPrefixServeWithoutAWindow) {
    struct Row {
        const char* word;
        bool serves;
    };
    const Row rows[] = {
        {"-Automation", true},
        {"/Automation", true},
        {"-EMBEDDING", true},
        {"/embedding", true},
        {"Automation", false},
        {"-", false},
        {"-Auto", false},
        {"--Automation", false},
        {"-Automations", false},
        {"/register", false},
        {"", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsAutomationSwitch(row.word), row.serves) << '"' << row.word << '"';
}

} // namespace
} // namespace irisett
