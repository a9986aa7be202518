// The colocalisation display of a two-channel 512 x 512 scan, the offline instrument in a
// separate mavik: the display bar's button switches the window to it, the masked image and the
// 256 x 256 scatter diagram appear, a rectangle dragged on the diagram and filled with the mouse
// becomes the mask whose pixels the bar counts and the masked image paints in the mask colour,
// and another source channel in the bar's list computes again. The counts are checked against the
// scanned samples taken through the channels' display tables, pixel by pixel. The acquisition
// headers name members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/analysis/ui/colocalisation_view_scatter.h>
#include <data-server/analysis/ui/colocalisation_view_xy.h>
#include <data-server/analysis/ui/recording_view_colocalisation.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/row_buffer.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/ui/colocalisation_dialog_bar_window.h>
#include <data-server/panels/controls/ui/color_select_ctrl.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>

#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace Coloc = ColocalisationBarControl;
using platform::testing::WaitProcessingEvents;
using test_support::BarWindow;
using test_support::ClickBarButton;

constexpr std::int32_t kScanSide = 512;

class ColocalisationOfAScan : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenWindowsInArea(1400, 1000);
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", kScanSide, kScanSide));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        m_windows->Frame()->Outer()->resize(1300, 900);
    }

    CColocalisationDialogBar& Bar() { return *m_windows->GetViewReferences().colocalisationBar; }

    // The 8-bit display value of every pixel of a channel of the scanned plane.
    std::vector<std::uint8_t> DisplayValues(std::int32_t channel) {
        CImageContainer* image = m_display->Links().GetImageContainer();
        std::array<std::uint8_t, 256> lut{};
        std::vector<std::uint8_t> line(kScanSide);
        std::vector<std::uint8_t> values;
        EXPECT_TRUE(image->GetChannelDisplayTable()->GetOutputLut(channel, lut.data(), false));
        for (std::int32_t y = 0; y < kScanSide; ++y) {
            EXPECT_TRUE(
                image->ReadLine(channel, 0, 0, y, kScanSide, SampleType::k8Bit, line.data()));
            for (const std::uint8_t v : line)
                values.push_back(lut[v]);
        }
        return values;
    }

    // The pixels whose pair of display values the scatter mask leaves 0, and for each pixel
    // whether its byte is set.
    struct Expected {
        std::int32_t match = 0;
        std::vector<bool> masked;
        // Whether the pixel's byte is set; pixels outside the plane are taken at its edge.
        bool Masked(int column, int line) const {
            column = std::clamp(column, 0, kScanSide - 1);
            line = std::clamp(line, 0, kScanSide - 1);
            return masked[std::size_t(line) * kScanSide + std::size_t(column)];
        }
    };
    Expected Count(std::int32_t first, std::int32_t second) {
        const CRowBuffer* mask = m_display->ScatterPane()->OwnPainter()->GetWorkBufferForKind(0x90);
        const std::vector<std::uint8_t> a = DisplayValues(first);
        const std::vector<std::uint8_t> b = DisplayValues(second);
        Expected e;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const bool set = mask->m_rows[255 - b[i]][a[i]] != 0;
            e.masked.push_back(set);
            e.match += set ? 0 : 1;
        }
        return e;
    }

    // A window point of the scatter pane at the value pair (a, b).
    QPoint AtPair(int a, int b) {
        const QRect tile = ToQRect(m_display->ScatterPane()->Tiles().at(0));
        return {tile.left() + a * tile.width() / 256, tile.top() + (255 - b) * tile.height() / 256};
    }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CRecordingViewColocalisation* m_display = nullptr;
};

TEST_F(ColocalisationOfAScan, ARectangleOnTheDiagramMasksTheImageAndTheStatisticsFollowIt) {
    // The display bar's button switches the window over.
    CDialogBarWithPipesWindow* displayBar = BarWindow(*m_windows, RecordingDialogBar::Display);
    ASSERT_TRUE(displayBar);
    std::int32_t button = 0;
    for (const DisplayModeButton& mode : DisplayModeButtons())
        if (mode.windowType == CRecordingViewColocalisation::kWindowType)
            button = mode.button.id;
    ASSERT_EQ(button, 1115);
    ClickBarButton(displayBar, button);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        m_display = dynamic_cast<CRecordingViewColocalisation*>(m_windows->GetActiveWindow());
        return m_display && m_display->isVisible() && m_display->ScatterPane()->isVisible() &&
               !m_display->ScatterPane()->Tiles().empty();
    }));
    auto* bar = dynamic_cast<CColocalisationDialogBarWindow*>(
        BarWindow(*m_windows, RecordingDialogBar::Colocalisation));
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->isVisible(); }));
    CColocalisationViewScatter* scatter = m_display->ScatterPane();
    CColocalisationViewXY* image = m_display->ImagePane();
    ClipRect natural;
    ASSERT_TRUE(scatter->Links().Draw().GetUnzoomedExtent(natural));
    EXPECT_EQ(RectWidth(natural), 256);
    EXPECT_EQ(RectHeight(natural), 256);
    ASSERT_TRUE(image->Links().Draw().GetUnzoomedExtent(natural));
    EXPECT_EQ(RectWidth(natural), kScanSide);
    EXPECT_EQ(Bar().GetResults().matchingPixels, kScanSide * kScanSide) << "no region yet";
    // The scanned channels are both white: nothing is left for the mask but white. Red and
    // green picked in the swatches, and blue for the mask, as a user picks them.
    EXPECT_EQ(Bar().GetSource1Color(), 0xFFFFFF);
    EXPECT_EQ(Bar().GetMaskColor(), 0xFFFFFF);
    for (const auto& [id, color] :
         {std::pair{Coloc::kSource1Color, 0x0000FF}, std::pair{Coloc::kSource2Color, 0x00FF00},
          std::pair{Coloc::kMaskColor, 0xFF0000}}) {
        bar->Swatch(id)->SetColor(color);
        ASSERT_TRUE(bar->OnCommand(unsigned(id), 0, bar->Swatch(id)));
    }
    const CDisplayFormat& format = image->Links().Painter()->GetFormat();
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return format.m_firstColor == 0x0000FFu && format.m_secondColor == 0x00FF00u &&
               format.m_pairMaskColor == 0xFF0000u;
    })) << "the masked image takes the colours";

    // A rectangle dragged on the diagram, then flood fill inside it (right button).
    ClickBarButton(bar, Coloc::kRectangleTool);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return Bar().IsRectangleTool() != 0 && scatter->GetMouseMode() == MouseMode::kTools;
    })) << "mode "
        << scatter->GetMouseMode();
    QTest::mousePress(scatter, Qt::LeftButton, {}, AtPair(20, 230));
    QTest::mouseMove(scatter, AtPair(60, 150));
    QTest::mouseMove(scatter, AtPair(120, 40));
    QTest::mouseRelease(scatter, Qt::LeftButton, {}, AtPair(120, 40));
    ASSERT_TRUE(WaitProcessingEvents([&] { return Bar().IsSelectionTool() != 0; }));
    scatter->setFocus();
    QTest::keyClick(scatter, Qt::Key_Space);
    ASSERT_TRUE(Bar().IsFloodFill());
    QTest::mouseClick(scatter, Qt::RightButton, {}, AtPair(70, 135));
    ASSERT_TRUE(WaitProcessingEvents(
        [&] { return Bar().GetResults().matchingPixels != kScanSide * kScanSide; }));

    // The mask holds the rectangle, a pixel or two of its outline aside.
    const CRowBuffer* mask = scatter->OwnPainter()->GetWorkBufferForKind(0x90);
    EXPECT_NE(mask->m_rows[255 - 135][70], 0);
    EXPECT_NE(mask->m_rows[255 - 228][22], 0);
    EXPECT_EQ(mask->m_rows[255 - 232][70], 0);
    EXPECT_EQ(mask->m_rows[255 - 135][123], 0);
    const Expected expected = Count(0, 1);
    EXPECT_EQ(Bar().GetResults().matchingPixels, expected.match);
    EXPECT_EQ(Bar().GetResults().differingPixels, kScanSide * kScanSide - expected.match);
    const std::vector<std::string> lines = Bar().ResultLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(std::to_string(expected.match) + " Pixels match (", 0), 0u)
        << lines[0];
    const auto differ = kScanSide * kScanSide - expected.match;
    ASSERT_GT(differ, 0) << "the scan's pairs reach into the rectangle";

    // The masked image: masked pixels carry the mask's blue, the others have none.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        const QImage shot = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect tile = ToQRect(image->Tiles().at(0)) & shot.rect();
        int checked = 0;
        for (int y = tile.top() + 1; y < tile.bottom(); y += 5)
            for (int x = tile.left() + 1; x < tile.right(); x += 5) {
                std::int32_t column = 0, line = 0, plane = 0, time = 0;
                if (!image->Links().Draw().WindowPointToIndices({x, y}, column, line, plane, time))
                    continue;
                const bool set = expected.Masked(column, line);
                // A zoomed picture may show a neighbour of the pixel the point names: only
                // points clear of the mask's edges count.
                bool edge = false;
                for (int d = -2; d <= 2 && !edge; ++d)
                    edge = expected.Masked(column + d, line) != set ||
                           expected.Masked(column, line + d) != set;
                if (edge)
                    continue;
                if ((qBlue(shot.pixel(x, y)) > 128) != set)
                    return false;
                ++checked;
            }
        return checked > 300;
    })) << "mask colour exactly on the masked pixels";

    // The second source becomes channel 1's own partner: channel 0 against itself.
    QComboBox* second = bar->List(Coloc::kSource2List);
    ASSERT_TRUE(second);
    second->setCurrentIndex(0);
    emit second->activated(0);
    const Expected diagonal = Count(0, 0);
    ASSERT_TRUE(WaitProcessingEvents([&] { return Bar().GetSource2Channel() == 0; }));
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return Bar().GetResults().matchingPixels == diagonal.match;
    })) << Bar().GetResults().matchingPixels
        << " for " << diagonal.match;
}

} // namespace
} // namespace ostra
