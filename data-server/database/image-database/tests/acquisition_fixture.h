// Recordings built item by item for the tests of the recording information and the acquisition
// texts: tracks with their data, detection and illumination channels and beam splitters, all
// unbound.
#pragma once

#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/track.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace ostra::test_support {

// Each call adds to or changes the track and returns the builder, so calls chain. Gains writes to
// the detection channel that Channel added last, so it has to follow a Channel call; the other
// calls can come in any order.
class TrackBuilder {
public:
    explicit TrackBuilder(platform::ComPtr<COleTrack> track) : m_track(std::move(track)) {}

    // A data channel and a detection channel of the same name.
    TrackBuilder& Channel(const char* name, const char* filter = "", double pinhole = 1.0,
                          std::int32_t bits = 8) {
        // The data channel takes the same name as the detection channel added below, so the two
        // can be matched by name.
        Data(name, bits);
        auto detection = platform::comCast<COleDetectionChannel>(
            m_track->GetDetectionChannelsCollection()->AddNewUnbound());
        // The null check comes first in the condition, and the names are assigned as part of the
        // expectation itself.
        EXPECT_TRUE(detection && detection->m_name.Assign(name) &&
                    detection->m_idPotentialFilter.Assign(filter));
        detection->m_pinholeDiameter = pinhole;
        m_lastDetection = detection;
        return *this;
    }
    // Used alone, this gives a data channel without a detection channel. It leaves m_lastDetection
    // as it is, so a following Gains still applies to the last Channel.
    TrackBuilder& Data(const char* name, std::int32_t bits, bool acquire = true) {
        auto data = platform::comCast<COleDataChannel>(
            m_track->GetDataChannelsCollection()->AddNewUnbound());
        EXPECT_TRUE(data && data->m_name.Assign(name));
        data->m_bitsPerSample = bits;
        data->m_acquire = acquire ? 1 : 0;
        return *this;
    }
    // The first and last values belong to the two ends of an image series. Equal values give a
    // single number in the texts and different ones a range, as with 650 and 720 in "650 - 720".
    // The defaults make offset and amplifier gain constant.
    TrackBuilder& Gains(double detectorFirst, double detectorLast, double offsetFirst = 0.0,
                        double offsetLast = 0.0, double gainFirst = 1.0, double gainLast = 1.0) {
        m_lastDetection->m_detectorGainFirstImage = detectorFirst;
        m_lastDetection->m_detectorGainLastImage = detectorLast;
        m_lastDetection->m_amplifierOffsetFirstImage = offsetFirst;
        m_lastDetection->m_amplifierOffsetLastImage = offsetLast;
        m_lastDetection->m_amplifierGainFirstImage = gainFirst;
        m_lastDetection->m_amplifierGainLastImage = gainLast;
        return *this;
    }
    // The wavelength is in nanometres and the power in percent, as the laser text shows them. With
    // `acquire` false the line is still added, only marked as not acquiring.
    TrackBuilder& Laser(double wavelength, double power, bool acquire = true) {
        auto line = platform::comCast<COleIlluminationChannel>(
            m_track->GetIlluminationChannelsCollection()->AddNewUnbound());
        EXPECT_TRUE(line);
        line->m_wavelength = wavelength;
        line->m_power = power;
        line->m_acquire = acquire ? 1 : 0;
        return *this;
    }
    TrackBuilder& Splitter(const char* name, const char* filter) {
        auto splitter = platform::comCast<COleBeamSplitter>(
            m_track->GetBeamSplittersCollection()->AddNewUnbound());
        EXPECT_TRUE(splitter && splitter->m_name.Assign(name) &&
                    splitter->m_idPotentialFilter.Assign(filter));
        return *this;
    }
    // In seconds, while the text shows microseconds: 2.5e-6 reads as 2.50.
    TrackBuilder& PixelTime(double seconds) {
        m_track->m_sampleObservationTime = seconds;
        return *this;
    }
    TrackBuilder& Acquire(bool on) {
        m_track->m_acquire = on ? 1 : 0;
        return *this;
    }
    COleTrack& operator*() { return *m_track; }

private:
    platform::ComPtr<COleTrack> m_track;
    platform::ComPtr<COleDetectionChannel> m_lastDetection;
};

// A track of the recording with that multiplex order.
inline TrackBuilder AddTrack(COleRecording& recording, std::int32_t order) {
    auto track = platform::comCast<COleTrack>(recording.GetTracks()->AddNewUnbound());
    EXPECT_TRUE(track);
    track->m_multiplexOrder = order;
    return TrackBuilder(track);
}

// Disconnects the recording's tree at the end of a test.
struct ScratchRecording {
    platform::ComPtr<COleRecording> recording = platform::makeCom<COleRecording>();
    // The destructor body runs before the pointer member is released, so the recording still
    // exists when its tree is taken apart.
    ~ScratchRecording() { recording->Disconnect(); }
    COleRecording& operator*() { return *recording; }
    COleRecording* operator->() { return recording.get(); }
};

} // namespace ostra::test_support
