// The projection, depth-coding and stereo dialogs' rules without a window: the number, difference
// and "Panorama" buttons, the transparency page's and the single time index's controls, the
// preview's copies of the blocks, the wheel and curve drags, what "&Apply" hands over or refuses,
// which recordings are offered, and what closing stores.
#include <data-server/image-operations/dialogs/depth_coding_dialog.h>
#include <data-server/image-operations/dialogs/projection_dialog.h>
#include <data-server/image-operations/dialogs/stereo_image_dialog.h>

#include <data-server/image-operations/dialogs/tests/fake_calculation_session.h>
#include <data-server/image-operations/tests/logging_profile.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

using Box = CCalculationDialog::Box;
using Transparency = CTransparencyDialog;

// Serves the three dialogs through their common base class. Tests set the blocks' fields directly,
// call the methods that the window's events would call, and read from the session what was handed
// over.
class TransparencyDialogTest : public ::testing::Test {
protected:
    // A modeless dialog opened on `source`, as its window opens it.
    void Open(CTransparencyDialog& dialog, CRecordingDocument* source = nullptr) {
        ASSERT_TRUE(dialog.Open(&m_session, true));
        // A null source leaves the choice to Initialise, and then there is nothing to compare at
        // the end.
        dialog.Target.SourceDocument = source;
        // Runs before Initialise, the order in which these tests bring up every dialog.
        dialog.OnInitDialog();
        ASSERT_TRUE(dialog.Initialise());
        if (source) {
            ASSERT_EQ(dialog.Target.SourceDocument, source);
        }
    }
    // The stacks are the time points of a series: Stack(4, 3) has four planes at three times.
    static testing::Shape Stack(std::uint32_t planes, std::uint32_t stacks = 1,
                                std::uint32_t channels = 1) {
        testing::Shape s;
        s.planes = planes;
        s.stacks = stacks;
        s.channels = channels;
        return s;
    }
    // For checks in which only the visibility matters and not the rest of the control's state.
    static bool Shown(const CTransparencyDialog& dialog, unsigned id) {
        return dialog.PageControl(id).shown;
    }

    testing::LoggingProfile m_profile;
    testing::RegisteredFakeHost m_app;
    testing::FakeSession m_session;
};

TEST_F(TransparencyDialogTest, NumberButtonsFitTheSeriesIntoOneTurnAndPanoramaSpreadsItEvenly) {
    struct Case {
        const char* what;
        std::int32_t number;
        double difference;
        std::int32_t chosen; // 0: "Panorama"
        double expected;
        std::int32_t singleTimeIndex; // after the choice, from 0
    };
    // 64 views at 10 degrees would need 640, so the step becomes 360 / 64 = 5.625, while 4 views
    // need 40 and keep 10. A negative step stays as it is. "Panorama" divides the full turn by the
    // number: 360 / 4 = 90. Choosing several views also forces the single time index, which one
    // view and "Panorama" leave alone.
    const Case cases[] = {
        {"64 at 10 degrees", 8, 10, 64, 5.625, 1},    {"4 at 10 degrees", 8, 10, 4, 10, 1},
        {"1 keeps the time choice", 8, 10, 1, 10, 0}, {"32 at -20 degrees", 8, -20, 32, -20, 1},
        {"Panorama with 4", 4, 10, 0, 90, 0},         {"Panorama with 7", 7, 10, 0, 360.0 / 7, 0},
    };
    CRecordingDocument& stack = m_session.Add("Stack", Stack(4));
    for (const Case& c : cases) {
        CProjectionDialog dialog(m_profile);
        Open(dialog, &stack);
        // Plain assignments after opening start no rule, so the button below is the first thing to
        // act on these values.
        dialog.Projection.NumberAngles = c.number;
        dialog.Projection.DifferenceAngle = c.difference;
        dialog.Projection.SingleTimeIndex = 0;
        if (c.chosen == 0)
            dialog.Panorama();
        else
            dialog.ChooseNumber(c.chosen);
        // "Panorama" changes the step and keeps the number of views.
        EXPECT_EQ(dialog.Projection.NumberAngles, c.chosen == 0 ? c.number : c.chosen) << c.what;
        EXPECT_DOUBLE_EQ(dialog.Projection.DifferenceAngle, c.expected) << c.what;
        EXPECT_EQ(dialog.Projection.SingleTimeIndex, c.singleTimeIndex) << c.what;
    }
    // A number typed rather than chosen follows the same time rule; "45" sets the difference.
    CStereoImageDialog stereo(m_profile);
    stereo.Stereo.NumberAngles = 1;
    stereo.Stereo.SingleTimeIndex = 0;
    Open(stereo, &stack);
    EXPECT_EQ(stereo.Stereo.SingleTimeIndex, 0); // not forced as the stereo dialog opens
    // Setting the field alone changes nothing else; OnValuesChanged then applies the rule that
    // several views need a single time index.
    stereo.Stereo.NumberAngles = 3;
    stereo.OnValuesChanged();
    EXPECT_EQ(stereo.Stereo.SingleTimeIndex, 1);
    stereo.ChooseDifference(45);
    EXPECT_DOUBLE_EQ(stereo.Stereo.DifferenceAngle, 45);
}

TEST_F(TransparencyDialogTest, MaximumModeBlanksTheCurveAndHidesTheValuesOfTheTransparentModes) {
    CProjectionDialog projection(m_profile);
    CDepthCodingDialog depth(m_profile);
    CRecordingDocument& stack = m_session.Add("Stack", Stack(4));
    // Both dialogs go through the base class, so the same page rules are tested on each.
    for (CTransparencyDialog* dialog : std::vector<CTransparencyDialog*>{&projection, &depth}) {
        Open(*dialog, &stack);
        // Three of the controls exist for the projection dialog only; see the last loop.
        const bool brightness = dialog == &projection;
        struct Case {
            unsigned radio;
            std::int32_t transparent, keepMaximum;
        };
        // The three radio buttons are kept as two flags. Maximum mode is Transparent 0 with
        // KeepMaximum 1, so KeepMaximum alone does not tell the modes apart.
        for (const Case& c : {Case{Transparency::kTransparentRadio, 1, 0},
                              Case{Transparency::kKeepMaximumRadio, 1, 1},
                              Case{Transparency::kMaximumRadio, 0, 1}}) {
            dialog->ChooseMode(c.radio);
            EXPECT_EQ(dialog->TransparencyBlock->Transparent, c.transparent);
            EXPECT_EQ(dialog->TransparencyBlock->KeepMaximum, c.keepMaximum);
            // The radio button is worked out from the flags again, so both directions of the
            // mapping have to agree.
            EXPECT_EQ(dialog->ModeRadio(), c.radio);
            const bool on = c.transparent != 0;
            EXPECT_EQ(dialog->CurveShown(), on);
            for (unsigned id : {9061u, 9060u, 9059u, 9066u, 9067u, 9068u, 9051u, 9053u, 9054u,
                                9055u, 9056u, 9057u, 9103u}) {
                EXPECT_EQ(dialog->PageControl(id), (Transparency::ControlState{id, on, on})) << id;
            }
            // These follow the mode as well, but in the depth dialog they stay hidden in all three
            // modes.
            for (unsigned id : {9030u, 9628u, 9070u})
                EXPECT_EQ(Shown(*dialog, id), on && brightness) << id;
        }
    }
}

TEST_F(TransparencyDialogTest,
       SingleTimeIndexShowsOnlyForSeveralTimePointsAndIsChosenOnlyForOneView) {
    CRecordingDocument& flat = m_session.Add("One time", Stack(4, 1));
    CRecordingDocument& series = m_session.Add("Series", Stack(4, 3));
    struct Case {
        CRecordingDocument* source;
        std::int32_t number;
        std::int32_t single;
        Transparency::ControlState check, label, slider;
    };
    // One time point hides everything. In a series the check box and label appear, and the slider
    // joins them once a single time is chosen. With eight views the check box stays visible but
    // cannot be changed, because several views need a single time.
    const Case cases[] = {
        {&flat, 1, 0, {1952, false, false}, {1955, false, false}, {1953, false, false}},
        {&series, 1, 0, {1952, true, true}, {1955, true, true}, {1953, false, false}},
        {&series, 1, 1, {1952, true, true}, {1955, true, true}, {1953, true, true}},
        {&series, 8, 1, {1952, true, false}, {1955, true, true}, {1953, true, true}},
    };
    for (const Case& c : cases) {
        CProjectionDialog dialog(m_profile);
        Open(dialog, c.source);
        // The states are worked out from the block when asked for, so no change event is needed
        // after these assignments.
        dialog.Projection.NumberAngles = c.number;
        dialog.Projection.SingleTimeIndex = c.single;
        EXPECT_EQ(dialog.PageControl(1952), c.check) << c.number << c.single;
        EXPECT_EQ(dialog.PageControl(1955), c.label) << c.number << c.single;
        EXPECT_EQ(dialog.PageControl(1953), c.slider) << c.number << c.single;
        // This control appears and disappears together with the slider.
        EXPECT_EQ(dialog.PageControl(1954).shown, c.slider.shown);
    }

    // The depth dialog chooses a single time point whatever the views; its preview shows the
    // time slider only, and none for a single time point.
    CDepthCodingDialog depth(m_profile);
    // Starts with every time point, so the preview has a time to choose.
    depth.DepthCoding.SingleTimeIndex = 0;
    Open(depth, &series);
    depth.SetPreview(true);
    EXPECT_EQ(depth.PageControl(1952), (Transparency::ControlState{1952, true, true}));
    EXPECT_FALSE(depth.GetPreviewControls().plane);
    EXPECT_TRUE(depth.GetPreviewControls().time);
    // The block's own time index now decides which time is shown, so the preview has nothing left
    // to choose.
    depth.SetSingleTimeIndex(true);
    EXPECT_FALSE(depth.GetPreviewControls().plane);
    EXPECT_FALSE(depth.GetPreviewControls().time);
}

TEST_F(TransparencyDialogTest, PreviewsRenderOneViewAtTheAngleOfTheShownAngleNumber) {
    CRecordingDocument& series = m_session.Add("Series", Stack(4, 3, 2));
    CProjectionDialog projection(m_profile);
    projection.Projection.NumberAngles = 8;
    projection.Projection.FirstAngle = 5;
    projection.Projection.DifferenceAngle = 10;
    projection.Projection.TimeIndex = 1;
    Open(projection, &series);
    projection.Projection.TimeIndex = 2;
    // Here the preview's plane number is the number of a view, counted from 1: view 3 is at 5 + (3
    // - 1) * 10 = 25 degrees.
    projection.PreviewZ = 3;
    projection.SetPreview(true);
    // Switching the preview on renders exactly once.
    ASSERT_EQ(m_session.projections.size(), 1u);
    const ProjectionParameters& p = m_session.projections.back();
    // The single view is set in a copy of the block. The dialog's own block keeps its eight, which
    // the preview's plane count below still shows.
    EXPECT_EQ(p.NumberAngles, 1);
    EXPECT_EQ(p.SingleTimeIndex, 1);
    EXPECT_DOUBLE_EQ(p.FirstAngle, 25);
    EXPECT_EQ(p.TimeIndex, 2); // the chosen time point: a series renders one
    // The plane slider steps through the eight views, not through the four planes of the stack.
    EXPECT_EQ(projection.GetPreviewPlaneCount(), 8);
    // Several views force a single time index, so there is no time to step through.
    EXPECT_EQ(projection.GetPreviewTimeCount(), 1);
    EXPECT_EQ(m_session.runs.back().Preview, 1);

    CStereoImageDialog stereo(m_profile);
    stereo.Stereo.NumberAngles = 1;
    // With one view and every time point, the preview's time slider decides which time is
    // rendered.
    stereo.Stereo.SingleTimeIndex = 0;
    stereo.Stereo.BasicAngle = 7;
    Open(stereo, &series);
    stereo.SelectChannel(Box::FirstSource, 1);
    stereo.PreviewTime = 3;
    stereo.SetPreview(true);
    ASSERT_FALSE(m_session.stereos.empty());
    const StereoParameters& s = m_session.stereos.back();
    // One view means that there is no step to add: the basic angle goes through unchanged.
    EXPECT_DOUBLE_EQ(s.BasicAngle, 7);
    // The channel chosen in the box, counted from 0, is copied into the block that is handed over.
    EXPECT_EQ(s.StereoChannel, 1);
    EXPECT_EQ(s.TimeIndex, 3); // every time point: the preview's
    EXPECT_EQ(stereo.GetPreviewTimeCount(), 3);

    CDepthCodingDialog depth(m_profile);
    depth.DepthCoding.SingleTimeIndex = 0;
    Open(depth, &series);
    depth.SelectChannel(Box::FirstSource, 1);
    depth.PreviewTime = 2;
    depth.SetPreview(true);
    ASSERT_FALSE(m_session.depthCodings.empty());
    EXPECT_EQ(m_session.depthCodings.back().CodedChannel, 1);
    // The copy asks for a single time although the dialog's block has all of them, and takes the
    // time from the preview.
    EXPECT_EQ(m_session.depthCodings.back().SingleTimeIndex, 1);
    EXPECT_EQ(m_session.depthCodings.back().TimeIndex, 2);
    // Depth coding has no series of views, so the preview has no planes to step through.
    EXPECT_EQ(depth.GetPreviewPlaneCount(), 0);
}

TEST_F(TransparencyDialogTest, WheelAndCurveDragsEditTheBlockAndTheReleaseRunsThePreview) {
    CRecordingDocument& stack = m_session.Add("Stack", Stack(4));
    CProjectionDialog dialog(m_profile);
    // Four views, 90 degrees apart from 0, put one spoke at 90 degrees for the press below.
    dialog.Projection.NumberAngles = 4;
    dialog.Projection.FirstAngle = 0;
    dialog.Projection.DifferenceAngle = 90;
    dialog.Projection.Transparency.Transparent = 0;
    Open(dialog, &stack);
    dialog.SetPreview(true);
    // Counted after the preview was switched on, as that renders once by itself.
    const std::size_t before = m_session.projections.size();

    // A right drag on the spoke pointing right (90 degrees) to straight up (180).
    ASSERT_TRUE(dialog.PressWheel(true, 100, 100, 90, 50));
    // From the centre (50, 50) the pointer goes from the right, 90 degrees, to the top, 180. The
    // right drag turns the whole fan by these 90 degrees: the first angle goes from 0 to 90 and
    // the step stays.
    ASSERT_TRUE(dialog.MoveWheel(100, 100, 50, 10));
    EXPECT_DOUBLE_EQ(dialog.Projection.FirstAngle, 90);
    EXPECT_DOUBLE_EQ(dialog.Projection.DifferenceAngle, 90);
    EXPECT_EQ(m_session.projections.size(), before); // nothing renders while dragging
    EXPECT_TRUE(dialog.ReleaseWheel());
    EXPECT_EQ(m_session.projections.size(), before + 1);
    EXPECT_DOUBLE_EQ(m_session.projections.back().FirstAngle, 90);
    // The drag ended with the first release, so a second one returns false and renders nothing.
    EXPECT_FALSE(dialog.ReleaseWheel());

    // The curve takes no press in the maximum mode.
    const COpacityCurve::Area area = COpacityCurve::MouseArea(100, 50);
    // The block was opened with Transparent 0. The same press is accepted below once the mode has
    // changed.
    EXPECT_FALSE(dialog.PressCurve(area, 80, 26));
    dialog.ChooseMode(Transparency::kTransparentRadio);
    // Threshold 0.1, ramp 0.5 and level 0.5 put the level segment at y 25, one away from the press
    // at y 26, so the press takes hold of the level.
    dialog.Projection.Transparency = {0.1, 0.5, 0.5, 1.0, 1, 0};
    ASSERT_TRUE(dialog.PressCurve(area, 80, 26));
    // Each of the two fields holds the mouse position of its own drag, and -1 means that no such
    // drag is going on.
    EXPECT_EQ(dialog.LevelDragY, 26);
    EXPECT_EQ(dialog.ThresholdDragX, -1);
    // Down, (49 - 13) / 48 = 0.75. Across, (5 - 1) / 98 is about 0.04, left of the threshold 0.1,
    // so no ramp is left.
    ASSERT_TRUE(dialog.MoveCurve(area, 5, 13));
    EXPECT_DOUBLE_EQ(dialog.Projection.Transparency.MaximumLevel, 0.75);
    EXPECT_DOUBLE_EQ(dialog.Projection.Transparency.Ramp, 0);
    // Counted again here, so that the renders since the first count do not matter; the release
    // must add one.
    const std::size_t runs = m_session.projections.size();
    EXPECT_TRUE(dialog.ReleaseCurve());
    EXPECT_EQ(m_session.projections.size(), runs + 1);
    EXPECT_EQ(dialog.LevelDragY, -1);
    // After the release a move finds no drag and returns false.
    EXPECT_FALSE(dialog.MoveCurve(area, 50, 40));
}

TEST_F(TransparencyDialogTest, DepthApplyRefusesASourceWithoutImagesOrWithASinglePlane) {
    CRecordingDocument& stack = m_session.Add("Stack", Stack(4));
    CRecordingDocument& flat = m_session.Add("Flat", Stack(1));
    struct Case {
        const char* what;
        bool close; // the source was closed meanwhile
        std::string text;
    };
    const Case cases[] = {
        {"a single plane", false, "Stack is required for calculation of \"Depth Coding\"."},
        {"a closed source", true, "Source operand has no Pixel data."},
    };
    for (const Case& c : cases) {
        CDepthCodingDialog dialog(m_profile);
        // Opened on a proper stack, so that the list and Initialise accept it; the unsuitable
        // source is put in afterwards.
        Open(dialog, &stack);
        // The recording was listed when the lists were filled; it is not what it was now.
        dialog.Target.SourceDocument = &flat;
        if (c.close) {
            CRecordingDocument& gone = m_session.Add("Gone", Stack(4));
            // Only the pointer is left after the recording is closed. Apply must find out that it
            // is no longer open before it asks for its planes.
            dialog.Target.SourceDocument = &gone;
            m_session.CloseRecording(gone);
        }
        // The host keeps the boxes of earlier cases, so each case expects one more and reads the
        // last text.
        const std::size_t before = m_app.host.boxes().size();
        EXPECT_EQ(dialog.Apply(), nullptr) << c.what;
        EXPECT_TRUE(m_session.depthCodings.empty()) << c.what;
        const auto texts = m_app.host.texts();
        ASSERT_EQ(texts.size(), before + 1) << c.what;
        EXPECT_EQ(texts.back(), c.text) << c.what;
    }
    // The counterpart: a proper stack is accepted, and a count of one shows that the refused cases
    // above handed over nothing.
    CDepthCodingDialog dialog(m_profile);
    Open(dialog, &stack);
    dialog.SelectChannel(Box::FirstSource, 0);
    EXPECT_NE(dialog.Apply(), nullptr);
    ASSERT_EQ(m_session.depthCodings.size(), 1u);
}

TEST_F(TransparencyDialogTest, SplitImagesHideTheChannelBoxButTheLastChosenChannelIsRendered) {
    CRecordingDocument& stack = m_session.Add("Stack", Stack(4, 1, 3));
    CStereoImageDialog dialog(m_profile);
    // Set before opening, so that the channel box is there at first.
    dialog.Stereo.Splitted = 0;
    Open(dialog, &stack);
    EXPECT_TRUE(dialog.ChannelBoxShown());
    dialog.SelectChannel(Box::FirstSource, 2);
    // Hiding the box must not reset the choice: the channel 2 picked above still goes into the
    // block.
    dialog.SetSplitted(true);
    EXPECT_FALSE(dialog.ChannelBoxShown());
    EXPECT_NE(dialog.Apply(), nullptr);
    ASSERT_EQ(m_session.stereos.size(), 1u);
    EXPECT_EQ(m_session.stereos.back().StereoChannel, 2);
    EXPECT_EQ(m_session.stereos.back().Splitted, 1);
    dialog.SetSplitted(false);
    EXPECT_TRUE(dialog.ChannelBoxShown());
    // A modal OK runs the operation without "&Apply": the channel goes along all the same.
    dialog.SelectChannel(Box::FirstSource, 1);
    // The modal way calls these two itself. The target has to be prepared first, and
    // StartOperation must fill in the channel that "&Apply" would have filled in.
    dialog.PrepareTarget();
    EXPECT_NE(dialog.StartOperation(), nullptr);
    EXPECT_EQ(m_session.stereos.back().StereoChannel, 1);

    // Basic angle 0 and right/left angle 4: the red spoke at 2 degrees, the green one at -2.
    dialog.Stereo.BasicAngle = 0;
    // Each eye is half the angle away from the basic angle: 0 + 4 / 2 = 2 and 0 - 4 / 2 = -2.
    dialog.Stereo.RightLeftAngle = 4;
    dialog.Stereo.NumberAngles = 1;
    const auto spokes = dialog.Spokes(100, 100);
    // Every view has a spoke for each eye, so one view gives two.
    ASSERT_EQ(spokes.size(), 2u);
    EXPECT_DOUBLE_EQ(spokes[0].angle, 2);
    EXPECT_EQ(spokes[0].colour, CAngleWheel::kStereoRed);
    EXPECT_DOUBLE_EQ(spokes[1].angle, -2);
    EXPECT_EQ(spokes[1].colour, CAngleWheel::kStereoGreen);
}

TEST_F(TransparencyDialogTest, OnlyImagesAreOfferedAndDepthCodingWantsStacks) {
    m_session.Add("Flat", Stack(1));
    CRecordingDocument& stack = m_session.Add("Stack", Stack(3));
    testing::Shape rois = Stack(3);
    // Three planes, like the good stack, so only the scan type can keep this one out of the lists.
    rois.scanType = 6;
    m_session.Add("Rois", rois);
    CRecordingDocument& animation = m_session.Add("Turning", Stack(3));
    // The animation differs from "Stack" in its data type alone.
    animation.GetImageContainer()->m_dataType = CImageContainer::kDataAnimation;

    CProjectionDialog projection(m_profile);
    Open(projection, &stack);
    // A single plane can be projected, so "Flat" is offered here and missing from the depth
    // dialog's list. The order is that of the session.
    EXPECT_EQ(projection.RecordingBox(Box::FirstSource).items,
              (std::vector<std::string>{"Flat", "Stack"}));
    CDepthCodingDialog depth(m_profile);
    Open(depth, &stack);
    EXPECT_EQ(depth.RecordingBox(Box::FirstSource).items, (std::vector<std::string>{"Stack"}));
}

TEST_F(TransparencyDialogTest, ClosingStoresTheBlockWithItsDecimalsAndAModalRunStoresNothing) {
    CRecordingDocument& stack = m_session.Add("Stack", Stack(3));
    {
        CProjectionDialog dialog(m_profile);
        EXPECT_FALSE(dialog.SavesAfterModalRun());
        Open(dialog, &stack);
        // The third radio button is stored as axis 2, so the index in kAxisRadios is also the
        // stored number.
        dialog.ChooseAxis(CProjectionDialog::kAxisRadios[2]);
        dialog.Projection.FirstAngle = 12.34;
        dialog.Projection.DifferenceAngle = 45;
        dialog.Projection.Transparency.Treshold = 0.25;
        // Drops anything written while the dialog was opened and edited, so that the checks see
        // just what Close writes.
        m_profile.ClearWrites();
        dialog.Close();
    }
    EXPECT_EQ(m_session.closed, 1);
    const auto& writes = m_profile.Writes();
    // Only the number of writes is checked from below; the keys of interest are looked up one by
    // one, so their order is free.
    ASSERT_GE(writes.size(), 12u);
    // Angles are stored with one decimal: 12.34 becomes 12.3 and 45 becomes 45.0. The transparency
    // values have three, so 0.25 becomes 0.250. The 8 was not set in this test; it is the number
    // the dialog starts with.
    const std::vector<testing::ProfileWrite> expected = {
        {"Projection", "TurningAxis", "2"},
        {"Projection", "FirstAngle", "12.3"},
        {"Projection", "DifferenceAngle", "45.0"},
        {"Projection", "NumberAngles", "8"},
    };
    for (const auto& write : expected)
        EXPECT_NE(std::find(writes.begin(), writes.end(), write), writes.end()) << write.key;
    EXPECT_NE(std::find(writes.begin(), writes.end(),
                        testing::ProfileWrite{"Projection", "Treshold", "0.250"}),
              writes.end());
    // Reads the stored axis on construction, without being opened.
    CProjectionDialog next(m_profile);
    EXPECT_EQ(next.AxisRadio(), CProjectionDialog::kAxisRadios[2]);
    // The axis may also be given as a letter: 'y' chooses the second radio button, just as index 1
    // does.
    next.Projection.TurningAxis = 'y';
    EXPECT_EQ(next.AxisRadio(), CProjectionDialog::kAxisRadios[1]);
}

} // namespace
} // namespace ostra
