// Roles and result sets: partner entries and their text, the role bag and the roles bag, and
// the 16-bit limits.
#include <support-library/interface/calivox_errors.h>
#include <support-library/object-store/obj_roles.h>
#include <support-library/object-store/property_bag.h>
#include <support-library/testing/expect_error.h>

#include <gtest/gtest.h>

#include <string>

namespace calivox {
namespace {

using platform::Variant;
using testing::raisedBy;

// The flag is written as -1 for True and 0 for False. Reading is more lenient: a flag or role name
// that is missing counts as False or empty, and 1 is taken as True too.
TEST(PartnerText, IsOidTabRoleNameTabFlagAndReadsBack) {
    const cObjPartner parent{"{P}", "parent", true};
    EXPECT_EQ(parent.ToText(), "{P}\tparent\t-1");
    cObjPartner back;
    back.FromText(parent.ToText());
    EXPECT_EQ(back.OID, "{P}");
    EXPECT_EQ(back.RoleName, "parent");
    EXPECT_TRUE(back.EnforceRefIntegrity);
    // back still holds True from the text before, so each shorter text also shows that FromText
    // resets the flag and doesn't leave the old one.
    for (const char* text : {"{X}\tchild\t0", "{X}\tchild", "{X}"}) {
        back.FromText(text);
        EXPECT_EQ(back.OID, "{X}");
        EXPECT_FALSE(back.EnforceRefIntegrity) << text;
    }
    back.FromText("{X}\t\t1");
    EXPECT_TRUE(back.EnforceRefIntegrity);
    EXPECT_EQ(back.RoleName, "");
}

// A number selects by position, counted from 1 and of 16 or 32 bits, while a text selects by OID
// without regard to case.
TEST(ObjectRole, PartnersAreKeptOnceInOrderAndFoundByPositionOrOid) {
    auto role = platform::makeCom<cObjRole>();
    role->Init({}, "child");
    role->AddPartner("{A}", "parent", true);
    role->AddPartner("{B}", "", false);
    role->AddPartner("{a}", "other", false); // present: the first entry stays
    EXPECT_EQ(role->Count(), 2);
    EXPECT_EQ(role->Partner(Variant("{A}")).RoleName, "parent");
    EXPECT_TRUE(role->Partner(Variant(std::int32_t{1})).EnforceRefIntegrity);
    EXPECT_EQ(role->ItemOID(Variant(std::int16_t{2})), "{B}");
    EXPECT_EQ(role->ItemOID(Variant("{b}")), "{B}");

    // Removing a partner that isn't there, by OID or by position, is silently ignored, whereas
    // reading one raises an error.
    role->RemovePartner(Variant("{Z}"));
    role->RemovePartner(Variant(std::int32_t{7}));
    EXPECT_EQ(role->Count(), 2);
    struct Failure {
        Variant index;
        int error;
    };
    // With two partners the valid positions are 1 and 2, so 0 and 3 are out of range. An unknown
    // OID raises a different error from a wrong position.
    for (const Failure& failure : {Failure{Variant("{Z}"), runtime_error::kInvalidCall},
                                   Failure{Variant(std::int32_t{0}), runtime_error::kSubscript},
                                   Failure{Variant(std::int32_t{3}), runtime_error::kSubscript}})
        EXPECT_EQ(raisedBy([&] { (void)role->ItemOID(failure.index); }).code,
                  runTimeErrorCode(failure.error));
    // The partners behind a removed one move up, so positions held from before are no longer
    // valid: "{B}" goes from 2 to 1.
    role->RemovePartner(Variant(std::int32_t{1}));
    EXPECT_EQ(role->ItemOID(Variant(std::int32_t{1})), "{B}");
    EXPECT_TRUE(cObjRole::dispatchMap().validate().ok());
}

TEST(ObjectRole, ItsBagHoldsTheNameTheCountAndOnePartnerTextEach) {
    auto empty = platform::makeCom<cObjRole>();
    empty->Init({}, "Lonely");
    PropertyBag emptyBag;
    // Even without partners a role saves its name and a count of 0.
    empty->SaveToBag(emptyBag);
    EXPECT_EQ(emptyBag.size(), 2U);
    EXPECT_EQ(emptyBag.ReadProperty("Name"), Variant("Lonely"));
    EXPECT_EQ(emptyBag.ReadProperty("numPartners"), Variant(std::int32_t{0}));

    auto role = platform::makeCom<cObjRole>();
    role->Init({}, "child");
    // Eleven partners take the numbering into two digits, which are written without padding, as in
    // "Partner10". Only even numbers enforce integrity, hence the -1 for "{10}" and True for
    // "{4}".
    for (int i = 1; i <= 11; ++i)
        role->AddPartner("{" + std::to_string(i) + "}", "parent", i % 2 == 0);
    PropertyBag bag;
    role->SaveToBag(bag);
    EXPECT_EQ(bag.ReadProperty("Partner10"), Variant("{10}\tparent\t-1"));
    auto loaded = platform::makeCom<cObjRole>();
    // The role starts without a name and gets it from the bag.
    loaded->Init({}, {});
    loaded->LoadFromBag(bag);
    EXPECT_EQ(loaded->name(), "child");
    ASSERT_EQ(loaded->Count(), 11);
    EXPECT_EQ(loaded->ItemOID(Variant(std::int32_t{11})), "{11}");
    EXPECT_TRUE(loaded->Partner(Variant("{4}")).EnforceRefIntegrity);

    PropertyBag twice;
    twice.WriteProperty("Name", Variant("x"));
    twice.WriteProperty("numPartners", Variant(std::int32_t{2}));
    twice.WriteProperty("Partner1", Variant("{A}\t\t0"));
    // "{a}" repeats "{A}" in another case. AddPartner ignores such a repeat, but a bag that
    // contains one is refused.
    twice.WriteProperty("Partner2", Variant("{a}\t\t0"));
    auto refused = platform::makeCom<cObjRole>();
    refused->Init({}, {});
    EXPECT_EQ(raisedBy([&] { refused->LoadFromBag(twice); }).code,
              runTimeErrorCode(runtime_error::kKeyPresent));
    // There is no "Partner3", but partners are read in order, so the repeat at 2 is reported
    // before the gap is reached.
    twice.WriteProperty("numPartners", Variant(std::int32_t{3}));
    auto cut = platform::makeCom<cObjRole>();
    cut->Init({}, {});
    EXPECT_EQ(raisedBy([&] { cut->LoadFromBag(twice); }).code,
              runTimeErrorCode(runtime_error::kKeyPresent));
    // 40000 doesn't fit the 16-bit count, whose limit is 32767. The overflow comes before any
    // partner is read, otherwise the repeat would be reported again.
    twice.WriteProperty("numPartners", Variant(std::int32_t{40000}));
    EXPECT_EQ(raisedBy([&] { cut->LoadFromBag(twice); }).code,
              runTimeErrorCode(runtime_error::kOverflow));
}

TEST(ObjectRole, MoreThan32767PartnersCannotBeSaved) {
    auto role = platform::makeCom<cObjRole>();
    role->Init({}, "many");
    // One partner more than the limit. Adding them all works, and only saving fails.
    for (int i = 0; i < 32768; ++i)
        role->AddPartner(std::to_string(i), {}, false);
    PropertyBag bag;
    EXPECT_EQ(raisedBy([&] { role->SaveToBag(bag); }).code,
              runTimeErrorCode(runtime_error::kOverflow));
    // The count is checked before the first write, so the bag doesn't end up with half a role.
    EXPECT_EQ(bag.size(), 0U);
}

TEST(ObjectRoles, RolesLiveWhileTheyHaveEntriesAndTheirBagCountsOnlyThose) {
    cObjRoles roles;
    roles.Init({});
    EXPECT_FALSE(roles.Changed());
    // The second argument names the role that holds the entry, the third the partner's own role.
    // "Child" and "child" are one role that keeps its first spelling, so these four calls make
    // three roles.
    roles.Add("{C1}", "Child", "parent", true);
    roles.Add("{C2}", "child", "parent", true); // the same role
    roles.Add("{P}", "parent", "child", false);
    roles.Add("{L}", "link", "", false);
    EXPECT_TRUE(roles.Changed());
    EXPECT_EQ(roles.Count(), 3);
    EXPECT_EQ(roles.ObjRoleItems("CHILD")->Count(), 2);
    EXPECT_EQ(roles.Item(Variant(std::int32_t{1}))->name(), "Child");
    EXPECT_EQ(roles.ObjRoleItems("nothing"), nullptr);

    // "link" loses its only entry and disappears with it, which takes the count from 3 to 2. The
    // next two calls name an unknown partner and an unknown role and change nothing.
    roles.Remove("{L}", "link");
    roles.Remove("{nobody}", "parent");
    roles.Remove("{C1}", "unknown");
    EXPECT_EQ(roles.Count(), 2);
    PropertyBag properties;
    roles.Store(properties);
    // Storing clears the changed mark.
    EXPECT_FALSE(roles.Changed());

    PropertyBag rolesBag;
    // The roles are a bag within the bag: "Roles" holds the contents of a second one, which has to
    // be unpacked before its count can be read.
    rolesBag.SetContents(properties.ReadProperty("Roles"));
    EXPECT_EQ(rolesBag.ReadProperty("numRoles"), Variant(std::int32_t{2}));

    cObjRoles loaded;
    loaded.Init({});
    loaded.Load(properties);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Item(Variant(std::int32_t{2}))->name(), "parent");
    EXPECT_EQ(loaded.ObjRoleItems("child")->ItemOID(Variant(std::int32_t{2})), "{C2}");
    EXPECT_TRUE(loaded.ObjRoleItems("child")->Partner(Variant("{C1}")).EnforceRefIntegrity);

    // A bag without "Roles" fails and leaves the roles as they were.
    PropertyBag none;
    // The missing value is noticed before the present roles are given up, so a failed load leaves
    // both of them in place.
    EXPECT_EQ(raisedBy([&] { loaded.Load(none); }).code,
              runTimeErrorCode(runtime_error::kDataValueNotFound));
    EXPECT_EQ(loaded.Count(), 2);
}

} // namespace
} // namespace calivox
