// The gallery's "Subset" from end to end in the program's windows, with a real mavik on the
// offline instrument in its own process: a stack of planes over time points scanned into a
// recording whose window shows the gallery; the gallery bar's "Subset" opens the dialog of the
// gallery's layout with the recording's counts, its "Click" buttons take the start and end from
// the tiles (in a gallery of both, one pair picks the time point and the plane), OK opens a new
// recording holding the chosen planes and time points, and Cancel stores the caller's block
// unchanged. With KYR_XVFB_LOOK set the clicks of the time gallery
// come from the screen (xdotool at the places printed here), else from the test. The
// acquisition headers name members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/profile.h>
#include <data-server/image-operations/dialogs/ui/gallery_extract_dialog.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/modal_answer.h>
#include <data-server/module/tests/window_actions.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/panels/bars/gallery_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/views/ui/recording_view_gallery.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/control_id.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ostra::gallery_subset_process_test {
namespace {

using platform::Variant;
using D = CGalleryExtractDialog;
using testing::Click;
using testing::Eventually;
using testing::Type;

constexpr std::int32_t kSamples = 40;
constexpr std::int32_t kLines = 24;
constexpr std::int32_t kPlanes = 3;
constexpr std::int32_t kTimes = 5;

// What the dialog showed when it came up.
struct Seen {
    int templateId = 0;
    GalleryExtractParameters block;
    double stepMinimum = 0, stepMaximum = 0;
    bool currentTimeOnlyShown = false, currentZOnlyShown = false;
};

class GallerySubsetWindows : public testing::WindowedSessionProcessTest {
protected:
    void SetUp() override {
        WindowedSessionProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(ScanStackSeries());
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_source->GetWindowManager());
        ASSERT_NE(m_windows, nullptr);
        ASSERT_TRUE(m_windows->SwitchToWindowType(kGalleryWindowType, true, false));
        ASSERT_TRUE(Eventually([&] {
            m_gallery = dynamic_cast<CRecordingViewGallery*>(m_windows->GetActiveWindow());
            return m_gallery && m_gallery->isVisible();
        }));
        m_bar = m_windows->GetViewReferences().galleryBar;
        ASSERT_NE(m_bar, nullptr);
        ASSERT_TRUE(Eventually([&] { return m_bar->IsEnabled(GalleryBarButton::kSubset) != 0; }))
            << "the session extracts slices";
    }

    CSessionRecordingSet& Recordings() {
        return dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    }
    // A one-channel stack of kPlanes planes at kTimes time points, ended.
    void ScanStackSeries() {
        using test_support::Put;
        Put(m_recording.get(), "ScanMode", Variant("Stack"));
        Put(m_recording.get(), "SamplesPerLine", Variant(kSamples));
        Put(m_recording.get(), "LinesPerPlane", Variant(kLines));
        Put(m_recording.get(), "PlanesPerVolume", Variant(kPlanes));
        Put(m_recording.get(), "TimeSeries", Variant(std::int16_t{-1}));
        Put(m_recording.get(), "StacksPerRecord", Variant(kTimes));
        ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*m_recording));
        Put(m_recording->GetTracks()->At(0).get(), "TimeBetweenStacks", Variant(0.01));
        ASSERT_TRUE(platform::call<IOstra::StartScan>(m_session).ok());
        ASSERT_TRUE(Eventually([&] {
            return !platform::call<IOstra::IsScanning>(m_session).valueOr(0) &&
                   !m_recording->IsHardwareScanning();
        }));
        const auto documents = Recordings().GetDocuments();
        ASSERT_EQ(documents.size(), 1u);
        m_source = documents.front();
        ASSERT_TRUE(Eventually([&] { return !m_source->IsOperationRunning(); }));
        const ImageDimensions d = m_source->GetImageContainer()->GetDimensions();
        ASSERT_EQ(d.planes, std::uint32_t(kPlanes));
        ASSERT_EQ(d.stacks, std::uint32_t(kTimes));
    }
    QPoint TileCentre(std::uint32_t tile) const {
        return m_gallery->mapToGlobal(ToQRect(m_gallery->Tiles()[tile]).center());
    }
    // The frame made large enough that the gallery lays out `tiles` tiles and shows `last`.
    void BringIntoSight(std::size_t tiles, std::uint32_t last) {
        QWidget* frame = m_windows->Frame()->Outer();
        const QRect screen = frame->screen()->availableGeometry();
        frame->setGeometry(screen.left(), screen.top(), screen.width() * 3 / 4,
                           screen.height() * 3 / 4);
        ASSERT_TRUE(Eventually([&] {
            return m_gallery->Tiles().size() == tiles &&
                   m_gallery->GetTileAtScreenPoint(TileCentre(last)).has_value();
        }));
    }
    // The dialog out of the way of the gallery's tiles, as a user would move it.
    void MoveAside(QWidget& dialog) const {
        const QRect screen = dialog.screen()->availableGeometry();
        const QRect view(m_gallery->mapToGlobal(QPoint(0, 0)), m_gallery->size());
        const QSize size = dialog.frameGeometry().size();
        dialog.move(screen.right() - size.width(), screen.bottom() - size.height());
        const auto covers = [&] {
            for (std::uint32_t t = 0; t < m_gallery->Tiles().size(); ++t)
                if (dialog.frameGeometry().contains(TileCentre(t)) && view.contains(TileCentre(t)))
                    return true;
            return false;
        };
        if (covers())
            dialog.move(screen.left(), screen.bottom() - size.height());
        EXPECT_FALSE(covers());
    }
    static Seen Look(D& dialog) {
        Seen seen;
        seen.templateId = dialog.TemplateId();
        seen.block = *dialog.Parameters();
        const unsigned step = seen.templateId == 4083 ? D::kTimeStepEdit : D::kSliceStepEdit;
        EXPECT_TRUE(dialog.GetBindingRange(step, seen.stepMinimum, seen.stepMaximum));
        seen.currentTimeOnlyShown = dialog.IsItemVisible(D::kCurrentTimeOnly);
        seen.currentZOnlyShown = dialog.IsItemVisible(D::kCurrentZOnly);
        return seen;
    }
    // Runs "Subset" from the gallery bar, `answer` driving the dialog; the new recording, which
    // its window shows, once its job ended.
    CRecordingDocument* RunSubset(std::function<void(D&)> answer) {
        std::vector<std::string> unexpected;
        bool answered = false;
        testing::AnswerModal<D>(
            [&](D& dialog) {
                answer(dialog);
                answered = true;
            },
            unexpected);
        EXPECT_TRUE(m_bar->Click(GalleryBarButton::kSubset));
        EXPECT_TRUE(Eventually([&] { return answered && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(unexpected.empty()) << unexpected.front();
        // The extraction's document is made before the dialog's command returns.
        CRecordingDocument* result = nullptr;
        for (CRecordingDocument* d : Recordings().GetDocuments())
            if (d != m_source)
                result = d;
        EXPECT_TRUE(result == nullptr || Eventually([&] { return !result->IsOperationRunning(); }));
        return result;
    }
    // The new recording holds the source's planes `planes` at time points `times` (from 0).
    void ExpectHolds(CRecordingDocument& result, const std::vector<std::uint32_t>& planes,
                     const std::vector<std::uint32_t>& times) {
        auto* windows = dynamic_cast<CRecordingWindowManager*>(&result.GetWindowManager());
        ASSERT_NE(windows, nullptr);
        ASSERT_NE(windows->Frame(), nullptr);
        EXPECT_TRUE(windows->Frame()->Outer()->isVisible()) << "the subset's window opens";
        CImageContainer& from = *m_source->GetImageContainer();
        CImageContainer& into = *result.GetImageContainer();
        const ImageDimensions d = into.GetDimensions();
        ASSERT_EQ(d.samples, std::uint32_t(kSamples));
        ASSERT_EQ(d.lines, std::uint32_t(kLines));
        ASSERT_EQ(d.planes, planes.size());
        ASSERT_EQ(d.stacks, times.size());
        std::vector<std::uint8_t> expected(kSamples), got(kSamples);
        bool differs = false; // the picked planes are not all alike, so a wrong one would show
        for (std::size_t t = 0; t < times.size(); ++t)
            for (std::size_t z = 0; z < planes.size(); ++z)
                for (std::uint32_t y = 0; y < std::uint32_t(kLines); ++y) {
                    ASSERT_TRUE(from.ReadLine(0, times[t], planes[z], y, kSamples,
                                              SampleType::k8Bit, expected.data()));
                    ASSERT_TRUE(into.ReadLine(0, std::uint32_t(t), std::uint32_t(z), y, kSamples,
                                              SampleType::k8Bit, got.data()));
                    ASSERT_EQ(got, expected) << "time " << t << ", plane " << z << ", line " << y;
                    std::vector<std::uint8_t> first(kSamples);
                    ASSERT_TRUE(
                        from.ReadLine(0, 0, 0, y, kSamples, SampleType::k8Bit, first.data()));
                    differs = differs || first != expected;
                }
        EXPECT_TRUE(differs || (planes == std::vector<std::uint32_t>{0} &&
                                times == std::vector<std::uint32_t>{0}));
    }

    CRecordingDocument* m_source = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CRecordingViewGallery* m_gallery = nullptr;
    CGalleryDialogBar* m_bar = nullptr;
};

TEST_F(GallerySubsetWindows, AZGalleryOffersItsPlanesAndCancelStoresTheCallersBlockUnchanged) {
    ASSERT_EQ(m_gallery->Shape().mode, kGalleryZ);
    // A stored step beyond the stored range: the caller's block holds it clamped, and that is
    // what Cancel writes back, not the dialog's edits.
    ASSERT_TRUE(WriteProfileLong("GalleryExtract", "EveryNthZ", 12));
    ASSERT_TRUE(WriteProfileLong("GalleryExtract", "Force8Bit", 0));
    Seen seen;
    EXPECT_EQ(RunSubset([&](D& dialog) {
                  seen = Look(dialog);
                  Type(&dialog, D::kSliceStepEdit, "14");
                  EXPECT_EQ(dialog.Parameters()->EveryNthZ, 14) << "the dialog binds up to 16";
                  Click(&dialog, D::kForce8Bit);
                  EXPECT_EQ(dialog.Parameters()->Force8Bit, 1);
                  // An end typed below the start takes the start down with it, in its edit too.
                  Type(&dialog, D::kStartSliceEdit, "3");
                  Type(&dialog, D::kEndSliceEdit, "2");
                  EXPECT_EQ(dialog.Parameters()->FirstZ, 2);
                  EXPECT_EQ(dialog.GetItemText(D::kStartSliceEdit).value_or(""), "2");
                  Click(&dialog, kIdCancel);
              }),
              nullptr)
        << "nothing extracted";
    EXPECT_EQ(seen.templateId, 4084);
    EXPECT_EQ(seen.block.NumberPlanes, kPlanes);
    EXPECT_EQ(seen.block.NumberTimePoints, kTimes);
    EXPECT_EQ(seen.block.FirstZ, 1);
    EXPECT_EQ(seen.block.LastZ, kPlanes);
    EXPECT_EQ(seen.block.EveryNthZ, 10);
    EXPECT_EQ(seen.stepMinimum, 1);
    EXPECT_EQ(seen.stepMaximum, 16);
    EXPECT_TRUE(seen.currentTimeOnlyShown) << "several time points";
    EXPECT_FALSE(seen.currentZOnlyShown) << "not on the z gallery's template";
    EXPECT_EQ(GetProfileLong("GalleryExtract", "EveryNthZ", 0, 0, 100), 10);
    EXPECT_EQ(GetProfileLong("GalleryExtract", "Force8Bit", 9, 0, 100), 0);
}

TEST_F(GallerySubsetWindows, OkInAZGalleryExtractsTheChosenPlanesOfTheCurrentTimePoint) {
    ASSERT_TRUE(WriteProfileLong("GalleryExtract", "EveryNthZ", 1));
    CSliceDialogBar* slice = m_windows->GetViewReferences().sliceBar;
    ASSERT_NE(slice, nullptr);
    slice->SetTimeIndex(4, true); // the fourth time point, from 1
    ASSERT_TRUE(m_gallery->OnCommand(SliceBarControl::kTimeSlider, 0));
    ASSERT_EQ(m_gallery->Current().time, 3u);
    CRecordingDocument* result = RunSubset([&](D& dialog) {
        Type(&dialog, D::kStartSliceEdit, "2");
        if (dialog.GetCheck(D::kCurrentTimeOnly) == 0)
            Click(&dialog, D::kCurrentTimeOnly);
        EXPECT_EQ(dialog.Parameters()->CurrentTime, 3);
        Click(&dialog, kIdOk);
    });
    ASSERT_NE(result, nullptr);
    ExpectHolds(*result, {1, 2}, {3});
}

TEST_F(GallerySubsetWindows, ClicksOnATimeGallerysTilesChooseItsTimePointsForOk) {
    ASSERT_TRUE(m_bar->Click(GalleryBarButton::kTime));
    ASSERT_TRUE(Eventually([&] { return m_gallery->Shape().mode == kGalleryTime; }));
    ASSERT_TRUE(WriteProfileLong("GalleryExtract", "EveryNthTime", 1));
    const bool onScreen = std::getenv("KYR_XVFB_LOOK") != nullptr;
    ASSERT_NO_FATAL_FAILURE(BringIntoSight(kTimes, kTimes - 1));
    struct Picked {
        std::int32_t firstTime, lastTime, firstZ, lastZ;
    };
    std::vector<Picked> picks;
    int templateId = 0;
    CRecordingDocument* result = RunSubset([&](D& dialog) {
        templateId = dialog.TemplateId();
        MoveAside(dialog);
        const auto pick = [&](unsigned button, std::uint32_t tile) {
            const GalleryExtractParameters& b = *dialog.Parameters();
            const Picked before{b.FirstTime, b.LastTime, b.FirstZ, b.LastZ};
            if (onScreen) {
                QWidget* control = platform::findControl(&dialog, int(button));
                const QPoint at = control->mapToGlobal(control->rect().center());
                const QPoint to = TileCentre(tile);
                std::printf("look: click %u at %d %d, then tile %u at %d %d\n", button, at.x(),
                            at.y(), tile, to.x(), to.y());
                std::fflush(stdout);
                EXPECT_TRUE(Eventually([&] {
                    return dialog.CaptureButton() == 0 &&
                           (b.FirstTime != before.firstTime || b.LastTime != before.lastTime);
                }));
            } else {
                Click(&dialog, button);
                EXPECT_EQ(dialog.CaptureButton(), button);
                QTest::mouseRelease(&dialog, Qt::LeftButton, {},
                                    dialog.mapFromGlobal(TileCentre(tile)));
                EXPECT_EQ(dialog.CaptureButton(), 0u);
            }
            picks.push_back({b.FirstTime, b.LastTime, b.FirstZ, b.LastZ});
        };
        pick(GalleryExtractChoice::kClickFirst, 3);
        pick(GalleryExtractChoice::kClickLast, 1);
        pick(GalleryExtractChoice::kClickLast, 4);
        Type(&dialog, D::kTimeStepEdit, "2");
        // Every plane, not the current one only.
        if (dialog.GetCheck(D::kCurrentZOnly) != 0)
            Click(&dialog, D::kCurrentZOnly);
        Click(&dialog, kIdOk);
    });
    EXPECT_EQ(templateId, 4083);
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[0].firstTime, 4) << "the fourth tile";
    EXPECT_EQ(picks[0].firstZ, 1) << "a time gallery's tiles tell no plane";
    EXPECT_EQ(picks[1].lastTime, 2);
    EXPECT_EQ(picks[1].firstTime, 2) << "lowered to the end";
    EXPECT_EQ(picks[1].lastZ, kPlanes) << "a time gallery's tiles tell no plane";
    EXPECT_EQ(picks[2].lastTime, 5);
    EXPECT_EQ(picks[2].firstTime, 2);
    ASSERT_NE(result, nullptr);
    ExpectHolds(*result, {0, 1, 2}, {1, 3});
}

TEST_F(GallerySubsetWindows, InAGalleryOfBothOneClickPairPicksTheTimePointAndThePlane) {
    ASSERT_TRUE(m_bar->Click(GalleryBarButton::kZAndTime));
    ASSERT_TRUE(Eventually([&] { return m_gallery->Shape().mode == kGalleryTimeAndZ; }));
    ASSERT_TRUE(WriteProfileLong("GalleryExtract", "EveryNthZ", 1));
    ASSERT_TRUE(WriteProfileLong("GalleryExtract", "EveryNthTime", 1));
    ASSERT_TRUE(WriteProfileLong("GalleryExtract", "ForceCurrentZ", 1));
    ASSERT_TRUE(WriteProfileLong("GalleryExtract", "ForceCurrentTime", 1));
    // Tile i shows plane i div 5 at time i mod 5: tile 6 plane 1 at time 1, tile 10 plane 2 at
    // time 0.
    ASSERT_NO_FATAL_FAILURE(BringIntoSight(std::size_t(kPlanes * kTimes), 10));
    int templateId = 0;
    GalleryExtractParameters picked;
    CRecordingDocument* result = RunSubset([&](D& dialog) {
        templateId = dialog.TemplateId();
        MoveAside(dialog);
        for (const auto& [button, tile] : {std::pair{GalleryExtractChoice::kClickFirst, 6u},
                                           std::pair{GalleryExtractChoice::kClickLast, 10u}}) {
            Click(&dialog, button);
            QTest::mouseRelease(&dialog, Qt::LeftButton, {},
                                dialog.mapFromGlobal(TileCentre(tile)));
        }
        picked = *dialog.Parameters();
        EXPECT_FALSE(dialog.IsItemVisible(D::kCurrentZOnly)) << "not on this template";
        EXPECT_FALSE(dialog.IsItemVisible(D::kCurrentTimeOnly));
        Click(&dialog, kIdOk);
    });
    EXPECT_EQ(templateId, 4085);
    EXPECT_EQ(picked.FirstTime, 1) << "lowered to the end";
    EXPECT_EQ(picked.FirstZ, 2);
    EXPECT_EQ(picked.LastTime, 1);
    EXPECT_EQ(picked.LastZ, 3);
    ASSERT_NE(result, nullptr);
    // The stored current-only flags do not apply to a gallery of both: the whole range comes.
    ExpectHolds(*result, {1, 2}, {0});
}

} // namespace
} // namespace ostra::gallery_subset_process_test
