// The installed system as read from "Mavik System": name, database version, stand, scan unit,
// laser module, correlation unit, channels and lens focal lengths.
#pragma once

#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/kyr_root.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

// Read once when constructed (the root's current database must be open); afterwards only the
// correlation offsets change. Used on the user-interface thread; the queries may be asked from
// any thread once the boot is done, because nothing else changes.
class CSystemInfo : public CKyrObject, public ISystemInformation {
public:
    CSystemInfo();

    void ReadFieldsData() override;

    bool IsKyr() const override;
    bool IsFcs() const override;
    bool IsVeltan() const override;
    bool IsVeltanLaserModule() const override;
    bool IsFs() const override;
    bool IsQuintelo() const override;
    bool HasKyrAndFcs() const;
    bool IsKyrWithoutSidePort() const;
    bool HasSidePortSliders() const;
    bool IsTall() const;
    bool IsBrevanto() const;
    // A scanning head and a version name with "S" or "s".
    bool IsSidePort() const;
    // The system's name contains the text (case-sensitive).
    bool IsSystemVersion(std::string_view text) const;
    // a + b * 0.1 + c * 0.01 of the version name "a.b.c".
    double GetDbVersionNumber() const;
    // "y"/"Y" and "z"/"Z" select those axes, any other letter the x axis.
    double GetFcsCalibrationOffset(char axis) const;
    bool SetFcsCalibrationOffset(char axis, double value);
    // The firmware text of a unit ("Dsp", "C44", "Stand", ...), "Not implemented" otherwise.
    std::string GetFirmwareVersion(std::string_view unitName);

    const std::string& GetLaserModule() const { return m_laserModule; }
    const std::string& GetVersionName() const { return m_versionName; }
    const std::string& GetScanUnit() const { return m_scanUnit; }
    const std::string& GetStand() const { return m_stand; }
    const std::string& GetConfiguration() const { return m_configuration; }
    const std::string& GetFcsUnit() const { return m_fcsUnit; }
    std::int32_t GetChannels() const { return m_channels; }
    double GetPinholeLens() const { return m_pinholeLens; }
    double GetScanLens() const { return m_scanLens; }
    std::int32_t GetVersionInteger() const { return m_versionInteger; }
    CKyrObject* GetStatusSignal() const { return m_statusSignal.get(); }

protected:
    const platform::DispatchMap* AutomationMap() const override;

private:
    std::string linkFirmware(std::string_view linkName);
    void checkStandAgainstController();

    std::string m_laserModule;
    std::string m_versionName;
    std::string m_scanUnit;
    std::string m_stand;
    std::string m_configuration;
    std::int32_t m_channels = 0;
    std::string m_fcsUnit;
    platform::ComPtr<CKyrObject> m_statusSignal;
    double m_pinholeLens = 0.0;
    double m_scanLens = 0.0;
    std::int32_t m_versionInteger = 0;
    double m_fcsOffsetX = 0.0;
    double m_fcsOffsetY = 0.0;
    double m_fcsOffsetZ = 0.0;
};

} // namespace mavik
