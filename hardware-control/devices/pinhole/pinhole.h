// One confocal pinhole: a size servo and x, y, z servos, stored positions per filter
// combination, diameters through a size table, and its Airy units and section thickness.
#pragma once

#include <hardware-control/devices/pinhole/light_path_devices.h>
#include <hardware-control/devices/pinhole/pinhole_ole.h>
#include <hardware-control/devices/pinhole/pinhole_size_table.h>

#include <hardware-control/core/roles/pinhole_role.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace mavik {

class CServoColl;

// The pinhole has no command set: every device action goes through its servos, and the
// filter sets and the objective it reads are found by name when they are needed, so the
// pinhole never keeps another family's object beyond a call.
//
// Diameters: without a size table the diameter is the size servo's position; with one, the
// diameter at size value v is table[v] + ("Minimum Size" - "Minimum Size Short").
//
// Stored positions: bin/<name>.pos below the program folder (PH1's file on a Veltan system),
// one line per filter code of the beam splitters in the light path (pinhole_position_file.h).
// Pinholes of the correlation unit (a name containing "FCS") keep no stored positions: they
// never move to one, always count as adjusted, and store only with complete filter sets.
//
// Threads: every operation runs on the caller's thread (the user-interface thread, or the
// correlation controller's); axis writes return at once and the servos' workers move.
class CPinhole : public CPinholeOle, public IPinholeRole {
public:
    // The value reads of an axis without servo.
    static constexpr std::int32_t kNoAxisValue = std::numeric_limits<std::int32_t>::max();

    enum class Axis { Size, X, Y, Z };

    CPinhole(std::int32_t hardwareType);

    void ReadFieldsData() override;
    bool Init() override;
    bool Reboot() override;

    bool IsBusy() override;
    bool IsDiameterBusy() override;
    bool MoveToStoredPosition() override;
    bool StoreCurrentPosition() override;
    double AiryUnits(std::int32_t wavelength, double diameter) override;
    double ZResolution(std::int32_t excitation, std::int32_t emission, double diameter) override;
    double ReadPinholeLens() override { return m_pinholeLensFocalLength; }
    double ReadScanLens() override { return m_scanLensFocalLength; }
    double ReadMinDiameter() override { return diameterAtLimit(false); }
    double ReadMaxDiameter() override { return diameterAtLimit(true); }
    bool WriteDiameter(double diameter) override;
    bool ReadDiameter(double& diameter) override;

    std::int32_t ReadMaxValue() override { return axisLimit(Axis::Size, true); }
    std::int32_t ReadMinValue() override { return axisLimit(Axis::Size, false); }
    bool WriteValue(std::int32_t value) override { return writeAxisValue(Axis::Size, value); }
    bool ReadValue(std::int32_t& value) override;
    std::int32_t ReadMaxXValue() override { return axisLimit(Axis::X, true); }
    std::int32_t ReadMinXValue() override { return axisLimit(Axis::X, false); }
    bool WriteXValue(std::int32_t value) override { return writeAxisValue(Axis::X, value); }
    bool ReadXValue(std::int32_t& value) override { return readAxisValue(Axis::X, value); }
    double ReadMaxXPosition() override { return axisPositionLimit(Axis::X, true); }
    double ReadMinXPosition() override { return axisPositionLimit(Axis::X, false); }
    bool WriteXPosition(double p) override { return writeAxisPosition(Axis::X, p); }
    bool ReadXPosition(double& p) override { return readAxisPosition(Axis::X, p); }
    std::int32_t ReadMaxYValue() override { return axisLimit(Axis::Y, true); }
    std::int32_t ReadMinYValue() override { return axisLimit(Axis::Y, false); }
    bool WriteYValue(std::int32_t value) override { return writeAxisValue(Axis::Y, value); }
    bool ReadYValue(std::int32_t& value) override { return readAxisValue(Axis::Y, value); }
    double ReadMaxYPosition() override { return axisPositionLimit(Axis::Y, true); }
    double ReadMinYPosition() override { return axisPositionLimit(Axis::Y, false); }
    bool WriteYPosition(double p) override { return writeAxisPosition(Axis::Y, p); }
    bool ReadYPosition(double& p) override { return readAxisPosition(Axis::Y, p); }
    std::int32_t ReadMaxZValue() override { return axisLimit(Axis::Z, true); }
    std::int32_t ReadMinZValue() override { return axisLimit(Axis::Z, false); }
    bool WriteZValue(std::int32_t value) override { return writeAxisValue(Axis::Z, value); }
    bool ReadZValue(std::int32_t& value) override { return readAxisValue(Axis::Z, value); }
    double ReadMaxZPosition() override { return axisPositionLimit(Axis::Z, true); }
    double ReadMinZPosition() override { return axisPositionLimit(Axis::Z, false); }
    bool WriteZPosition(double p) override { return writeAxisPosition(Axis::Z, p); }
    bool ReadZPosition(double& p) override { return readAxisPosition(Axis::Z, p); }
    bool IsPinholeAdjusted(const std::string& r1, const std::string& f1, const std::string& r2,
                           const std::string& f2, const std::string& r3, const std::string& f3,
                           const std::string& r4, const std::string& f4) override;

    std::string GetPublicName() const override { return m_veltan ? "PH1" : GetName(); }
    std::int32_t GetLastErrorCode() const override { return CKyrObject::GetLastErrorCode(); }

    // ---- beyond the family's operations ----
    double ReadCurrentDiameter();
    std::int32_t ReadSizeMaxValue() { return axisLimit(Axis::Size, true); }
    std::int32_t ReadSizeMinValue() { return axisLimit(Axis::Size, false); }
    std::int32_t ReadSizeTargetValue() { return axisValue(Axis::Size); }
    std::int32_t ReadXTargetValue() { return axisValue(Axis::X); }
    std::int32_t ReadYTargetValue() { return axisValue(Axis::Y); }
    std::int32_t ReadZTargetValue() { return axisValue(Axis::Z); }
    double ReadXServoPosition() { return servoPosition(Axis::X); }
    double ReadYServoPosition() { return servoPosition(Axis::Y); }
    double ReadZServoPosition() { return servoPosition(Axis::Z); }
    std::int32_t ReadChannel() const { return m_channel; }
    const std::string& GetEmissionFilterName() const { return m_emissionFilterSet; }
    double GetPinholeLensFocalLength() const { return m_pinholeLensFocalLength; }
    // The servo of an axis (the z servo for the collimators' pinhole correction); null without.
    platform::ComPtr<CServoColl> AxisServo(Axis axis) const;

    // The filter code of the beam splitters now in the light path.
    std::int32_t CurrentFilterCode();
    // The emission wavelength (nm) the pinhole's detection sees; 0 when it cannot be told.
    std::int32_t EmissionWavelength();
    // The mean wavelength (nm) of the laser lines now lighting the specimen; 0 without any.
    static std::int32_t MeanLaserWavelength();
    bool IsCorrelationPinhole() const;
    // bin/<name>.pos, relative to the program folder (or its copy in the user's data folder).
    std::filesystem::path StoredPositionPath() const;
    const PinholeSizeTable& GetSizeTable() const { return m_scale.table; }
    double GetSizeOffset() const { return m_scale.offset; }
    bool HasSizeTable() const { return m_scale.tableMode; }
    const PinholeDiameterScale& DiameterScale() const { return m_scale; }

private:
    const std::string& servoName(Axis axis) const;
    std::int32_t axisValue(Axis axis);
    bool readAxisValue(Axis axis, std::int32_t& value);
    bool writeAxisValue(Axis axis, std::int32_t value);
    std::int32_t axisLimit(Axis axis, bool largest);
    double axisPositionLimit(Axis axis, bool largest);
    bool writeAxisPosition(Axis axis, double position);
    bool readAxisPosition(Axis axis, double& position);
    double servoPosition(Axis axis);
    double diameterAtLimit(bool largest);
    bool axisIsBusy(Axis axis);
    // The optics of the current objective; false (reported with `missing`) without one.
    bool currentOptics(struct PinholeOptics& optics, const char* missing);
    DeviceHandle<IFilterSetRole> filterSet(const std::string& name) const;
    bool filtersComplete() const;
    bool readStoredPosition(std::int32_t code, struct StoredPinholePosition& position);
    // The pinhole whose file this one uses.
    std::string storedPositionOwner() const;

    bool m_veltan = false;
    bool m_firstInit = true;
    std::string m_sizeServo, m_xServo, m_yServo, m_zServo;
    std::string m_mainSplitter, m_secondSplitter1, m_secondSplitter2, m_emissionFilterSet;
    std::int32_t m_channel = 0;
    double m_pinholeLensFocalLength = 0.0;
    double m_scanLensFocalLength = 0.0;
    double m_minimumSize = 0.0;
    double m_minimumSizeShort = 0.0;
    PinholeDiameterScale m_scale;
};

} // namespace mavik
