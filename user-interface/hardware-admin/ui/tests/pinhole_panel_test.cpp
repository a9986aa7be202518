// The pinhole panel's window offscreen over its model on fake hardware: what it draws after a
// choice, a person's drag of the diameter slider, and the prerequisites form of the adjustment
// answered with OK, with Cancel, and destroyed while the click waits for it.
#include <user-interface/hardware-admin/ui/pinhole_panel.h>

#include <user-interface/hardware-admin/tests/pinhole_panel_fixture.h>
#include <user-interface/hardware-admin/ui/tests/slider_drag.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/tests/cut_texts.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using Strings = std::vector<std::string>;
using test_support::V;

class PinholePanelWindowTest : public test_support::PinholePanelFixture {
protected:
    PinholePanelWindowTest() {
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        window.Refresh();
        window.show();
        Choose(1);
        log->clear();
    }
    ~PinholePanelWindowTest() override { platform::setNonInteractive(true); }

    // A click on "Adjust Automatically" with the prerequisites form shown to a person, who does
    // `answer` with it once it is open.
    void AdjustWith(const std::function<void(InfoPHA&)>& answer) {
        platform::setNonInteractive(false);
        QTimer::singleShot(50, &window, [this, answer] {
            InfoPHA* form = window.Prerequisites();
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isVisible());
            platform::setNonInteractive(true); // the boxes after it answer alone
            answer(*form);
        });
        QTest::mouseClick(window.BtnAdjust, Qt::LeftButton);
        platform::setNonInteractive(true);
    }
    bool AllEnabled() const {
        return window.BtnAdjust->isEnabled() && window.BtnSavePos->isEnabled() &&
               window.BtnMovePos->isEnabled() && window.BtnExcitation->isEnabled() &&
               window.ChkFastAdjust->isEnabled() && window.PhSld[0]->isEnabled() &&
               window.BtnAdjust->caption() == kAdjustCaption;
    }

    PinholePanel window{nullptr, panel, state};
};

TEST_F(PinholePanelWindowTest, TheChoiceIsDrawnAndADragMovesTheDiameterServo) {
    EXPECT_EQ(window.PhEdtFlt->text(), "LP505");
    EXPECT_EQ(window.PhEdtDiaPos->text(), "75.0");
    EXPECT_EQ(window.PhEdtAiry->text(), "1.23");
    EXPECT_EQ(window.EdtGain->text(), "1.2300E-04");
    EXPECT_EQ(window.PhEdObj->text(), "63x/1.40"); // the objective in place
    EXPECT_EQ(window.PhSta[0]->Text(), "ready");
    EXPECT_FALSE(window.Lines->isVisible());
    // The laser-line panel's heading is its own (laid out for its narrowest host).
    Strings cut = platform::testing::CutTexts(window);
    std::erase_if(cut, [](const std::string& text) { return text.starts_with("Laser Power"); });
    EXPECT_EQ(cut, Strings{});

    test_support::DragThumb(*window.PhSld[0], 0.9);
    const auto writes = Writes(pinholes[0]);
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_TRUE(writes[0].starts_with("lValue=")) << writes[0];
    EXPECT_EQ(window.PhSta[0]->Text(), "busy");
    Event("PH1", 880);
    EXPECT_EQ(window.PhSta[0]->Text(), "ready");
    EXPECT_EQ(window.PhSld[0]->value(), 880);
    EXPECT_EQ(Writes(pinholes[0]).size(), 1U);
}

TEST_F(PinholePanelWindowTest, ThePrerequisitesFormAnsweredOrDestroyed) {
    struct Row {
        const char* what;
        std::function<void(InfoPHA&)> answer;
        bool adjusted;
    };
    const std::vector<Row> rows{
        {"Cancel", [](InfoPHA& form) { form.CancelBtn->click(); }, false},
        {"destroyed", [this](InfoPHA&) { window.DestroyPrerequisites(); }, false},
        {"OK", [](InfoPHA& form) { form.OkBtn->click(); }, true},
    };
    // The host form's close button: off while the adjustment runs, on again at its end.
    Strings hostClose;
    window.SetHostControls([&](bool enabled) { hostClose.emplace_back(enabled ? "on" : "off"); },
                           {});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        backup = nullptr;
        platform::clearDialogLog();
        std::string text;
        AdjustWith([&](InfoPHA& form) {
            text = form.Txt->text().toStdString();
            row.answer(form);
        });
        EXPECT_EQ(text.substr(0, 25), "In Configuration Control\n");
        EXPECT_EQ(static_cast<bool>(backup), row.adjusted);
        EXPECT_TRUE(AllEnabled());
        // The library is not registered here: OK ends in the panel's own box.
        const auto boxes = platform::dialogLog();
        ASSERT_EQ(boxes.size(), row.adjusted ? 1U : 0U);
        if (row.adjusted) {
            EXPECT_EQ(boxes[0].text,
                      "Error by call for adjust DLL\n(Tolven.DLL not registered ?)\n\n");
        }
    }
    EXPECT_EQ(hostClose, (Strings{"off", "on"}));
    const std::string lines = PrerequisitesText();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\r'), 17);
}

} // namespace
} // namespace kyr710
