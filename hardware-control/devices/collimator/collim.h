// One collimator: a lens on a servo that sets the divergence of a laser band, with a standard
// position and an optimal position computed for the objective, lines and detection filters.
#pragma once

#include <hardware-control/devices/collimator/collim_ole.h>
#include <hardware-control/devices/collimator/collimator_scan_setup.h>

#include <hardware-control/core/roles/collimator_role.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mavik {

class CServo;
class CServoColl;

// Start-up makes the standard position ("Default") the servo's position 0 and moves there.
// The optimal position is the mean, over every track of the current recording, every active
// channel and every excitation line in the collimator's band, of the line's focus shift
// against the light the channel detects; part of the first channel's shift may go to the z
// axis of pinhole PH1 (the pinhole correction).
//
// Threads: user-interface thread only; the servo's worker moves the lens.
class CCollim : public CCollimOle, public ICollimatorRole {
public:
    // Band codes of the optimisation, from the hardware type.
    enum Band : std::int32_t { eUltraviolet = 1, eVisible = 2, eInfrared = 3, eNearInfrared = 4 };
    static constexpr std::int32_t kChannels = 4;

    CCollim(std::int32_t hardwareType, std::shared_ptr<CollimatorFamilyData> data);

    void ReadFieldsData() override;
    bool Init() override;

    bool _bReboot() override;
    bool _bIsBusy() override;
    bool _GetbPosition(double& position) override;
    bool _GetbPosition(double position) override;
    bool _GetbValue(std::int32_t value) override;
    bool _GetbValue(std::int32_t& value) override;
    std::int32_t _lValueMax() override;
    std::int32_t _lValueMin() override;
    std::int32_t _lValueDef() override { return m_default; }
    void _lValueDef(std::int32_t v) override { m_default = v; }
    void _lValue(std::int32_t v) override;
    std::int32_t _lValue() override;
    double _dPosition() override;
    void _dPosition(double p) override;
    bool _bGoToOptimalPos(bool movePinhole) override;
    void _bOptimize(bool o) override { m_allowOptimal = o; }
    bool _bOptimize() override { return m_allowOptimal; }
    std::int32_t _lValueOpt() override;
    std::string _ServoName() override;

    double ReadServoMinPosition();
    double ReadServoMaxPosition();
    // "Default" becomes v in memory and in the collimator's row; then moves there.
    bool SetDefaultPosition(std::int32_t value) override;
    std::int32_t GetLastErrorCode() const override { return CKyrObject::GetLastErrorCode(); }

    // The optimal position for track `track` (-1: every track); 0.0 when it cannot be
    // computed or nothing contributes.
    double OptimalPosition(std::int32_t track);
    double GetPinholeCorrection() const { return m_pinholeCorrection; }
    std::int32_t GetBandCode() const { return m_bandCode; }
    std::int32_t GetBandLow() const { return m_bandLow; }
    std::int32_t GetBandHigh() const { return m_bandHigh; }
    const std::string& GetFileName() const { return m_fileName; }

private:
    struct Channel {
        bool active = false;
        std::int32_t lower = 0;
        std::int32_t upper = 0;
    };
    struct Track {
        std::vector<std::int32_t> wavelengths; // ascending
        Channel channels[kChannels];
    };

    platform::ComPtr<CServoColl> servo() const;
    CServo* concreteServo() const;
    void prepareOptimisation();
    // The per-track table of the current recording and the record of the current objective.
    bool buildTracks(std::vector<Track>& tracks, const CollimatorOptimisationRecord*& record);
    // The shift of line w for channel j (1 .. 4) with the band (lower, upper); empty when the
    // data do not cover it.
    std::optional<double> shift(const CollimatorOptimisationRecord& record, std::int32_t w,
                                std::int32_t channel, std::int32_t lower, std::int32_t upper);
    void warn(const std::string& text);

    std::shared_ptr<CollimatorFamilyData> m_data;
    std::string m_servoName;
    std::string m_fileName;
    double m_focalLength = 0.0;
    std::int32_t m_default = 0;
    bool m_firstInit = true;
    bool m_allowOptimal = false;

    std::int32_t m_bandCode = 0;
    std::int32_t m_bandLow = 0;
    std::int32_t m_bandHigh = 0;
    double m_optimalPosition = 0.0;
    std::int32_t m_optimalValue = 0;
    double m_pinholeCorrection = 0.0;
    double m_pinholeSum = 0.0;
    std::int32_t m_pinholeCount = 0;
};

} // namespace mavik
