// The module's window tests with boxes answered from presets: each test starts with no presets
// and an empty log, and reads the texts of the boxes a person would have seen.
#pragma once

#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fluctor::test_support {

class NonInteractiveTest : public ::testing::Test {
protected:
    NonInteractiveTest() {
        platform::setNonInteractive(true);
        platform::clearPresets();
        platform::clearDialogLog();
    }
    ~NonInteractiveTest() override {
        platform::clearPresets();
        platform::setNonInteractive(false);
    }
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& entry : platform::dialogLog())
            texts.push_back(entry.text);
        return texts;
    }
};

} // namespace fluctor::test_support
