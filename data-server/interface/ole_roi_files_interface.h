// IID_IOleRoiFiles: the dispatch interface of a session's region list files object, one row per
// member, shared by the serving class and its clients. Its type-library name keeps the "IID_"
// prefix.
#pragma once

#include <platform/automation/member_info.h>

namespace ostra {

inline constexpr const char* kIOleRoiFilesInterfaceName = "IID_IOleRoiFiles";
inline constexpr const char* kRoiFilesClassName = "RoiFiles";

struct IOleRoiFiles {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo GetNumberFiles{1, "GetNumberFiles", M, V::I4};
    static constexpr platform::MemberInfo GetROIsName{
        2, "GetROIsName", M, V::Bstr, {platform::param("index", V::I4)}};
    static constexpr platform::MemberInfo LoadScanROI{
        3, "LoadScanROI", M, V::I2, {platform::param("index", V::I4)}};
    static constexpr platform::MemberInfo LoadBleachROI{
        4, "LoadBleachROI", M, V::I2, {platform::param("index", V::I4)}};
    static constexpr platform::MemberInfo Reload{5, "Reload", M, V::I2};
};

inline constexpr const platform::MemberInfo* kIOleRoiFilesRows[] = {
    &IOleRoiFiles::GetNumberFiles, &IOleRoiFiles::GetROIsName, &IOleRoiFiles::LoadScanROI,
    &IOleRoiFiles::LoadBleachROI,  &IOleRoiFiles::Reload,
};

} // namespace ostra
