// The collection of the analogue output and input channels.
#include <hardware-control/devices/dac/dacs_coll.h>

#include <hardware-control/devices/dac/adc.h>
#include <hardware-control/devices/dac/dac_unipolar.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

namespace {
// The name the family's misuse reports carry.
constexpr const char* kReportClass = "CDacsColl";
} // namespace

CDACsColl::CDACsColl(const char* className) : CKyrCollection(className, kReportClass, kTable) {}

platform::ComPtr<CKyrCollection> CDACsColl::CreateItem(std::int32_t hardwareType) {
    switch (hardwareType) {
    case hwtype::kUnipolar:
        return platform::makeCom<CDACUnipolar>();
    case hwtype::kADC:
        return platform::makeCom<CADC>();
    default:
        return nullptr;
    }
}

bool CDACsColl::IsADC() const {
    return GetHardwareType() == hwtype::kADC;
}

double CDACsColl::ReadVoltage() {
    FamilyStub("ReadVoltage()");
    return 0.0;
}

bool CDACsColl::WriteVoltage(double) {
    FamilyStub("WriteVoltage()");
    return false;
}

double CDACsColl::ReadMaxVoltage() {
    FamilyStub("ReadMaxVoltage()");
    return 0.0;
}

double CDACsColl::ReadMinVoltage() {
    FamilyStub("ReadMinVoltage()");
    return 0.0;
}

std::int32_t CDACsColl::ReadMaxValue() {
    FamilyStub("ReadMaxValue()");
    return 0;
}

std::int32_t CDACsColl::ReadMinValue() {
    FamilyStub("ReadMinValue()");
    return 0;
}

bool CDACsColl::ValueOut(std::int32_t) {
    FamilyStub("ValueOut()");
    return false;
}

std::int32_t CDACsColl::ReadValue() {
    FamilyStub("ReadValue()");
    return 0;
}

std::int32_t CDACsColl::CalcValueFromVoltage(double) {
    FamilyStub("CalcValueFromVoltage()");
    return 0;
}

double CDACsColl::CalcVoltageFromValue(std::int32_t) {
    FamilyStub("CalcVoltageFromValue()");
    return 0.0;
}

CCmdDAC* CDACsColl::GetCommandSet() {
    FamilyStub("GetCommandSet()");
    return nullptr;
}

double CDACsColl::GetUpperLimit() {
    FamilyStub("GetUpperLimit()");
    return 0.0;
}

void CDACsColl::SetUpperLimit(double) {
    FamilyStub("SetUpperLimit()");
}

double CDACsColl::GetLowerLimit() {
    FamilyStub("GetLowerLimit()");
    return 0.0;
}

void CDACsColl::SetLowerLimit(double) {
    FamilyStub("SetLowerLimit()");
}

} // namespace mavik
