// A small device family built with the family mechanism, as every real family is built.
#include "test_device_family.h"

#include <hardware-control/core/cmd_object.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/string_table.h>

namespace mavik::test_support {

platform::ComPtr<CKyrCollection> CTestDeviceColl::CreateItem(std::int32_t hardwareType) {
    switch (hardwareType) {
    case hwtype::kShutter:
    case hwtype::kSlider:
        return platform::makeCom<CTestDevice>(hardwareType);
    default:
        return nullptr;
    }
}

const platform::DispatchMap& CTestDeviceOle::dispatchMap() {
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kTestDeviceIds>(
        kTestDeviceInterface,
        platform::bind<ITestDevice::lValue>([](CTestDeviceColl& o) { return o.GetValue(); }));
    return map;
}

CTestDevice::CTestDevice(std::int32_t hardwareType) : CTestDeviceOle("CTestDevice") {
    m_hardwareType = hardwareType;
    ReadFieldsData();
}

void CTestDevice::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    std::string subAddress;
    ReadStringField(subAddress, "Control Subaddress");
    m_subAddress = CCmdObject::AnswerToLong(subAddress);
    ReadDoubleField(m_subBusDelay, column::kSubBusDelay);
    ReadLongField(m_value, "Value");
    ReadBoolField(m_calibrated, "Calibrated");
}

bool CTestDevice::Init() {
    ++m_initCount;
    SetStatus(ids::kStatusInaccessible);
    ILinkCollection* links = GetInterfaces();
    if (!links || !links->FindInterface(m_linkName)) {
        ReportError(m_linkName + ": Interface not found");
        SetLastErrorCode(eErrorCodeNoInterface);
        return false;
    }
    SetStatus(ids::kStatusConnected);
    return true;
}

} // namespace mavik::test_support
