// The tile scan without its window: the sizes and targets of the grid, the large image's pixels,
// the run from tile to tile on a fake data server and stage (each tile scanned once, at its
// target, copied to its place, and everything put back at the end or on a failure), and the
// clicks into the large image.
#include <automation/macro-host/dialogs/tests/fake_stage_hardware.h>
#include <automation/macro-host/dialogs/tests/fake_tile_scan_servers.h>
#include <automation/macro-host/dialogs/tile_scan_geometry.h>
#include <automation/macro-host/dialogs/tile_scan_model.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/events/event_inferface.h>
#include <automation/object-model/hardware-objects/stored_step_size.h>
#include <automation/object-model/tools/tools.h>

#include <platform/base/clock.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

using platform::Variant;
using test_support::FakeSession;
using test_support::FakeStageHardware;
using test_support::ScriptedObject;
using test_support::Writes;
using R = ostra::IOleRecording;
using D = ostra::IRecordingDocument;
using O = ostra::IOleVectorOverlay;

// Each row gives samples, lines, mode and tile numbers, then the expected pixels. In the first,
// 512 * 15 = 7680 is cut to 4096; 4096 / 15 = 273 drops to 272 as a multiple of 4, so the width is
// 15 * 272 = 4080. The height keeps 273 and gives 4095.
TEST(TileScanGeometry, TilePixelsStayWithinTheLargestImageAndTilesAreSquareOutsidePlaneScans) {
    const struct {
        int samples, lines;
        bool plane;
        int tilesX, tilesY;
        TilePixels expected;
    } cases[] = {
        {512, 512, true, 15, 15, {272, 273, 4080, 4095}},
        {512, 256, true, 3, 2, {512, 256, 1536, 512}},
        {512, 100, false, 2, 2, {512, 512, 1024, 1024}},
        {130, 130, true, 1, 1, {128, 130, 128, 130}},
        {512, 512, true, 0, 99, {512, 273, 512, 4095}}, // clamped to 1 and 15
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.samples << "x" << c.lines << " " << c.tilesX << "x" << c.tilesY);
        const TilePixels p = TilePixelsFor(c.samples, c.lines, c.plane, c.tilesX, c.tilesY);
        EXPECT_EQ(p.tileWidth, c.expected.tileWidth);
        EXPECT_EQ(p.tileHeight, c.expected.tileHeight);
        EXPECT_EQ(p.totalWidth, c.expected.totalWidth);
        EXPECT_EQ(p.totalHeight, c.expected.totalHeight);
    }
    EXPECT_EQ(ClampTiles(0), 1);
    EXPECT_EQ(ClampTiles(16), 15);
}

// The grid starts (3 - 1) / 2 tile widths and (2 - 1) / 2 tile heights before the centre: 1000 -
// 100 = 900 and 2000 - 25 = 1975. The column changes fastest, which is the order in which the
// model counts its tiles.
TEST(TileScanGeometry, TargetsRunRowByRowFromTheSmallestDisplayPosition) {
    const auto targets = TileTargets({1000, 2000}, 3, 2, 100, 50);
    const StagePoint expected[] = {{900, 1975}, {1000, 1975}, {1100, 1975},
                                   {900, 2025}, {1000, 2025}, {1100, 2025}};
    ASSERT_EQ(targets.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(targets[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(targets[i].y, expected[i].y) << i;
    }
    EXPECT_DOUBLE_EQ(GridStart({1000, 2000}, 3, 2, 100, 50).x, 1000 - 100);
}

TEST(TileScanGeometry, APixelTurnedIntoAPositionAndBackIsTheSamePixel) {
    // Odd sizes make the halves inexact: 385 / 2 is 192 and 257 / 2 is 128. Both directions have
    // to use the same integer half, or the pixel would come back shifted. Pixel 0 lies at -250 -
    // 192 * 0.4 = -326.8 µm.
    const LargeImageFrame frame{{-250, 40}, 385, 257, 0.4e-6, 0.25e-6};
    for (const PixelPoint p :
         {PixelPoint{0, 0}, PixelPoint{192, 128}, PixelPoint{384, 256}, PixelPoint{17, 203}}) {
        const PixelPoint back = PixelOf(frame, PositionOf(frame, p));
        EXPECT_EQ(back.x, p.x);
        EXPECT_EQ(back.y, p.y);
    }
    const PixelPoint centre = PixelOf(frame, {-250, 40});
    EXPECT_EQ(centre.x, 192) << "integer halves";
    EXPECT_EQ(centre.y, 128);
    EXPECT_FALSE((LargeImageFrame{{}, 10, 10, 0, 1e-6}.IsUsable()));
}

// Runs a real CTileScanModel on fakes. The links hold plain pointers to the driver, the events,
// the user interface and the clock, and the trace captures this fixture, so model is declared last
// and destroyed first. hardware comes before driver and writes, which are initialised from it, and
// collector before events.
class TileScanModelTest : public ::testing::Test {
protected:
    // The step size settings use a registry store inside the temporary folder. The stage starts at
    // hardware (1000, 2000) with the joystick on, the state which the tests expect back after a
    // run.
    void SetUp() override {
        SetStepSizeSettings(
            std::make_shared<CTools>(std::make_shared<platform::RegistryStore>(folder.path())));
        hardware->AddAll();
        hardware->Stage().x = 1000;
        hardware->Stage().y = 2000;
        hardware->Stage().manual = 1;
        hardware->Focus().position = 7.5;
    }
    // Withdraws the settings while the folder behind them still exists; the fixture's members are
    // destroyed only after this.
    void TearDown() override { SetStepSizeSettings(nullptr); }

    // Builds a fresh configuration and model, so a test may call it repeatedly. The stand options
    // are left at their defaults, which gives the upright frame. The snapshot is taken after Init,
    // and the writes are cleared then, so later checks see only what the test itself caused.
    CTileScanModel& Make(double fieldWidth = 200, double fieldHeight = 100) {
        configuration = test_support::MakeConfiguration(fieldWidth, fieldHeight);
        TileScanLinks links;
        links.dataServer = platform::ComPtr<platform::IDispatch>(session.ostra);
        links.configuration = platform::ComPtr<platform::IDispatch>(configuration);
        links.hardware = &driver;
        links.events = events.get();
        links.ui = &ui;
        links.clock = &clock;
        links.trace = [this](std::string_view text) { traces.emplace_back(text); };
        model.emplace(std::move(links));
        model->Init();
        before = configuration->values;
        writes.clear();
        return *model;
    }
    // Where the stage has been sent, in order.
    std::vector<std::string> Moves() const {
        std::vector<std::string> moves;
        for (const std::string& w : writes)
            if (w.rfind("Stage.MoveToPosition=", 0) == 0)
                moves.push_back(w.substr(21));
        return moves;
    }
    // The stage reports where it stands now (both axes).
    void StageReports() {
        // Each axis arrives in its own event: after the first, the model holds the new x with the
        // old y. It tests for arrival after both, so a scan can start at either.
        model->OnPropertyEvent(6, "Stage", 1, Variant(hardware->Stage().x));
        model->OnPropertyEvent(6, "Stage", 2, Variant(hardware->Stage().y));
    }
    void ScanEnds() { model->OnPropertyEvent(8, "Dsp1", 0, Variant()); }
    void ExpectAllBack() {
        EXPECT_FALSE(model->Running());
        // The sizes are compared first because the lookup below would insert a missing id. The two
        // fallback texts differ, so a value that cannot be turned into text counts as a mismatch
        // even when both sides lack one.
        EXPECT_EQ(configuration->values.size(), before.size());
        for (const auto& [id, value] : before)
            EXPECT_EQ(configuration->values[id].toString().valueOr("?"),
                      value.toString().valueOr("!"))
                << "DISPID " << id;
        EXPECT_EQ(hardware->Stage().manual, 1) << "the joystick as it was";
    }

    platform::testing::TempFolder folder;
    platform::ComPtr<FakeStageHardware> hardware = platform::makeCom<FakeStageHardware>();
    CDispatchDriver<HardwareFace> driver{hardware};
    Writes& writes = hardware->writes;
    FakeSession session;
    platform::ComPtr<ScriptedObject> configuration;
    std::map<platform::DispId, Variant> before;
    std::shared_ptr<test_support::AnnouncementCollector> collector =
        std::make_shared<test_support::AnnouncementCollector>();
    platform::ComPtr<CEventInferface> events = platform::makeCom<CEventInferface>(collector);
    test_support::SilentUi ui;
    platform::ManualClock clock;
    std::vector<std::string> traces;
    std::optional<CTileScanModel> model;
};

TEST_F(TileScanModelTest, SizesComeFromThePlaneAtZoomOneAndTheUsersNameAndZoomsStay) {
    CTileScanModel& m = Make(200, 100);
    EXPECT_EQ(traces, std::vector<std::string>{"GetStageCoordDirection default \n\r"});
    EXPECT_DOUBLE_EQ(m.TileWidthUm(), 200) << "at zoom 1, not the configuration's 2";
    EXPECT_DOUBLE_EQ(m.TileHeightUm(), 100);
    for (const auto& [x, y] : {std::pair{3, 2}, std::pair{0, 40}, std::pair{15, 15}}) {
        m.SetTileNumbers(x, y);
        EXPECT_EQ(m.TilesX(), ClampTiles(x));
        EXPECT_EQ(m.TilesY(), ClampTiles(y));
        EXPECT_EQ(configuration->Text(R::Name.id), "My Recording");
        EXPECT_DOUBLE_EQ(configuration->Number(R::ZoomX.id), 2.0);
        EXPECT_DOUBLE_EQ(configuration->Number(R::ZoomZ.id), 1.5);
    }
    // The last pair was 15 x 15: 15 * 200 µm = 3000 µm, and 512 samples shrink to 272 per tile,
    // 4080 in all.
    EXPECT_EQ(m.TotalWidthUmText(), "X = 3000.00 µm");
    EXPECT_EQ(m.TileWidthPxText(), "X = 272 Pixel");
    EXPECT_EQ(m.TotalWidthPxText(), "X = 4080 Pixel");
    EXPECT_EQ(m.TotalHeightPxText(), "Y = 4095 Pixel");
}

TEST_F(TileScanModelTest, OneTileIsScannedOnceAtTheStartAndTheStageComesBack) {
    CTileScanModel& m = Make();
    m.StartTileScan();
    ASSERT_TRUE(m.Running());
    EXPECT_EQ(hardware->Stage().manual, 0) << "the joystick is off while it runs";
    EXPECT_EQ(configuration->Number(R::SamplesPerLine.id), 512);
    EXPECT_EQ(session.large.document->Text(D::SetTitle.id), "");
    ASSERT_EQ(session.large.document->CallsTo(D::SetTitle.id).size(), 1u);
    EXPECT_EQ(session.large.document->CallsTo(D::SetTitle.id)[0].args[0].toString().valueOr(""),
              "Tile Scan");
    // With one tile the target is the centre itself, so the first attempt inside StartTileScan
    // already finds the stage within reach. No stage event is needed.
    EXPECT_EQ(session.Scans(), 1u) << "the stage already stands at the only target";
    StageReports();
    EXPECT_EQ(session.Scans(), 1u) << "a stage event does not start it again";
    ScanEnds();
    const auto copies = session.large.document->CallsTo(D::CopySubregion.id);
    ASSERT_EQ(copies.size(), 2u) << "one per channel";
    // Arguments 0 to 2 are the target channel and the tile's pixel corner, 10 is the source
    // channel, and 19 is the first of four extents. The tile at column 0, row 0 lands at (0, 0).
    for (int channel = 0; channel < 2; ++channel) {
        const auto& a = copies[std::size_t(channel)].args;
        EXPECT_EQ(a[0].toI4().valueOr(-1), channel);
        EXPECT_EQ(a[1].toI4().valueOr(-1), 0);
        EXPECT_EQ(a[2].toI4().valueOr(-1), 0);
        EXPECT_EQ(a[10].toI4().valueOr(-1), channel);
        EXPECT_EQ(a[19].toI4().valueOr(0), -1) << "the whole source";
    }
    EXPECT_EQ(Moves(), (std::vector<std::string>{"1000,2000", "1000,2000"}));
    ExpectAllBack();
    ASSERT_FALSE(collector->records.empty());
    EXPECT_EQ(collector->records.back().EventNr, enumEvent::eEventDataChanged);
}

TEST_F(TileScanModelTest, ThreeByTwoTilesGoToTheirTargetsInOrderAndLandAtTheirPlaces) {
    CTileScanModel& m = Make(200, 100);
    m.SetTileNumbers(3, 2);
    hardware->Stage().movesArrive = false;
    m.StartTileScan();
    ASSERT_TRUE(m.Running());
    EXPECT_EQ(session.Scans(), 0u) << "the stage is still on its way";
    // Upright stand: display (x, -y). Centre (1000, -2000), tiles 200 x 100 µm.
    const std::vector<std::string> targets = {"800,2050", "1000,2050", "1200,2050",
                                              "800,1950", "1000,1950", "1200,1950"};
    // The first tile's display x is 1000 - 200 = 800 and its y is -2000 - 50 = -2050, which is
    // 2050 on the hardware. The second row adds 100 µm in display y and so has the smaller
    // hardware y, 1950.
    for (std::size_t tile = 0; tile < targets.size(); ++tile) {
        SCOPED_TRACE(tile);
        ASSERT_EQ(Moves().size(), tile + 1);
        EXPECT_EQ(Moves().back(), targets[tile]);
        // 10 µm short of the target starts nothing; at the target the tile is scanned once.
        auto& stage = hardware->Stage();
        std::sscanf(targets[tile].c_str(), "%lf,%lf", &stage.x, &stage.y);
        // The reach is exclusive, so a distance of exactly 10 µm is still outside.
        model->OnPropertyEvent(6, "Stage", 1, Variant(stage.x + 10.0));
        model->OnPropertyEvent(6, "Stage", 2, Variant(stage.y));
        EXPECT_EQ(session.Scans(), tile);
        StageReports();
        StageReports();
        EXPECT_EQ(session.Scans(), tile + 1);
        EXPECT_TRUE(m.ScanPending());
        ScanEnds();
    }
    const auto copies = session.large.document->CallsTo(D::CopySubregion.id);
    ASSERT_EQ(copies.size(), 12u);
    // Two channels per tile make copy 2 * tile the first channel of that tile. Tile 4 is column 1,
    // row 1 and lands at (512, 512).
    for (std::size_t tile = 0; tile < 6; ++tile) {
        EXPECT_EQ(copies[2 * tile].args[1].toI4().valueOr(-1), int(512 * (tile % 3)));
        EXPECT_EQ(copies[2 * tile].args[2].toI4().valueOr(-1), int(512 * (tile / 3)));
    }
    EXPECT_EQ(Moves().back(), "1000,2000") << "back at the centre";
    ExpectAllBack();
}

TEST_F(TileScanModelTest, EveryFailedStartPutsTheConfigurationAndTheJoystickBack) {
    // The first two failures strike before the run begins and go through UndoStart. The third
    // strikes at the first tile, when the model is already running, and goes through StopTileScan;
    // the result must look the same.
    const struct {
        const char* what;
        std::function<void()> arrange;
        bool boxShown;
    } cases[] = {
        {"no large window", [this] { session.largeWindowMade = false; }, true},
        {"a refused put", [this] { configuration->refusedPuts.insert(R::UseROIs.id); }, true},
        {"no scan document", [this] { session.scansLeft = 0; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The session and the stage outlive each case, so what a case changed there is reset. The
        // configuration needs no reset, as Make builds a new one; for the same reason a refusal
        // has to be arranged after Make.
        session.largeWindowMade = true;
        session.scansLeft = 1000;
        hardware->Stage().manual = 1;
        Make();
        c.arrange();
        ui.boxes.clear();
        model->StartTileScan();
        ExpectAllBack();
        EXPECT_EQ(ui.boxes, std::vector<std::string>{"Scan faild!"});
    }
}

TEST_F(TileScanModelTest, ATileTheLargeImageRefusesEndsTheRunWithEverythingBack) {
    CTileScanModel& m = Make();
    m.SetTileNumbers(2, 1);
    m.StartTileScan();
    // With two tiles the first target is x = 900, 100 µm from the centre, and the model learns the
    // stage's place only from its events. The scan therefore waits for StageReports.
    ASSERT_EQ(session.Scans(), 0u);
    StageReports();
    ASSERT_EQ(session.Scans(), 1u);
    session.large.document->refusedCalls.insert(D::CopySubregion.id);
    ScanEnds();
    EXPECT_EQ(ui.boxes, std::vector<std::string>{"Scan faild!"});
    EXPECT_EQ(Moves().back(), "1000,2000");
    ExpectAllBack();
}

TEST_F(TileScanModelTest, APlaneWithoutSizeStopsTheStartWithTheBox) {
    // Zero and NaN both fail the test for a positive finite number. That test comes before the
    // backup, the joystick and the window, so there is nothing to undo.
    for (const double width : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        Make(width, 100);
        ui.boxes.clear();
        model->StartTileScan();
        EXPECT_FALSE(model->Running());
        EXPECT_EQ(ui.boxes, std::vector<std::string>{"Scan faild!"});
        EXPECT_TRUE(session.backups.empty()) << "nothing was touched";
        EXPECT_TRUE(writes.empty());
    }
}

TEST_F(TileScanModelTest, StopDuringARunBringsEverythingBackAndStopWithoutOneHaltsTheScan) {
    CTileScanModel& m = Make();
    m.SetTileNumbers(2, 2);
    hardware->Stage().movesArrive = false;
    m.StartTileScan();
    ASSERT_TRUE(m.Running());
    m.StopTileScan();
    EXPECT_EQ(Moves().back(), "1000,2000");
    ExpectAllBack();
    EXPECT_TRUE(m.TileNumbersEnabled());

    auto& scan = *hardware->scanController;
    scan.scanning = 1;
    writes.clear();
    m.StopTileScan();
    EXPECT_EQ(writes, Writes{"ScanController.Halt"});
    // While a scan runs no tile scan starts.
    scan.scanning = 1;
    // The flag is set again so that this does not depend on what the halt left behind. The start
    // returns silently, without the box.
    m.StartTileScan();
    EXPECT_FALSE(m.Running());
}

TEST_F(TileScanModelTest, MarkAndMoveToExcludeEachOtherAndAClickMarksOrMovesThere) {
    CTileScanModel& m = Make();
    m.StartTileScan();
    ScanEnds(); // one tile: done, the large image stays for the mouse
    ASSERT_FALSE(m.Running());
    session.large.SetSize(512, 256);
    m.SetMark(true);
    m.SetMoveTo(true);
    EXPECT_FALSE(m.Mark());
    m.SetMark(true);
    EXPECT_FALSE(m.MoveTo());
    m.SetMark(false);
    EXPECT_FALSE(m.Mark());
    EXPECT_FALSE(m.MoveTo());

    // A click with "&Mark": a mark at the clicked place (here 10 pixels right and 4 down of the
    // centre; 200 µm over 512 pixels and 100 µm over 512 lines), with the focus position.
    m.SetMark(true);
    session.large.mouseX = 256 + 10;
    session.large.mouseY = 128 + 4;
    writes.clear();
    m.OnSystemEvent(kImageLeftButtonUpEvent);
    ASSERT_EQ(writes.size(), 1u);
    double x = 0, y = 0, z = 0;
    // The mark is stored in hardware coordinates. The click lies 10 * 0.390625 = 3.91 µm right of
    // the centre and 4 * 0.1953125 = 0.78 µm down, so the mark is at about (1003.91, 1999.22).
    ASSERT_EQ(std::sscanf(writes[0].c_str(), "Stage.lAddMarkZ=%lf,%lf,%lf", &x, &y, &z), 3);
    EXPECT_NEAR(x, 1000 + 10 * 200.0 / 512, 0.01);
    EXPECT_NEAR(y, 2000 - 4 * 100.0 / 512, 0.01) << "upright: display y is the hardware y reversed";
    EXPECT_DOUBLE_EQ(z, 7.5);
    // The mark is drawn: a yellow cross and its number.
    const auto& overlay = *session.large.overlay;
    EXPECT_EQ(overlay.CallsTo(O::SetColor.id).back().args[0].toI4().valueOr(0), 0x00FFFF);
    const auto texts = overlay.CallsTo(O::AddTextDrawingElement.id);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args[2].toString().valueOr(""), "1");
    // The number stands min(512, 256) / 40 = 6 pixels right of the mark, at 272.
    EXPECT_EQ(texts[0].args[0].toI4().valueOr(0), 266 + 256 / 40);

    // "&Move To": the stage goes to the clicked place.
    m.SetMoveTo(true);
    writes.clear();
    m.OnSystemEvent(kImageLeftButtonUpEvent);
    // The move stays pending until a stage event finds the stage idle and within 10 µm of the
    // target. The click is less than 4 µm from the centre, yet without an event nothing is tested.
    EXPECT_TRUE(m.MovePending());
    ASSERT_EQ(Moves().size(), 1u);
    StageReports();
    EXPECT_FALSE(m.MovePending()) << "arrived";
}

} // namespace
} // namespace kyr7vba
