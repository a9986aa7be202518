// The 3-D window's render dialogs over a two-channel z-stack scanned by the offline instrument in
// a separate mavik. The 3-D bar's "Render Properties" (1538) opens "3D Rendering" beside the
// frame, 100 pixels below its top; a drag of the ramp's end redraws the graph and keeps the
// channel's ascent in the profile's store on disk; "A&dd to List" with the name "Bright" writes
// GLRENDER/Bright.rnd, which Python reads as a render property file of two channels, and which
// a dialog made again lists. On a time series of stacks "Thresh." (1498) opens "Threshold" level
// with the frame's top, whose "Ch 2" with 35 typed keeps "Threshold2" = 0.3500, and "Series"
// (1542) opens "Render Series" with its time series offered, whose last ray dragged on the dial
// widens the difference angle shown and kept. The acquisition headers name members "slots", which
// Qt's headers make a keyword: they come first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <QListWidget>
#include <data-server/core/profile.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/graphics/volume/tests/recording_engines.h>
#include <data-server/graphics/volume/ui/render_define_dialog_window.h>
#include <data-server/graphics/volume/ui/render_series_dialog_window.h>
#include <data-server/graphics/volume/ui/render_threshold_dialog_window.h>
#include <data-server/panels/bars/render3d_dialog_bar.h>
#include <data-server/panels/bars/ui/render3d_dialog_bar_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/dialogs/display_dialog_placement.h>
#include <data-server/panels/dialogs/ui/name_entry_dialog.h>
#include <data-server/panels/dialogs/ui/tests/modal_answers.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>

#include <platform/registry/registry.h>
#include <platform/testing/qt_wait_until.h>

#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

// Scans a real recording through the process fixture, shows it in the 3-D window inside an MDI
// area and works the dialogs through the bar's buttons. A test first calls ScanStackIn3d(), which
// sets m_doc, m_windows and m_bar; the other helpers rely on these pointers.
class RenderDialogsInFrame : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        // A fatal failure in the base SetUp returns only from that call, so it has to be asked for
        // here before the rest is set up.
        if (HasFatalFailure())
            return;
        std::filesystem::create_directories(RenderFolder());
        // Held in an optional because the variable is to change only now, after the base fixture
        // is set up. RenderFolder() lies under this path.
        m_dataHome.emplace("XDG_DATA_HOME", m_files.path().c_str());
        m_area.resize(1200, 1000);
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        // The 3-D window offers the modes whose engines can be made.
        testing::RegisterRecordingEngines();
        // Must be in place before a scan starts: the document made by the job gets its window
        // manager from this factory, and ScanStackIn3d() casts it back to the same type.
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }
    void TearDown() override {
        // The engines are taken out before the base fixture ends the session.
        testing::UnregisterRecordingEngines();
        ScanJobProcessTest::TearDown();
    }
    std::filesystem::path RenderFolder() const { return m_files.path() / "kyr710" / "GLRENDER"; }

    // A two-channel stack of `planes` planes (over `stacks` time points), shown in the 3-D window
    // with its bar.
    void ScanStackIn3d(std::int32_t planes, std::int32_t stacks = 1) {
        // Fatal failures in a helper return only from the helper, so each nested call is wrapped
        // to end this one too.
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 64, 64));
        test_support::Put(m_recording.get(), "PlanesPerVolume", platform::Variant(planes));
        // The time series properties are written only for more than one stack; with the default of
        // 1 the recording stays a plain z-stack.
        if (stacks > 1) {
            test_support::Put(m_recording.get(), "TimeSeries", platform::Variant(std::int16_t{-1}));
            test_support::Put(m_recording.get(), "StacksPerRecord", platform::Variant(stacks));
            auto track = m_recording->GetTracks()->At(0);
            ASSERT_TRUE(track);
            test_support::Put(track.get(), "TimeBetweenStacks", platform::Variant(0.01));
        }
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        // The windows are looked up only after the scan has ended, so the dialogs work on a
        // finished stack.
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        // 12 is CRenderView3d::kWindowType, the 3-D window.
        ASSERT_TRUE(m_windows->SwitchToWindowType(12, false, false));
        m_windows->Frame()->Outer()->resize(900, 700);
        QDockWidget* dock = m_windows->Bar(RecordingDialogBar::Render3d);
        // A missing dock and a dock holding another widget both give null here, and the assertion
        // below catches either.
        m_bar = dock ? dynamic_cast<CRender3dDialogBarWindow*>(dock->widget()) : nullptr;
        ASSERT_TRUE(m_bar);
        // The bar must be visible before ClickBar() can aim the mouse at one of its buttons.
        ASSERT_TRUE(WaitProcessingEvents([&] { return m_bar->isVisible(); }));
    }
    // A click on a button of the 3-D bar, as a person makes it.
    void ClickBar(Render3dStrip strip, std::int32_t id) {
        CKyrToolbarControl* buttons = m_bar->StripWindow(strip);
        QRect r;
        ASSERT_TRUE(buttons->GetButtonRectById(id, r)) << id;
        // The click goes to the top-level window at the mapped position, not straight to the
        // control, so Qt finds the receiving widget as it does for real input.
        QTest::mouseClick(buttons->window()->windowHandle(), Qt::LeftButton, {},
                          buttons->mapTo(buttons->window(), r.center()));
    }
    template <class Window>
    Window* Dialog(RecordingDisplayDialog kind) {
        // Null when the dialog is not there yet or is of another type.
        return dynamic_cast<Window*>(m_windows->DisplayDialog(kind));
    }
    // The dialog the bar's button opens, once it shows.
    template <class Window>
    Window* OpenFromBar(Render3dStrip strip, std::int32_t id, RecordingDisplayDialog kind) {
        ClickBar(strip, id);
        Window* window = nullptr;
        // The dialog is looked up anew on each poll, since it may be made only after the click is
        // handled. EXPECT is used because ASSERT cannot stand in a function that returns a value;
        // after a timeout the result may be null, so callers check it.
        EXPECT_TRUE(WaitProcessingEvents([&] {
            window = Dialog<Window>(kind);
            return window && window->isVisible();
        }));
        return window;
    }
    // What the profile's store keeps on disk, read by a store of its own.
    std::string StoredOnDisk(const char* section, const char* name) const {
        // A second store over the same folder reads the files themselves, so a value that the
        // running program holds only in memory is not found.
        auto store = std::make_shared<platform::RegistryStore>(m_profileFolder);
        auto key =
            platform::RegistryKey::open(store, platform::Hive::CurrentUser,
                                        std::string(ProfileRootKey()) + "\\" + section, false);
        // The two marker texts tell a missing section from a missing value. Neither is a number,
        // so std::stod on them throws and the test fails.
        if (!key)
            return "<no key>";
        const auto stored = key->queryString(name);
        return stored ? *stored : "<none>";
    }
    // The dialog lies beside the frame, `offset` pixels below its top.
    void ExpectBesideFrame(const QWidget& dialog, std::int32_t offset) {
        const QWidget& frame = *m_windows->Frame()->Outer();
        const QRect d = dialog.frameGeometry();
        const QRect o = frame.frameGeometry();
        // The expected place comes from the placement function itself, given the dialog's real
        // size. Right and bottom are computed as left + width and top + height because
        // QRect::right() and bottom() lie one pixel less.
        const DialogRect placed =
            PlaceDialogBesideOwner({d.left(), d.top(), d.left() + d.width(), d.top() + d.height()},
                                   {o.left(), o.top(), o.left() + o.width(), o.top() + o.height()},
                                   ScreenRectOf(frame), offset);
        // A few pixels of play are left between the computed place and the window's real frame.
        EXPECT_NEAR(d.top(), placed.top, 8);
        EXPECT_NEAR(d.left(), placed.left, 8);
    }
    void Shot(QWidget& w, const char* name) {
        // Pictures are written only when KYR_SHOT_DIR names a folder; a failed save is ignored and
        // does not affect the test.
        if (const char* shots = std::getenv("KYR_SHOT_DIR"))
            (void)w.grab().save(QString::fromUtf8(shots) + "/" + name);
    }

    // Declared before m_dataHome, so the environment is restored before the folder goes.
    testing::TempFolder m_files;
    std::optional<testing::ScopedEnv> m_dataHome;
    // Declared before m_host, which keeps a pointer to it.
    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CRender3dDialogBarWindow* m_bar = nullptr;
};

TEST_F(RenderDialogsInFrame, RenderPropertiesEditTheRampAndKeepAShadingModel) {
    ASSERT_NO_FATAL_FAILURE(ScanStackIn3d(8));
    auto* window = OpenFromBar<CRenderDefineDialogWindow>(Render3dStrip::Appearance,
                                                          Render3dBarId::kAppearance,
                                                          RecordingDisplayDialog::RenderDefine);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "3D Rendering");
    ExpectBesideFrame(*window, CRenderDefineDialog::kTopOffset);

    ASSERT_TRUE(m_windows->GetViewReferences().renderDefine);
    CRenderDefineDialog& state = *m_windows->GetViewReferences().renderDefine;
    // Nothing here sets the count: it has come from the scanned recording.
    EXPECT_EQ(state.ChannelCount(), 2);
    state.ShowTransparencyGroup();
    // The long form may already be shown, so the button is pressed only when it is not.
    if (!state.IsDefinitionShown())
        qobject_cast<QAbstractButton*>(
            platform::findControl(window, int(RenderDefineControlId::kDefine)))
            ->click();
    ASSERT_TRUE(state.IsDefinitionShown());
    state.SelectChannel(0);
    // Lets the pending layout and painting finish, so that the graph's area and the first picture
    // are settled.
    platform::testing::ProcessPostedEvents();
    Shot(*window, "render-define-before.png");

    const RampGraphArea area = window->Arrangement().graph;
    ASSERT_GT(area.width, 20);
    // Grabs what the window paints in the graph's area, so the comparison covers the drawing and
    // not just the stored ramp.
    const QImage before =
        window->grab(QRect(area.left, area.top, area.width, area.height)).toImage();
    const QPoint from(area.right() - 3, area.top + 2);
    const QPoint to(area.left + area.width * 2 / 3, area.top + area.height / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // The move names the left button as held and no button as its cause, as in a real drag.
    // sendEvent delivers it at once, so it is handled before the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), window->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(window, &move);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    platform::testing::ProcessPostedEvents();
    const QImage after =
        window->grab(QRect(area.left, area.top, area.width, area.height)).toImage();
    EXPECT_NE(after, before) << "the graph is drawn anew";
    Shot(*window, "render-define-after.png");
    const double ascent = state.Parameters().GetTransparencyAscent(0);
    // 2.0 is the ascent before the drag; without this check an unchanged value would pass the
    // comparison with the disk.
    EXPECT_NE(ascent, 2.0);
    EXPECT_NEAR(std::stod(StoredOnDisk("RenderC3D", "TransparencyAscent0")), ascent, 1e-3);

    {
        // The answer is set up before the click, because the name dialog is modal and the click
        // does not return until it is closed. The block ends the answers' life before the file is
        // checked.
        ModalAnswers answers({TypeName<CShadingModelNameDialog>("Bright")});
        qobject_cast<QAbstractButton*>(
            platform::findControl(window, int(RenderDefineControlId::kAddToList)))
            ->click();
        EXPECT_TRUE(answers.AllAnswered());
    }
    const std::filesystem::path file = RenderFolder() / "Bright.rnd";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The built-in "Default" and the new "Bright".
    EXPECT_EQ(window->List()->count(), 2);
    // Read by Python: CR LF lines, one zero byte at the end, two channels.
    QProcess python;
    // With -c the first extra argument is sys.argv[1], here the file's path. The script drops the
    // final zero byte, decodes the rest as cp1252 and removes each CR LF pair: a line feed left
    // over would be a bare one. Comparing with ['2'] also demands that NumberChannels occurs
    // exactly once.
    python.start("python3", {"-c",
                             "import sys\n"
                             "b = open(sys.argv[1], 'rb').read()\n"
                             "assert b.endswith(b'\\0') and not b.endswith(b'\\0\\0'), 'zero'\n"
                             "t = b[:-1].decode('cp1252')\n"
                             "assert '\\n' not in t.replace('\\r\\n', ''), 'line ends'\n"
                             "n = [l.split('=')[1].strip() for l in t.split('\\r\\n')\n"
                             "     if l.strip().startswith('NumberChannels')]\n"
                             "assert n == ['2'], n\n"
                             "print('ok')\n",
                             QString::fromStdString(file.string())});
    // Also false when python3 cannot be started, so the exit code below is that of a real run.
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(python.readAllStandardOutput().trimmed().toStdString(), "ok");

    // A dialog state of its own shares nothing in memory with the first, so "Bright" can reach it
    // only through the file. Index 0 is the default model.
    CRenderDefineDialog again;
    ASSERT_TRUE(again.Open());
    ASSERT_EQ(again.Models().size(), 2U);
    EXPECT_STREQ(again.Models()[1]->name.GetString(), "Bright");
}

TEST_F(RenderDialogsInFrame, ThresholdsAndTheSeriesOfATimeSeriesOfStacks) {
    ASSERT_NO_FATAL_FAILURE(ScanStackIn3d(4, 4));
    // Makes sure the scan really gave four stacks, on which the time series button checked further
    // down depends.
    ASSERT_EQ(m_doc->GetImageContainer()->GetDimensions().stacks, 4u);
    // "Thresh." serves the surface modes.
    ASSERT_NO_FATAL_FAILURE(ClickBar(Render3dStrip::Surface, Render3dBarId::kSurfaceVoxel));
    platform::testing::ProcessPostedEvents();
    auto* threshold = OpenFromBar<CRenderThresholdDialogWindow>(
        Render3dStrip::Surface, Render3dBarId::kThreshold, RecordingDisplayDialog::RenderThreshold);
    ASSERT_TRUE(threshold);
    EXPECT_EQ(threshold->windowTitle(), "Threshold");
    ExpectBesideFrame(*threshold, 0);
    namespace ThresholdId = RenderThresholdControlId;
    auto* second = qobject_cast<QAbstractButton*>(
        platform::findControl(threshold, int(ThresholdId::kChannelButtons[1])));
    ASSERT_TRUE(second && second->isVisible());
    QTest::mouseClick(second, Qt::LeftButton);
    auto* edit =
        qobject_cast<QLineEdit*>(platform::findControl(threshold, int(ThresholdId::kEdit)));
    ASSERT_TRUE(edit);
    edit->setFocus();
    // The old text is selected so that the typed digits replace it; Return then commits the value.
    edit->selectAll();
    QTest::keyClicks(edit, "35");
    QTest::keyClick(edit, Qt::Key_Return);
    platform::testing::ProcessPostedEvents();
    // 35 is per cent and is kept as the fraction 0.3500. The threshold's key counts channels from
    // 1 while CurrentChannel counts from 0, so the second channel appears as "Threshold2" and as
    // "1".
    EXPECT_EQ(StoredOnDisk("3D", "Threshold2"), "0.3500");
    EXPECT_EQ(StoredOnDisk("3D", "CurrentChannel"), "1");
    Shot(*threshold, "render-threshold.png");

    auto* series = OpenFromBar<CRenderSeriesDialogWindow>(
        Render3dStrip::Appearance, Render3dBarId::kSeries, RecordingDisplayDialog::RenderSeries);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->windowTitle(), "Render Series");
    ExpectBesideFrame(*series, CRenderSeriesDialog::kTopOffset);
    namespace SeriesId = RenderSeriesControlId;
    EXPECT_TRUE(series->IsItemEnabled(SeriesId::kModeButtons[TimeSeries])) << "four stacks";
    QTest::mouseClick(qobject_cast<QAbstractButton*>(
                          platform::findControl(series, int(SeriesId::kModeButtons[TurnAroundY]))),
                      Qt::LeftButton);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(
                          platform::findControl(series, int(SeriesId::kNumberButtons[1]))),
                      Qt::LeftButton); // 4 views
    QTest::mouseClick(
        qobject_cast<QAbstractButton*>(platform::findControl(series, int(SeriesId::kPanorama))),
        Qt::LeftButton); // 90 degrees apart
    auto* difference =
        qobject_cast<QLineEdit*>(platform::findControl(series, int(SeriesId::kDifferenceEdit)));
    ASSERT_TRUE(difference);
    // Four views around the full circle: 360 / 4 = 90.
    EXPECT_EQ(difference->text(), "90");
    // The last ray (270 degrees, to the left) dragged up to 300.
    const SeriesDial dial = series->Dial();
    // Turns an angle of the dial into a point at four fifths of the ray's length, well on the ray.
    // With y growing downwards, 0 degrees points down, 90 right and 270 left; 300 lies to the left
    // and below the centre.
    auto at = [&](double degrees) {
        const double a = degrees * M_PI / 180;
        return QPoint(int(std::lround(dial.centreX() + 0.8 * dial.RayLength() * std::sin(a))),
                      int(std::lround(dial.centreY() + 0.8 * dial.RayLength() * std::cos(a))));
    };
    const QPoint to = at(300);
    QTest::mousePress(series, Qt::LeftButton, {}, at(270));
    QMouseEvent move(QEvent::MouseMove, QPointF(to), series->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(series, &move);
    QTest::mouseRelease(series, Qt::LeftButton, {}, to);
    platform::testing::ProcessPostedEvents();
    // The rays start at 0, 90, 180 and 270 degrees, so the last one is three differences away from
    // the first. Dragged to 300 it gives 300 / 3 = 100.
    EXPECT_EQ(difference->text(), "100");
    // The angle comes from whole pixels, so the stored value may miss 100 by a fraction that the
    // edit does not show.
    EXPECT_NEAR(std::stod(StoredOnDisk("RenderSeries", "DifferenceAngle")), 100, 0.5);
    Shot(*series, "render-series.png");
}

} // namespace
} // namespace ostra
