// The binding of an adjustment call to the session's active track and the channel's devices, on
// the stand-in session tree and instrument.
#include <pinhole/library/library_values.h>
#include <pinhole/library/tests/fake_instrument.h>
#include <pinhole/library/tests/recording_host.h>
#include <pinhole/library/tolven_doc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tolven {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeInstrument;
using test_support::RecordingHost;
using TrackSpec = FakeInstrument::TrackSpec;

// One call on a fresh document whose procedure only notes that it ran.
struct CallResult {
    std::int16_t result = -1;
    bool procedureRan = false;
    std::vector<std::string> warnings;
};

CallResult RunCall(FakeInstrument& fake, std::int32_t channel,
                   const std::function<void(CTolvenDoc&)>& inspect = {}) {
    RecordingHost host;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    CallResult out;
    doc->SetProcedure([&](CTolvenDoc& self) {
        out.procedureRan = true;
        if (inspect)
            inspect(self);
        return true;
    });
    out.result = doc->AdjustPinhole(channel, ComPtr<IDispatch>(fake.root.get()));
    out.warnings = host.Warnings();
    return out;
}

TEST(TolvenBinding, TheFirstTrackThatAcquiresAndIsNeitherBleachNorRatioIsTheActiveOne) {
    FakeInstrument fake;
    fake.SetTracks({TrackSpec{true, true, false}, TrackSpec{false}, TrackSpec{true, false, true},
                    TrackSpec{true}, TrackSpec{true}});
    const CallResult call = RunCall(fake, 1);
    EXPECT_EQ(call.result, 1);
    // The adjustment's pixel time goes to the active track only.
    for (std::size_t t = 0; t < 5; ++t)
        EXPECT_EQ(fake.Track(t)->Puts(ostra::IOleTrack::SampleObservationTime.id).empty(), t != 3)
            << "track " << t;
}

TEST(TolvenBinding, TheScanChannelCountsOnlyTheAcquiredChannelsUpToTheAdjustedOne) {
    struct Row {
        std::vector<bool> channels;
        std::int32_t channel;
        std::int32_t scanChannel;
    };
    for (const Row& row : {Row{{true, false, true}, 3, 1}, Row{{true, true, true, true}, 4, 3},
                           Row{{false, false, true, true}, 4, 1}, Row{{true}, 1, 0}}) {
        SCOPED_TRACE(row.channel);
        FakeInstrument fake;
        fake.SetTracks({TrackSpec{true, false, false, row.channels}});
        std::int32_t seen = -1;
        const CallResult call =
            RunCall(fake, row.channel, [&](CTolvenDoc& doc) { seen = doc.ScanChannel(); });
        EXPECT_EQ(call.result, 1);
        EXPECT_EQ(seen, row.scanChannel);
    }
}

TEST(TolvenBinding, ARecordingThatCannotServeTheChannelIsRefusedWithItsWarning) {
    struct Row {
        const char* name;
        std::vector<TrackSpec> tracks;
        std::int32_t channel;
        const char* warning;
    };
    const Row rows[] = {
        {"two channels",
         {TrackSpec{true, false, false, {true, true}}},
         3,
         "Wrong detection channel"},
        {"only bleach and ratio tracks",
         {TrackSpec{true, true, false}, TrackSpec{true, false, true}, TrackSpec{false}},
         1,
         "Can't adjust:\n\nNo active track"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeInstrument fake;
        fake.SetTracks(row.tracks);
        const CallResult call = RunCall(fake, row.channel);
        EXPECT_EQ(call.result, 0);
        EXPECT_FALSE(call.procedureRan);
        EXPECT_EQ(call.warnings, std::vector<std::string>{row.warning});
    }
}

TEST(TolvenBinding, TheLaserLineOfHighestPriorityThatCountsIsChosenAndSwitchedOnAtFullPower) {
    using L = mavik::ILaserLines;
    struct Row {
        const char* name;
        std::vector<FakeInstrument::Line> lines;
        const char* scanUnit;
        double wavelength;
    };
    const Row rows[] = {
        {"488 and 543 on", {{488, true}, {543, true}, {633, false}}, "Scan head 5", 0.543},
        {"Veltan: 633 off still counts", {{488, true}, {633, false}}, "Veltan scan head", 0.633},
        {"an unknown line does not count", {{405, true}, {514, true}}, "Scan head 5", 0.514},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeInstrument fake;
        fake.lines = row.lines;
        fake.systemInfo->values[mavik::ISystemInfo::strScanUnit.id] = Variant(row.scanUnit);
        const CallResult call = RunCall(fake, 1);
        EXPECT_EQ(call.result, 1);
        EXPECT_TRUE(call.warnings.empty());
        EXPECT_DOUBLE_EQ(SharedLibraryValues().dWavelength, row.wavelength);
        const auto nm = static_cast<std::int32_t>(row.wavelength * 1000 + 0.5);
        const auto on = fake.laserLines->CallsOf(L::bChannelOn.id);
        ASSERT_EQ(on.size(), 1u);
        EXPECT_EQ(on[0].args[0].toI4().valueOr(0), nm);
        EXPECT_EQ(on[0].args[1].toI4().valueOr(0), 1);
        const auto power = fake.laserLines->CallsOf(L::bSetChannelPowerPerc.id);
        ASSERT_EQ(power.size(), 1u);
        EXPECT_EQ(power[0].args[0].toI4().valueOr(0), nm);
        EXPECT_EQ(power[0].args[1].toR8().valueOr(0), 100.0);
        EXPECT_EQ(fake.laser->Puts(mavik::ILaser::dTotalPowerPerc.id),
                  std::vector<Variant>{Variant(100.0)});
    }
}

TEST(TolvenBinding, NoUsableLineShowsTheLaserWarningAndEndsTheCall) {
    FakeInstrument fake;
    fake.lines = {{488, false}, {633, false}, {458, true}};
    const CallResult call = RunCall(fake, 1);
    EXPECT_EQ(call.result, 0);
    EXPECT_FALSE(call.procedureRan);
    EXPECT_EQ(call.warnings,
              std::vector<std::string>{"No matching laser :\n\nLaser on ?\nChannel acquired ?\n"});
}

TEST(TolvenBinding, ALineQueryThatRaisesIsReportedAndTheNextLineIsQueried) {
    FakeInstrument fake;
    fake.lines = {{633, true}, {543, true}};
    fake.raisingLineIndices = {0};
    const CallResult call = RunCall(fake, 1);
    EXPECT_EQ(call.result, 1);
    EXPECT_EQ(call.warnings, std::vector<std::string>{
                                 "OLE Exception\nFollowing call failed :\n    lines.bLineInfo (i, "
                                 "&wavelen, &output, &isOn, &laser);\nReason:\nline 0 unreadable"});
    EXPECT_DOUBLE_EQ(SharedLibraryValues().dWavelength, 0.543);
}

TEST(TolvenBinding, AnObjectiveOtherThanTenfoldIsWarnedAboutAndTheCallGoesOn) {
    FakeInstrument fake;
    fake.objective->values[mavik::IObjective::dMagnification.id] = Variant(20.0);
    const CallResult call = RunCall(fake, 1);
    EXPECT_EQ(call.result, 1);
    EXPECT_TRUE(call.procedureRan);
    EXPECT_EQ(call.warnings, std::vector<std::string>{
                                 "No proper magnification :\n\nPlease switch to 10x objective\n"});
}

TEST(TolvenBinding, MissingWheelsAreLeftAloneAndNamedAsUnknown) {
    using F = mavik::IFiltersets;
    FakeInstrument fake;
    fake.Remove(fake.filterSets, "EF2");
    fake.Remove(fake.filterSets, "NT3");
    // A wheel whose current filter cannot be had counts as missing too.
    fake.Wheel("NT1")->objects.clear();
    WheelFilters filters;
    const CallResult call = RunCall(fake, 2, [&](CTolvenDoc& doc) { filters = doc.Filters(); });
    EXPECT_EQ(call.result, 1);
    EXPECT_TRUE(call.warnings.empty());
    for (int c : {1, 3, 4})
        for (platform::DispId id : {F::bSetByFilterID.id, F::bSetByPosition.id})
            EXPECT_FALSE(fake.Wheel("EF" + std::to_string(c))->WasCalled(id)) << c;
    EXPECT_EQ(filters.strFilterHT, "HT 545");
    EXPECT_EQ(filters.lPositionHT, 2);
    EXPECT_EQ(filters.strFilterNT1, "???");
    EXPECT_EQ(filters.lPositionNT1, 0);
    EXPECT_EQ(filters.strFilterNT2, "NT2 545");
    EXPECT_EQ(filters.lPositionNT2, 4);
    EXPECT_EQ(filters.strFilterNT3, "???");
    EXPECT_EQ(filters.lPositionNT3, 0);
}

TEST(TolvenBinding, ADeviceThatIsNotConnectedEndsTheCallWithItsName) {
    struct Row {
        std::function<ComPtr<test_support::FakeObject>(FakeInstrument&)> device;
        platform::DispId status;
        const char* warning;
    };
    const Row rows[] = {
        {[](FakeInstrument& f) { return f.Pinhole(1); }, pinhole::PinholeFace::Common::strStatus.id,
         "pinhole PH1 not connected"},
        {[](FakeInstrument& f) { return f.Amplifier(1); },
         pinhole::AmplifierFace::Common::strStatus.id, "Amplifier1 not connected"},
        {[](FakeInstrument& f) { return f.Wheel("EF1"); },
         pinhole::FiltersetsFace::Common::strStatus.id, "Filter revolver EF1 not connected"},
        {[](FakeInstrument& f) { return f.Detector(1); },
         pinhole::PhotoDetectorFace::Common::strStatus.id, "Pmt1 not connected"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.warning);
        FakeInstrument fake;
        row.device(fake)->values[row.status] = Variant("inaccessible");
        const CallResult call = RunCall(fake, 1);
        EXPECT_EQ(call.result, 0);
        EXPECT_FALSE(call.procedureRan);
        EXPECT_EQ(call.warnings, std::vector<std::string>{row.warning});
    }
}

TEST(TolvenBinding, TheDriversGoInTheirOrderAndTheSessionRootLosesTheDocumentsReference) {
    RecordingHost host;
    FakeInstrument fake;
    const ComPtr<IDispatch> root(fake.root.get());
    const auto rootRefs = fake.root->refCount();
    auto doc = platform::makeCom<CTolvenDoc>(host);
    std::size_t releasedBefore = 0;
    doc->SetProcedure([&](CTolvenDoc&) {
        releasedBefore = fake.log->Releases().size();
        // The document's own reference, beside the call's.
        EXPECT_GT(fake.root->refCount(), rootRefs);
        return true;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, root), 1);
    const auto releases = fake.log->Releases();
    const std::vector<std::string> order(releases.begin() + static_cast<long>(releasedBefore),
                                         releases.end());
    EXPECT_EQ(order,
              (std::vector<std::string>{"PH1", "Pmt1", "focus", "EF1", "Amplifier1", "collimator1",
                                        "collimator2", "scanController", "track0", "hardware",
                                        "recordingDocument", "recording", "mavik"}));
    EXPECT_EQ(fake.root->refCount(), rootRefs);
    EXPECT_EQ(fake.log->liveHandles.load(), 0);
}

TEST(TolvenBinding, ACallAfterAFailedBindingReleasesTheOldDriversBeforeItBinds) {
    RecordingHost host;
    FakeInstrument fake;
    const ComPtr<IDispatch> root(fake.root.get());
    const auto rootRefs = fake.root->refCount();
    auto doc = platform::makeCom<CTolvenDoc>(host);
    doc->SetProcedure([](CTolvenDoc&) { return true; });
    fake.Detector(1)->values[pinhole::PhotoDetectorFace::Common::strStatus.id] = Variant("Dummy");
    EXPECT_EQ(doc->AdjustPinhole(1, root), 0);
    // The failed step keeps what it bound, the session root's reference included.
    EXPECT_GT(fake.log->liveHandles.load(), 0);
    EXPECT_EQ(fake.root->refCount(), rootRefs + 1);

    fake.Detector(1)->values[pinhole::PhotoDetectorFace::Common::strStatus.id] =
        Variant("connected");
    const std::size_t eventsBefore = fake.log->Events().size();
    EXPECT_EQ(doc->AdjustPinhole(1, root), 1);
    const auto events = fake.log->Events();
    const auto from = events.begin() + static_cast<long>(eventsBefore);
    const auto released = std::find(from, events.end(), "released mavik");
    const auto bound =
        std::find(from, events.end(), "root." + std::to_string(ostra::IOstra::Recording.id));
    EXPECT_LT(released - from, bound - from);
    EXPECT_EQ(fake.root->refCount(), rootRefs);
    EXPECT_EQ(fake.log->liveHandles.load(), 0);
}

} // namespace
} // namespace tolven
