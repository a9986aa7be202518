// The automation interface of the test server, shared by the server and its tests.
#pragma once

#include <platform/automation/member_info.h>

namespace platform::remote::testing {

inline constexpr const char* kDocumentProgId = "KyrRemoteTest.Document";
inline constexpr const char* kDocumentClassId = "{6A0D2C41-7E35-4B8F-9A51-3C2E8D4F1B07}";
inline constexpr const char* kApplicationProgId = "KyrRemoteTest.Application";
inline constexpr const char* kApplicationClassId = "{6A0D2C41-7E35-4B8F-9A51-3C2E8D4F1B08}";

struct ITestDocument {
    static constexpr MemberInfo lProcessId{1, "lProcessId", kPropertyGet, VarType::I4};
    static constexpr MemberInfo lLiveDocuments{2, "lLiveDocuments", kPropertyGet, VarType::I4};
    static constexpr MemberInfo vEcho{
        3, "vEcho", kMethod, VarType::Variant, {param("vValue", VarType::Variant)}};
    static constexpr MemberInfo FillOut{
        4,
        "FillOut",
        kMethod,
        VarType::Empty,
        {outParam("pvText", VarType::Variant), outParam("plNumber", VarType::I4)}};
    static constexpr MemberInfo oChild{5, "oChild", kPropertyGet, VarType::Dispatch};
    static constexpr MemberInfo bSetEventHandler{
        6, "bSetEventHandler", kMethod, VarType::I2, {param("pSink", VarType::Dispatch)}};
    static constexpr MemberInfo lCallSink{
        7, "lCallSink", kMethod, VarType::I4, {param("lCode", VarType::I4)}};
    static constexpr MemberInfo HangAfterSink{8, "HangAfterSink", kMethod, VarType::Empty};
};

struct ITestChild {
    static constexpr MemberInfo strName{1, "strName", kPropertyGet, VarType::Bstr};
    static constexpr MemberInfo lAdd{
        2, "lAdd", kMethod, VarType::I4, {param("lA", VarType::I4), param("lB", VarType::I4)}};
};

// The sink a client hands the server: OnEvent(lCode) returns a number.
struct ITestSink {
    static constexpr MemberInfo lOnEvent{
        1, "lOnEvent", kMethod, VarType::I4, {param("lCode", VarType::I4)}};
};

} // namespace platform::remote::testing
