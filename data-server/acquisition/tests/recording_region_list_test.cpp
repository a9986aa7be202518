// A recording's region lists as overlay models: made once with numbered elements and shared by
// counted reference, each enabled region's own mask sent for a mean-of-regions scan, and copies
// of a recording that get models of their own.
#include "fake_scan_controller.h"

#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/recording_region_list.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using platform::ComPtr;

// A two-point element: a rectangle from its corners or a line from its ends.
void AddElement(CVectorOverlayModel& model, std::int32_t type, OverlayPoint a, OverlayPoint b) {
    // The ASSERT needs a void function and leaves only this helper when it fails, so the calling
    // test runs on with an element fewer.
    const OverlayPoint points[] = {a, b};
    ASSERT_TRUE(model.AddElement(type, 2, points));
}

void AddRectangle(CVectorOverlayModel& model, OverlayPoint a, OverlayPoint b) {
    AddElement(model, OverlayMode::kRectangle, a, b);
}

TEST(RecordingRegionLists, AreNumberedModelsMadeOnceAndKeptByTheirHolders) {
    auto recording = platform::makeCom<COleRecording>();
    EXPECT_FALSE(recording->GetRoiListIfAny()) << "no list before the first request";
    ComPtr<CVectorOverlayModel> regions = recording->GetRoiList();
    ASSERT_TRUE(regions);
    // Comparing the pointers shows that the second request returns the model made by the first, so
    // elements added through either are seen by both.
    EXPECT_EQ(recording->GetRoiList(), regions);
    ComPtr<CVectorOverlayModel> bleach = recording->GetBleachRoiList();
    ASSERT_TRUE(bleach);
    EXPECT_NE(bleach, regions);

    AddRectangle(*regions, {2, 2}, {10, 10});
    AddRectangle(*regions, {20, 2}, {30, 10});
    // Elements are indexed from 0 but numbered from 1, so element 0 carries number 1.
    EXPECT_EQ(regions->Element(0)->Number(), 1);
    EXPECT_EQ(regions->Element(1)->Number(), 2);
    EXPECT_TRUE(bleach->NumbersShown());

    // What is drawn into the model is what the scan set-up counts.
    ASSERT_TRUE(recording->StoreText(&COleRecording::m_scanMode, "MeanOfRoi"));
    // With regions in use, a mean-of-regions recording has one plane per enabled region: two
    // rectangles give 2, and disabling element 0 gives 1.
    recording->m_useRois = 1;
    EXPECT_TRUE(recording->HasEnabledRoi());
    EXPECT_FALSE(recording->HasEnabledBleachRoi());
    EXPECT_EQ(recording->GetEffectivePlanesPerVolume(), 2);
    regions->SetElementEnabled(0, false);
    EXPECT_EQ(recording->GetEffectivePlanesPerVolume(), 1);

    // The model outlives the recording for as long as a holder keeps it.
    recording.reset();
    // Only the local reference holds the model now. The third rectangle shows that it can still be
    // changed, not merely read.
    AddRectangle(*regions, {40, 2}, {50, 10});
    EXPECT_EQ(regions->GetNumberElements(), 3);
}

TEST(RecordingRegionLists, AListOfAnotherKindIsNotHandedOutAsAModel) {
    auto recording = platform::makeCom<COleRecording>();
    // Implements the interface without being backed by an overlay model, so the recording has
    // nothing it could return as one.
    struct Other final : IScanRegionList {
        std::int32_t EnabledCount() const override { return 0; }
        bool MakeMask(std::int32_t, const RegionRect&, double, bool, RegionMask&) const override {
            return false;
        }
        std::vector<std::byte> SaveToMemory() const override { return {}; }
        bool LoadFromMemory(std::span<const std::byte>, double, double) override { return true; }
        void DeleteAll() override {}
        std::shared_ptr<IScanRegionList> Clone() const override { return nullptr; }
    };
    // The null second argument leaves the recording without a bleach list, which is why the
    // request below can still make a model for it.
    recording->SetRoiLists(std::make_shared<Other>(), nullptr);
    EXPECT_FALSE(recording->GetRoiList());
    EXPECT_TRUE(recording->GetBleachRoiList());
}

TEST(RecordingRegionLists, AMeanOfRegionsScanSendsEachEnabledRegionsOwnMask) {
    testing::RegisteredFakeHost app;
    auto recording = platform::makeCom<COleRecording>();
    auto hardware = platform::makeCom<test_support::FakeRecordScanController>();
    recording->BindToScanController(
        CMavikScanControllerDriver(ComPtr<platform::IDispatch>(hardware)));
    ASSERT_TRUE(recording->StoreText(&COleRecording::m_scanMode, "MeanOfRoi"));
    recording->m_samplesPerLine = 64;
    recording->m_linesPerPlane = 32;
    recording->m_useRois = 1;

    // A disabled region first and a line among the regions: the enabled regions are the second
    // and the fourth element.
    ComPtr<CVectorOverlayModel> regions = recording->GetRoiList();
    AddRectangle(*regions, {2, 2}, {6, 6});
    AddRectangle(*regions, {10, 4}, {30, 8});
    AddElement(*regions, OverlayMode::kLine, {0, 20}, {60, 20});
    AddRectangle(*regions, {40, 10}, {45, 20});
    regions->SetElementEnabled(0, false);
    regions->SetElementEnabled(2, false);
    // Matches the 64 samples by 32 lines set on the recording, so masks made here are clipped to
    // the same area as those of the scan.
    const OverlayRect frame{0, 0, 64, 32};
    // Builds the expected log entry from the model itself: left, top, width, height and the number
    // of mask bytes. The test therefore depends on no rasterising detail, only on the scan sending
    // what the model makes.
    const auto sent = [&](std::int32_t element) {
        OverlayRect r;
        std::vector<std::uint8_t> bits;
        EXPECT_TRUE(regions->MakeMask(&bits, r, frame, element, 1.0, false));
        EXPECT_FALSE(r.IsEmpty());
        return "AddRoiToMeanOfRoisList(" + std::to_string(r.left) + "," + std::to_string(r.top) +
               "," + std::to_string(r.right - r.left) + "," + std::to_string(r.bottom - r.top) +
               ") " + std::to_string(bits.size());
    };
    // These are model indices, counted over all four elements, whether enabled or not.
    const std::vector<std::string> expected = {sent(1), sent(3)};

    hardware->log.clear();
    ASSERT_TRUE(recording->StartScanOnHardware(false, false, false, true, 1));
    std::vector<std::string> added;
    for (const std::string& call : hardware->log)
        if (call.starts_with("AddRoi"))
            added.push_back(call);
    // Comparing whole vectors checks the order and the count too: a mask sent for the disabled
    // rectangle or the line would fail here.
    EXPECT_EQ(added, expected);
    EXPECT_TRUE(app.host.boxes().empty());

    // The bits travel as the model made them.
    CRecordingRegionList list(regions);
    RegionMask mask;
    // The list counts enabled regions only, whereas the model counts all elements. List index 1 is
    // thus model element 3, since elements 0 and 2 are disabled.
    ASSERT_TRUE(list.MakeMask(1, {0, 0, 64, 32}, 1.0, true, mask));
    OverlayRect r;
    std::vector<std::uint8_t> bits;
    ASSERT_TRUE(regions->MakeMask(&bits, r, frame, 3, 1.0, false));
    EXPECT_EQ(mask.bounds.left, r.left);
    EXPECT_EQ(mask.bounds.bottom, r.bottom);
    // Has to stop the test on a mismatch, because std::equal below reads as many bytes from the
    // mask as the model's vector holds.
    ASSERT_EQ(mask.bits.size(), bits.size());
    EXPECT_TRUE(std::equal(bits.begin(), bits.end(), mask.bits.begin(),
                           [](std::uint8_t a, std::byte b) { return std::byte{a} == b; }));
    EXPECT_FALSE(list.MakeMask(2, {0, 0, 64, 32}, 1.0, true, mask)) << "only two are enabled";
}

TEST(RecordingRegionLists, ACopyOfARecordingGetsModelsOfItsOwn) {
    auto live = platform::makeCom<COleRecording>();
    auto document = platform::makeCom<COleRecording>();
    ComPtr<CVectorOverlayModel> liveRegions = live->GetRoiList();
    AddRectangle(*liveRegions, {2, 2}, {10, 10});
    AddRectangle(*liveRegions, {20, 2}, {30, 10});
    AddRectangle(*live->GetBleachRoiList(), {5, 5}, {8, 8});

    document->DuplicateFrom(*live);
    ComPtr<CVectorOverlayModel> copied = document->GetRoiList();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, liveRegions);
    EXPECT_EQ(copied->GetNumberElements(), 2);
    EXPECT_EQ(copied->Element(1)->Number(), 2) << "the copy is numbered as well";
    EXPECT_EQ(document->GetBleachRoiList()->GetNumberElements(), 1);

    // Removing from the copy must leave both source elements in place, which a shared model would
    // not.
    copied->RemoveElement(0);
    EXPECT_EQ(liveRegions->GetNumberElements(), 2);

    // An emptied source empties the copy on the next update.
    liveRegions->RemoveAll();
    ASSERT_TRUE(document->ApplyParametersFrom(*live));
    // The reference taken before the update sees the change, so the update refills the existing
    // model instead of replacing it. Holders of the copy need not ask for it again.
    EXPECT_EQ(copied->GetNumberElements(), 0);
    // The source's bleach list was not emptied, so its one region is still there after the update.
    EXPECT_EQ(document->GetBleachRoiList()->GetNumberElements(), 1);
}

} // namespace
} // namespace ostra
