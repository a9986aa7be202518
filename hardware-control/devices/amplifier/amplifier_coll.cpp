// The collection of the detector amplifiers.
#include <hardware-control/devices/amplifier/amplifier_coll.h>

#include <hardware-control/devices/amplifier/amplifier.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

CAmplifierColl::CAmplifierColl(const char* className)
    : CKyrCollection(className, "CAmplifierColl", kTable) {}

platform::ComPtr<CKyrCollection> CAmplifierColl::CreateItem(std::int32_t hardwareType) {
    if (hardwareType == hwtype::kAmplifier)
        return platform::makeCom<CAmplifier>();
    return nullptr;
}

bool CAmplifierColl::WriteGain(std::int32_t, double) {
    FamilyStub("WriteGain()");
    return false;
}

bool CAmplifierColl::WriteOffset(std::int32_t, double) {
    FamilyStub("WriteOffset()");
    return false;
}

bool CAmplifierColl::WriteGainCorrection(double) {
    FamilyStub("WriteGainCorrection()");
    return false;
}

double CAmplifierColl::ReadGain() {
    FamilyStub("ReadGain()");
    return 0.0;
}

double CAmplifierColl::ReadOffset() {
    FamilyStub("ReadOffset()");
    return 0.0;
}

std::int32_t CAmplifierColl::ReadChannelNo() {
    FamilyStub("ReadChannelNo()");
    return 0;
}

double CAmplifierColl::ReadMinGain() {
    FamilyStub("ReadMinGain()");
    return 0.0;
}

double CAmplifierColl::ReadMaxGain() {
    FamilyStub("ReadMaxGain()");
    return 0.0;
}

double CAmplifierColl::ReadMinOffset() {
    FamilyStub("ReadMinOffset()");
    return 0.0;
}

double CAmplifierColl::ReadMaxOffset() {
    FamilyStub("ReadMaxOffset()");
    return 0.0;
}

double CAmplifierColl::ReadGainCorrection() {
    FamilyStub("ReadGainCorrection()");
    return 0.0;
}

double CAmplifierColl::UpdateGain() {
    FamilyStub("UpdateGain()");
    return 0.0;
}

double CAmplifierColl::UpdateOffset() {
    FamilyStub("UpdateOffset()");
    return 0.0;
}

} // namespace mavik
