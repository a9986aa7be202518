// "Fluctor.Document": the automation document of the correlation method module, one row per
// member in dispatch-map order (the DISPID is the position), shared by the document and the
// automation server that creates it. The module has no type library: clients bind the members
// by name or by these DISPIDs. BOOL results are automation booleans.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace fluctor {

inline constexpr const char* kFcsDocProgId = "Fluctor.Document";
inline constexpr const char* kFcsDocClassId = "{7A91AE04-8926-11D2-81CB-00C04FA91430}";
inline constexpr const char* kIFcsDocInterfaceId = "{7A91AE02-8926-11D2-81CB-00C04FA91430}";
inline constexpr const char* kIFcsDocInterfaceName = "IFcsDoc";

struct IFcsDoc {
    using V = platform::VarType;
    using Row = platform::MemberInfo;
    static constexpr auto M = platform::kMethod;

    static constexpr Row MethodAdministration{1, "MethodAdministration", M, V::Bool};
    static constexpr Row Measure{2, "Measure", M, V::Bool};
    static constexpr Row MethodDevelopment{3, "MethodDevelopment", M, V::Bool};
    static constexpr Row Evaluate{4, "Evaluate", M, V::Bool};
    static constexpr Row Laser{5, "Laser", M, V::Bool};
    static constexpr Row Pinhole{6, "Pinhole", M, V::Bool};
    static constexpr Row Adjust{7, "Adjust", M, V::Bool};
    static constexpr Row Micro{8, "Micro", M, V::Bool};
    static constexpr Row BeamPath{9, "BeamPath", M, V::Bool};
    static constexpr Row SampleCarrier{10, "SampleCarrier", M, V::Bool};
    static constexpr Row Options{11, "Options", M, V::Bool};
    static constexpr Row SetKyrObject{
        12, "SetKyrObject", M, V::Bool, {platform::param("KyrObject", V::Dispatch)}};
    static constexpr Row SetEventHandler{
        13, "SetEventHandler", M, V::Empty, {platform::param("EventHandler", V::Dispatch)}};
    static constexpr Row ReleaseEventHandler{14, "ReleaseEventHandler", M, V::Empty};
    // The parameters of the event handler's ThrowEvent and ThrowObjectPropertyChanged, so that
    // the automation server forwards its own event calls unchanged.
    static constexpr Row ThrowEvent{
        15,
        "ThrowEvent",
        M,
        V::Empty,
        {platform::param("EventNr", V::I4), platform::param("Param", V::Variant)}};
    static constexpr Row ThrowPropertyEvent{
        16,
        "ThrowPropertyEvent",
        M,
        V::Empty,
        {platform::param("EventNr", V::I4), platform::param("ObjectName", V::Bstr),
         platform::param("PropertyNr", V::I4), platform::param("Param", V::Variant)}};
    static constexpr Row GetVersion{17, "GetVersion", M, V::Bstr};
    static constexpr Row HardwareSettings{18, "HardwareSettings", M, V::Bool};
};

inline constexpr std::array<const platform::MemberInfo*, 18> kIFcsDocRows{
    &IFcsDoc::MethodAdministration,
    &IFcsDoc::Measure,
    &IFcsDoc::MethodDevelopment,
    &IFcsDoc::Evaluate,
    &IFcsDoc::Laser,
    &IFcsDoc::Pinhole,
    &IFcsDoc::Adjust,
    &IFcsDoc::Micro,
    &IFcsDoc::BeamPath,
    &IFcsDoc::SampleCarrier,
    &IFcsDoc::Options,
    &IFcsDoc::SetKyrObject,
    &IFcsDoc::SetEventHandler,
    &IFcsDoc::ReleaseEventHandler,
    &IFcsDoc::ThrowEvent,
    &IFcsDoc::ThrowPropertyEvent,
    &IFcsDoc::GetVersion,
    &IFcsDoc::HardwareSettings,
};

// The document as a client calls it.
struct FcsDocFace {
    static constexpr const char* kName = kIFcsDocInterfaceName;
    static constexpr const auto& kRows = kIFcsDocRows;
};

} // namespace fluctor
