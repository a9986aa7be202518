// The type library: every table consistent in itself, the base, event-handler, root and entry
// interfaces as published, the serving classes built from its tables, and its names in a
// macro's scope.
#include <automation/interface/kyr7vba_type_library.h>
#include <automation/object-model/application/type_library_names.h>

#include <automation/macro-host/kyr7vba_application_object.h>
#include <automation/macro-host/kyr_vba_project_interface.h>
#include <automation/object-model/application/external_interface.h>
#include <automation/object-model/common/constants.h>
#include <automation/object-model/data-server-objects/options_object.h>
#include <automation/object-model/data-server-objects/ostra_channel_colors.h>
#include <automation/object-model/data-server-objects/ostra_fluorescense_database.h>
#include <automation/object-model/data-server-objects/ostra_guided_mode_database.h>
#include <automation/object-model/data-server-objects/ostra_mru_list.h>
#include <automation/object-model/data-server-objects/ostra_recording_doc.h>
#include <automation/object-model/data-server-objects/ostra_vector_overlay.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/system-objects/hardware_object.h>
#include <automation/object-model/system-objects/info_object.h>
#include <automation/object-model/system-objects/tools_object.h>

#include <platform/macro/host_names.h>
#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

namespace kyr7vba {
namespace {

using V = platform::VarType;

// Checks the tables that describe the automation interfaces, classes and constants against literal
// expectations, against each other and against the code that uses them. The first tests walk the
// tables themselves: unique names and numbers, selected members as published, and the members that
// the two entry interfaces share. Later ones compare the serving classes' dispatch maps with the
// same tables and load the names into a macro's scope. Lower and FindInterface carry the look-ups:
// names are folded to lower case where macros would see them as the same, while an interface is
// found by its exact name.
std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is defined for values of unsigned char and EOF, so a negative char has to be
    // converted before the call.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Compares text, not pointers, and respects case. The result points into the library's own table;
// it is null for an unknown name, which is how a class that names a missing interface is noticed.
const TypeLibraryInterface* FindInterface(std::string_view name) {
    for (const TypeLibraryInterface& i : kKyr7VbaInterfaces)
        if (name == i.name)
            return &i;
    return nullptr;
}

TEST(TypeLibrary, NamesAndNumbersAreUniqueAndEveryClassHasItsInterface) {
    std::set<std::string> interfaces;
    for (const TypeLibraryInterface& i : kKyr7VbaInterfaces) {
        SCOPED_TRACE(i.name);
        // insert answers false in second when the name is already there. Names are folded first,
        // so two that differ in case alone count as a duplicate.
        EXPECT_TRUE(interfaces.insert(Lower(i.name)).second);
        ASSERT_FALSE(i.rows.empty());
        // Both sets start afresh for each interface, since numbers and member names need to be
        // unique within one interface only: IKyrInterface and IEventInferface both have a member
        // 1.
        std::set<platform::DispId> ids;
        std::set<std::string> members;
        for (const platform::MemberInfo* row : i.rows) {
            EXPECT_TRUE(ids.insert(row->id).second) << "DISPID " << row->id;
            EXPECT_TRUE(members.insert(Lower(row->name)).second) << row->name;
        }
    }
    EXPECT_NE(FindInterface("IMavikLamps")->interfaceId, nullptr) << "ids of the device classes";

    // One set serves both class tables, so a device class may not repeat the name of a class from
    // the library's own table either.
    std::set<std::string> classes;
    for (const TypeLibraryClass& c : kKyr7VbaClasses) {
        EXPECT_TRUE(classes.insert(Lower(c.name)).second) << c.name;
        EXPECT_NE(FindInterface(c.defaultInterface), nullptr) << c.name;
    }
    for (const MavikObjectClass& c : kMavikObjectClasses) {
        EXPECT_TRUE(classes.insert(Lower(c.className)).second) << c.className;
        EXPECT_NE(FindInterface(c.interfaceName), nullptr) << c.className;
    }

    // One set spans the enums, because a macro's scope looks a constant up by its bare name,
    // without the enum. The same name in two enums would be ambiguous even if each enum were
    // consistent.
    std::set<std::string> constants;
    for (const TypeLibraryEnum& e : kKyr7VbaEnums)
        for (const TypeLibraryConstant& c : e.constants)
            EXPECT_TRUE(constants.insert(Lower(c.name)).second) << e.name << "." << c.name;
}

TEST(TypeLibrary, TheBaseTheEventHandlerTheRootAndTheEntryObjectAreAsPublished) {
    // The expected values are repeated here as literals, so a change to a library table shows up
    // as a difference instead of changing the expectation along with it.
    struct Row {
        const char* interfaceName;
        platform::DispId id;
        const char* name;
        platform::InvokeKind kind;
        V result;
        std::vector<V> params;
    };
    const auto M = platform::kMethod;
    const auto G = platform::kPropertyGet;
    const Row rows[] = {
        {"IKyrInterface", 1, "InterfaceName", G, V::Bstr, {}},
        {"IEventInferface", 1, "ThrowEvent", M, V::Empty, {V::I4, V::Variant}},
        {"IEventInferface",
         2,
         "ThrowObjectPropertyChanged",
         M,
         V::Empty,
         {V::I4, V::Bstr, V::I4, V::Variant}},
        {"IKyr7", 7, "Constants", G, V::Dispatch, {}},
        {"IKyr7", 8, "Tools", M, V::Dispatch, {}},
        {"IKyr7", 9, "Login", M, V::Bool, {V::I2}},
        {"IKyr7", 10, "IsLoggedIn", M, V::Bool, {}},
        {"IKyr7", 11, "ExternalOstraObject", M, V::Dispatch, {}},
        {"IKyr7", 12, "Hardware", M, V::Dispatch, {}},
        {"IKyr7", 13, "ExternalMavikObject", M, V::Dispatch, {}},
        {"IKyr7", 14, "OstraRecording", M, V::Dispatch, {}},
        {"IKyr7", 15, "Info", M, V::Dispatch, {}},
        {"IKyr7", 25, "Logout", M, V::Bool, {}},
        {"IKyr7", 29, "Options", M, V::Dispatch, {}},
        {"IKyr7", 59, "GetIsDummyBooted", M, V::Bool, {}},
        {"IKyr7", 87, "InitDone", M, V::Bool, {}},
        {"IKyr7", 88, "Initialize", M, V::Bool, {}},
        {"IKyr7", 89, "UnInitialize", M, V::Bool, {}},
        {"IKyr7Application", 1, "ProjectFilePath", platform::kProperty, V::Bstr, {}},
        {"IKyr7Application", 3, "Kyr7", G, V::Dispatch, {}},
        {"IKyr7Application", 10, "SetEventHandler", M, V::I4, {V::Dispatch}},
        {"IKyr7Application", 11, "ReleaseEventHandler", M, V::Empty, {}},
        {"IKyr7Application", 20, "SetParentWindowHandle", M, V::Empty, {V::I4}},
        {"EKyr7ApplicationEvents", 1003, "SystemEvent", M, V::Empty, {V::I4, V::Variant}},
        {"EKyr7ApplicationEvents",
         1004,
         "FullSystemEvent",
         M,
         V::Empty,
         {V::I4, V::Bstr, V::I4, V::Variant}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.interfaceName) + "." + row.name);
        const TypeLibraryInterface* found = FindInterface(row.interfaceName);
        ASSERT_NE(found, nullptr);
        // The member is found by its number, and its name is compared afterwards. Two members that
        // swapped their numbers would therefore fail on the name.
        const auto member =
            std::find_if(found->rows.begin(), found->rows.end(),
                         [&](const platform::MemberInfo* m) { return m->id == row.id; });
        ASSERT_NE(member, found->rows.end());
        EXPECT_STREQ((*member)->name, row.name);
        // The kinds must match exactly. A property that could also be written would differ from
        // one that is listed as a get, such as Constants with number 7.
        EXPECT_EQ((*member)->kinds, row.kind);
        EXPECT_EQ((*member)->result, row.result);
        // Stops the test when the counts differ, because the loop below uses the expected count to
        // index the parameters of the table's row.
        ASSERT_EQ((*member)->paramCount, row.params.size());
        for (std::size_t p = 0; p < row.params.size(); ++p)
            EXPECT_EQ((*member)->params[p].type, row.params[p]) << "parameter " << p;
    }
    // The ids are compared as text, so braces, hyphens and the case of the hexadecimal digits have
    // to agree as well.
    EXPECT_STREQ(FindInterface("IKyr7")->interfaceId, "{D9379E95-206C-11D1-9116-00001B3CB9C1}");
    EXPECT_STREQ(FindInterface("IKyr7Application")->interfaceId,
                 "{A302BAB2-8F90-11D1-94A1-0020AF394243}");
    EXPECT_STREQ(FindInterface("EKyr7ApplicationEvents")->interfaceId,
                 "{07592051-9658-11D1-9192-00001B3CB9C1}");
    EXPECT_STREQ(FindInterface("IKyrInterface")->interfaceId,
                 "{8AAF37F0-4A5F-11D1-AA14-0020AF394243}");
    EXPECT_STREQ(FindInterface("IEventInferface")->interfaceId,
                 "{A8A9F5E6-5C77-11D1-AA59-0020AF394243}");
    EXPECT_STREQ(FindInterface("IApplication")->interfaceId,
                 "{2DBF8785-5690-11D1-9159-00001B3CB9C1}");
    EXPECT_STREQ(FindInterface("IKyr7VbaProject")->interfaceId,
                 "{D79497B4-5433-11D1-916E-00001B3CB9C1}");
}

// The entry objects share their project members; each member has the same name, kind and types
// under both numbers, and the help texts belong to members that exist.
TEST(TypeLibrary, TheEntryObjectsShareTheirProjectMembersAndHelpTexts) {
    const TypeLibraryInterface* application = FindInterface("IApplication");
    const TypeLibraryInterface* external = FindInterface("IKyr7Application");
    int shared = 0;
    for (const platform::MemberInfo* row : application->rows) {
        // The pair is matched by name because the same member may have different numbers in the
        // two interfaces; the numbers themselves are not compared.
        const auto twin = std::find_if(
            external->rows.begin(), external->rows.end(),
            [&](const platform::MemberInfo* m) { return Lower(m->name) == Lower(row->name); });
        // A member without a twin is passed over here, so a renamed one would go unnoticed in the
        // loop. The count after it catches that case.
        if (twin == external->rows.end())
            continue;
        ++shared;
        SCOPED_TRACE(row->name);
        EXPECT_EQ((*twin)->kinds, row->kinds);
        EXPECT_EQ((*twin)->result, row->result);
        ASSERT_EQ((*twin)->paramCount, row->paramCount);
        for (std::size_t p = 0; p < row->paramCount; ++p) {
            // Type and by-reference mark are compared separately: a parameter can keep its type
            // and still change from a value into a slot that the callee writes.
            EXPECT_EQ((*twin)->params[p].type, row->params[p].type);
            EXPECT_EQ((*twin)->params[p].byRef, row->params[p].byRef);
        }
    }
    EXPECT_EQ(shared, 20) << "all but ThrowEvent and CancelMacros";
    // Every help text belongs to a member; the external entry object's shared members carry
    // the macro entry object's texts.
    const auto helped = [](const TypeLibraryInterface& i, std::span<const MemberHelp> help) {
        for (const MemberHelp& h : help)
            EXPECT_TRUE(std::any_of(i.rows.begin(), i.rows.end(),
                                    [&](const platform::MemberInfo* m) {
                                        // Unlike the pairing above, this comparison respects case,
                                        // so a help text must spell its member exactly as the
                                        // table does.
                                        return std::string_view(m->name) == h.member;
                                    }))
                << i.name << "." << h.member;
    };
    helped(*application, kApplicationMemberHelp);
    helped(*external, kApplicationMemberHelp);
    helped(*external, kKyr7ApplicationMemberHelp);
    // The checks above catch a text without a member, but not a text that has been dropped. The
    // fixed total of both tables covers that.
    EXPECT_EQ(std::size(kApplicationMemberHelp) + std::size(kKyr7ApplicationMemberHelp), 18u);
    helped(*FindInterface("EKyr7ApplicationEvents"), kKyr7ApplicationEventsHelpTexts);
}

// A serving class built from another table than the library's would answer other members than
// clients and macros are told.
TEST(TypeLibrary, TheServingClassesAreBuiltFromItsTables) {
    // The maps are held by reference, so what gets checked is the object that the class itself
    // answers calls with.
    const struct {
        const char* interfaceName;
        const platform::DispatchMap& map;
    } served[] = {
        {"IKyr7", CKyr::dispatchMap()},
        {"IKyr7Application", CExternalInterface::dispatchMap()},
        {"IKyr7Tools", Tools::dispatchMap()},
        {"IKyr7Hardware", Hardware::dispatchMap()},
        {"IKyr7Info", Info::dispatchMap()},
        {"IKyr7Options", Options::dispatchMap()},
        {"IOstraRecordingDoc", OstraRecordingDoc::dispatchMap()},
        {"IOstraVectorOverlay", OstraVectorOverlay::dispatchMap()},
        {"IOstraMruList", OstraMruList::dispatchMap()},
        {"IOstraGuidedModeDatabase", OstraGuidedModeDatabase::dispatchMap()},
        {"IOstraFluorescenseDatabase", OstraFluorescenseDatabase::dispatchMap()},
        {"IOstraChannelColors", OstraChannelColors::dispatchMap()},
        {"IApplication", CKyr7VbaApplicationObject::dispatchMap()},
        {"IKyr7VbaProject", CKyrVbaProjectInterface::dispatchMap()},
    };
    for (const auto& s : served) {
        SCOPED_TRACE(s.interfaceName);
        EXPECT_EQ(s.map.interfaceName(), s.interfaceName);
        const TypeLibraryInterface* published = FindInterface(s.interfaceName);
        ASSERT_NE(published, nullptr);
        // Compares the addresses of the row lists, not their contents. A class with its own copy
        // of equal rows would fail too, because such a copy could later drift away from the
        // library.
        EXPECT_EQ(s.map.interfaceRows().data(), published->rows.data());
    }
}

TEST(TypeLibrary, AMacroKnowsItsClassesAndConstantsByNameInAnyCase) {
    platform::macro::HostNames names;
    ASSERT_TRUE(AddTypeLibraryNames(names).ok());
    // The names are classes, device classes and enums, some in changed case such as "OSTRATRACK",
    // so the look-up has to ignore case for types as it does for the constants below.
    for (const char* type :
         {"Kyr7", "kyr7application", "OSTRATRACK", "OstraRecording", "MavikLamps", "MavikAomDrv",
          "enumEvent", "enumKind", "OstraRecordingDoc", "OstraVectorOverlay", "Application",
          "Kyr7VbaProject"})
        EXPECT_TRUE(names.isTypeName(type)) << type;
    const struct {
        const char* name;
        std::int32_t value;
    } constants[] = {{"eEventDataChanged", 1002},
                     {"EEVENTCALCULATEOPTIMALPINHOLES", 1001},
                     {"eEventOstraActiveRecChanged", 5},
                     {"ePropertyEventShutters", 4},
                     {"ePropertyEventKyr7Vba", 33},
                     {"eSystemTVPos", 4},
                     {"eKindFixed", 3}};
    for (const auto& c : constants) {
        SCOPED_TRACE(c.name);
        const auto value = names.constant(c.name);
        // The look-up answers an optional. The test stops here if the constant is unknown, since
        // the next line reads the value through it.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->toI4().valueOr(-1), c.value);
    }
    // Adding the same names again to the same scope has to be refused as a whole call, so a host
    // adds the library once.
    EXPECT_FALSE(AddTypeLibraryNames(names).ok()) << "a name is taken only once";
}

// A host with the library's names and nothing else.
class TypeLibraryHost : public platform::macro::MacroHost {
public:
    // The three overrides answer at once and show nothing, so a run over this host cannot wait for
    // a user. msgBox answers 1 whatever it is asked.
    void debugPrint(std::string_view) override {}
    std::int32_t msgBox(std::string_view, std::int32_t, std::string_view) override { return 1; }
    std::string inputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
};

TEST(TypeLibrary, AMacroDeclaresTheObjectsTheRootHandsOut) {
    TypeLibraryHost host;
    // The names go into the host before the project is built on it; the types in the macro's Dim
    // lines are known from nowhere else.
    ASSERT_TRUE(AddTypeLibraryNames(host.names()).ok());
    platform::macro::MacroProject project(host);
    // The macro only declares variables and assigns none, so no object of these classes is needed.
    // The test is about whether each type name is accepted after As.
    ASSERT_TRUE(project.addModule("Module1", R"(Sub Main()
    Dim RecordingDoc As OstraRecordingDoc
    Dim Overlay As OstraVectorOverlay
    Dim Mru As OstraMruList
    Dim Guided As OstraGuidedModeDatabase
    Dim Dyes As OstraFluorescenseDatabase
    Dim Colors As OstraChannelColors
End Sub
)"));
    auto run = project.run("Main");
    // The message is read only when the expectation fails, so a successful run is never asked for
    // its error.
    EXPECT_TRUE(run) << run.error().message;
}

} // namespace
} // namespace kyr7vba
