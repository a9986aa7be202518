// The projection, depth-coding and stereo-image dialogs from end to end, on a z-stack scanned on
// the offline instrument of a real mavik: each opens modeless through the session, previews one
// view of its operation exactly as the operation renders it, follows the wheel dragged with the
// mouse, applies into a new recording and stores its block when it closes. The wheel's spokes and
// the opacity curve are drawn where their models put them. The modal projection runs one
// operation and leaves the stored block as it was.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/image-operations/dialogs/angle_wheel.h>
#include <data-server/image-operations/dialogs/opacity_curve.h>
#include <data-server/image-operations/dialogs/projection_dialog.h>
#include <data-server/image-operations/dialogs/stereo_image_dialog.h>
#include <data-server/image-operations/dialogs/ui/transparency_dialog_window.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/parameter_profile.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/interface/iostra_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/owner_draw_button.h>

#include <data-server/module/tests/window_actions.h>
#include <data-server/ui/tests/clipped_texts.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::Variant;
using testing::Eventually;

// Drives the dialogs as a user would, through automation calls, control ids and synthesized mouse
// events, then reads the outcome from the dialog's own fields, the session's recordings and the
// stored profile. Most helpers are static because they work on a window or document handed to
// them; those that need the session go through m_root.
class ProjectionDialogsProcess : public testing::WindowedSessionProcessTest {
protected:
    void TearDown() override {
        // The non-interactive switch and the preset answers belong to the platform layer, not to
        // this object. They are cleared here rather than at the end of a test body, because a
        // failed ASSERT leaves the body early and would carry them into the next test.
        platform::setNonInteractive(false);
        platform::clearPresets();
        testing::WindowedSessionProcessTest::TearDown();
    }
    CSessionRecordingSet& Recordings() {
        // Casting to a reference throws std::bad_cast when the session holds another type, so a
        // wrong set-up shows up here and not as a null pointer later.
        return dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    }
    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    }
    // A one-track z-stack of four planes, 64 x 48, titled "Stack".
    CRecordingDocument& ScanStack() {
        using test_support::Put;
        // The settings go into the session's recording before StartScan. The later checks rest on
        // them: four planes, and rows of 64 samples on 48 lines.
        Put(m_recording.get(), "ScanMode", Variant("Stack"));
        Put(m_recording.get(), "SamplesPerLine", Variant(64));
        Put(m_recording.get(), "LinesPerPlane", Variant(48));
        Put(m_recording.get(), "PlanesPerVolume", Variant(4));
        test_support::AddScanTrack(*m_recording);
        EXPECT_TRUE(platform::call<IOstra::StartScan>(m_session).ok());
        // Both the session and the recording must report the end of the scan. A failed IsScanning
        // call counts as "not scanning", which leaves the decision to the recording.
        EXPECT_TRUE(Eventually([&] {
            return !platform::call<IOstra::IsScanning>(m_session).valueOr(0) &&
                   !m_recording->IsHardwareScanning();
        }));
        EXPECT_EQ(Recordings().GetDocuments().size(), 1u);
        CRecordingDocument& scanned = *Recordings().GetDocuments().back();
        // The scanned document can still have a job running after the hardware has stopped, so its
        // operation is awaited before a test uses it as a source.
        EXPECT_TRUE(Eventually([&] { return !scanned.IsOperationRunning(); }));
        scanned.SetTitle("Stack");
        return scanned;
    }
    // Finds the first visible dialog window, or null. Hidden ones are skipped, so the tests also
    // poll this for null to learn that a dialog has closed. With two dialogs open the answer would
    // depend on Qt's widget order, hence one at a time.
    static CTransparencyDialogWindow* OpenWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<CTransparencyDialogWindow*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // Null stands both for an id that is not found and for a control of another widget class, so
    // callers that dereference the result at once rely on both being right.
    template <class Widget>
    static Widget* Control(QWidget* window, unsigned id) {
        return qobject_cast<Widget*>(platform::findControl(window, int(id)));
    }
    // Sends a mouse click to the middle of the control, which must be visible: a control on the
    // other tab page fails here, so switch pages first. ASSERT returns from this helper alone; the
    // calling test goes on with the failure recorded.
    static void Click(QWidget* window, unsigned id) {
        QWidget* control = platform::findControl(window, int(id));
        ASSERT_NE(control, nullptr) << id;
        ASSERT_TRUE(control->isVisible()) << id;
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    static std::string Text(QWidget* window, unsigned id) {
        auto* edit = Control<QLineEdit>(window, id);
        // The marker keeps a missing edit field apart from one that is merely empty.
        return edit ? edit->text().toStdString() : std::string("(none)");
    }
    // Reads the stored profile directly, past any dialog. A missing key, a failed read and an
    // empty value all come back as an empty string.
    static std::string Stored(const char* section, const char* key) {
        CSafeString text;
        if (!GetProfileStringValue(text, section, key, "") || !text.GetString())
            return {};
        return text.GetString();
    }
    // Every sample of every channel of plane 0, once the recording's job has ended.
    static std::vector<std::uint8_t> Pixels(CRecordingDocument& document) {
        // Waits first, because a running job may still be writing the samples read below.
        EXPECT_TRUE(Eventually([&] { return !document.IsOperationRunning(); }));
        CImageContainer& image = *document.GetImageContainer();
        const ImageDimensions d = image.GetDimensions();
        std::vector<std::uint8_t> all(std::size_t(d.samples) * d.lines * d.channels);
        for (std::uint32_t c = 0; c < d.channels; ++c)
            for (std::uint32_t y = 0; y < d.lines; ++y)
                EXPECT_TRUE(
                    image.ReadLine(c, 0, 0, y, d.samples, SampleType::k8Bit,
                                   all.data() + (std::size_t(c) * d.lines + y) * d.samples));
        return all;
    }
    // Reads the dialog's current pointer on each call. Ask again after a step that renders a new
    // preview instead of keeping the old reference.
    CRecordingDocument* PreviewOf(CTransparencyDialogWindow& window) {
        return window.Dialog().PreviewDocument;
    }
    // The point at `fraction` of the radius from the wheel's centre in direction `angle`.
    static QPoint WheelPoint(const QWidget& wheel, double angle, double fraction = 0.8) {
        // Angles are in degrees, with 0 pointing down and 90 to the right, since y grows downwards
        // and takes the cosine. For 270 the sine is -1 and the point lies left of the centre.
        const double r = CAngleWheel::Radius(wheel.width(), wheel.height()) * fraction;
        const double a = angle * std::numbers::pi / 180;
        return QPoint(int(std::lround(wheel.width() / 2.0 + r * std::sin(a))),
                      int(std::lround(wheel.height() / 2.0 + r * std::cos(a))));
    }
    static void RightDrag(QWidget& wheel, double from, double to) {
        QTest::mousePress(&wheel, Qt::RightButton, {}, WheelPoint(wheel, from));
        // The drag moves in four equal steps, so the wheel sees intermediate positions as from a
        // real hand: from 30 to 90 they are 45, 60, 75 and 90.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&wheel, WheelPoint(wheel, from + (to - from) * step / 4));
        QTest::mouseRelease(&wheel, Qt::RightButton, {}, WheelPoint(wheel, to));
    }
    // Whether the face has a dark pixel within a pixel of (x, y).
    static bool DarkNear(const QImage& face, double x, double y, int darkest = 140) {
        // Looks at the 3 x 3 pixels around the rounded point, which absorbs rounding in the
        // drawing. Pixels outside the face are skipped, and a grey value must lie below the limit:
        // 139 counts as dark, 140 does not.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
                if (face.rect().contains(p) && qGray(face.pixel(p)) < darkest)
                    return true;
            }
        return false;
    }
};

TEST_F(ProjectionDialogsProcess,
       TheProjectionDialogPreviewsFollowsTheWheelAppliesAndStoresItsBlock) {
    CRecordingDocument& stack = ScanStack();
    ParameterProfile& profile = ApplicationParameterProfile();
    // The block is written before the dialog opens, because the dialog takes its starting values
    // from it: the checks below find transparent mode set, a first angle of 0 and a step of 30.
    ASSERT_TRUE(profile.WriteLong("Projection", "NumberAngles", 4));
    ASSERT_TRUE(profile.WriteDouble("Projection", "FirstAngle", 0, 1));
    ASSERT_TRUE(profile.WriteDouble("Projection", "DifferenceAngle", 30, 1));
    ASSERT_TRUE(profile.WriteLong("Projection", "Transparent", 1));

    // A failed call becomes 0 and so cannot pass for the expected -1, the automation value for
    // true.
    ASSERT_EQ(platform::call<IOstra::CalculateProjectionModlessDialog>(m_session).valueOr(0), -1);
    CTransparencyDialogWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Projection");
    auto* tabs = Control<QTabBar>(window, CTransparencyDialog::kTabControl);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Pro&jection");
    EXPECT_EQ(tabs->tabText(1).toStdString(), "&Transparency");
    auto& dialog = dynamic_cast<CProjectionDialog&>(window->Dialog());
    EXPECT_EQ(dialog.Target.SourceDocument, &stack);
    // The axis and the mode are checked together: the pages' radio groups are apart.
    EXPECT_TRUE(Control<QRadioButton>(window, CProjectionDialog::kAxisRadios[1])->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(window, CTransparencyDialog::kTransparentRadio)->isChecked());
    // One time point: no "Single Time Index".
    EXPECT_TRUE(platform::findControl(window, 1952)->isHidden());
    EXPECT_TRUE(platform::findControl(window, 1955)->isHidden());

    // "&Preview" shows projection 1, as the operation renders it.
    Click(window, 9358);
    ASSERT_NE(PreviewOf(*window), nullptr);
    // Renders the reference for the preview: the dialog's parameters are copied, reduced to one
    // angle and one time index, and run through the session's commands. The dialog's own block
    // stays unchanged. The pixels are copied out before the recording is closed, since they go
    // with it.
    const auto direct = [&](double firstAngle) {
        ProjectionParameters one = dialog.Projection;
        one.NumberAngles = 1;
        one.SingleTimeIndex = 1;
        one.FirstAngle = firstAngle;
        ImageOperationTarget target;
        target.SourceDocument = &stack;
        target.DestinationMode = 1;
        target.Preview = 1; // a preview keeps the source's size whatever the angle
        CRecordingDocument* made = Commands().RunProjection(target, one);
        EXPECT_NE(made, nullptr);
        std::vector<std::uint8_t> pixels = made ? Pixels(*made) : std::vector<std::uint8_t>{};
        if (made)
            Commands().CloseRecording(*made);
        return pixels;
    };
    const std::vector<std::uint8_t> first = Pixels(*PreviewOf(*window));
    EXPECT_EQ(first, direct(0));
    EXPECT_TRUE(platform::findControl(window, 1948)->isVisible()); // "Angle Number"

    // A right drag on the wheel turns it: the first angle follows, and so does the preview.
    auto* wheel = Control<platform::OwnerDrawButton>(window, CAngleSeriesDialog::kWheelButton);
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(wheel->isVisible());
    // The spokes start at 0, 30, 60 and 90 degrees, so the press lands on the second one. Moving
    // it by 60 degrees turns the whole series: the first angle goes from 0 to about 60 and the
    // step stays 30. The tolerance is there because mouse positions are whole pixels.
    RightDrag(*wheel, 30, 90); // spoke 1 from 30 to 90 degrees
    EXPECT_NEAR(dialog.Projection.FirstAngle, 60, 1.5);
    EXPECT_DOUBLE_EQ(dialog.Projection.DifferenceAngle, 30);
    EXPECT_EQ(Text(window, 9023), std::to_string(int(std::lround(dialog.Projection.FirstAngle))));
    // The pointer is fetched anew, as the drag may have replaced the preview document.
    ASSERT_NE(PreviewOf(*window), nullptr);
    const std::vector<std::uint8_t> turned = Pixels(*PreviewOf(*window));
    EXPECT_NE(turned, first);
    EXPECT_EQ(turned, direct(dialog.Projection.FirstAngle));

    // The spokes lie where the wheel's model puts them.
    const QImage face = wheel->face();
    ASSERT_FALSE(face.isNull());
    // Each spoke's end is an offset from the centre, so t times the offset gives a point along it.
    // Three points per spoke show that a line is drawn, not just its end.
    for (const CAngleWheel::Spoke& spoke : dialog.Spokes(face.width(), face.height()))
        for (double t : {0.3, 0.6, 0.95})
            EXPECT_TRUE(DarkNear(face, face.width() / 2.0 + t * spoke.endX,
                                 face.height() / 2.0 + t * spoke.endY))
                << spoke.angle << " at " << t;
    // After the drag the spokes lie near 60, 90, 120 and 150 degrees, which leaves the left side
    // of the wheel empty. This guards against a face so dark that the checks above would pass
    // anywhere.
    EXPECT_FALSE(
        DarkNear(face, face.width() / 2.0 - 0.6 * CAngleWheel::Radius(face.width(), face.height()),
                 face.height() / 2.0)); // 270 degrees: no spoke there

    // Every text of both pages shows whole ("&Keep Maximum" among them).
    EXPECT_EQ(testing::ClippedTexts(*window), std::vector<std::string>{});
    // Each page is made current before its texts are measured.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(testing::ClippedTexts(*window), std::vector<std::string>{});
    tabs->setCurrentIndex(0);

    // The opacity curve on its page.
    tabs->setCurrentIndex(1);
    auto* curve = Control<platform::OwnerDrawButton>(window, CTransparencyDialog::kCurveButton);
    ASSERT_NE(curve, nullptr);
    ASSERT_TRUE(curve->isVisible());
    const QImage drawn = curve->face();
    const auto points =
        COpacityCurve::Polyline(*dialog.TransparencyBlock, drawn.width(), drawn.height());
    // Starts at 1 because a segment joins a point to the one before it. The samples keep away from
    // the ends, so each tests its own segment and not the joint.
    for (std::size_t i = 1; i < points.size(); ++i)
        for (double t : {0.1, 0.5, 0.9})
            EXPECT_TRUE(DarkNear(drawn, points[i - 1].x + t * (points[i].x - points[i - 1].x),
                                 points[i - 1].y + t * (points[i].y - points[i - 1].y)))
                << "segment " << i << " at " << t;
    // A left drag from the level up and to the left raises the opacity and shortens the ramp.
    const double level = dialog.Projection.Transparency.MaximumLevel;
    const double ramp = dialog.Projection.Transparency.Ramp;
    const auto curveAt = [&](double fx, double fy) {
        return QPoint(int(curve->width() * fx), int(curve->height() * fy));
    };
    // Height runs from the top, so a level sits at 1 - level of it. The release at 0.25 therefore
    // corresponds to a level of about 0.75, and going from 0.85 to 0.5 across is the move that
    // shortens the ramp.
    QTest::mousePress(curve, Qt::LeftButton, {}, curveAt(0.85, 1 - level));
    QTest::mouseMove(curve, curveAt(0.5, 0.25));
    QTest::mouseRelease(curve, Qt::LeftButton, {}, curveAt(0.5, 0.25));
    EXPECT_GT(dialog.Projection.Transparency.MaximumLevel, level + 0.1);
    EXPECT_LT(dialog.Projection.Transparency.Ramp, ramp);
    // The field shows whole percent: a level of 0.75 reads "75".
    EXPECT_EQ(Text(window, CTransparencyDialog::kOpacityEdit),
              std::to_string(int(std::lround(dialog.Projection.Transparency.MaximumLevel * 100))));

    // "Ma&ximum" blanks the curve and hides its values.
    Click(window, CTransparencyDialog::kMaximumRadio);
    EXPECT_FALSE(curve->isVisible());
    EXPECT_FALSE(platform::findControl(window, CTransparencyDialog::kThresholdEdit)->isVisible());
    Click(window, CTransparencyDialog::kTransparentRadio);
    EXPECT_TRUE(curve->isVisible());
    // Choosing a mode clears the other mode button but must leave the axis choice on the other
    // page alone.
    EXPECT_FALSE(Control<QRadioButton>(window, CTransparencyDialog::kMaximumRadio)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(window, CProjectionDialog::kAxisRadios[1])->isChecked());
    // The number buttons are on the first page, and Click refuses controls that are not visible.
    tabs->setCurrentIndex(0);

    // "8" and then "64" keep the series within one turn.
    Click(window, CAngleSeriesDialog::kNumberButtons[5]);
    // Keeping the step of 30 would spread 64 angles over 1920 degrees, so it drops to 360 / 64 =
    // 5.625.
    EXPECT_EQ(dialog.Projection.NumberAngles, 64);
    EXPECT_DOUBLE_EQ(dialog.Projection.DifferenceAngle, 5.625);
    Click(window, CAngleSeriesDialog::kNumberButtons[1]);
    Click(window, CAngleSeriesDialog::kPanoramaButton);
    // The panorama button spreads the chosen number over a full turn: 360 / 4 = 90.
    EXPECT_DOUBLE_EQ(dialog.Projection.DifferenceAngle, 90);
    EXPECT_EQ(Text(window, 9164), "90");

    // "&Apply": a recording of one plane per projection.
    const std::size_t before = Recordings().GetDocuments().size();
    Click(window, 3);
    ASSERT_TRUE(Eventually([&] { return Recordings().GetDocuments().size() > before; }));
    CRecordingDocument& result = *Recordings().GetDocuments().back();
    ASSERT_TRUE(Eventually([&] { return !result.IsOperationRunning(); }));
    EXPECT_EQ(result.GetImageContainer()->GetDimensions().planes, 4u);

    // "&Close" stores the block: angles with one decimal, the transparency with three.
    const double firstAngle = dialog.Projection.FirstAngle;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.1f", firstAngle);
    Click(window, 8);
    EXPECT_TRUE(Eventually([&] { return OpenWindow() == nullptr; }));
    EXPECT_EQ(Stored("Projection", "TurningAxis"), "1");
    EXPECT_EQ(Stored("Projection", "FirstAngle"), expected);
    EXPECT_EQ(Stored("Projection", "DifferenceAngle"), "90.0");
    EXPECT_EQ(Stored("Projection", "NumberAngles"), "4");
    EXPECT_EQ(Stored("Projection", "Treshold").size(), 5u); // "0.100"
    EXPECT_EQ(Stored("Projection", "Transparent"), "1");
}

TEST_F(ProjectionDialogsProcess, TheDepthAndStereoDialogsOpenPreviewAndApply) {
    CRecordingDocument& stack = ScanStack();
    // One row per dialog: the expected window title, the automation call that opens it, and the
    // plane count its applied recording must have.
    struct Case {
        const char* title;
        std::function<platform::Expected<std::int16_t>()> open;
        std::uint32_t planes; // of the applied result
    };
    ParameterProfile& profile = ApplicationParameterProfile();
    // Two angles give the stereo result its two planes in the table below, and the same number is
    // expected in the profile after closing.
    ASSERT_TRUE(profile.WriteLong("StereoImage", "NumberAngles", 2));
    const Case cases[] = {
        {"Depth Coding",
         [&] { return platform::call<IOstra::CalculateDepthCodingModlessDialog>(m_session); }, 1},
        {"Stereo Images",
         [&] { return platform::call<IOstra::CalculateStereoImageModlessDialog>(m_session); }, 2},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.open().valueOr(0), -1) << c.title;
        CTransparencyDialogWindow* window = OpenWindow();
        ASSERT_NE(window, nullptr) << c.title;
        EXPECT_EQ(window->windowTitle().toStdString(), c.title);
        EXPECT_EQ(window->Dialog().Target.SourceDocument, &stack);
        auto* tabs = Control<QTabBar>(window, CTransparencyDialog::kTabControl);
        ASSERT_NE(tabs, nullptr);
        // Counts down so that the first page is current when the loop ends; the clicks that follow
        // need its controls to be visible.
        for (int page = tabs->count() - 1; page >= 0; --page) {
            tabs->setCurrentIndex(page);
            EXPECT_EQ(testing::ClippedTexts(*window), std::vector<std::string>{})
                << c.title << " page " << page;
        }
        Click(window, 9358);
        ASSERT_NE(PreviewOf(*window), nullptr) << c.title;
        CRecordingDocument& preview = *PreviewOf(*window);
        ASSERT_TRUE(Eventually([&] { return !preview.IsOperationRunning(); }));
        // The flag marks the document as a preview, not an applied result.
        EXPECT_EQ(preview.GetPreviewFlag(), 1);
        EXPECT_FALSE(Pixels(preview).empty());
        if (auto* stereo = dynamic_cast<CStereoImageDialog*>(&window->Dialog())) {
            EXPECT_TRUE(platform::findControl(window, 9211)->isVisible());
            // Split mode hides control 9211 and sets the flag in the parameter block. The anaglyph
            // mode is chosen again before the wheel is used.
            Click(window, CStereoImageDialog::kSplitRadio);
            EXPECT_FALSE(platform::findControl(window, 9211)->isVisible());
            EXPECT_EQ(stereo->Stereo.Splitted, 1);
            Click(window, CStereoImageDialog::kAnaglyphRadio);
            auto* wheel =
                Control<platform::OwnerDrawButton>(window, CAngleSeriesDialog::kWheelButton);
            ASSERT_NE(wheel, nullptr);
            const double basic = stereo->Stereo.BasicAngle;
            // The drag starts in the direction of the current basic angle, where the wheel can be
            // gripped, and turns it by 40 degrees in steps of 10.
            RightDrag(*wheel, basic, basic + 40);
            EXPECT_NEAR(stereo->Stereo.BasicAngle, basic + 40, 1.5);
        } else {
            EXPECT_FALSE(platform::findControl(window, 1948)->isVisible()); // time only
            EXPECT_FALSE(platform::findControl(window, 9030)->isVisible()); // no brightness
        }
        // Taken after the preview, so that the preview cannot be mistaken for the applied
        // recording.
        const std::size_t before = Recordings().GetDocuments().size();
        Click(window, 3);
        ASSERT_TRUE(Eventually([&] { return Recordings().GetDocuments().size() > before; }))
            << c.title;
        CRecordingDocument& result = *Recordings().GetDocuments().back();
        ASSERT_TRUE(Eventually([&] { return !result.IsOperationRunning(); }));
        EXPECT_EQ(result.GetImageContainer()->GetDimensions().planes, c.planes) << c.title;
        Click(window, 8);
        // The window must be gone before the next row opens its own, or OpenWindow could return
        // the old one.
        EXPECT_TRUE(Eventually([&] { return OpenWindow() == nullptr; })) << c.title;
    }
    EXPECT_EQ(Stored("StereoImage", "NumberAngles"), "2");
    EXPECT_FALSE(Stored("DepthCoding", "RearView").empty());
}

TEST_F(ProjectionDialogsProcess, TheModalProjectionRunsOneOperationAndStoresNothing) {
    ScanStack();
    // From here the modal dialog is answered by the presets below and does not wait for a person.
    // TearDown restores the normal state.
    platform::setNonInteractive(true);
    // Three angles differ from the source's four planes, so a result with three planes must come
    // from the projection.
    ASSERT_TRUE(ApplicationParameterProfile().WriteLong("Projection", "NumberAngles", 3));
    // Two decimals on purpose: a dialog that stored its block would write one decimal and leave
    // "12.3", so the unchanged text at the end proves that nothing was saved.
    ASSERT_TRUE(WriteProfileStringValue("Projection", "FirstAngle", "12.34"));

    platform::presetAnswer("Projection", platform::IDCANCEL, 1);
    // A cancelled dialog gives no document. A failed call and a null answer are treated alike, and
    // the scanned stack stays the sole recording.
    EXPECT_FALSE(platform::call<IOstra::CalculateProjection>(m_session).valueOr(nullptr));
    EXPECT_EQ(Recordings().GetDocuments().size(), 1u);

    platform::presetAnswer("Projection", platform::IDOK, 1);
    auto result = platform::call<IOstra::CalculateProjection>(m_session);
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(Recordings().GetDocuments().size(), 2u);
    CRecordingDocument& made = *Recordings().GetDocuments().back();
    // The client must receive the automation object of the new recording itself, so the two
    // interface pointers are compared for identity.
    EXPECT_EQ(result.value().get(),
              platform::ComPtr<platform::IDispatch>(made.GetOleRecordingDocument()).get());
    // The call can return while the projection is still being computed.
    ASSERT_TRUE(Eventually([&] { return !made.IsOperationRunning(); }));
    EXPECT_EQ(made.GetImageContainer()->GetDimensions().planes, 3u);
    EXPECT_EQ(Stored("Projection", "FirstAngle"), "12.34") << "a modal run saves nothing";
}

} // namespace
} // namespace ostra
