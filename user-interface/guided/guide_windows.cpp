// A step window without a member the engine calls raises what a late-bound call would.
#include <user-interface/guided/guide_windows.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>

#include <string>

namespace kyr710 {
void NoSuchStepMember(const char* member) {
    throw platform::DispatchException(platform::DISP_E_UNKNOWNNAME,
                                      std::string("The step window has no member ") + member);
}

void IGuideStep::Update(const FullEvent& /*event*/) {
    NoSuchStepMember("Update");
}

void IGuideStep::CropSelect() {
    NoSuchStepMember("CropSelect");
}

void IGuideStep::CalculateNewLineScan() {
    NoSuchStepMember("CalculateNewLineScan");
}

void IGuideStep::CalculateNewCutLine() {
    NoSuchStepMember("CalculateNewCutLine");
}

void IGuideStep::CalculateNewZRange() {
    NoSuchStepMember("CalculateNewZRange");
}

void IGuideStep::StopEvent() {
    NoSuchStepMember("StopEvent");
}

} // namespace kyr710
