// The channel colour control in a bar beside the XY window of a three-channel image scanned on the
// offline instrument of a separate mavik: its swatches, a colour chosen in its drop-down reaching
// the colour table and the window's pixels, a drop-down closed by a key, the mono row, and the
// colours row opening "Channel Colors".
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/controls/ui/channel_color_select_ctrl.h>
#include <data-server/panels/controls/ui/color_list_popup.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/views/ui/recording_view.h>

#include "strip_fixture.h"

#include <vector>

namespace ostra {
namespace {

using testing::Press;
using testing::Release;
using testing::WaitFor;

constexpr std::int32_t kChannelRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

class ChannelControlOnScan : public test_support::ScannedDocumentFixture {
protected:
    void TearDown() override {
        delete m_bar.data();
        ScannedDocumentFixture::TearDown();
    }

    // A 64 x 64 plane of three 8-bit channels.
    void ScanThreeChannels() {
        ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 64, 64, {"Ch1", "Ch2", "Ch3"}));
        m_document = ScanOnce();
        ASSERT_TRUE(m_document);
        m_windows = WindowsOf(m_document);
        ASSERT_TRUE(m_windows);
        ASSERT_EQ(m_windows->GetCurrentWindowType(), 2);
        ASSERT_EQ(m_document->GetImageContainer()->GetDimensions().channels, 3u);
    }

    // Only the second channel holds light, so the window shows that channel's colour.
    void LightTheSecondChannel() {
        CImageContainer* image = m_document->GetImageContainer();
        const ImageDimensions size = image->GetDimensions();
        for (std::int64_t channel = 0; channel < 3; ++channel) {
            const std::vector<std::uint8_t> line(size.samples, channel == 1 ? 200 : 0);
            for (std::int64_t y = 0; y < std::int64_t(size.lines); ++y)
                ASSERT_TRUE(image->WriteLine(channel, 0, 0, y, size.samples, SampleType::k8Bit,
                                             line.data()));
        }
        m_windows->GetPainter()->OnFormatChanged(true);
    }

    // The bar beside the frame, its channel control connected as the channels bar connects it.
    void MakeBar() {
        m_bar = new testing::RecordingBar;
        m_bar->Create(nullptr, platform::WS_VISIBLE, 59020);
        m_control = new CChannelColorSelectCtrl;
        m_control->ContainerPipe().SetPeer(&m_windows->Pipes().image);
        m_control->ColorListPipe().SetPeer(&m_windows->Pipes().channelColor);
        ASSERT_TRUE(m_control->Create(kChannelColorControlId, m_bar, nullptr));
        m_control->SetChannelCount(3);
        QRect size;
        ASSERT_TRUE(m_control->CalcSize(size));
        m_control->setGeometry(size.translated(4, 4));
        const QRect frame = m_windows->Frame()->Outer()->frameGeometry();
        m_bar->setGeometry(frame.right() + 10, frame.top(), size.width() + 8, size.height() + 8);
        m_bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_bar));
        // The colours a user set: red, green and off.
        ASSERT_EQ(m_control->SetChannelColor(0, kChannelRed), 1);
        ASSERT_EQ(m_control->SetChannelColor(1, kGreen), 1);
        ASSERT_EQ(m_control->SetChannelColor(2, 0x000000), 1);
    }

    // The colour in the middle of the XY window's image.
    QColor ViewCentre() const {
        CRecordingView* view = m_windows->GetActiveWindow();
        const QImage shot = view->grab().toImage();
        return shot.pixelColor(shot.rect().center());
    }
    QPoint Row(int row) const { return ToQRect(m_control->Rows().Row(row)).center(); }
    void Click(int row) {
        Press(m_control, Row(row));
        Release(m_control, Row(row));
    }

    CRecordingDocument* m_document = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    QPointer<testing::RecordingBar> m_bar;
    QPointer<CChannelColorSelectCtrl> m_control; // owned by the bar
};

TEST_F(ChannelControlOnScan, ColoursChosenInTheBarRecolourTheScannedImage) {
    ASSERT_NO_FATAL_FAILURE(ScanThreeChannels());
    ASSERT_NO_FATAL_FAILURE(LightTheSecondChannel());
    ASSERT_NO_FATAL_FAILURE(MakeBar());

    // Red and green swatches, white "OFF" on the black third.
    const QImage control = m_control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto swatch = [&](int row) {
        return control.pixelColor(ToQRect(m_control->Rows().Row(row)).topLeft() + QPoint(8, 8));
    };
    EXPECT_EQ(swatch(0), QColor(255, 0, 0));
    EXPECT_EQ(swatch(1), QColor(0, 255, 0));
    const QRect third = ToQRect(m_control->Rows().Row(2));
    int white = 0;
    for (int y = third.top() + 5; y < third.top() + 21; ++y)
        for (int x = third.left() + 5; x < third.right() - 4; ++x)
            white += control.pixel(x, y) == 0xFFFFFFFF;
    EXPECT_GT(white, 5);
    const QColor green = ViewCentre();
    EXPECT_GT(green.green(), 150);
    EXPECT_LT(green.blue(), 50);

    // Blue for channel 2, from its drop-down (black, red, green, blue, white).
    Press(m_control, Row(1));
    auto* list = static_cast<CColorListPopup*>(m_control->GetOpenPopupWindow());
    ASSERT_NE(list, nullptr);
    Release(m_control, Row(1));
    const QPoint blue = list->ItemRect(3).center();
    Press(list, blue);
    Release(list, blue);
    CChannelColorTable* table = m_document->GetImageContainer()->GetChannelColorTable();
    EXPECT_EQ(table->GetChannelColor(1), std::uint32_t(kBlue));
    const QColor shown = ViewCentre();
    EXPECT_GT(shown.blue(), 150);
    EXPECT_LT(shown.green(), 50);
    ASSERT_TRUE(WaitFor([&] { return m_bar->commands.size() == 1; }));
    EXPECT_EQ(m_bar->commands[0].id, kChannelColorControlId);

    // A key closes the drop-down: the colour is written again unchanged, the bar still hears.
    Press(m_control, Row(0));
    ASSERT_NE(m_control->GetOpenPopupWindow(), nullptr);
    Release(m_control, Row(0));
    QTest::keyClick(m_control->GetOpenPopupWindow()->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(m_control->GetOpenPopupWindow(), nullptr);
    EXPECT_EQ(table->GetChannelColor(0), std::uint32_t(kChannelRed));
    ASSERT_TRUE(WaitFor([&] { return m_bar->commands.size() == 2; }));
}

TEST_F(ChannelControlOnScan, MonoRowTogglesAndColoursRowOpensTheColourEditor) {
    ASSERT_NO_FATAL_FAILURE(ScanThreeChannels());
    ASSERT_NO_FATAL_FAILURE(MakeBar());
    CChannelColorTable* table = m_document->GetImageContainer()->GetChannelColorTable();
    ASSERT_FALSE(table->IsMono()); // three channels show in colour
    Click(3);
    EXPECT_TRUE(table->IsMono());
    const QImage shot = m_control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixel(ToQRect(m_control->Rows().Row(3)).topLeft()), 0xFF000000u); // checked
    Click(3);
    EXPECT_FALSE(table->IsMono());

    platform::setNonInteractive(true);
    platform::clearDialogLog();
    platform::presetAnswer("Channel Colors", 2);
    Click(4);
    bool logged = false;
    for (const platform::DialogLogEntry& entry : platform::dialogLog())
        logged = logged || (entry.caption == "Channel Colors" && entry.answer == 2);
    EXPECT_TRUE(logged);
    ASSERT_TRUE(WaitFor([&] { return m_bar->commands.size() == 3; }));
}

} // namespace
} // namespace ostra
