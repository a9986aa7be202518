// The engine's connection, hardware state, attachment and shutdown on an in-process stand-in of
// both servers (fake_servers.h).
#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/tests/fake_servers.h>
#include <pinhole/program/engine/tests/recording_report.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

using platform::InvokeKind;
using platform::Variant;
using test_support::FakeInstrument;
using test_support::FakeSpec;
using test_support::RecordingReport;

constexpr std::int16_t kServerTrue = -1;

class ConnectionTest : public ::testing::Test {
protected:
    void Make(const FakeSpec& spec = FakeSpec()) {
        m_instrument = std::make_unique<FakeInstrument>(spec);
        m_binding.created_object = platform::ComPtr<platform::IDispatch>(m_instrument->ostra);
        m_engine = std::make_unique<CPinholeAdjuster>(m_report, m_program, m_binding);
        ASSERT_TRUE(m_engine->AllocateBuffers());
    }
    bool Connect(const FakeSpec& spec = FakeSpec()) {
        Make(spec);
        return m_engine->ConnectServers();
    }
    std::string Errors() const {
        std::string text;
        for (const auto& line : m_report.lines.lines)
            text += line.text + "\n";
        return text;
    }
    FakeInstrument& I() { return *m_instrument; }
    test_support::FakeObject& Track(std::size_t i) { return *I().tracks->items.at(i); }

    RecordingReport m_report;
    ProgramState m_program;
    test_support::FakeBinding m_binding;
    std::unique_ptr<FakeInstrument> m_instrument;
    std::unique_ptr<CPinholeAdjuster> m_engine;
};

TEST_F(ConnectionTest, AnOwnServerIsLoggedInBootedAndItsRecordingMadeAnAdjustmentScan) {
    ASSERT_TRUE(Connect()) << Errors();
    EXPECT_TRUE(m_engine->m_bOwnServer);
    EXPECT_EQ(m_binding.created, 1);
    EXPECT_EQ(I().ostra->Calls(ostra::IOstra::Login, InvokeKind::Method), 1);
    EXPECT_EQ(I().ostra->Calls(ostra::IOstra::BootHardware, InvokeKind::Method), 1);
    const auto& r = *I().recording;
    EXPECT_EQ(r.Get(ostra::IOleRecording::Name), Variant("AutoAdjust"));
    EXPECT_EQ(r.Get(ostra::IOleRecording::ScanMode), Variant("Line"));
    EXPECT_EQ(r.Get(ostra::IOleRecording::SamplesPerLine), Variant(std::int32_t{512}));
    EXPECT_EQ(r.Get(ostra::IOleRecording::LinesPerPlane), Variant(std::int32_t{1}));
    EXPECT_EQ(r.Get(ostra::IOleRecording::ZoomX), Variant(3.0));
    // The backup took the settings before they changed.
    EXPECT_EQ(I().backup->Get(ostra::IOleRecording::Name), Variant("User Scan"));
    EXPECT_EQ(I().backup->Get(ostra::IOleRecording::SamplesPerLine), Variant(std::int32_t{1024}));
    EXPECT_TRUE(m_report.Has(LineList::Protocol, "Device Type : KYR", kNavy));
    EXPECT_FALSE(m_program.g_bError);
}

TEST_F(ConnectionTest, ARunningInstanceIsAttachedWithoutLoginOrBoot) {
    Make();
    m_binding.running = platform::ComPtr<platform::IDispatch>(I().ostra);
    ASSERT_TRUE(m_engine->ConnectServers()) << Errors();
    EXPECT_FALSE(m_engine->m_bOwnServer);
    EXPECT_EQ(m_binding.created, 0);
    EXPECT_EQ(I().ostra->Calls(ostra::IOstra::Login, InvokeKind::Method), 0);
    EXPECT_EQ(I().ostra->Calls(ostra::IOstra::BootHardware, InvokeKind::Method), 0);
}

TEST_F(ConnectionTest, ConnectionFailuresNameTheirStep) {
    Make();
    m_binding.classId.reset();
    EXPECT_FALSE(m_engine->ConnectServers());
    EXPECT_TRUE(m_report.Has(LineList::Error,
                             "Can't adjust : 'Ostra.Document' in registry not found (Ostra is not "
                             "registered ?)",
                             kRed));
    EXPECT_TRUE(m_program.g_bError);

    Make();
    m_binding.classId = "{4D7EC780-DA4C-11CF-9F80-000092902EE9}";
    I().ostra->Fail(ostra::IOstra::BootHardware, platform::DISP_E_EXCEPTION);
    EXPECT_FALSE(m_engine->ConnectServers());
    EXPECT_TRUE(m_report.Has(LineList::Error, "Can't adjust : hardware boot failed", kRed));
}

TEST_F(ConnectionTest, TheAdjustmentTrackIsAddedAndTheAcquiringTracksAreRemembered) {
    FakeSpec spec;
    spec.tracksAcquiring = {true, false, true};
    ASSERT_TRUE(Connect(spec)) << Errors();
    EXPECT_EQ(m_program.g_strAcquiringTracks, "0|2|");
    ASSERT_EQ(I().tracks->items.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Track(i).Get(ostra::IOleTrack::Acquire), Variant(std::int16_t{0})) << i;
    auto& added = Track(3);
    EXPECT_EQ(added.Get(ostra::IOleTrack::Name), Variant("Irisett"));
    EXPECT_EQ(added.Get(ostra::IOleTrack::SamplingNumber), Variant(std::int32_t{8}));
    EXPECT_EQ(added.Get(ostra::IOleTrack::Acquire), Variant(std::int16_t{1}));
    EXPECT_EQ(added.Get(ostra::IOleTrack::IDAvailableCollimator1), Variant("BE Vis"));
    EXPECT_EQ(I().Collection(added, ostra::IOleTrack::DetectionChannels).items.size(), 4u);
    EXPECT_EQ(I().Collection(added, ostra::IOleTrack::BeamSplitters).items.size(), 4u);
    const auto& channel2 = *I().Collection(added, ostra::IOleTrack::DetectionChannels).items[1];
    EXPECT_EQ(channel2.Get(ostra::IOleDetectionChannel::IdAvailablePinhole), Variant("PH2"));
    EXPECT_EQ(channel2.Get(ostra::IOleDetectionChannel::IDPotentialFilter), Variant("EF2 filter"));
    // The model instrument has no NT3 wheel: that splitter stays empty, its driver without object.
    const auto& nt3 = *I().Collection(added, ostra::IOleTrack::BeamSplitters).items[3];
    EXPECT_EQ(nt3.Get(ostra::IOleBeamSplitter::Name), Variant(""));
    ASSERT_TRUE(m_engine->m_pSplitterWheels[3]);
    EXPECT_FALSE(m_engine->m_pSplitterWheels[3]->IsBound());
    EXPECT_EQ(m_engine->m_nCurrentChannel, 0);
}

TEST_F(ConnectionTest, AVeltanUnitAttachesTheOnePinholeForEveryChannel) {
    FakeSpec spec;
    spec.scanUnit = "VELTAN Head";
    ASSERT_TRUE(Connect(spec)) << Errors();
    EXPECT_TRUE(m_report.Has(LineList::Protocol, "Device Type : VELTAN", kNavy));
    const auto& channels = I().Collection(Track(2), ostra::IOleTrack::DetectionChannels).items;
    for (const auto& channel : channels)
        EXPECT_EQ(channel->Get(ostra::IOleDetectionChannel::IdAvailablePinhole), Variant("PH1"));
    for (const auto& pinhole : m_engine->m_pPinholes)
        EXPECT_EQ(pinhole->GetDispatch().get(), I().devices["PH1"].get());
}

TEST_F(ConnectionTest, ATwoChannelSystemHasNoNt2WheelAndShowsTheMirror) {
    FakeSpec spec;
    spec.channels = 2;
    ASSERT_TRUE(Connect(spec)) << Errors();
    EXPECT_FALSE(m_engine->m_pSplitterWheels[2]);
    EXPECT_EQ(m_report.filters[FilterText::NT2], "Mirror");
    EXPECT_EQ(m_report.filters[FilterText::HT], "HT filter");
    EXPECT_EQ(m_report.filters[FilterText::EF], "EF1 filter");
    EXPECT_FALSE(m_engine->m_pDetectors[2]);
}

TEST_F(ConnectionTest, LinesOfOneLaserShareItsDriverAndTheExcitationIsTheMostWantedLine) {
    FakeSpec spec;
    spec.lines = {{488, "Argon"}, {514, "Argon"}, {543, "Kryptonix"}, {633, "HeNe2"}};
    ASSERT_TRUE(Connect(spec)) << Errors();
    const auto& lines = m_engine->m_Lines;
    ASSERT_EQ(m_engine->m_nLines, 4);
    EXPECT_EQ(lines[0].pLaser, lines[1].pLaser);
    EXPECT_TRUE(lines[0].pOwnLaser);
    EXPECT_FALSE(lines[1].pOwnLaser);
    EXPECT_EQ(lines[0].strLaser, "Argon VIS");
    EXPECT_EQ(lines[2].strLaser, "Unknown");
    EXPECT_EQ(I().lasers["Argon"]->Puts(mavik::ILaser::dTotalPowerPerc), 1);
    EXPECT_EQ(m_engine->m_nExcitation, 633);
    EXPECT_EQ(m_engine->m_pCurrentLine, &lines[3]);
    EXPECT_EQ(I().lasers["HeNe2"]->Get(mavik::ILaser::lState), Variant(std::int32_t{1}));
    EXPECT_EQ(m_report.laserWavelength, 633);
    EXPECT_EQ(m_report.laserName, "HeNe Red");
    const auto& illuminations =
        I().Collection(Track(2), ostra::IOleTrack::IlluminationChannels).items;
    ASSERT_EQ(illuminations.size(), 4u);
    EXPECT_EQ(illuminations[0]->Get(ostra::IOleIlluminationChannel::Name), Variant("488"));
    EXPECT_EQ(illuminations[3]->Get(ostra::IOleIlluminationChannel::Acquire),
              Variant(std::int16_t{1}));
    EXPECT_EQ(illuminations[0]->Get(ostra::IOleIlluminationChannel::Acquire),
              Variant(std::int16_t{0}));

    struct Row {
        std::vector<test_support::FakeLaser> lines;
        std::int32_t excitation;
    };
    for (const Row& row : {Row{{{488, "Argon"}, {543, "HeNe1"}}, 543}, Row{{{488, "Argon"}}, 488},
                           Row{{{633, "HeNe2", "error"}, {488, "Argon"}}, 488}}) {
        m_report = RecordingReport();
        spec.lines = row.lines;
        ASSERT_TRUE(Connect(spec)) << Errors();
        EXPECT_EQ(m_engine->m_nExcitation, row.excitation);
    }
    spec.lines = {{458, "Argon"}, {405, "Diodix"}};
    EXPECT_FALSE(Connect(spec));
    EXPECT_TRUE(
        m_report.Has(LineList::Error, "Can't adjust : no excitation (laser or laser line)", kRed));
}

TEST_F(ConnectionTest, SelectingTheCurrentChannelChangesNothing) {
    ASSERT_TRUE(Connect()) << Errors();
    CChannelEntry entry;
    entry.m_lChannel = 1;
    ASSERT_TRUE(m_engine->SelectChannel(&entry));
    EXPECT_EQ(m_engine->m_pPinhole, m_engine->m_pPinholes[1].get());
    EXPECT_EQ(m_engine->m_nChannel, 1);
    m_engine->m_dMinGain = 42.0;
    ASSERT_TRUE(m_engine->SelectChannel(&entry));
    EXPECT_EQ(m_engine->m_dMinGain, 42.0);
}

TEST_F(ConnectionTest, TheHardwareStateTurnsTheObjectiveInAndWarnsOfMissingLight) {
    FakeSpec spec;
    spec.stand = "Brevanto FS";
    spec.objectiveStatus = "error";
    spec.lamps = false;
    ASSERT_TRUE(Connect(spec)) << Errors();
    ASSERT_TRUE(m_engine->CheckHardwareState()) << Errors();
    EXPECT_EQ(I().revolver->Calls(mavik::IObjRev::bSetByMagnification, InvokeKind::Method), 1);
    EXPECT_TRUE(m_report.Has(
        LineList::Error, "Warning : Halogen Lamp not available (light for user focusing)", kGrey));
    EXPECT_EQ(I().mirror->Get(mavik::IShutter::lValue), Variant(std::int32_t{2}));

    spec = FakeSpec();
    spec.tenfold = false;
    ASSERT_TRUE(Connect(spec)) << Errors();
    EXPECT_FALSE(m_engine->CheckHardwareState());
    EXPECT_TRUE(m_report.Has(LineList::Error,
                             "Can't adjust : no objective with magnification 10x found in database",
                             kRed));
    EXPECT_EQ(I().lamp->Get(mavik::ILamp::dIntensityPerc), Variant(100.0));

    spec = FakeSpec();
    spec.focusStatus = "inaccessible";
    ASSERT_TRUE(Connect(spec)) << Errors();
    EXPECT_FALSE(m_engine->CheckHardwareState());
    EXPECT_TRUE(m_engine->m_bStop);
    EXPECT_TRUE(m_report.Has(LineList::Error, "Can't adjust : focus not accessible", kRed));
}

TEST_F(ConnectionTest, ShutdownPutsBackLasersGainsAndTheRecordingEvenAfterAFailure) {
    FakeSpec spec;
    spec.tracksAcquiring = {true, false, true};
    Make(spec);
    m_binding.running = platform::ComPtr<platform::IDispatch>(I().ostra);
    ASSERT_TRUE(m_engine->ConnectServers()) << Errors();
    // The engine changed the detectors' gains and the lasers' power meanwhile.
    I().devices["Pmt1"]->Set(mavik::IPhotoDetector::dGain, Variant(900.0));
    ASSERT_EQ(I().lasers["HeNe2"]->Get(mavik::ILaser::dTotalPowerPerc), Variant(100.0));
    // The first restore fails: the others still run.
    I().lasers["HeNe2"]->Fail(mavik::ILaser::lState, platform::RPC_E_DISCONNECTED);
    m_engine->Shutdown();
    EXPECT_EQ(I().lasers["HeNe2"]->Get(mavik::ILaser::dTotalPowerPerc), Variant(35.0));
    EXPECT_EQ(I().lasers["Argon"]->Get(mavik::ILaser::dTotalPowerPerc), Variant(35.0));
    EXPECT_EQ(I().devices["Pmt1"]->Get(mavik::IPhotoDetector::dGain), Variant(650.0));
    // The user's recording is back: the adjustment track gone, tracks 0 and 2 acquiring.
    ASSERT_EQ(I().tracks->items.size(), 3u);
    EXPECT_NE(Track(0).Get(ostra::IOleTrack::Acquire), Variant(std::int16_t{0}));
    EXPECT_EQ(Track(1).Get(ostra::IOleTrack::Acquire), Variant(std::int16_t{0}));
    EXPECT_NE(Track(2).Get(ostra::IOleTrack::Acquire), Variant(std::int16_t{0}));
    EXPECT_EQ(I().recording->Get(ostra::IOleRecording::Name), Variant("User Scan"));
    EXPECT_EQ(I().ostra->Calls(ostra::IOstra::Logout, InvokeKind::Method), 0);
    EXPECT_FALSE(m_engine->m_pTrack);
}

TEST_F(ConnectionTest, AShutdownWithoutLaserLinesTouchesNoLaserAndLogsOutAnOwnServer) {
    Make();
    m_engine->Shutdown(); // nothing connected: nothing to put back
    ASSERT_TRUE(m_engine->ConnectServers()) << Errors();
    m_engine->m_nLines = -1;
    const int before = I().lasers["HeNe2"]->Puts(mavik::ILaser::lState);
    m_engine->Shutdown();
    EXPECT_EQ(I().lasers["HeNe2"]->Puts(mavik::ILaser::lState), before);
    EXPECT_EQ(I().ostra->Calls(ostra::IOstra::Logout, InvokeKind::Method), 1);
}

} // namespace
} // namespace irisett
