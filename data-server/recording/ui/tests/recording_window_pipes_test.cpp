// The window manager's pipes offscreen: where their downward routes lead for each current
// window type, the selection views made on demand, the bars and editors that reach the
// document's image, the frame commands the manager carries out, the crop view, and the client
// event of a switch.
#include <data-server/recording/ui/qt_recording_window_manager.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/dialogs/lut_editor_dialog.h>
#include <data-server/panels/dialogs/ui/palette_editor_dialog_window.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/tests/event_pipe_log.h>
#include <data-server/recording/ui/recording_stand_in_view.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_xy.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMdiArea>

#include <utility>
#include <vector>

namespace ostra {
namespace {

// Asks one manager's pipes where they lead, changes the shown window, bar or mode, and asks again.
// Downward routes follow the current view, except that selection views are made when first asked
// for, and the line-scan and crop views stay reachable while another view is shown. The fixture
// opens a type 2 window first, because a manager without a frame has nowhere to put views; the
// tests build such frameless managers separately. This number is the event code a switch sends up
// the event pipe.
constexpr std::int32_t kImageWindowDisplaySwitched = 205;

// Answers a single option with yes and leaves the other options to the base class.
class ZoomBarShown final : public COptionsPipe {
public:
    bool GetShowZoomToolbar() override { return true; }
};

class WindowPipes : public ::testing::Test {
protected:
    // The document is made without this manager, so it is handed over with the call that opens the
    // first window. After this, window type 2 is current and a frame exists.
    void SetUp() override {
        m_area.resize(1000, 800);
        m_area.show();
        m_host.mdiArea = &m_area;
        m_document->SetTitle("Image 1");
        ASSERT_TRUE(m_windows.ShowWindowOfType(*m_document, 2, 0, true));
    }
    // Releases the document while the manager is still alive, since the members are destroyed only
    // after TearDown. The manager therefore outlives the document it shows.
    void TearDown() override { m_document->Release(); }

    // The document has its image container from the start, but it counts as no image until this
    // allocates one plane of 4 x 4 pixels with 8-bit samples.
    void AllocateImage() {
        const std::vector<std::int32_t> types = {SampleType::k8Bit};
        ASSERT_TRUE(m_document->GetImageContainer()->Allocate(1, 1, 1, 4, 4, types,
                                                              AllocationKind::kCommitted, nullptr));
    }

    testing::RegisteredFakeHost m_app;
    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_document = new CRecordingDocument();
    // Built with m_host and declared after it, so it is also destroyed before the host and the
    // area.
    CRecordingWindowManager m_windows{m_host};
};

TEST_F(WindowPipes, RegionAndPositionRoutesReachTheCurrentViewOnlyForTheTypesThatTakeThem) {
    struct Case {
        std::int32_t type;
        bool regions;
        bool positions;
    };
    // Each row gives a window type and whether regions and positions reach its view. Type 7 takes
    // positions but no regions: there the manager's region route has a null target while its
    // position route leads to the view.
    for (const Case c :
         {Case{2, true, true}, Case{3, false, false}, Case{7, false, true}, Case{9, true, true},
          Case{10, false, false}, Case{18, true, true}, Case{25, false, false}}) {
        ASSERT_TRUE(m_windows.SwitchToWindowType(c.type, false, true)) << c.type;
        CRecordingViewPipes& view = m_windows.GetActiveWindow()->Pipes();
        EXPECT_EQ(m_windows.Pipes().roi.GetFirstTarget(), c.regions ? &view.roi : nullptr)
            << c.type;
        EXPECT_EQ(m_windows.Pipes().fcsPosition.GetFirstTarget(),
                  c.positions ? &view.fcsPosition : nullptr)
            << c.type;
        // And back up: the view's pipes lead to the manager's.
        EXPECT_EQ(view.roi.GetSecondTarget(), &m_windows.Pipes().roi) << c.type;
        // The two pipes use their targets in opposite ways. A region pipe leads down by its first
        // target and up by its second; a crop pipe leads up by its first, and the manager's second
        // one is the way down to the crop view.
        EXPECT_EQ(view.crop.GetFirstTarget(), &m_windows.Pipes().crop) << c.type;
    }
}

TEST_F(WindowPipes, SelectionViewsAreMadeOnDemandWithoutSwitchingAndTheLineScanViewOnlyWhenShown) {
    // Asking for the line-scan route makes nothing, unlike the two selection routes that follow.
    EXPECT_EQ(m_windows.Pipes().lineScan.GetFirstTarget(), nullptr);
    // The call has a side effect: it makes view 23, and the next one makes view 24. Both must come
    // before the View lookups, which expect the views to exist.
    CLineSelectionPipe* line = m_windows.Pipes().lineSelection.GetFirstTarget();
    CRangeSelectionPipe* range = m_windows.Pipes().rangeSelection.GetFirstTarget();
    ASSERT_NE(m_windows.View(23), nullptr);
    ASSERT_NE(m_windows.View(24), nullptr);
    EXPECT_EQ(line, &m_windows.View(23)->Pipes().lineSelection);
    EXPECT_EQ(range, &m_windows.View(24)->Pipes().rangeSelection);
    EXPECT_EQ(m_windows.GetCurrentWindowType(), 2) << "the shown view stays";
    EXPECT_EQ(m_windows.Pipes().lineSelection.GetFirstTarget(), line) << "made once";

    // Showing type 21 once makes its view; going back to type 2 then proves that the route does
    // not depend on the current window.
    ASSERT_TRUE(m_windows.SwitchToWindowType(21, false, true));
    ASSERT_TRUE(m_windows.SwitchToWindowType(2, false, true));
    EXPECT_EQ(m_windows.Pipes().lineScan.GetFirstTarget(), &m_windows.View(21)->Pipes().lineScan)
        << "the line-scan view is kept while another is shown";

    // No window was ever shown through this manager, so the route answers null.
    CRecordingWindowManager frameless(m_host);
    EXPECT_EQ(frameless.Pipes().rangeSelection.GetFirstTarget(), nullptr);
    EXPECT_TRUE(m_app.host.boxes().empty()) << "no frame: nothing to make, nothing reported";
}

TEST_F(WindowPipes, BarsAndEditorsWithImageDataReachTheDocumentsImage) {
    AllocateImage();
    // The bars that get at the document's image. For a bar outside this list, the request has to
    // return false and leave the container pointer null.
    const std::vector<RecordingDialogBar> imageBars = {
        RecordingDialogBar::Readout,        RecordingDialogBar::Channels,
        RecordingDialogBar::Colocalisation, RecordingDialogBar::MeanOfRois,
        RecordingDialogBar::Topography,     RecordingDialogBar::Render3d,
        RecordingDialogBar::MeanOfLine,     RecordingDialogBar::IntensityProfile,
        RecordingDialogBar::Pseudo3d,       RecordingDialogBar::Histogram};
    // Runs over the whole enumeration by number, so a newly added bar is tested as well and fails
    // here if it reaches the image without being listed above.
    for (std::size_t kind = 0; kind < kRecordingDialogBarCount; ++kind) {
        const auto bar = static_cast<RecordingDialogBar>(kind);
        ASSERT_TRUE(m_windows.ShowDialogBar(bar, true));
        ASSERT_NE(m_windows.Bar(bar), nullptr);
        // The panel's pipes, or those of the bar that has a window of its own.
        auto* standIn = dynamic_cast<CRecordingDialogBarStandIn*>(m_windows.Bar(bar));
        CDialogBarWithPipes* state = standIn ? nullptr : m_windows.BarState(bar);
        ASSERT_TRUE(standIn || state) << kind;
        CImagePipe& image = standIn ? standIn->ImagePipe() : state->ImagePipe();
        CChannelColorPipe& colour =
            standIn ? standIn->ChannelColorPipe() : state->ChannelColorPipe();
        // Starts at null for each bar, so that a refused request can be told from one that filled
        // the pointer.
        CImageContainer* container = nullptr;
        const bool wanted = std::find(imageBars.begin(), imageBars.end(), bar) != imageBars.end();
        EXPECT_EQ(image.GetImageContainer(container), wanted) << kind;
        EXPECT_EQ(container, wanted ? m_document->GetImageContainer() : nullptr) << kind;
        // The colour route is narrower than the image route: Readout, for one, reaches the image
        // but has no colour peer.
        const bool colours = bar == RecordingDialogBar::Channels ||
                             bar == RecordingDialogBar::Colocalisation ||
                             bar == RecordingDialogBar::Histogram;
        EXPECT_EQ(colour.GetPeer(), colours ? &m_windows.Pipes().channelColor : nullptr) << kind;
    }

    ZoomBarShown options;
    // The options are connected before the editor is opened, so they can already be asked while it
    // is being made.
    m_windows.GetOptionsPipe().SetPeer(&options);
    ASSERT_TRUE(m_windows.Pipes().command.ShowLutEditorDialog(true));
    ASSERT_NE(m_windows.DisplayDialog(RecordingDisplayDialog::LutEditor), nullptr);
    CLutEditorDialog* editor = m_windows.GetViewReferences().lutEditor;
    ASSERT_NE(editor, nullptr);
    CChannelDisplayTable* table = nullptr;
    EXPECT_TRUE(editor->ImagePipe().GetChannelDisplayTable(table)) << "the document's table";
    CImageContainer* container = nullptr;
    EXPECT_TRUE(editor->ImagePipe().GetImageContainer(container));
    // Compares addresses: the editor works on the document's own container, not on a copy.
    EXPECT_EQ(container, m_document->GetImageContainer());
    ASSERT_TRUE(m_windows.Pipes().command.ShowPaletteEditorDialog(true));
    auto* palette = dynamic_cast<CPaletteEditorDialogWindow*>(
        m_windows.DisplayDialog(RecordingDisplayDialog::PaletteEditor));
    ASSERT_NE(palette, nullptr);
    CChannelDisplayTable* palettes = nullptr;
    // The palette editor asks for the palette table, where the LUT editor above asked for the
    // channel display table.
    EXPECT_TRUE(palette->State().ImagePipe().GetPaletteDisplayTable(palettes));
    EXPECT_EQ(palettes, m_document->GetImageContainer()->GetPaletteDisplayTable())
        << "the document's palette table";
}

TEST_F(WindowPipes, TheManagerCarriesOutTheFramesCommands) {
    CCommandPipe& command = m_windows.Pipes().command;
    EXPECT_TRUE(command.HasActiveView());
    // The window is active but its image is still empty, so the two questions get different
    // answers until AllocateImage has run.
    EXPECT_FALSE(command.HasImage1()) << "an empty image";
    AllocateImage();
    EXPECT_TRUE(command.HasImage1());
    EXPECT_TRUE(command.HasImage4());

    EXPECT_FALSE(command.IsPaletteEditorDialogShown());
    EXPECT_FALSE(command.IsPaletteEditorDialogEnabled());
    // These three checks have to precede the first showing. Hiding fails here because there is no
    // dialog yet, while the same call further down succeeds on the one that was made.
    EXPECT_FALSE(command.ShowPaletteEditorDialog(false)) << "hiding one never made";
    // Offered by the view, with the focus in the document's windows (which the offscreen
    // desktop does not tell), the dialog shows when asked for.
    CPaletteEditorDialog* paletteState = m_windows.GetViewReferences().paletteEditor;
    ASSERT_NE(paletteState, nullptr);
    (void)paletteState->SetAvailable(true);
    (void)paletteState->SetDocumentActive(true);
    EXPECT_TRUE(command.ShowPaletteEditorDialog(true));
    EXPECT_TRUE(command.IsPaletteEditorDialogShown());
    EXPECT_TRUE(command.IsPaletteEditorDialogEnabled());
    EXPECT_TRUE(command.ShowPaletteEditorDialog(false));
    EXPECT_FALSE(command.IsPaletteEditorDialogShown());
    EXPECT_FALSE(command.IsRenderPropertiesDialogShown()) << "never made";

    EXPECT_TRUE(command.OpenViewToolWindow());
    // Type 2 opened its tool window just before; the same command now fails only because the
    // current view changed.
    ASSERT_TRUE(m_windows.SwitchToWindowType(13, false, true));
    EXPECT_FALSE(command.OpenViewToolWindow()) << "the intensity profile has none";
    EXPECT_FALSE(command.NewDatabase()) << "not the manager's: the route ends";

    CRecordingWindowManager frameless(m_host);
    // Without a frame there is no view to be active, and the command answers false.
    EXPECT_FALSE(frameless.Pipes().command.HasActiveView());
}

TEST_F(WindowPipes, TheCropRouteLeadsToTheViewShownWhenCropWentDownUntilCropModeEnds) {
    // No view has entered crop mode, so the call finds no one to take it and returns false.
    EXPECT_FALSE(m_windows.Pipes().crop.ClearCropFrame()) << "no crop view yet";
    // The Select bar has to be shown first, because its state is reached through the view
    // references on the next line.
    ASSERT_TRUE(m_windows.ShowDialogBar(RecordingDialogBar::Select, true));
    (void)m_windows.GetViewReferences().selectBar->SetCropCheck(true);
    auto* xy = dynamic_cast<CRecordingViewXY*>(m_windows.View(2));
    ASSERT_TRUE(xy);
    EXPECT_EQ(m_windows.CropView(), xy);
    // The test sends the button's command to the view itself, after setting the check on the bar.
    ASSERT_TRUE(xy->OnCommand(SelectBarButton::kCrop, 0));

    EXPECT_TRUE(m_windows.Pipes().crop.SetCropFrame(1e-6, 2e-6, 0.0, 3e-6, 4e-6))
        << "taken by the view";
    EXPECT_TRUE(xy->IsCropShown());
    // The current view is now another one, so a crop route that followed the current view would
    // fail the next check.
    ASSERT_TRUE(m_windows.SwitchToWindowType(3, false, true));
    EXPECT_EQ(m_windows.CropView(), xy) << "kept while another view is shown";

    // Leaving ends both halves of the mode: the view stops showing its crop frame and the
    // manager's route to it is cut.
    m_windows.LeaveCropMode();
    EXPECT_FALSE(xy->IsCropShown());
    EXPECT_EQ(m_windows.Pipes().crop.GetSecondTarget(), nullptr);
}

TEST_F(WindowPipes, ASwitchIsAnnouncedToTheClientThroughTheEventPipe) {
    testing::EventPipeLog log;
    // Connected after SetUp has opened the first window, so nothing from that opening is in the
    // log.
    m_windows.Pipes().event.SetPeer(&log);
    ASSERT_TRUE(m_windows.SwitchToWindowType(3, false, true));
    ASSERT_TRUE(m_windows.SwitchToWindowType(3, false, true)); // already shown: no switch
    EXPECT_EQ(log.events, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                              {kImageWindowDisplaySwitched, 0}}));
    // Type 26 cannot be shown here; the log must still hold just the one event from the switch to
    // type 3.
    EXPECT_FALSE(m_windows.SwitchToWindowType(26, false, true));
    EXPECT_EQ(log.events.size(), 1u) << "a failed switch announces nothing";
}

} // namespace
} // namespace ostra
