// The information window's figures of the scan set-up.
#include <data-server/recording/status_scan_setup_figures.h>

#include <data-server/acquisition/illumination_channel.h>
#include <data-server/acquisition/laser.h>
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/track.h>
#include <data-server/interface/pipes/pipes.h>

#include <string>

namespace ostra {

namespace {

// Copies the scan set-up into plain figures, so that the layout needs no access to the set-up
// itself. ReadScanSetupFigures holds the tree lock from start to end, and the two list helpers,
// which take no lock of their own, run inside it. ReadStatusRowsShown stands apart: it turns the
// option switches into row flags and does not touch the set-up.
constexpr std::int32_t kTwelveBitSampleType = 2;
constexpr std::int32_t kFirstMultiplexOrder = 1;

std::string Text(const CSafeString& text) {
    return std::string(text.View());
}

// Call with the tree lock held. The list is rebuilt from nothing; a missing collection leaves it
// empty and a missing laser is skipped. Lasers that are switched off are still listed, with their
// flag false.
void ReadLasers(COleRecording& setup, StatusFigures& figures) {
    figures.lasers.clear();
    COleLasers* lasers = setup.GetLasers();
    for (std::int32_t i = 0; lasers && i < lasers->GetCount(); ++i)
        if (const auto laser = lasers->At(i))
            figures.lasers.push_back(
                {Text(laser->m_idAvailableLaser), laser->m_power, laser->m_acquire != 0});
}

// Needs the tree lock as well. Clearing comes first, so that without a matching track no
// wavelengths of an earlier read remain.
void ReadWavelengths(COleRecording& setup, StatusFigures& figures) {
    figures.wavelengths.clear();
    const auto track = setup.FindTrackByMultiplexOrder(kFirstMultiplexOrder);
    COleIlluminationChannels* channels =
        track ? track->GetIlluminationChannelsCollection() : nullptr;
    for (std::int32_t i = 0; channels && i < channels->GetCount(); ++i)
        if (const auto channel = channels->At(i))
            figures.wavelengths.push_back(
                {channel->m_wavelength, channel->m_power, channel->m_acquire != 0});
}

} // namespace

StatusRowsShown ReadStatusRowsShown(COptionsPipe& options) {
    StatusRowsShown shown;
    shown.objective = options.GetScanInformationObjective();
    shown.pixelDepth = options.GetScanInformationPixelDepth();
    shown.stackSize = options.GetScanInformationStackSize();
    shown.scaling = options.GetScanInformationScaling();
    shown.scanTime = options.GetScanInformationScanTime();
    shown.laser = options.GetScanInformationLaser();
    shown.wavelength = options.GetScanInformationWavelength();
    shown.position = options.GetScanInformationPosition();
    shown.average = options.GetScanInformationAverage();
    shown.nextScan = options.GetScanInformationMemoryNextScan();
    shown.freeRam = options.GetScanInformationFreeRam();
    shown.freePageFile = options.GetScanInformationFreePageFile();
    shown.freeDisk = options.GetScanInformationFreeHarddisk();
    shown.memoryType = options.GetScanInformationMemoryType();
    return shown;
}

void ReadScanSetupFigures(COleRecording& setup, StatusFigures& figures) {
    CTreeLock lock(setup.GetTreeLockTarget());
    figures.objective = Text(setup.m_availableObjective);
    figures.grabSampleType = setup.GetGrabSampleType(0);
    figures.samples = setup.m_samplesPerLine;
    figures.lines = setup.m_linesPerPlane;
    // The frame shown takes the effective plane count, while the next scan below takes the stored
    // m_planesPerVolume.
    figures.planes = setup.GetEffectivePlanesPerVolume();
    figures.sampleSpacing = setup.m_sampleSpacing;
    figures.lineSpacing = setup.m_lineSpacing;
    figures.planeSpacing = setup.m_planeSpacing;
    ReadLasers(setup, figures);
    ReadWavelengths(setup, figures);
    figures.frameSum = setup.GetSamplingNumberMethod2();
    figures.frameAverage = setup.GetSamplingNumberMethodOther();
    figures.lineAverage = setup.GetSamplingNumberMode1();
    figures.scanMode = Text(setup.m_scanMode);

    NextScanSize& next = figures.nextScan;
    // Bytes for one pixel over all channels: two 12-bit channels and one 8-bit channel give 2 + 2
    // + 1 = 5. The reset matters because the loop adds to the field.
    next.bytesPerSample = 0;
    for (std::int32_t c = 0; c < setup.GetNumberOfChannels(); ++c)
        next.bytesPerSample += setup.GetDataChannelSampleType(c) == kTwelveBitSampleType ? 2 : 1;
    // Fitted sizes are used here, unlike the samples and lines set above.
    next.samples = setup.GetFittedSamplesPerLine();
    next.lines = setup.GetFittedLinesPerPlane();
    next.planes = setup.m_planesPerVolume;
    next.stacks = setup.m_stacksPerRecord;
}

} // namespace ostra
