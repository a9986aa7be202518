// The class "Irisett.Document" that the pinhole adjustment program serves when it is started
// with "-Automation" or "-Embedding": several instances, a dispatch interface without members.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace irisett {

inline constexpr const char* kIrisettDocumentProgId = "Irisett.Document";
inline constexpr const char* kIrisettDocumentName = "Irisett Document";
inline constexpr const char* kIrisettDocumentClassId = "{1822E9D5-1307-11D1-A536-02608CA84571}";

// No members.
struct IIrisett {
    static constexpr const char* kName = "IIrisett";
    static constexpr std::array<const platform::MemberInfo*, 0> kRows{};
};

} // namespace irisett
