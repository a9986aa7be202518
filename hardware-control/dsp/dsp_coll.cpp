// The collection of the signal processors.
#include <hardware-control/dsp/dsp_coll.h>

#include <hardware-control/dsp/dsp.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

CDspColl::CDspColl(const char* className) : CKyrCollection(className, "CDspColl", kTable) {}

platform::ComPtr<CKyrCollection> CDspColl::CreateItem(std::int32_t hardwareType) {
    if (hardwareType == hwtype::kC40)
        return platform::makeCom<CDsp>();
    return nullptr;
}

bool CDspColl::Reboot() {
    FamilyStub("Reboot()");
    return false;
}

double CDspColl::SetScanSpeed(double) {
    FamilyStub("SetScanSpeed()");
    return 0.0;
}

double CDspColl::GetSampleObservationTime() {
    FamilyStub("GetSampleObservationTime()");
    return 0.0;
}

std::int32_t CDspColl::GetTotalPosPerLine() {
    FamilyStub("GetTotalPosPerLine()");
    return 1;
}

bool CDspColl::IsBiDirectional() {
    FamilyStub("IsBiDirectional()");
    return false;
}

bool CDspColl::SetBiDirShift(float, float) {
    FamilyStub("SetBiDirShift()");
    return false;
}

bool CDspColl::TestCmd(std::int32_t, std::int32_t) {
    FamilyStub("TestCmd()");
    return false;
}

double CDspColl::_GetSystemLoad() {
    FamilyStub("_GetSystemLoad()");
    return 0.0;
}

double CDspColl::_GetIQueueLoad() {
    FamilyStub("_GetIQueueLoad()");
    return 0.0;
}

double CDspColl::_GetOQueueLoad() {
    FamilyStub("_GetOQueueLoad()");
    return 0.0;
}

std::int32_t CDspColl::_GetUserADCValue() {
    FamilyStub("_GetUserADCValue()");
    return 0;
}

bool CDspColl::SetUserDac(std::int32_t) {
    FamilyStub("SetUserDac()");
    return false;
}

double CDspColl::GetPossiblePixelClock(double) {
    FamilyStub("GetPossiblePixelClock()");
    return 0.0;
}

double CDspColl::GetBidirectionalShiftCorrectionX() {
    FamilyStub("GetBidirectionalShiftCorrectionX()");
    return 0.0;
}

double CDspColl::GetBidirectionalShiftCorrectionY() {
    FamilyStub("GetBidirectionalShiftCorrectionY()");
    return 0.0;
}

bool CDspColl::SetTriggerOutSpecific(std::int32_t, float) {
    FamilyStub("SetTriggerOutSpecific()");
    return false;
}

double CDspColl::GetMeanPixelValue() {
    FamilyStub("GetMeanPixelValue()");
    return 0.0;
}

} // namespace mavik
