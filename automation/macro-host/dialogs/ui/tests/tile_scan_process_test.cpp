// The tile scan on the real servers: the automation server with its dialogs, the data server in
// this process with its recording windows, and the hardware control program in a process of its
// own on the offline instrument. A 3 x 2 run assembles the six simulated tiles in one "Tile
// Scan" image, visits the tiles' targets in order and leaves stage and configuration as they
// were; a click into the large image with "&Mark" adds a stage mark there, drawn into the image.
#include <automation/macro-host/dialogs/ui/stage_focus_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_server_process_fixture.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/data-server-objects/recording_walk.h>
#include <automation/object-model/events/system_event_listener.h>
#include <automation/object-model/hardware-objects/mavik_stages.h>
#include <automation/object-model/hardware-objects/stored_step_size.h>
#include <automation/object-model/tools/tools.h>

#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/interface/recording_document_interface.h>
#include <data-server/module/message_dialog_host.h>
#include <hardware-control/interface/stage_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>
#include <platform/base/answers.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/render.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QStackedWidget>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace kyr7vba {
namespace {

using platform::testing::WaitProcessingEvents;
using R = ostra::IOleRecording;
using D = ostra::IRecordingDocument;

// Where the stage stood (hardware, from its position events) at every scan end.
struct ScanEnds : CSystemEventListener {
    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, platform::Variant& value) override {
        if (eventNr == 6 && objectName == "Stage" && (propertyNr == 1 || propertyNr == 2))
            (propertyNr == 1 ? at.x : at.y) = value.toR8().valueOr(0.0);
        if (eventNr == 8 && objectName == "Dsp1")
            ends.push_back(at);
    }
    StagePoint at;
    std::vector<StagePoint> ends;
};

using Base = test_support::DataServerProcessFixture<ostra::CMessageDialogHost>;

class TileScanProcessTest : public Base {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        // The large image is not saved when the session ends.
        platform::presetAnswer("Save \"Tile Scan", platform::IDNO);
        Base::SetUp();
        SetStepSizeSettings(
            std::make_shared<CTools>(std::make_shared<platform::RegistryStore>(m_folder.path())));
        ASSERT_TRUE(Root().Login(1));
        ASSERT_TRUE(m_stage.Attach(Root().Links()->GetHardware()));
        ReadStagePosition(m_stage, m_events.at.x, m_events.at.y);
        ASSERT_TRUE(m_server.Application()->Listeners().AddDialog(&m_events));
        m_config.AttachDispatch(Root().Links()->GetRecording());
        ASSERT_TRUE(m_config.IsBound());
    }
    void TearDown() override {
        (void)m_server.Application()->Listeners().RemoveDialog(&m_events);
        m_stage.Release();
        m_config.ReleaseDispatch();
        Base::TearDown();
        platform::clearPresets();
        SetStepSizeSettings(nullptr);
    }
    CStageFocusDialog* Open() {
        return OpenThrough<CStageFocusDialog>(IKyr7::ShowStageControlDialog.id, {std::int32_t{-1}});
    }
    // One line of a channel of the document, as its bytes.
    static std::vector<std::uint8_t> Line(const CDispatchDriver<RecordingDocumentFace>& document,
                                          std::int32_t channel, std::int32_t line) {
        platform::Variant samples(std::int32_t{0});
        platform::Variant bytes(std::int32_t{0});
        platform::Variant data = document.Call<D::ScanLine>(
            channel, std::int32_t{0}, std::int32_t{0}, line, platform::Variant::byRef(samples),
            platform::Variant::byRef(bytes));
        std::vector<std::uint8_t> out;
        if (const platform::SafeArray* array = data.array())
            for (std::size_t i = 0; i < array->elementCount(); ++i)
                out.push_back(static_cast<std::uint8_t>(array->at(i).toI4().valueOr(-1)));
        return out;
    }

    ScanEnds m_events;
    CMavikStage m_stage;
    CDispatchDriver<OleRecordingFace> m_config;
};

TEST_F(TileScanProcessTest, ThreeByTwoTilesMakeOneImageOfTheSimulatedTilesAndEverythingGoesBack) {
    m_config.Put<R::SamplesPerLine>(std::int32_t{128});
    m_config.Put<R::LinesPerPlane>(std::int32_t{128});
    m_config.Put<R::ScanMode>(std::string("Plane"));
    // A second channel of the first track acquires too: its detection and its data channel.
    const auto tracks = ItemsOf<OleTrackFace>(TracksOf(m_config.GetDispatch())).items;
    ASSERT_FALSE(tracks.empty());
    const auto detections =
        ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(tracks.front())).items;
    const auto data = ItemsOf<OleDataChannelFace>(DataChannelsOf(tracks.front())).items;
    // A pixel time the scanners can follow on lines of 128 samples.
    tracks.front().Put<ostra::IOleTrack::SampleObservationTime>(4e-6);
    for (std::size_t i = 0; i < data.size() && m_config.Call<R::GetNumberOfChannels>() < 2; ++i) {
        if (data[i].Call<ostra::IOleDataChannel::Acquire>() != 0)
            continue;
        if (i < detections.size())
            detections[i].Put<ostra::IOleDetectionChannel::Acquire>(std::int16_t{1});
        data[i].Put<ostra::IOleDataChannel::Acquire>(std::int16_t{1});
    }
    const std::int32_t channels = m_config.Call<R::GetNumberOfChannels>();
    ASSERT_EQ(channels, 2);
    const std::string name = m_config.Call<R::Name>();
    const double zoomX = m_config.Call<R::ZoomX>();
    const double zoomY = m_config.Call<R::ZoomY>();

    CStageFocusDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CTileScanPage* page = dialog->TileScanPage();
    ASSERT_NE(page, nullptr);
    Control<QLineEdit>(*page, kTilesXId)->setText("3");
    Control<QLineEdit>(*page, kTilesYId)->setText("2");
    CTileScanModel& model = *page->Model();
    ASSERT_EQ(model.Pixels().totalWidth, 384);
    ASSERT_EQ(model.Pixels().totalHeight, 256);
    const double tileW = model.TileWidthUm();
    const double tileH = model.TileHeightUm();
    ASSERT_GT(tileW, 0);
    StagePoint start;
    ReadStagePosition(m_stage, start.x, start.y);

    Control<CKyrButtonCtrl>(*dialog, kTileStartId)->click();
    ASSERT_TRUE(model.Running());
    ASSERT_TRUE(WaitProcessingEvents([&] { return !model.Running(); }, std::chrono::seconds(90)));
    EXPECT_EQ(m_ui.boxes, std::vector<std::string>{});

    // Upright stand: display (x, -y); the tiles row by row from the smallest display x and y.
    ASSERT_EQ(m_events.ends.size(), 6u);
    for (int tile = 0; tile < 6; ++tile) {
        SCOPED_TRACE(tile);
        const double dx = start.x + (tile % 3 - 1) * tileW;
        const double dy = -start.y + (tile / 3 - 0.5) * tileH;
        EXPECT_NEAR(m_events.ends[std::size_t(tile)].x, dx, 10.0);
        EXPECT_NEAR(m_events.ends[std::size_t(tile)].y, -dy, 10.0);
    }
    StagePoint end;
    ASSERT_TRUE(WaitProcessingEvents([&] {
        ReadStagePosition(m_stage, end.x, end.y);
        return std::fabs(end.x - start.x) < 1 && std::fabs(end.y - start.y) < 1;
    })) << end.x
        << ", " << end.y;
    EXPECT_EQ(m_config.Call<R::Name>(), name);
    EXPECT_DOUBLE_EQ(m_config.Call<R::ZoomX>(), zoomX);
    EXPECT_DOUBLE_EQ(m_config.Call<R::ZoomY>(), zoomY);
    EXPECT_EQ(m_config.Call<R::SamplesPerLine>(), 128);
    EXPECT_EQ(m_config.Call<R::LinesPerPlane>(), 128);
    EXPECT_EQ(m_config.Call<R::ScanMode>(), "Plane");

    // The large image: 384 x 256, and each tile the offline simulation's picture: the second
    // channel a ramp down the lines, the first the same line on every row, a sawtooth rising by
    // two levels a sample (at the ramp offset the simulation had reached for that tile).
    const CDispatchDriver<RecordingDocumentFace>& large = model.LargeDocument();
    ASSERT_TRUE(large.IsBound());
    EXPECT_EQ(large.Call<D::Title>().rfind("Tile Scan", 0), 0u) << large.Call<D::Title>();
    EXPECT_EQ(large.Call<D::GetDimensionX>(), 384);
    EXPECT_EQ(large.Call<D::GetDimensionY>(), 256);
    for (int tile = 0; tile < 6; ++tile) {
        SCOPED_TRACE(tile);
        const int left = 128 * (tile % 3);
        const int top = 128 * (tile / 3);
        const std::vector<std::uint8_t> first = Line(large, 0, top);
        ASSERT_EQ(first.size(), 384u);
        for (int line = 0; line < 128; line += 9) {
            const std::vector<std::uint8_t> row0 = Line(large, 0, top + line);
            const std::vector<std::uint8_t> row1 = Line(large, 1, top + line);
            for (int i = 0; i < 128; ++i) {
                EXPECT_EQ(row1[std::size_t(left + i)], (line * 256 / 128) & 0xFF);
                EXPECT_EQ(row0[std::size_t(left + i)], first[std::size_t(left + i)]);
            }
        }
        for (int i = 1; i < 128; ++i) {
            const int step =
                (first[std::size_t(left + i)] - first[std::size_t(left + i - 1)] + 256) % 256;
            EXPECT_EQ(step, 2) << "sample " << i;
        }
    }

    // A click with "&Mark" in the large image: a stage mark where the pointer stands.
    (void)m_stage.PassToItem<mavik::IStage::ClearAllMarks>();
    m_stage.PutItem<mavik::IStage::MinMarkDist>(1.0);
    Control<CKyrOptionButtonCtrl>(*page, kTileMarkId)->click();
    ASSERT_TRUE(model.Mark());
    QWidget* frame = QWidget::find(static_cast<WId>(large.Call<D::GetFrameWindowHandle>()));
    ASSERT_NE(frame, nullptr);
    frame->show();
    platform::testing::ProcessPostedEvents();
    frame->resize(800, 500);
    platform::testing::ProcessPostedEvents();
    // The frame's current view.
    auto* views = frame->findChild<QStackedWidget*>();
    ASSERT_NE(views, nullptr);
    QWidget* view = views->currentWidget();
    ASSERT_NE(view, nullptr);
    (void)platform::renderWidget(*frame); // the view has placed its picture
    // The view shows the assembled tiles, rendered once the copies had ended: across its middle
    // the simulated ramps, not the one colour of the empty image it first showed.
    const QImage shown = view->grab().toImage();
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG")) // for a look at it
        (void)shown.save(QString::fromUtf8(keep) + "/tile_scan_large_image.png");
    std::set<QRgb> colours;
    for (int x = 0; x < shown.width(); ++x)
        colours.insert(shown.pixel(x, shown.height() / 2));
    EXPECT_GT(colours.size(), 16u) << "the view shows the image it had before the copies";
    // Right of and above the middle, where the picture is however the view places it.
    QCursor::setPos(view->mapToGlobal(QPoint(view->width() / 2 + 40, view->height() / 2 - 30)));
    platform::Variant c(0), t(0), z(0), y(0), x(0);
    ASSERT_NE(large.Call<D::GetCurrentMousePosition>(
                  platform::Variant::byRef(c), platform::Variant::byRef(t),
                  platform::Variant::byRef(z), platform::Variant::byRef(y),
                  platform::Variant::byRef(x)),
              0);
    const int px = x.toI4().valueOr(-1);
    const int py = y.toI4().valueOr(-1);
    // The left button goes up there, as the data server's image window reports it.
    m_server.Application()->EventObject()->ThrowEvent(kImageLeftButtonUpEvent, platform::Variant());
    ASSERT_TRUE(
        WaitProcessingEvents([&] { return m_stage.Item<mavik::IStage::lMarkCount>() == 1; }));
    platform::Variant mx(0.0), my(0.0);
    (void)m_stage.Item<mavik::IStage::GetMark>(std::int32_t{0}, platform::Variant::byRef(mx),
                                               platform::Variant::byRef(my));
    const double vx = large.Call<D::GetVoxelSizeX>() * 1e6;
    const double vy = large.Call<D::GetVoxelSizeY>() * 1e6;
    EXPECT_NEAR(mx.toR8().valueOr(0), start.x + (px - 192) * vx, vx);
    EXPECT_NEAR(-my.toR8().valueOr(0), -start.y + (py - 128) * vy, vy);

    // The overlay holds the mark: a yellow cross of line elements around the clicked pixel and
    // its number "1" beside it.
    CDispatchDriver<VectorOverlayFace> overlay(large.Call<D::VectorOverlay>());
    ASSERT_TRUE(overlay.IsBound());
    using O = ostra::IOleVectorOverlay;
    const std::int32_t elements = overlay.Call<O::GetNumberDrawingElements>();
    ASSERT_EQ(elements, 3) << "two arms and the number";
    for (std::int32_t i = 0; i < elements; ++i)
        EXPECT_EQ(overlay.Call<O::GetElementColor>(i), 0x00FFFF) << i;
    for (std::int32_t arm = 0; arm < 2; ++arm) {
        EXPECT_EQ(overlay.Call<O::GetDrawingElemetType>(arm), ostra::eDrawingModeLine);
        platform::Variant x1(0), y1(0), x2(0), y2(0);
        (void)overlay.Call<O::GetKnot>(arm, std::int32_t{0}, platform::Variant::byRef(x1),
                                       platform::Variant::byRef(y1));
        (void)overlay.Call<O::GetKnot>(arm, std::int32_t{1}, platform::Variant::byRef(x2),
                                       platform::Variant::byRef(y2));
        // Each arm's middle is the clicked pixel (within the mark's own rounding).
        EXPECT_NEAR((x1.toI4().valueOr(0) + x2.toI4().valueOr(0)) / 2.0, px, 1.0) << arm;
        EXPECT_NEAR((y1.toI4().valueOr(0) + y2.toI4().valueOr(0)) / 2.0, py, 1.0) << arm;
    }
    // The window shows the yellow cross, which the red tiles have nowhere.
    platform::testing::ProcessPostedEvents();
    const QImage marked = view->grab().toImage();
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        (void)marked.save(QString::fromUtf8(keep) + "/tile_scan_mark.png");
    int yellow = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            const QColor c = marked.pixelColor(x, y);
            yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80 ? 1 : 0;
        }
    EXPECT_GT(yellow, 10) << "no yellow cross in the window";
    dialog->close();
}

} // namespace
} // namespace kyr7vba
