// The selection windows as a macro author reaches them: a client process runs macros against the
// session of the data server in this test (IOstra over a socket), the offline instrument scans in
// a separate mavik, and the windows are the program's own. The client's range and line scans open
// the selection windows; values that are not finite leave the selection as it was while the
// window goes on drawing; a dragged end comes back to the client in micrometres; a dragged line
// gives the client's following line scan its position.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/module/session_commands.h>
#include <data-server/session/scan_field_units.h>
#include <data-server/views/ui/recording_view_select_line.h>
#include <data-server/views/ui/recording_view_select_range.h>
#include <data-server/views/ui/tests/macro_client_process.h>
#include <data-server/views/ui/tests/selection_view_mouse.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <cmath>
#include <string>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::DragWithLeftButton;
using test_support::GrabWindow;

constexpr char kRefused[] = "Invalid Parameter for scan operation.";

class SelectionViewsFromAClient : public test_support::ScannedDocumentFixture {
protected:
    // Runs `body` as the client's macro, this test's session serving it.
    test_support::MacroClientRun RunClient(const std::string& body) {
        return test_support::RunMacroClient(m_folder.path(), body,
                                            platform::ComPtr<platform::IUnknown>(m_root));
    }

    // The client prepares, then starts a scan with `call`; true once the scan ended.
    ::testing::AssertionResult ClientScans(const std::string& preparation,
                                           const std::string& call) {
        const test_support::MacroClientRun run =
            RunClient(preparation + "    Dim Doc\n    Set Doc = " + call +
                      "\n    Debug.Print \"scanned \" & (Not Doc Is Nothing)\n");
        if (run.exitCode != 0 || run.Text("scanned") != "True")
            return ::testing::AssertionFailure() << call << " gave no document: " << run.errors;
        if (!WaitForScanEnd())
            return ::testing::AssertionFailure() << "the scan of " << call << " did not end";
        return ::testing::AssertionSuccess();
    }

    // The boxes shown since the test began that refuse a value.
    std::size_t Refusals() const {
        std::size_t refused = 0;
        for (const auto& box : m_boxes.boxes())
            refused += box.text == kRefused;
        return refused;
    }

    template <class View>
    View* ViewOf(std::int32_t type) {
        m_doc = NewestDocument();
        m_windows = WindowsOf(m_doc);
        return m_windows ? dynamic_cast<View*>(m_windows->View(type)) : nullptr;
    }

    testing::TempFolder m_folder;
    testing::FakeErrorBoxHost m_boxes;
    CErrorHostRegistration m_boxRegistration{m_boxes, platform::uiQueue()};
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

TEST_F(SelectionViewsFromAClient, ARangeRefusesWhatIsNotFiniteAndADraggedEndReachesTheClient) {
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 512, 512));
    test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(3));
    const double spacing = m_recording->Read(&COleRecording::m_planeSpacing);
    // The client's positions count from the middle of the three planes.
    const double centre = spacing * kMetresPerMicrometre;

    ASSERT_TRUE(ClientScans("", "Ostra.ScanVerticalPlaneAndSelectRange(0.5, -0.5, 0)"));
    auto* view = ViewOf<CRecordingViewSelectRange>(CRecordingViewSelectRange::kWindowType);
    ASSERT_TRUE(view) << "the range window";
    ASSERT_TRUE(WaitProcessingEvents([&] { return RectHeight(view->ImageRect()) > 0; }));
    const SelectionRange given = view->Range();
    EXPECT_NEAR(given.end, centre + 0.5 * kMetresPerMicrometre, 1e-12);
    EXPECT_NEAR(given.start, centre - 0.5 * kMetresPerMicrometre, 1e-12);

    // Not finite: refused with a box, the range and the client's value as they were; a huge
    // value is the axis end in the window.
    const test_support::MacroClientRun hostile =
        RunClient("    Ostra.SetSelectedUpperPosition NotANumber\n"
                  "    Debug.Print \"nan \" & Ostra.GetSelectedUpperPosition\n"
                  "    Ostra.SetSelectedUpperPosition PlusInfinity\n"
                  "    Debug.Print \"inf \" & Ostra.GetSelectedUpperPosition\n");
    ASSERT_EQ(hostile.exitCode, 0) << hostile.errors;
    EXPECT_DOUBLE_EQ(hostile.Number("nan"), 0.5);
    EXPECT_DOUBLE_EQ(hostile.Number("inf"), 0.5);
    EXPECT_EQ(Refusals(), 2U);
    EXPECT_DOUBLE_EQ(view->Range().end, given.end);
    const ClipRect image = view->ImageRect();
    const int x = image.left + RectWidth(image) / 3;
    const auto end = view->PositionWindowY(given.end);
    ASSERT_TRUE(end);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return GrabWindow(view).pixel(x, *end) == qRgb(255, 0, 0);
    })) << "the window draws the end where it was";

    const test_support::MacroClientRun huge =
        RunClient("    Ostra.SetSelectedUpperPosition 1E+300\n"
                  "    Debug.Print \"upper \" & Ostra.GetSelectedUpperPosition\n");
    ASSERT_EQ(huge.exitCode, 0) << huge.errors;
    EXPECT_DOUBLE_EQ(view->Range().end, view->Axis().End());
    EXPECT_NEAR(huge.Number("upper") * kMetresPerMicrometre + centre, view->Axis().End(), 1e-12)
        << "the client reads what the window shows";
    ASSERT_EQ(RunClient("    Ostra.SetSelectedUpperPosition 0.5\n").exitCode, 0);
    ASSERT_DOUBLE_EQ(view->Range().end, given.end);

    // The end dragged down a sixth of the image, read by the client.
    const auto from = view->PositionWindowY(given.end);
    ASSERT_TRUE(from);
    const QPoint to(x, *from + RectHeight(image) / 6);
    DragWithLeftButton(view, {x, *from}, to);
    const test_support::MacroClientRun read =
        RunClient("    Debug.Print \"upper \" & Ostra.GetSelectedUpperPosition\n");
    ASSERT_EQ(read.exitCode, 0) << read.errors;
    const SelectionAxis axis = view->Axis();
    const double dragged =
        axis.origin + axis.voxel * (axis.count - 1) * (to.y() - image.top) / RectHeight(image);
    EXPECT_NEAR(read.Number("upper") * kMetresPerMicrometre + centre, dragged, axis.voxel);
}

TEST_F(SelectionViewsFromAClient, ALineRefusesWhatIsNotFiniteAndADraggedLineIsTheNextLineScans) {
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 512, 512));
    ASSERT_TRUE(ClientScans("", "Ostra.HorizontalSelectLine(0, 0)"));
    auto* view =
        ViewOf<CRecordingViewSelectHorizontalLine>(CRecordingViewSelectHorizontalLine::kWindowType);
    ASSERT_TRUE(view) << "the line window";
    ASSERT_TRUE(WaitProcessingEvents([&] { return RectHeight(view->ImageRect()) > 0; }));
    const std::int32_t line = view->SelectedLine();
    const CRecordingDocument* selecting = m_doc;

    // Not a number: refused with a box, no scan, the line where it was and still drawn.
    const test_support::MacroClientRun hostile =
        RunClient("    Dim Doc\n"
                  "    Set Doc = Ostra.HorizontalSelectLine(NotANumber, 0)\n"
                  "    Debug.Print \"none \" & (Doc Is Nothing)\n"
                  "    Debug.Print \"x \" & Ostra.GetSelectedHorizontalLineX\n"
                  "    Debug.Print \"y \" & Ostra.GetSelectedHorizontalLineY\n");
    ASSERT_EQ(hostile.exitCode, 0) << hostile.errors;
    EXPECT_EQ(hostile.Text("none"), "True");
    EXPECT_DOUBLE_EQ(hostile.Number("x"), 0.0);
    EXPECT_DOUBLE_EQ(hostile.Number("y"), 0.0);
    EXPECT_EQ(Refusals(), 1U);
    EXPECT_EQ(NewestDocument(), selecting) << "no scan ran";
    EXPECT_EQ(view->SelectedLine(), line);
    const ClipRect image = view->ImageRect();
    const int x = image.left + RectWidth(image) / 2;
    const auto y = view->LineWindowY();
    ASSERT_TRUE(y);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return GrabWindow(view).pixel(x, *y) == qRgb(255, 0, 0);
    })) << "the window draws the line where it was";

    // The line dragged to a quarter of the image; the client scans a line there next, as a
    // macro that follows the user's choice does.
    DragWithLeftButton(view, {x, *y}, {x, image.top + RectHeight(image) / 4});
    ASSERT_NE(view->SelectedLine(), line);
    double lineX = 0.0, lineY = 0.0;
    ASSERT_TRUE(view->GetLinePosition(lineX, lineY));
    const double voxel = m_doc->GetImageContainer()->GetVoxelSizeY();
    ASSERT_TRUE(ClientScans("    Dim Rec\n"
                            "    Set Rec = Ostra.Recording\n"
                            "    Rec.ScanMode = \"Line\"\n"
                            "    Rec.LinesPerPlane = 1\n"
                            "    Rec.Sample0X = Ostra.GetSelectedHorizontalLineX\n"
                            "    Rec.Sample0Y = Ostra.GetSelectedHorizontalLineY\n",
                            "Ostra.StartScan"));
    auto* commands = dynamic_cast<CSessionCommands*>(m_root->GetSessionCommands());
    ASSERT_TRUE(commands);
    CRecordingDocument* lineScan = commands->LiveScanDestination();
    ASSERT_TRUE(lineScan);
    const CImageContainer* scanned = lineScan->GetImageContainer();
    ASSERT_TRUE(scanned);
    EXPECT_EQ(scanned->GetDimensions().lines, 1U) << "a line scan";
    double originX = 0.0, originY = 0.0, originZ = 0.0;
    scanned->GetOrigin(originX, originY, originZ);
    // The scanners place the line to within their steps, far less than a voxel of the image
    // the line was picked in.
    EXPECT_NEAR(originX, lineX, voxel);
    EXPECT_NEAR(originY, lineY, voxel);
    EXPECT_GT(std::abs(lineY), 1e-9) << "the line moved off the field's centre";
}

} // namespace
} // namespace ostra
