// The channel colour, fluorescence database, guided-mode database and recent-database objects on
// fake data-server objects: where each member goes, what an unbound object answers, the current
// dye of a fluorescence database, the range of a recent-database name and the read-only
// properties of the guided-mode database.
#include <automation/object-model/data-server-objects/ostra_channel_colors.h>
#include <automation/object-model/data-server-objects/ostra_fluorescense_database.h>
#include <automation/object-model/data-server-objects/ostra_guided_mode_database.h>
#include <automation/object-model/data-server-objects/ostra_mru_list.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>

#include <automation/object-model/data-server-objects/tests/forwarding_cases.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeServerObject;
using test_support::ForwardCase;
using test_support::Long;
using test_support::Shown;
using test_support::TestRoot;
using test_support::Text;

using test_support::kCall;
using test_support::kGet;
using test_support::kPut;

// Fixture for objects bound to fake server objects. The fakes made through it write to one shared
// log, so a check that the log is empty covers them all at once, and a test clears the log just
// before the step whose calls it wants to judge.
class ListObjectTest : public ::testing::Test {
protected:
    // The ids tell a fake which of its members act as a collection. Left at their default, the
    // fake answers from the values a test sets by member number.
    ComPtr<FakeServerObject> NewServerObject(const char* name,
                                             test_support::FakeCollectionIds ids = {}) {
        return platform::makeCom<FakeServerObject>(m_log, name, ids);
    }
    template <class T>
    ComPtr<IDispatch> Make(const ComPtr<FakeServerObject>& server) {
        return test_support::MakeObject<T>(m_root, ComPtr<IDispatch>(server));
    }
    // Hands the status back unchecked, so tests that expect a refusal use this instead of Read.
    // The arguments come by value because the object's Invoke works on a list that the caller need
    // not keep.
    platform::Status Invoke(const ComPtr<IDispatch>& object, DispId id, InvokeKind kind,
                            std::vector<Variant> args, Variant* result = nullptr) {
        Variant ignored;
        // A caller that passes no result still gives the object a real place to write its answer
        // to.
        return object->Invoke(id, kind, args, result != nullptr ? result : &ignored);
    }
    // As a macro reads: a method or a property.
    Variant Read(const ComPtr<IDispatch>& object, DispId id, std::vector<Variant> args = {}) {
        Variant result;
        // Both kinds are offered together, so one helper reads methods and properties alike. A
        // failed status is reported but does not stop the test; the caller then compares an empty
        // result.
        const auto status = Invoke(object, id, kCall | kGet, std::move(args), &result);
        EXPECT_TRUE(status) << status.error().message;
        return result;
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
};

TEST_F(ListObjectTest, ChannelColorsPassEveryMemberThrough) {
    // A row holds the member name, its number and kind on the object, its number and kind on the
    // server, and the answer while unbound. The numbers differ between the sides: AddNew is 2 on
    // the object and 3 on the server, while Value is 5 on the object and property 2 on the server.
    const std::vector<ForwardCase> cases{
        {"Count", 1, kCall, 1, kCall, Long(0)},
        {"AddNew", 2, kCall, 3, kCall, Long(0)},
        {"Remove", 3, kCall, 4, kCall, Variant(false)},
        {"ColorDialogBox", 4, kCall, 5, kCall, Variant()},
        {"Value", 5, kGet, 2, kGet, Long(0)},
        {"Value", 5, kPut, 2, kPut, Variant()},
    };
    const auto colors = NewServerObject("colors");
    const auto bound = Make<OstraChannelColors>(colors);
    // Made on a null server object, this is the unbound state: it has a root but nothing to
    // forward to.
    const auto unbound = test_support::MakeObject<OstraChannelColors>(m_root, nullptr);
    for (const ForwardCase& c : cases) {
        test_support::ExpectPassedThrough(c, OstraChannelColors::dispatchMap(),
                                          ostra::kIOlePredefinedChannelColorsRows, bound, *colors,
                                          *m_log);
        test_support::ExpectUnboundAnswer(c, OstraChannelColors::dispatchMap(), unbound, *m_log);
    }
}

TEST_F(ListObjectTest, GuidedModeDatabasePassesThroughAndHandsOutItsRecording) {
    // The first three members are properties for the caller but method calls on the server, so the
    // two kinds in a row differ. Member 1 is left out because its answer is wrapped in a new
    // object and cannot be compared as a plain value; it is checked after the loop.
    const std::vector<ForwardCase> cases{
        {"IDRecording", 2, kGet, 4, kCall, Long(0)},
        {"RecordingName", 3, kGet, 5, kCall, Text("")},
        {"DatabaseName", 4, kGet, 7, kCall, Text("")},
        {"MoveIndex", 5, kCall, 2, kCall, Variant(false)},
        {"MoveID", 6, kCall, 3, kCall, Variant(false)},
        {"DeleteRecording", 7, kCall, 8, kCall, Variant(false)},
    };
    const auto database = NewServerObject("guided");
    const auto bound = Make<OstraGuidedModeDatabase>(database);
    const auto unbound = test_support::MakeObject<OstraGuidedModeDatabase>(m_root, nullptr);
    for (const ForwardCase& c : cases) {
        test_support::ExpectPassedThrough(c, OstraGuidedModeDatabase::dispatchMap(),
                                          ostra::IGuidedModeDatabase::kRows, bound, *database,
                                          *m_log);
        test_support::ExpectUnboundAnswer(c, OstraGuidedModeDatabase::dispatchMap(), unbound,
                                          *m_log);
    }

    const auto recording = NewServerObject("recording");
    // The fake answers its member 1 with this raw server recording.
    database->values[1] = Variant(ComPtr<IDispatch>(recording));
    const auto handedOut = Read(bound, 1).toDispatch().valueOr(nullptr);
    // The cast succeeds only if the answer was wrapped. Handing the raw server recording through
    // would give null here.
    auto* object = dynamic_cast<OstraRecording*>(handedOut.get());
    ASSERT_NE(object, nullptr);
    // Compares identity, not content: the wrapper must be bound to the very recording that the
    // database answered.
    EXPECT_EQ(object->GetHelper().Item().GetDispatch().get(), recording.get());
    EXPECT_FALSE(Read(unbound, 1).toDispatch().valueOr(nullptr));
}

TEST_F(ListObjectTest, GuidedModeDatabasePropertiesCannotBeSet) {
    const auto database = NewServerObject("guided");
    const auto bound = Make<OstraGuidedModeDatabase>(database);
    // Cleared after the object is made, so that whatever is logged from here on comes from the
    // puts alone.
    m_log->clear();
    for (DispId property : {1, 2, 3, 4}) {
        SCOPED_TRACE(property);
        // The put has to fail as a status. Together with the empty log afterwards this shows that
        // the refusal comes from the object itself, not from the server.
        EXPECT_FALSE(Invoke(bound, property, kPut, {Text("Other")}));
    }
    EXPECT_TRUE(m_log->empty());
}

TEST_F(ListObjectTest, RecentDatabaseNamesOnlyInsideTheList) {
    const auto list = NewServerObject("recent");
    // On the server, member 2 is the count and member 1 the name. On the object the numbers are
    // swapped: 1 reads the count and 2 the name.
    list->values[2] = Long(2);
    list->values[1] = Text("/data/first.mdb");
    const auto bound = Make<OstraMruList>(list);
    EXPECT_EQ(Read(bound, 1).toI4().valueOr(-1), 2);
    // With a count of 2 the valid indexes are 0 and 1. The rows -1 and 2 sit just outside both
    // ends, and there the name must come back empty without the server being asked for it.
    const struct {
        std::int32_t index;
        bool asked;
    } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Cleared for each index; otherwise a name request from an earlier row would make a
        // refused index look as if it had been asked.
        m_log->clear();
        Variant name;
        ASSERT_TRUE(Invoke(bound, 2, kGet, {Long(c.index)}, &name));
        // The fallback "?" differs from both expected texts, so an answer that is no text fails
        // instead of passing as an empty name.
        EXPECT_EQ(name.toString().valueOr("?"), c.asked ? "/data/first.mdb" : "");
        const bool asked = list->wasCalled(1);
        EXPECT_EQ(asked, c.asked);
        // The last call is looked at only once a call is known to exist, since back() on an empty
        // list is undefined. It also shows that the index reaches the server unshifted.
        if (asked) {
            EXPECT_EQ(list->callsTo().back().args.at(0).toI4().valueOr(-1), c.index);
        }
    }
    EXPECT_FALSE(Invoke(bound, 2, kPut, {Long(0), Text("x")}));
    const auto unbound = test_support::MakeObject<OstraMruList>(m_root, nullptr);
    m_log->clear();
    EXPECT_EQ(Read(unbound, 1).toI4().valueOr(-1), 0);
    EXPECT_EQ(Shown(Read(unbound, 2, {Long(0)})), Shown(Text("")));
    EXPECT_TRUE(m_log->empty());
}

// Adds a fake dye list to the fixture. The object under test keeps one dye as current, and its
// record members read and write that dye rather than the list.
class FluorescenseDatabaseTest : public ListObjectTest {
protected:
    // Member 1 gives the number of dyes and member 2 fetches one by index; the tests look for
    // calls to 2 to see whether a dye was requested. Adding and removing are members 3 and 4,
    // whose answers a test sets by hand.
    static constexpr test_support::FakeCollectionIds kListIds{1, platform::DISPID_UNKNOWN, 2,
                                                              platform::DISPID_UNKNOWN, 0};
    // A dye record on the server: member 1 is its name and member 2 the number that the object
    // also reads under its own member 2.
    ComPtr<FakeServerObject> Dye(const char* name, std::int32_t from) {
        auto dye = NewServerObject(name);
        dye->values[1] = Text(name);
        dye->values[2] = Long(from);
        return dye;
    }
    std::string CurrentName(const ComPtr<IDispatch>& object) {
        return test_support::GetMember(object, 1).toString().valueOr("?");
    }

    // The initializer already uses the log. That works because the log belongs to the base class,
    // whose members are built first.
    ComPtr<FakeServerObject> m_list = NewServerObject("dyes", kListIds);
};

TEST_F(FluorescenseDatabaseTest, TheFirstDyeIsCurrentAtOnce) {
    m_list->items = {Dye("DAPI", 340), Dye("FITC", 450)};
    const auto object = Make<OstraFluorescenseDatabase>(m_list);
    // No Select has been called yet, so the name can only come from a dye chosen when the object
    // was bound.
    EXPECT_EQ(CurrentName(object), "DAPI");
    EXPECT_EQ(test_support::GetMember(object, 2).toI4().valueOr(-1), 340);
    EXPECT_EQ(Read(object, 10).toI4().valueOr(-1), 2);
}

TEST_F(FluorescenseDatabaseTest, SelectMovesInsideTheListOnlyAndAsksWithA16BitIndex) {
    m_list->items = {Dye("DAPI", 340), Dye("FITC", 450)};
    const auto object = Make<OstraFluorescenseDatabase>(m_list);
    // With two dyes, 2 is the first index past the end and -1 the last one before the start.
    for (std::int32_t outside : {2, -1}) {
        m_log->clear();
        // The fallback is the opposite of the expected answer, so a result that is no boolean
        // fails the check too.
        EXPECT_FALSE(Read(object, 11, {Long(outside)}).toBool().valueOr(true));
        EXPECT_FALSE(m_list->wasCalled(2));
        EXPECT_EQ(CurrentName(object), "DAPI");
    }
    m_log->clear();
    EXPECT_TRUE(Read(object, 11, {Long(1)}).toBool().valueOr(false));
    ASSERT_TRUE(m_list->wasCalled(2));
    // The caller passed a 32-bit 1, but the server must receive it as a 16-bit integer.
    EXPECT_EQ(m_list->callsTo().back().args.at(0).type(), platform::VarType::I2);
    EXPECT_EQ(CurrentName(object), "FITC");
    test_support::PutMember(object, 3, Long(495));
    // The put has to land in the second server dye itself. A value kept only inside the object
    // would leave this one unset.
    EXPECT_EQ(m_list->items[1]->values[3].toI4().valueOr(-1), 495);
}

TEST_F(FluorescenseDatabaseTest, AnAddedDyeBecomesCurrentAndARemovalKeepsTheCurrentDye) {
    m_list->items = {Dye("DAPI", 340)};
    const auto added = Dye("New", 0);
    // The new dye is just the answer to the server's add; the test does not put it into the list's
    // items. "New" as the current name therefore shows that the object took the returned dye.
    m_list->values[3] = Variant(ComPtr<IDispatch>(added));
    // A true boolean in automation is the 16-bit value -1; the object has to answer it as a plain
    // true.
    m_list->values[4] = Variant(std::int16_t{-1});
    const auto object = Make<OstraFluorescenseDatabase>(m_list);
    EXPECT_TRUE(Read(object, 12).toBool().valueOr(false));
    EXPECT_EQ(CurrentName(object), "New");
    m_log->clear();
    EXPECT_TRUE(Read(object, 13, {Long(1)}).toBool().valueOr(false));
    // Exactly one call, the removal: the current dye is neither looked up nor selected again
    // afterwards.
    ASSERT_EQ(m_list->callsTo().size(), 1u);
    EXPECT_EQ(m_list->callsTo()[0].args.at(0).toI4().valueOr(-1), 1);
    EXPECT_EQ(CurrentName(object), "New");
}

TEST_F(FluorescenseDatabaseTest, WithoutACurrentDyeTheRecordMembersAskNothing) {
    // Bound to a list without items, so it has a server but no current dye. The unbound object has
    // neither, and both must answer the record members alike.
    const auto empty = Make<OstraFluorescenseDatabase>(m_list);
    const auto unbound = test_support::MakeObject<OstraFluorescenseDatabase>(m_root, nullptr);
    for (const auto& object : {empty, unbound}) {
        m_log->clear();
        EXPECT_EQ(CurrentName(object), "");
        EXPECT_EQ(test_support::GetMember(object, 9).toI4().valueOr(-1), 0);
        test_support::PutMember(object, 1, Text("Cy3"));
        EXPECT_FALSE(Read(object, 11, {Long(0)}).toBool().valueOr(true));
    }
    // Cleared so that the final check covers just the unbound count, add and remove, which must
    // answer 0 and false without any call.
    m_log->clear();
    EXPECT_EQ(Read(unbound, 10).toI4().valueOr(-1), 0);
    EXPECT_FALSE(Read(unbound, 12).toBool().valueOr(true));
    EXPECT_FALSE(Read(unbound, 13, {Long(0)}).toBool().valueOr(true));
    EXPECT_TRUE(m_log->empty());
}

TEST_F(ListObjectTest, NamesOfTheObjectsAndTheirBindings) {
    // The names are held as strings because the objects and helpers they come from are temporaries
    // that are gone once the table is built.
    const struct {
        std::string object;
        std::string helper;
    } names[] = {
        {platform::makeCom<OstraChannelColors>()->GetInterfaceName(),
         COstraChannelColors().GetName()},
        {platform::makeCom<OstraFluorescenseDatabase>()->GetInterfaceName(),
         COstraFluorescenseDatabase().GetName()},
        {platform::makeCom<OstraGuidedModeDatabase>()->GetInterfaceName(),
         COstraGuidedModeDatabase().GetName()},
        {platform::makeCom<OstraMruList>()->GetInterfaceName(), COstraMruList().GetName()},
    };
    // Must stand in the same order as the table above, and the loop's bound of 4 must grow with
    // both.
    const char* expected[] = {"OstraChannelColors", "OstraFluorescenseDatabase",
                              "OstraGuidedModeDatabase", "OstraMruList"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(names[i].object, expected[i]);
        EXPECT_EQ(names[i].helper, "C" + std::string(expected[i]));
    }
}

} // namespace
} // namespace kyr7vba
