// The topography diagram panes offscreen in a test frame with a display image and the bar: what
// they draw, their parameter lines and copies, the fill-level marker, zoom and its reset, the
// gradient pane without pixel sizes, and the print parts.
#include <data-server/analysis/topography/topography_diagrams.h>
#include <data-server/analysis/topography/topography_measure_strip.h>
#include <data-server/analysis/topography/topography_profile.h>
#include <data-server/analysis/topography/topography_roughness.h>
#include <data-server/analysis/topography/ui/tests/profile_pane_gestures.h>
#include <data-server/analysis/topography/ui/topography_curve_of_tp_view.h>
#include <data-server/analysis/topography/ui/topography_gradient_histo_view.h>
#include <data-server/analysis/topography/ui/topography_profile_view.h>
#include <data-server/analysis/topography/ui/topography_table_view.h>
#include <data-server/analysis/topography/ui/topography_z_histo_view.h>
#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/overlay/overlay_element.h>
#include <data-server/overlay/overlay_transform.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_data.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/print_property_presets.h>
#include <data-server/printing/ui/print_property_dialogs.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/scroll_model.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace ostra {
namespace {

// Runs the topography diagram panes as real widgets in a shown frame and checks them by counting
// pixels in grabbed or printed images, by reading the diagram model and by looking at logged
// dialogs. A test usually puts a display image into the fake owner, sets the bar's variables and
// then calls Show(), which builds the pane from both. Later changes to the bar reach a pane
// through a refresh, a reset or the next paint, depending on what is tested. The second fixture
// adds a document image that holds the measurement overlay, so strip, diagram mouse modes and
// drawn elements can be tested together.
constexpr double kDx = 2e-7, kDz = 4e-8;

// The panes are children of m_frame and are also held by m_panes. They must go before the frame,
// which would otherwise delete them as its children and leave the unique_ptrs dangling. Declaring
// m_panes last ensures this, and TearDown clears it earlier still.
class TopographyPanes : public ::testing::Test {
protected:
    void SetUp() override {
        // Menus and dialogs then take preset answers and leave a log entry instead of waiting for
        // a user. Without it a right click in a test would block.
        platform::setNonInteractive(true);
        // A store in a temporary folder gives each test the default settings. The width and colour
        // that one test saves would otherwise change the defaults another one expects.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_profile.path()));
        ASSERT_TRUE(Bar().FillStrips(EveryBarResource()));
    }
    void TearDown() override {
        // The panes go first, while the profile store, the owner and the frame they were created
        // with are still there.
        m_panes.clear();
        SetProfileStore(nullptr);
        // Presets and the dialog log belong to the process, not to the fixture, so leftovers would
        // answer or appear in the next test.
        platform::clearPresets();
        platform::clearDialogLog();
        platform::setNonInteractive(false);
    }
    CTopographyDialogBar& Bar() { return m_owner.bars.topography; }

    // The display image: a tilted surface with a hole in every seventh pixel, 11 source planes.
    CImageContainer* MakeDisplay(double dx = kDx) {
        // The container is kept in m_owner.image.third. Callers get a borrowed pointer that is
        // good until the next display image replaces it.
        auto* image = new CImageContainer;
        const std::int32_t type = SampleType::k8Bit;
        EXPECT_TRUE(image->Allocate(1, 1, 1, 60, 80, std::span(&type, 1), 0, nullptr));
        image->SetVoxelSize(dx, dx, kDz);
        image->m_heightsPerPlane = 1664614;
        std::vector<std::uint8_t> line(80);
        for (std::uint32_t y = 0; y < 60; ++y) {
            // Levels of the surface lie between 31, next to the corner, and at most 30 + 79 + 59 +
            // 12 = 180, so nothing wraps in eight bits and 0 stays free to mean a hole. Pixel (0,
            // 0) has x + y = 0 and is a hole as well.
            for (std::uint32_t x = 0; x < 80; ++x)
                line[x] = (x + y) % 7 == 0 ? 0 : std::uint8_t(30 + x + y + (x * y) % 13);
            EXPECT_TRUE(image->WriteLine(0, 0, 0, y, 80, SampleType::k8Bit, line.data()));
        }
        // A test may call this twice to change the pixel size, so the reference to the earlier
        // image is dropped before the pointer is overwritten.
        if (m_owner.image.third)
            m_owner.image.third->Release();
        m_owner.image.third = image;
        return image;
    }
    // The profile's display image: 64 x 64, dz 0.1 µm, levels rising 1 .. 101 along x (101 from
    // x = 62 on: the extraction's last sample lies short of the line's end), no surface at
    // x = 20.
    static constexpr double kRampDz = 1e-7;
    // The column gets level 0. Heights plot as level minus 1, so this sample appears at -1 level,
    // below the axis, while level 1 lies at height 0.
    static constexpr int kHole = 20;
    // The ASSERT macros need a function that returns void, hence no image is returned. A failure
    // here ends this helper, not the test that called it.
    void MakeRampDisplay() {
        auto* image = new CImageContainer;
        const std::int32_t type = SampleType::k8Bit;
        ASSERT_TRUE(image->Allocate(1, 1, 1, 64, 64, std::span(&type, 1), 0, nullptr));
        image->SetVoxelSize(kDx, kDx, kRampDz);
        std::vector<std::uint8_t> line(64);
        // Adding 31 before dividing by 62 rounds to the nearest level. x = 0 gives 1 + 0 = 1, x =
        // 1 gives 1 + 131 / 62 = 3, and x = 62 gives 1 + 100 = 101. For x = 63 the quotient is
        // 102, which the minimum holds at 100.
        for (std::uint32_t x = 0; x < 64; ++x)
            line[x] = x == kHole ? 0 : std::uint8_t(1 + std::min(100u, (100 * x + 31) / 62));
        for (std::uint32_t y = 0; y < 64; ++y)
            ASSERT_TRUE(image->WriteLine(0, 0, 0, y, 64, SampleType::k8Bit, line.data()));
        if (m_owner.image.third)
            m_owner.image.third->Release();
        m_owner.image.third = image;
    }
    // Creates the pane on the owner as it is now, so image and bar values have to be set before if
    // the first diagram is to use them. The result is borrowed from m_panes. It is null when
    // creation fails or the window does not appear, so tests assert it before use.
    template <class Pane>
    Pane* Show() {
        auto pane = std::make_unique<Pane>(&m_frame);
        if (!pane->Create(&m_owner))
            return nullptr;
        pane->setGeometry(0, 0, 480, 360);
        m_frame.resize(480, 360);
        m_frame.show();
        // Painting and mouse input need a window that is really on the platform's screen, even the
        // offscreen one.
        if (!QTest::qWaitForWindowExposed(&m_frame))
            return nullptr;
        // The address is taken before the move, which leaves the local unique_ptr empty.
        Pane* shown = pane.get();
        m_panes.push_back(std::move(pane));
        return shown;
    }
    // Counts the pixels that meet the predicate, over the whole image when no area is given.
    // QRect's right and bottom are the last pixels inside, hence the <= in both loops. An area
    // passed in has to lie within the image.
    static int Count(const QImage& image, const std::function<bool(QRgb)>& wanted,
                     const QRect& area = {}) {
        const QRect r = area.isNull() ? image.rect() : area;
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += wanted(image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    // Tile 0 of the pane printed on a white image at scale 1; a null image when it fails.
    static QImage PrintedDiagram(CTopographyDiagramView& pane) {
        // The tile's right and bottom serve as the width and height of the image, and the tile is
        // drawn at the origin with no scaling.
        const auto tile = pane.GetBitmapTile(0);
        if (!tile)
            return {};
        // A new QImage has undefined pixels. Without the white fill the colour counts of the
        // printed picture would mean nothing.
        QImage printed(tile->right, tile->bottom, QImage::Format_RGB32);
        printed.fill(Qt::white);
        QPainter painter(&printed);
        return pane.PrintTile(painter, 0, QPoint(0, 0), 1.0, 1.0) ? printed : QImage();
    }
    // The bounds are loose enough for slightly blended edges, yet no grey, black or white pixel
    // can pass, since their three channels are equal and cannot be above 200 and below 60 at once.
    static bool Red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
    static bool Green(QRgb c) { return qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60; }
    // An exact comparison, so even the faintest antialiased pixel counts. A result of 0 means a
    // completely white area.
    static bool NotWhite(QRgb c) { return c != QColor(Qt::white).rgb(); }
    static void Click(QWidget* w, Qt::MouseButton button, const QPoint& at) {
        QTest::mouseClick(w, button, Qt::NoModifier, at);
    }

    // Being the first member it is built before the widgets and destroyed after them. Tests that
    // expect a message box queue the answer on its host.
    testing::RegisteredFakeHost m_app;
    platform::testing::TempFolder m_profile;
    test_support::FakeViewOwner m_owner;
    test_support::FakeViewFrame m_frame;
    std::vector<std::unique_ptr<QWidget>> m_panes;
};

TEST_F(TopographyPanes, WithoutADisplayImageThePanesAreWhite) {
    CTopographyZHistoView* z = Show<CTopographyZHistoView>();
    CTopographyCurveOfTpView* tp = Show<CTopographyCurveOfTpView>();
    ASSERT_TRUE(z && tp);
    // grab() renders the widget itself, so it does not matter that both panes have the same place
    // in the frame and one covers the other.
    EXPECT_EQ(Count(z->grab().toImage(), NotWhite), 0);
    EXPECT_EQ(Count(tp->grab().toImage(), NotWhite), 0);
    // Asked after the grabs, so this also shows that painting without an image does not create a
    // diagram.
    EXPECT_EQ(z->Diagram(), nullptr);
    EXPECT_FALSE(z->ParameterCells());
}

TEST_F(TopographyPanes, HeightHistogramDrawsRedBarsAboveItsParameterLine) {
    MakeDisplay();
    CTopographyZHistoView* z = Show<CTopographyZHistoView>();
    ASSERT_TRUE(z);
    const QImage shown = z->grab().toImage();
    const QRect line = z->ParameterLineRect();
    ASSERT_FALSE(line.isEmpty());
    // A rectangle of height line.top() ends one row above the parameter line, so bars and texts
    // are counted apart from each other.
    EXPECT_GT(Count(shown, Red, QRect(0, 0, 480, line.top())), 200);
    EXPECT_EQ(Count(shown, Red, line), 0);
    EXPECT_GT(Count(shown, NotWhite, line), 20) << "the parameter texts";
    // Eleven planes: ten bars of 25 or 26 levels and level 255 beyond them.
    ASSERT_TRUE(z->Diagram());
    EXPECT_EQ(z->Diagram()->YData[0]->Count, 11);
    // 255 levels of 40 nm make an axis of 10.2 µm. The axis covers the full range of levels, not
    // just the 180 or fewer that the image uses.
    EXPECT_NEAR(z->Diagram()->XAxis->FullMax, 255 * kDz, 1e-18);
}

TEST_F(TopographyPanes, ParametersAreThoseOfTheFillLevelAndCopyFromTheLinesMenu) {
    CImageContainer* image = MakeDisplay();
    *Bar().ZThresholdVariable() = 100;
    *Bar().FillLevelVariable() = 128;
    CTopographyZHistoView* z = Show<CTopographyZHistoView>();
    ASSERT_TRUE(z);
    TopographyRoughness r;
    // The expected text is built from the image at the level derived from threshold 100 and fill
    // level 128, with the pane's own formatter. The test thus pins which level and which values
    // the pane uses, while the wording may change.
    ASSERT_TRUE(ComputeHeightRoughness(image, 0, FillLevelIndex(100, 128), r));
    const std::string expected = ZHistogramParameterText(r.Rsk, r.Rku);
    EXPECT_EQ(z->ParameterText(), expected);

    // A known text first, so a command that copies nothing is noticed instead of passing on what
    // an earlier test left in the clipboard.
    QApplication::clipboard()->setText("before");
    // The answer has to be in place before the click, because the menu opens and closes while the
    // click is being handled.
    platform::presetAnswer("TopographyParameters", TopographyPaneCommand::kCopyParameters, 1);
    const QRect line = z->ParameterLineRect();
    // The height matters: a right click on the parameter line opens the copy menu, whereas one on
    // the plot resets the zoom.
    Click(z, Qt::RightButton, QPoint(40, line.center().y()));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
    ASSERT_FALSE(platform::dialogLog().empty());
    EXPECT_EQ(platform::dialogLog().back().text, "Copy parameters to clipboard");
}

TEST_F(TopographyPanes, ZoomIsKeptByARefreshAndResetByTheRightButton) {
    MakeDisplay();
    CTopographyZHistoView* z = Show<CTopographyZHistoView>();
    ASSERT_TRUE(z && z->Diagram());
    // Painting once lays out the plot, so that PlotRect and the axis range read below are those on
    // the screen.
    z->grab();
    const double full = z->Diagram()->XAxis->GetDisplayMax();
    // A rubber band over the left part of the plot, with real mouse events.
    const ChartRect plot = z->Diagram()->PlotRect;
    // Both corners stay 5 pixels inside the plot vertically, and the band ends at a third of its
    // width. The new maximum is therefore about a third of the full one, well under the 0.6
    // checked below.
    const QPoint from(plot.left + 5, plot.top + 5);
    const QPoint to(plot.left + plot.Width() / 3, plot.bottom - 5);
    QTest::mousePress(z, Qt::LeftButton, Qt::NoModifier, from);
    // The event names no button as its cause but reports the left one as held, which is how Qt
    // describes a move during a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), z->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(z, &move);
    QTest::mouseRelease(z, Qt::LeftButton, Qt::NoModifier, to);
    const double zoomed = z->Diagram()->XAxis->GetDisplayMax();
    EXPECT_LT(zoomed, full * 0.6);

    // The refresh stands for a change of data while the user is zoomed in. The range must be the
    // same to the last digit afterwards.
    z->RefreshDiagram();
    EXPECT_DOUBLE_EQ(z->Diagram()->XAxis->GetDisplayMax(), zoomed);
    Click(z, Qt::RightButton, QPoint(plot.left + 20, plot.top + 20));
    EXPECT_DOUBLE_EQ(z->Diagram()->XAxis->GetDisplayMax(), full);
}

TEST_F(TopographyPanes, TpMarkerFollowsTheFillLevel) {
    MakeDisplay();
    *Bar().ZThresholdVariable() = 250;
    *Bar().FillLevelVariable() = 255;
    // Shown after the two variables are set, so the marker is already right in the first diagram
    // and needs no refresh.
    CTopographyCurveOfTpView* tp = Show<CTopographyCurveOfTpView>();
    ASSERT_TRUE(tp && tp->Diagram());
    EXPECT_EQ(tp->Diagram()->LeftMarkerShown, 1);
    EXPECT_EQ(tp->Diagram()->LeftMarker, 254);
    EXPECT_DOUBLE_EQ(tp->Diagram()->YData[0]->GetValue(0), 100.0) << "tp starts at 100 %";
    *Bar().ZThresholdVariable() = 0;
    *Bar().FillLevelVariable() = 0;
    // Writing through the bar's pointers tells the pane nothing. It takes the new level when it is
    // refreshed, and with threshold and level both 0 the marker is hidden.
    tp->RefreshDiagram();
    EXPECT_EQ(tp->Diagram()->LeftMarkerShown, 0);
    EXPECT_GT(Count(tp->grab().toImage(), [](QRgb c) { return qGray(c) < 40; }), 100)
        << "the curve and the axes";
}

TEST_F(TopographyPanes, GradientPaneNeedsPixelSizes) {
    MakeDisplay();
    CTopographyGradientHistoView* g = Show<CTopographyGradientHistoView>();
    ASSERT_TRUE(g && g->Diagram());
    EXPECT_GT(Count(g->grab().toImage(), Green), 100);
    // Gradients are heights over the diagonal of a pixel, here 0.2 µm x sqrt(2) = 0.283 µm. The
    // axis then ends at 10.2 / 0.283, a slope of about 36.
    const double step = std::hypot(kDx, kDx);
    EXPECT_NEAR(g->Diagram()->XAxis->FullMax, 255 * kDz / step, 1e-9);
    TopographyRoughness r;
    // The roughness of the gradient image is itself a height. Dividing its Rq by the same diagonal
    // step turns it into the slope that the parameter text shows.
    ASSERT_TRUE(ComputeHeightRoughness(g->GetGradientImage(false), 0, 0, r));
    EXPECT_EQ(g->ParameterText(), GradientParameterText(r.Rq / step));

    MakeDisplay(1e-11);
    // The gradient image kept by the pane was made from the display image that has just been
    // replaced, so it is dropped by hand before the next paint.
    g->ReleaseGradientImage();
    EXPECT_EQ(Count(g->grab().toImage(), NotWhite), 0) << "white without Rdq";
    EXPECT_EQ(g->Diagram(), nullptr);
    EXPECT_FALSE(g->ParameterCells());
}

TEST_F(TopographyPanes, PrintPartsAreTheDiagramAndTheParameterLine) {
    MakeDisplay();
    CTopographyZHistoView* z = Show<CTopographyZHistoView>();
    ASSERT_TRUE(z);
    // Part 0 is the diagram and part 1 the parameter line. Index 2 must give nothing, which is how
    // a caller finds the end of the parts.
    const auto diagram = z->GetPrintExtent(0);
    const auto line = z->GetPrintExtent(1);
    ASSERT_TRUE(diagram && line);
    EXPECT_DOUBLE_EQ(diagram->scale, 10.0);
    // The pane is 480 pixels wide and the diagram is laid out at ten times that, so at least 4800.
    EXPECT_GE(diagram->rect.width(), 4800);
    EXPECT_DOUBLE_EQ(line->scale, 1.0);
    EXPECT_EQ(line->rect.width() % 12, 0);
    EXPECT_EQ(line->rect.height() % 10, 0);
    EXPECT_FALSE(z->GetPrintExtent(2));

    const QRect page(0, 0, 2000, 3000);
    const auto part0 = z->ArrangeForPrint(0, page);
    ASSERT_TRUE(part0);
    EXPECT_GT(part0->scaleX, 0.0);
    EXPECT_TRUE(part0->second);
    // Centred across the page's width.
    const int left = part0->rect.left();
    // The rectangle is in the part's own units and has to be multiplied by scaleX before it can be
    // compared with the page. Two units of difference allow for rounding to whole numbers.
    const int right = 2000 - (left + int(part0->rect.width() * part0->scaleX));
    EXPECT_LE(std::abs(left - right), 2);

    const QImage printed = PrintedDiagram(*z);
    ASSERT_FALSE(printed.isNull());
    EXPECT_GT(Count(printed, Red), 100);

    QImage lineImage(400, 40, QImage::Format_RGB32);
    lineImage.fill(Qt::white);
    {
        // The block ends the painter before the pixels are counted below.
        QPainter painter(&lineImage);
        ASSERT_TRUE(z->DrawForPrint(painter, 1, QRect(0, 0, 400, 40), 1.0, 1.0));
    }
    EXPECT_GT(Count(lineImage, NotWhite), 20);

    // The print settings are the topography diagram's: one font enlargement.
    CPrintPropertyDialogs dialogs;
    // Has to be a named object, since a temporary would end its registration at once. Declared
    // after the dialogs, it is also destroyed before them.
    const CPrintPropertyEditorsRegistration registration{dialogs};
    // Clearing the log makes sure that the entry read below comes from this menu and not from an
    // earlier step.
    platform::clearDialogLog();
    (void)z->ShowPrintSettingsMenu(z, QPoint(10, 10));
    ASSERT_FALSE(platform::dialogLog().empty());
    EXPECT_EQ(platform::dialogLog().back().caption, "TopoDiagramPrintProperties");
    EXPECT_NE(platform::dialogLog().back().text.find("Font enlargment"), std::string::npos)
        << platform::dialogLog().back().text;
}

// Copies the plotted heights out of the diagram, so they can still be compared after the pane has
// been reset and has built a new one.
std::vector<double> CurveHeights(const CDiagram& diagram) {
    std::vector<double> h;
    for (std::int32_t i = 0; i < diagram.YData[0]->Count; ++i)
        h.push_back(diagram.YData[0]->GetValue(i));
    return h;
}

TEST_F(TopographyPanes, ProfileCurveRisesAlongTheLineAndTheThreeDThresholdShiftsIt) {
    auto* pane = Show<CTopographyProfileView>();
    ASSERT_TRUE(pane);
    pane->SetProfileLine(0, 32, 63, 32);
    EXPECT_EQ(pane->Diagram(), nullptr) << "no display image, no diagram";
    EXPECT_EQ(Count(pane->grab().toImage(), NotWhite), 0);

    MakeRampDisplay();
    pane->SetProfileLine(0, 32, 63, 32);
    ASSERT_TRUE(pane->Diagram());
    // Level 1 at the start gives height 0 and level 101 at the end gives 100 x 0.1 µm = 10 µm.
    const std::vector<double> flat = CurveHeights(*pane->Diagram());
    ASSERT_GE(flat.size(), 64u);
    EXPECT_NEAR(flat.front(), 0.0, 1e-15);
    EXPECT_NEAR(flat.back(), 100 * kRampDz, 1e-15) << "10 µm at the end";
    EXPECT_NEAR(*std::min_element(flat.begin(), flat.end()), -kRampDz, 1e-15)
        << "the hole plots one level below the axis";
    EXPECT_NEAR(pane->Diagram()->XAxis->FullMax, 63 * kDx, 1e-15) << "the line's length";
    EXPECT_NEAR(pane->Diagram()->YAxis->FullMax, 255 * kRampDz, 1e-15);
    EXPECT_GT(Count(pane->grab().toImage(), [](QRgb c) { return qGray(c) < 40; }), 100)
        << "the black curve";

    // Three-D display with threshold 20: down by 20 levels, the axis ends at 235 levels.
    ASSERT_TRUE(Bar().SetCheck(TopographyBarId::kDisplay3d, true));
    *Bar().ZThresholdVariable() = 20;
    // Neither the button nor the variable is announced to the pane here. The reset makes it read
    // both and build the curve again.
    pane->ResetDiagram();
    ASSERT_TRUE(pane->Diagram());
    const std::vector<double> shifted = CurveHeights(*pane->Diagram());
    ASSERT_EQ(shifted.size(), flat.size());
    // The shift is the same for every sample and nothing is clamped at 0: the start of the curve
    // goes from 0 to -20 levels and the hole from -1 to -21.
    for (std::size_t i = 0; i < flat.size(); ++i)
        ASSERT_NEAR(shifted[i], flat[i] - 20 * kRampDz, 1e-15) << i;
    EXPECT_NEAR(pane->Diagram()->YAxis->FullMax, 235 * kRampDz, 1e-15);
}

TEST_F(TopographyPanes, RoughnessFooterFollowsTheButtonAtTheNextPaint) {
    MakeRampDisplay();
    auto* pane = Show<CTopographyProfileView>();
    ASSERT_TRUE(pane);
    pane->SetProfileLine(0, 32, 63, 32);
    ASSERT_TRUE(pane->Diagram());
    // The mean over the curve's heights above 0: the hole and the first level are gaps.
    double sum = 0;
    int n = 0;
    for (double h : CurveHeights(*pane->Diagram()))
        if (h > 0) {
            // The same selection the pane has to make: a sample at height 0 or below counts
            // neither in the sum nor in the number of samples.
            sum += h;
            ++n;
        }
    ASSERT_GT(n, 0);
    EXPECT_NEAR(pane->Roughness().zm, sum / n, 1e-12);

    // The bar alone is changed, with no call to the pane. The grab that follows paints it, and
    // that paint has to pick up the button's state.
    ASSERT_TRUE(Bar().SetCheck(TopographyBarId::kRoughness, false));
    const QImage without = pane->grab().toImage();
    EXPECT_TRUE(pane->Diagram()->Footers().empty()) << "Roughn. up: no footer";

    ASSERT_TRUE(Bar().SetCheck(TopographyBarId::kRoughness, true));
    const QImage with = pane->grab().toImage();
    ASSERT_EQ(pane->Diagram()->Footers().size(), 1u) << "a repaint is enough";
    const std::string& text = pane->Diagram()->Footers()[0]->Text;
    char zm[64];
    // Heights are in metres, hence the factor 1e6 for micrometres. The two escapes are the UTF-8
    // bytes of µ, and the second one ends before the m because m is not a hexadecimal digit.
    std::snprintf(zm, sizeof zm, "zm: %.3f \xC2\xB5m     Rq: ", sum / n * 1e6);
    // rfind with position 0 looks at the start of the text and nowhere else, so this asks whether
    // the footer begins with zm.
    EXPECT_EQ(text.rfind(zm, 0), 0u) << text;
    EXPECT_NE(text.find("     Rz: "), std::string::npos) << text;
    EXPECT_EQ(text.find("Rsk"), std::string::npos);
    EXPECT_EQ(text.find("Rku"), std::string::npos);
    EXPECT_NE(with, without) << "the line below the diagram";

    ASSERT_TRUE(Bar().SetCheck(TopographyBarId::kRoughness, false));
    // Compared pixel by pixel with the first picture, so taking the footer away must also give its
    // space back to the diagram.
    EXPECT_EQ(pane->grab().toImage(), without);
    EXPECT_TRUE(pane->Diagram()->Footers().empty());
}

TEST_F(TopographyPanes, ProfilePrintsItsFooterWithTheThreeFontSettings) {
    MakeRampDisplay();
    auto* pane = Show<CTopographyProfileView>();
    ASSERT_TRUE(pane);
    pane->SetProfileLine(0, 32, 63, 32);
    ASSERT_TRUE(Bar().SetCheck(TopographyBarId::kRoughness, true));
    const QImage printed = PrintedDiagram(*pane);
    ASSERT_FALSE(printed.isNull());
    EXPECT_GT(Count(printed, NotWhite), 200);
    // The test grabs nothing between pressing the button and printing, so printing has to bring
    // the footer up to date by itself.
    EXPECT_EQ(pane->Diagram()->Footers().size(), 1u) << "the print has the roughness line too";

    CPrintPropertyDialogs dialogs;
    const CPrintPropertyEditorsRegistration registration{dialogs};
    platform::clearDialogLog();
    (void)pane->ShowPrintSettingsMenu(pane, QPoint(10, 10));
    ASSERT_FALSE(platform::dialogLog().empty());
    const auto shown = platform::dialogLog().back();
    EXPECT_EQ(shown.caption, "TopoDiagramPrintProperties");
    // The names are compared letter for letter in the dialog's own spelling.
    for (const char* slot :
         {"Scaling font enlargment", "Marker font enlargment", "Overlay font enlargment"})
        EXPECT_NE(shown.text.find(slot), std::string::npos) << slot << " in " << shown.text;
}

TEST_F(TopographyPanes, ProfileTableListsTheLineAndKeepsItsShapeAcrossRebuilds) {
    auto* table = Show<CTopographyTableView>();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetTableSize(), QRect(0, 0, 300, 80)) << "no display image, no table";
    MakeDisplay();
    // 40 pixels across and 30 down make a line of 50 pixels, or 10 µm.
    table->SetProfileLine(0, 5, 40, 35);
    ASSERT_TRUE(table->Table());
    std::string text;
    ASSERT_TRUE(table->ExportTable(text));
    EXPECT_EQ(text.rfind("Distance  (\xC2\xB5m)\tz  (\xC2\xB5m)\r\n", 0), 0u) << text.substr(0, 40);
    // dx 0.2 µm: two decimals; the first sample (0, 5) has level 30 + 5 = 35.
    EXPECT_EQ(table->Table()->CellText(0, 0), "0.00");
    // CellText takes the column first and then the row, so this is the height of the first sample.
    EXPECT_EQ(table->Table()->CellText(1, 0), "1.36") << "(35 - 1) x 0.04 µm";
    const QRect size = table->GetTableSize();
    EXPECT_GT(size.width(), 0);
    EXPECT_NE(size, QRect(0, 0, 300, 80));

    table->ScrollRows(ScrollCode::kLineDown);
    table->ScrollRows(ScrollCode::kLineDown);
    const std::int32_t top = table->Table()->TopRow();
    EXPECT_GT(top, 0);
    table->RefreshTable();
    EXPECT_EQ(table->Table()->TopRow(), top) << "same shape: the scroll position stays";

    // Start and end are the same pixel. The table still has several rows, all those checked at
    // distance 0, so a step of 0 must not empty it or divide by it.
    table->SetProfileLine(7, 7, 7, 7);
    ASSERT_TRUE(table->Table());
    EXPECT_EQ(table->Table()->CellText(0, 0), "0.00");
    EXPECT_EQ(table->Table()->CellText(0, 5), "0.00") << "a zero-length line has step 0";

    // Declared before the stream that reads from it, so the file is closed before the folder is
    // removed.
    platform::testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "profile.txt";
    platform::presetFilePath("Text - Files", file.string(), 1);
    // Exported again because the line has changed. The size comparison at the end needs the text
    // of the table that is saved.
    ASSERT_TRUE(table->ExportTable(text));
    table->SaveTable();
    // Binary mode keeps the line ends and the final zero byte as they are in the file.
    std::ifstream in(file, std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file is in Windows-1252: µ is one byte there.
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(saved.rfind("Distance  (\xB5m)\tz  (\xB5m)\r\n", 0), 0u);
    // The length is given because a string made from the literal alone would stop at the zero
    // byte. The size check before it keeps the subtraction from wrapping on a short file.
    EXPECT_EQ(saved.substr(saved.size() - 3), std::string("\r\n\0", 3))
        << "the text, then one zero byte";
    EXPECT_EQ(saved.size(), text.size() - 2 + 1) << "two µ shorter, one zero byte longer";
}

// ---- the measuring strip, the markers and the overlay ----

using test_support::ClickStrip;
using test_support::Drag;

// Two images are at work here: the curve is taken from image.third, while the drawn elements
// belong to the overlay of image.container. A pane without the second one would have nowhere to
// keep a measurement.
class ProfileMeasuring : public TopographyPanes {
protected:
    // The ramp profile in a shown pane, the document image that keeps the measurement overlay.
    CTopographyProfileView* ShowRamp() {
        MakeRampDisplay();
        if (!m_owner.image.MakeImage(1, 1, 1, 64, 64))
            return nullptr;
        auto* pane = Show<CTopographyProfileView>();
        if (pane == nullptr)
            return nullptr;
        pane->SetProfileLine(0, 32, 63, 32);
        // Any missing piece gives null, so one assertion in a test covers the images, the pane and
        // the diagram.
        return pane->Diagram() != nullptr ? pane : nullptr;
    }
    // The check changes the bar only. The second call tells the pane, which then shows or hides
    // its strip and sets the overlay's mode.
    void SetMeasure(CTopographyProfileView* pane, bool down) {
        ASSERT_TRUE(Bar().SetCheck(TopographyBarId::kMeasure, down));
        pane->OnMeasureModeChanged();
    }
    // Needs ShowRamp() first, which creates the container. The overlay stays the container's.
    CVectorOverlayModel* Overlay() { return m_owner.image.container->GetMeasurementOverlay(); }
};

TEST_F(ProfileMeasuring, StripIsShownOnlyInMeasureModeAtTheRightEdge) {
    CTopographyProfileView* pane = ShowRamp();
    ASSERT_TRUE(pane);
    CKyrToolbarControl* strip = pane->MeasureStrip();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->ButtonCount(), 15);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_TRUE(strip->IsChecked(ProfileStripCommand::kZoom));
    EXPECT_EQ(strip->GetPopupSelectedIndex(ProfileStripCommand::kLineWidth), 3) << "default";
    EXPECT_EQ(strip->GetPopupSelectedValue(ProfileStripCommand::kColor), 255) << "default";

    // Measure up: dragging over the plot does not zoom.
    const double full = pane->Diagram()->XAxis->GetDisplayMax();
    const ChartRect plot = pane->Diagram()->PlotRect;
    Drag(pane, {plot.left + 5, plot.top + 5}, {plot.left + plot.Width() / 3, plot.bottom - 5});
    // Zoom is the checked tool of the hidden strip, yet with Measure up the same drag that zooms
    // the histogram pane must leave the range alone.
    EXPECT_DOUBLE_EQ(pane->Diagram()->XAxis->GetDisplayMax(), full);

    pane->resize(1000, 360);
    SetMeasure(pane, true);
    ASSERT_TRUE(strip->isVisible());
    // QRect's right edge is the last column inside, hence width minus 1.
    EXPECT_EQ(strip->geometry().right(), pane->width() - 1) << "at the pane's right edge";
    QRect marker;
    ASSERT_TRUE(strip->GetButtonRectById(ProfileStripCommand::kMarker, marker));
    EXPECT_NE(strip->ToolTipAt(marker.center()).find("Marker 1"), std::string::npos);
    const int wide = strip->width();
    pane->resize(1000, 900);
    EXPECT_LT(strip->width(), wide) << "a tall pane takes fewer columns";
    EXPECT_GT(strip->height(), 800);
    pane->resize(150, 360);
    EXPECT_EQ(strip->geometry().left(), pane->GetDiagramMinimumSize().width() - 2)
        << "a narrow pane keeps the diagram's minimum width";

    SetMeasure(pane, false);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(Overlay()->DrawingMode(), 0);
}

TEST_F(ProfileMeasuring, ToolButtonsSetTheOverlaysModeAndAFinishedLineReturnsToSelection) {
    CTopographyProfileView* pane = ShowRamp();
    ASSERT_TRUE(pane);
    SetMeasure(pane, true);
    CKyrToolbarControl* strip = pane->MeasureStrip();
    CVectorOverlayModel* overlay = Overlay();
    ASSERT_TRUE(overlay);
    // Red is in the low byte of an overlay colour, so this is the value 255 that the strip's
    // colour popup has as its default.
    EXPECT_EQ(overlay->GetColor(), 0x0000FFu) << "red on first use";
    EXPECT_EQ(overlay->GetLineWidth(), 3);

    struct Case {
        std::int32_t command, mode;
    };
    // The last pair puts the strip back to selection, mode 1, so the line tool chosen after the
    // loop is a real change.
    for (const Case c : {Case{1017, 11},
                         {1018, 10},
                         {1019, 2},
                         {1020, 3},
                         {1021, 9},
                         {1022, 4},
                         {1023, 5},
                         {1024, 8},
                         {1016, 1}}) {
        ClickStrip(strip, c.command);
        EXPECT_EQ(overlay->DrawingMode(), c.mode) << c.command;
        // While a drawing tool is active the diagram must ignore the mouse, or a drag would draw
        // an element and zoom or move a marker as well.
        EXPECT_EQ(pane->Diagram()->MouseMode, CDiagram::kMouseNone) << c.command;
    }

    // A line along the profile, 2 µm to 8 µm at 5 µm height: its text reads 6 µm.
    ClickStrip(strip, ProfileStripCommand::kLine);
    // ProfilePoint turns axis values into pane pixels, so the plot is painted first to have its
    // final place.
    pane->grab();
    Drag(pane, test_support::ProfilePoint(*pane, 2e-6, 5e-6),
         test_support::ProfilePoint(*pane, 8e-6, 5e-6));
    ASSERT_EQ(overlay->GetNumberElements(), 1);
    EXPECT_TRUE(strip->IsChecked(ProfileStripCommand::kSelection)) << "back to selection";
    EXPECT_EQ(overlay->DrawingMode(), 1);
    const std::string text = overlay->Element(0)->MeasureText().GetString();
    EXPECT_NE(text.find("\xC2\xB5m"), std::string::npos) << text;
    double length = 0;
    // The pattern skips the text in front of the first digit and then reads the number. The
    // skipped part is not counted, so success is 1.
    ASSERT_EQ(std::sscanf(text.c_str(), "%*[^0-9]%lf", &length), 1) << text;
    // The drag starts and ends on whole pixels. With 12.6 µm across fewer than 480 pixels, one
    // pixel is more than 0.026 µm, and 0.1 leaves room for both ends.
    EXPECT_NEAR(length, 6.0, 0.1) << text;
    EXPECT_GT(Count(pane->grab().toImage(), Red), 30) << "the line on the plot";

    // Leaving measure mode keeps the element and stops the drawing.
    SetMeasure(pane, false);
    EXPECT_EQ(overlay->GetNumberElements(), 1);
    // The profile curve is black, so any red pixel would come from the overlay.
    EXPECT_EQ(Count(pane->grab().toImage(), Red), 0) << "the overlay shows in measure mode only";
}

TEST_F(ProfileMeasuring, OverlayMapsTheDisplayedRangesInNanometresOntoThePlot) {
    CTopographyProfileView* pane = ShowRamp();
    ASSERT_TRUE(pane);
    SetMeasure(pane, true);
    CDiagram& d = *pane->Diagram();
    d.XAxis->DisplayMin = 0;
    d.XAxis->DisplayMax = 10e-6;
    ASSERT_TRUE(d.XAxis->CalculateScale());
    // The changed range needs a paint before the overlay is prepared, since the transform follows
    // the plot as it was drawn last.
    pane->grab();
    ASSERT_TRUE(pane->PrepareMeasureOverlay(nullptr));
    const COverlayTransform* transform = Overlay()->Transform();
    ASSERT_TRUE(transform);
    // The image side is in nanometres: 10 µm across give 10000, and 255 levels of 100 nm give
    // 25500.
    EXPECT_EQ(transform->ImageRect(), (OverlayRect{0, 0, 10000, 25500}));
    // PlotRect is relative to the diagram, whose origin moves when something stands above it. The
    // offset is added to get pane coordinates.
    const ChartRect plot = d.PlotRect.Moved(pane->DiagramOrigin().x(), pane->DiagramOrigin().y());
    EXPECT_EQ(transform->WindowRect(), (OverlayRect{plot.left, plot.top, plot.right, plot.bottom}))
        << "the plot drawn last";
}

TEST_F(ProfileMeasuring, MarkerButtonShowsBothMarkersAndTheirTableAbove) {
    CTopographyProfileView* pane = ShowRamp();
    ASSERT_TRUE(pane);
    SetMeasure(pane, true);
    CKyrToolbarControl* strip = pane->MeasureStrip();
    const QImage before = pane->grab().toImage();
    EXPECT_EQ(pane->DiagramOrigin(), QPoint(0, 0));
    ClickStrip(strip, ProfileStripCommand::kMarker);
    ASSERT_TRUE(pane->AreMarkersShown());
    EXPECT_EQ(pane->Diagram()->LeftMarkerShown, 1);
    EXPECT_EQ(pane->Diagram()->RightMarkerShown, 1);
    EXPECT_EQ(pane->Diagram()->MouseMode, CDiagram::kMouseLeftMarker);

    const QImage shown = pane->grab().toImage();
    EXPECT_GT(pane->DiagramOrigin().y(), 20) << "the table above pushes the diagram down";
    // The table's frame runs along its top up to the strip.
    const int right = strip->geometry().left() - 1;
    // The strip of 29 x 2 pixels has 58 in all, so a single dark row of the frame is enough to
    // pass 20.
    EXPECT_GT(Count(
                  shown, [](QRgb c) { return qGray(c) < 60; }, QRect(right - 30, 0, 29, 2)),
              20);
    EXPECT_NE(shown, before);

    // Both markers on one index: the differences are 0.
    pane->Diagram()->SetLeftMarker(10);
    pane->Diagram()->SetRightMarker(10);
    const auto same = pane->GetMarkerPositions();
    ASSERT_TRUE(same && same->shown);
    EXPECT_DOUBLE_EQ(same->left, same->right);

    // Marker 1 dragged with the mouse moves the distance the table lists.
    pane->Diagram()->SetRightMarker(50);
    pane->grab();
    const CDiagram& d = *pane->Diagram();
    const double x10 = d.XData[0]->GetValue(10);
    Drag(pane, test_support::ProfilePoint(*pane, x10, 1e-6),
         test_support::ProfilePoint(*pane, d.XData[0]->GetValue(30), 1e-6));
    const auto moved = pane->GetMarkerPositions();
    ASSERT_TRUE(moved);
    // The drag goes from index 10 to 30. Asking for more than half of the way tolerates pixel
    // rounding, yet fails if the marker stays behind.
    EXPECT_GT(moved->left, x10 + 10 * (d.XData[0]->GetValue(1) - d.XData[0]->GetValue(0)));
    EXPECT_DOUBLE_EQ(moved->right, d.XData[0]->GetValue(50));

    ClickStrip(strip, ProfileStripCommand::kZoom);
    EXPECT_FALSE(pane->AreMarkersShown());
    EXPECT_EQ(pane->Diagram()->MouseMode, CDiagram::kMouseZoom);
}

TEST_F(ProfileMeasuring, DeleteWithNothingSelectedAsksBeforeRemovingAll) {
    CTopographyProfileView* pane = ShowRamp();
    ASSERT_TRUE(pane);
    SetMeasure(pane, true);
    CVectorOverlayModel* overlay = Overlay();
    const OverlayPoint line[2] = {{1000, 1000}, {5000, 1000}};
    ASSERT_TRUE(overlay->AddElement(11, 2, line));
    ASSERT_TRUE(overlay->AddElement(11, 2, line));
    // Index -1 leaves no element selected, which is the case where the button applies to the whole
    // drawing and asks first.
    overlay->SetCurrentElement(-1);
    // Queued before the click, because the box opens and is answered inside it. With No both
    // elements have to stay.
    m_app.host.answerNext(platform::IDNO);
    ClickStrip(pane->MeasureStrip(), ProfileStripCommand::kDelete);
    EXPECT_EQ(overlay->GetNumberElements(), 2);
    ASSERT_FALSE(m_app.host.boxes().empty());
    EXPECT_EQ(m_app.host.boxes().back().text, "Do you want to delete all drawing elements?");
    m_app.host.answerNext(platform::IDYES);
    ClickStrip(pane->MeasureStrip(), ProfileStripCommand::kDelete);
    EXPECT_EQ(overlay->GetNumberElements(), 0);
}

TEST_F(ProfileMeasuring, WidthAndColourChoicesAreStored) {
    CTopographyProfileView* pane = ShowRamp();
    ASSERT_TRUE(pane);
    SetMeasure(pane, true);
    CKyrToolbarControl* strip = pane->MeasureStrip();
    ASSERT_TRUE(strip->SelectPopupItemByIndex(ProfileStripCommand::kLineWidth, 0));
    // Selecting the popup item changes the strip alone. The command makes the pane read the
    // choice, hand it to the overlay and store it.
    ASSERT_TRUE(pane->onCommand(ProfileStripCommand::kLineWidth, 0, strip));
    // The popup's index is not the width: index 0 gives 1, while the default index 3 gives 3.
    EXPECT_EQ(Overlay()->GetLineWidth(), 1);
    EXPECT_EQ(ProfileMeasureSettings::LineWidthIndex(), 0);
    ASSERT_TRUE(strip->SelectPopupItemByValue(ProfileStripCommand::kColor, 0x00FF00));
    ASSERT_TRUE(pane->onCommand(ProfileStripCommand::kColor, 0, strip));
    EXPECT_EQ(Overlay()->GetColor(), 0x00FF00u);
    EXPECT_EQ(ProfileMeasureSettings::Color(), 0x00FF00);
}

TEST_F(ProfileMeasuring, PrintDrawsTheOverlayWithTextsOfTheOverlaySlot) {
    CTopographyProfileView* pane = ShowRamp();
    ASSERT_TRUE(pane);
    SetMeasure(pane, true);
    CVectorOverlayModel* overlay = Overlay();
    // Points are in nanometres. At 12 µm the line runs above the ramp, which ends at 10 µm, so the
    // curve does not cover it.
    const OverlayPoint line[2] = {{2000, 12000}, {9000, 12000}};
    ASSERT_TRUE(overlay->AddElement(11, 2, line));
    (void)pane->grab();
    EXPECT_EQ(overlay->Element(0)->LabelFontSize(), 10) << "on the screen";

    CTopoImagePrintProperties settings;
    (void)settings.Load();
    const QImage printed = PrintedDiagram(*pane);
    ASSERT_FALSE(printed.isNull());
    EXPECT_GT(Count(printed, Red), 30) << "the line on the printed plot";
    // Slot 2 is the third of the three font settings, the overlay's. The factor 1.0 is the scale
    // that PrintedDiagram passes, so a font scale of 2 would give 10, and fractions are cut off.
    EXPECT_EQ(overlay->Element(0)->LabelFontSize(),
              std::int32_t(std::trunc(settings.GetFontScale(2) * 1.0 * 5)));
}

} // namespace
} // namespace ostra
