// The dispatch interface of the memory block (cMemory), with the library's own DISPIDs in the
// type library's member order, and the enumeration eMemoryFlags with the Windows values.
#pragma once

#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>

namespace calivox {

struct IcMemory {
    using V = platform::VarType;
    static constexpr const char* kName = "_cMemory";
    static constexpr platform::MemberInfo Handle{1, "Handle", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Pointer{2, "Pointer", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Size{3, "Size", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo AllocateMemory{
        4,
        "AllocateMemory",
        platform::kMethod,
        V::Bool,
        {platform::param("lSize", V::I4), platform::param("dwFlags", V::I4)}};
    static constexpr platform::MemberInfo LockMemory{5, "LockMemory", platform::kMethod, V::Bool};
    static constexpr platform::MemberInfo UnlockMemory{6, "UnlockMemory", platform::kMethod,
                                                       V::Empty};
    static constexpr platform::MemberInfo FreeMemory{7, "FreeMemory", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo ReleaseDontFreeMemory{8, "ReleaseDontFreeMemory",
                                                                platform::kMethod, V::Empty};

    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &Handle,     &Pointer,      &Size,       &AllocateMemory,
        &LockMemory, &UnlockMemory, &FreeMemory, &ReleaseDontFreeMemory};
};

// eMemoryFlags, in the type library's order.
struct MemoryFlag {
    const char* name;
    std::int32_t value;
};
inline constexpr std::array<MemoryFlag, 17> kMemoryFlags{{
    {"GMEM_DDESHARE", 0x2000},
    {"GMEM_DISCARDABLE", 0x100},
    {"GMEM_DISCARDED", 0x4000},
    {"GMEM_INVALID_HANDLE", -32768},
    {"GMEM_FIXED", 0},
    {"GMEM_LOCKCOUNT", 0xFF},
    {"GMEM_MODIFY", 0x80},
    {"GMEM_MOVEABLE", 0x2},
    {"GMEM_NODISCARD", 0x20},
    {"GMEM_NOCOMPACT", 0x10},
    {"GMEM_NOT_BANKED", 0x1000},
    {"GMEM_LOWER", 0x1000},
    {"GMEM_NOTIFY", 0x4000},
    {"GMEM_SHARE", 0x2000},
    {"GMEM_VALID_FLAGS", 0x7F72},
    {"GMEM_ZEROINIT", 0x40},
    {"GPTR", 0x40},
}};
inline constexpr std::int32_t GMEM_MOVEABLE = 0x2;
inline constexpr std::int32_t GMEM_ZEROINIT = 0x40;

} // namespace calivox
