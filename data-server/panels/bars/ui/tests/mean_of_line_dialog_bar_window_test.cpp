// The mean-of-line bar's window: a line start typed above the end raising the end's field with
// what the frame hears, the width picked from the width button's picker, the swatches of the
// colours, and the tools that Show Image enables.
#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/ui/mean_of_line_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>
#include <data-server/panels/controls/ui/line_width_picker.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>

#include <platform/registry/registry.h>
#include <platform/ui/ui_resources.h>

#include <QLineEdit>
#include <QPointer>
#include <QSlider>

#include <cstdlib>

namespace ostra {
namespace {

namespace Line = MeanOfLineBarId;
namespace LineRows = MeanOfLineRow;

// Runs the mean-of-line bar's window against a fake two-channel image and follows a change from a
// typed field, a picker or a setter to the bar's state, the controls and the profile. The bar is
// held in an optional so that its lifetime lies inside that of the temporary profile store: SetUp
// sets the store before making the bar, and TearDown destroys the bar before dropping the store.
// The command list is emptied at the end of SetUp, so a test can compare it whole.
class MeanOfLineWindow : public testing::BarWindowTest {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        image.table.Reset(2);
        ASSERT_TRUE(image.table.SetChannelName(0, "Dye A"));
        ASSERT_TRUE(image.table.SetChannelName(1, "Dye B"));
        bar.emplace();
        bar->ImagePipe().SetPeer(&image);
        ASSERT_TRUE(bar->FillStrips(ProgramBarResources()));
        Show(line = new CMeanOfLineDialogBarWindow(*bar), *bar, 800);
        bar->SetLineLength(512);
        bar->SetTimeCount(50);
        frame.commands.clear();
    }
    void TearDown() override {
        // The window was built on *bar, so the base teardown comes before the bar is reset.
        BarWindowTest::TearDown();
        bar.reset();
        SetProfileStore(nullptr);
    }
    // Types the text into the field and leaves it, as a user does.
    void TypeInto(QLineEdit* field, const char* text) {
        field->setFocus();
        // Selecting the old text makes the typed digits replace it; otherwise 300 would be added
        // to the digits already in the field.
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(text));
        line->StripWindow(0)->setFocus(); // the field loses the focus
        // Lets the events posted by the edit and the focus change run before the caller looks at
        // the outcome.
        platform::testing::ProcessPostedEvents();
    }

    ::ostra::testing::TempFolder m_folder;
    TableImage image;
    std::optional<CMeanOfLineDialogBar> bar;
    CMeanOfLineDialogBarWindow* line = nullptr;
};

TEST_F(MeanOfLineWindow, ALineStartTypedAboveTheEndRaisesTheEnd) {
    EXPECT_EQ(window->Title(), "Mean of Line");
    // An end set by code updates its field but is not told to the frame: the list compared below
    // holds just the two commands of the typed start.
    bar->SetLineEnd(200);
    EXPECT_EQ(line->Edit(LineRows::kLineEnd)->text(), "200");
    TypeInto(line->Edit(LineRows::kLineStart), "300");
    ASSERT_TRUE(Heard(2));
    EXPECT_EQ(frame.commands, (std::vector<int>{Line::kRangeChanged, Line::kLineStartEdit}));
    // The typed start of 300 passes the end of 200, so the end is raised to 300, still within the
    // line's 512 samples.
    EXPECT_EQ(bar->LineEnd(), 300);
    EXPECT_EQ(line->Edit(LineRows::kLineEnd)->text(), "300");
    EXPECT_EQ(line->Slider(LineRows::kLineEnd)->value(), 300);
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)Shot().save(QString::fromUtf8(shots) + "/mean-of-line-bar.png");
}

TEST_F(MeanOfLineWindow, TheWidthPickedShowsItsPictureAndIsKept) {
    Click(Line::kShowImage);
    // The width button becomes usable only once Show Image has taken effect, so the test waits
    // before sending its command.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return StripButton(Line::kLineWidth).IsEnabled(); }));
    ASSERT_TRUE(line->OnCommand(unsigned(Line::kLineWidth), 0, nullptr));
    QPointer<CDropDownPicker> picker = line->OpenPicker(Line::kLineWidth);
    ASSERT_TRUE(picker);
    auto* widths = dynamic_cast<CLineWidthPicker*>(picker.data());
    ASSERT_TRUE(widths);
    // Items count from 0, so item 4 is the fifth and gives a width of 5, the value expected in the
    // bar and in the profile.
    const QPoint five = widths->ItemRect(4).center();
    QTest::mousePress(widths->windowHandle(), Qt::LeftButton, {}, five);
    QTest::mouseRelease(widths->windowHandle(), Qt::LeftButton, {}, five);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return bar->LineWidth() == 5; }));
    EXPECT_EQ(GetProfileLong("MeanOfLineFlags", "LineWidth", 0, 0, 10), 5);
    EXPECT_EQ(line->ButtonPicture(Line::kLineWidth).convertToFormat(QImage::Format_RGB32),
              platform::loadBitmapResource(6021).convertToFormat(QImage::Format_RGB32));
    // Once the pick is made, the button must not stay pressed.
    EXPECT_FALSE(StripButton(Line::kLineWidth).IsChecked());
}

TEST_F(MeanOfLineWindow, TheColourButtonsShowTheirColours) {
    bar->SetThresholdHighColor(0x00FF00);
    // Colours carry blue in the high byte: 0xFF0000 shows as QColor(0, 0, 255), whereas the green
    // 0x00FF00 above reads the same in either byte order.
    bar->SetLineColor(0xFF0000);
    const QImage high = line->ButtonPicture(Line::kHighColor);
    // The size is asserted first because the pixel read next is the middle of a 20 by 10 swatch;
    // the line colour's is 30 by 25, hence 15, 12 there.
    ASSERT_EQ(high.size(), QSize(20, 10));
    EXPECT_EQ(high.pixelColor(10, 5), QColor(0, 255, 0));
    const QImage colour = line->ButtonPicture(Line::kLineColor);
    ASSERT_EQ(colour.size(), QSize(30, 25));
    EXPECT_EQ(colour.pixelColor(15, 12), QColor(0, 0, 255));
    EXPECT_EQ(line->ButtonPicture(Line::kLowColor).pixelColor(10, 5), QColor(255, 0, 0))
        << "red below the lower threshold by default";
}

} // namespace
} // namespace ostra
