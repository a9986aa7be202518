// The dispatch interfaces of the keyed collection (_cColl), the bit array (_cBitArray) and the
// stop watch (_cStopWatch): one row per member, in interface order, with the type library's
// DISPIDs. Arguments the type library passes by reference arrive here by value: the members
// never write them back.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace calivox {

struct IcColl {
    using V = platform::VarType;
    static constexpr const char* kName = "_cColl";
    static constexpr platform::MemberInfo SetMemory{
        0x60030004,
        "SetMemory",
        platform::kMethod,
        V::Empty,
        {platform::param("numItms", V::I4), platform::optionalParam("allocChunk", V::I4, 0),
         platform::optionalParam("fillRatio", V::R4, 0.0)}};
    static constexpr platform::MemberInfo Clear{0x60030005, "Clear", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo Count{0x68030002, "Count", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Add{
        0x60030006,
        "Add",
        platform::kMethod,
        V::Empty,
        {platform::param("itm", V::Variant), platform::param("Key", V::Bstr),
         platform::optionalParam("Before", V::Variant),
         platform::optionalParam("After", V::Variant),
         platform::optionalParam("ignoreIfPresent", V::Bool, false)}};
    static constexpr platform::MemberInfo Item{
        0x60030007, "Item", platform::kMethod, V::Variant, {platform::param("Index", V::Variant)}};
    static constexpr platform::MemberInfo Remove{
        0x60030008,
        "Remove",
        platform::kMethod,
        V::Empty,
        {platform::param("Index", V::Variant),
         platform::optionalParam("IgnoreIfNotFound", V::Bool, false)}};
    static constexpr platform::MemberInfo NewEnum{-4, "NewEnum", platform::kMethod, V::Unknown};
    static constexpr platform::MemberInfo Exists{
        0x60030009, "Exists", platform::kMethod, V::Bool, {platform::param("Key", V::Variant)}};
    static constexpr platform::MemberInfo Index{
        0x6003000A, "Index", platform::kMethod, V::I4, {platform::param("Key", V::Bstr)}};
    static constexpr platform::MemberInfo Key{
        0x6003000B, "Key", platform::kMethod, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo Sorted{0x68030001, "Sorted", platform::kProperty,
                                                 V::Bool};
    static constexpr platform::MemberInfo HighKey{0x68030000, "HighKey", platform::kProperty,
                                                  V::Variant};

    static constexpr std::array<const platform::MemberInfo*, 12> kRows{
        &SetMemory, &Clear,  &Count, &Add, &Item,   &Remove,
        &NewEnum,   &Exists, &Index, &Key, &Sorted, &HighKey};
};

struct IcBitArray {
    using V = platform::VarType;
    static constexpr const char* kName = "_cBitArray";
    static constexpr platform::MemberInfo RedimArray{
        0x60030000, "RedimArray", platform::kMethod, V::Empty, {platform::param("cnt", V::I4)}};
    static constexpr platform::MemberInfo IsBitSet{
        0x60030001, "IsBitSet", platform::kMethod, V::Bool, {platform::param("idx", V::I4)}};
    static constexpr platform::MemberInfo SetBit{
        0x60030002,
        "SetBit",
        platform::kMethod,
        V::Empty,
        {platform::param("idx", V::I4), platform::param("v", V::Bool)}};
    static constexpr platform::MemberInfo FileRead{
        0x60030003, "FileRead", platform::kMethod, V::Empty, {platform::param("fNum", V::I2)}};
    static constexpr platform::MemberInfo FileWrite{
        0x60030004, "FileWrite", platform::kMethod, V::Empty, {platform::param("fNum", V::I2)}};

    static constexpr std::array<const platform::MemberInfo*, 5> kRows{
        &RedimArray, &IsBitSet, &SetBit, &FileRead, &FileWrite};
};

struct IcStopWatch {
    using V = platform::VarType;
    static constexpr const char* kName = "_cStopWatch";
    static constexpr platform::MemberInfo Start{0x60030004, "Start", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo StopTime{0x60030005, "StopTime", platform::kMethod,
                                                   V::I4};
    static constexpr platform::MemberInfo Reset{0x60030006, "Reset", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo Duration{0x68030002, "Duration", platform::kProperty,
                                                   V::I4};
    static constexpr platform::MemberInfo Elapsed{0x68030001, "Elapsed", platform::kPropertyGet,
                                                  V::Variant};
    static constexpr platform::MemberInfo Expired{0x68030000, "Expired", platform::kPropertyGet,
                                                  V::Variant};
    static constexpr platform::MemberInfo Pause{
        0x60030007, "Pause", platform::kMethod, V::Empty, {platform::param("ms", V::I4)}};

    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &Start, &StopTime, &Reset, &Duration, &Elapsed, &Expired, &Pause};
};

} // namespace calivox
