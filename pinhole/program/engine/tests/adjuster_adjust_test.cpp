// The engine object's adjustment of one beam-path channel entry on the in-process stand-in of
// both servers: the wheels the beam path prescribes, the emission filter, the main shutter's
// status word, what a stopped adjustment leaves (the entry stamped, nothing stored, the focus
// back from far away, the scan stopped and the focus limits back), and what a whole adjustment
// of the light model's spot leaves: the position stored once, and the remark.
#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/tests/fake_servers.h>
#include <pinhole/program/engine/tests/recording_report.h>

#include <hardware-control/dsp/pinhole_light_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace irisett {
namespace {

using platform::Variant;
using test_support::FakeSpec;
using FS = mavik::IFiltersets;

// Runs the engine object against fake devices and compares what it sent to them, what it reported
// and what it left in the channel entry. Make builds a new instrument and engine and takes the
// engine through AllocateBuffers, ConnectServers and CheckHardwareState before the scan is
// attached, so tests change the fakes only after it. Light reaches the engine through m_scan.make,
// which some tests replace by a mirror, a spot or a response that ignores the pinhole. The first
// test needs no instrument: it is a table of status words for the static shutter check.
TEST(MainShutter, EightWithoutFourFromTheThirdCharacterOnIsClosed) {
    // The number behind the first two characters is read as bits. 8 (1000), 9 (1001) and 24
    // (11000) have the 8 without the 4 and mean closed; 12 (1100) has both and means open. A word
    // with no number there is not closed.
    const struct {
        const char* answer;
        bool closed;
    } rows[] = {{"xx8", true}, {"xx12", false}, {"xx0", false}, {"ab", false},
                {"Cz9", true}, {"Cz 24", true}, {"xx", false}};
    for (const auto& row : rows)
        EXPECT_EQ(CPinholeAdjuster::MainShutterClosed(row.answer), row.closed) << row.answer;
}

// Make can run several times in one test. It replaces the instrument and the engine, while the
// report, the program values, the clock and the entry live on, so a loop that could inherit a set
// error flag resets m_program itself.
class AdjustTest : public ::testing::Test {
protected:
    void Make(FakeSpec spec = FakeSpec()) {
        m_instrument = std::make_unique<test_support::FakeInstrument>(spec);
        // Has to be in place before ConnectServers, so that an object the engine asks the binding
        // to create is this instrument's document and not the one of an earlier Make.
        m_binding.created_object = platform::ComPtr<platform::IDispatch>(m_instrument->ostra);
        m_engine = std::make_unique<CPinholeAdjuster>(m_report, m_program, m_binding, m_clock);
        ASSERT_TRUE(m_engine->AllocateBuffers());
        ASSERT_TRUE(m_engine->ConnectServers());
        ASSERT_TRUE(m_engine->CheckHardwareState());
        m_scan.clock = &m_clock;
        m_scan.Attach(*m_engine);
        // The answer stays "scanning" whatever the engine does, Halt included. That is why the
        // tests count the calls of Halt and don't ask the controller whether it has stopped.
        m_scan.controller->On(mavik::IScanController::IsScanning,
                              [](std::span<Variant>) { return Variant(std::int16_t{1}); });
        m_instrument->ostra->On(
            ostra::IOstra::StartInvisibleContinuousScan, [this](std::span<Variant>) {
                return Variant(platform::ComPtr<platform::IDispatch>(m_scan.document));
            });
        // Every wheel has "None" and the filters of the path, and selects what it is told.
        for (auto& [name, wheel] : m_instrument->devices) {
            // rfind with position 0 tests for a prefix: EF1, HT and NT1 pass, PH1 and Pmt1 are
            // skipped. FW1 has to match in full.
            if (name.rfind("EF", 0) != 0 && name.rfind("HT", 0) != 0 && name.rfind("NT", 0) != 0 &&
                name != "FW1")
                continue;
            wheel->Set(pinhole::FiltersetsFace::Common::strName, Variant(name));
            wheel->Set(FS::lGetPosition, Variant(std::int32_t{2}));
            // m_missing is read at every call, so a test can name the lacking filter after Make,
            // and clearing it brings the filter back. The name is denied on every wheel at once,
            // which matters for "None".
            wheel->On(FS::bExistsFilter, [this](std::span<Variant> a) {
                const std::string filter = a[0].deref().toString().valueOr("");
                return Variant(
                    std::int16_t{m_missing == filter ? std::int16_t{0} : std::int16_t{1}});
            });
            // The wheel keeps this handler, so the handler holds a plain pointer to it; a counted
            // one would make the wheel own itself and never be released. The chosen name is stored
            // so that reading the current filter afterwards gives what was set.
            wheel->On(FS::bSetByFilterID, [w = wheel.get()](std::span<Variant> a) {
                w->Set(FS::strGetCurrentFilterID, a[0].deref());
                return Variant(std::int16_t{1});
            });
        }
        // The model instrument has no NT3 wheel: its path uses none.
        m_report.splitters =
            std::array<std::string, 4>{"HFT 488", "Not Used", "NFT 635", "Not Used"};
        // Indices start at 0 while the messages count from 1: a failure on this entry is reported
        // for C1.
        m_entry.m_lChannel = 0;
        m_entry.m_lPathIndex = 0;
        // The key comes back as the first part of the entry's sort key, in front of the time in
        // seconds.
        m_entry.m_lKey = 1223;
    }
    // Counts selections by name only; a selection by position is a different member and doesn't
    // show here. The name has to be one of the fake's devices, because the entry found is
    // dereferenced at once.
    int Sets(const std::string& wheel) {
        return m_instrument->devices[wheel]->Calls(FS::bSetByFilterID,
                                                   platform::InvokeKind::Method);
    }

    test_support::RecordingReport m_report;
    ProgramState m_program;
    platform::ManualClock m_clock;
    std::unique_ptr<test_support::FakeInstrument> m_instrument;
    test_support::FakeBinding m_binding;
    test_support::FakeScan m_scan;
    std::unique_ptr<CPinholeAdjuster> m_engine;
    CChannelEntry m_entry;
    std::string m_missing;
};

TEST_F(AdjustTest, TheBeamPathsFiltersAreSetAndNotUsedLeavesItsWheel) {
    Make();
    ASSERT_TRUE(m_engine->SetBeamPath(m_entry));
    // The report's four splitter names belong to HT, NT1, NT2 and NT3 in that order, so "HFT 488"
    // lands on HT and "NFT 635" on NT2.
    EXPECT_EQ(m_instrument->devices["HT"]->Get(FS::strGetCurrentFilterID), Variant("HFT 488"));
    EXPECT_EQ(Sets("NT1"), 0) << "Not Used";
    EXPECT_EQ(m_report.filters[FilterText::NT1], "NT1 filter") << "its text refreshed";
    EXPECT_EQ(m_report.filters[FilterText::NT2], "NFT 635");
    EXPECT_EQ(m_report.filters[FilterText::EF], "None");
    EXPECT_EQ(m_report.plotMessages, std::vector<std::string>{"Switch to new channel ..."});
    EXPECT_EQ(m_report.plotHides, 1);
}

TEST_F(AdjustTest, OnATwoChannelSystemNt2IsTheMirrorAndNeverSet) {
    // The path still names "NFT 635" for NT2. With two channels the engine has to pass over that
    // name without looking on it as a failure, so the error flag stays clear.
    FakeSpec spec;
    spec.channels = 2;
    Make(spec);
    ASSERT_TRUE(m_engine->SetBeamPath(m_entry));
    EXPECT_EQ(Sets("NT2"), 0);
    EXPECT_EQ(m_report.filters[FilterText::NT2], "Mirror");
    EXPECT_FALSE(m_program.g_bError);
}

TEST_F(AdjustTest, AnEmissionFilterThatCannotBeClearedStopsTheChannel) {
    Make();
    // Denying "None" takes away the usual way to clear the emission wheel. The engine then tries
    // position 1 once, and as that doesn't help here either, it gives the channel up through the
    // stop flag.
    m_missing = "None";
    const auto& ef1 = m_instrument->devices["EF1"];
    EXPECT_FALSE(m_engine->SetBeamPath(m_entry));
    EXPECT_EQ(ef1->Calls(FS::bSetByPosition, platform::InvokeKind::Method), 1) << "position 1";
    EXPECT_TRUE(m_report.Has(LineList::Error, "Can't adjust C1 : can't set filter EF1", kMaroon));
    EXPECT_TRUE(m_engine->m_bStop);
    EXPECT_EQ(m_report.filters[FilterText::EF], "???");
}

TEST_F(AdjustTest, AFilterTheWheelLacksInvalidatesThePath) {
    Make();
    m_missing = "NFT 635";
    EXPECT_FALSE(m_engine->SetBeamPath(m_entry));
    EXPECT_TRUE(m_report.Has(LineList::Error,
                             "Can't adjust : for splitter NT2 filter NFT 635 not found in DB",
                             kMaroon));
    EXPECT_TRUE(m_report.Has(
        LineList::Error, "(Proper beam path entries in registry for this system DB ?)", kMaroon));
    EXPECT_TRUE(m_report.Has(LineList::Error, "(Correct registry or data base)", kMaroon));
    EXPECT_EQ(m_report.invalidated, std::vector<std::int32_t>{0});
    EXPECT_TRUE(m_engine->m_bStop);
}

TEST_F(AdjustTest, AClosedMainShutterIsToldAndNoFlagIsSet) {
    Make();
    m_instrument->canAnswer = "xx8";
    // The refusal leaves both flags clear, so the same engine can try again as soon as the shutter
    // is open, with no ClearStop in between.
    EXPECT_FALSE(m_engine->PrepareLightPath());
    EXPECT_TRUE(m_report.Has(LineList::Error, "Can't adjust : main shutter is closed", kRed));
    ASSERT_EQ(m_report.boxes.size(), 1u);
    EXPECT_EQ(m_report.boxes[0].rfind("Main Shutter is Closed.", 0), 0u);
    EXPECT_FALSE(m_program.g_bError);
    EXPECT_FALSE(m_engine->m_bStop);

    // 12 is 8 + 4, and the 4 makes the shutter count as open. Only now is the rest of the light
    // path checked: the mirror, the lamp and FW1.
    m_instrument->canAnswer = "xx12";
    EXPECT_TRUE(m_engine->PrepareLightPath());
    EXPECT_EQ(m_instrument->mirror->Get(mavik::IShutter::lValue), Variant(std::int32_t{3}));
    EXPECT_EQ(m_instrument->lamp->Get(mavik::ILamp::bOn), Variant(std::int16_t{0}));
    EXPECT_EQ(m_instrument->devices["FW1"]->Get(FS::strGetCurrentFilterID), Variant("None"));
}

TEST_F(AdjustTest, AStoppedAdjustmentStampsTheEntryStoresNothingAndPutsTheLimitsBack) {
    for (const double focus : {120.0, 40.0}) {
        SCOPED_TRACE(focus);
        Make();
        const auto& pinhole = m_instrument->devices["PH1"];
        pinhole->Set(mavik::IPinhole::lXPosition, Variant(std::int32_t{131}));
        pinhole->Set(mavik::IPinhole::lYPosition, Variant(std::int32_t{117}));
        m_instrument->focus->Set(mavik::IFocus::dPosition, Variant(focus));
        // Thirty years of 365 days are 946080000000 ms, too many for 32 bits, hence the LL. The
        // entry keeps whole seconds, 946080000, and its sort key becomes "1223 946080000".
        m_clock.setWallMilliseconds(86400000LL * 365 * 30);
        // The stop comes before the start, and Adjust must not clear it. The entry is stamped all
        // the same, with the servo positions found on the pinhole, 131 and 117.
        m_engine->Stop();
        EXPECT_FALSE(m_engine->Adjust(m_entry));
        EXPECT_EQ(m_entry.m_lX, 131);
        EXPECT_EQ(m_entry.m_lY, 117);
        EXPECT_EQ(m_entry.m_Time, static_cast<std::time_t>(86400LL * 365 * 30));
        EXPECT_EQ(m_entry.m_strSortKey, "1223 " + std::to_string(86400LL * 365 * 30));
        EXPECT_EQ(
            pinhole->Calls(mavik::IPinhole::bStoreCurrentPosition, platform::InvokeKind::Method),
            0);
        // A focus of 120 is beyond the 50 that a stopped adjustment tolerates and is driven back
        // to 0; 40 is within it and stays where it was.
        EXPECT_DOUBLE_EQ(m_instrument->focus->Get(mavik::IFocus::dPosition).toR8().valueOr(-1.0),
                         focus > 50.0 ? 0.0 : focus);
        EXPECT_EQ(m_instrument->focus->Get(mavik::IFocus::bLimits), Variant(std::int16_t{1}))
            << "as the drive had them";
        EXPECT_GE(
            m_scan.controller->Calls(mavik::IScanController::Halt, platform::InvokeKind::Method),
            1);
    }
}

TEST_F(AdjustTest, AFailedBeamPathStillStopsTheScanAndTheLimitsComeBackEveryTime) {
    Make();
    m_missing = "NFT 635";
    EXPECT_FALSE(m_engine->Adjust(m_entry));
    EXPECT_EQ(m_instrument->focus->Get(mavik::IFocus::bLimits), Variant(std::int16_t{1}));
    // The next start reads the limits as the drive has them again, never the engine's "off".
    m_engine->ClearStop();
    // The missing filter had set the stop flag as well as failing the path, so both the flag and
    // the filter have to be put right before the scan can start again.
    m_missing.clear();
    ASSERT_TRUE(m_engine->StartScan());
    EXPECT_EQ(m_instrument->focus->Get(mavik::IFocus::bLimits), Variant(std::int16_t{0}));
    // This second start has no stop before it, so the drive now reports the 0 that the engine set
    // itself. If the engine saved that value, StopScan would put back 0 and leave the limits off.
    ASSERT_TRUE(m_engine->StartScan());
    m_engine->StopScan();
    EXPECT_EQ(m_instrument->focus->Get(mavik::IFocus::bLimits), Variant(std::int16_t{1}));
}

TEST_F(AdjustTest, EveryWayOutOfARunningSequenceStopsTheScanAndPutsTheLimitsBack) {
    enum class Way { Stop, HangingFocus, ServerGone };
    for (const Way way : {Way::Stop, Way::HangingFocus, Way::ServerGone}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Two of the three ways set the error flag, and measuring loops end while it is set.
        // Without a fresh state the following way would end at once, long before its 200th line.
        m_program = ProgramState();
        Make();
        // The mirror's light, so that the sequence runs until it is ended.
        std::vector<test_support::FakePtr> filters;
        // Named variables and no literals, because the mirror's light looks at them again while
        // the scan runs. They have to live until Adjust has returned.
        const double mirror = 0.0;
        const bool uneven = false;
        test_support::PrepareMirror(*m_instrument, m_scan, mirror, uneven, filters);
        int reads = 0;
        // The capture copies the mirror's line source before the assignment replaces it, so the
        // wrapper can go on delivering its light. The event fires once, at the 200th line, when
        // the sequence is well under way.
        m_scan.make = [this, make = m_scan.make, &reads, way] {
            if (++reads == 200) {
                if (way == Way::Stop)
                    m_engine->Stop();
                else if (way == Way::HangingFocus)
                    m_instrument->focus->On(mavik::IFocus::bIsBusy, [](std::span<Variant>) {
                        return Variant(std::int16_t{1});
                    });
                else
                    m_instrument->devices["PH1"]->Fail(mavik::IPinhole::lXPosition,
                                                       platform::RPC_E_DISCONNECTED);
            }
            return make();
        };
        EXPECT_FALSE(m_engine->Adjust(m_entry));
        EXPECT_GE(reads, 200) << "ended while it ran";
        EXPECT_EQ(m_instrument->focus->Get(mavik::IFocus::bLimits), Variant(std::int16_t{1}));
        EXPECT_GE(
            m_scan.controller->Calls(mavik::IScanController::Halt, platform::InvokeKind::Method),
            1);
        EXPECT_EQ(m_instrument->devices["PH1"]->Calls(mavik::IPinhole::bStoreCurrentPosition,
                                                      platform::InvokeKind::Method),
                  0);
        // The two flags tell the endings apart: a stop by the user sets only m_bStop, while a
        // hanging focus or a lost server sets only g_bError.
        EXPECT_EQ(way == Way::Stop, static_cast<bool>(m_engine->m_bStop));
        EXPECT_EQ(way != Way::Stop, m_program.g_bError);
    }
}

// The light model's spot behind the fake's first pinhole: its servos, the diameter the engine
// sends in micrometres or in steps of 4 µm, the Airy units of that diameter, and the focus.
// `openGain` brightens the fully open pinhole, so that the final check's ratio fails.
class SpotLight {
public:
    // Has to be built after Make, since it hooks that instrument's PH1 and replaces the scan's
    // line source. The handlers keep this object's address, so it must outlive the adjustment.
    SpotLight(test_support::FakeInstrument& instrument, test_support::FakeScan& scan,
              double openGain = 1.0)
        : m_instrument(instrument), m_pinhole(instrument.devices["PH1"]) {
        // 250 steps of 4 µm are 1000 µm, the fully open pinhole. The servos start 6 steps in X and
        // 8 in Y away from the spot at 131, 117, so the engine has a real way to go.
        m_pinhole->Set(mavik::IPinhole::lValue, Variant(std::int32_t{250}));
        m_pinhole->Set(mavik::IPinhole::lXPosition, Variant(std::int32_t{125}));
        m_pinhole->Set(mavik::IPinhole::lYPosition, Variant(std::int32_t{125}));
        // The wavelength given here is remembered and also sets the Airy diameter of the lines
        // that follow. A diameter that is absent or not positive means the present one.
        m_pinhole->On(mavik::IPinhole::dAiryUnits, [this](std::span<Variant> a) {
            m_nm = a.empty() ? m_nm : a[0].deref().toI4().valueOr(m_nm);
            const double given = a.size() > 1 ? a[1].deref().toR8().valueOr(0.0) : 0.0;
            return Variant((given > 0.0 ? given : Diameter()) / AiryDiameter());
        });
        // The observer is shared by all fake objects, hence the test for this pinhole and this
        // member. It turns a diameter in micrometres into steps, so 100 µm become 25, and the line
        // source then sees the new opening.
        test_support::FakeObject::observer() =
            [pinhole = m_pinhole.get()](test_support::FakeObject& object, platform::DispId id,
                                        platform::InvokeKind kind, std::span<Variant> args) {
                if (&object == pinhole && kind == platform::InvokeKind::PropertyPut &&
                    id == mavik::IPinhole::dDiameter.id && !args.empty())
                    pinhole->Set(mavik::IPinhole::lValue,
                                 Variant(static_cast<std::int32_t>(
                                     std::lround(args.back().deref().toR8().valueOr(0.0) / 4.0))));
            };
        m_light.brightness = 0.6;
        m_light.centreX = 131.0;
        m_light.centreY = 117.0;
        m_light.focus = 6.0;
        scan.make = [this, openGain] {
            mavik::PinholeLightState state;
            state.diameter = Diameter();
            state.airyDiameter = AiryDiameter();
            state.x = Servo(mavik::IPinhole::lXPosition);
            state.y = Servo(mavik::IPinhole::lYPosition);
            state.focus = m_instrument.focus->Get(mavik::IFocus::dPosition).toR8().valueOr(0.0);
            state.gain =
                m_instrument.devices["Pmt1"]->Get(mavik::IPhotoDetector::dGain).toR8().valueOr(0.0);
            double sample = mavik::PinholeLineSample(m_light, state);
            // Applies to the open pinhole alone. With a factor of 2.5 a sample of 80 becomes 200,
            // while 120 is held at 255 so that it still fits the byte.
            if (Servo(mavik::IPinhole::lValue) >= 250)
                sample = std::min(255.0, sample * openGain);
            return std::vector<std::uint8_t>(512, static_cast<std::uint8_t>(std::lround(sample)));
        };
    }
    // The observer is static and would otherwise outlive this object with a pointer to its
    // pinhole.
    ~SpotLight() { test_support::FakeObject::observer() = nullptr; }
    SpotLight(const SpotLight&) = delete;
    SpotLight& operator=(const SpotLight&) = delete;

private:
    double Servo(const platform::MemberInfo& row) const {
        return static_cast<double>(m_pinhole->Get(row).toI4().valueOr(0));
    }
    double Diameter() const { return 4.0 * Servo(mavik::IPinhole::lValue); }
    // In micrometres, growing with the wavelength: 488 nm give about 66.2, so the open pinhole of
    // 1000 µm is about 15.1 Airy units.
    double AiryDiameter() const { return 1.22 * 111.11111111111113 * m_nm / 1000.0; }

    test_support::FakeInstrument& m_instrument;
    test_support::FakePtr m_pinhole;
    mavik::PinholeLightParameters m_light;
    std::int32_t m_nm = 488;
};

// What the adjustment leaves in the entry and the hardware program: a position stored only
// when the adjustment succeeded, "ok" for a passed check, and the failure remark for checks
// that failed twice only in maintenance mode.
TEST_F(AdjustTest, ASuccessStoresThePositionOnceAndFailedChecksAreRemarkedInMaintenanceOnly) {
    const struct {
        const char* name;
        double openGain; // 1: the check passes; 2.5: every check fails
        bool maintenance;
        const char* remark;
    } rows[] = {
        {"passed", 1.0, false, "ok"},
        {"failed checks", 2.5, false, "as before"},
        {"failed checks in maintenance mode", 2.5, true, "75% check failed (3 trials)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_program = ProgramState();
        Make();
        m_report.maintenance = row.maintenance;
        SpotLight light(*m_instrument, m_scan, row.openGain);
        // A value that Adjust never writes, so the second row can prove that the remark was left
        // untouched.
        m_entry.m_strRemark = "as before";
        // Failed checks don't fail the adjustment: the position is stored once in all three rows,
        // and only the remark and the intensity differ.
        EXPECT_TRUE(m_engine->Adjust(m_entry));
        EXPECT_FALSE(m_program.g_bError);
        EXPECT_FALSE(m_engine->m_bStop);
        EXPECT_EQ(m_entry.m_strRemark, row.remark);
        const auto& pinhole = m_instrument->devices["PH1"];
        EXPECT_EQ(
            pinhole->Calls(mavik::IPinhole::bStoreCurrentPosition, platform::InvokeKind::Method),
            1);
        EXPECT_EQ(m_entry.m_lX, pinhole->Get(mavik::IPinhole::lXPosition).toI4().valueOr(-1));
        EXPECT_EQ(m_entry.m_lY, pinhole->Get(mavik::IPinhole::lYPosition).toI4().valueOr(-1));
        // The brighter open pinhole pulls the intensity ratio below 0.5. The distance from the
        // spot, at most 2 steps per servo, is asked for only where the checks pass.
        if (row.openGain == 1.0) {
            EXPECT_GE(m_entry.m_dIntensity, 0.5);
            EXPECT_LE(std::abs(m_entry.m_lX - 131), 2);
            EXPECT_LE(std::abs(m_entry.m_lY - 117), 2);
        } else {
            EXPECT_LT(m_entry.m_dIntensity, 0.5);
        }
    }
}

// A sequence that gives up without the error flag or a stop (here: light that neither servo
// nor diameter changes, on a pinhole of no Airy units, so the tuning finds no maximum) keeps
// the position the hardware program had.
TEST_F(AdjustTest, AnAdjustmentThatGaveUpStoresNothing) {
    Make();
    m_scan.make = [this] {
        const double gain =
            m_instrument->devices["Pmt1"]->Get(mavik::IPhotoDetector::dGain).toR8().valueOr(0.0);
        const double focus = m_instrument->focus->Get(mavik::IFocus::dPosition).toR8().valueOr(0.0);
        // Only gain and focus count. At focus 0 the share is 0.5, so a gain of 200 gives 100; at
        // 40 it falls to about 0.25. The gain can be tuned and the focus has a best place, but
        // moving the pinhole changes nothing.
        const double share = 0.1 + 0.4 * std::exp(-std::pow(focus / 40.0, 2));
        return std::vector<std::uint8_t>(
            512, static_cast<std::uint8_t>(std::clamp(gain * share, 0.0, 255.0)));
    };
    EXPECT_FALSE(m_engine->Adjust(m_entry));
    // With both flags clear, the missing store can't be explained by an error or a stop; it has to
    // follow from the failed sequence itself.
    ASSERT_FALSE(m_program.g_bError);
    ASSERT_FALSE(m_engine->m_bStop);
    EXPECT_EQ(m_instrument->devices["PH1"]->Calls(mavik::IPinhole::bStoreCurrentPosition,
                                                  platform::InvokeKind::Method),
              0);
    EXPECT_EQ(m_instrument->focus->Get(mavik::IFocus::bLimits), Variant(std::int16_t{1}));
}

} // namespace
} // namespace irisett
