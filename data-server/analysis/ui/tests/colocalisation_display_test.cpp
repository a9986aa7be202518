// The colocalisation display offscreen on a 32 x 32 two-channel plane whose first channel rises
// along x and the second along y: the scatter pane's tool for each bar button and Space between
// selection and flood fill, the mask colour and the colours of one channel for both sources, the
// statistics of a region against NumPy (also with no region, and of a rectangle dragged and filled
// with the mouse), the scatter zoom apart from the image's, the print parts and the drawing into
// a rectangle split by the panes' widths, and the copy question.
#include <data-server/analysis/ui/colocalisation_copy_dialog.h>
#include <data-server/analysis/ui/colocalisation_view_scatter.h>
#include <data-server/analysis/ui/colocalisation_view_xy.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/analysis/ui/recording_view_colocalisation.h>
#include <data-server/analysis/ui/tests/numpy_reference.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/text_table.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/row_buffer.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/base/answers.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace Coloc = ColocalisationBarControl;
using platform::testing::WaitProcessingEvents;

// The side also fixes the value range: the largest stored value is 8 * 31 = 248, which still fits
// a byte, and the plane holds 32 * 32 = 1024 pixels, the count expected whenever no region
// restricts the match.
constexpr std::int32_t kSide = 32;
// The two sides differ so that an area computed from one of them squared would not pass; one pixel
// covers 2e-7 * 3e-7 = 6e-14.
constexpr double kVoxelX = 2e-7;
constexpr double kVoxelY = 3e-7;

// The NumPy side of the plane: a = 8 x, b = 8 y, identity tables, and the scatter mask `mask`
// (256 x 256, row 255 - b, column a). Prints n, the other count, both means and both
// deviations (ddof 1, cut toward zero), then the masked image's non-zero pixels as 0 and 1.
std::string PlaneStatistics(const std::string& mask) {
    // The caller's text must end in a line break and leave a 256 x 256 `mask` behind. The lookup
    // runs per image pixel: the pair (48, 136) reads row 255 - 136 = 119, column 48, and a 0 there
    // counts as a match. The means go through float and repr, so that they print with all their
    // digits and read back as the same double.
    return test_support::RunNumPy(
        "y, x = np.mgrid[0:32, 0:32]\n"
        "a = x * 8\n"
        "b = y * 8\n" +
        mask +
        "byte = mask[255 - b, a]\n"
        "m = byte == 0\n"
        "n = int(m.sum())\n"
        "sd = lambda v: int(np.trunc(np.std(v, ddof=1))) if v.size > 1 else 0\n"
        "print(n, a.size - n, repr(float(a[m].mean())), repr(float(b[m].mean())), sd(a[m]), "
        "sd(b[m]))\n"
        "print(''.join('1' if v else '0' for v in (byte != 0).ravel()))\n");
}

// What the NumPy script prints, in the order in which ReadReference takes it in.
struct Reference {
    std::int32_t match = 0, differ = 0;
    double meanA = 0, meanB = 0, sdA = 0, sdB = 0;
    std::string masked; // row-major, '1' where the masked image's byte is not 0
};

// Reads by whitespace, so the row of 0 and 1 must be one unbroken word. A region without any pixel
// has no mean, NumPy prints nan for it, and the extraction then fails and is reported with the
// printed text.
Reference ReadReference(const std::string& printed) {
    Reference r;
    std::istringstream in(printed);
    in >> r.match >> r.differ >> r.meanA >> r.meanB >> r.sdA >> r.sdB >> r.masked;
    EXPECT_FALSE(in.fail()) << printed;
    return r;
}

// The clipboard the copy sees: it counts what it publishes.
class CountingClipboard final : public platform::CClipboard {
public:
    // Installs itself as the current clipboard for as long as the object lives, so a test creates
    // it as a local before the first copy command and needs no cleanup.
    CountingClipboard() { SetCurrent(this); }
    ~CountingClipboard() override { SetCurrent(nullptr); }
    void Publish(std::unique_ptr<QMimeData> data) override {
        ++publications;
        // The clipboard owns the latest data only: a second publication frees the first, so
        // pointers into earlier data must not be kept.
        published = std::move(data);
    }
    int publications = 0;
    std::unique_ptr<QMimeData> published;
};

// Each test gets a fresh document, frame and display. Commands take the real path: a click on the
// bar calls the command target, which hands the id to the view's OnCommand, and the results come
// back through the bar, while the two painters hold the masks and formats. The image pane uses the
// owner's painter and the scatter pane one of its own, which is why the helpers name the painter
// they read.
class ColocalisationDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        // The image has to be filled before the view is created and first updated, since the tests
        // expect statistics and colours without a further load. If an assertion in here fails, the
        // test body is skipped but TearDown still runs.
        CImageContainer* image = m_owner.image.MakeImage(2, 1, 1, kSide, kSide);
        ASSERT_TRUE(image);
        image->SetVoxelSize(kVoxelX, kVoxelY, 1e-6);
        std::vector<std::uint8_t> a(kSide), b(kSide);
        for (std::int32_t y = 0; y < kSide; ++y) {
            for (std::int32_t x = 0; x < kSide; ++x) {
                a[std::size_t(x)] = static_cast<std::uint8_t>(8 * x);
                // The second channel is constant along a line and grows with y, so each of the
                // 1024 pixels has its own pair (8 x, 8 y) and a region of the diagram picks an
                // exactly known set of pixels.
                b[std::size_t(x)] = static_cast<std::uint8_t>(8 * y);
            }
            ASSERT_TRUE(image->WriteLine(0, 0, 0, y, kSide, SampleType::k8Bit, a.data()));
            ASSERT_TRUE(image->WriteLine(1, 0, 0, y, kSide, SampleType::k8Bit, b.data()));
        }
        Bar().ImagePipe().SetPeer(&m_owner.image);
        // The target reads m_view at the time of the call, and m_view is null until the factory
        // has made the display, so no button may be clicked before that.
        Bar().SetCommandTarget([this](std::int32_t id) { (void)m_view->OnCommand(id, 0); });
        RegisterDisplay<CRecordingViewColocalisation>(m_factory);
        m_frame.resize(720, 420);
        // The cast yields null both when the factory makes nothing and when it makes another type;
        // the assertion after it covers both.
        m_view = dynamic_cast<CRecordingViewColocalisation*>(
            m_factory.Create(CRecordingViewColocalisation::kWindowType, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 720, 420);
        m_frame.active = m_view;
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        // These three calls follow the exposure of the frame and stand for a completed switch to
        // this display: first the update, then its bars, then the end of the switch. The pane
        // pointers are checked only afterwards.
        m_view->OnInitialUpdate();
        m_view->ShowDisplayBars();
        m_view->OnSwitchComplete();
        ASSERT_TRUE(Image() && Scatter());
    }
    // The preset answers and the dialog log are global to the process, so they are cleared here to
    // keep one test's answers and entries from reaching the next.
    void TearDown() override {
        platform::setNonInteractive(false);
        platform::clearPresets();
        platform::clearDialogLog();
    }

    CColocalisationDialogBar& Bar() { return m_owner.bars.colocalisation; }
    CColocalisationViewXY* Image() { return m_view->ImagePane(); }
    CColocalisationViewScatter* Scatter() { return m_view->ScatterPane(); }
    CImagePainter& ScatterPainter() { return *Scatter()->OwnPainter(); }
    // Passes false as the second argument and may return null, so callers test the pointer before
    // they use it.
    CVectorOverlayModel* ScatterModel() {
        return ScatterPainter().GetOverlayModel(m_owner.image.container, false);
    }
    // A result of 0 stands for a model without a drawing tool and also for no model at all.
    std::int32_t ScatterTool() {
        const CVectorOverlayModel* model = ScatterModel();
        return model ? model->DrawingMode() : 0;
    }
    // The scatter diagram's mask: 0 inside rows [top, bottom) and columns [left, right), 255
    // elsewhere.
    void SetScatterRegion(int left, int top, int right, int bottom) {
        // The mask is the work buffer of the scatter painter for display kind 0x90, written
        // directly in place of drawing and filling. A failed assertion leaves only this helper,
        // not the test that called it.
        CRowBuffer* mask = ScatterPainter().GetWorkBufferForKind(0x90);
        ASSERT_TRUE(mask && mask->Resize(256, 256, 1, true));
        // Row 0 is the highest value of the second channel, so the row of a value b is 255 - b.
        // Right and bottom are exclusive: columns 40 to 201 take in the values 40 to 200.
        for (int r = 0; r < 256; ++r)
            for (int c = 0; c < 256; ++c)
                mask->m_rows[r][c] = r >= top && r < bottom && c >= left && c < right ? 0 : 255;
        // Marks the buffer as changed, because its bytes were written behind the painter's back.
        mask->m_changed = 1;
    }
    // Turns the owner's 0x50 buffer into the same row-major text that NumPy prints. Without a
    // buffer the text is empty, which cannot equal the 1024 characters of a reference.
    std::string MaskedImage() {
        const CRowBuffer* mask = m_owner.painter.GetWorkBufferForKind(0x50);
        std::string bits;
        for (int y = 0; mask && y < mask->m_height; ++y)
            for (int x = 0; x < mask->m_width; ++x)
                bits += mask->m_rows[y][x] != 0 ? '1' : '0';
        return bits;
    }
    // The statistics come from the bar, where the view leaves them, and the pixels from the image
    // painter, so both outputs of one computation are checked against the same mask.
    void ExpectResults(const Reference& r) {
        const ColocalisationResults& got = Bar().GetResults();
        EXPECT_EQ(got.matchingPixels, r.match);
        EXPECT_EQ(got.differingPixels, r.differ);
        EXPECT_DOUBLE_EQ(got.mean1, r.meanA);
        EXPECT_DOUBLE_EQ(got.mean2, r.meanB);
        EXPECT_DOUBLE_EQ(got.standardDeviation1, r.sdA);
        EXPECT_DOUBLE_EQ(got.standardDeviation2, r.sdB);
        // The area is the one figure not taken from NumPy: 336 matching pixels give 336 * 6e-14 =
        // 2.016e-11. The tolerance lies far below the area of a single pixel.
        EXPECT_NEAR(got.area, r.match * kVoxelX * kVoxelY, 1e-25);
        EXPECT_EQ(MaskedImage(), r.masked);
    }
    // A window point of the scatter pane at the diagram's value pair (a, b).
    QPoint AtPair(int a, int b) {
        const QRect tile = ToQRect(Scatter()->Tiles().at(0));
        // The vertical axis is flipped as in the mask. With a 256 x 256 tile the pair (44, 252)
        // lands 44 pixels right of the tile's left edge and 3 below its top; other zooms scale
        // both offsets.
        return {tile.left() + a * tile.width() / 256, tile.top() + (255 - b) * tile.height() / 256};
    }

    // Members are destroyed in reverse order, so the frame goes before the owner that the view was
    // created with, and this host goes last.
    testing::RegisteredFakeHost m_app;
    test_support::FakeViewOwner m_owner;
    test_support::FakeViewFrame m_frame;
    CRecordingViewFactory m_factory;
    CRecordingViewColocalisation* m_view = nullptr;
};

TEST_F(ColocalisationDisplay, ShowsTheMaskedImageAndTheScatterDiagramThroughTheirOwnPainters) {
    EXPECT_NE(Scatter()->OwnPainter(), nullptr);
    // Two painters keep the formats apart: zoom, display kind and work buffers of the diagram can
    // change without touching the image.
    EXPECT_NE(Scatter()->Links().Painter(), &m_owner.painter) << "the diagram's own painter";
    EXPECT_EQ(Image()->Links().Painter(), &m_owner.painter);
    EXPECT_EQ(m_owner.painter.GetFormat().GetDisplayKind(), 0x50);
    EXPECT_EQ(ScatterPainter().GetFormat().GetDisplayKind(), 0x90);
    EXPECT_EQ(ScatterPainter().GetFormat().m_firstChannel, 0);
    EXPECT_EQ(ScatterPainter().GetFormat().m_secondChannel, 1);
    // The scatter pane's links name its own zoom state where a zoom bar is expected, which is what
    // lets it zoom independently of the document's bar.
    EXPECT_EQ(Scatter()->Links().Refs().zoomBar, Scatter()->ZoomState());
    EXPECT_EQ(m_owner.barsShown[RecordingDialogBar::Colocalisation], true);
    // The diagram is drawn 256 x 256 at zoom 1.
    const QRect tile = ToQRect(Scatter()->Tiles().at(0));
    EXPECT_EQ(tile.size(), QSize(256, 256));
    m_view->HideDisplayBars();
    EXPECT_EQ(m_owner.barsShown[RecordingDialogBar::Colocalisation], false);
}

TEST_F(ColocalisationDisplay, EachToolButtonGivesTheScatterPaneItsToolInMouseModeOne) {
    struct Row {
        std::int32_t button;
        std::int32_t tool;
    };
    // The second number is the drawing mode expected in the scatter pane's overlay model.
    for (const Row& row : {Row{Coloc::kSelectionTool, 1}, Row{Coloc::kClosedPolylineTool, 2},
                           Row{Coloc::kEllipseTool, 8}, Row{Coloc::kFloodFill, 13},
                           Row{Coloc::kClosedFreeShapeTool, 4}, Row{Coloc::kCircleTool, 9},
                           Row{Coloc::kRectangleTool, 10}}) {
        (void)m_owner.bars.zoom.SetMouseZoom(true);
        // Mouse zoom and mode 2 are set again for every button, so that the mode 1 and the
        // released zoom button seen below can only come from this click.
        m_owner.mouseMode = 2;
        ASSERT_TRUE(Bar().Click(row.button));
        EXPECT_EQ(ScatterTool(), row.tool) << row.button;
        EXPECT_EQ(m_owner.mouseMode, 1) << row.button;
        EXPECT_EQ(m_owner.bars.zoom.GetCheck(ZoomBarButton::kMouse), 0) << "mouse zoom ends";
    }
    // No tool down: none, in mouse mode 1 still.
    Bar().UncheckAllTools();
    // The command goes straight to the view, because a click would put a tool down again. Mode 0
    // beforehand shows that the command sets mode 1 even without a tool.
    m_owner.mouseMode = 0;
    (void)m_view->OnCommand(Coloc::kSelectionTool, 0);
    EXPECT_EQ(ScatterTool(), 0);
    EXPECT_EQ(m_owner.mouseMode, 1);
}

TEST_F(ColocalisationDisplay, SpaceSwitchesSelectionAndFloodFillInMouseModeOneOnly) {
    // The click also brings mouse mode 1, which the key needs in order to act.
    ASSERT_TRUE(Bar().Click(Coloc::kSelectionTool));
    // Either pane passes the key to the display.
    QTest::keyClick(Scatter(), Qt::Key_Space);
    EXPECT_TRUE(Bar().IsFloodFill());
    EXPECT_FALSE(Bar().IsSelectionTool());
    EXPECT_EQ(ScatterTool(), 13);
    // The second press goes to the other pane and undoes the first, which shows that both panes
    // work on one shared tool state.
    QTest::keyClick(Image(), Qt::Key_Space);
    EXPECT_TRUE(Bar().IsSelectionTool());
    EXPECT_EQ(ScatterTool(), 1);
    m_owner.mouseMode = 2;
    QTest::keyClick(Scatter(), Qt::Key_Space);
    EXPECT_TRUE(Bar().IsSelectionTool()) << "mouse zoom: nothing";
    EXPECT_EQ(m_owner.mouseMode, 2);
    // Another tool in mode 1: nothing either.
    ASSERT_TRUE(Bar().Click(Coloc::kCircleTool));
    // The click on the circle tool has set mode 1 again, so it is the tool and not the mode that
    // makes Space do nothing here.
    QTest::keyClick(Scatter(), Qt::Key_Space);
    EXPECT_TRUE(Bar().IsCircleTool());
}

TEST_F(ColocalisationDisplay, TheMaskTakesTheColourTheSourcesLeaveFree) {
    // Colours are written blue, green, red from the high byte down, so 0x0000FF is red. The two
    // sources together use 0x00FFFF, and the bits left over, 0xFF0000, are the mask's blue.
    EXPECT_EQ(Bar().GetSource1Color(), 0x0000FF);
    EXPECT_EQ(Bar().GetSource2Color(), 0x00FF00);
    EXPECT_EQ(Bar().GetMaskColor(), 0xFF0000) << "red and green: blue";
    EXPECT_EQ(m_owner.painter.GetFormat().m_pairMaskColor, 0xFF0000u);
    // The mask colour has to be the same in both painters, since the diagram and the masked image
    // show one and the same region.
    EXPECT_EQ(ScatterPainter().GetFormat().m_pairMaskColor, 0xFF0000u);
    EXPECT_EQ(m_owner.painter.GetFormat().m_firstColor, 0x0000FFu);
    EXPECT_EQ(m_owner.painter.GetFormat().m_secondColor, 0x00FF00u);
    // Magenta and green use every colour bit: a white mask.
    ASSERT_TRUE(m_owner.channelControl.SetChannelColor(0, 0xFF00FF));
    // The colour was changed in the channel control and not through the bar, so the display is
    // asked to read its state again. 0xFF00FF and 0x00FF00 together are 0xFFFFFF, which leaves no
    // bit free.
    m_view->RefreshDisplayState();
    EXPECT_EQ(Bar().GetMaskColor(), 0xFFFFFF);
    EXPECT_EQ(m_owner.painter.GetFormat().m_pairMaskColor, 0xFFFFFFu);
    EXPECT_EQ(m_owner.painter.GetFormat().m_firstColor, 0xFF00FFu);
}

TEST_F(ColocalisationDisplay, OneChannelForBothSourcesHasOneColour) {
    // Puts both sources on channel 0; a colour belongs to the channel, so from here on either
    // source's colour is also the other's.
    Bar().OnSource2Channel(0);
    ASSERT_EQ(Bar().GetSource2Channel(), 0);
    Bar().SetSource1Color(0x00FFFF);
    (void)m_view->OnCommand(Coloc::kSource1Color, 0);
    EXPECT_EQ(Bar().GetSource2Color(), 0x00FFFF);
    // The colour chosen in the bar also reaches the document's channel, not only the bar and the
    // painter's format.
    EXPECT_EQ(m_owner.channelControl.GetChannelColor(0), 0x00FFFFu);
    EXPECT_EQ(m_owner.painter.GetFormat().m_firstColor, 0x00FFFFu);
    EXPECT_EQ(m_owner.painter.GetFormat().m_secondColor, 0x00FFFFu);
    // And from the other side.
    Bar().SetSource2Color(0x808080);
    (void)m_view->OnCommand(Coloc::kSource2Color, 0);
    EXPECT_EQ(Bar().GetSource1Color(), 0x808080);
    // Two channels keep their own colours.
    Bar().OnSource2Channel(1);
    Bar().SetSource1Color(0x0000FF);
    (void)m_view->OnCommand(Coloc::kSource1Color, 0);
    // Green is the colour channel 1 had from the start: neither the yellow nor the grey given to
    // channel 0 while it was shared has been written to it.
    EXPECT_EQ(Bar().GetSource2Color(), 0x00FF00);
}

TEST_F(ColocalisationDisplay, TheStatisticsAreThoseOfThePixelsWhosePairLiesInTheRegion) {
    // A rectangle over the diagram's upper half: B from 128 up, A from 40 to 200.
    SetScatterRegion(40, 0, 201, 128);
    (void)m_view->OnCommand(CRecordingViewColocalisation::kComputeCommand, 0);
    // The same rectangle as in SetScatterRegion, as a NumPy slice with rows first. It holds the 21
    // values 40 to 200 of the first channel and the 16 values 128 to 248 of the second, hence 21 *
    // 16 = 336 pixels.
    const Reference inside = ReadReference(
        PlaneStatistics("mask = np.full((256, 256), 255, np.uint8)\nmask[0:128, 40:201] = 0\n"));
    // Guards the comparison: an empty region would leave no mean to compare.
    ASSERT_GT(inside.match, 0);
    ExpectResults(inside);

    // The table and the clipboard text carry the same figures.
    CTextTable table;
    ASSERT_TRUE(m_view->FillResultTable(table));
    // Integer division cuts the percentage: 33600 / 1024 gives 32, so the cell reads 336 (32 %).
    const long percent = long(inside.match) * 100 / (kSide * kSide);
    EXPECT_EQ(std::string(table.GetCell(1, 0)),
              std::to_string(inside.match) + " (" + std::to_string(percent) + " %)");
    // The table cuts the mean to a whole number, while the bar's results keep the fraction; here
    // the mean is 120.
    EXPECT_EQ(std::string(table.GetCell(1, 3)),
              "Ch0 :    " + std::to_string(long(std::trunc(inside.meanA))));
    std::string text;
    ASSERT_TRUE(m_view->GetClipboardText(text, 0));
    // rfind with start position 0 can only match at the beginning, so this tests the prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(text.rfind("Pixels match :\tPixels differ :", 0), 0u) << text;

    // The inverse mask counts the others.
    ASSERT_TRUE(Bar().Click(Coloc::kInvertMask));
    // Inverted, the 1024 - 336 = 688 pixels outside the region are the matching ones.
    EXPECT_EQ(Bar().GetResults().matchingPixels, inside.differ);
    // The second click switches the inversion off again; otherwise the check without a region
    // would count no match.
    ASSERT_TRUE(Bar().Click(Coloc::kInvertMask));

    // No region: the kernel still runs and every pixel matches.
    (void)m_view->OnCommand(Coloc::kClearMask, 0);
    const Reference all = ReadReference(PlaneStatistics("mask = np.zeros((256, 256), np.uint8)\n"));
    EXPECT_EQ(all.match, kSide * kSide);
    ExpectResults(all);
}

TEST_F(ColocalisationDisplay, ARectangleDrawnAndFilledOnTheDiagramUpdatesTheStatistics) {
    ASSERT_TRUE(Bar().Click(Coloc::kRectangleTool));
    // Corners between the plane's value pairs (multiples of 8), so that no pair lies on the
    // outline: A from 44 to 204, B from 132 to 252.
    QTest::mousePress(Scatter(), Qt::LeftButton, {}, AtPair(44, 252));
    QTest::mouseMove(Scatter(), AtPair(120, 200));
    QTest::mouseMove(Scatter(), AtPair(204, 132));
    QTest::mouseRelease(Scatter(), Qt::LeftButton, {}, AtPair(204, 132));
    ASSERT_TRUE(ScatterModel());
    EXPECT_EQ(ScatterModel()->GetNumberElements(), 1);
    EXPECT_TRUE(Bar().IsSelectionTool()) << "back to selection once the element is finished";
    const ColocalisationResults before = Bar().GetResults();
    // A drawn outline alone restricts nothing; the mask only comes with the fill.
    EXPECT_EQ(before.matchingPixels, kSide * kSide) << "no mask yet";

    // Flood fill outside the rectangle: only the pairs inside it still match.
    QTest::keyClick(Scatter(), Qt::Key_Space);
    ASSERT_TRUE(Bar().IsFloodFill());
    QTest::mouseClick(Scatter(), Qt::RightButton, {}, AtPair(10, 10));
    // The computation runs from a posted event, so the results are still the old ones when the
    // click returns. 1024 is the count without a mask; any other count shows that the new one has
    // arrived.
    ASSERT_TRUE(WaitProcessingEvents([&] { return Bar().GetResults().matchingPixels != 1024; }))
        << "the edit posts the computation";
    // Rows 3 to 122 and columns 44 to 204. They contain the values 48 to 200 and 136 to 248, which
    // makes 20 * 15 = 300 pixels; whether the outline itself belongs to the mask makes no
    // difference, as no pair lies on it.
    const Reference inside = ReadReference(PlaneStatistics(
        "mask = np.full((256, 256), 255, np.uint8)\nmask[255 - 252:255 - 132, 44:205] = 0\n"));
    ExpectResults(inside);
}

TEST_F(ColocalisationDisplay, DeleteRemovesTheDiagramsElementsFromEitherPane) {
    const OverlayPoint first[2] = {{10, 10}, {50, 50}};
    const OverlayPoint second[2] = {{100, 100}, {150, 150}};
    // The elements go through the scatter pane's links and so end up in the diagram's model, not
    // in the image's.
    ASSERT_TRUE(Scatter()->Links().Overlay().AddElement(OverlayMode::kRectangle, 2, first));
    ASSERT_TRUE(Scatter()->Links().Overlay().AddElement(OverlayMode::kRectangle, 2, second));
    ASSERT_EQ(ScatterModel()->GetNumberElements(), 2);
    // With no current element, Delete concerns all elements and asks first.
    ScatterModel()->SetCurrentElement(-1);
    // The answer must be queued before the key press, because the box opens and is answered while
    // the key is being handled.
    m_app.host.answerNext(platform::IDYES);
    QTest::keyClick(Image(), Qt::Key_Delete);
    ASSERT_EQ(m_app.host.boxes().size(), 1u);
    EXPECT_EQ(m_app.host.boxes()[0].text, "Do you want to delete all drawing elements?");
    EXPECT_EQ(ScatterModel()->GetNumberElements(), 0);
}

TEST_F(ColocalisationDisplay, TheScatterZoomsApartFromTheImageAndFitsItselfInAuto) {
    CZoomDialogBar& zoom = m_owner.bars.zoom;
    // The image's step is remembered rather than assumed, as only its staying the same matters.
    const std::int32_t imageStep = m_owner.painter.GetFormat().GetZoomExponent();
    EXPECT_TRUE(Bar().IsEnabled(Coloc::kZoomIn));
    (void)m_view->OnCommand(Coloc::kZoomIn, 0);
    EXPECT_EQ(ScatterPainter().GetFormat().GetZoomExponent(), 1);
    EXPECT_EQ(Scatter()->ZoomState()->GetZoomStep(), 1);
    EXPECT_EQ(m_owner.painter.GetFormat().GetZoomExponent(), imageStep) << "the image's stays";
    // The zoom command acts on the scatter pane's painter and zoom state; afterwards the display's
    // own links must name the document's painter and bar again, or the next zoom of the image
    // would hit the diagram.
    EXPECT_EQ(m_view->Links().Painter(), &m_owner.painter) << "the display's links are back";
    EXPECT_EQ(m_view->Links().Refs().zoomBar, &zoom);
    // Each step doubles the size: 256 * 2 = 512 at step 1, and 256 again at step 0.
    EXPECT_EQ(ToQRect(Scatter()->Tiles().at(0)).width(), 512);
    (void)m_view->OnCommand(Coloc::kZoomOut, 0);
    EXPECT_EQ(ScatterPainter().GetFormat().GetZoomExponent(), 0);

    // Auto: both buttons disabled and the diagram fitted to its pane.
    (void)zoom.SetAuto(true);
    (void)m_view->OnCommand(ZoomViewCommand::kFit, 0);
    EXPECT_FALSE(Bar().IsEnabled(Coloc::kZoomIn));
    EXPECT_FALSE(Bar().IsEnabled(Coloc::kZoomOut));
    EXPECT_EQ(ScatterPainter().GetFormat().GetFitFlag(), 1);
    const QRect fitted = ToQRect(Scatter()->Tiles().at(0));
    // A fitted diagram touches the pane along its shorter side, so its longer side equals the
    // smaller of the pane's width and height.
    EXPECT_EQ(std::max(fitted.width(), fitted.height()),
              std::min(Scatter()->width(), Scatter()->height()));
    (void)zoom.SetAuto(false);
    (void)m_view->OnCommand(ZoomViewCommand::kFit, 0);
    EXPECT_TRUE(Bar().IsEnabled(Coloc::kZoomIn));
    EXPECT_EQ(ScatterPainter().GetFormat().GetFitFlag(), 0);
}

TEST_F(ColocalisationDisplay, PrintPartsAndDrawingSplitByThePaneWidths) {
    // Panes 300 and 256 pixels wide beside the splitter.
    CPaneLayout* layout = m_view->PaneLayout();
    // The trailing lists address one pane each: 0 is the image on the left, 1 the diagram on the
    // right.
    ASSERT_TRUE(layout->SetProportion(300, 1, {0}) && layout->SetProportion(256, 1, {1}));
    std::int32_t bar = 0;
    ASSERT_TRUE(layout->GetBarSize(bar, 1, {0}));
    // The splitter's width is added on top, so that the panes get exactly 300 and 256 pixels.
    m_view->resize(300 + bar + 256, 300);
    m_view->LayoutPanes();
    ASSERT_EQ(Image()->width(), 300);
    ASSERT_EQ(Scatter()->width(), 256);

    const ClipRect page{0, 0, 5560, 4000};
    // The split follows the pane widths without the splitter. The page is ten times 300 + 256 =
    // 556 wide, so the left share is 5560 * 300 / 556 = 3000.
    const int split = static_cast<int>(5560 * (1.0 - 256.0 / 556.0)); // 3000
    const auto within = [](const ClipRect& inner, const ClipRect& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    const std::optional<PrintTileInfo> image = m_view->GetPrintTile(0, page);
    const std::optional<PrintTileInfo> scatter = m_view->GetPrintTile(1, page);
    const std::optional<PrintTileInfo> statistics = m_view->GetPrintTile(2, page);
    ASSERT_TRUE(image && scatter && statistics);
    // Both pictures stay within the upper 3600 of the page's 4000, nine tenths of it; the
    // statistics start below that line.
    EXPECT_TRUE(within(image->tile, {0, 0, split, 3600}));
    EXPECT_TRUE(within(scatter->tile, {split, 0, 5560, 3600}));
    // The parts are numbered 0 to 2; the next number has no tile, which marks the end.
    EXPECT_FALSE(m_view->GetPrintTile(3, page).has_value());
    const QSize block = m_view->GetResultTextExtent(25);
    // The text block keeps its own size: it is centred across the page and starts right below the
    // pictures.
    EXPECT_EQ(statistics->tile,
              (ClipRect{(5560 - block.width()) / 2, 3600,
                        (5560 - block.width()) / 2 + block.width(), 3600 + block.height()}));
    EXPECT_TRUE(statistics->fixed) << "drawn at the print scale";

    // The drawing into a rectangle splits at the same share: 32 x 32 fitted into 300 x 300 on
    // the left, the 256 x 256 diagram centred in 256 x 300 on the right.
    QImage target(556, 300, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels of its target are read.
        QPainter painter(&target);
        EXPECT_TRUE(m_view->DrawIntoDC(painter, target.rect()));
    }
    EXPECT_NE(target.pixel(299, 5), qRgb(255, 255, 255)) << "the image's last column";
    // The diagram is centred with (300 - 256) / 2 = 22 rows free above it, so row 5 is still
    // background while row 150 lies inside.
    EXPECT_EQ(target.pixel(300, 5), qRgb(255, 255, 255)) << "above the diagram";
    EXPECT_NE(target.pixel(300, 150), qRgb(255, 255, 255)) << "the diagram";
}

TEST_F(ColocalisationDisplay, CopyAsksWhichPictureAndCancelLeavesTheClipboard) {
    CountingClipboard clipboard;
    // The answer has to be preset before the command, since the dialog is answered without a user;
    // 2 is taken as Cancel.
    platform::presetAnswer(CColocalisationCopyDialog::kCaption, 2, 1);
    (void)m_view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0);
    EXPECT_EQ(clipboard.publications, 0) << "Cancel copies nothing";
    // The log holds the single question asked so far, which shows that the dialog did come up
    // before the copy was given up.
    const std::vector<platform::DialogLogEntry> log = platform::dialogLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "Ubex");
    EXPECT_EQ(log[0].text, "Which image to copy to clipboard ?");

    platform::presetAnswer(CColocalisationCopyDialog::kCaption, 9394, 1);
    (void)m_view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0);
    ASSERT_EQ(clipboard.publications, 1);
    ASSERT_TRUE(clipboard.published);
    // Without a picture in the data the cast gives an empty image, so the size check covers that
    // case too.
    const QImage picture = qvariant_cast<QImage>(clipboard.published->imageData());
    EXPECT_EQ(picture.size(), QSize(256, 256)) << "the scatter diagram";
    // The same publication carries the picture twice, once as a plain image and once as a block
    // under the program's own type.
    const QByteArray bytes =
        clipboard.published->data(QString::fromLatin1(kImageClipboardMimeType));
    ASSERT_FALSE(bytes.isEmpty());
    // The block is declared before the object that attaches to it by pointer, so it outlives that
    // object.
    const ImageClipboardBlock block(bytes.begin(), bytes.end());
    CImageClipboardData data;
    data.Attach(&block);
    EXPECT_FALSE(data.IsEmpty());

    // The default answer copies the masked image.
    (void)m_view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0);
    // The count goes up by one for this copy, and the published data now belongs to it, not to the
    // diagram.
    ASSERT_EQ(clipboard.publications, 2);
    const QImage masked = qvariant_cast<QImage>(clipboard.published->imageData());
    EXPECT_EQ(masked.size(), QSize(kSide, kSide));
}

} // namespace
} // namespace ostra
