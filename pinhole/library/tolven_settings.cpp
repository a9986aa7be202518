// The hardware settings an adjustment changes: read before the scan, written back after it, and
// the release of every driver at the end of a call.
#include <pinhole/library/tolven_doc.h>

#include <pinhole/library/write_back_p.h>

#include <platform/sync/report.h>

namespace tolven {

namespace {

// The pixel time of the adjustment's scan: that of this speed for the first track.
constexpr std::int32_t kAdjustScanSpeed = 5;
constexpr std::int32_t kAdjustSpeedTrack = 0;

} // namespace

// Reads the settings of the devices that are bound into m_saved, from which
// RestoreHardwareSettings later writes them back. It has to run before PrepareScan, which changes
// the amplifier, the collimators, the zoom and, for some set-ups, the filter and the pinhole's Z;
// read later, the adjustment's own values would be saved as the user's.
void CTolvenDoc::SaveSettings() {
    using P = mavik::IPinhole;
    if (m_pPinhole.IsBound()) {
        m_saved.x = m_pPinhole.Call<P::lXPosition>();
        m_saved.y = m_pPinhole.Call<P::lYPosition>();
        // Z is kept for channel 1 alone, the one channel for which PrepareScan moves it.
        if (m_lChannel == 1)
            m_saved.z = m_pPinhole.Call<P::lZPosition>();
        m_saved.pinholeValue = m_pPinhole.Call<P::lValue>();
    }
    // The collimators are kept as lValue although PrepareScan moves them through dPosition. The
    // restore writes lValue too, so the number goes back to the property it came from.
    if (m_pCollimator1.IsBound())
        m_saved.collimator1 = m_pCollimator1.Call<mavik::ICollim::lValue>();
    if (m_pCollimator2.IsBound())
        m_saved.collimator2 = m_pCollimator2.Call<mavik::ICollim::lValue>();
    if (m_pAmplifier.IsBound()) {
        // PrepareScan sets the gain to 1.0 and the offset to 0.1, so both have to be kept.
        m_saved.amplifierGain = m_pAmplifier.Call<mavik::IAmplifier::dGain>();
        m_saved.amplifierOffset = m_pAmplifier.Call<mavik::IAmplifier::dOffset>();
    }
    // The wheel's position is kept, not a filter's name, so the way back is the same whether
    // PrepareScan chose "None" by its id or took position 1.
    if (m_pEmissionFilter.IsBound())
        m_saved.emissionPosition = m_pEmissionFilter.Call<mavik::IFiltersets::lGetPosition>();
    if (m_pDetector.IsBound())
        m_saved.detectorVoltage = m_pDetector.Call<mavik::IPhotoDetector::dVoltage>();
    if (m_pRecording.IsBound()) {
        // These have fields of their own beside zoomX and zoomY, which PrepareScan reads and
        // EndScan writes back, so neither restore depends on the other's values.
        m_saved.settingsZoomX = m_pRecording.Call<ostra::IOleRecording::ZoomX>();
        m_saved.settingsZoomY = m_pRecording.Call<ostra::IOleRecording::ZoomY>();
    }
    if (m_pTrack.IsBound()) {
        // The old time has to be read before the next statement replaces it. Should that change
        // fail, the old value is already held for the restore.
        m_saved.sampleTime = m_pTrack.Call<ostra::IOleTrack::SampleObservationTime>();
        // The time is not a constant: the scan controller works it out for the adjustment's speed
        // and track.
        m_pTrack.Put<ostra::IOleTrack::SampleObservationTime>(
            m_pScanController.Call<mavik::IScanController::CalculateSampleObservationTime>(
                kAdjustScanSpeed, kAdjustSpeedTrack));
    }
}

// Writes back what SaveSettings read, skipping a device that is not bound and a value that is not
// held. It belongs after EndScan, because the end of a scan that is still running would overwrite
// the recording's zoom. Each write is wrapped on its own and carries a name, and `mode` is handed
// to WriteBackOne with every one of them.
void CTolvenDoc::RestoreHardwareSettings(WriteBack mode) {
    using P = mavik::IPinhole;
    const bool each = mode == WriteBack::EachOnItsOwn;
    if (m_pPinhole.IsBound()) {
        if (m_saved.pinholeValue)
            internal::WriteBackOne(each, "the pinhole's value",
                                   [&] { m_pPinhole.Put<P::lValue>(*m_saved.pinholeValue); });
        // The procedure's X and Y stay unless the adjustment was cancelled.
        if (m_bCancel && m_saved.x)
            internal::WriteBackOne(each, "the pinhole's X",
                                   [&] { m_pPinhole.Put<P::lXPosition>(*m_saved.x); });
        // With a saved Y of 120 and an adjusted Y of 135, a finished adjustment leaves 135 and a
        // cancelled one writes 120.
        if (m_bCancel && m_saved.y)
            internal::WriteBackOne(each, "the pinhole's Y",
                                   [&] { m_pPinhole.Put<P::lYPosition>(*m_saved.y); });
        // This repeats the channel test of SaveSettings, so m_lChannel must stay the same between
        // the two calls.
        if (m_lChannel == 1 && m_saved.z)
            internal::WriteBackOne(each, "the pinhole's Z",
                                   [&] { m_pPinhole.Put<P::lZPosition>(*m_saved.z); });
    }
    if (m_pCollimator1.IsBound() && m_saved.collimator1)
        internal::WriteBackOne(each, "collimator 1", [&] {
            m_pCollimator1.Put<mavik::ICollim::lValue>(*m_saved.collimator1);
        });
    if (m_pCollimator2.IsBound() && m_saved.collimator2)
        internal::WriteBackOne(each, "collimator 2", [&] {
            m_pCollimator2.Put<mavik::ICollim::lValue>(*m_saved.collimator2);
        });
    if (m_pDetector.IsBound() && m_saved.detectorVoltage)
        internal::WriteBackOne(each, "the detector's voltage", [&] {
            m_pDetector.Put<mavik::IPhotoDetector::dVoltage>(*m_saved.detectorVoltage);
        });
    if (m_pAmplifier.IsBound()) {
        if (m_saved.amplifierGain)
            internal::WriteBackOne(each, "the amplifier's gain", [&] {
                m_pAmplifier.Put<mavik::IAmplifier::dGain>(*m_saved.amplifierGain);
            });
        if (m_saved.amplifierOffset)
            internal::WriteBackOne(each, "the amplifier's offset", [&] {
                m_pAmplifier.Put<mavik::IAmplifier::dOffset>(*m_saved.amplifierOffset);
            });
    }
    if (m_pEmissionFilter.IsBound() && m_saved.emissionPosition)
        internal::WriteBackOne(each, "the emission filter wheel", [&] {
            (void)m_pEmissionFilter.Call<mavik::IFiltersets::bSetByPosition>(
                *m_saved.emissionPosition);
        });
    if (m_pRecording.IsBound()) {
        if (m_saved.settingsZoomX)
            internal::WriteBackOne(each, "ZoomX", [&] {
                m_pRecording.Put<ostra::IOleRecording::ZoomX>(*m_saved.settingsZoomX);
            });
        if (m_saved.settingsZoomY)
            internal::WriteBackOne(each, "ZoomY", [&] {
                m_pRecording.Put<ostra::IOleRecording::ZoomY>(*m_saved.settingsZoomY);
            });
    }
    // SaveSettings changes the pixel time itself, so this write is needed even if no scan was
    // started.
    if (m_pTrack.IsBound() && m_saved.sampleTime)
        internal::WriteBackOne(each, "the track's pixel time", [&] {
            m_pTrack.Put<ostra::IOleTrack::SampleObservationTime>(*m_saved.sampleTime);
        });
}

// Lets go of the devices first and of the session root last. Call it after EndScan and
// RestoreHardwareSettings, since both write through these drivers and skip those that are not
// bound.
void CTolvenDoc::ReleaseDrivers() {
    m_pPinhole.ReleaseDispatch();
    m_pDetector.ReleaseDispatch();
    m_pFocus.ReleaseDispatch();
    m_pEmissionFilter.ReleaseDispatch();
    m_pAmplifier.ReleaseDispatch();
    m_pCollimator1.ReleaseDispatch();
    m_pCollimator2.ReleaseDispatch();
    m_pScanController.ReleaseDispatch();
    m_pTrack.ReleaseDispatch();
    m_pHardware.ReleaseDispatch();
    m_pRecordingDocument.ReleaseDispatch();
    m_pRecording.ReleaseDispatch();
    m_pMavik.ReleaseDispatch();
    // The document's own reference to the caller's session root.
    m_pOstra.ReleaseDispatch();
}

} // namespace tolven
