// The line scan of an adjustment call and the settings it puts back, on the stand-in session
// tree and instrument: what the procedure finds set up, and what is restored after a normal end,
// a cancel, a scan that cannot start and an automation error in the middle.
#include <pinhole/library/tests/fake_instrument.h>
#include <pinhole/library/tests/recording_host.h>
#include <pinhole/library/tolven_doc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tolven {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeInstrument;
using test_support::FakeObject;
using test_support::RecordingHost;
using P = mavik::IPinhole;
using R = ostra::IOleRecording;

// Looks at the fake's stored value directly instead of making an automation call, so a check
// leaves the recorded calls and events as they are.
Variant Read(const ComPtr<FakeObject>& object, platform::DispId id) {
    return object->values[id];
}

std::string Text(const Variant& value) {
    return value.toString().valueOr("<none>");
}

// The fallback lies far from all numbers expected in these tests, so an unreadable value cannot
// pass for a correct one.
double Number(const Variant& value) {
    return value.toR8().valueOr(-12345.0);
}

// What the procedure does to the devices, as a real one would leave them.
void MoveEverything(FakeInstrument& fake, int channel) {
    // Each number here differs from the starting one, or a missing write-back would go unnoticed.
    // For channel 1, X goes from 125 to 200, the pinhole value from 121 to 37, the voltage from
    // 600 to 712 and the gain from 1.5 to 3.
    fake.Pinhole(channel)->values[P::lXPosition.id] = Variant(std::int32_t{200});
    fake.Pinhole(channel)->values[P::lYPosition.id] = Variant(std::int32_t{201});
    fake.Pinhole(channel)->values[P::lValue.id] = Variant(std::int32_t{37});
    fake.Detector(channel)->values[mavik::IPhotoDetector::dVoltage.id] = Variant(712.0);
    fake.Amplifier(channel)->values[mavik::IAmplifier::dGain.id] = Variant(3.0);
}

// Everything a call must have put back, X and Y aside.
void ExpectRestored(FakeInstrument& fake, int channel) {
    // The expected numbers are the fake's starting state. The amplifier's gain is not among them,
    // because one test makes its write-back fail; the callers check it where it matters.
    const auto pinhole = fake.Pinhole(channel);
    // The starting value depends on the channel: 121 for channel 1. The fallbacks in these checks
    // differ from the expected values, so an unreadable property fails.
    EXPECT_EQ(Read(pinhole, P::lValue.id).toI4().valueOr(0), 120 + channel);
    EXPECT_EQ(Read(pinhole, P::lZPosition.id).toI4().valueOr(0), 2);
    EXPECT_EQ(Read(fake.collimator[0], mavik::ICollim::lValue.id).toI4().valueOr(0), 40);
    EXPECT_EQ(Read(fake.collimator[1], mavik::ICollim::lValue.id).toI4().valueOr(0), 60);
    EXPECT_EQ(Number(Read(fake.Detector(channel), mavik::IPhotoDetector::dVoltage.id)), 600.0);
    EXPECT_EQ(Number(Read(fake.Amplifier(channel), mavik::IAmplifier::dOffset.id)), -0.2);
    const auto wheelMoves =
        fake.Wheel("EF" + std::to_string(channel))->CallsOf(mavik::IFiltersets::bSetByPosition.id);
    // back() on an empty list would be undefined, so the helper returns here if the wheel was
    // never moved by position.
    ASSERT_FALSE(wheelMoves.empty());
    // The last move counts, because the set-up may have moved the wheel by position as well:
    // without a "None" filter it goes to 1 first and must end at 3.
    EXPECT_EQ(wheelMoves.back().args[0].toI4().valueOr(0), 3);
    EXPECT_EQ(Text(Read(fake.recording, R::ScanMode.id)), "Frame");
    EXPECT_EQ(Read(fake.recording, R::SamplesPerLine.id).toI4().valueOr(0), 1024);
    EXPECT_EQ(Read(fake.recording, R::LinesPerPlane.id).toI4().valueOr(0), 768);
    EXPECT_EQ(Read(fake.recording, R::PlanesPerVolume.id).toI4().valueOr(0), 12);
    EXPECT_EQ(Number(Read(fake.recording, R::ZoomX.id)), 1.5);
    EXPECT_EQ(Number(Read(fake.recording, R::ZoomY.id)), 1.25);
    EXPECT_EQ(Number(Read(fake.Track(0), ostra::IOleTrack::SampleObservationTime.id)), 2.56e-6);
    EXPECT_EQ(Read(fake.focus, mavik::IFocus::bLimits.id).toI4().valueOr(0), 1);
    EXPECT_TRUE(fake.recordingDocument->WasCalled(ostra::IRecordingDocument::CloseAllWindows.id));
    EXPECT_EQ(Read(fake.scanController, mavik::IScanController::IsScanning.id).toI4().valueOr(1),
              0);
    EXPECT_EQ(fake.log->liveHandles.load(), 0);
}

// The procedure serves as a probe in the middle of the call. Its checks see the state after the
// set-up, then it moves the devices, and the checks after AdjustPinhole see what the call put
// back.
TEST(TolvenScan, TheProcedureFindsTheLineScanRunningAndEverythingIsPutBackAfterIt) {
    RecordingHost host;
    FakeInstrument fake;
    // A scan of the user's that runs before the call is stopped first.
    fake.scanController->values[mavik::IScanController::IsScanning.id] = Variant(std::int16_t{1});
    auto doc = platform::makeCom<CTolvenDoc>(host);
    doc->SetProcedure([&](CTolvenDoc& self) {
        EXPECT_TRUE(fake.scanController->WasCalled(mavik::IScanController::Halt.id));
        EXPECT_EQ(Text(Read(fake.recording, R::ScanMode.id)), "Line");
        EXPECT_EQ(Read(fake.recording, R::SamplesPerLine.id).toI4().valueOr(0), 512);
        EXPECT_EQ(Read(fake.recording, R::LinesPerPlane.id).toI4().valueOr(0), 1);
        EXPECT_EQ(Read(fake.recording, R::PlanesPerVolume.id).toI4().valueOr(0), 1);
        EXPECT_EQ(Number(Read(fake.recording, R::ZoomX.id)), 3.0);
        EXPECT_EQ(Number(Read(fake.recording, R::ZoomY.id)), 3.0);
        // The flag was 1 before the call too, but the Halt checked above lies in between, so
        // together they stand for the adjustment's own scan.
        EXPECT_EQ(
            Read(fake.scanController, mavik::IScanController::IsScanning.id).toI4().valueOr(0), 1);
        const auto titles = fake.recordingDocument->CallsOf(ostra::IRecordingDocument::SetTitle.id);
        // An ASSERT macro cannot be used in this lambda, since it returns without a value and the
        // lambda returns bool. The at() calls below take over that role: they throw when the call
        // was not recorded.
        EXPECT_EQ(titles.size(), 1u);
        EXPECT_EQ(Text(titles.at(0).args.at(0)), "Automatic Pinhole Adjustment");
        const auto toolbars =
            fake.recordingDocument->CallsOf(ostra::IRecordingDocument::ShowToolbars.id);
        EXPECT_EQ(toolbars.size(), 1u);
        EXPECT_EQ(toolbars.at(0).args.at(0).toI4().valueOr(1), 0);
        EXPECT_TRUE(fake.recordingDocument->WasCalled(
            ostra::IRecordingDocument::SwitchToLinescanDiagram.id));
        EXPECT_TRUE(fake.recordingDocument->WasCalled(ostra::IRecordingDocument::BringToTop.id));
        EXPECT_EQ(Read(fake.Pinhole(1), P::lZPosition.id).toI4().valueOr(0), 4);
        EXPECT_TRUE(fake.focus->WasCalled(mavik::IFocus::Zero.id));
        EXPECT_EQ(Read(fake.focus, mavik::IFocus::bLimits.id).toI4().valueOr(1), 0);
        const auto none = fake.Wheel("EF1")->CallsOf(mavik::IFiltersets::bSetByFilterID.id);
        EXPECT_EQ(none.size(), 1u);
        EXPECT_EQ(Text(none.at(0).args.at(0)), "None");
        for (const auto& collimator : fake.collimator)
            EXPECT_EQ(collimator->Puts(mavik::ICollim::dPosition.id),
                      std::vector<Variant>{Variant(0.0)});
        // The whole list of writes is compared, so exactly one write of 1.0 may have happened by
        // now. The write-back of 1.5 comes only after the procedure.
        EXPECT_EQ(fake.Amplifier(1)->Puts(mavik::IAmplifier::dGain.id),
                  std::vector<Variant>{Variant(1.0)});
        EXPECT_EQ(fake.Amplifier(1)->Puts(mavik::IAmplifier::dOffset.id),
                  std::vector<Variant>{Variant(0.1)});
        EXPECT_EQ(Number(Read(fake.Track(0), ostra::IOleTrack::SampleObservationTime.id)), 0.8e-6);
        EXPECT_EQ(self.SamplesPerLine(), 512);
        // The devices are moved last, after all checks of the set-up have read their values.
        MoveEverything(fake, 1);
        return true;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, ComPtr<IDispatch>(fake.root.get())), 1);
    ExpectRestored(fake, 1);
    // Here the amplifier accepts writes, so the gain of 3 must be back at 1.5.
    EXPECT_EQ(Number(Read(fake.Amplifier(1), mavik::IAmplifier::dGain.id)), 1.5);
    // Not cancelled: the pinhole stays where the procedure left it.
    EXPECT_EQ(Read(fake.Pinhole(1), P::lXPosition.id).toI4().valueOr(0), 200);
    EXPECT_EQ(Read(fake.Pinhole(1), P::lYPosition.id).toI4().valueOr(0), 201);
    EXPECT_TRUE(host.Warnings().empty());
}

TEST(TolvenScan, TheExtentsAreReadBeforeTheLineModeHidesThemAndWrittenBackOnceTheScanHasEnded) {
    RecordingHost host;
    FakeInstrument fake;
    // As the data server does, a recording in "Line" mode reports one line and one plane.
    for (platform::DispId id : {R::LinesPerPlane.id, R::PlanesPerVolume.id}) {
        // Each of the two handlers keeps its own copy, starting with 768 lines or 12 planes. The
        // lambda is mutable because a write replaces that copy.
        Variant stored = fake.recording->values[id];
        fake.recording->handlers[id] = [&fake, id, stored](auto args) mutable {
            // The same handler answers reads and writes, and the last recorded call tells which
            // one this is. A write is stored even while the mode is "Line"; only reads are masked.
            if (fake.recording->Calls().back().kind == platform::InvokeKind::PropertyPut) {
                stored = args.back().deref();
                return Variant();
            }
            // This makes the order of the set-up matter. If the extents were read after the switch
            // to "Line", the call would save 1 and write back 1 instead of 768 and 12.
            if (Text(fake.recording->values[R::ScanMode.id]) == "Line")
                return Variant(std::int32_t{1});
            return stored;
        };
    }
    // A halted scan takes three more looks to end.
    int looksLeft = 0;
    bool scanning = false;
    fake.root->handlers[ostra::IOstra::StartContinuousScan.id] = [&](auto) {
        scanning = true;
        return fake.root->Handle(fake.recordingDocument);
    };
    // Halt only starts the countdown, and the scan goes on reporting itself as running. Code that
    // writes back straight after Halt is caught by this.
    fake.scanController->handlers[mavik::IScanController::Halt.id] = [&](auto) {
        looksLeft = 3;
        return Variant();
    };
    fake.scanController->handlers[mavik::IScanController::IsScanning.id] = [&](auto) {
        // Looks before a halt change nothing, because looksLeft is 0. After it, the first look
        // leaves 2 and the second leaves 1, both still answering 1; the third reaches 0 and
        // answers 0.
        if (scanning && looksLeft > 0 && --looksLeft == 0)
            scanning = false;
        return Variant(static_cast<std::int16_t>(scanning ? 1 : 0));
    };
    std::size_t eventsBeforeEnd = 0;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    doc->SetProcedure([&](CTolvenDoc&) {
        // The set-up writes the scan mode too, so the search below must start from the events
        // recorded after this point.
        eventsBeforeEnd = fake.log->Events().size();
        return true;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, ComPtr<IDispatch>(fake.root.get())), 1);
    EXPECT_EQ(fake.recording->Puts(R::LinesPerPlane.id).back().toI4().valueOr(0), 768);
    EXPECT_EQ(fake.recording->Puts(R::PlanesPerVolume.id).back().toI4().valueOr(0), 12);
    // No write-back before the scan controller reported the end.
    const auto events = fake.log->Events();
    const std::string isScanning =
        "scanController." + std::to_string(mavik::IScanController::IsScanning.id);
    const std::string writeBack = "recording." + std::to_string(R::ScanMode.id);
    const auto from = events.begin() + static_cast<long>(eventsBeforeEnd);
    // Events are named by object and member id, so the first one for the scan mode after the mark
    // is taken as the start of the write-back.
    const auto firstWrite = std::find(from, events.end(), writeBack);
    // Three of the four looks are the countdown after the halt. A smaller count would mean that
    // settings were written before the scan controller had reported the end.
    EXPECT_EQ(std::count(from, firstWrite, isScanning), 4);
    EXPECT_FALSE(scanning);
}

TEST(TolvenScan, ACancelledAdjustmentPutsXAndYBack) {
    RecordingHost host;
    FakeInstrument fake;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    doc->SetProcedure([&](CTolvenDoc& self) {
        MoveEverything(fake, 1);
        // The cancel is what brings X and Y back to 125 and 126. In the test without it, the same
        // moves leave them at 200 and 201.
        self.CancelAdjust();
        return false;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, ComPtr<IDispatch>(fake.root.get())), 0);
    ExpectRestored(fake, 1);
    EXPECT_EQ(Read(fake.Pinhole(1), P::lXPosition.id).toI4().valueOr(0), 125);
    EXPECT_EQ(Read(fake.Pinhole(1), P::lYPosition.id).toI4().valueOr(0), 126);
}

TEST(TolvenScan, OnlyChannelOneMovesZAndOnlyBoundDevicesAreWritten) {
    RecordingHost host;
    FakeInstrument fake;
    // The collimator leaves the collection, but the fake still holds the object, so its empty call
    // list can be checked afterwards.
    fake.Remove(fake.collimators, "collimator2");
    // The wheel now answers that the filter does not exist, which forces the fallback to a
    // position.
    fake.Wheel("EF2")->values[mavik::IFiltersets::bExistsFilter.id] = Variant(std::int16_t{0});
    auto doc = platform::makeCom<CTolvenDoc>(host);
    doc->SetProcedure([&](CTolvenDoc&) {
        // Without a "None" filter the emission wheel goes to position 1.
        const auto moves = fake.Wheel("EF2")->CallsOf(mavik::IFiltersets::bSetByPosition.id);
        EXPECT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves.at(0).args.at(0).toI4().valueOr(0), 1);
        return true;
    });
    EXPECT_EQ(doc->AdjustPinhole(2, ComPtr<IDispatch>(fake.root.get())), 1);
    // For channel 2 the Z position must not be written at all, neither in the set-up nor in the
    // write-back.
    EXPECT_TRUE(fake.Pinhole(2)->Puts(P::lZPosition.id).empty());
    EXPECT_TRUE(fake.collimator[1]->Calls().empty());
    // The single write of 40 is the write-back. The set-up moves a collimator through dPosition,
    // which is a different property.
    EXPECT_EQ(fake.collimator[0]->Puts(mavik::ICollim::lValue.id),
              std::vector<Variant>{Variant(std::int32_t{40})});
    for (int other : {1, 3, 4}) {
        // An empty call list is stricter than a check for writes: the devices of the other
        // channels may not even be read.
        EXPECT_TRUE(fake.Pinhole(other)->Calls().empty()) << other;
        EXPECT_TRUE(fake.Amplifier(other)->Calls().empty()) << other;
    }
    EXPECT_TRUE(fake.Wheel("EF1")->Calls().empty());
}

TEST(TolvenScan, AScanThatCannotStartSkipsTheProcedureAndPutsEverythingBack) {
    RecordingHost host;
    FakeInstrument fake;
    // The start answers with a null object, which the call must take as a scan that did not start.
    fake.root->handlers[ostra::IOstra::StartContinuousScan.id] = [](auto) {
        return Variant(ComPtr<IDispatch>());
    };
    auto doc = platform::makeCom<CTolvenDoc>(host);
    bool procedureRan = false;
    doc->SetProcedure([&](CTolvenDoc&) { return procedureRan = true; });
    EXPECT_EQ(doc->AdjustPinhole(1, ComPtr<IDispatch>(fake.root.get())), 0);
    EXPECT_FALSE(procedureRan);
    // No scan ran, yet the mode, the zoom, the observation time and the gain must still hold their
    // starting values.
    EXPECT_EQ(Text(Read(fake.recording, R::ScanMode.id)), "Frame");
    EXPECT_EQ(Number(Read(fake.recording, R::ZoomX.id)), 1.5);
    EXPECT_EQ(Number(Read(fake.Track(0), ostra::IOleTrack::SampleObservationTime.id)), 2.56e-6);
    EXPECT_EQ(Number(Read(fake.Amplifier(1), mavik::IAmplifier::dGain.id)), 1.5);
    EXPECT_EQ(fake.log->liveHandles.load(), 0);
}

// The data server scans into the active window, which may hold a person's unsaved image: the
// adjustment opens a window of its own first, and without one it scans nothing.
TEST(TolvenScan, TheLineScanGoesIntoAWindowOfItsOwn) {
    RecordingHost host;
    FakeInstrument fake;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    doc->SetProcedure([](CTolvenDoc&) { return true; });
    EXPECT_EQ(doc->AdjustPinhole(1, ComPtr<IDispatch>(fake.root.get())), 1);
    const auto events = fake.log->Events();
    // Gives the position of the first event for a member of the root. An event that never happened
    // gives the size of the list, so the comparison below fails when no window was opened.
    const auto at = [&](platform::DispId id) {
        return std::find(events.begin(), events.end(), "root." + std::to_string(id)) -
               events.begin();
    };
    EXPECT_LT(at(ostra::IOstra::NewScanWindow.id), at(ostra::IOstra::StartContinuousScan.id));
}

TEST(TolvenScan, WithoutAWindowOfItsOwnNothingIsScanned) {
    RecordingHost host;
    FakeInstrument fake;
    // The request for a new window now yields no object.
    fake.root->objects[ostra::IOstra::NewScanWindow.id] = nullptr;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    bool procedureRan = false;
    doc->SetProcedure([&](CTolvenDoc&) { return procedureRan = true; });
    EXPECT_EQ(doc->AdjustPinhole(1, ComPtr<IDispatch>(fake.root.get())), 0);
    EXPECT_FALSE(procedureRan);
    // The call has to give up before the start: with no window of its own, the scan would go into
    // whichever window is active.
    EXPECT_FALSE(fake.root->WasCalled(ostra::IOstra::StartContinuousScan.id));
    EXPECT_EQ(Text(Read(fake.recording, R::ScanMode.id)), "Frame");
}

TEST(TolvenScan, AnyOtherFailureOfTheProcedureEndsTheCallTheSameWay) {
    RecordingHost host;
    FakeInstrument fake;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    // The return type must be written out. The body only throws, so it would be deduced as void,
    // which does not fit a procedure that returns bool.
    doc->SetProcedure([&](CTolvenDoc&) -> bool {
        MoveEverything(fake, 1);
        // This is not a DispatchException, so a handler for automation errors alone would let it
        // escape from AdjustPinhole and the settings check would never be reached.
        throw std::runtime_error("the procedure lost its way");
    });
    EXPECT_EQ(doc->AdjustPinhole(1, ComPtr<IDispatch>(fake.root.get())), 0);
    ExpectRestored(fake, 1);
    EXPECT_EQ(Number(Read(fake.Amplifier(1), mavik::IAmplifier::dGain.id)), 1.5);
}

TEST(TolvenScan, AnAutomationErrorInTheProcedureStillPutsBackEveryOtherSetting) {
    RecordingHost host;
    FakeInstrument fake;
    // The count is taken before the call so that a reference lost on the exception's way out shows
    // up at the end.
    const auto rootRefs = fake.root->refCount();
    auto doc = platform::makeCom<CTolvenDoc>(host);
    doc->SetProcedure([&](CTolvenDoc&) -> bool {
        MoveEverything(fake, 1);
        // The amplifier refuses from now on, its write-back included.
        fake.Amplifier(1)->raising.insert(mavik::IAmplifier::dGain.id);
        throw platform::DispatchException(platform::DISP_E_EXCEPTION, "Amplifier1 refuses",
                                          "IAmplifier.dGain");
    });
    EXPECT_EQ(doc->AdjustPinhole(1, ComPtr<IDispatch>(fake.root.get())), 0);
    // One refused write must not end the write-back. Even the offset of the same amplifier has to
    // be back at -0.2, since only its gain refuses.
    ExpectRestored(fake, 1);
    // The gain keeps the 3.0 from MoveEverything, which confirms that its write-back really was
    // refused.
    EXPECT_EQ(Number(Read(fake.Amplifier(1), mavik::IAmplifier::dGain.id)), 3.0);
    EXPECT_EQ(fake.root->refCount(), rootRefs);
    // The exception is reported only through the result 0; the user gets no warning, and the error
    // code stays at kNone.
    EXPECT_TRUE(host.Warnings().empty());
    EXPECT_EQ(doc->ErrorStatus(), error_status::kNone);
}

} // namespace
} // namespace tolven
