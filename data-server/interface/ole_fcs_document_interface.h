// IID_IOleFcsDocument: the dispatch interface of a correlation document (class FcsDocument), one
// row per member, shared by the serving class and its clients. The DISPID is the member's
// position.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

inline constexpr const char* kIOleFcsDocumentInterfaceName = "IID_IOleFcsDocument";
inline constexpr const char* kIOleFcsDocumentInterfaceId = "{1BB555C1-A283-11D2-A210-0000CB751FFC}";
inline constexpr const char* kFcsDocumentClassName = "FcsDocument";
inline constexpr const char* kFcsDocumentClassId = "{1BB555CC-A283-11D2-A210-0000CB751FFC}";

struct IOleFcsDocument {
    using V = platform::VarType;
    using Row = platform::MemberInfo;
    static constexpr auto M = platform::kMethod;

    // The measure parameters of the data set that holds the global correlation index; null
    // when there is none.
    static constexpr Row FcsMeasureParameters{
        1, "FcsMeasureParameters", M, V::Dispatch, {platform::param("Index", V::I4)}};
    // Closes the document with its windows; -1 once done.
    static constexpr Row CloseWindow{2, "CloseWindow", M, V::Bool};
};

inline constexpr std::array<const platform::MemberInfo*, 2> kIOleFcsDocumentRows{
    &IOleFcsDocument::FcsMeasureParameters,
    &IOleFcsDocument::CloseWindow,
};

} // namespace ostra
