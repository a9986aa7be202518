// The object store manager with the sample class: one instance per OID, writes only of what
// changed, versions, the retained buffer and its evictions, destruction with the records, and
// its errors.
#include <support-library/interface/calivox_errors.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/store_fixture.h>

#include <gtest/gtest.h>

#include <regex>

namespace calivox {
namespace {

using platform::Variant;
using testing::raisedBy;

// Adds nothing to StoreFixture but the suite's name. The tests share its connected manager
// m_admin, make sample objects with item() and read the tables with rows(), so they compare what
// is in memory with what was written.
class ObjectStore : public testing::StoreFixture {};

TEST_F(ObjectStore, AnOidHasOneInstanceInMemoryAndAnUnchangedObjectIsNeverWritten) {
    Object first = item("first", 3);
    const std::string oid = oidOf(first);
    // The pattern is a braced GUID in upper case: the third group must start with 4, the version
    // of a random GUID, and the fourth with 8, 9, A or B, its variant.
    EXPECT_TRUE(std::regex_match(
        oid,
        std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})")))
        << oid;
    EXPECT_EQ(m_admin->GetObj(oid).get(), first.get());
    EXPECT_EQ(m_admin->GetObj(oid).get(), m_admin->GetObj(oid).get());

    // Never Changed, no roles changed: nothing is written, also when it is unloaded.
    Object quiet = m_admin->CreateObj(Variant(calivox_sample::kItemProgId), "{QUIET}");
    // An explicit store of an unchanged object succeeds but writes no record. Once the last
    // reference is gone, the OID is therefore unknown and GetObj answers null instead of raising
    // an error.
    m_admin->StoreObj(quiet);
    quiet.reset();
    EXPECT_EQ(rows("select count(*) from Objects where OID = '{QUIET}'"), "0\n");
    EXPECT_EQ(m_admin->GetObj("{QUIET}"), nullptr);

    // A changed object writes itself when its last client lets it go, and reads back.
    first.reset();
    EXPECT_FALSE(m_admin->isLoaded(oid));
    EXPECT_EQ(rows("select Name, Size from Items"), "first|3\n");
    // The counter is static and shared by all items in the process, so only its growth counts: one
    // GetObj of an unloaded object must load exactly once.
    const std::int32_t loads = calivox_sample::Item::loads();
    Object again = m_admin->GetObj(oid);
    ASSERT_TRUE(again);
    EXPECT_EQ(sample(again).name(), "first");
    EXPECT_EQ(calivox_sample::Item::loads(), loads + 1);
    EXPECT_EQ(m_admin->GetObj("{NEVER}"), nullptr);
}

TEST_F(ObjectStore, VersionsArchiveTheStateAndAnOldOneComesBackUnderTheCurrentNumber) {
    Object object = item("one", 1, "{V}");
    // Archives "one" as version 1, while the current state stays under version 0 in the table. The
    // second call, by OID instead of by object, archives "two" as version 2, which gives the
    // records 0, 1 and 2.
    m_admin->CreateNewVersion(object);
    sample(object).setName("two");
    m_admin->CreateNewVersion(Variant("{V}"));
    EXPECT_EQ(sample(object).Version(), 2);
    EXPECT_EQ(rows("select Version from Objects where OID = '{V}' order by Version"), "0\n1\n2\n");
    sample(object).setName("three");
    m_admin->StoreObj(object);

    // Fetching version 1 makes a new instance with the name "one" that takes over as the current
    // one and keeps the number 2. There is still one attached instance per OID, so a client
    // holding the earlier object now has a detached one.
    Object archived = m_admin->GetObj("{V}", 1);
    ASSERT_TRUE(archived);
    EXPECT_NE(archived.get(), object.get());
    EXPECT_FALSE(sample(object).attached()); // the current instance let go
    EXPECT_EQ(sample(archived).name(), "one");
    EXPECT_EQ(sample(archived).Version(), 2);
    EXPECT_EQ(m_admin->GetObj("{V}").get(), archived.get());
    EXPECT_EQ(m_admin->GetObj("{V}", 3).get(), archived.get()); // never made: the current one

    // After 255 there is no further version number. The call raises an overflow and leaves no
    // fourth record behind.
    sample(archived).SetVersion(255);
    const auto overflow = raisedBy([&] { m_admin->CreateNewVersion(archived); });
    EXPECT_EQ(overflow.code, runTimeErrorCode(runtime_error::kOverflow));
    EXPECT_EQ(rows("select count(*) from Objects where OID = '{V}'"), "3\n");
}

TEST_F(ObjectStore, TheRetainedBufferEvictsItsOldestTenthWhenFull) {
    struct Case {
        std::int32_t size;
        std::size_t evicted;
    };
    // The evicted share is a tenth of the size with halves rounded to the even number: 0.5 gives
    // 0, 1.5 gives 2, 2.5 gives 2 and 3.5 gives 4. Rounding halves up would evict 1, 2, 3 and 4,
    // and cutting off would evict 0, 1, 2 and 3.
    for (const Case& test : {Case{5, 0}, Case{15, 2}, Case{25, 2}, Case{35, 4}}) {
        SCOPED_TRACE(test.size);
        connect(test.size);
        for (std::int32_t i = 0; i < test.size; ++i)
            ASSERT_TRUE(m_admin->RetainObj(item("i" + std::to_string(i))));
        const auto before = m_admin->retainedOIDs();
        m_admin->GarbageCollection();
        const auto after = m_admin->retainedOIDs();
        EXPECT_EQ(before.size() - after.size(), test.evicted);
        if (test.evicted > 0) {
            // retainedOIDs lists the oldest first, so after two evictions the entry that was at
            // index 2 leads the list.
            EXPECT_EQ(after.front(), before[test.evicted]); // the oldest went
        }
    }
    connect(20);
    std::vector<Object> held;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(m_admin->RetainObj(item("r" + std::to_string(i))));
    // The buffer of 20 is full, so this call first evicts a tenth, 2 objects, and then adds its
    // own: 20 - 2 + 1 = 19.
    ASSERT_TRUE(m_admin->RetainObj(item("last")));
    EXPECT_EQ(m_admin->retainedOIDs().size(), 19U);

    // A parked object is detached, and GetObj takes it back from the buffer.
    const std::string parked = m_admin->retainedOIDs().back();
    EXPECT_FALSE(m_admin->isLoaded(parked));
    // Taking the object back attaches it again and removes it from the buffer, which goes from 19
    // entries to 18.
    Object back = m_admin->GetObj(parked);
    EXPECT_TRUE(sample(back).attached());
    EXPECT_EQ(m_admin->retainedOIDs().size(), 18U);

    // With a size of 0 nothing can be retained, even with automatic retaining switched on:
    // RetainObj answers false and raises no error.
    connect(0, true);
    EXPECT_FALSE(m_admin->RetainObj(item("none")));
    EXPECT_TRUE(m_admin->retainedOIDs().empty());
}

TEST_F(ObjectStore, EvictedAndDisconnectedObjectsWriteThemselvesBack) {
    connect(5);
    ASSERT_TRUE(m_admin->RetainObj(item("kept", 7, "{K}")));
    // No client holds the item any more, only the buffer does, so Disconnect is the last chance to
    // write it.
    m_admin->Disconnect();
    EXPECT_EQ(rows("select Name, Size from Items where ItemOID = '{K}'"), "kept|7\n");
    EXPECT_EQ(raisedBy([&] { (void)m_admin->GetObj("{K}"); }).code,
              runTimeErrorCode(runtime_error::kObjectNotSet));
    connect();
    Object object = m_admin->GetObj("{K}");
    ASSERT_TRUE(object);
    // The change is never stored explicitly and the client keeps its reference. The 8 in the table
    // can therefore only come from the second Connect, which has to write before it detaches.
    sample(object).setSize(8);
    connect(); // a second Connect writes back and detaches the first connection's objects
    EXPECT_FALSE(sample(object).attached());
    EXPECT_EQ(rows("select Size from Items where ItemOID = '{K}'"), "8\n");
}

TEST_F(ObjectStore, ADestroyedObjectIsGoneWithItsRecordsAlsoWhenRetained) {
    for (const bool autoRetain : {false, true}) {
        SCOPED_TRACE(autoRetain);
        connect(10, autoRetain);
        Object object = item("doomed", 1, "{D}");
        // Gives the object an archived record besides the current one, so the count of 0 below
        // shows that DestroyObj removes both.
        m_admin->CreateNewVersion(object);
        m_admin->DestroyObj(Variant("{D}"));
        // The client's reference stays valid after the destruction. The object only reports itself
        // destroyed, and GetObj no longer finds it.
        EXPECT_TRUE(sample(object).destroyed());
        EXPECT_EQ(m_admin->GetObj("{D}"), nullptr);
        EXPECT_EQ(rows("select count(*) from Objects where OID = '{D}'"), "0\n");
        EXPECT_EQ(rows("select count(*) from Items where ItemOID = '{D}'"), "0\n");
    }
}

TEST_F(ObjectStore, MembersFailAsTheContractSays) {
    Object loaded = item("loaded", 1, "{L}");
    // "{l}" and "{L}" are the same OID, because identifiers compare without case.
    const auto taken = raisedBy([&] { (void)item("other", 2, "{l}"); });
    EXPECT_EQ(taken.code, runTimeErrorCode(runtime_error::kKeyPresent));
    EXPECT_EQ(m_admin->GetObj("{L}").get(), loaded.get()); // the loaded one is unharmed

    // This item was made directly and not by the manager, so the manager refuses to store it as an
    // invalid call.
    auto stranger = platform::makeCom<calivox_sample::Item>();
    EXPECT_EQ(raisedBy([&] { m_admin->StoreObj(Object(stranger)); }).code,
              runTimeErrorCode(runtime_error::kInvalidCall));
    EXPECT_EQ(raisedBy([&] {
                  (void)m_admin->CreateObj(Variant(Object(platform::makeCom<cObjDB>())));
              }).code,
              runTimeErrorCode(runtime_error::kTypeMismatch));
    EXPECT_EQ(raisedBy([&] { (void)m_admin->CreateObj(Variant("No.Such.Class")); }).code,
              runTimeErrorCode(429));

    // Of the two items only this one is stored. "{L}" is still in memory and unwritten, so the
    // selection below doesn't find it, and the union yields "{T}" twice.
    Object twice = item("twice", 2, "{T}");
    m_admin->StoreObj(twice);
    auto selected = m_admin->SelectObjs("ItemOID", "Items union all select ItemOID from Items");
    EXPECT_EQ(selected->Count(), 1); // an OID selected twice is there once
    // A row whose value is Null where an OID is expected fails the selection and isn't skipped.
    EXPECT_EQ(raisedBy([&] { (void)m_admin->SelectObjs("null", "Items"); }).code,
              runTimeErrorCode(runtime_error::kInvalidNull));
    EXPECT_EQ(
        raisedBy([&] { (void)m_admin->SelectObjs("ItemOID", "Items; delete from Items"); }).code,
        runTimeErrorCode(3219));

    // Disconnect without a connection does nothing and raises no error, while the members below
    // need a connection. StoreObj reports the missing connection even though the object it gets
    // belongs to another manager.
    auto unconnected = platform::makeCom<cObjAdmin>();
    unconnected->Disconnect();
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { (void)unconnected->GetObj("{L}"); },
             [&] { (void)unconnected->CreateObj(Variant(calivox_sample::kItemProgId)); },
             [&] { unconnected->StoreObj(loaded); },
             [&] { (void)unconnected->SelectObjs("ItemOID", "Items"); }})
        EXPECT_EQ(raisedBy(call).code, runTimeErrorCode(runtime_error::kObjectNotSet));
    EXPECT_TRUE(cObjAdmin::dispatchMap().validate().ok())
        << cObjAdmin::dispatchMap().validate().message();
}

} // namespace
} // namespace calivox
