// The topography window offscreen on a fake document and a fake job: its panes for the bar's
// choices, when it computes, the filter change, the surface made ready with its depth palette,
// the flat pane's images, the manual tilt and the profile line.
#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_passes.h>
#include <data-server/analysis/topography/topography_tilt_bar.h>
#include <data-server/analysis/topography/ui/topography_iso_lines_view.h>
#include <data-server/analysis/topography/ui/topography_profile_view.h>
#include <data-server/analysis/topography/ui/topography_pseudo3d_view.h>
#include <data-server/analysis/topography/ui/topography_table_view.h>
#include <data-server/analysis/topography/ui/topography_view.h>
#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/panels/dialogs/topography_threshold_dialog.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace ostra::topography_window_test {

// Which of the seven panes show, as a row of 0s and 1s in pane order.
std::array<bool, 7> Panes(const char* bits) {
    // Starts with every pane hidden. The loop ends at the string's terminator, so a short string
    // leaves the remaining panes hidden, and "0110000" shows panes 1 and 2.
    std::array<bool, 7> shown{};
    for (std::size_t i = 0; i < shown.size() && bits[i] != 0; ++i)
        shown[i] = bits[i] == '1';
    return shown;
}

namespace Id = TopographyBarId;
using platform::testing::WaitProcessingEvents;

// Lives in the fixture, beyond any job the window makes. The jobs write into it by reference, so
// the counts run on when the window takes a new job.
struct JobLog {
    int surfaces = 0;
    int refilters = 0;
    std::vector<std::int64_t> stops;
    // The callback of the pass started last. Both kinds of start replace it, so ending a pass
    // reports to the newest one.
    TopographyOwnerWindow owner;
    std::int32_t lastFilter = 0;
};

// Starts nothing: it counts the request, keeps the callback and reports success. The test decides
// when the pass ends, which makes the state in between observable without a thread.
struct FakeJob final : ITopographyJob {
    explicit FakeJob(JobLog& log) : log(log) {}
    bool StartSurface(TopographySurfaceRequest r) override {
        ++log.surfaces;
        log.lastFilter = r.filterKind;
        log.owner = std::move(r.owner);
        return true;
    }
    bool StartRefilter(CImageContainer*, CImageContainer*, std::int32_t kind, std::int32_t,
                       TopographyOwnerWindow owner) override {
        ++log.refilters;
        log.lastFilter = kind;
        log.owner = std::move(owner);
        return true;
    }
    void Stop(std::int64_t ms) override { log.stops.push_back(ms); }
    CSharedObjectThread* Thread() override { return nullptr; }
    JobLog& log;
};

constexpr int kLines = 60, kSamples = 80;
constexpr double kWindowDx = 2e-7, kWindowDz = 4e-8;

// The window is a child of m_frame held by a plain pointer. TearDown deletes it, which also takes
// it out of the frame, so the frame does not delete it again.
class TopographyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_profile.path()));
        ASSERT_TRUE(Bar().FillStrips(EveryBarResource()));
        CImageContainer* source = m_owner.image.MakeImage(1, 1, 20, kLines, kSamples);
        ASSERT_TRUE(source);
        source->SetVoxelSize(kWindowDx, kWindowDx, kWindowDz);
        // The display image starts without any pixels. It gets its size when a finished pass has
        // been shown.
        m_owner.image.third = new CImageContainer;
        m_view = new CTopographyView(&m_frame);
        // Set before Create(), so that the first job the window asks for is already the fake one.
        m_view->SetJobFactory([this] { return std::make_unique<FakeJob>(m_job); });
        ASSERT_TRUE(m_view->Create(&m_owner));
        m_view->OnInitialUpdate();
        m_view->setGeometry(0, 0, 700, 900);
        m_frame.resize(700, 900);
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    }
    void TearDown() override {
        // Deleted while the owner, the job log and the profile store still exist, since the window
        // and its jobs refer to them.
        delete m_view;
        SetProfileStore(nullptr);
        platform::setNonInteractive(false);
    }
    CTopographyDialogBar& Bar() { return m_owner.bars.topography; }
    // The owner's active view decides whether the window computes. Tests that need a pass call
    // this first.
    void Activate() { m_owner.activeView = m_view; }
    // Does what a user's choice does in three steps: pick the item in the popup, press the group's
    // button, then send the command. The bar alone does not change the window, which reads the new
    // state when the command arrives.
    void Choose(std::int32_t group, int item) {
        Bar().ChoosePopupItem(group, item);
        (void)Bar().UserClick(group);
        (void)m_view->OnCommand(group, 0);
    }
    // The fake job ends the pass it started last; its notice comes through the event loop.
    bool EndPass() {
        // The count is read before the callback, so that the wait cannot miss a surface shown
        // early. False means that none appeared in time. A pass must have been started, since that
        // is what fills in the callback.
        const int before = m_view->SurfacesShown();
        m_job.owner(TopographyCommand::kPassDone);
        return WaitProcessingEvents([&] { return m_view->SurfacesShown() > before; });
    }
    // What a finished pass leaves in the height map: levels 1 .. 240 rising along x.
    void FillHeightMap() {
        // Has to run between the start of a pass and EndPass(), because the fake job writes no
        // heights and the window takes what it finds in the map.
        CImageContainer* map = m_view->HeightMap();
        ASSERT_TRUE(map);
        ASSERT_TRUE(SizeHeightImage(*map, kLines, kSamples));
        map->SetVoxelSize(kWindowDx, kWindowDx, kWindowDz);
        map->m_dataType = CImageContainer::kDataHeightMap;
        // One line serves for all rows. Column 0 gets level 1, column 40 gets 1 + 9560 / 79 = 122
        // and column 79 gets 240. No pixel is 0, so the surface has no holes.
        std::vector<std::uint8_t> line(kSamples);
        for (int x = 0; x < kSamples; ++x)
            line[std::size_t(x)] = std::uint8_t(1 + x * 239 / (kSamples - 1));
        for (int y = 0; y < kLines; ++y)
            ASSERT_TRUE(map->WriteLine(0, 0, 0, std::uint32_t(y), kSamples, SampleType::k8Bit,
                                       line.data()));
    }
    // A computed surface on the window.
    void ComputeSurface() {
        Activate();
        // The order matters: an inactive window would keep the request waiting, and heights filled
        // in before the start would not belong to this pass.
        m_view->RecomputeSurface();
        // A fatal failure leaves only the helper in which it happens. The wrapper passes it on, so
        // the pass is not ended on a map that was not filled.
        ASSERT_NO_FATAL_FAILURE(FillHeightMap());
        ASSERT_TRUE(EndPass());
    }
    bool Shown(std::int32_t pane) const { return m_view->Pane(pane) != nullptr; }

    testing::RegisteredFakeHost m_app;
    platform::testing::TempFolder m_profile;
    test_support::FakeViewOwner m_owner;
    test_support::FakeViewFrame m_frame;
    JobLog m_job;
    CTopographyView* m_view = nullptr;
};

TEST_F(TopographyWindow, PanesFollowTheDisplayAndDiagramChoices) {
    struct Case {
        std::int32_t group;
        int item;
        std::int32_t diagramItem;
        bool table;
        std::array<bool, 7> shown;
    };
    // All cases run on one window, so each one also tests the change from the case before, such as
    // the table going away when the profile is left.
    const Case cases[] = {
        {Id::kDisplay3d, 2, 0, false, Panes("1000000")},  // "Filled", "Off"
        {Id::kDisplay2d, 1, 1, false, Panes("0110000")},  // 2D "Height", "Profile"
        {Id::kDisplayIso, 2, 2, false, Panes("0101000")}, // "Black", "z Histo"
        {Id::kDisplayIso, 1, 1, true, Panes("0110001")},  // "Profile" with "Show"
        {Id::kDisplay3d, 0, 3, false, Panes("1000100")},  // "Profiles", "Curve of tp"
        {Id::kDisplay2d, 0, 4, false, Panes("0100010")},  // "Grad. Histo"
    };
    for (const Case& c : cases) {
        Choose(c.group, c.item);
        Choose(Id::kDiagram, c.diagramItem);
        // A click toggles the button, so it is sent only when the state differs from the one
        // wanted.
        if ((Bar().IsShowTable() != 0) != c.table)
            (void)Bar().UserClick(Id::kShowTable); // offered with the profile only
        ASSERT_EQ(Bar().IsShowTable() != 0, c.table);
        (void)m_view->OnCommand(Id::kShowTable, 0);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(Shown(k), c.shown[std::size_t(k)])
                << "pane " << k << " for " << c.group << "/" << c.item << "/" << c.diagramItem;
    }
}

TEST_F(TopographyWindow, TheNaturalSizeAddsUpTheShownPanes) {
    Choose(Id::kDisplay3d, 2); // "Filled"
    Choose(Id::kDiagram, 0);   // "Off"
    std::int32_t bar = 0;
    ASSERT_TRUE(m_view->PaneLayout()->GetBarSize(bar, 1, {0}));
    EXPECT_EQ(m_view->PreferredSize(), QSize(500, 250 + 2 * bar)) << "the relief alone";
    Choose(Id::kDisplay2d, 1);
    Choose(Id::kDiagram, 1); // "Profile"
    const QSize profile = m_view->GetProfilePane()->GetDiagramMinimumSize();
    const QSize flat = m_view->GetImagePane()->ContentSize();
    // Here the larger width and the larger height count, not their sums, and the two bar sizes are
    // added to the profile's height alone.
    EXPECT_EQ(m_view->PreferredSize(), QSize(std::max(flat.width(), profile.width()),
                                             std::max(flat.height(), profile.height() + 2 * bar)))
        << "the flat pane beside the profile's height";
}

TEST_F(TopographyWindow, OnlyTheActiveWindowComputesAndLeavingItStopsThePass) {
    // The window has not been made active yet, so the change is remembered but starts nothing.
    m_view->OnImageChanged();
    EXPECT_EQ(m_job.surfaces, 0) << "inactive: the request waits";
    Activate();
    // Takes up the waiting request once. The second call finds none and must leave the count at 1.
    m_view->RefreshDisplayState();
    EXPECT_EQ(m_job.surfaces, 1) << "computed on becoming active";
    m_view->RefreshDisplayState();
    EXPECT_EQ(m_job.surfaces, 1) << "nothing pending any more";
    m_view->HideDisplayBars();
    // Exactly one stop with a limit of 5000 ms. Starting the pass before must not have asked for
    // one.
    EXPECT_EQ(m_job.stops, (std::vector<std::int64_t>{5000}));
    // The window still counts as active here, so each of the three commands starts a pass: 1 + 3 =
    // 4.
    for (std::int32_t id : {1298, 1317, 1475})
        (void)m_view->OnCommand(id, 0);
    EXPECT_EQ(m_job.surfaces, 4) << "1298, 1317 and 1475 recompute the surface";
}

TEST_F(TopographyWindow, AFilterChangeReFiltersOnlyACompletedSurface) {
    Activate();
    // This pass is left running on purpose. The filter change below then meets a raw map that is
    // not complete.
    m_view->RecomputeSurface();
    (void)m_view->OnCommand(Id::kMedian, 0);
    EXPECT_EQ(m_job.refilters, 0) << "the running pass's raw map is partial";
    EXPECT_EQ(m_job.surfaces, 2) << "a full pass with the new filter";
    ASSERT_NO_FATAL_FAILURE(FillHeightMap());
    ASSERT_TRUE(EndPass());
    (void)m_view->OnCommand(Id::kNoFilter, 0);
    // With a finished surface the raw heights can be used again, so the new filter needs no pass
    // over the recording and the number of surfaces stays at 2.
    EXPECT_EQ(m_job.refilters, 1);
    EXPECT_EQ(m_job.surfaces, 2);
}

TEST_F(TopographyWindow, ATwelveBitChannelGetsFourThousandThresholdLevels) {
    CImageContainer* source = m_owner.image.container;
    const std::int32_t twelve = SampleType::k12Bit;
    // The same container is allocated again with another sample type. The window learns of it by
    // the channel command and has to ask for the bit depth anew: 2 to the power of 12 is 4096.
    ASSERT_TRUE(source->Allocate(1, 1, 20, kLines, kSamples, std::span(&twelve, 1),
                                 AllocationKind::kCommitted, nullptr));
    (void)m_view->OnCommand(Id::kChannel, 0);
    EXPECT_EQ(m_owner.bars.topographyThreshold.GetLevels(), 4096);
    const std::int32_t eight = SampleType::k8Bit;
    // Back to eight bits, so that the switch is tested downwards too and not only away from the
    // default.
    ASSERT_TRUE(source->Allocate(1, 1, 20, kLines, kSamples, std::span(&eight, 1),
                                 AllocationKind::kCommitted, nullptr));
    (void)m_view->OnCommand(Id::kChannel, 0);
    EXPECT_EQ(m_owner.bars.topographyThreshold.GetLevels(), 256);
}

TEST_F(TopographyWindow, AReadySurfaceGetsTheDepthPaletteAndTellsTheBar) {
    ASSERT_NO_FATAL_FAILURE(ComputeSurface());
    CImageContainer* display = m_owner.image.third;
    ASSERT_EQ(display->GetDimensions().samples, std::uint32_t(kSamples));
    // Read from the display image and not taken from the constant, because the bar has to agree
    // with the image it is shown.
    const double dz = display->GetVoxelSizeZ();
    EXPECT_DOUBLE_EQ(Bar().ZExtent(), 255.0 * dz);
    EXPECT_GT(Bar().ProfilePositionMax(), 0);
    std::uint8_t lut[3][256];
    CChannelDisplayTable* palette = display->GetPaletteDisplayTable();
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(palette->GetOutputLut(c, lut[c], true));
    // Index 0, no surface, is black, and the levels run from blue at 1 over cyan, green and yellow
    // to red at 255. The knots are 64 levels apart except at both ends, where 1 and 255 take the
    // place of 0 and 256.
    const int expected[][4] = {{0, 0, 0, 0},     {1, 0, 0, 255},     {64, 0, 255, 255},
                               {128, 0, 255, 0}, {192, 255, 255, 0}, {255, 255, 0, 0}};
    for (const auto& e : expected)
        EXPECT_EQ((std::array<int, 3>{lut[0][e[0]], lut[1][e[0]], lut[2][e[0]]}),
                  (std::array<int, 3>{e[1], e[2], e[3]}))
            << e[0];
    // The bar gives distance and offset of the iso-lines in levels, while the pane wants heights,
    // hence the factor dz.
    EXPECT_DOUBLE_EQ(m_view->GetImagePane()->IsoLineDistance(), Bar().IsoLineDistance() * dz);
    EXPECT_DOUBLE_EQ(m_view->GetImagePane()->IsoLineOffset(), Bar().IsoLineOffset() * dz);
}

// Counts the matching pixels in the area, including its last row and column. The area must lie
// within the image, since pixels outside have no valid colour.
int CountColours(const QImage& image, const QRect& area, const std::function<bool(QColor)>& is) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += is(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

TEST_F(TopographyWindow, TheFlatPaneShowsTheChosenImage) {
    CTopographyIsoLinesView* pane = m_view->GetImagePane();
    Choose(Id::kDisplay2d, 1); // "Height"
    EXPECT_EQ(pane->GetDisplayImage(), m_owner.image.container) << "no surface yet: the recording";
    ASSERT_NO_FATAL_FAILURE(ComputeSurface());
    EXPECT_EQ(pane->GetDisplayImage(), m_owner.image.third);
    // Without zoom the image lies in the pane's top left corner, one screen pixel for each image
    // pixel. Whatever stands beside it, such as the legend, is left out of the counts.
    const QRect image(0, 0, kSamples, kLines);
    QImage shot = pane->RenderPicture();
    EXPECT_EQ(shot.pixelColor(0, 5), QColor(0, 0, 255)) << "the lowest level is blue";
    // The top level of 240 lies between yellow at 192 and red at 255, so its green is not close to
    // 0. The test therefore limits blue, which lets yellow columns count too.
    EXPECT_GT(CountColours(shot, image, [](QColor c) { return c.red() > 200 && c.blue() < 60; }), 0)
        << "the high levels red";

    Choose(Id::kDisplayIso, 2); // "Black"
    shot = pane->RenderPicture();
    const int black = CountColours(shot, image, [](QColor c) { return c == Qt::black; });
    const int white = CountColours(shot, image, [](QColor c) { return c == Qt::white; });
    EXPECT_GT(white, 0) << "white iso-lines";
    // The two counts fill the image exactly, so there are no greys and no remains of the depth
    // palette.
    EXPECT_EQ(black + white, kSamples * kLines) << "on black";

    Choose(Id::kDisplay2d, 2); // "Gradient"
    EXPECT_TRUE(pane->GetDisplayImage() && pane->GradientImage());
    pane->ReleaseGradientImage();
    EXPECT_FALSE(pane->GradientImage());
    (void)pane->RenderPicture();
    EXPECT_TRUE(pane->GradientImage()) << "rebuilt";
}

TEST_F(TopographyWindow, TheFlatPaneCopiesTheVolumeParametersAsSixLinesOfThreeFields) {
    ASSERT_NO_FATAL_FAILURE(ComputeSurface());
    // The buttons toggle, so each one is clicked only if it is not yet in the state needed: Volume
    // down and Roughness up. With both groups down the lines would have more fields.
    if (Bar().IsRoughness())
        (void)Bar().UserClick(Id::kRoughness);
    if (!Bar().IsVolume())
        (void)Bar().UserClick(Id::kVolume);
    ASSERT_TRUE(Bar().IsVolume() && !Bar().IsRoughness());
    QApplication::clipboard()->setText("before");
    m_view->GetImagePane()->CopyParameters();
    const std::string text = QApplication::clipboard()->text().toStdString();
    int lines = 0;
    // Walks from one line end to the next and counts the TABs between them, two for three fields.
    // Since a line counts only when its end is found, the last one must be terminated as well.
    for (std::size_t from = 0, at; (at = text.find("\r\n", from)) != std::string::npos;
         from = at + 2, ++lines)
        EXPECT_EQ(std::count(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(at),
                             '\t'),
                  2)
            << text.substr(from, at - from);
    EXPECT_EQ(lines, 6) << text;
    EXPECT_EQ(text.rfind("Z : \t", 0), 0u) << "the cut level first";

    // Overwrites the first copy, so that the comparison below proves the menu's command and not
    // the direct call.
    QApplication::clipboard()->setText("before");
    platform::presetAnswer("TopographyImage", 1484, 1);
    QTest::mouseClick(m_view->GetImagePane(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text) << "from the pane's menu";
    // This fixture's TearDown leaves presets alone, so a test that sets one also clears it.
    platform::clearPresets();
}

TEST_F(TopographyWindow, AManualTiltDragAddsTheSlopeAndRedoesTheSurface) {
    ASSERT_NO_FATAL_FAILURE(ComputeSurface());
    Choose(Id::kDisplay2d, 1);
    CTopographyIsoLinesView* pane = m_view->GetImagePane();
    Bar().SetManualTilt(true);
    (void)m_view->OnCommand(Id::kManualTilt, 0);
    ASSERT_TRUE(pane->TiltBar(true) && pane->TiltBar(true)->isVisible());
    // Position 80 means no tilt, and a step is one degree. 125 is therefore 45 degrees, whose
    // tangent is the slope of 1.0 checked below.
    EXPECT_EQ(pane->TiltBar(true)->value(), 80);
    QScrollBar* horizontal = pane->TiltBar(true);
    horizontal->setValue(125);
    EXPECT_NEAR(Bar().ManualTiltX(), 1.0, 1e-9) << "45 degrees";
    ASSERT_TRUE(pane->TiltReadout());
    EXPECT_EQ(pane->TiltReadout()->Text(), "  45  ");
    // Sent without a press, as setValue() has already moved the bar. The release alone has to
    // close the readout.
    QTest::mouseRelease(horizontal, Qt::LeftButton);
    EXPECT_FALSE(pane->TiltReadout()) << "closed when the bar is let go";
    horizontal->setValue(80);
    // Compared exactly: the middle position must give a true 0, not a small rest of the tangent.
    EXPECT_EQ(Bar().ManualTiltX(), 0.0);
    QTest::mouseRelease(horizontal, Qt::LeftButton);
    const QImage before = pane->RenderPicture();
    const int shown = m_view->SurfacesShown();
    QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(10, 20));
    // Moves to x = 60, 110, 160 and 210, four in all. The surface has to be shown again at each of
    // them.
    for (int x = 60; x <= 210; x += 50)
        QTest::mouseMove(pane, QPoint(x, 20));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(210, 20));
    // From x = 10 to 210 are 200 pixels, which make a slope of 1.0. The scale is thus 200 pixels
    // per unit of slope.
    EXPECT_NEAR(Bar().ManualTiltX(), 1.0, 1e-9) << "200 pixels to the right";
    EXPECT_GE(m_view->SurfacesShown(), shown + 4) << "the surface at every move";
    EXPECT_NE(pane->RenderPicture(), before) << "the tilted surface";
    EXPECT_FALSE(Bar().IsManualTilt()) << "released at the end";
    // The mode ends with the release, but the bars disappear through the event loop, so the test
    // has to wait for it.
    ASSERT_TRUE(WaitProcessingEvents([&] { return !pane->TiltBar(true)->isVisible(); }));
    EXPECT_EQ(TiltBarPosition(Bar().ManualTiltX()), 125);
}

TEST_F(TopographyWindow, TheReliefTiltsByHandToo) {
    ASSERT_NO_FATAL_FAILURE(ComputeSurface());
    Choose(Id::kDisplay3d, 2); // "Filled"
    CTopographyPseudo3dView* relief = m_view->GetReliefPane();
    ASSERT_TRUE(relief && relief->isVisible());
    Bar().SetManualTilt(true);
    (void)m_view->OnCommand(Id::kManualTilt, 0);
    ASSERT_TRUE(relief->TiltBar(false)->isVisible());
    const int shown = m_view->SurfacesShown();
    QTest::mousePress(relief, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(relief, QPoint(100, 60));
    QTest::mouseRelease(relief, Qt::LeftButton, {}, QPoint(100, 60));
    // The flat pane's scale holds here too: 40 / 200 = 0.2, negative because y grows downwards on
    // the screen.
    EXPECT_NEAR(Bar().ManualTiltY(), -0.2, 1e-9) << "40 pixels up";
    EXPECT_GT(m_view->SurfacesShown(), shown);
    ASSERT_TRUE(WaitProcessingEvents([&] { return !relief->TiltBar(false)->isVisible(); }));
}

TEST_F(TopographyWindow, ADraggedProfileLineReachesTheProfileAndTablePanes) {
    ASSERT_NO_FATAL_FAILURE(ComputeSurface());
    Choose(Id::kDisplay2d, 1);
    Choose(Id::kDiagram, 1); // "Profile"
    CTopographyIsoLinesView* pane = m_view->GetImagePane();
    // Choosing the profile diagram also switches the mouse in the flat pane to drawing the line.
    // Without it the drag below would change nothing.
    EXPECT_EQ(pane->LineMouseMode(), CTopographyIsoLinesView::kProfileMouseMode);
    QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(5, 10));
    QTest::mouseMove(pane, QPoint(40, 30));
    QTest::mouseMove(pane, QPoint(70, 50));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(70, 50));
    TopographyLine line;
    ASSERT_TRUE(pane->GetProfileLine(line));
    // At zoom factor 1 the mouse positions are image pixels, so the line ends exactly where the
    // button was released.
    EXPECT_EQ(line, (TopographyLine{5, 10, 70, 50}));
    // The other panes get the line through the event loop. The table pane follows it although the
    // table itself was not chosen.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        const auto& l = m_view->GetTablePane()->Line();
        return l.x2 == 70 && l.y2 == 50;
    }));

    // The profile pane's markers stand on the line at their distances: the second one blue.
    pane->SetProfileLine({0, 30, 80, 30});
    // Marker positions are distances along the line in metres. On a horizontal line that starts at
    // x = 0, 60 pixel sizes of 0.2 µm lie at x = 60.
    pane->SetMarkers(false, false, 0.0, 60 * kWindowDx);
    const QImage without = pane->RenderPicture();
    pane->SetMarkers(false, true, 0.0, 60 * kWindowDx);
    const QImage shot = pane->RenderPicture();
    // Becomes the smallest rectangle around the pixels in which the two pictures differ. It starts
    // empty, and uniting it with a first pixel gives that pixel.
    QRect changed;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != without.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    // The allowed square reaches 4 pixels from (60, 30) to each side. An empty difference is
    // refused as well, as it would mean that no marker was drawn.
    EXPECT_TRUE(QRect(56, 26, 9, 9).contains(changed) && !changed.isEmpty())
        << "marker 2 at x = 60 alone: " << changed.x() << "," << changed.y() << " "
        << changed.width() << "x" << changed.height();
    EXPECT_EQ(shot.pixelColor(60, 30), QColor(0, 0, 255));
}

TEST_F(TopographyWindow, TheFlatPanePrintsItsImageLegendAndTableAsParts) {
    ASSERT_NO_FATAL_FAILURE(ComputeSurface());
    Choose(Id::kDisplay2d, 1); // "Height": with the legend
    if (!Bar().IsVolume())
        (void)Bar().UserClick(Id::kVolume);
    CTopographyIsoLinesView* pane = m_view->GetImagePane();
    const auto image = pane->GetBitmapTile(0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->right, kSamples) << "small enough for zoom step 0";
    EXPECT_EQ(image->bottom, kLines);
    const auto legend = pane->GetBitmapTile(1);
    const auto table = pane->GetBitmapTile(2);
    ASSERT_TRUE(legend);
    ASSERT_TRUE(table);
    EXPECT_FALSE(pane->GetBitmapTile(3));
    // The pane is asked through the window here, and the part numbers must be the same on both
    // ways.
    EXPECT_EQ(m_view->GetBitmapTile(2)->right, table->right) << "the window counts the pane's";

    // Large enough for either part, so one page can be used for both after it has been cleared.
    QImage page(std::max(table->right, legend->right), std::max(table->bottom, legend->bottom),
                QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        ASSERT_TRUE(pane->PrintTile(painter, 0, {0, 0}, 1, 1));
    }
    EXPECT_EQ(page.pixelColor(0, 5), QColor(0, 0, 255)) << "the image in the depth palette";
    // The image printed before contains red columns and would otherwise be counted as part of the
    // legend.
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        ASSERT_TRUE(pane->PrintTile(painter, 1, {0, 0}, 1, 1));
    }
    EXPECT_GT(CountColours(page, QRect(0, 0, legend->right, legend->bottom),
                           [](QColor c) { return c.red() > 200 && c.green() < 60; }),
              100)
        << "the legend's red box at ten times its screen size";

    // Part numbers are not fixed: without the legend the table moves up from 2 to 1. Callers have
    // to ask again after each change of the display.
    Choose(Id::kDisplayIso, 2); // "Black": no legend, the table is part 1
    const auto tableNow = pane->GetBitmapTile(1);
    ASSERT_TRUE(tableNow);
    EXPECT_EQ(tableNow->right, table->right);
    EXPECT_FALSE(pane->GetBitmapTile(2));
}

TEST_F(TopographyWindow, TheFlatPaneZoomsByTheBarAndKeepsTheLineInImagePixels) {
    ASSERT_NO_FATAL_FAILURE(ComputeSurface());
    Choose(Id::kDisplay2d, 1);
    Choose(Id::kDiagram, 1); // "Profile"
    CTopographyIsoLinesView* pane = m_view->GetImagePane();
    // The bar only stores the step. The command after it makes the pane take it, from factor 1 at
    // step 0 to factor 2 at step 1.
    m_owner.bars.zoom.SetZoomStep(1);
    (void)m_view->OnCommand(9040, 0);
    EXPECT_EQ(pane->ZoomFactor(), 2.0);
    const QImage shot = pane->RenderPicture();
    EXPECT_EQ(shot.pixelColor(2 * kSamples - 1, 2 * kLines - 1).red(), 255)
        << "the highest column's red reaches twice the image's size";
    QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(pane, QPoint(100, 60));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(100, 60));
    TopographyLine line;
    ASSERT_TRUE(pane->GetProfileLine(line));
    // Mouse positions are divided by the zoom factor: (10, 20) becomes (5, 10) and (100, 60)
    // becomes (50, 30). The line therefore stays on the same heights when the zoom changes.
    EXPECT_EQ(line, (TopographyLine{5, 10, 50, 30}));

    (void)m_owner.bars.zoom.SetAuto(true);
    (void)m_view->OnCommand(1014, 0);
    // The automatic factor need not be a whole step, so it is tested by its limits: the image may
    // fill the height but must leave part of the width free.
    const double fit = pane->ZoomFactor();
    EXPECT_GT(fit, 2.0);
    EXPECT_LE(fit * kLines, pane->height());
    EXPECT_LT(fit * kSamples, pane->width()) << "room for the legend";
    const QImage fitted = pane->RenderPicture();
    // Looks only at the area right of the fitted image, whose own high levels are red too.
    EXPECT_GT(CountColours(fitted,
                           QRect(int(fit * kSamples), 0, pane->width() - int(fit * kSamples), 200),
                           [](QColor c) { return c.red() > 200 && c.green() < 60; }),
              0)
        << "the legend's red box beside the fitted image";
}

// Starts each test from the same state: a finished surface, the relief alone in the window and
// both parameter groups up, whatever the bar's defaults are.
class TopographyRelief : public TopographyWindow {
protected:
    void SetUp() override {
        // If the base fails, its failure has to stop this method as well, because the window used
        // below may not exist.
        ASSERT_NO_FATAL_FAILURE(TopographyWindow::SetUp());
        ASSERT_NO_FATAL_FAILURE(ComputeSurface());
        Choose(Id::kDisplay3d, 2); // "Filled"
        Choose(Id::kDiagram, 0);   // "Off"
        relief = m_view->GetReliefPane();
        ASSERT_TRUE(relief && relief->isVisible() && relief->Renderer());
        SetGroups(false, false);
    }
    // Brings both toggles to the wanted state and then sends one command. That is enough for the
    // two groups, as the window reads both from the bar.
    void SetGroups(bool roughness, bool volume) {
        if ((Bar().IsRoughness() != 0) != roughness)
            (void)Bar().UserClick(Id::kRoughness);
        if ((Bar().IsVolume() != 0) != volume)
            (void)Bar().UserClick(Id::kVolume);
        (void)m_view->OnCommand(Id::kVolume, 0);
    }
    CImageContainer& Display() { return *m_owner.image.third; }
    CTopographyPseudo3dView* relief = nullptr;
};

TEST_F(TopographyRelief, TheParameterTableTakesTheBottomAndLeavesTheReliefTwoHundredPixels) {
    EXPECT_TRUE(relief->ParameterArea().isEmpty()) << "neither group down";
    SetGroups(false, true);
    // A high pane first: the table stands at the bottom with its full height and the relief keeps
    // what is above it.
    relief->resize(500, 400);
    const QRect area = relief->ParameterArea();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_EQ(area.bottom(), relief->height() - 1);
    EXPECT_GE(area.top(), CTopographyPseudo3dView::kMinimumReliefHeight);
    EXPECT_LE(relief->ControlLayout().relief.bottom, area.top()) << "the relief above it";
    // 180 pixels are less than the 200 kept for the relief, so the table is left out. At 230 the
    // relief keeps its 200 and the table has to make do with the remaining 30.
    relief->resize(500, 180);
    EXPECT_TRUE(relief->ParameterArea().isEmpty()) << "too low for a table";
    relief->resize(500, 230);
    EXPECT_EQ(relief->ParameterArea().top(), CTopographyPseudo3dView::kMinimumReliefHeight);
}

TEST_F(TopographyWindow, TheReliefMakesRoomForTheTableWhenTheSurfaceArrives) {
    Choose(Id::kDisplay3d, 2); // "Filled"
    if (!Bar().IsVolume())
        (void)Bar().UserClick(Id::kVolume);
    (void)m_view->OnCommand(Id::kVolume, 0);
    CTopographyPseudo3dView* relief = m_view->GetReliefPane();
    ASSERT_TRUE(relief->isVisible());
    EXPECT_TRUE(relief->ParameterArea().isEmpty()) << "no surface, no parameters";
    ASSERT_NO_FATAL_FAILURE(ComputeSurface());
    // Nothing is resized here, so the arrival of the surface itself must make the pane divide its
    // space again.
    EXPECT_FALSE(relief->ParameterArea().isEmpty());
}

TEST_F(TopographyRelief, TheMenuOffersWhatTheStyleHasAndCopiesTheParameters) {
    platform::clearDialogLog();
    // Presets a command that the menu does not have at this moment. The menu must answer 0 instead
    // of running it.
    platform::presetAnswer("TopographyRelief", 1484, 1);
    relief->ShowContextMenu({10, 10});
    ASSERT_FALSE(platform::dialogLog().empty());
    EXPECT_EQ(platform::dialogLog().back().text, "Metric equal ratio") << "no parameters shown";
    EXPECT_EQ(platform::dialogLog().back().answer, 0) << "1484 is not offered";

    SetGroups(true, true);
    QApplication::clipboard()->setText("before");
    platform::presetAnswer("TopographyRelief", 1484, 1);
    // A real click this time, not a direct call, so the way from the mouse to the menu and to the
    // command is covered too.
    QTest::mouseClick(relief, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(platform::dialogLog().back().text,
              "Metric equal ratio\nCopy parameters to clipboard");
    const std::string text = QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 6 * 5)
        << "two TABs a group and one between";
    platform::clearPresets();
}

TEST_F(TopographyRelief, ShadedIsTheOpenGlReliefLitByTheRenderPropertiesItsMenuOpens) {
    EXPECT_FALSE(m_owner.bars.renderProperties.IsAvailable());
    Choose(Id::kDisplay3d, 3); // "Shaded"
    EXPECT_EQ(relief->DisplayMode(), 1343);
    // The display mode of the bar and the mode of the renderer are checked separately, since the
    // pane has to translate the one into the other.
    EXPECT_EQ(relief->Renderer()->Mode(), ReliefMode::kOpenGl);
    EXPECT_TRUE(m_owner.bars.renderProperties.IsAvailable());
    platform::clearDialogLog();
    platform::presetAnswer("TopographyRelief", 1466, 1);
    QTest::mouseClick(relief, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(platform::dialogLog().back().text, "Metric equal ratio\nRender properties\nRenderer");
    // Proves that the preset command was carried out and not just listed: it asks the owner to
    // show the dialog.
    EXPECT_TRUE(m_owner.dialogsShown[RecordingDisplayDialog::RenderProperties]);
    Choose(Id::kDisplay3d, 2); // "Filled"
    EXPECT_FALSE(m_owner.bars.renderProperties.IsAvailable());
    platform::clearPresets();
}

TEST_F(TopographyRelief, TheBaseLevelFlattensTheHeightsBelowItAndShortensTheZAxis) {
    HeightMap before;
    // Taken with the threshold at its starting value, as the reference for what the base level
    // does to each pixel.
    ASSERT_TRUE(relief->GetReliefData(before));
    *Bar().ZThresholdVariable() = 51;
    (void)m_view->OnCommand(Id::kZThresholdEdit, 0);
    HeightMap after;
    ASSERT_TRUE(relief->GetReliefData(after));
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    // Heights up to 51 become 0 and the remaining 204 levels are stretched over the full range.
    // 102 becomes 51 x 255 / 204 = 63.75, and 255 stays 255. The tolerance of 1 covers the
    // rounding to whole levels.
    for (std::size_t i = 0; i < after.pixels.size(); ++i) {
        if (before.pixels[i] <= 51)
            ASSERT_EQ(after.pixels[i], 0) << i;
        else
            ASSERT_NEAR(after.pixels[i], (before.pixels[i] - 51) * 255.0 / 204.0, 1.0) << i;
    }
    const CDiagramAxis* z = relief->Renderer()->IntensityAxis();
    ASSERT_TRUE(z);
    // The axis keeps the true heights: it ends at the 204 levels above the base, although the
    // pixels are stretched to 255.
    EXPECT_NEAR(z->FullMax, 204 * Display().GetVoxelSizeZ(), 1e-15);
    EXPECT_NEAR(relief->Renderer()->XAxis()->FullMax, kSamples * Display().GetVoxelSizeX(), 1e-15);
}

TEST_F(TopographyRelief, TheLevelShiftsTheReliefsColours) {
    std::uint8_t lut[3][256];
    CChannelDisplayTable* palette = Display().GetPaletteDisplayTable();
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(palette->GetOutputLut(c, lut[c], true));
    // Packs an entry with red in the high byte. 0x0000FF is therefore blue here.
    const auto entry = [&](int h) {
        return (std::uint32_t{lut[0][h]} << 16) | (std::uint32_t{lut[1][h]} << 8) | lut[2][h];
    };
    *Bar().FillLevelVariable() = 128; // p = trunc(128 / 256 x 255) = 127
    (void)m_view->OnCommand(4059, 0); // the document's tables changed
    const CPseudo3dRenderer& r = *relief->Renderer();
    EXPECT_EQ(r.PaletteColour(0), entry(129)) << "rotated while Volume is up";
    // A height h takes the entry h - 127, with 256 added if that is negative: 200 gives 73, and 0
    // gives 129.
    EXPECT_EQ(r.PaletteColour(200), entry(73));
    SetGroups(false, true);
    EXPECT_EQ(r.PaletteColour(0), 0x0000FFu) << "blue below while Volume is down";
    EXPECT_EQ(r.PaletteColour(126), 0x0000FFu);
    // The first height at the level itself gets entry 0. Heights above it keep the colours they
    // had in the rotated palette, so only the part below differs between the two states.
    EXPECT_EQ(r.PaletteColour(127), entry(0));
    EXPECT_EQ(r.PaletteColour(200), entry(73));
    *Bar().FillLevelVariable() = 0;
    (void)m_view->OnCommand(Id::kFillLevelEdit, 0);
    // At level 0 nothing is shifted and nothing lies below, so each height has its own entry again
    // even with Volume down.
    EXPECT_EQ(r.PaletteColour(200), entry(200)) << "the level slider back at 0";
}

TEST_F(TopographyRelief, ScalingAndPrintParts) {
    (void)Bar().SetCheck(1399, true);
    (void)m_view->OnCommand(1399, 0);
    EXPECT_EQ(relief->Scaling(), (TopographyReliefScaling{true, true}));
    (void)Bar().SetCheck(1400, true);
    (void)m_view->OnCommand(1400, 0);
    EXPECT_EQ(relief->Scaling(), (TopographyReliefScaling{true, false}));

    EXPECT_FALSE(relief->GetBitmapTile(1)) << "no table part without a table";
    SetGroups(true, false);
    // One group is enough for the table part to exist. Its right and bottom give the size of the
    // page it is printed on.
    const std::optional<ClipRect> table = relief->GetBitmapTile(1);
    ASSERT_TRUE(table);
    QImage page(table->right, table->bottom, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        ASSERT_TRUE(relief->PrintTile(painter, 1, {0, 0}, 1.0, 1.0));
    }
    EXPECT_GT(CountColours(page, page.rect(), [](QColor c) { return c.lightness() < 100; }), 100)
        << "the table's texts";
}

} // namespace ostra::topography_window_test
