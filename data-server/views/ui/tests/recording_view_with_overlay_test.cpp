// The overlay view offscreen on a test view of two tiles with the real painter: the tool table
// through the bar, the mouse given to the tile where the press began, clicks outside every tile,
// the mouse modes that never reach the overlay, Delete and its question, the region buttons,
// the palette tables and the document's modified flag.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_with_overlay.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/session/selection_image_store.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using OverlayFrame = test_support::FakeViewFrame;

// Stands in for a split display: the tile count is fixed at two whatever the image holds, so a
// one-channel image still gives two tiles. The inherited constructor lets the factory's callback
// build it from a type and a parent.
class TwoTileView final : public CRecordingViewWithOverlay {
public:
    using CRecordingViewWithOverlay::CRecordingViewWithOverlay;
    std::uint32_t GetTileCount() override { return 2; }
};

// The tests run against one laid-out view whose collaborators are fixture members. Members are
// destroyed in reverse order, so the frame goes before the clipboard, the owner and the overlay
// source whose addresses SetUp hands out.
class OverlayView : public ::testing::Test {
protected:
    void SetUp() override {
        // One channel of 40 lines by 60 samples. The offsets the tests pass to InTile stay below
        // 60 across and 40 down, so those points fall inside a tile.
        CImageContainer* image = m_owner.image.MakeImage(1, 1, 1, 40, 60);
        ASSERT_TRUE(image);
        m_owner.painter.SetContainerOverlaySource(&m_overlays);
        CDisplayFormat& format = m_owner.painter.GetFormat();
        format.SetChannelValue(0, 0xFFFFFF);
        // With fit off and exponent 0 one image pixel covers one window pixel, which is why the
        // tests can compare window offsets with overlay coordinates directly.
        format.SetFitFlag(0);
        format.SetZoomExponent(0);
        // The type is registered in the fixture's own factory, not in the shared instance, so
        // other tests don't see the two-tile view.
        m_factory.Register(3, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new TwoTileView(type, parent);
        });
        m_frame.resize(400, 300);
        m_view = dynamic_cast<TwoTileView*>(m_factory.Create(3, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 400, 300);
        // Gives the region commands a place to copy to and paste from; the Paste button's state
        // follows it.
        m_view->Pipes().scanRegion.SetPeer(&m_clipboard);
        m_frame.active = m_view;
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        // The layout fills the tile list that InTile indexes, so it must succeed before a test
        // asks for a point.
        ASSERT_TRUE(m_view->RecalcLayout(false, nullptr));
        ASSERT_EQ(m_view->Tiles().size(), 2u);
    }

    COverlayDialogBar& Bar() { return m_owner.bars.overlay; }
    // Looked up afresh on each call because the overlay may not exist yet: choosing a tool makes
    // it, so call Choose before using the result.
    CVectorOverlayModel* Model() {
        return m_owner.image.container->FindVectorOverlay(
            static_cast<std::int32_t>(ContainerOverlay::kImage));
    }
    // Turns an offset from a tile's corner into a window point. Nothing checks that the offset
    // lies in the tile, and the tile number must be 0 or 1.
    QPoint InTile(std::uint32_t tile, int x, int y) const {
        const ClipRect& r = m_view->Tiles()[tile];
        return {r.left + x, r.top + y};
    }
    void Choose(std::int32_t button) {
        // A click that reports no change is accepted if the button is down already, so the same
        // tool can be chosen twice in a row. The bar is set before the command goes out because
        // the view takes the tool from the bar's state.
        ASSERT_TRUE(Bar().Click(button) || Bar().IsChecked(button));
        ASSERT_TRUE(m_view->OnCommand(button, 0));
    }
    // Delivers the event synchronously, so a test can check the result on the next line. The held
    // set is the state after the event: it contains the left button on a press and is empty on its
    // release.
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, m_view->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(m_view, &event);
    }
    // Presses, moves through the midpoint and then to the end, and releases there. The moves name
    // no changed button but keep the left one held, which is what makes them a drag.
    void Drag(const QPoint& from, const QPoint& to) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void Click(const QPoint& at) {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    // Declared first, so the message box host exists before the widgets and outlives them.
    testing::RegisteredFakeHost m_app;
    test_support::FakeImageOverlays m_overlays;
    FakeViewOwner m_owner;
    CSelectionImageStore m_clipboard;
    OverlayFrame m_frame;
    CRecordingViewFactory m_factory;
    TwoTileView* m_view = nullptr;
};

TEST_F(OverlayView, EveryToolButtonGivesItsCodeAndNoButtonGivesNoToolInModeOne) {
    // Pairs of button id and expected drawing mode. The rows share one view without a reset, so
    // each row after the first also checks the change from the previous tool.
    const std::pair<std::int32_t, std::int32_t> rows[] = {
        {1016, 1}, {1019, 2}, {1020, 3},  {1022, 4},  {1023, 5},  {1025, 6}, {1026, 7},
        {1024, 8}, {1021, 9}, {1018, 10}, {1017, 11}, {1034, 14}, {1383, 16}};
    for (const auto& [button, tool] : rows) {
        Choose(button);
        ASSERT_NE(Model(), nullptr) << "the image's drawing overlay is made for a tool";
        EXPECT_EQ(Model()->DrawingMode(), tool) << button;
        EXPECT_EQ(m_view->GetMouseMode(), MouseMode::kTools);
    }
    // The same selection command gives no tool here because no button is down any more; the
    // command id alone doesn't decide the mode.
    Bar().UncheckAllTools();
    ASSERT_TRUE(m_view->OnCommand(OverlayBarButton::kSelection, 0));
    EXPECT_EQ(Model()->DrawingMode(), OverlayMode::kNone);
    EXPECT_EQ(m_view->GetMouseMode(), MouseMode::kTools) << "mode 1 is kept";
}

TEST_F(OverlayView, MultiDrawKeepsTheToolAfterAnElementAndWithoutItTheBarGoesBackToSelection) {
    Choose(OverlayBarButton::kRectangle);
    Drag(InTile(0, 5, 5), InTile(0, 20, 20));
    EXPECT_EQ(Model()->GetNumberElements(), 1);
    EXPECT_TRUE(Bar().IsSelectionTool()) << "back to selection after one element";
    EXPECT_EQ(Model()->DrawingMode(), OverlayMode::kSelect);

    // The first drag sent the bar back to selection, so the rectangle must be chosen again before
    // Multi-draw is pressed. The next two drags have no Choose between them: 1 + 2 gives the three
    // elements.
    Choose(OverlayBarButton::kRectangle);
    ASSERT_TRUE(Bar().Click(OverlayBarButton::kMultiDraw));
    ASSERT_TRUE(m_view->OnCommand(OverlayBarButton::kMultiDraw, 0));
    Drag(InTile(0, 25, 5), InTile(0, 35, 20));
    Drag(InTile(0, 40, 5), InTile(0, 50, 20));
    EXPECT_EQ(Model()->GetNumberElements(), 3);
    EXPECT_TRUE(Bar().IsRectangleTool());
    EXPECT_EQ(Model()->DrawingMode(), OverlayMode::kRectangle);
    EXPECT_GT(m_owner.modified, 0) << "drawing marks the document modified";
}

TEST_F(OverlayView, ADragFromTileZeroEndingOverTileOneStaysInTileZerosCoordinates) {
    Choose(OverlayBarButton::kRectangle);
    const QPoint end = InTile(1, 10, 30);
    // Checked before the drag: if the end missed tile 1, the test would prove nothing about
    // crossing from one tile to the other.
    ASSERT_TRUE(QRect(ToQRect(m_view->Tiles()[1])).contains(end));
    Drag(InTile(0, 10, 10), end);
    ASSERT_EQ(Model()->GetNumberElements(), 1);
    OverlayPoint a;
    OverlayPoint b;
    ASSERT_TRUE(Model()->GetKnot(0, 0, a));
    ASSERT_TRUE(Model()->GetKnot(0, 1, b));
    // Both corners in tile 0's image coordinates: the end lies beyond tile 0, not at tile 1's
    // (10, 30).
    const ClipRect& tile0 = m_view->Tiles()[0];
    // The minimum and maximum are compared, so the test doesn't depend on which corner is stored
    // first. If tile 1 began 64 pixels to the right of tile 0 at the same height, the far corner
    // would be expected near (74, 30). The tolerance of 1 allows for rounding.
    EXPECT_NEAR(std::min(a.x, b.x), 10, 1);
    EXPECT_NEAR(std::min(a.y, b.y), 10, 1);
    EXPECT_NEAR(std::max(a.x, b.x), end.x() - tile0.left, 1);
    EXPECT_NEAR(std::max(a.y, b.y), end.y() - tile0.top, 1);
    ASSERT_FALSE(QRect(ToQRect(tile0)).contains(end)) << "the drag ends outside tile 0";
    EXPECT_EQ(m_view->CurrentOverlayTile(), 0u);
}

TEST_F(OverlayView, ALeftClickOutsideEveryTileCancelsTheElementBeingDrawn) {
    Choose(OverlayBarButton::kOpenPolyline);
    Click(InTile(1, 5, 5));
    // A move with no button held stretches the open polyline after its first point. The unfinished
    // line already counts as an element, so the final count of 0 means that it was removed whole.
    Send(QEvent::MouseMove, InTile(1, 20, 25), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(Model()->GetNumberElements(), 1) << "the polyline being drawn";
    EXPECT_EQ(m_view->CurrentOverlayTile(), 1u);
    // Inside the 400 by 300 view but clear of both tiles, which the assertion confirms for the
    // present layout.
    const QPoint outside(390, 290);
    ASSERT_FALSE(m_view->Tiles()[0].left <= outside.x() && outside.x() < m_view->Tiles()[1].right &&
                 outside.y() < m_view->Tiles()[1].bottom);
    Click(outside);
    EXPECT_EQ(Model()->GetNumberElements(), 0);
}

TEST_F(OverlayView, MouseModesZeroAndTwoNeverReachTheOverlay) {
    // The tool is chosen first because Choose puts the view in tool mode and makes the overlay.
    // The loop then changes the mouse mode alone, with the rectangle tool still chosen.
    Choose(OverlayBarButton::kRectangle);
    for (const std::int32_t mode : {MouseMode::kNone, MouseMode::kZoom}) {
        m_view->SetMouseMode(mode);
        Drag(InTile(0, 5, 5), InTile(0, 20, 20));
        EXPECT_EQ(Model()->GetNumberElements(), 0) << mode;
    }
}

TEST_F(OverlayView, DeleteWithNothingSelectedRemovesEverythingOnlyWhenTheUserAgrees) {
    Choose(OverlayBarButton::kRectangle);
    Drag(InTile(0, 5, 5), InTile(0, 15, 15));
    Choose(OverlayBarButton::kRectangle);
    Drag(InTile(0, 25, 5), InTile(0, 35, 15));
    ASSERT_EQ(Model()->GetNumberElements(), 2);
    // A newly drawn rectangle stays selected, so the selection is cleared to reach the case where
    // Delete asks about all elements.
    Model()->SetCurrentElement(-1);

    // The answer is queued before the key press because the box is answered while the key is being
    // handled. The host keeps earlier boxes, hence a count of 2 after the second press.
    m_app.host.answerNext(platform::IDNO);
    QTest::keyClick(m_view, Qt::Key_Delete);
    ASSERT_EQ(m_app.host.boxes().size(), 1u);
    EXPECT_EQ(m_app.host.boxes()[0].text, "Do you want to delete all drawing elements?");
    EXPECT_EQ(Model()->GetNumberElements(), 2);

    m_app.host.answerNext(platform::IDYES);
    QTest::keyClick(m_view, Qt::Key_Delete);
    EXPECT_EQ(m_app.host.boxes().size(), 2u);
    EXPECT_EQ(Model()->GetNumberElements(), 0);
}

TEST_F(OverlayView, RegionButtonsFollowTheSelectionTheClipboardAndTheUndoStore) {
    // Computes the buttons' state before any tool, copy or paste. The steps that follow build on
    // one another: a selected rectangle enables Copy, copying enables Paste and pasting enables
    // Undo.
    m_view->UpdateOverlayBarButtons();
    for (const std::int32_t id : {9615, 9616, 9617, 9618, 9619})
        EXPECT_FALSE(Bar().IsEnabled(id)) << id;
    Choose(OverlayBarButton::kRectangle);
    Drag(InTile(0, 5, 5), InTile(0, 15, 15));
    EXPECT_TRUE(Bar().IsEnabled(OverlayBarButton::kCopyRoi)) << "the new rectangle is selected";
    EXPECT_TRUE(Bar().IsEnabled(OverlayBarButton::kCutRoi));
    EXPECT_FALSE(Bar().IsEnabled(OverlayBarButton::kExtractRegion)) << "the document cannot yet";
    ASSERT_TRUE(m_view->OnCommand(OverlayBarButton::kCopyRoi, 0));
    EXPECT_TRUE(Bar().IsEnabled(OverlayBarButton::kPasteRoi));
    ASSERT_TRUE(m_view->OnCommand(OverlayBarButton::kPasteRoi, 0));
    EXPECT_TRUE(Bar().IsEnabled(OverlayBarButton::kUndoPasteRoi));
    ClipRect frame;
    // Succeeds while a paste frame is shown; the test uses the result and not the rectangle it
    // gets.
    ASSERT_TRUE(m_owner.painter.GetCropRect(m_owner.image.container, frame, 1.0));

    // Tool 0 takes the paste frame away.
    Bar().UncheckAllTools();
    ASSERT_TRUE(m_view->OnCommand(OverlayBarButton::kSelection, 0));
    EXPECT_FALSE(m_owner.painter.GetCropRect(m_owner.image.container, frame, 1.0));
}

TEST_F(OverlayView, PaletteTablesChangedHandsTheThreeOutputTablesToTheOverlay) {
    auto* palette = new CChannelDisplayTable;
    ASSERT_TRUE(palette->SetChannelCount(3));
    m_owner.image.palette = palette;
    // Choosing a tool makes the overlay, so Model() isn't null when the tables are read below.
    Choose(OverlayBarButton::kPalette);
    ASSERT_TRUE(m_view->OnCommand(ViewCommand::kPaletteTablesChanged, 0));
    std::array<std::uint8_t, 256> expected{};
    ASSERT_TRUE(palette->GetOutputLut(1, expected.data(), false));
    const std::span<const std::uint8_t> tables = Model()->LookupTables();
    ASSERT_EQ(tables.size(), 3u * 256u);
    // The three tables lie one after another, 256 bytes each, so table 1 occupies bytes 256 to 511
    // of the 768.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), tables.begin() + 256));
    // The owner's pointer is cleared before the reference is given up, so the image isn't left
    // pointing at a released table.
    m_owner.image.palette = nullptr;
    palette->Release();
}

} // namespace
} // namespace ostra
