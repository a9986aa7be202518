// OstraDetectionChannel: one detection channel of a track (point detector and gains, amplifier,
// pinhole, emission filters, integrator, activity), and COstraDetectionChannel, its binding
// object. Gains of a stack's first and last image move together; with the fast track switch on
// filter, detector gain and pinhole diameter spread to the channel of the same name in every
// ordinary track; on a Veltan system the pinholes of a track move together. It computes the
// pinhole in Airy units and the axial resolution, and sets up a new channel from its name.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/ostra_object.h>
#include <automation/object-model/data-server-objects/recording_walk.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

inline constexpr const char* kPinholeDiameterEvent = "PinholeDiameter";
inline constexpr const char* kDetectionFilterEvent = "DetectionFilter";

class COstraDetectionChannel : public COstraItemHelper<OleDetectionChannelFace> {
public:
    COstraDetectionChannel() : COstraItemHelper("COstraDetectionChannel", "DetectionChannel") {}

    // Binds to the channel of `track` (which may be unbound: a channel that does not know its
    // track).
    bool Attach(std::shared_ptr<IKyrRoot> root, platform::ComPtr<platform::IDispatch> channel,
                TrackDriver track = {});
    const TrackDriver& Track() const { return m_track; }

    // The amplifier, and both images' amplifier gain or offset, written as they are.
    void SetAmplifier(const std::string& amplifier);
    void SetAmplifierGain(double gain);
    void SetAmplifierOffset(double offset);
    // Both images' detector gain, unchanged values written too; spread with the fast switch.
    void SetDetectorGain(double gain);
    // Spread with the fast switch; each change announced.
    void SetFilter1(const std::string& filter);
    bool SetFilter2(const std::string& filter);
    // Spread with the fast switch; each change announced and, on a Veltan system, applied to
    // every channel of the channel's track.
    void SetPinholeDiameter(double diameter);
    // The pinhole diameter of this channel alone (with the Veltan rule); whether it changed.
    bool ApplyPinholeDiameter(double diameter);

    // The emission wavelength in nm from the first filter (long pass: lower edge + 20, band
    // pass: its wavelength, short pass "KP": upper edge - 20); 0 when unknown.
    std::int32_t EmissionWavelength() const;
    // The mean wavelength of the track's active illumination channels, whole nm; 0 for none.
    static std::int32_t MeanExcitationWavelength(const std::shared_ptr<IKyrRoot>& root,
                                                 const TrackDriver& track);
    // The pinhole in Airy units: at the emission wavelength, else the track's mean excitation,
    // with `diameter` or (0) the channel's own; 0 without the hardware pinhole.
    double AiryUnits(const TrackDriver& track, double diameter) const;
    // The axial resolution from both wavelengths, with `diameter` when above 1, else the
    // channel's own; 0 without the hardware pinhole.
    double ZResolution(const TrackDriver& track, double diameter) const;

    // Sets up a channel just added and named: detector, gains, pinhole, integrator and filters
    // of its channel number from the hardware. False for a name without a channel number or a
    // point detector the hardware lacks.
    bool SetUpFromName(const TrackDriver& track);

private:
    bool ApplyFilter1(const std::string& filter);
    void WriteDetectorGain(double gain);
    // The channel of this name in every ordinary track, or this channel alone.
    template <class Fn>
    void ForThisChannel(Fn fn);

    TrackDriver m_track;
};

// The track's pinhole diameter on each of its detection channels; nothing for a ratio or a
// bleach track.
void SetAllPinholeDiameter(const std::shared_ptr<IKyrRoot>& root, const TrackDriver& track,
                           double diameter);

class OstraDetectionChannel : public COstraObject<OstraDetectionChannel, COstraDetectionChannel> {
public:
    static constexpr std::string_view kVariable = kMacroDetectionChannelVar;
    OstraDetectionChannel() : COstraObject("OstraDetectionChannel") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
