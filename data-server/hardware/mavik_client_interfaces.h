// The interfaces of the hardware control program that the data server calls and whose rows the
// hardware control program does not publish in hardware-control/interface: only the members the
// data server uses, with the DISPIDs, kinds and types both sides keep. The agreement tests
// compare them with a running server.
#pragma once

#include <platform/automation/member_info.h>

namespace ostra {

namespace client_rows {
using V = platform::VarType;
inline constexpr auto M = platform::kMethod;
inline constexpr auto Get = platform::kPropertyGet;
inline constexpr auto Put = platform::kPropertyPut;
using platform::outParam;
using platform::param;
// A collection's item by name or position.
inline constexpr platform::ParamInfo kNameOrPosition = platform::variantAsPassed("NameOrPosition");
} // namespace client_rows

struct IFiltersets {
    static constexpr platform::MemberInfo bExists{
        2,
        "bExists",
        client_rows::M,
        client_rows::V::I2,
        {client_rows::param("strName", client_rows::V::Bstr)}};
    static constexpr platform::MemberInfo pItem{
        3, "pItem", client_rows::M, client_rows::V::Dispatch, {client_rows::kNameOrPosition}};
    static constexpr platform::MemberInfo pFilterByPosition{
        24,
        "pFilterByPosition",
        client_rows::M,
        client_rows::V::Dispatch,
        {client_rows::param("lPosition", client_rows::V::I4)}};
};

struct IFilter {
    static constexpr platform::MemberInfo strName{1, "strName", client_rows::M,
                                                  client_rows::V::Bstr};
};

struct IObjRev {
    static constexpr platform::MemberInfo pItem{
        3, "pItem", client_rows::M, client_rows::V::Dispatch, {client_rows::kNameOrPosition}};
    static constexpr platform::MemberInfo pCurrentObjective{20, "pCurrentObjective", client_rows::M,
                                                            client_rows::V::Dispatch};
};

struct IObjective {
    static constexpr platform::MemberInfo dMagnification{3, "dMagnification", client_rows::M,
                                                         client_rows::V::R8};
};

struct IFocus {
    static constexpr platform::MemberInfo dPosition{1, "dPosition", client_rows::Get,
                                                    client_rows::V::R8};
    static constexpr platform::MemberInfo pItem{
        11, "pItem", client_rows::M, client_rows::V::Dispatch, {client_rows::kNameOrPosition}};
};

struct ICollim {
    static constexpr platform::MemberInfo pItem{
        6, "pItem", client_rows::M, client_rows::V::Dispatch, {client_rows::kNameOrPosition}};
    static constexpr platform::MemberInfo lMaxValue{17, "lMaxValue", client_rows::M,
                                                    client_rows::V::I4};
    static constexpr platform::MemberInfo lMinValue{18, "lMinValue", client_rows::M,
                                                    client_rows::V::I4};
};

struct IPinhole {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo pItem{
        8, "pItem", M, V::Dispatch, {client_rows::kNameOrPosition}};
    static constexpr platform::MemberInfo dMaxDiameter{19, "dMaxDiameter", M, V::R8};
    static constexpr platform::MemberInfo dMinDiameter{20, "dMinDiameter", M, V::R8};
    static constexpr platform::MemberInfo lMaxXPosition{21, "lMaxXPosition", M, V::I4};
    static constexpr platform::MemberInfo lMinXPosition{22, "lMinXPosition", M, V::I4};
    static constexpr platform::MemberInfo lMaxYPosition{23, "lMaxYPosition", M, V::I4};
    static constexpr platform::MemberInfo lMinYPosition{24, "lMinYPosition", M, V::I4};
    static constexpr platform::MemberInfo lMaxZPosition{25, "lMaxZPosition", M, V::I4};
    static constexpr platform::MemberInfo lMinZPosition{26, "lMinZPosition", M, V::I4};
};

struct IStage {
    static constexpr platform::MemberInfo pItem{
        5, "pItem", client_rows::M, client_rows::V::Dispatch, {client_rows::kNameOrPosition}};
    static constexpr platform::MemberInfo ReadPosition{
        13,
        "ReadPosition",
        client_rows::M,
        client_rows::V::Empty,
        {client_rows::outParam("pdX", client_rows::V::R8),
         client_rows::outParam("pdY", client_rows::V::R8)}};
};

struct ILaserLines {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lCount{1, "lCount", client_rows::M, V::I4};
    static constexpr platform::MemberInfo bLineInfo{
        2,
        "bLineInfo",
        client_rows::M,
        V::I2,
        {client_rows::param("lIndex", V::I4), client_rows::outParam("plWavelength", V::I4),
         client_rows::outParam("pdPower", V::R8), client_rows::outParam("pbActive", V::I2),
         client_rows::outParam("pstrLaser", V::Bstr)}};
};

struct ILaser {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lState{2, "lState", client_rows::Get, V::I4};
    static constexpr platform::MemberInfo dTotalPowerPerc{3, "dTotalPowerPerc", client_rows::Get,
                                                          V::R8};
    static constexpr platform::MemberInfo bExists{
        8, "bExists", client_rows::M, V::I2, {client_rows::param("strName", V::Bstr)}};
    static constexpr platform::MemberInfo pItem{
        9, "pItem", client_rows::M, V::Dispatch, {client_rows::kNameOrPosition}};
    static constexpr platform::MemberInfo dMaximumPower{26, "dMaximumPower", client_rows::M, V::R8};
};

} // namespace ostra
