// The histogram bar's window in a frame: the controls "Area" shows, coupled fields typed and slid,
// the levels of the checked channel reaching the sliders, a colour chosen in a drop-down putting
// its swatch on the button and into the profile, the channel buttons, the result lines drawn, and
// the scatter mode's lists, swatches and mask complement in place of the thresholds.
#include <data-server/panels/bars/ui/histogram_dialog_bar_window.h>

#include <data-server/panels/controls/ui/color_select_ctrl.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_memory_pool.h>
#include <data-server/ui/binding_host.h>

#include <platform/registry/registry.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/tests/classic_palette.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSlider>
#include <QTest>

#include <vector>

namespace ostra {
namespace {

using namespace HistogramBarId;
using platform::testing::WaitProcessingEvents;

// The frame the bar serves: every command with the thresholds the bar held when it arrived.
class HistogramFrame final : public QMainWindow, public CommandReceiver {
public:
    struct Seen {
        int id;
        std::int32_t low;
        std::int32_t high;
    };
    // Reads the thresholds when the command arrives, not when it was posted, so `bar` must be set
    // before a first command can come. Every command counts as handled.
    int onCommand(unsigned id, int, QWidget*) override {
        seen.push_back({int(id), bar->ThresholdLow(), bar->ThresholdHigh()});
        return 1;
    }
    // Returns one entry per arrival of the given id, so its size is the number of times that
    // command came.
    std::vector<int> Ids(int only) const {
        std::vector<int> ids;
        for (const Seen& s : seen)
            if (s.id == only)
                ids.push_back(s.id);
        return ids;
    }
    std::vector<Seen> seen;
    CHistogramDialogBar* bar = nullptr;
};

class HistogramDocument final : public CImagePipe {
public:
    // The container is reference counted and is released, not deleted. Most tests leave it null.
    ~HistogramDocument() override {
        if (container)
            container->Release();
    }
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = &table;
        return true;
    }
    // Reports failure while no container is set. The bar then shows 4095 as its high threshold, as
    // the first test checks.
    bool GetImageContainer(CImageContainer*& c) override {
        c = container;
        return container != nullptr;
    }
    CChannelColorTable table;
    CImageContainer* container = nullptr;
};

class HistogramWindow : public ::testing::Test {
protected:
    // The order matters: profile store and dialog log come first, then the state gets its document
    // and its strips, and only then is the window created from it. A failed ASSERT here keeps the
    // test body from running.
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        // Message boxes go to a log instead of waiting for a user. The log outlives a single test,
        // so it is cleared for the tests that count its entries.
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        state.ImagePipe().SetPeer(&document);
        frame.bar = &state;
        // The state's own commands reach the frame queued, as the window manager posts them.
        state.SetCommandTarget([this](std::int32_t id) {
            QMetaObject::invokeMethod(
                &frame, [this, id] { frame.onCommand(unsigned(id), 0, nullptr); },
                Qt::QueuedConnection);
        });
        ASSERT_TRUE(state.FillStrips(EveryBarResource()));
        window = new CHistogramDialogBarWindow(state);
        ASSERT_TRUE(window->Create(&frame, platform::WS_VISIBLE, 0));
        frame.setCentralWidget(window);
        frame.resize(300, 700);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        platform::testing::ProcessPostedEvents();
    }
    // Runs while the members still exist: the frame is hidden and the global store taken out
    // before the temporary folder goes.
    void TearDown() override {
        frame.hide();
        SetProfileStore(nullptr);
    }
    CKyrToolbarControl* Strip(HistogramStrip s) const { return window->StripWindow(s); }
    QPoint ButtonCentre(CKyrToolbarControl* strip, std::int32_t id) const {
        QRect r;
        EXPECT_TRUE(strip->GetButtonRectById(id, r)) << id;
        return strip->mapTo(&frame, r.center());
    }
    // Drains the posted events before it returns, so the command of the click has normally been
    // handled by then. A test that needs the command still queued has to click the strip itself.
    void Click(HistogramStrip s, std::int32_t id) {
        QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, ButtonCentre(Strip(s), id));
        platform::testing::ProcessPostedEvents();
    }
    // Stands in for typing and leaving the field. setText() clears the modified flag, so the flag
    // is set after it, and the routed EN_KILLFOCUS is the notification that makes the window take
    // the value over.
    void Type(std::int32_t editId, const char* text) {
        QLineEdit* edit = window->Edit(editId);
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        edit->setModified(true);
        window->routeCommand(unsigned(editId), EN_KILLFOCUS, edit);
        platform::testing::ProcessPostedEvents();
    }

    platform::testing::ClassicPalette palette;
    testing::TempFolder m_folder;
    // Members are destroyed from the last to the first: the frame goes with its window while the
    // state and the document they refer to still exist.
    HistogramDocument document;
    CHistogramDialogBar state;
    HistogramFrame frame;
    CHistogramDialogBarWindow* window = nullptr; // owned by the frame
};

TEST_F(HistogramWindow, AreaShowsTheThresholdControlsAndTheTools) {
    EXPECT_TRUE(window->Edit(kStepEdit)->isVisible());
    // Before "Area" is clicked only the step field is visible; the thresholds and the tools are
    // hidden.
    EXPECT_FALSE(window->Edit(kLowEdit)->isVisible());
    EXPECT_FALSE(Strip(HistogramStrip::Tools)->isVisible());
    EXPECT_EQ(window->Edit(kHighEdit)->text(), "4095");
    Click(HistogramStrip::Options, kArea);
    EXPECT_EQ(state.IsAreaMode(), 1);
    EXPECT_TRUE(window->Edit(kLowEdit)->isVisible());
    EXPECT_TRUE(window->Slider(kHighSlider)->isVisible());
    EXPECT_TRUE(Strip(HistogramStrip::Tools)->isVisible());
    EXPECT_TRUE(Strip(HistogramStrip::LowColor)->isVisible());
    // Exactly one command: the switch of the mode must not post a second one for the same click.
    EXPECT_EQ(frame.Ids(kArea).size(), 1U) << "the frame hears of the click";
    EXPECT_TRUE(Strip(HistogramStrip::Options)->IsEnabled(kCopyValues));
}

TEST_F(HistogramWindow, AClickOutlastsAStateChangeThatComesBeforeItsCommand) {
    Click(HistogramStrip::Options, kArea);
    CKyrToolbarControl* tools = Strip(HistogramStrip::Tools);
    ASSERT_EQ(state.IsRectangleTool(), 0);
    // The click queues its command; a result of the running measurement comes first.
    QRect button;
    ASSERT_TRUE(tools->GetButtonRectById(kRectangle, button));
    // Sent to the strip directly, because Click() would drain the queue and deliver the command at
    // once.
    QTest::mouseClick(tools, Qt::LeftButton, {}, button.center());
    ASSERT_EQ(state.IsRectangleTool(), 0) << "the command is still queued";
    // The window refreshes from the state, in which the rectangle tool is still off. Taking that
    // over would undo the click before its command could read it.
    state.SetAreaResults(1.0, 2.0, 3.0);
    EXPECT_EQ(tools->IsChecked(kRectangle), 1) << "the newer click stays on the strip";
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(state.IsRectangleTool(), 1) << "the command reads the click";
    // Delivered, the strip follows the state again.
    state.SelectSelectionTool();
    // With no command pending, a change made in the state shows on the strip again, so the check
    // moves from the rectangle to the selection tool.
    EXPECT_EQ(tools->IsChecked(kRectangle), 0);
    EXPECT_EQ(tools->IsChecked(kSelection), 1);
}

TEST_F(HistogramWindow, ATypedLowThresholdAboveTheHighOneRaisesIt) {
    Click(HistogramStrip::Options, kArea);
    // The high threshold is lowered to 200 first, so that the low one typed as 300 crosses it and
    // pulls it up to 300, in the state, the field and the slider.
    Type(kHighEdit, "200");
    Type(kLowEdit, "300");
    EXPECT_EQ(state.ThresholdHigh(), 300);
    EXPECT_EQ(window->Edit(kHighEdit)->text(), "300");
    EXPECT_EQ(window->Slider(kHighSlider)->value(), 300);
    ASSERT_TRUE(WaitProcessingEvents([&] { return !frame.Ids(kLowEdit).empty(); }));
    // The frame read 300 when the low threshold's command arrived, so the coupled value was in
    // place before the command was handled.
    EXPECT_EQ(frame.seen.back().high, 300);
    // The coupling works the other way too: a high threshold of 100 pulls the low one down from
    // 300 to 100.
    Type(kHighEdit, "100");
    EXPECT_EQ(state.ThresholdLow(), 100);
    EXPECT_EQ(window->Edit(kLowEdit)->text(), "100");
    // 5000 lies above the highest level, 4095. The value is refused, the state keeps 100, and the
    // one message box lands in the log.
    Type(kLowEdit, "5000");
    EXPECT_EQ(state.ThresholdLow(), 100) << "above the levels: refused by the binding";
    ASSERT_EQ(platform::dialogLog().size(), 1U);
    EXPECT_NE(platform::dialogLog()[0].text.find("out of range"), std::string::npos);
}

TEST_F(HistogramWindow, EachSliderStepPostsItsThresholdWithTheBarsValues) {
    Click(HistogramStrip::Options, kArea);
    // Drops the command of the click on "Area", so that what follows comes from the slider.
    frame.seen.clear();
    QSlider* low = window->Slider(kLowSlider);
    // QSlider emits valueChanged only when the value really changes, so each step uses a new one.
    for (int v = 1; v <= 3; ++v)
        low->setValue(v);
    ASSERT_TRUE(WaitProcessingEvents([&] { return frame.Ids(kLowEdit).size() == 3; }));
    std::vector<std::int32_t> lows;
    for (const HistogramFrame::Seen& s : frame.seen)
        if (s.id == kLowEdit)
            lows.push_back(s.low);
    // Only the last value is checked. Commands are handled after the steps were made, so an
    // earlier one may already find a later value in the bar, for example 3 for the step to 1.
    EXPECT_EQ(lows.back(), 3);
    EXPECT_EQ(window->Edit(kLowEdit)->text(), "3");
}

TEST_F(HistogramWindow, AnEightBitChannelLimitsTheSliders) {
    // One channel of each depth, so that selecting the second one has to change the range.
    const std::vector<std::int32_t> types{SampleType::k12Bit, SampleType::k8Bit};
    document.container = new CImageContainer;
    ASSERT_TRUE(
        document.container->Allocate(2, 1, 1, 4, 4, types, AllocationKind::kCommitted, nullptr));
    ASSERT_TRUE(document.table.SetChannelName(0, "Ch1-T1"));
    ASSERT_TRUE(document.table.SetChannelName(1, "Ch2-T1"));
    Click(HistogramStrip::Options, kArea);
    // Called after the container and the names are set, because the new buttons take their labels
    // from the colour table.
    ASSERT_TRUE(state.SetChannelCount(2));
    CKyrToolbarControl* channels = Strip(HistogramStrip::Channels);
    ASSERT_EQ(channels->ButtonCount(), 2);
    EXPECT_EQ(channels->Button(1).Label(), "Ch2-T1");
    EXPECT_TRUE(channels->isVisible());
    QRect second;
    // Asks by index and not by id, as the test needs the button of the second channel.
    ASSERT_TRUE(channels->GetButtonRect(1, second));
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {},
                      channels->mapTo(&frame, second.center()));
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(state.SelectedChannel(), 1);
    // Eight bits end at 2^8 - 1 = 255, so the high threshold comes down from 4095 along with the
    // slider's maximum.
    EXPECT_EQ(window->Slider(kHighSlider)->maximum(), 255);
    EXPECT_EQ(window->Edit(kHighEdit)->text(), "255");
    ASSERT_TRUE(WaitProcessingEvents([&] { return frame.Ids(kChannel).size() == 1; }));
}

TEST_F(HistogramWindow, ChoosingAColourPutsItsSwatchOnTheButtonAndInTheProfile) {
    Click(HistogramStrip::Options, kArea);
    CKyrToolbarControl* low = Strip(HistogramStrip::LowColor);
    // The press alone opens the drop-down, so the popup is read before the button is released.
    QTest::mousePress(frame.windowHandle(), Qt::LeftButton, {}, ButtonCentre(low, kColor));
    CKyrToolbarPopup* popup = low->OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(window->GetOpenColorPopup(), popup);
    // Released over the button that opened it, the popup stays open and the choice is a second
    // press and release inside it.
    QTest::mouseRelease(frame.windowHandle(), Qt::LeftButton, {}, ButtonCentre(low, kColor));
    const QPoint red = popup->ItemRect(5).center(); // 0x0000FF
    // The popup is a window of its own, so the events go to its handle, with the point in its own
    // coordinates.
    QTest::mousePress(popup->windowHandle(), Qt::LeftButton, {}, red);
    QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, red);
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(window->GetOpenColorPopup(), nullptr);
    // Red sits in the lowest byte: 0x0000FF here is QColor(255, 0, 0) in the button's picture
    // below.
    EXPECT_EQ(state.GetThresholdLowColor(), 0x0000FFU);
    EXPECT_EQ(GetProfileLong("HistogramFlags", "ThresholdLowColor", -1, -1, 0xFFFFFF), 0x0000FF);
    const QImage picture = low->Button(0).Bitmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(255, 0, 0));
}

TEST_F(HistogramWindow, TheResultLinesAreDrawnInTheResultArea) {
    Click(HistogramStrip::Options, kArea);
    const QRect area = window->ResultRect();
    ASSERT_FALSE(area.isEmpty());
    // Counts pixels with a grey value below 64, which picks the text out of the lighter face.
    // grab() renders the widget anew, so no events need processing after a change of the results.
    const auto darkPixels = [&] {
        const QImage shot = window->grab(area).toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 64 ? 1 : 0;
        return dark;
    };
    // The results of zero give the shortest lines and serve as the baseline. The last check makes
    // sure that even they are drawn.
    state.SetAreaResults(0, 0, 0);
    const int before = darkPixels();
    state.SetAreaResults(2e-8, 3.7, 12.9);
    EXPECT_GT(darkPixels(), before) << "the longer lines darken more pixels";
    EXPECT_GT(before, 0);
}

TEST_F(HistogramWindow, ScatterShowsTheSourcesSwatchesAndMaskComplementInPlaceOfTheThresholds) {
    // Names and colours go into the table before the channel count is set, so that the lists and
    // swatches can be filled from it.
    ASSERT_TRUE(document.table.SetChannelName(0, "Ch1-T1"));
    ASSERT_TRUE(document.table.SetChannelName(1, "Ch2-T1"));
    ASSERT_TRUE(document.table.SetChannelColor(0, 0x0000FF));
    ASSERT_TRUE(document.table.SetChannelColor(1, 0x00FF00));
    Click(HistogramStrip::Options, kArea);
    ASSERT_TRUE(state.SetChannelCount(2));
    platform::testing::ProcessPostedEvents();
    QComboBox* first = window->List(kSource1List);
    // The list exists from the start and is merely hidden, so the same pointer serves for the
    // whole test.
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(Strip(HistogramStrip::InverseMask)->isVisible());
    Click(HistogramStrip::Options, kScatter);
    ASSERT_EQ(state.IsScatterMode(), 1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return frame.Ids(kScatter).size() == 1; }));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(window->List(kMaskDisplayList)->isVisible());
    EXPECT_TRUE(window->Swatch(kMaskColor)->isVisible());
    EXPECT_TRUE(Strip(HistogramStrip::InverseMask)->isVisible());
    EXPECT_TRUE(Strip(HistogramStrip::Tools)->isVisible());
    EXPECT_FALSE(window->Edit(kLowEdit)->isVisible());
    EXPECT_FALSE(Strip(HistogramStrip::LowColor)->isVisible());
    EXPECT_FALSE(Strip(HistogramStrip::Channels)->isVisible());
    ASSERT_EQ(first->count(), 2);
    EXPECT_EQ(first->itemText(1), "Ch2-T1");
    EXPECT_EQ(first->currentIndex(), 0);
    // The two sources start on different channels, 0 and 1, so the second swatch shows the second
    // channel's colour, 0x00FF00.
    EXPECT_EQ(window->List(kSource2List)->currentIndex(), 1);
    EXPECT_EQ(window->Swatch(kSource2Color)->Color(), 0x00FF00);
    EXPECT_EQ(window->List(kMaskDisplayList)->itemText(1), "Overlay");

    // A user's choice in a list reaches the state, then the frame.
    first->setCurrentIndex(1);
    // QComboBox emits activated only for a user's choice and not for setCurrentIndex(), so the
    // signal is emitted by hand after the index is set.
    emit first->activated(1);
    EXPECT_EQ(state.Source1Channel(), 1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return frame.Ids(kSource1List).size() == 1; }));
    // A colour chosen on a swatch.
    CColorSelectCtrl* mask = window->Swatch(kMaskColor);
    mask->SetColor(0x00FFFF);
    // The routed command plays the part of the swatch's notification and carries the new colour
    // into the state; the frame then hears of it through the queue.
    window->routeCommand(unsigned(kMaskColor), 0, mask);
    EXPECT_EQ(state.GetMaskColor(), 0x00FFFFU);
    ASSERT_TRUE(WaitProcessingEvents([&] { return frame.Ids(kMaskColor).size() == 1; }));
    // The complement is the strip's check.
    Click(HistogramStrip::InverseMask, kInverseMask);
    EXPECT_EQ(state.IsInverseMask(), 1);
    ASSERT_TRUE(WaitProcessingEvents([&] { return frame.Ids(kInverseMask).size() == 1; }));

    // The nine lines of the statistics.
    const QRect area = window->ResultRect();
    CHistogramDialogBar::ScatterResults r;
    // Only these two counts are set; the other results keep their defaults and their lines are
    // drawn all the same.
    r.matching = 3;
    r.differing = 1;
    state.SetScatterResults(r);
    EXPECT_GT(area.height(), 6 * QFontMetrics(window->font()).height());
    const QImage shot = window->grab(area).toImage();
    // Counts rows that hold at least one dark pixel, not the pixels themselves, so a few wide
    // lines cannot pass for many. The inner loop stops at the first dark pixel of a row.
    int darkRows = 0;
    for (int y = 0; y < shot.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < shot.width() && !dark; ++x)
            dark = qGray(shot.pixel(x, y)) < 64;
        darkRows += dark ? 1 : 0;
    }
    // More than 30 rows over nine lines asks for little over three dark rows a line, which leaves
    // room for small fonts.
    EXPECT_GT(darkRows, 30) << "nine lines of text";

    // A second click switches scatter off. "Area" is still on, so the threshold fields come back
    // without another click on it.
    Click(HistogramStrip::Options, kScatter);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(window->Edit(kLowEdit)->isVisible());
}

} // namespace
} // namespace ostra
