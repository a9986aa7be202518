// The overlay bar's window: Text running its dialog with the frame hearing the text and selection
// commands inside the dialog's loop, Hide overlay locking the drawing buttons and hiding the
// colour window, a colour picked in the window, widths outside 1 ... 6 and a tall bar.
#include <data-server/panels/bars/ui/overlay_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>
#include <data-server/panels/controls/color_field_layout.h>
#include <data-server/panels/controls/ui/color_field_window.h>
#include <data-server/panels/controls/ui/qt_geometry.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

namespace ostra {
namespace {

namespace Ob = OverlayBarButton;

// A dialog that waits, in its modal loop, until the frame heard what it expects, then closes.
class FrameWatchingDialog final : public IOverlayTextDialog {
public:
    // `heard`: whether the frame heard what was expected before the dialog closed (the bar
    // frees the dialog when it closes).
    FrameWatchingDialog(std::function<bool()> done, bool ok, bool& heard)
        : m_done(std::move(done)), m_ok(ok), m_heard(heard) {}
    std::string GetText() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    LogFont GetFont() const override { return {}; }
    void SetFont(const LogFont&) override {}
    bool RunModal() override {
        m_heard = platform::testing::WaitProcessingEvents(m_done);
        return m_ok;
    }
    std::string text;

private:
    std::function<bool()> m_done;
    bool m_ok;
    bool& m_heard;
};

class OverlayBarWindow : public testing::BarWindowTest {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        bar.SetNotificationTarget([this](std::int32_t id, std::int32_t code) {
            frame.Record(id);
            codes.push_back(code);
        });
    }
    void TearDown() override {
        BarWindowTest::TearDown();
        SetProfileStore(nullptr);
    }
    // The bar's own commands queue behind the strips' as they do to an image window's frame.
    void ShowBar(int height = 700) {
        Show(overlay = new COverlayDialogBarWindow(bar), bar, height);
        bar.SetCommandTarget([this](std::int32_t id) {
            QMetaObject::invokeMethod(
                &frame, [this, id] { frame.Record(id); }, Qt::QueuedConnection);
        });
    }
    COverlayDialogBar bar;
    COverlayDialogBarWindow* overlay = nullptr;
    std::vector<int> codes;

private:
    testing::TempFolder m_folder;
};

TEST_F(OverlayBarWindow, TextSelectsTheSelectionToolAndTheFrameHearsBothInsideTheDialog) {
    ShowBar();
    EXPECT_EQ(window->Title(), "Overlay");
    Click(Ob::kRectangle);
    ASSERT_TRUE(Heard(1));
    bool made = false;
    bool heardInside = false;
    bar.SetTextDialogFactory([&]() -> std::unique_ptr<IOverlayTextDialog> {
        made = true;
        return std::make_unique<FrameWatchingDialog>([&] { return frame.commands.size() >= 3; },
                                                     false, heardInside);
    });
    Click(Ob::kText);
    // Cancel: the change notice follows the dialog.
    ASSERT_TRUE(Heard(4));
    ASSERT_TRUE(made);
    EXPECT_TRUE(heardInside) << "Text and the selection tool reach the frame meanwhile";
    EXPECT_EQ(frame.commands, (std::vector<int>{Ob::kRectangle, Ob::kText, Ob::kSelection, 4060}));
    EXPECT_EQ(codes, std::vector<int>{COverlayDialogBar::kTextChanged});
    EXPECT_TRUE(StripButton(Ob::kSelection).IsChecked());
    EXPECT_FALSE(StripButton(Ob::kRectangle).IsChecked());
}

TEST_F(OverlayBarWindow, HideOverlayLocksTheDrawingButtonsAndHidesTheColourWindow) {
    ShowBar();
    ASSERT_TRUE(overlay->ColorWindow()->isVisible());
    Click(Ob::kHide);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(bar.IsOverlayShown(), 0);
    for (const std::int32_t id : {Ob::kSelection, Ob::kPalette, Ob::kText, Ob::kDelete,
                                  Ob::kMeasure, Ob::kFirstWidth, Ob::kFirstWidth + 5})
        EXPECT_FALSE(StripButton(id).IsEnabled()) << id;
    for (const std::int32_t id :
         {Ob::kMultiDraw, Ob::kHide, Ob::kCutRoi, Ob::kUndoPasteRoi, Ob::kExtractRegion})
        EXPECT_TRUE(StripButton(id).IsEnabled()) << id;
    EXPECT_FALSE(overlay->ColorWindow()->isVisible());
    Click(Ob::kHide);
    ASSERT_TRUE(Heard(2));
    EXPECT_TRUE(StripButton(Ob::kLine).IsEnabled());
    EXPECT_TRUE(overlay->ColorWindow()->isVisible());
}

TEST_F(OverlayBarWindow, AColourPickedInTheWindowIsTheBarsColourWhenTheFrameHearsIt) {
    ShowBar();
    CColorSelectWindow* colors = overlay->ColorWindow();
    EXPECT_EQ(bar.GetColor(), 0x0000FFU) << "red first";
    const int blue = ColorFieldIndexOf(ColorFieldKind::Select, 0xFF0000);
    const QRect cell = ToQRect(
        ColorFieldCellRect(ColorFieldKind::Select, blue, {colors->width(), colors->height()}));
    QTest::mouseClick(colors, Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands, std::vector<int>{Ob::kColor});
    EXPECT_EQ(bar.GetColor(), 0xFF0000U);
    bar.SetColor(0x00C000);
    EXPECT_EQ(colors->SelectedColor(), 0x00C000U) << "the view's colour is shown";
}

TEST_F(OverlayBarWindow, WidthsFollowTheBarAndAWidthOfSevenChecksNone) {
    ShowBar();
    EXPECT_TRUE(StripButton(Ob::kFirstWidth).IsChecked()) << "width 1 after Create";
    Click(Ob::kFirstWidth + 2);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(bar.GetLineWidth(), 3);
    bar.SetLineWidth(7);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(StripButton(Ob::kFirstWidth + i).IsChecked()) << i;
    EXPECT_EQ(bar.GetLineWidth(), 7);
}

TEST_F(OverlayBarWindow, ATallBarGivesTheColourWindowTwiceItsHeight) {
    ShowBar(1000);
    QRect natural;
    ASSERT_TRUE(overlay->ColorWindow()->CalcSize(natural));
    // Twice its height, and what a step of a third of the rest leaves over.
    EXPECT_NEAR(overlay->ColorWindow()->height(), 2 * natural.height(), 2);
    EXPECT_EQ(overlay->ColorWindow()->geometry().bottom() + 1, window->height() - 4);
    EXPECT_EQ(overlay->ColorWindow()->x(), 4) << "the column is aligned at the left";
}

} // namespace
} // namespace ostra
