// The topography bar's window in a frame: the stored filled style on the 3D button, the stepped
// profile-distance slider, heights typed and shown in micrometres, a filter size chosen in its
// drop-down relabelling the button, and a profile colour putting its swatch on the button.
#include <data-server/panels/bars/ui/topography_dialog_bar_window.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/ui/binding_host.h>

#include <platform/registry/registry.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/tests/classic_palette.h>
#include <platform/ui/ui_resources.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QSlider>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <vector>

namespace ostra {
namespace {

namespace T = TopographyBarId;
using platform::testing::WaitProcessingEvents;

// Collects the command ids that the bar's queued calls deliver, in order of arrival.
class TopographyFrame final : public QMainWindow, public CommandReceiver {
public:
    int onCommand(unsigned id, int, QWidget*) override {
        commands.push_back(std::int32_t(id));
        return 1;
    }
    std::vector<std::int32_t> commands;
};

// Gives the bar a colour table without an image. The pointer handed out refers to this object's
// own member, so the object has to outlive the bar's use of it.
class TopographyColors final : public CImagePipe {
public:
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = &table;
        return true;
    }
    CChannelColorTable table;
};

class TopographyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        // The style is stored before the bar is made, so that the first test can find it on the 3D
        // button without a click.
        ASSERT_TRUE(WriteProfileLong("TopographyFlags", "Display3D", T::kFilled));
        state = std::make_unique<CTopographyDialogBar>();
        state->ImagePipe().SetPeer(&colors);
        // The command is queued to the frame and arrives on a later pass of the event loop, so a
        // test must process events before it counts commands.
        state->SetCommandTarget([this](std::int32_t id) {
            QMetaObject::invokeMethod(
                &frame, [this, id] { frame.onCommand(unsigned(id), 0, nullptr); },
                Qt::QueuedConnection);
        });
        ASSERT_TRUE(state->FillStrips(EveryBarResource()));
        window = new CTopographyDialogBarWindow(*state);
        ASSERT_TRUE(window->Create(&frame, platform::WS_VISIBLE, 0));
        frame.setCentralWidget(window);
        // Within the offscreen screen, where the drop-downs open.
        frame.resize(320, 580);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        platform::testing::ProcessPostedEvents();
    }
    void TearDown() override {
        // The store is released here, while the temporary folder beneath it still exists.
        frame.hide();
        SetProfileStore(nullptr);
    }
    // Searches the strip for the button with this command id. A missing id is recorded as a
    // failure, and the first button is returned so that the reference is valid and the test can go
    // on; the strip must therefore have at least one button.
    CToolbarButton& Button(TopographyStrip s, std::int32_t id) {
        CKyrToolbarControl* strip = window->StripWindow(s);
        for (int i = 0; i < strip->ButtonCount(); ++i)
            if (strip->Button(i).commandId == id)
                return strip->Button(i);
        ADD_FAILURE() << id;
        return strip->Button(0);
    }
    // Gives the middle of a button in the frame's coordinates, because the mouse events are sent
    // to the frame's window and not to the strip.
    QPoint Centre(TopographyStrip s, std::int32_t id) {
        QRect r;
        EXPECT_TRUE(window->StripWindow(s)->GetButtonRectById(id, r)) << id;
        return window->StripWindow(s)->mapTo(&frame, r.center());
    }
    // Opens the button's drop-down and chooses the item.
    void Choose(TopographyStrip s, std::int32_t id, int item) {
        // The press alone opens the drop-down, which is fetched before the button is released. The
        // item is then pressed and released in the popup's own window, with the point in the
        // popup's coordinates.
        QTest::mousePress(frame.windowHandle(), Qt::LeftButton, {}, Centre(s, id));
        CKyrToolbarPopup* popup = window->StripWindow(s)->OpenPopup();
        ASSERT_NE(popup, nullptr) << id;
        QTest::mouseRelease(frame.windowHandle(), Qt::LeftButton, {}, Centre(s, id));
        const QPoint at = popup->ItemRect(item).center();
        QTest::mousePress(popup->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, at);
        platform::testing::ProcessPostedEvents();
    }
    void Type(std::int32_t editId, const char* text) {
        QLineEdit* edit = window->Edit(editId);
        ASSERT_NE(edit, nullptr);
        // QLineEdit clears its modified mark in setText, so the mark has to be set afterwards to
        // make the text look typed. The lost-focus notification that follows is what makes the bar
        // take the value over.
        edit->setText(text);
        edit->setModified(true);
        window->routeCommand(unsigned(editId), EN_KILLFOCUS, edit);
        platform::testing::ProcessPostedEvents();
    }

    platform::testing::ClassicPalette palette;
    testing::TempFolder m_folder;
    // The colour table and the bar's state stand before the frame, so the window in the frame is
    // destroyed while both still exist.
    TopographyColors colors;
    std::unique_ptr<CTopographyDialogBar> state;
    TopographyFrame frame;
    CTopographyDialogBarWindow* window = nullptr; // owned by the frame
};

TEST_F(TopographyWindow, TheStoredFilledStyleIsOnThe3dButtonAndLocksTheDistance) {
    // Both pictures are brought to one pixel format first, since images of different formats can
    // compare unequal although they look alike.
    EXPECT_EQ(Button(TopographyStrip::Display, T::kDisplay3d)
                  .Bitmap()
                  .convertToFormat(QImage::Format_RGB32),
              platform::loadBitmapResource(6049).convertToFormat(QImage::Format_RGB32));
    // The filled style has no use for a profile distance, so its edit is locked while the fill
    // level stays open; the z-threshold slider is shown and the iso-distance slider is not.
    EXPECT_FALSE(window->Edit(T::kDistanceEdit)->isEnabled());
    EXPECT_TRUE(window->Edit(T::kFillLevelEdit)->isEnabled());
    EXPECT_TRUE(window->Slider(T::kZThresholdSlider)->isVisible());
    EXPECT_FALSE(window->Slider(T::kIsoDistanceSlider)->isVisible());
}

TEST_F(TopographyWindow, TheDistanceSliderStepsThroughItsTable) {
    QSlider* slider = window->Slider(T::kDistanceSlider);
    EXPECT_EQ(slider->maximum(), 12) << "20 is the 13th step";
    // The slider's positions are indexes into a table of distances, not distances: position 10
    // stands for 12 and the last position, 12, for 20.
    slider->setValue(10);
    EXPECT_EQ(state->ProfileDistance(), 12);
    EXPECT_EQ(window->Edit(T::kDistanceEdit)->text(), "12");
    // 13 is not one of the steps. The typed distance is kept and stored exactly, while the slider
    // rests on position 10 and must not pull the value back to 12.
    Type(T::kDistanceEdit, "13");
    EXPECT_EQ(state->ProfileDistance(), 13);
    EXPECT_EQ(slider->value(), 10) << "on the step of 12";
    EXPECT_EQ(GetProfileLong("TopographyFlags", "ProfileWidth", 0, 0, 50), 13);
}

TEST_F(TopographyWindow, HeightsAreTypedAndShownInMicrometres) {
    // An extent of 0.0001 metres is 100 micrometres, spread over the levels 0 to 255. A typed 20
    // is a fifth of it: 255 * 20 / 100 = 51.
    state->SetZExtent(0.0001);
    Type(T::kZThresholdEdit, "20");
    EXPECT_EQ(state->ZThreshold(), 51);
    *state->FillLevelVariable() = 255;
    // The level was written straight into the bar's variable, so setting the extent again brings
    // the edits up to date. With the threshold at 51, level 255 shows as (255 - 51) / 255 * 100 =
    // 80.
    state->SetZExtent(0.0001);
    EXPECT_EQ(window->Edit(T::kFillLevelEdit)->text().toDouble(), 80.0);
    EXPECT_EQ(window->Edit(T::kZThresholdEdit)->text().toDouble(), 20.0);
}

TEST_F(TopographyWindow, AFilterSizeChosenInItsDropDownRelabelsTheButton) {
    frame.commands.clear();
    Choose(TopographyStrip::Filter, T::kGauss, 2); // "7 x 7"
    EXPECT_EQ(Button(TopographyStrip::Filter, T::kGauss).Label(), "Gauss7");
    EXPECT_EQ(state->GetFilter(), T::kGauss);
    // The label and filter are already changed at this point, but the command is queued, so its
    // arrival is waited for. One or more arrivals will do.
    ASSERT_TRUE(WaitProcessingEvents(
        [&] { return std::count(frame.commands.begin(), frame.commands.end(), T::kGauss) > 0; }));
}

TEST_F(TopographyWindow, AProfileColourPutsItsSwatchOnItsButton) {
    // The profile tools show with the profile diagram, width and colour outside the 3-D display.
    state->ChoosePopupItem(T::kDiagram, 1);
    ASSERT_TRUE(state->UserClick(T::kDisplay2d));
    platform::testing::ProcessPostedEvents();
    // The strip must be visible and its colour button enabled before the mouse is used on it;
    // stopping here gives a clearer failure than a drop-down that does not open.
    ASSERT_TRUE(window->StripWindow(TopographyStrip::ProfileTools)->isVisible());
    ASSERT_EQ(window->StripWindow(TopographyStrip::ProfileTools)->IsEnabled(T::kColor), 1);
    // A picture is saved just when the variable names a folder; the result of saving is ignored,
    // so it cannot fail the test.
    if (const char* shots = std::getenv("KYR_SHOT_DIR"))
        (void)window->grab().save(QString::fromUtf8(shots) + "/topography-bar.png");
    Choose(TopographyStrip::ProfileTools, T::kColor, 12); // blue
    // The colour number keeps red in its lowest byte and blue in its third, so blue is 0xFF0000
    // here and (0, 0, 255) as a QColor.
    EXPECT_EQ(state->GetProfileColor(), 0xFF0000U);
    const QImage swatch = Button(TopographyStrip::ProfileTools, T::kColor).Bitmap();
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(0, 0, 255));
}

} // namespace
} // namespace ostra
