// The options automation object as a client sees it: every member at its DISPID and name,
// options read and written through the session's store, the three-valued options, Apply, and a
// client that holds the object after its session ended.
#include "ole_options_members.h"

#include <data-server/options/ole_options.h>
#include <data-server/options/options_store.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace ostra {
namespace {

using namespace ole_options_testing;
using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Runs COleOptions in the test's own process, over a real options store whose profile lies in a
// temporary registry folder and with a session that only counts Apply calls. Tests call through
// m_dispatch as an automation client would, and use m_object for what only the owner does, such as
// Detach. Several tests then look into m_store to see which option a member reached, or change it
// there to see the member follow. The object works on the store, so it is detached before the
// store is destroyed.
class FakeSession : public IOptionsSession {
public:
    void ApplyOptions() override { ++applied; }
    int applied = 0;
};

class OleOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the options store is built, so that the store works on the temporary registry
        // folder from the start.
        SetProfileStore(m_registry);
        m_store = std::make_unique<COptionsStore>();
        // The object shares ownership of m_keepLoaded, which the last test uses to tell whether
        // the object is still alive.
        m_object = platform::makeCom<COleOptions>(*m_store, m_session, m_keepLoaded);
        m_dispatch = ComPtr<IDispatch>(m_object);
    }
    void TearDown() override {
        // Detached first, because m_object and m_dispatch keep the object alive beyond the store.
        // After a test that detached it already, this is a second Detach on the same object.
        m_object->Detach();
        m_store.reset();
        SetProfileStore(nullptr);
    }

    // Declared before m_registry, whose initializer needs the folder's path; members are built in
    // the order of declaration.
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    std::unique_ptr<COptionsStore> m_store;
    FakeSession m_session;
    std::shared_ptr<int> m_keepLoaded = std::make_shared<int>(0);
    ComPtr<COleOptions> m_object;
    ComPtr<IDispatch> m_dispatch;
};

TEST_F(OleOptions, EveryMemberAnswersAtItsDispidUnderItsNameInAnyCase) {
    EXPECT_TRUE(COleOptions::dispatchMap().validate().ok())
        << COleOptions::dispatchMap().validate().message();
    // The alias for 53 is not an entry of its own, or this count would be one too high.
    EXPECT_EQ(COleOptions::dispatchMap().entries().size(), std::size(kMembers));
    for (const MemberRow& member : kMembers) {
        std::string lower = member.name;
        // The parameter is unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char may hold.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(m_dispatch->GetIDsOfNames(member.name).valueOr(-1), member.dispid) << member.name;
        EXPECT_EQ(m_dispatch->GetIDsOfNames(lower).valueOr(-1), member.dispid) << lower;
    }
    EXPECT_EQ(m_dispatch->GetIDsOfNames("DatabaseListStackSizeMicrons").valueOr(-1), 53);
    EXPECT_EQ(m_dispatch->GetIDsOfNames("databaseliststacksizemicrons").valueOr(-1), 53);
    // A name that merely begins with the alias must fail, so the lookup has to compare whole
    // names.
    EXPECT_FALSE(m_dispatch->GetIDsOfNames("DatabaseListStackSizeMicronsX").ok());
}

TEST_F(OleOptions, EveryPropertyKeepsWhatIsPutAndSwitchesReadAsMinusOne) {
    for (const MemberRow& member : kMembers) {
        EXPECT_EQ(PutAndReadBack(m_dispatch, member), "") << member.name;
        if (member.kind == Member::Flag) {
            // PutAndReadBack left the switch on; this shows that it can be turned off again. The
            // fallback 9 is neither 0 nor -1, so a failed conversion cannot pass.
            ASSERT_TRUE(platform::putProperty(m_dispatch, member.dispid, std::int16_t{0}).ok());
            EXPECT_EQ(platform::getProperty(m_dispatch, member.dispid)->toI2().valueOr(9), 0)
                << member.name;
        }
    }
}

// Finds two members wired to the same option, which putting and reading back a single member
// cannot reveal. With all switches at 0, one is set to -1 and the others must still read 0; it is
// then cleared before the next one is tried, so a stray -1 can only come from the current put.
TEST_F(OleOptions, EverySwitchIsAnOptionOfItsOwn) {
    for (const MemberRow& member : kMembers) {
        if (member.kind == Member::Flag) {
            ASSERT_TRUE(platform::putProperty(m_dispatch, member.dispid, std::int16_t{0}).ok())
                << member.name;
        }
    }
    for (const MemberRow& set : kMembers) {
        if (set.kind != Member::Flag)
            continue;
        ASSERT_TRUE(platform::putProperty(m_dispatch, set.dispid, std::int16_t{-1}).ok());
        for (const MemberRow& other : kMembers) {
            if (other.kind == Member::Flag && other.dispid != set.dispid) {
                EXPECT_EQ(platform::getProperty(m_dispatch, other.dispid)->toI2().valueOr(9), 0)
                    << other.name << " follows " << set.name;
            }
        }
        ASSERT_TRUE(platform::putProperty(m_dispatch, set.dispid, std::int16_t{0}).ok());
    }
}

TEST_F(OleOptions, MembersReachTheStoresOptions) {
    ASSERT_TRUE(platform::putProperty(m_dispatch, 3, std::int16_t{1}).ok()); // ShowZoomToolbar
    EXPECT_TRUE(m_store->GetFlag(OptionId::ShowZoomToolbar));
    // The alias resolves to 53, so this put reaches the same option as the Mycrons spelling.
    auto byAlias = m_dispatch->GetIDsOfNames("DatabaseListStackSizeMicrons");
    ASSERT_TRUE(platform::putProperty(m_dispatch, *byAlias, std::int16_t{0}).ok());
    EXPECT_FALSE(m_store->GetFlag(OptionId::StatusDatabaseListStackSizeMicrons));
    ASSERT_TRUE(platform::putProperty(m_dispatch, 129, std::int16_t{-1}).ok());
    EXPECT_TRUE(m_store->GetFlag(OptionId::TimeInterval));
    ASSERT_TRUE(platform::putProperty(m_dispatch, 95, std::string("Two tracks")).ok());
    CSafeString configuration;
    m_store->GetText(OptionId::Configuration, configuration);
    EXPECT_EQ(configuration.View(), "Two tracks");
    // The other direction: a change made in the store shows in the member, so the object may not
    // answer from a copy of its own.
    m_store->SetLong(OptionId::AutoSaveCount, 12);
    EXPECT_EQ(platform::getProperty(m_dispatch, 79)->toI4().valueOr(0), 12);
    // A session switch and not a stored option; it starts at 1, so 0 is a real change.
    ASSERT_TRUE(platform::putProperty(m_dispatch, 96, std::int16_t{0}).ok()); // ReuseEnabled
    EXPECT_EQ(m_store->ReuseEnabled(), 0);
}

TEST_F(OleOptions, UseAutosaveNameChoosesNumberedDatabaseSavingOrSwitchesAutosaveOff) {
    // The option has more values than the switch can show. The value 3 reads as -1, putting -1
    // replaces 3 by 1, and putting 0 stores 0, so the earlier 3 does not come back.
    m_store->SetLong(OptionId::UseAutoSave, 3); // an experiment export
    EXPECT_EQ(platform::getProperty(m_dispatch, 80)->toI2().valueOr(0), -1);
    ASSERT_TRUE(platform::putProperty(m_dispatch, 80, std::int16_t{-1}).ok());
    EXPECT_EQ(m_store->GetLong(OptionId::UseAutoSave), 1);
    ASSERT_TRUE(platform::putProperty(m_dispatch, 80, std::int16_t{0}).ok());
    EXPECT_EQ(m_store->GetLong(OptionId::UseAutoSave), 0);
    EXPECT_EQ(platform::getProperty(m_dispatch, 80)->toI2().valueOr(9), 0);
}

TEST_F(OleOptions, EachSetMethodPicksOneValueThatOnlyItsIsMethodConfirms) {
    for (const ChoiceGroup& group : kChoiceGroups) {
        for (const auto& [isName, setName] : group) {
            ASSERT_TRUE(platform::callByName(m_dispatch, setName).ok()) << setName;
            for (const auto& [otherIs, otherSet] : group) {
                // This compares pointers, not text. It works because both names are read from the
                // same table row, so the matching pair yields the same pointer.
                const std::int16_t wanted = otherIs == isName ? -1 : 0;
                EXPECT_EQ(platform::callByName(m_dispatch, otherIs)->toI2().valueOr(9), wanted)
                    << setName << " then " << otherIs;
            }
        }
    }
}

TEST_F(OleOptions, ApplyHasTheSessionApplyTheOptions) {
    ASSERT_TRUE(platform::callMethod(m_dispatch, 98).ok());
    EXPECT_EQ(m_session.applied, 1);
}

TEST_F(OleOptions, AfterTheSessionEndedEveryMemberFailsAsNotConnected) {
    // The same order as at the end of a session: detach, then destroy the store. A member that
    // still used the store would touch freed memory.
    m_object->Detach();
    m_store.reset(); // the store is gone: nothing may reach it
    for (const MemberRow& member : kMembers) {
        SCOPED_TRACE(member.name);
        if (member.kind == Member::IsMethod || member.kind == Member::Method) {
            auto result = platform::callMethod(m_dispatch, member.dispid);
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().code, platform::CO_E_OBJNOTCONNECTED);
            continue;
        }
        auto got = platform::getProperty(m_dispatch, member.dispid);
        ASSERT_FALSE(got.ok());
        EXPECT_EQ(got.error().code, platform::CO_E_OBJNOTCONNECTED);
        EXPECT_NE(got.error().message.find("no longer connected"), std::string::npos);
        // The value has the member's own type, so the put can only fail for the lost connection
        // and not as a type mismatch.
        const Variant value = member.kind == Member::Text   ? Variant(std::string("x"))
                              : member.kind == Member::Long ? Variant(std::int32_t{1})
                                                            : Variant(std::int16_t{1});
        EXPECT_EQ(platform::putProperty(m_dispatch, member.dispid, value).code(),
                  platform::CO_E_OBJNOTCONNECTED);
    }
    // The loop also called Apply, which must not have reached the session.
    EXPECT_EQ(m_session.applied, 0);
    m_store = std::make_unique<COptionsStore>(); // for TearDown
}

TEST_F(OleOptions, TheObjectKeepsTheLibraryLoadedWhileItLives) {
    // One count is the fixture's and one is the object's. m_dispatch and m_object refer to the
    // same object, so both must be released before the count falls to 1.
    EXPECT_EQ(m_keepLoaded.use_count(), 2);
    m_dispatch.reset();
    m_object.reset();
    EXPECT_EQ(m_keepLoaded.use_count(), 1);
    // TearDown calls Detach through m_object, so it needs an object again. This one is made
    // without the token, which is optional.
    m_object = platform::makeCom<COleOptions>(*m_store, m_session);
}

} // namespace
} // namespace ostra
