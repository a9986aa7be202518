// The mean-of-regions bars beside their windows on a scanned image, the offline instrument in a
// separate mavik: two regions drawn on the scan appear as two rows of the mean-of-ROIs bar; Add
// saves them as a list file in the user's folder that a bar made later lists; a mean-of-ROIs scan
// opens the scan mean-of-regions window whose bar lists the scan's regions.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <data-server/overlay/roi_list_file.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/ui/mean_of_roi_dialog_bar_window.h>
#include <data-server/panels/bars/ui/scan_mean_of_roi_dialog_bar_window.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>

#include <platform/base/answers.h>
#include <platform/testing/qt_wait_until.h>

#include <QCheckBox>
#include <QListWidget>
#include <QMdiArea>

#include <filesystem>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

class NamedLists final : public IRoiListPrompts {
public:
    int AskSaveModifiedList() override { return platform::IDNO; }
    bool AskListName(std::string& name) override {
        name = "Nuclei";
        return true;
    }
};

class MeanOfRoiBarsInFrame : public test_support::ScanJobProcessTest {
protected:
    void SetUp() override {
        ScanJobProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        m_area.resize(1200, 1000);
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }
    static void AddRectangles(CVectorOverlayModel& model) {
        const OverlayPoint first[] = {{10, 10}, {40, 30}};
        const OverlayPoint second[] = {{60, 60}, {100, 90}};
        ASSERT_TRUE(model.AddElement(OverlayMode::kRectangle, 2, first));
        ASSERT_TRUE(model.AddElement(OverlayMode::kRectangle, 2, second));
    }
    static int VisibleRows(CMeanOfRoiDialogBarWindow& bar) {
        int n = 0;
        for (int r = 0; r < 5; ++r)
            n += bar.RowCheck(r)->isVisible() ? 1 : 0;
        return n;
    }

    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    NamedLists m_names;
};

TEST_F(MeanOfRoiBarsInFrame, RegionsDrawnOnAScanAreRowsAndAddSavesThemAsAList) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 128, 128));
    CRecordingDocument* doc = NewJob().Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&doc->GetWindowManager());
    ASSERT_TRUE(windows);
    CImageContainer* image = doc->GetImageContainer();
    ASSERT_TRUE(image);
    // The mean-of-ROIs window's regions are the image's region overlay.
    constexpr std::int32_t kRegionOverlay = 4;
    ASSERT_NO_FATAL_FAILURE(AddRectangles(*image->GetVectorOverlay(kRegionOverlay)));

    ASSERT_TRUE(windows->ShowWindowOfType(*doc, 17, 0, true));
    auto* bar = dynamic_cast<CMeanOfRoiDialogBarWindow*>(
        test_support::BarWindow(*windows, RecordingDialogBar::MeanOfRois));
    ASSERT_TRUE(bar) << "the mean-of-ROIs bar in its own window";
    ASSERT_TRUE(WaitProcessingEvents([&] { return VisibleRows(*bar) == 2; }));
    EXPECT_EQ(bar->RowCheck(1)->text(), "2");
    EXPECT_EQ(bar->CellText(1, 2), "40") << "the second region's width";
    EXPECT_EQ(bar->Bar().Strip(MeanOfRoiStrip::kChannels).Count(), 2) << "one button a channel";

    bar->Bar().SetPrompts(&m_names);
    test_support::ClickBarButton(bar, MeanOfRoiBarId::kAddList);
    const std::filesystem::path saved = std::filesystem::path(RoiFolderForWriting()) / "Nuclei.rls";
    ASSERT_TRUE(WaitProcessingEvents([&] { return std::filesystem::exists(saved); }));
    EXPECT_EQ(bar->ListBox()->count(), 1);

    // Another run of the program lists it again.
    CMeanOfRoiDialogBar later;
    ASSERT_TRUE(later.RefreshRoiLists());
    EXPECT_EQ(later.ListItems(), std::vector<std::string>{"Nuclei"});
}

TEST_F(MeanOfRoiBarsInFrame, AMeanOfRoisScanOpensTheScanWindowWhoseBarListsTheScanRegions) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 128, 128));
    ASSERT_NO_FATAL_FAILURE(AddRectangles(*m_recording->GetRoiList()));
    // The scan measures its region list's regions.
    test_support::Put(m_recording.get(), "UseROIs", platform::Variant(std::int16_t{-1}));
    CRecordingDocument* doc = NewJob().StartMeanOfRois(nullptr, m_recording.get());
    ASSERT_TRUE(doc);
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&doc->GetWindowManager());
    ASSERT_TRUE(windows);
    ASSERT_TRUE(WaitProcessingEvents([&] { return windows->GetCurrentWindowType() == 18; }));
    auto* bar = dynamic_cast<CScanMeanOfRoiDialogBarWindow*>(
        test_support::BarWindow(*windows, RecordingDialogBar::ScanMeanOfRois));
    ASSERT_TRUE(bar) << "the scan mean-of-regions bar in its own window";
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->Bar().Rows().Count() == 2; }));
    EXPECT_TRUE(bar->RowCheck(1)->isVisible());
    EXPECT_FALSE(bar->RowCheck(2)->isVisible());
    EXPECT_EQ(bar->Bar().IsRoiUsed(1), 1);
    if (m_recording->IsHardwareScanning())
        (void)m_recording->HaltAndWait(10000);
}

} // namespace
} // namespace ostra
