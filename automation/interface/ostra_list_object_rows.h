// The dispatch interfaces of the list objects over the data server's lists: the predefined
// channel colours, a fluorescence (dye) database, the guided-mode database and the recently used
// image databases; shared by the serving classes and their clients. Rows stand in DISPID order;
// the base member InterfaceName comes last.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

// The four help texts describe the objects themselves, while the member rows below carry no help
// text of their own.
inline constexpr const char* kOstraChannelColorsHelp = "The channel colors object.";
inline constexpr const char* kOstraFluorescenseDatabaseHelp = "The FluorescenseDatabase object.";
inline constexpr const char* kOstraGuidedModeDatabaseHelp = "The guidedmode database object.";
inline constexpr const char* kOstraMruListHelp = "The MruList object.";

namespace ostra_list_rows {
using V = platform::VarType;
inline constexpr auto P = platform::kProperty;
inline constexpr auto G = platform::kPropertyGet;
inline constexpr auto M = platform::kMethod;
// Gives the index-taking rows one spelling of a 32-bit input parameter. The default argument works
// only when the function is called by its own name, not through a function pointer constant, so
// the rows write ostra_list_rows::Index() in full.
constexpr platform::ParamInfo Index(const char* name = "Index") {
    return platform::param(name, V::I4);
}
} // namespace ostra_list_rows

// The list is edited by position: AddNew takes a colour, Remove and Value take an index. DISPIDs
// are unique only within one interface; Count is 1 here but 10 in the dye database.
struct IOstraChannelColors {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Count{1, "Count", ostra_list_rows::M, V::I4};
    static constexpr platform::MemberInfo AddNew{
        2, "AddNew", ostra_list_rows::M, V::I4, {platform::param("Color", V::I4)}};
    static constexpr platform::MemberInfo Remove{
        3, "Remove", ostra_list_rows::M, V::Bool, {ostra_list_rows::Index()}};
    // V::Empty in the result place means the member hands nothing back, so a client cannot learn
    // from the call how the dialog ended.
    static constexpr platform::MemberInfo ColorDialogBox{4, "ColorDialogBox", ostra_list_rows::M,
                                                         V::Empty};
    // A property with a parameter: V::I4 is the type of the value read or written, and only the
    // index is listed as an argument.
    static constexpr platform::MemberInfo Value{
        5, "Value", ostra_list_rows::P, V::I4, {ostra_list_rows::Index()}};
    // Entry i holds the row with DISPID i + 1, so Value (5) stands at position 4, and the base
    // member fills the last place. Raise the size with each new row: too small a size fails to
    // compile, but too large a one compiles and leaves null pointers at the end.
    static constexpr std::array<const platform::MemberInfo*, 6> kRows{
        &Count, &AddNew, &Remove, &ColorDialogBox, &Value, &kInterfaceNameOfDerived};
};

// The nine properties take no index, so which dye they concern is state of the object and not part
// of the call; Select and Remove are the members that take a position.
struct IOstraFluorescenseDatabase {
    using V = platform::VarType;
    static constexpr auto P = ostra_list_rows::P;
    static constexpr auto M = ostra_list_rows::M;
    static constexpr platform::MemberInfo Name{1, "Name", P, V::Bstr};
    static constexpr platform::MemberInfo Excitation1From{2, "Excitation1From", P, V::I4};
    static constexpr platform::MemberInfo Excitation1To{3, "Excitation1To", P, V::I4};
    static constexpr platform::MemberInfo Excitation2From{4, "Excitation2From", P, V::I4};
    static constexpr platform::MemberInfo Excitation2To{5, "Excitation2To", P, V::I4};
    static constexpr platform::MemberInfo Emission1From{6, "Emission1From", P, V::I4};
    static constexpr platform::MemberInfo Emission1To{7, "Emission1To", P, V::I4};
    static constexpr platform::MemberInfo Emission2From{8, "Emission2From", P, V::I4};
    static constexpr platform::MemberInfo Emission2To{9, "Emission2To", P, V::I4};
    static constexpr platform::MemberInfo Count{10, "Count", M, V::I4};
    // The Bool result lets a client check the selection before it reads or writes the properties.
    static constexpr platform::MemberInfo Select{
        11, "Select", M, V::Bool, {ostra_list_rows::Index()}};
    static constexpr platform::MemberInfo AddNew{12, "AddNew", M, V::Bool};
    static constexpr platform::MemberInfo Remove{
        13, "Remove", M, V::Bool, {ostra_list_rows::Index()}};
    static constexpr std::array<const platform::MemberInfo*, 14> kRows{
        &Name,          &Excitation1From,
        &Excitation1To, &Excitation2From,
        &Excitation2To, &Emission1From,
        &Emission1To,   &Emission2From,
        &Emission2To,   &Count,
        &Select,        &AddNew,
        &Remove,        &kInterfaceNameOfDerived};
};

struct IOstraGuidedModeDatabase {
    using V = platform::VarType;
    // Read-only: a write fails.
    static constexpr auto G = ostra_list_rows::G;
    static constexpr auto M = ostra_list_rows::M;
    static constexpr platform::MemberInfo OstraRecordingObject{1, "OstraRecordingObject", G,
                                                               V::Dispatch};
    static constexpr platform::MemberInfo IDRecording{2, "IDRecording", G, V::I4};
    static constexpr platform::MemberInfo RecordingName{3, "RecordingName", G, V::Bstr};
    static constexpr platform::MemberInfo DatabaseName{4, "DatabaseName", G, V::Bstr};
    // MoveIndex and MoveID both take a single 32-bit number, so passing an ID where a position is
    // meant raises no type error; only the parameter name tells them apart.
    static constexpr platform::MemberInfo MoveIndex{
        5, "MoveIndex", M, V::Bool, {ostra_list_rows::Index()}};
    static constexpr platform::MemberInfo MoveID{
        6, "MoveID", M, V::Bool, {ostra_list_rows::Index("IDRecording")}};
    // Takes no argument, so the recording to delete follows from the object's state, not from the
    // call.
    static constexpr platform::MemberInfo DeleteRecording{7, "DeleteRecording", M, V::Bool};
    static constexpr std::array<const platform::MemberInfo*, 8> kRows{&OstraRecordingObject,
                                                                      &IDRecording,
                                                                      &RecordingName,
                                                                      &DatabaseName,
                                                                      &MoveIndex,
                                                                      &MoveID,
                                                                      &DeleteRecording,
                                                                      &kInterfaceNameOfDerived};
};

// Unlike Name in the dye database, Name here takes the index itself, so reading an entry needs no
// selecting call first.
struct IOstraMruList {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Count{1, "Count", ostra_list_rows::M, V::I4};
    // Read-only: a write fails.
    static constexpr platform::MemberInfo Name{
        2, "Name", ostra_list_rows::G, V::Bstr, {ostra_list_rows::Index()}};
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{&Count, &Name,
                                                                      &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
