// The dispatch interface of the filter-set device object, shared by the serving class and its
// clients. Rows stand in DISPID order; the base member InterfaceName comes last. Filters of the
// current set are addressed by a 0-based index.
#pragma once

#include <automation/interface/mavik_signal_object_rows.h>

namespace kyr7vba {

// Lays out the members of the filter-set object as constant rows and collects them in kRows, the
// table that the type library lists under IMavikFilterSets. Some members concern the filter set,
// others a single filter in it, picked by index or by name. DISPIDs run from 1 to 23 without a gap
// and are what clients bound by number rely on, so a new member goes after 23 and existing ones
// keep their numbers. The row kinds and the base headers come in through the signal rows header.
struct IMavikFilterSets {
    using V = platform::VarType;
    // Shared by the five members that pick a filter by number, so they agree on the argument's
    // name and type. Counting starts at 0: a set of three filters takes 0, 1 and 2, and 3 is
    // already outside it.
    static constexpr platform::ParamInfo kIndex = platform::param("Index", V::I4);
    // Holds DISPID 1, which is InterfaceName's number in IKyrInterface. That clash is why the base
    // member is listed here under 0x10001.
    static constexpr platform::MemberInfo FilterSetPosition{1, "FilterSetPosition", mavik_rows::P,
                                                            V::I4};
    static constexpr platform::MemberInfo FilterSetPositionName{2, "FilterSetPositionName",
                                                                mavik_rows::P, V::Bstr};
    // Read-only: a write fails.
    static constexpr platform::MemberInfo LastErrorCode{3, "LastErrorCode", mavik_rows::G, V::I4};
    static constexpr platform::MemberInfo FilterSetKind{4, "FilterSetKind", mavik_rows::G, V::I4};
    // Typed Bool, whereas the yes/no results of IKyr7VbaProject are I4 with 1 and 0.
    static constexpr platform::MemberInfo FilterSetIsManualChangeable{
        5, "FilterSetIsManualChangeable", mavik_rows::G, V::Bool};
    static constexpr platform::MemberInfo Count{6, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Exist{
        7, "Exist", mavik_rows::M, V::Bool, {platform::param("FilterSet", V::Bstr)}};
    // Takes a Variant where Exist takes text. A Variant carries its own type, so the declaration
    // lets a caller pass text or a number, and it is up to the serving class to tell them apart.
    static constexpr platform::MemberInfo Select{
        8, "Select", mavik_rows::M, V::Bool, {platform::param("FilterSet", V::Variant)}};
    static constexpr platform::MemberInfo FilterSetFilterCount{9, "FilterSetFilterCount",
                                                               mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo FilterName{
        10, "FilterName", mavik_rows::M, V::Bstr, {kIndex}};
    static constexpr platform::MemberInfo FilterPosition{
        11, "FilterPosition", mavik_rows::M, V::I4, {kIndex}};
    // R8, so fractions survive; FilterWaveLength beside it is I4 and carries whole numbers only.
    static constexpr platform::MemberInfo FilterTransmission{
        12, "FilterTransmission", mavik_rows::M, V::R8, {kIndex}};
    static constexpr platform::MemberInfo FilterWaveLength{
        13, "FilterWaveLength", mavik_rows::M, V::I4, {kIndex}};
    static constexpr platform::MemberInfo FilterSummary{
        14, "FilterSummary", mavik_rows::M, V::Bstr, {kIndex}};
    static constexpr platform::MemberInfo FilterSetName{15, "FilterSetName", mavik_rows::M,
                                                        V::Bstr};
    static constexpr platform::MemberInfo FilterSetStatus{16, "FilterSetStatus", mavik_rows::M,
                                                          V::Bstr};
    static constexpr platform::MemberInfo FilterSetSummary{17, "FilterSetSummary", mavik_rows::M,
                                                           V::Bstr};
    // The parameter is called Filter here but FilterName in the two FromName members below. A
    // macro that passes arguments by name has to follow that difference, and renaming a parameter
    // breaks such calls.
    static constexpr platform::MemberInfo FilterExist{
        18, "FilterExist", mavik_rows::M, V::Bool, {platform::param("Filter", V::Bstr)}};
    static constexpr platform::MemberInfo RebootAll{19, "RebootAll", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo IsSelectedFilterSet{20, "IsSelectedFilterSet",
                                                              mavik_rows::M, V::Bool};
    // Takes no argument, unlike the members that use kIndex: the index is the result here, not the
    // input.
    static constexpr platform::MemberInfo FilterSetIndex{21, "FilterSetIndex", mavik_rows::M,
                                                         V::I4};
    // The by-name counterpart of FilterWaveLength, with the same I4 result, so a caller can switch
    // between index and name without changing the receiving variable.
    static constexpr platform::MemberInfo FilterWaveLengthFromName{
        22,
        "FilterWaveLengthFromName",
        mavik_rows::M,
        V::I4,
        {platform::param("FilterName", V::Bstr)}};
    // Mirrors FilterTransmission in the same way and so returns R8, not the I4 of the row above.
    static constexpr platform::MemberInfo FilterTransmissionFromName{
        23,
        "FilterTransmissionFromName",
        mavik_rows::M,
        V::R8,
        {platform::param("FilterName", V::Bstr)}};

    // Holds 23 own members plus the base member. As the numbers have no gap, DISPID n stands at
    // position n - 1: FilterName, 10, is kRows[9]. The last entry breaks that pattern, with
    // 0x10001 at kRows[23], so a lookup should compare DISPIDs and not compute positions. The size
    // is written out and must grow with each new row.
    static constexpr std::array<const platform::MemberInfo*, 24> kRows{&FilterSetPosition,
                                                                       &FilterSetPositionName,
                                                                       &LastErrorCode,
                                                                       &FilterSetKind,
                                                                       &FilterSetIsManualChangeable,
                                                                       &Count,
                                                                       &Exist,
                                                                       &Select,
                                                                       &FilterSetFilterCount,
                                                                       &FilterName,
                                                                       &FilterPosition,
                                                                       &FilterTransmission,
                                                                       &FilterWaveLength,
                                                                       &FilterSummary,
                                                                       &FilterSetName,
                                                                       &FilterSetStatus,
                                                                       &FilterSetSummary,
                                                                       &FilterExist,
                                                                       &RebootAll,
                                                                       &IsSelectedFilterSet,
                                                                       &FilterSetIndex,
                                                                       &FilterWaveLengthFromName,
                                                                       &FilterTransmissionFromName,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
