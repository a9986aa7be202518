// The information window's figures from a scan set-up and its rows from the options.
#include <data-server/recording/status_scan_setup_figures.h>

#include <data-server/acquisition/illumination_channel.h>
#include <data-server/acquisition/laser.h>
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/track.h>
#include <data-server/interface/pipes/pipes.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;

// The illumination channel `wavelength` at `power` of a new track of multiplex order `order`.
void AddTrack(COleRecording& setup, std::int32_t order, double wavelength, double power,
              bool acquire) {
    // A failed ASSERT leaves only this helper, not the test that called it. The callers therefore
    // wrap it in ASSERT_NO_FATAL_FAILURE, which stops the test before it goes on with a half-built
    // set-up.
    const auto track = platform::comCast<COleTrack>(setup.GetTracks()->AddNewUnbound());
    ASSERT_TRUE(track);
    track->m_multiplexOrder = order;
    const auto channel = platform::comCast<COleIlluminationChannel>(
        track->GetIlluminationChannelsCollection()->AddNewUnbound());
    ASSERT_TRUE(channel);
    channel->m_wavelength = wavelength;
    channel->m_power = power;
    // The set-up stores the switch as a number, while the figures hand it out as a bool.
    channel->m_acquire = acquire ? 1 : 0;
}

// The set-up is filled field by field and read in one call. Its values are chosen to differ from
// each other, for example 256 samples, 128 lines, 4 planes and 3 stacks, so a figure taken from
// the wrong field does not match.
TEST(StatusScanSetupFigures, TheSetUpGivesFrameLasersTheFirstTracksWavelengthsAndNextScan) {
    const ComPtr<COleRecording> setup = platform::makeCom<COleRecording>();
    ASSERT_TRUE(setup->m_availableObjective.Assign("Plan 10x"));
    ASSERT_TRUE(setup->m_scanMode.Assign("Stack"));
    setup->m_samplesPerLine = 256;
    setup->m_linesPerPlane = 128;
    setup->m_planesPerVolume = 4;
    setup->m_stacksPerRecord = 3;
    setup->m_sampleSpacing = 0.5;
    const auto laser = platform::comCast<COleLaser>(setup->GetLasers()->AddNewUnbound());
    ASSERT_TRUE(laser);
    ASSERT_TRUE(laser->m_idAvailableLaser.Assign("Argon"));
    laser->m_power = 25.0;
    laser->m_acquire = 1;
    // The track of order 2 is added first, so picking the first track in the collection would give
    // 633 instead of 488. Its channel is also the one that acquires, which shows that the order
    // selects the track and not the acquire switch.
    ASSERT_NO_FATAL_FAILURE(AddTrack(*setup, 2, 633.0, 10.0, true));
    ASSERT_NO_FATAL_FAILURE(AddTrack(*setup, 1, 488.0, 30.0, false));

    StatusFigures figures;
    ReadScanSetupFigures(*setup, figures);
    EXPECT_EQ(figures.objective, "Plan 10x");
    EXPECT_EQ(figures.samples, 256);
    EXPECT_EQ(figures.lines, 128);
    EXPECT_DOUBLE_EQ(figures.sampleSpacing, 0.5);
    EXPECT_EQ(figures.scanMode, "Stack");
    ASSERT_EQ(figures.lasers.size(), 1u);
    EXPECT_EQ(figures.lasers[0].name, "Argon");
    EXPECT_DOUBLE_EQ(figures.lasers[0].power, 25.0);
    EXPECT_TRUE(figures.lasers[0].acquire);
    // Only the track of multiplex order 1.
    ASSERT_EQ(figures.wavelengths.size(), 1u);
    EXPECT_DOUBLE_EQ(figures.wavelengths[0].wavelength, 488.0);
    EXPECT_DOUBLE_EQ(figures.wavelengths[0].power, 30.0);
    // A channel that does not acquire is still among the figures, with its switch off; the layout
    // needs it to write the "Off" row.
    EXPECT_FALSE(figures.wavelengths[0].acquire);
    // The next scan counts the stored planes and time points.
    EXPECT_EQ(figures.nextScan.planes, 4);
    EXPECT_EQ(figures.nextScan.stacks, 3);
}

TEST(StatusScanSetupFigures, WithoutATrackOfOrderOneThereAreNoWavelengths) {
    const ComPtr<COleRecording> setup = platform::makeCom<COleRecording>();
    ASSERT_NO_FATAL_FAILURE(AddTrack(*setup, 2, 633.0, 10.0, true));
    StatusFigures figures;
    // Figures can be reused from pass to pass, so reading has to replace the lists and not append
    // to them. An entry left standing here would show a wavelength that the present set-up does
    // not have.
    figures.wavelengths.push_back({1.0, 1.0, true}); // from an earlier pass
    ReadScanSetupFigures(*setup, figures);
    EXPECT_TRUE(figures.wavelengths.empty());
    EXPECT_TRUE(figures.lasers.empty());
}

// Options that switch on every other row.
class AlternateRows final : public COptionsPipe {
public:
    // Neighbouring options answer differently, so a row that reads the option next to its own gets
    // the wrong value and fails.
    bool GetScanInformationObjective() override { return true; }
    bool GetScanInformationPixelDepth() override { return false; }
    bool GetScanInformationStackSize() override { return true; }
    bool GetScanInformationScaling() override { return false; }
    bool GetScanInformationScanTime() override { return true; }
    bool GetScanInformationLaser() override { return false; }
    bool GetScanInformationWavelength() override { return true; }
    bool GetScanInformationPosition() override { return false; }
    bool GetScanInformationAverage() override { return true; }
    bool GetScanInformationFreeRam() override { return false; }
    bool GetScanInformationFreePageFile() override { return true; }
    bool GetScanInformationFreeHarddisk() override { return false; }
    bool GetScanInformationMemoryType() override { return true; }
    bool GetScanInformationMemoryNextScan() override { return false; }
};

TEST(StatusScanSetupFigures, EachRowFollowsItsOwnOption) {
    AlternateRows options;
    const StatusRowsShown s = ReadStatusRowsShown(options);
    // The flags are listed in the order of the getters above, which makes the expected values a
    // plain alternation from true to false. This is not the order in the window, where Next Scan
    // stands before RAM and not last.
    const bool shown[] = {s.objective,    s.pixelDepth, s.stackSize,  s.scaling, s.scanTime,
                          s.laser,        s.wavelength, s.position,   s.average, s.freeRam,
                          s.freePageFile, s.freeDisk,   s.memoryType, s.nextScan};
    // Needs as many entries as the array above, here 14, because the loop takes its bound from
    // that array alone.
    const bool expected[] = {true,  false, true,  false, true,  false, true,
                             false, true,  false, true,  false, true,  false};
    for (std::size_t i = 0; i < std::size(shown); ++i)
        EXPECT_EQ(shown[i], expected[i]) << "row " << i;
}

} // namespace
} // namespace ostra
