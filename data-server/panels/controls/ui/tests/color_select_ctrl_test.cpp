// The single colour control: its swatch gives way in a low window, and a colour chosen in its
// drop-down reaches the bar under the control's id.
#include <data-server/panels/controls/ui/color_select_ctrl.h>

#include <data-server/panels/controls/ui/color_list_popup.h>
#include <data-server/panels/controls/ui/toolbar_button.h>

#include "fake_color_pipes.h"
#include "strip_fixture.h"

namespace ostra {
namespace {

using testing::Press;
using testing::Release;
using testing::WaitFor;

constexpr unsigned kControlId = 1243;

// The control is deleted in TearDown while the bar still stands, and the QPointer turns null if
// something else destroys it first, so it cannot be deleted twice.
class ColorControl : public testing::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        control = new CColorSelectCtrl;
        // The fake list is joined before Create, so the control already has its five colours when
        // its window is made.
        control->ColorListPipe().SetPeer(&colors);
        control->SetLabel("Low");
        control->SetColor(0x0000FF);
        ASSERT_TRUE(control->Create(kControlId, bar, nullptr));
        control->CalcSize(natural);
    }
    void TearDown() override {
        delete control.data();
        StripTest::TearDown();
    }
    testing::FakeColorList colors;
    QPointer<CColorSelectCtrl> control;
    QRect natural;
};

// Height is taken from the swatch first: 6 pixels less leaves 20 - 6 = 14. Taking 40 would give
// -20, so the floor of 4 holds. SwatchRect is 2 pixels lower than the swatch, hence 18, 12, 2 and
// 2.
TEST_F(ColorControl, LowWindowShrinksTheSwatchToNoLessThanFour) {
    const int label = platform::MeasureTextExtent(ButtonLabelFont(), "Low").height();
    EXPECT_EQ(natural.height(), 20 + label + 8);
    struct Case {
        int shorter;
        int swatch;
    };
    for (const Case& c : {Case{0, 20}, Case{6, 14}, Case{16, 4}, Case{40, 4}}) {
        control->setGeometry(10, 10, natural.width(), natural.height() - c.shorter);
        EXPECT_EQ(control->SwatchRect().height(), c.swatch - 2) << c.shorter;
        EXPECT_EQ(control->SwatchRect().top(), 4);
    }
}

TEST_F(ColorControl, ChosenColourReachesTheBarUnderTheControlId) {
    control->setGeometry(natural.translated(10, 10));
    Press(control, QPoint(10, 10));
    // The list opens at mouse-down, so it is fetched before the release, which leaves it open for
    // the click that follows.
    auto* list = static_cast<CColorListPopup*>(control->GetOpenPopupWindow());
    ASSERT_NE(list, nullptr);
    Release(control, QPoint(10, 10));
    // Item 2 is the fake list's third colour, 0x00FF00.
    const QPoint green = list->ItemRect(2).center();
    Press(list, green);
    Release(list, green);
    EXPECT_EQ(control->Color(), 0x00FF00);
    // The control's colour changes at once, but the command reaches the bar through the event loop
    // and has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return !bar->commands.empty(); }));
    EXPECT_EQ(BarCommandIds(), std::vector<unsigned>{kControlId});
}

} // namespace
} // namespace ostra
