// The pipes the session root carries out itself: region validity events, the scan-time notice,
// the documents' agreement on a new selection image and the scan-field notice.
#include "fake_root_pipe_host.h"

#include <data-server/session/session_root.h>
#include <data-server/session/session_root_pipes.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using test_support::Document;
using test_support::FakeRootPipeHost;
using Event = std::pair<std::int32_t, std::int32_t>;

class SessionRootPipesTest : public ::testing::Test {
protected:
    FakeRootPipeHost host;
    // Built on the host above, which has to exist first and outlive it.
    CSessionRootPipes pipes{host};
};

TEST_F(SessionRootPipesTest, RegionListValidityIsRaisedWhenItChanges) {
    test_support::RoiTarget view;
    host.links.activeRoi = &view;
    // Each event carries a number and the new state, and is raised only on a change. The first
    // refresh gives {12, 1}; the second finds 12 unchanged and gives only {13, 1}; of the two
    // updates after the list turned invalid the first gives {12, 0} and the second nothing. The
    // scan-time notice adds {14, 1}.
    host.setup.roiValid = true;
    EXPECT_TRUE(pipes.RoiPipe().RefreshRoiDisplay());
    EXPECT_EQ(view.calls, 1);
    host.setup.bleachValid = true;
    EXPECT_TRUE(pipes.RoiPipe().RefreshRoiDisplay());
    host.setup.roiValid = false;
    pipes.RoiPipe().UpdateRoiValidStates();
    pipes.RoiPipe().UpdateRoiValidStates();
    EXPECT_TRUE(pipes.RoiPipe().OnScanTimeChanged());
    EXPECT_EQ(host.events.events, (std::vector<Event>{{12, 1}, {13, 1}, {12, 0}, {14, 1}}));
}

TEST_F(SessionRootPipesTest, RegionLineCountReachesTheHardwareWithOrWithoutTheDialog) {
    // False tells only that no dialog was reloaded. The line count is sent all the same, which is
    // why the log below holds two entries for two calls.
    EXPECT_FALSE(pipes.RoiPipe().OnRoiDocumentChanged()) << "no dialog to reload";
    test_support::RoiTarget dialog;
    host.links.roiDialog = &dialog;
    EXPECT_TRUE(pipes.RoiPipe().OnRoiDocumentChanged());
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(host.setup.log, (std::vector<std::string>{"roi lines", "roi lines"}));
}

// A recording document's scan-region pipe: answers and counts.
class DocumentRegions : public CScanRegionPipe {
public:
    explicit DocumentRegions(bool agrees) : m_agrees(agrees) {}
    // Counts before answering, so a test can tell a document that refused from one that was never
    // asked.
    bool CanChangeScanRegions() override {
        ++asked;
        return m_agrees;
    }
    // Gives the same answer as the question above, so one refusing document makes both rounds
    // fail.
    bool OnScanRegionsChanged() override {
        ++told;
        return m_agrees;
    }
    int asked = 0, told = 0;

private:
    bool m_agrees;
};

TEST_F(SessionRootPipesTest, EveryDocumentIsAskedAboutANewSelectionImage) {
    CSelectionImageStore& store = pipes.SelectionImages();
    EXPECT_TRUE(store.QueryWindowsForRegionChange()) << "no documents: nobody objects";

    // The refusal stands in the middle: if the round stopped at the first false, the last document
    // would keep its counts at 0.
    DocumentRegions yes(true), no(false), alsoYes(true);
    host.links.regionPipes = {&yes, &no, &alsoYes};
    EXPECT_FALSE(store.QueryWindowsForRegionChange());
    EXPECT_FALSE(store.NotifyWindowsOfRegionChange());
    EXPECT_EQ(alsoYes.asked, 1) << "the one after a refusal is asked as well";
    EXPECT_EQ(alsoYes.told, 1);

    host.links.regionPipes = {&yes, &alsoYes};
    // Asked through the root's pipe instead of the store, the same documents are reached and now
    // agree.
    EXPECT_TRUE(pipes.ScanRegionPipe().CanChangeScanRegions());
}

TEST_F(SessionRootPipesTest, SelectionImageArrivesInTheStoreThroughTheRootsPipe) {
    std::vector<std::uint32_t> mask{1};
    ASSERT_TRUE(pipes.ScanRegionPipe().SetScanRegionMask(mask, 1, 1, 2, 3));
    std::vector<ScanRegionRecord> planes{{{7}}};
    std::vector<std::int32_t> depths{1};
    ASSERT_TRUE(pipes.ScanRegionPipe().SetScanRegions(planes, 1, 1, 2, 3, depths, 1));
    // Starts as true, so the false checked below must have been written by the call.
    bool empty = true;
    ASSERT_TRUE(pipes.ScanRegionPipe().IsScanRegionEmpty(empty));
    EXPECT_FALSE(empty);
}

TEST_F(SessionRootPipesTest, ScanFieldNoticeShowsTheFrameAndFeedsARunningScan) {
    test_support::CropView frame;
    test_support::LineScanView line;
    // The document is marked live and given its crop view before it is named as the crop document,
    // since the notice has to find the frame through these links.
    host.links.live[Document(0)] = true;
    host.links.cropViews[Document(0)] = &frame;
    host.links.activeLineScan = &line;
    ASSERT_TRUE(pipes.CropPipe().SetCropDocument(Document(0)));

    // With no scan running the notice only draws the frame; the line view and the scans are left
    // alone.
    EXPECT_TRUE(pipes.ShowScanField());
    EXPECT_EQ(frame.frames.size(), 1u);
    EXPECT_TRUE(host.scans.log.empty());
    EXPECT_EQ(line.resets, 0);

    // While scanning, the same notice also passes the field to the running scan and resets the
    // active line view, in addition to drawing a second frame.
    host.setup.scanning = true;
    EXPECT_TRUE(pipes.ShowScanField());
    EXPECT_EQ(frame.frames.size(), 2u);
    EXPECT_EQ(host.scans.log, (std::vector<std::string>{"update running scan"}));
    EXPECT_EQ(line.resets, 1);

    // A missing set-up is no failure: the answer stays true, but no field means no new frame, so
    // the count remains 2.
    host.hasSetup = false;
    EXPECT_TRUE(pipes.ShowScanField());
    EXPECT_EQ(frame.frames.size(), 2u);
}

TEST(SessionRootPipeWiringTest, TheRootsEventPipeShowsItsScanFieldAndTheStoreIsItsOwn) {
    platform::uiQueue().attachToCurrentThread();
    auto root = platform::makeCom<COstraSessionRoot>();
    // Nothing has made a scan set-up for this session yet, and the notice through the event pipe
    // still succeeds.
    EXPECT_TRUE(root->GetEventPipe().OnScanFieldChanged()) << "no scan set-up: nothing to show";

    std::vector<std::uint32_t> mask{1};
    CScanRegionPipe& regions = root->GetRootPipes().ScanRegionPipe();
    ASSERT_TRUE(regions.SetScanRegionMask(mask, 1, 1, 0, 0));
    // Null until the pipe hands out the mask it keeps, so the check proves that the mask set above
    // reached the session's own store.
    const std::uint32_t* kept = nullptr;
    ASSERT_TRUE(regions.GetScanRegionMask(kept));
    EXPECT_NE(kept, nullptr);
    EXPECT_TRUE(regions.QueryWindowsForRegionChange()) << "a session without documents agrees";
}

// A session's scan set-up that has a scan field, and documents that have pipes.
class FieldScanSetup : public IScanSetup {
public:
    explicit FieldScanSetup(test_support::FakeScanFieldSetup& field) : m_field(field) {}
    // This and the members below are fixed answers that let the session run without hardware;
    // ScanField is the one the test depends on.
    bool BindToHardware(const CMavikDriver&, const CMavikSystemInfoDriver&) override {
        return true;
    }
    void UnbindFromHardware() override {}
    bool IsBound() const override { return false; }
    bool SynchroniseWithHardware() override { return true; }
    void UseTimeInterval(bool) override {}
    bool IsHardwareScanning() override { return false; }
    bool StopScanAndWait(std::int32_t) override { return true; }
    void ReadAllFromHardware() override {}
    void RefreshTimersFromHardware() override {}
    bool RebootDsp() override { return false; }
    bool IsCorrelationOnSidePort() const override { return false; }
    // Lends the test's own set-up, so the test can read directly what a crop changed. The wrapper
    // does not own it.
    IScanFieldSetup* ScanField() override { return &m_field; }

private:
    test_support::FakeScanFieldSetup& m_field;
};

class LinkedDocuments : public ISessionDocuments {
public:
    explicit LinkedDocuments(test_support::FakeDocumentLinks& links) : m_links(links) {}
    bool CloseImageDocuments(bool) override { return true; }
    void CloseDatabaseDocuments() override {}
    // Gives the session a way to its documents' pipes; here it leads to the crop view the test
    // watches.
    ISessionDocumentLinks* Links() override { return &m_links; }

private:
    test_support::FakeDocumentLinks& m_links;
};

TEST(SessionRootPipeWiringTest, ACropThroughTheRootReachesItsScanSetUpAndCropFrame) {
    platform::uiQueue().attachToCurrentThread();
    test_support::FakeScanFieldSetup setup;
    // 100 samples of 1 µm span 100 µm. The crop below is 50e-6 m wide, half of that, so the X zoom
    // comes out as 2.
    setup.field.samplesPerLine = 100;
    setup.field.linesPerPlane = 100;
    setup.field.sampleSpacing = 1.0;
    setup.field.lineSpacing = 1.0;
    setup.field.scanMode = "Plane";
    test_support::FakeDocumentLinks links;
    test_support::CropView frame;
    links.live[Document(0)] = true;
    links.cropViews[Document(0)] = &frame;

    SessionServices services;
    // The session owns the wrapper made here, but the wrapper refers to the local `setup`, so the
    // session must be gone before that local is.
    services.makeScanSetup = [&] { return std::make_unique<FieldScanSetup>(setup); };
    services.makeDocuments = [&](COstraSessionRoot&) {
        return std::make_unique<LinkedDocuments>(links);
    };
    COstraSessionRoot::SetServices(std::move(services));
    {
        // The inner block ends the session while `setup`, `links` and `frame` still exist, and
        // before the default services return.
        auto root = platform::makeCom<COstraSessionRoot>();
        // The set-up is made on request; without this call the crop would have no scan field to
        // work on.
        ASSERT_NE(root->EnsureScanSetup(), nullptr);
        CScanFieldAdjustment& crop = root->GetRootPipes().CropPipe();
        ASSERT_TRUE(crop.SetCropDocument(Document(0)));

        // A copy, because the crop changes `setup.field` while the image it starts from must keep
        // its old values.
        const ScanField image = setup.field;
        ASSERT_TRUE(crop.CropScanField(&image, 0.0, 0.0, 0.0, 50e-6, 50e-6, false, false));
        EXPECT_NEAR(setup.field.zoomX, 2.0, 1e-9);
        // Nobody calls ShowScanField here: the single frame comes from the crop itself, by way of
        // the session's event pipe.
        ASSERT_EQ(frame.frames.size(), 1u) << "the event pipe's notice showed the new field";
        EXPECT_NEAR(frame.frames[0][3], 100e-6, 1e-12);
    }
    COstraSessionRoot::SetServices(DefaultSessionServices());
}

} // namespace
} // namespace ostra
