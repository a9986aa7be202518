// IApplication: the macro entry object, the application object of every macro project (its
// members are called unqualified there) and the class "Kyr7Vba.Root". Its project and macro
// members are also members of IKyr7Application under other DISPIDs, spelled once here. Shared
// by the serving classes, their clients and the type library. BOOL results are 1 and 0;
// `Success` out-parameters are 16-bit, by reference, and set to 0 first.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

// COM looks this name up in the registry to find the class id, so a script can create the object
// by name, for example with CreateObject("Kyr7Vba.Root").
inline constexpr const char* kKyr7VbaRootProgId = "Kyr7Vba.Root";
// The class id ends its first group in 86 and the interface id below in 85, and the class comes
// first here; take care not to swap them.
inline constexpr const char* kApplicationClassId = "{2DBF8786-5690-11D1-9159-00001B3CB9C1}";
inline constexpr const char* kIApplicationId = "{2DBF8785-5690-11D1-9159-00001B3CB9C1}";
inline constexpr const char* kApplicationHelp = "Macro Entry Object";

// The same member under another DISPID: the row of the other interface.
constexpr platform::MemberInfo WithDispId(platform::MemberInfo row, platform::DispId id) {
    // The row came in by value, so only the copy changes: WithDispId(IApplication::ProjectCount,
    // 40) gives a row with number 40, while IApplication::ProjectCount keeps 8. A table of row
    // pointers needs the result stored in a static object first, since a pointer to the returned
    // temporary would dangle.
    row.id = id;
    return row;
}

// Rows with DISPIDs 1 to 22, collected in kRows. Name, result type and arguments of a shared
// member come from here when WithDispId copies its row, so a change to such a row reaches both
// interfaces, whereas a new DISPID here stays local.
struct IApplication {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    // Marks a property that is only read. ProjectFilePath uses kProperty instead.
    static constexpr auto G = platform::kPropertyGet;
    static constexpr platform::MemberInfo ProjectFilePath{1, "ProjectFilePath", platform::kProperty,
                                                          V::Bstr};
    // The result is an object reference; by COM rules the caller owns it and has to release it,
    // which VBA does by itself.
    static constexpr platform::MemberInfo VBE{2, "VBE", G, V::Dispatch};
    static constexpr platform::MemberInfo Kyr7{3, "Kyr7", G, V::Dispatch};
    static constexpr platform::MemberInfo Fcs{4, "Fcs", G, V::Dispatch};
    static constexpr platform::MemberInfo ShowVBAEditor{
        5, "ShowVBAEditor", M, V::I4, {platform::param("Show", V::I2)}};
    // The result is the project object, so the outcome needs its own argument: Success is passed
    // by reference and must be a 16-bit variable, an Integer in VBA.
    static constexpr platform::MemberInfo ProjectLoad{
        6,
        "ProjectLoad",
        M,
        V::Dispatch,
        {platform::param("ProjectFileName", V::Bstr), platform::outParam("Success", V::I2)}};
    static constexpr platform::MemberInfo MacroDialog{7, "MacroDialog", M, V::I4};
    static constexpr platform::MemberInfo ProjectCount{8, "ProjectCount", M, V::I4};
    static constexpr platform::MemberInfo ProjectNew{
        9, "ProjectNew", M, V::Dispatch, {platform::outParam("Success", V::I2)}};
    // An empty text alone could be a title or a failure; Success tells them apart. The same holds
    // for ProjectPath.
    static constexpr platform::MemberInfo ProjectTitle{
        10,
        "ProjectTitle",
        M,
        V::Bstr,
        {platform::param("Index", V::I4), platform::outParam("Success", V::I2)}};
    static constexpr platform::MemberInfo ProjectPath{
        11,
        "ProjectPath",
        M,
        V::Bstr,
        {platform::param("Index", V::I4), platform::outParam("Success", V::I2)}};
    // Begins a recording that either MacroRecordEnd or MacroRecordCancel finishes. Of the three
    // only this one returns a value.
    static constexpr platform::MemberInfo MacroRecordStart{
        12,
        "MacroRecordStart",
        M,
        V::I4,
        {platform::param("Title", V::Bstr), platform::param("MacroName", V::Bstr),
         platform::param("Description", V::Bstr)}};
    static constexpr platform::MemberInfo MacroRecordEnd{
        13, "MacroRecordEnd", M, V::Empty, {platform::param("EditNow", V::I2)}};
    static constexpr platform::MemberInfo MacroRecordCancel{14, "MacroRecordCancel", M, V::Empty};
    // Takes the file path of a project, which is loaded for the run. MacroRunByTitle instead takes
    // the title of a project that is already loaded, and calls its second argument Macro, not
    // MacroName.
    static constexpr platform::MemberInfo MacroRun{
        15,
        "MacroRun",
        M,
        V::I4,
        {platform::param("ProjectPath", V::Bstr), platform::param("MacroName", V::Bstr)}};
    static constexpr platform::MemberInfo MacroRunByTitle{
        16,
        "MacroRunByTitle",
        M,
        V::I4,
        {platform::param("Title", V::Bstr), platform::param("Macro", V::Bstr)}};
    static constexpr platform::MemberInfo ProjectCloseAll{17, "ProjectCloseAll", M, V::I4};
    static constexpr platform::MemberInfo GetProjectObject{
        18,
        "GetProjectObject",
        M,
        V::Dispatch,
        {platform::param("Title", V::Bstr), platform::outParam("Success", V::I2)}};
    // Param is a Variant, so its type is settled by the caller at run time and may differ from
    // event to event.
    static constexpr platform::MemberInfo ThrowEvent{
        19,
        "ThrowEvent",
        M,
        V::Empty,
        {platform::param("Event", V::I4), platform::param("Param", V::Variant)}};
    static constexpr platform::MemberInfo CancelMacros{20, "CancelMacros", M, V::Empty};
    static constexpr platform::MemberInfo ProjectUnLoad{
        21, "ProjectUnLoad", M, V::Empty, {platform::param("ProjectFileName", V::Bstr)}};
    // A property with arguments, whereas GetProjectObject, which finds the project by title, is a
    // method. Both report through Success.
    static constexpr platform::MemberInfo ProjectObjectByIndex{
        22,
        "ProjectObjectByIndex",
        G,
        V::Dispatch,
        {platform::param("Index", V::I4), platform::outParam("Success", V::I2)}};

    // The entries stand in DISPID order, 1 to 22. The size is fixed, so a new row needs an entry
    // and a larger number; a size without its entry leaves a null pointer at the end.
    static constexpr std::array<const platform::MemberInfo*, 22> kRows{&ProjectFilePath,
                                                                       &VBE,
                                                                       &Kyr7,
                                                                       &Fcs,
                                                                       &ShowVBAEditor,
                                                                       &ProjectLoad,
                                                                       &MacroDialog,
                                                                       &ProjectCount,
                                                                       &ProjectNew,
                                                                       &ProjectTitle,
                                                                       &ProjectPath,
                                                                       &MacroRecordStart,
                                                                       &MacroRecordEnd,
                                                                       &MacroRecordCancel,
                                                                       &MacroRun,
                                                                       &MacroRunByTitle,
                                                                       &ProjectCloseAll,
                                                                       &GetProjectObject,
                                                                       &ThrowEvent,
                                                                       &CancelMacros,
                                                                       &ProjectUnLoad,
                                                                       &ProjectObjectByIndex};
};

// A member's help text in the type library, by the member's name.
struct MemberHelp {
    // Must be spelled like the name in the member's row, since the name is the only link between
    // them. A DISPID would not do, as the same member has another one in IKyr7Application. Eight
    // of the 22 rows, VBE and ThrowEvent among them, have no entry, so a search has to allow for
    // no match.
    const char* member;
    const char* text;
};

// Also the texts of the same members of IKyr7Application.
inline constexpr MemberHelp kApplicationMemberHelp[] = {
    {"ShowVBAEditor", "Displays the VBA editor."},
    {"ProjectLoad", "Load the spezified project file."},
    {"MacroDialog", "Starts the macrodialog."},
    {"ProjectCount", "Get the number of loaded projects."},
    {"ProjectNew", "Creates a new project."},
    {"ProjectTitle", "Get the title of a loaded project."},
    {"ProjectPath", "Get the full path of a loaded project."},
    {"MacroRecordStart", "Start the macrorecording."},
    {"MacroRecordEnd", "End the macrorecording with|without editing."},
    {"MacroRecordCancel", "Cancel the macrorecording."},
    {"MacroRun", "Loads the projectfile and runs the macro."},
    {"MacroRunByTitle", "Runs a macro from the loaded project title."},
    {"ProjectCloseAll", "Closes all loaded project files."},
    {"ProjectUnLoad", "Unloads the spezified project file."},
};

} // namespace kyr7vba
