// The two selection windows of scans of the offline instrument in a separate mavik, in an MDI
// frame: a vertical-plane-and-range scan opens the range window with its three lines over the
// stretched picture, values that are not finite from above leave the range alone, and a dragged
// end reaches the session root through document and window manager; a plane-and-line scan's
// dragged line does the same for the line.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/session/session_root.h>
#include <data-server/views/ui/recording_view_select_line.h>
#include <data-server/views/ui/recording_view_select_range.h>
#include <data-server/views/ui/tests/selection_view_mouse.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>

#include <QMdiArea>

#include <limits>

namespace ostra {
namespace {

using platform::Variant;
using platform::testing::WaitProcessingEvents;
using test_support::DragWithLeftButton;
using test_support::GrabWindow;
using test_support::Put;

// The session whose documents' selection notices reach the session root.
class SelectionSession final : public test_support::RootScanSession {
public:
    explicit SelectionSession(COstraSessionRoot& root) : RootScanSession(root), m_root(root) {}
    // The list starts value-initialised, so pipes not assigned here stay null. Entries are picked
    // by pointer type, which compiles only while each of these types occurs once in the list.
    RecordingPipes RootPipes() override {
        RecordingPipes pipes{};
        std::get<COptionsPipe*>(pipes) = &m_root.GetOptionsPipe();
        std::get<CRangeSelectionPipe*>(pipes) = &m_root.GetRootPipes().Selection().RangePipe();
        std::get<CLineSelectionPipe*>(pipes) = &m_root.GetRootPipes().Selection().LinePipe();
        return pipes;
    }
    // The base session hears of the document first, then the root's selection gets the same
    // pointer, unchecked, so a null is passed on as well.
    void SetLineSelectionDocument(CRecordingDocument* document) override {
        RootScanSession::SetLineSelectionDocument(document);
        m_root.GetRootPipes().Selection().SetLineSelectionDocument(document);
    }

private:
    // Held by reference, so the root has to outlive the session.
    COstraSessionRoot& m_root;
};

class SelectionViewsOfScans : public test_support::ViewsInAreaProcessTest {
protected:
    // A fatal failure in the base only leaves the base's own SetUp, so it is checked here before
    // m_root is dereferenced. The session has to be in place before a test starts its job.
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        m_session = std::make_unique<SelectionSession>(*m_root);
        OpenWindowsInArea(1000, 900);
    }

    // Keeps the document and its window manager for the test, then looks up the window by type
    // number. A missing document, another kind of manager or a view of another class all give
    // null, so one assertion in the test covers them.
    template <class View>
    View* Take(CRecordingDocument* document, std::int32_t type) {
        m_doc = document;
        if (!m_doc)
            return nullptr;
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        return m_windows ? dynamic_cast<View*>(m_windows->View(type)) : nullptr;
    }

    // Both are plain pointers filled by Take; this class releases neither.
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

TEST_F(SelectionViewsOfScans, ARangeScanShowsItsLinesAndADraggedEndReachesTheRoot) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 512, 512));
    Put(m_recording.get(), "PlanesPerVolume", Variant(3));
    auto* view = Take<CRecordingViewSelectRange>(
        NewJob().StartVerticalPlaneAndSelectRange(nullptr, m_recording.get()), 24);
    ASSERT_TRUE(view) << "the range window";
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    // The end of the scan does not ensure that the view is laid out, so events are processed until
    // it is. Five planes span four voxel steps, so a quarter of the axis is origin + 4 * 0.25 =
    // one voxel. The comparison is exact and relies on the same arithmetic giving the same double.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return RectHeight(view->ImageRect()) > 0 && view->Axis().count == 5 &&
               view->Range().start == view->Axis().origin + 4 * view->Axis().voxel * 0.25;
    })) << "the range of the scanned image's axis";
    EXPECT_GT(view->StretchFactor(), 1.0) << "5 planes under 512 samples are stretched";
    const ClipRect image = view->ImageRect();
    const int x = image.left + RectWidth(image) / 3;
    // The positions are optional values; they are dereferenced only after the assertion below has
    // found all three.
    const auto start = view->PositionWindowY(view->Range().start);
    const auto end = view->PositionWindowY(view->Range().end);
    const auto middle = view->PositionWindowY(view->Range().middle);
    ASSERT_TRUE(start && end && middle);
    // The initial range covers the middle half of the axis, measured from the image's top edge,
    // with three pixels allowed for rounding.
    EXPECT_NEAR(*start - image.top, RectHeight(image) * 0.25, 3);
    EXPECT_NEAR(*end - image.top, RectHeight(image) * 0.75, 3);
    EXPECT_NEAR(*middle - image.top, RectHeight(image) * 0.5, 3);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return GrabWindow(view).pixel(x, *start) == qRgb(255, 0, 0);
    })) << "the start is red";
    const QImage shot = GrabWindow(view);
    EXPECT_EQ(shot.pixel(x, *end), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(x, *middle), qRgb(0, 255, 0));

    // From above: what is not a number leaves the range as it was.
    CRangeSelectionPipe& pipe = m_doc->Pipes().rangeSelection;
    // A copy, taken before the pipe is written to, so that it can serve for comparison and for
    // restoring the end.
    const SelectionRange before = view->Range();
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(pipe.SetSelectedUpperPosition(bad));
    EXPECT_DOUBLE_EQ(view->Range().end, before.end);
    // Unlike infinity, 1e300 is finite: it is accepted and limited to the axis.
    EXPECT_TRUE(pipe.SetSelectedUpperPosition(1e300)) << "a huge value is the axis end";
    EXPECT_DOUBLE_EQ(view->Range().end, view->Axis().End());
    // Puts the end back on the row computed earlier, where the drag below has to press.
    EXPECT_TRUE(pipe.SetSelectedUpperPosition(before.end));
    EXPECT_FALSE(GrabWindow(view).isNull());

    // The end dragged down a sixth of the image.
    const QPoint to(x, *end + RectHeight(image) / 6);
    // The end moves from 3/4 to 3/4 + 1/6 = 11/12 of the image height, still inside the picture.
    DragWithLeftButton(view, {x, *end}, to);
    double dragged = 0.0;
    ASSERT_TRUE(pipe.GetSelectedUpperPosition(dragged));
    const SelectionAxis axis = view->Axis();
    // Maps the row back to the axis: the image height stands for count - 1 voxel steps. The
    // product starts with a double, so the division by the height is not an integer one.
    const double expected =
        axis.origin + axis.voxel * (axis.count - 1) * (to.y() - image.top) / RectHeight(image);
    EXPECT_NEAR(dragged, expected, axis.voxel);
}

TEST_F(SelectionViewsOfScans, ALineScansDraggedLineReachesTheRoot) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 512, 512));
    auto* view = Take<CRecordingViewSelectHorizontalLine>(
        NewJob().StartPlaneAndSelectLine(nullptr, m_recording.get()), 23);
    ASSERT_TRUE(view) << "the line window";
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    ASSERT_TRUE(WaitProcessingEvents([&] { return RectHeight(view->ImageRect()) > 0; }));
    const ClipRect image = view->ImageRect();
    // Empty when there is no row for the line, hence the assertion before it is used.
    const auto y = view->LineWindowY();
    ASSERT_TRUE(y);
    const int x = image.left + RectWidth(image) / 2;
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return GrabWindow(view).pixel(x, *y) == qRgb(255, 0, 0);
    })) << "the line is red";
    // A quarter of the way down 512 lines is 512 / 4 = 128. The check has no tolerance, so the
    // target row must map to exactly that line.
    DragWithLeftButton(view, {x, *y}, {x, image.top + RectHeight(image) / 4});
    EXPECT_EQ(view->SelectedLine(), 128);
    double lineX = 0.0, lineY = 0.0;
    ASSERT_TRUE(m_doc->Pipes().lineSelection.GetSelectedHorizontalLine(lineX, lineY));
    double viewX = 0.0, viewY = 0.0;
    // The view supplies the expected position, so this compares two ways of reading one line and
    // not a computed coordinate.
    ASSERT_TRUE(view->GetLinePosition(viewX, viewY));
    EXPECT_DOUBLE_EQ(lineX, viewX) << "the document's pipe reads the view's line";
    EXPECT_DOUBLE_EQ(lineY, viewY);
}

} // namespace
} // namespace ostra
