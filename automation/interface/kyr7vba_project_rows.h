// IKyr7VbaProject: the handle on one open macro project that the entry objects hand out
// (ProjectLoad, ProjectNew, GetProjectObject, ProjectObjectByIndex). Shared by the serving
// class, its clients and the type library. Every property but ProjectName is read-only; BOOL
// results are 1 and 0.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

// Describes the project handle's automation interface as constant data: the ids under which it is
// known, one row per member, and a table of pointers to those rows. The serving class and the type
// library read the same table, so a change to a number, type or parameter here reaches both. This
// ProgId is not the shorter kKyr7VbaProjectProgId, "Kyr7Vba.Project", of the document rows.
inline constexpr const char* kKyr7VbaProjectHandleProgId = "Kyr7Vba.Kyr7VbaProject";
inline constexpr const char* kKyr7VbaProjectClassId = "{D79497B6-5433-11D1-916E-00001B3CB9C1}";
// Differs from the class id in one digit only (D79497B4 against D79497B6), so the two are easily
// swapped.
inline constexpr const char* kIKyr7VbaProjectId = "{D79497B4-5433-11D1-916E-00001B3CB9C1}";
// Not the type library's spelling, which is IKyr7VbaProject; neither text can be derived from the
// other.
inline constexpr const char* kKyr7VbaProjectInterfaceName = "CKyrVbaProjectInterface";

// DISPIDs are the contract with clients that bind by number, so existing ones must keep their
// values. A new member also needs a place in kRows and a larger array size: too small a size does
// not compile, too large a one leaves null pointers at the end.
struct IKyr7VbaProject {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr auto G = platform::kPropertyGet;
    static constexpr platform::MemberInfo MacroNumber{1, "MacroNumber", G, V::I4};
    static constexpr platform::MemberInfo ProjectPath{2, "ProjectPath", G, V::Bstr};
    // The one row here with kProperty, which lets a put through; its neighbours use the get-only
    // kind.
    static constexpr platform::MemberInfo ProjectName{3, "ProjectName", platform::kProperty,
                                                      V::Bstr};
    static constexpr platform::MemberInfo Version{4, "Version", G, V::I4};
    static constexpr platform::MemberInfo Author{5, "Author", G, V::Bstr};
    static constexpr platform::MemberInfo Revision{6, "Revision", G, V::I4};
    static constexpr platform::MemberInfo Created{7, "Created", G, V::Bstr};
    static constexpr platform::MemberInfo Modified{8, "Modified", G, V::Bstr};
    static constexpr platform::MemberInfo ModifiedAuthor{9, "ModifiedAuthor", G, V::Bstr};
    // The numbers jump from 9 to 12, so a row's place in kRows is not its DISPID less one: this
    // member has DISPID 12 and stands at kRows[9].
    static constexpr platform::MemberInfo MacroRecordStart{
        12,
        "MacroRecordStart",
        M,
        V::I4,
        {platform::param("MacroName", V::Bstr), platform::param("Description", V::Bstr)}};
    static constexpr platform::MemberInfo MacroRecordEnd{
        13, "MacroRecordEnd", M, V::Empty, {platform::param("EditNow", V::I2)}};
    static constexpr platform::MemberInfo MacroRecordCancel{14, "MacroRecordCancel", M, V::Empty};
    // The result type is Empty, so a caller learns nothing from the call itself about whether the
    // macro ran.
    static constexpr platform::MemberInfo MacroRun{
        15, "MacroRun", M, V::Empty, {platform::param("MacroName", V::Bstr)}};
    static constexpr platform::MemberInfo Save{16, "Save", M, V::I4};
    static constexpr platform::MemberInfo MacroEdit{
        17, "MacroEdit", M, V::Empty, {platform::param("MacroName", V::Bstr)}};
    static constexpr platform::MemberInfo MacroStep{
        18, "MacroStep", M, V::Empty, {platform::param("MacroName", V::Bstr)}};
    static constexpr platform::MemberInfo ExecuteLine{
        19, "ExecuteLine", M, V::I4, {platform::param("Line", V::Bstr)}};
    static constexpr platform::MemberInfo MacroDelete{
        20, "MacroDelete", M, V::Empty, {platform::param("MacroName", V::Bstr)}};
    static constexpr platform::MemberInfo SaveAs{21, "SaveAs", M, V::I4};
    static constexpr platform::MemberInfo MacroName{
        22, "MacroName", G, V::Bstr, {platform::param("Index", V::I4)}};
    // An I4 result of 1 is not Visual Basic's True, which is -1: a macro should test for <> 0,
    // since comparing with True fails and Not 1 gives -2, which still counts as true.
    static constexpr platform::MemberInfo MacroExist{
        23, "MacroExist", G, V::I4, {platform::param("MacroName", V::Bstr)}};

    // In DISPID order, the base member last.
    static constexpr std::array<const platform::MemberInfo*, 22> kRows{
        &MacroNumber,    &ProjectPath,
        &ProjectName,    &Version,
        &Author,         &Revision,
        &Created,        &Modified,
        &ModifiedAuthor, &MacroRecordStart,
        &MacroRecordEnd, &MacroRecordCancel,
        &MacroRun,       &Save,
        &MacroEdit,      &MacroStep,
        &ExecuteLine,    &MacroDelete,
        &SaveAs,         &MacroName,
        &MacroExist,     &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
