// Shared pieces of the toolkit's tests: a registered dialog description with a bound field, its
// slider and spin, and a clean box log and preset list per test.
#pragma once

#include <data-server/ui/extended_dialog.h>

#include <platform/ui/dialog_template.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

namespace ostra::testing {

constexpr int kFieldDialog = 7100;
constexpr unsigned kEdit = 100, kSlider = 101, kSpin = 102, kOtherEdit = 103;

inline void registerFieldDialog() {
    using namespace platform;
    DialogTemplate t;
    t.cx = 200;
    t.cy = 100;
    t.title = "Field dialog";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    t.items = {
        {kEditClass, "", int(kEdit), 5, 5, 50, 12, visible, 0, {}},
        {kTrackbarClass, "", int(kSlider), 60, 5, 80, 15, visible, 0, {}},
        {kUpDownClass, "", int(kSpin), 145, 5, 10, 14, visible, 0, {}},
        {kEditClass, "", int(kOtherEdit), 5, 25, 50, 12, visible, 0, {}},
        {kButtonClass, "&Apply", int(kIdApply), 5, 80, 40, 14, visible, 0, {}},
        {kButtonClass, "OK", int(kIdOk), 50, 80, 40, 14, visible | BS_DEFPUSHBUTTON, 0, {}},
    };
    registerDialogTemplate(kFieldDialog, t);
}

// Clears the box log and the preset answers around each test.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Boxes answer from presets; tests of real modal runs switch this off for a while.
        platform::setNonInteractive(true);
        platform::clearPresets();
        platform::clearDialogLog();
        registerFieldDialog();
    }
    void TearDown() override {
        platform::clearPresets();
        platform::setNonInteractive(true);
    }
    static std::vector<std::string> boxTexts() {
        std::vector<std::string> texts;
        for (const auto& entry : platform::dialogLog())
            texts.push_back(entry.text);
        return texts;
    }
};

} // namespace ostra::testing
