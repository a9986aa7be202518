// A small device family built with the family mechanism, as every real family is built.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/kyr_collection.h>

#include <cstdint>
#include <string>

namespace mavik::test_support {

// The family's interface: the common members at DISPIDs of its own, then one member of its own.
inline constexpr FamilyDispIds kTestDeviceIds{.lCount = 1,
                                              .bExists = 2,
                                              .pItem = 3,
                                              .bRebootAll = 4,
                                              .lGetLastErrorCode = 5,
                                              .HideErrorMessages = 6,
                                              .strName = 7,
                                              .strStatus = 8,
                                              .lStatus = 9,
                                              .strSummary = 10,
                                              .bReboot = 11};

struct ITestDevice {
    static constexpr platform::MemberInfo lValue{12, "lValue", platform::kMethod,
                                                 platform::VarType::I4};
};
inline constexpr auto kITestDeviceRows = FamilyRows<kTestDeviceIds, ITestDevice::lValue>::kRows;
inline constexpr FamilyInterface kTestDeviceInterface{nullptr, "ITestDevice", kITestDeviceRows};

// Collection: the table and the kinds it takes ("Shutter" and "Slider"); its own operation
// is a stub on the collection object.
class CTestDeviceColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Test Devices";
    explicit CTestDeviceColl(const char* className = "CTestDeviceColl")
        : CKyrCollection(className, "CTestDeviceColl", kTable) {}

    MAVIK_FAMILY_OPERATION(std::int32_t, GetValue, ())
    // Two outputs, which the misuse answer clears.
    MAVIK_FAMILY_OPERATION(bool, ReadPair, (std::int32_t & first, std::string& second), first,
                           second)

protected:
    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;
};

class CTestDeviceOle : public CTestDeviceColl {
public:
    using CTestDeviceColl::CTestDeviceColl;
    static const platform::DispatchMap& dispatchMap();

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// Item: reads its row, binds to its link by name, answers its value.
class CTestDevice : public CTestDeviceOle {
public:
    explicit CTestDevice(std::int32_t hardwareType);

    void ReadFieldsData() override;
    bool Init() override;
    bool Reboot() override { return RebootFromRow(); }
    std::int32_t GetValue() override { return m_value; }

    std::int32_t GetSubAddress() const { return m_subAddress; }
    bool GetCalibrated() const { return m_calibrated; }
    std::int32_t GetInitCount() const { return m_initCount; }

private:
    std::int32_t m_value = 0;
    std::int32_t m_subAddress = 0;
    bool m_calibrated = false;
    std::int32_t m_initCount = 0;
};

} // namespace mavik::test_support
