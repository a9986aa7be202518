// The histogram display offscreen on documents without windows: the diagrams of the coloured
// channels at the slice bar's plane against NumPy's counts, channel 0 in grey without colours,
// the step of 12-bit images, the scaling dialog, a zoom across recomputes, the table and area
// panes, the print page, the picture copy, and following a scan to its last plane.
#include <data-server/analysis/tests/numpy_reference.h>
#include <data-server/analysis/ui/tests/histogram_view_fixture.h>

#include <data-server/analysis/histogram_scaling.h>
#include <data-server/analysis/ui/histo_scaling_dialog.h>
#include <data-server/analysis/ui/histogram_diagram_view.h>
#include <data-server/analysis/ui/histogram_table_view.h>
#include <data-server/core/safe_string.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/scan_progress_snapshot.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace ostra {
namespace {

using test_support::NumpyNumbers;

// A plane has 64 x 64 = 4096 samples. Tests lean on that number: a ramp over one plane meets each
// 12-bit value once, and a channel of one constant value has a largest frequency of 4096.
constexpr std::int32_t kHistogramSide = 64;
constexpr std::uint32_t kRed = 0x0000FF;
// Green is the middle byte, so the value reads the same in either byte order; the tests that count
// drawn pixels therefore look for this channel, as QColor(0, 255, 0).
constexpr std::uint32_t kGreen = 0x00FF00;

// A plane of noise per channel and plane, the same on every call.
std::uint16_t Noise(std::int32_t c, std::int32_t z, std::int32_t y, std::int32_t x) {
    // The position becomes one number, distinct while x < 257, y < 131 and z < 7, and is made
    // unsigned before the large factor so that the product wraps instead of overflowing a signed
    // int.
    std::uint32_t h = static_cast<std::uint32_t>(((c * 7 + z) * 131 + y) * 257 + x) * 2654435761u;
    h ^= h >> 13;
    // At most 96 + 59 + 40c: 155 for channel 0 and 195 for channel 1, so both fit in 8 bits and
    // lose nothing when narrowed. The offset of 40 keeps the two channels' histograms apart. A
    // fourth channel could reach 275 and would wrap in an 8-bit image.
    return static_cast<std::uint16_t>((h % 97) + (h >> 24) % 60 + c * 40);
}

// The samples of one noise plane in the order MakeImage writes them, as input for NumPy. Here z
// counts from 0 but the slice bar counts from 1: ShowNoise(colours, 2) shows what PlaneOf(c, 1)
// returns.
std::vector<std::uint8_t> PlaneOf(std::int32_t c, std::int32_t z) {
    std::vector<std::uint8_t> plane;
    for (std::int32_t y = 0; y < kHistogramSide; ++y)
        for (std::int32_t x = 0; x < kHistogramSide; ++x)
            plane.push_back(static_cast<std::uint8_t>(Noise(c, z, y, x)));
    return plane;
}

// The bar heights are the first Y data of the diagram. Without a diagram or data the result is
// empty, so a comparison fails instead of the test crashing.
std::vector<double> Bars(const CHistogramDiagramView& pane) {
    auto& view = const_cast<CHistogramDiagramView&>(pane);
    const CDiagramData* y = view.Diagram() ? view.Diagram()->GetYData(0) : nullptr;
    std::vector<double> values;
    for (std::int32_t i = 0; y && i < y->Count; ++i)
        values.push_back(y->GetValue(i));
    return values;
}

// A missing diagram or footer line gives an empty text, which callers can search without a check
// of their own.
std::string FooterOf(CHistogramDiagramView& pane, std::size_t line) {
    CDiagramWithText* diagram = pane.Diagram();
    return diagram && line < diagram->Footers().size() ? diagram->Footers()[line]->Text : "";
}

// GoogleTest builds a new object for each test, so each starts with its own temporary profile, no
// image and no view. Show the display first, and with ASSERT: the helpers below go through View(),
// which is null until then.
class HistogramDisplay : public ::testing::Test, protected test_support::HistogramDisplayFixture {
protected:
    // Two 8-bit channels of noise over three planes, the slice bar at `plane` (from 1).
    CHistogramView* ShowNoise(const std::vector<std::uint32_t>& colours, std::int32_t plane = 1) {
        // `colours` needs an entry for both channels, as MakeImage indexes it by channel.
        if (!MakeImage(2, 3, kHistogramSide, SampleType::k8Bit, Noise, colours))
            return nullptr;
        // Between the two calls on purpose: MakeImage gives the bar its range of 1 to 3, and the
        // display finds the chosen plane already set when it first counts.
        owner.bars.slice.SetPlaneIndex(plane, false);
        return ShowView();
    }
    CHistogramDiagramView& Diagram(std::int32_t channel) {
        CHistogramDiagramView* pane = View()->GetDiagramPane(channel);
        EXPECT_TRUE(pane);
        return *pane;
    }
    // Looked up anew on each call, so a test compares the axis as it is after a recompute, not one
    // it kept from before.
    CDiagramAxis& XAxis(std::int32_t channel) { return *Diagram(channel).Diagram()->XAxis; }
    // A rubber band dragged over the middle of a diagram's plot.
    void DragZoom(std::int32_t channel) {
        // The band runs from a quarter to half of the plot's width: on a plot 400 wide from 100 to
        // 200, leaving about a quarter of the X range.
        CDiagramPane& window = Diagram(channel).DiagramWindow();
        const QRect plot = window.PlotArea();
        // A failed ASSERT leaves only this helper, not the test; callers therefore assert Zoomed()
        // afterwards.
        ASSERT_FALSE(plot.isEmpty());
        const QPoint from(plot.left() + plot.width() / 4, plot.top() + plot.height() / 4);
        // Two pixels above the bottom edge, so that the release still falls inside the plot.
        const QPoint to(plot.left() + plot.width() / 2, plot.bottom() - 2);
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        QTest::mouseMove(&window, to);
        // A move event has no button of its own, hence NoButton, but it lists the left one as
        // held, which is what tells a drag from a plain hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), window.mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, to);
    }
    // Only the X axis is looked at, and one end moved inwards is enough: 64 to 256 shown of 0 to
    // 256 counts as zoomed.
    bool Zoomed(std::int32_t channel) {
        const CDiagramAxis& x = XAxis(channel);
        return x.DisplayMin > x.FullMin || x.DisplayMax < x.FullMax;
    }
    // The scaling dialog as the user works it while the display runs it.
    void RunScaling(const std::function<void(CHistoScalingDialog&)>& work) {
        platform::setNonInteractive(false);
        bool ran = false;
        // Queued before the command, because OnCommand returns only once the dialog is closed; the
        // timer fires in the dialog's own event loop. The locals captured by reference are still
        // alive then. `work` has to end with OK or Cancel, or the command never returns.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CHistoScalingDialog*>(QApplication::activeModalWidget());
            // This leaves only the lambda. `ran` then stays false, and the check after the command
            // reports it as well.
            ASSERT_TRUE(dialog) << "the dialog runs";
            ran = true;
            work(*dialog);
        });
        (void)View()->OnCommand(1511, 0);
        platform::setNonInteractive(true);
        EXPECT_TRUE(ran);
    }
    // click() runs the button's handlers before it returns, so the enabled states can be checked
    // on the next line. On a disabled button it does nothing.
    static void Click(CHistoScalingDialog& dialog, unsigned id) {
        auto* button = qobject_cast<QAbstractButton*>(platform::findControl(&dialog, int(id)));
        ASSERT_TRUE(button) << id;
        button->click();
    }
};

TEST_F(HistogramDisplay, EachColouredChannelShowsItsHistogramOfTheSlicedPlane) {
    ASSERT_TRUE(ShowNoise({kRed, kGreen}, 2));
    EXPECT_EQ(Bar().Step(), 1) << "8-bit data";
    EXPECT_EQ(View()->PaneChannelCount(), 2);
    for (std::int32_t c = 0; c < 2; ++c) {
        // NumPy counts the same samples independently. Without minlength the list would end at the
        // largest value present, at most 195 here, and not have the 256 entries of the diagram.
        const std::vector<std::int64_t> counts =
            NumpyNumbers(PlaneOf(c, 1), "uint8", "print(*np.bincount(s, minlength=256))");
        ASSERT_EQ(counts.size(), 256u) << "NumPy's counts";
        // Exact equality holds for doubles here, since counts up to 4096 are whole numbers they
        // represent exactly.
        EXPECT_EQ(Bars(Diagram(c)), std::vector<double>(counts.begin(), counts.end())) << c;
        EXPECT_TRUE(Diagram(c).isVisible());
    }
    EXPECT_EQ(Diagram(0).CurveColour(), kRed);
    EXPECT_EQ(Diagram(1).CurveColour(), kGreen);
    EXPECT_EQ(Diagram(1).Diagram()->GetYData(0)->FillColor, kGreen);
    EXPECT_FALSE(View()->GetTablePane()->isVisible()) << "Show Table is up";
    EXPECT_FALSE(View()->GetAreaMeasurePane()->isVisible());
    EXPECT_FALSE(View()->GetScatterPane()->isVisible());
    EXPECT_TRUE(app.host.texts().empty());

    // The bars are drawn in their colour.
    const QImage shot = Diagram(1).DiagramWindow().grab().toImage();
    // Only pixels of the pure colour count, not blended edges; the bound below is low so that it
    // does not depend on the exact layout.
    int green = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            green += shot.pixelColor(x, y) == QColor(0, 255, 0) ? 1 : 0;
    EXPECT_GT(green, 50);
}

TEST_F(HistogramDisplay, WithoutAColouredChannelChannelZeroIsShownInGrey) {
    ASSERT_TRUE(ShowNoise({0, 0}));
    EXPECT_TRUE(Diagram(0).isVisible());
    EXPECT_FALSE(Diagram(1).isVisible());
    EXPECT_EQ(View()->ChannelColours(), (std::vector<std::uint32_t>{0x7F7F7F, 0}));
    EXPECT_EQ(Diagram(0).Diagram()->GetYData(0)->FillColor, 0x7F7F7Fu);
    // It follows the bar as a coloured one does; the table shows it too.
    ClickBar(1212);
    // The first bin now stands for intensity 1, so the samples of value 0 are left out.
    EXPECT_EQ(Diagram(0).Diagram()->GetXData(0)->Start, 1.0) << "ignore black";
    ClickBar(1216);
    ASSERT_TRUE(View()->GetTablePane()->isVisible());
    // The intensities and channel 0; the channel that is not displayed gets no column.
    EXPECT_EQ(View()->GetTablePane()->Table()->GetColumnCount(), 2);
}

TEST_F(HistogramDisplay, ATwelveBitImageStartsWithStepsOfSixteen) {
    ASSERT_TRUE(MakeImage(1, 1, kHistogramSide, SampleType::k12Bit,
                          [](std::int32_t, std::int32_t, std::int32_t y, std::int32_t x) {
                              // A ramp: 64y + x runs from 0 to 4095, each value once. With steps
                              // of 16 that makes 4096 / 16 = 256 bins of 16 samples each.
                              return static_cast<std::uint16_t>((y * kHistogramSide + x) % 4096);
                          },
                          {kRed}));
    ASSERT_TRUE(ShowView());
    EXPECT_EQ(Bar().Step(), 16);
    EXPECT_EQ(Diagram(0).Diagram()->GetXData(0)->Count, 256);
    EXPECT_EQ(XAxis(0).ScaledMax, 4096.0);
    EXPECT_EQ(Bars(Diagram(0)), std::vector<double>(256, 16.0)) << "4096 samples, 16 per bin";
}

TEST_F(HistogramDisplay, TheScalingDialogSetsTheFrequencyAxisAndResetsTheZoom) {
    // Channel 1 is hidden but has the largest frequency of all.
    ASSERT_TRUE(MakeImage(2, 1, kHistogramSide, SampleType::k8Bit,
                          [](std::int32_t c, std::int32_t, std::int32_t y, std::int32_t x) {
                              // In channel 0 the commonest sum is x + y = 63, met on the 64
                              // samples of a diagonal, so its largest frequency is 64. Channel 1
                              // is 200 in all 4096 samples. The two maxima tell the Auto and
                              // all-channels modes apart.
                              return static_cast<std::uint16_t>(c == 1 ? 200 : (x + y) % 128);
                          },
                          {kRed, 0}));
    ASSERT_TRUE(ShowView());
    const CDiagramAxis* y = Diagram(0).Diagram()->YAxis.get();
    EXPECT_EQ(y->FullMax, 64.0) << "Auto: the channel's own largest frequency";

    DragZoom(0);
    ASSERT_TRUE(Zoomed(0));
    RunScaling([&](CHistoScalingDialog& dialog) {
        EXPECT_FALSE(dialog.IsItemEnabled(HistoScalingId::kMaximumEdit)) << "only for Fixed";
        Click(dialog, HistoScalingId::kFixed);
        EXPECT_TRUE(dialog.IsItemEnabled(HistoScalingId::kMaximumEdit));
        EXPECT_TRUE(dialog.IsItemEnabled(HistoScalingId::kMaximumSpin));
        // The edit is changed before Cancel, so the checks below would notice a value taken over
        // too early.
        EXPECT_TRUE(dialog.SetItemText(HistoScalingId::kMaximumEdit, "1234.7"));
        Click(dialog, 2); // Cancel
    });
    EXPECT_TRUE(Zoomed(0)) << "Cancel changes nothing";
    EXPECT_EQ(View()->Scaling().mode, HistogramScalingMode::kAuto);
    CSafeString stored;
    // The entry must be absent altogether: a stored default would also mean that Cancel had
    // written to the profile.
    EXPECT_FALSE(GetProfileStringValue(stored, "Histogram", "ScalingMode"));

    RunScaling([&](CHistoScalingDialog& dialog) {
        Click(dialog, HistoScalingId::kFixed);
        EXPECT_TRUE(dialog.SetItemText(HistoScalingId::kMaximumEdit, "1000"));
        Click(dialog, 1); // OK
    });
    EXPECT_FALSE(Zoomed(0)) << "OK resets the zoom";
    // Fetched again after OK, as the recompute need not keep the axis object that `y` pointed to.
    y = Diagram(0).Diagram()->YAxis.get();
    EXPECT_EQ(y->FullMax, 1000.0);
    EXPECT_EQ(y->LastTick, 1000.0);
    // 1000 / 6 is no whole number, about 166.67: the axis ends exactly at the entered maximum
    // instead of at a rounded tick.
    EXPECT_DOUBLE_EQ(y->TickStep, 1000.0 / 6) << "six equal steps";
    ASSERT_TRUE(GetProfileStringValue(stored, "Histogram", "ScalingMode"));
    EXPECT_EQ(std::string(stored.GetString()), "2");
    ASSERT_TRUE(GetProfileStringValue(stored, "Histogram", "ScalingMaximum"));
    EXPECT_EQ(std::string(stored.GetString()), "1000");

    RunScaling([&](CHistoScalingDialog& dialog) {
        EXPECT_TRUE(dialog.IsItemEnabled(HistoScalingId::kMaximumEdit)) << "Fixed again";
        Click(dialog, HistoScalingId::kAllChannels);
        EXPECT_FALSE(dialog.IsItemEnabled(HistoScalingId::kMaximumEdit));
        Click(dialog, 1); // OK
    });
    EXPECT_EQ(Diagram(0).Diagram()->YAxis->FullMax, double(kHistogramSide * kHistogramSide))
        << "the hidden channel's largest frequency";
    // Read back from the profile, not from the view, to show that the mode was stored.
    EXPECT_EQ(ReadHistogramScaling().mode, HistogramScalingMode::kAllChannels);
}

TEST_F(HistogramDisplay, AZoomSurvivesColourAndScanRecomputesAndTheOthersResetIt) {
    ASSERT_TRUE(ShowNoise({kRed, kGreen}));
    DragZoom(0);
    ASSERT_TRUE(Zoomed(0)) << "the rubber band";
    // Kept to show that the very same range survives, not merely some zoom.
    const double min = XAxis(0).DisplayMin;
    (void)View()->OnCommand(1231, 0);
    EXPECT_TRUE(Zoomed(0)) << "channel colours";
    EXPECT_EQ(XAxis(0).DisplayMin, min);

    // The job is reference counted. The test holds its own reference until after the closing null
    // report, so the display never gets a job that is already gone.
    auto* job = new test_support::FakeOperation;
    job->m_operationKind = CScanJob::kScanOperationKind;
    job->SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    job->SetCounter(ScanProgressCounter::kCompleted, 1);
    View()->OnScanProgress(job);
    EXPECT_TRUE(Zoomed(0)) << "a scan report";
    View()->OnScanProgress(nullptr);
    EXPECT_TRUE(Zoomed(0)) << "the scan's end";
    job->Release();

    // Each entry is run on a fresh zoom, since the one before has undone it. The lambdas look up
    // the diagram when they run, not when the list is made.
    const std::vector<std::pair<const char*, std::function<void()>>> resets = {
        {"step", [&] { (void)View()->OnCommand(1219, 0); }},
        {"slice", [&] { (void)View()->OnCommand(1299, 0); }},
        {"right button",
         [&] {
             CDiagramPane& window = Diagram(0).DiagramWindow();
             QTest::mouseClick(&window, Qt::RightButton, {}, window.rect().center());
         }},
    };
    for (const auto& [name, reset] : resets) {
        DragZoom(0);
        ASSERT_TRUE(Zoomed(0)) << name;
        reset();
        EXPECT_FALSE(Zoomed(0)) << name;
    }
    EXPECT_TRUE(app.host.texts().empty());
}

TEST_F(HistogramDisplay, TheTableListsTheFrequenciesByIntensityAndIsSavedWithAZeroByte) {
    ASSERT_TRUE(ShowNoise({kRed, kGreen}));
    (void)owner.image.colors.SetChannelName(0, "Ch1");
    (void)owner.image.colors.SetChannelName(1, "Ch2");
    // The step is set at the bar first, then command 1219 has the display count again with it.
    Bar().SetStep(16);
    (void)View()->OnCommand(1219, 0);
    ClickBar(1216);
    CHistogramTableView* table = View()->GetTablePane();
    ASSERT_TRUE(table->isVisible());
    std::string text;
    ASSERT_TRUE(table->ExportTable(text));
    std::vector<std::string> lines;
    // Each line must end with CR LF, the last one too, or the search fails the test. With
    // "a\r\nb\r\n" the start moves from 0 to 3 to 6, the length, and the loop ends.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // One heading and 256 / 16 = 16 bins.
    ASSERT_EQ(lines.size(), 17u) << "16 bins of 16";
    EXPECT_EQ(lines[0], "Intensity \tAbsolute Frequency Ch1 \tAbsolute Frequency Ch2 ");
    // Integer division gives the bin: 195 // 16 = 12. The bins above stay empty, and minlength
    // keeps them in the list.
    const std::vector<std::int64_t> first =
        NumpyNumbers(PlaneOf(0, 0), "uint8", "print(*np.bincount(s // 16, minlength=16))");
    const std::vector<std::int64_t> second =
        NumpyNumbers(PlaneOf(1, 0), "uint8", "print(*np.bincount(s // 16, minlength=16))");
    ASSERT_EQ(first.size(), 16u);
    ASSERT_EQ(second.size(), 16u);
    // A row is labelled with its lowest intensity: row 3 reads 48 and counts the values 48 to 63.
    for (std::size_t r = 0; r < 16; ++r)
        EXPECT_EQ(lines[r + 1], std::to_string(r * 16) + "\t" + std::to_string(first[r]) + "\t" +
                                    std::to_string(second[r]));

    const platform::testing::TempFolder folder;
    const std::string path = (folder.path() / "counts.txt").string();
    // Answers the file dialog that the save command would open; cleared afterwards so that no
    // later dialog gets this path.
    platform::presetFilePath("", path);
    (void)View()->OnCommand(1218, 0);
    platform::clearPresets();
    // Binary, so that the line ends are compared as they were written.
    std::ifstream saved(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), {});
    // Built by length, because a "\0" literal would convert to an empty string and add nothing.
    EXPECT_EQ(bytes, text + std::string(1, '\0'));

    // Area measure shows column 2 beside the diagrams and the table.
    ClickBar(1401);
    EXPECT_TRUE(View()->GetAreaMeasurePane()->isVisible());
    EXPECT_TRUE(table->isVisible());
    EXPECT_GT(View()->GetAreaMeasurePane()->x(), table->x());
}

TEST_F(HistogramDisplay, APrintPageTakesTheDiagramsAboveTheAreaPane) {
    ASSERT_TRUE(ShowNoise({kRed, kGreen}));
    ClickBar(1401);
    ASSERT_TRUE(View()->GetAreaMeasurePane()->isVisible());
    // A tile's position is on the page already, while its size still has to be scaled: from 100 to
    // 700 at scale 0.5 it ends at 400. One unit of rounding is allowed at the right and bottom.
    const auto inside = [](const PrintTileInfo& tile, const ClipRect& r) {
        const double right = tile.tile.left + (tile.tile.right - tile.tile.left) * tile.scaleX;
        const double bottom = tile.tile.top + (tile.tile.bottom - tile.tile.top) * tile.scaleY;
        return tile.tile.left >= r.left && tile.tile.top >= r.top && right <= r.right + 1 &&
               bottom <= r.bottom + 1;
    };
    // Two groups on a portrait page: the diagrams in the top half, a quarter each.
    const ClipRect portrait{0, 0, 2100, 2970};
    // Half the height is 1485 and half of that 742.5, cut to 742. Parts 0 and 1 are the diagrams,
    // part 2 the area pane's image.
    const ClipRect parts[] = {{0, 0, 2100, 742}, {0, 742, 2100, 1484}, {0, 1485, 2100, 2970}};
    for (std::int32_t k = 0; k < 3; ++k) {
        const std::optional<PrintTileInfo> tile = View()->GetPrintTile(k, portrait);
        ASSERT_TRUE(tile) << k;
        EXPECT_TRUE(inside(*tile, parts[k])) << k;
    }
    const std::optional<PrintTileInfo> results = View()->GetPrintTile(3, portrait);
    ASSERT_TRUE(results) << "the area pane's results below its image";
    EXPECT_TRUE(inside(*results, parts[2]));
    // An empty result is how the display says that there are no more parts.
    EXPECT_FALSE(View()->GetPrintTile(4, portrait));
    const std::optional<PrintTileInfo> landscape = View()->GetPrintTile(0, {0, 0, 2970, 2100});
    ASSERT_TRUE(landscape);
    EXPECT_TRUE(inside(*landscape, {0, 0, 1485, 1050})) << "the left half, the upper diagram";

    // A diagram's part draws its bars and texts.
    QImage page(600, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the page before the
        // pixels are read.
        QPainter painter(&page);
        ASSERT_TRUE(View()->PrintTile(painter, 1, QPoint(10, 10), 1.0, 1.0));
    }
    int green = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            green += page.pixelColor(x, y) == QColor(0, 255, 0) ? 1 : 0;
    EXPECT_GT(green, 20) << "the second channel's bars";
}

TEST_F(HistogramDisplay, CopyPutsOnePictureOfTheShownPanesAndTheImageBlock) {
    // Set up before the copy command, so that it can receive what the display publishes.
    test_support::PanesClipboard clipboard;
    ASSERT_TRUE(ShowNoise({kRed, kGreen}));
    ClickBar(1216); // the table is no part of the picture
    (void)View()->OnCommand(1011, 0);
    ASSERT_TRUE(clipboard.published);
    // Picture and image block are two formats of the one published object, so a single paste
    // target can choose between them.
    const QByteArray svg = clipboard.published->data(QString::fromLatin1(kSvgMimeType));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_FALSE(clipboard.published->data(QString::fromLatin1(kImageClipboardMimeType)).isEmpty());
}

TEST_F(HistogramDisplay, AScanRecomputesAtThePreviousReportAndItsEndAtTheLast) {
    // Plane z holds 10 x (z + 1) everywhere: the footer names the plane shown.
    ASSERT_TRUE(MakeImage(1, 3, kHistogramSide, SampleType::k8Bit,
                          [](std::int32_t, std::int32_t z, std::int32_t, std::int32_t) {
                              // The planes hold 10, 20 and 30, so the number in the footer tells
                              // which one was counted.
                              return static_cast<std::uint16_t>(10 * (z + 1));
                          },
                          {kRed}));
    ASSERT_TRUE(ShowView());
    const auto shownIntensity = [&] {
        const std::string line = FooterOf(Diagram(0), 0);
        // The searched text is 12 characters long, hence the + 12 below. -1 stands for a missing
        // footer, a value no plane has.
        const std::size_t at = line.find("Intensity = ");
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + 12));
    };
    EXPECT_EQ(shownIntensity(), 10);

    auto* job = new test_support::FakeOperation;
    job->m_operationKind = CScanJob::kScanOperationKind;
    job->SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    // Planes count from 0 in a report. The same job is sent each time with only its counter
    // changed, so the display has to remember the earlier position itself.
    const auto report = [&](std::int32_t plane) {
        job->SetCounter(ScanProgressCounter::kPlane, plane);
        View()->OnScanProgress(job);
    };
    report(1);
    EXPECT_EQ(shownIntensity(), 10) << "the previous position: the slice bar's plane 0";
    report(2);
    EXPECT_EQ(shownIntensity(), 20) << "the plane of the report before";
    // If the repeat counted as progress, the display would move on to plane 2 and show 30.
    report(2);
    EXPECT_EQ(shownIntensity(), 20) << "a repeat";
    View()->OnScanProgress(nullptr);
    EXPECT_EQ(shownIntensity(), 30) << "the end shows the last report's plane";
    // A second end has no report left to catch up with and must leave the diagram as it is.
    View()->OnScanProgress(nullptr);
    EXPECT_EQ(shownIntensity(), 30);
    job->Release();
    EXPECT_EQ(View()->CallsOffUiThread(), 0);
}

TEST_F(HistogramDisplay, AScanOfRegionMeansIntoItsWindowCountsNothingAndSaysNothing) {
    ASSERT_TRUE(ShowNoise({kRed, kGreen}));
    // Taken before the container is exchanged, as the text to compare with later.
    const std::string footer = FooterOf(Diagram(0), 0);
    // The window's next scan is one of region means: floating-point means over time.
    auto* means = new CImageContainer;
    const std::vector<std::int32_t> types{SampleType::kFloat};
    // One channel of a single sample at eight times, in the order of arguments that MakeImage
    // uses.
    ASSERT_TRUE(means->Allocate(1, 8, 1, 1, 1, types, AllocationKind::kCommitted, nullptr));
    means->m_scanType = ImageScanKind::kMeanOfRois;
    // The old container is released before its pointer is overwritten; the image then owns the
    // reference to the new one.
    owner.image.container->Release();
    owner.image.container = means;
    // The window takes the scan into its other display and lets this one go, as it does.
    frame.setVisible(false);
    View()->ReleaseResources();
    EXPECT_TRUE(app.host.texts().empty()) << "released";
    auto* job = new test_support::FakeOperation;
    job->m_operationKind = CScanJob::kScanOperationKind;
    job->SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    // Reports may still reach the released display, so both states are tried, each with a report
    // and the end of the scan.
    for (const bool shown : {false, true}) {
        frame.setVisible(shown);
        job->SetCounter(ScanProgressCounter::kCompleted, 1);
        View()->OnScanProgress(job);
        View()->OnScanProgress(nullptr);
        EXPECT_TRUE(app.host.texts().empty()) << (shown ? "shown" : "hidden");
        EXPECT_EQ(FooterOf(Diagram(0), 0), footer) << "the diagram keeps what it counted";
    }
    job->Release();
}

TEST_F(HistogramDisplay, TheDisplayBringsItsBarAndAsksForRoomForItsPanes) {
    ASSERT_TRUE(ShowNoise({kRed, kGreen}));
    EXPECT_TRUE(owner.barsShown[RecordingDialogBar::Histogram]);
    EXPECT_TRUE(owner.bars.display.IsChecked(1102));
    EXPECT_EQ(Bar().ChannelCount(), 2);
    const QSize preferred = View()->PreferredSize();
    const std::optional<QRect> minimum = Diagram(0).GetMinimumRect();
    ASSERT_TRUE(minimum);
    // The footer and the intensity labels fit: drawn at its minimum the diagram keeps to it.
    QImage picture(minimum->size(), QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        // Draw takes the rectangle as a variable it can enlarge when the content does not fit; if
        // it comes back unchanged, the minimum was large enough.
        ChartRect drawn = ChartRect::FromQRect(*minimum);
        ASSERT_TRUE(Diagram(0).Diagram()->Draw(painter, drawn, true));
        EXPECT_EQ(drawn, ChartRect::FromQRect(*minimum)) << "not enlarged";
    }
    Diagram(0).DiagramWindow().RedrawAll();
    const std::optional<QRect> second = Diagram(1).GetMinimumRect();
    ASSERT_TRUE(second);
    // The diagrams stand one above the other, so the wider one sets the width while the heights
    // add up.
    EXPECT_EQ(preferred.width(), std::max(minimum->width(), second->width())) << "the wider";
    EXPECT_GE(preferred.height(), minimum->height() + second->height());
    View()->HideDisplayBars();
    EXPECT_FALSE(owner.barsShown[RecordingDialogBar::Histogram]);
}

} // namespace
} // namespace ostra
