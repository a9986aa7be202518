// CFcsDevice: the automation object FcsDevice (IID_IOleFcsDevice), the beam path of the
// correlation unit as the hardware control program has it configured: the two emission filter
// wheels, the main and the dichroic beam splitter, the two detection pinholes, the visible and
// the ultraviolet collimator and the laser lines; and the power of lasers by name. Clients fill
// their choice lists and check limits from it instead of talking to the hardware objects.
//
// The unit's parts are the hardware objects of fixed names (the constants below); the names are
// part of the contract and reach clients as they stand.
//
// States (member that makes the transition):
//   not initialised --the first of members 1-29 whose snapshot succeeds--> initialised
//   not initialised --a failed snapshot (reported once)--> not initialised (the next call tries
//     again from the start)
// Members 1-29 answer from the snapshot, which is never refreshed: a changed configuration is
// seen by a new object. Members 30-36 ask the hardware at every call. The snapshot and each of
// members 30-36 make a connection of their own to "Mavik.Document" and let it go before they
// return, so the object holds nothing of the hardware program between calls.
//
// Lifetime: the data server stays loaded while the object exists. User-interface thread only.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/fcs_filter_name_table.h>
#include <data-server/hardware/mavik_proxy.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

// One line of the hardware program's laser-line object, in its order.
struct FcsLaserLine {
    double wavelength = 0.0; // m
    CSafeString laserName;
};

// The limits of one detection pinhole: diameters in metres, positions in drive units.
struct FcsPinholeLimits {
    double minDiameter = 0.0;
    double maxDiameter = 0.0;
    std::int32_t minPositionX = 0;
    std::int32_t maxPositionX = 0;
    std::int32_t minPositionY = 0;
    std::int32_t maxPositionY = 0;
    std::int32_t minPositionZ = 0;
    std::int32_t maxPositionZ = 0;
};

struct FcsCollimatorLimits {
    bool present = false;
    std::int32_t minPosition = 0;
    std::int32_t maxPosition = 0;
};

class CFcsDevice final : public platform::DispatchObject<CFcsDevice> {
public:
    static constexpr const char* kMainBeamSplitter = "FCS_MBS";
    static constexpr const char* kEmissionFilter1 = "FCS_EF1";
    static constexpr const char* kDichroicSplitter = "FCS_DBS";
    static constexpr const char* kEmissionFilter2 = "FCS_EF2";
    static constexpr const char* kPinhole1 = "FCS_PH1";
    static constexpr const char* kPinhole2 = "FCS_PH2";
    static constexpr const char* kCollimatorVis = "FCS_COLL_VIS";
    static constexpr const char* kCollimatorUv = "FCS_COLL_UV";

    // Every connection comes from `createDocument` (by default CreateObject("Mavik.Document")).
    explicit CFcsDevice(MavikDocumentFactory createDocument = {});
    ~CFcsDevice() override;
    CFcsDevice(const CFcsDevice&) = delete;
    CFcsDevice& operator=(const CFcsDevice&) = delete;

    // How the device reaches the hardware control program; workers make their own clients
    // with it.
    const MavikDocumentFactory& DocumentFactory() const { return m_createDocument; }

    static const platform::DispatchMap& dispatchMap();

    bool IsInitialised() const { return m_initialised; }

    // ---- from the snapshot (members 1-29): empty results when it cannot be taken ----
    // 1, or 2 when the filter wheel FCS_DBS exists.
    std::int32_t GetNumberChannels();
    std::int32_t GetNumberEmissionFilters(std::int32_t channel);
    std::string GetEmissionFiltersetName(std::int32_t channel);
    std::string GetEmissionFilterName(std::int32_t channel, std::int32_t index);
    std::int32_t GetNumberBeamSplitters(std::int32_t beamSplitter);
    std::string GetPrimaryBeamSplitterName();
    // FCS_DBS, with one channel as well.
    std::string GetSecondaryBeamSplitterName();
    std::string GetBeamSplitterFilterName(std::int32_t beamSplitter, std::int32_t index);
    std::int32_t GetNumberAttenuators();
    double GetAttenuatorWavelength(std::int32_t attenuator);
    std::string GetLaserNameForAttenuator(std::int32_t attenuator);
    // The laser of the first line whose wavelength equals `wavelength` exactly.
    std::string GetLaserNameForWavelength(double wavelength);
    std::string GetPinholeName(std::int32_t channel);
    double GetPinholeMinimumDiameter(std::int32_t channel);
    double GetPinholeMaximumDiameter(std::int32_t channel);
    std::int32_t GetPinholeMinimumPositionX(std::int32_t channel);
    std::int32_t GetPinholeMaximumPositionX(std::int32_t channel);
    std::int32_t GetPinholeMinimumPositionY(std::int32_t channel);
    std::int32_t GetPinholeMaximumPositionY(std::int32_t channel);
    std::int32_t GetPinholeMinimumPositionZ(std::int32_t channel);
    std::int32_t GetPinholeMaximumPositionZ(std::int32_t channel);
    bool IsCollimatorVis();
    bool IsCollimatorUv();
    std::string GetCollimatorNameVis();
    std::string GetCollimatorNameUv();
    std::int32_t GetCollimatorMinimumPositionVis();
    std::int32_t GetCollimatorMaximumPositionVis();
    std::int32_t GetCollimatorMinimumPositionUv();
    std::int32_t GetCollimatorMaximumPositionUv();

    // The name queries of the other parts of the data server; each empties `name` first. A
    // channel's names: FALSE when the snapshot cannot be taken or the channel does not exist.
    bool GetEmissionFiltersetName(std::int32_t channel, CSafeString& name);
    bool GetPinholeName(std::int32_t channel, CSafeString& name);
    // A collimator's object name and display label: TRUE, empty when it is absent or the
    // snapshot cannot be taken.
    bool GetCollimatorNameVis(CSafeString& name);
    bool GetCollimatorNameUv(CSafeString& name);
    bool GetCollimatorLabelVis(CSafeString& label);
    bool GetCollimatorLabelUv(CSafeString& label);

    // ---- from the hardware at every call (members 30-36) ----
    // W; 0.0 when the laser cannot be reached.
    double GetMaximumLaserPower(std::string_view laserName);
    // Fraction of 1; 0.0 when the laser cannot be reached.
    double GetRelativeLaserPower(std::string_view laserName);
    // TRUE when the laser was reached and took the power; a power that is not finite is
    // refused.
    bool SetRelativeLaserPower(std::string_view laserName, double relativePower);
    // On or in standby.
    bool IsLaserOn(std::string_view laserName);
    // Without a message.
    bool IsLaserAvailable(std::string_view laserName);
    // The correlation controller's default position of the collimator; -1, without a message,
    // when the controller cannot be reached.
    std::int32_t GetCollimatorDefaultPositionVis();
    std::int32_t GetCollimatorDefaultPositionUv();

private:
    struct Snapshot {
        CFcsFilterNameTable emissionFilters; // row 0 FCS_EF1, row 1 FCS_EF2
        CFcsFilterNameTable beamSplitters;   // row 0 FCS_MBS, row 1 FCS_DBS
        std::vector<FcsLaserLine> laserLines;
        std::vector<FcsPinholeLimits> pinholes; // one per channel
        FcsCollimatorLimits collimatorVis;
        FcsCollimatorLimits collimatorUv;
        std::int32_t channels = 0;
    };
    // A connection and the object reached through it, released together.
    template <class Proxy>
    struct Reached {
        CMavikDriver document;
        Proxy object;
        explicit operator bool() const { return static_cast<bool>(object); }
    };

    // Takes the snapshot unless it is taken; FALSE (reported once) when it cannot be.
    bool EnsureSnapshot();
    void TakeSnapshot(Snapshot& snapshot) const;
    // The hardware tree over a new connection; throws the error that says which step failed.
    Reached<CMavikHardwareDriver> Connect() const;
    Reached<CMavikLaserDriver> ReachLaser(std::string_view laserName, bool quiet) const;
    std::int32_t CollimatorDefaultPosition(const char* collimator) const;
    const FcsPinholeLimits* PinholeOf(std::int32_t channel);
    // A field of a channel's pinhole limits; 0 outside the channels or without a snapshot.
    template <class T>
    T PinholeField(std::int32_t channel, T FcsPinholeLimits::*field);
    const FcsCollimatorLimits* CollimatorOf(bool ultraviolet);
    const FcsLaserLine* LineOf(std::int32_t attenuator);

    MavikDocumentFactory m_createDocument;
    Snapshot m_snapshot;
    bool m_initialised = false;
    CAppLock m_appLock; // a client holding the device keeps the data server loaded
};

} // namespace ostra
