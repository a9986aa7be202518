// The device-family mechanism, driven by a test family over the test configuration database.
#include "config_fixture.h"
#include "test_device_family.h"

#include <hardware-control/core/family_dispatch.h>

#include <platform/automation/dispatch_client.h>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::Variant;
using test_support::CTestDevice;
using test_support::CTestDeviceOle;
using test_support::kTestDeviceIds;

class DeviceFamilyTest : public test_support::ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        family = platform::makeCom<CTestDeviceOle>();
        ASSERT_TRUE(family->CreateObjects());
    }

    CTestDevice* item(std::string_view name) {
        CKyrObject* object = nullptr;
        return family->ReturnObject(name, object) ? dynamic_cast<CTestDevice*>(object) : nullptr;
    }

    ComPtr<CTestDeviceOle> family;
};

TEST_F(DeviceFamilyTest, CreatesOneItemPerAcceptedNameAndReportsUnknownKinds) {
    EXPECT_EQ(family->ReadNumOfObjects(), 3);
    EXPECT_NE(item("Alpha"), nullptr);
    EXPECT_NE(item("Beta"), nullptr);
    EXPECT_NE(item("O'Brien"), nullptr);
    // "do NOT use" is skipped without a word; kinds are matched with their case.
    EXPECT_EQ(item("Gamma"), nullptr);
    EXPECT_EQ(item("Delta"), nullptr);
    EXPECT_TRUE(reported("Delta: no HWType found"));
    EXPECT_TRUE(reported("Epsilon: no HWType found"));
    for (const auto& text : root.reports())
        EXPECT_EQ(text.find("Gamma"), std::string::npos) << text;
}

TEST_F(DeviceFamilyTest, ALaterRowOfTheSameNameReplacesTheEarlierItemInItsPlace) {
    CKyrObject* first = nullptr;
    ASSERT_TRUE(family->ReturnObject(0, first));
    EXPECT_EQ(first->GetName(), "Alpha");
    EXPECT_EQ(first->GetSummary(), "replacement");
    EXPECT_EQ(item("Alpha")->GetValue(), 9);
}

TEST_F(DeviceFamilyTest, ItemsReadTheirRowsAndInitialiseAgainstTheirLinks) {
    CTestDevice* alpha = item("Alpha");
    EXPECT_EQ(alpha->GetSubAddress(), 8);
    EXPECT_EQ(alpha->GetStatusText(), "connected");
    EXPECT_EQ(alpha->GetStatusCode(), eStatusCodeConnected);
    EXPECT_EQ(alpha->GetHardwareType(), hwtype::kShutter);

    // "DUMMY" in any case simulates the item even when the root drives real hardware.
    EXPECT_FALSE(alpha->IsDummy());
    EXPECT_TRUE(item("Beta")->IsDummy());
    EXPECT_EQ(item("Beta")->GetHardwareType(), hwtype::kSlider);
    EXPECT_TRUE(reported("Field: Value is Empty"));

    CTestDevice* quoted = item("O'Brien");
    EXPECT_EQ(quoted->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_EQ(quoted->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_TRUE(reported("NOLINK: Interface not found"));
}

TEST_F(DeviceFamilyTest, ReturnObjectFindsByMapPositionAndExactName) {
    CKyrObject* object = nullptr;
    EXPECT_FALSE(family->ReturnObject(-1, object));
    EXPECT_FALSE(family->ReturnObject(3, object));
    EXPECT_TRUE(family->ReturnObject(2, object));
    EXPECT_EQ(object->GetName(), "O'Brien");
    EXPECT_FALSE(family->ReturnObject("alpha", object));
    // Items see the family's map: the same answers as the collection.
    EXPECT_EQ(item("Beta")->ReadNumOfObjects(), 3);
    EXPECT_TRUE(item("Beta")->ReturnObject("Alpha", object));
}

TEST_F(DeviceFamilyTest, ItemLookupAcceptsTheIndexAndNameFormsOnly) {
    Variant i2(std::int16_t{1});
    Variant i4(std::int32_t{1});
    Variant text("Beta");
    Variant r8(1.0);
    struct Case {
        const char* what;
        Variant argument;
        const char* expected; // null: no item
    };
    const Case cases[] = {
        {"I2", Variant(std::int16_t{1}), "Beta"},
        {"I4", Variant(std::int32_t{2}), "O'Brien"},
        {"I2 by reference", Variant::byRef(i2), "Beta"},
        {"BSTR", Variant("O'Brien"), "O'Brien"},
        {"BSTR by reference", Variant::byRef(text), "Beta"},
        {"I4 by reference", Variant::byRef(i4), nullptr},
        {"R8 by reference", Variant::byRef(r8), nullptr},
        {"index equal to the count", Variant(std::int32_t{3}), nullptr},
        {"negative index", Variant(std::int16_t{-1}), nullptr},
        {"unknown name", Variant("Gamma"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dispatch = family->GetItemDispatch(c.argument);
        if (!c.expected) {
            EXPECT_FALSE(dispatch);
            continue;
        }
        ASSERT_TRUE(dispatch);
        EXPECT_EQ(dynamic_cast<CKyrObject*>(dispatch.get())->GetName(), c.expected);
    }
}

TEST_F(DeviceFamilyTest, ItemLookupThroughInvokeSeesHowTheArgumentWasPassed) {
    ComPtr<platform::IDispatch> collection(family.get());
    Variant i2(std::int16_t{0});
    Variant i4(std::int32_t{0});
    auto byI2 = platform::callMethod(collection, kTestDeviceIds.pItem, Variant::byRef(i2));
    ASSERT_TRUE(byI2);
    EXPECT_EQ(dynamic_cast<CKyrObject*>(byI2->object().get())->GetName(), "Alpha");
    auto byI4 = platform::callMethod(collection, kTestDeviceIds.pItem, Variant::byRef(i4));
    ASSERT_TRUE(byI4);
    EXPECT_EQ(byI4->type(), platform::VarType::Dispatch);
    EXPECT_FALSE(byI4->object());
    // The returned item carries a reference of its own for the caller.
    const auto before = item("Beta")->refCount();
    auto byName = platform::callByName(collection, "PITEM", "Beta");
    ASSERT_TRUE(byName);
    EXPECT_EQ(item("Beta")->refCount(), before + 1);
}

TEST_F(DeviceFamilyTest, CommonMembersAnswerByDispIdAndByName) {
    auto* beta = item("Beta");
    ComPtr<platform::IDispatch> dispatch(beta);
    EXPECT_EQ(platform::callMethod(dispatch, kTestDeviceIds.lCount)->integerValue(), 3);
    EXPECT_EQ(platform::callByName(dispatch, "bExists", "Alpha")->integerValue(), 1);
    EXPECT_EQ(platform::callByName(dispatch, "bExists", "Gamma")->integerValue(), 0);
    EXPECT_EQ(platform::callMethod(dispatch, kTestDeviceIds.strName)->stringValue(), "Beta");
    EXPECT_EQ(platform::callByName(dispatch, "strStatus")->stringValue(), "connected");
    EXPECT_EQ(platform::callByName(dispatch, "lStatus")->integerValue(), eStatusCodeConnected);
    EXPECT_EQ(platform::callMethod(dispatch, kTestDeviceIds.strSummary)->stringValue(), "second");
    EXPECT_EQ(platform::callByName(dispatch, "lValue")->integerValue(), 0);

    ComPtr<platform::IDispatch> quoted(item("O'Brien"));
    EXPECT_EQ(platform::callByName(quoted, "lGetLastErrorCode")->integerValue(),
              eErrorCodeNoInterface);
    ASSERT_TRUE(platform::callMethod(quoted, kTestDeviceIds.HideErrorMessages, std::int16_t{-1}));
    EXPECT_TRUE(item("O'Brien")->GetHideErrorMessages());
    EXPECT_FALSE(platform::callByName(quoted, "bNoSuchMember"));
}

TEST_F(DeviceFamilyTest, AFamilyOperationOnTheCollectionObjectReportsTheMisuse) {
    ComPtr<platform::IDispatch> collection(family.get());
    EXPECT_EQ(platform::callByName(collection, "lValue")->integerValue(), 0);
    EXPECT_TRUE(reported("Base class should not be called!!->CTestDeviceColl::GetValue()"));
    EXPECT_EQ(platform::callByName(collection, "strName")->stringValue(), "");
    EXPECT_EQ(platform::callByName(collection, "bReboot")->integerValue(), 0);
    EXPECT_TRUE(reported("Base class should not be called!!->CTestDeviceColl::Reboot()"));
}

// Families whose misuse reports name operations their own way, or whose stubs answer other
// than zero.
class CFixedTextColl : public test_support::CTestDeviceColl {
public:
    static constexpr FamilyStubNaming kStubNaming{.fixedText = "Function not overloaded"};
    MAVIK_FAMILY_OPERATION_ANSWER(std::int32_t, Mode, (std::int32_t & state), 4, state)
    MAVIK_FAMILY_OPERATION(bool, Move, ())
};
class CPlainNameColl : public test_support::CTestDeviceColl {
public:
    static constexpr FamilyStubNaming kStubNaming{.suffix = ""};
    MAVIK_FAMILY_OPERATION_ANSWER(bool, IsInFireEvent, (), true)
    MAVIK_FAMILY_OPERATION_TEXT(void, Value, (std::int32_t /*v*/), "Value (long v)")
};

TEST_F(DeviceFamilyTest, TheStubOptionsNameTheOperationAndAnswerAsTheFamilySays) {
    root.clearReports();
    auto fixed = platform::makeCom<CFixedTextColl>();
    std::int32_t state = 9;
    EXPECT_EQ(fixed->Mode(state), 4);
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(fixed->Move());
    auto plain = platform::makeCom<CPlainNameColl>();
    EXPECT_TRUE(plain->IsInFireEvent());
    plain->Value(3);
    EXPECT_EQ(root.reports(),
              (std::vector<std::string>{
                  "Base class should not be called!!->CTestDeviceColl::Function not overloaded",
                  "Base class should not be called!!->CTestDeviceColl::Function not overloaded",
                  "Base class should not be called!!->CTestDeviceColl::IsInFireEvent",
                  "Base class should not be called!!->CTestDeviceColl::Value (long v)"}));
}

TEST_F(DeviceFamilyTest, AnOperationNoItemClassImplementsClearsItsOutputsAndReportsOnItems) {
    std::int32_t first = 5;
    std::string second = "kept?";
    EXPECT_FALSE(family->ReadPair(first, second));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, "");
    EXPECT_TRUE(reported("Base class should not be called!!->CTestDeviceColl::ReadPair()"));
    // An item whose class does not override it answers the same, naming the family's class.
    first = 7;
    EXPECT_FALSE(item("Alpha")->ReadPair(first, second));
    EXPECT_EQ(first, 0);
}

TEST_F(DeviceFamilyTest, RebootRereadsTheItemsOwnRowAndInitialisesAgain) {
    test_support::ExecuteWithText(*root.database,
                                  "UPDATE [Test Devices] SET [Summary] = 'changed', "
                                  "[Control] = 'CAN1' WHERE [ID Available] = ?",
                                  "O'Brien");
    ComPtr<platform::IDispatch> quoted(item("O'Brien"));
    EXPECT_EQ(platform::callByName(quoted, "bReboot")->integerValue(), 1);
    EXPECT_EQ(item("O'Brien")->GetSummary(), "changed");
    EXPECT_EQ(item("O'Brien")->GetStatusCode(), eStatusCodeConnected);

    const auto initsBefore = item("Alpha")->GetInitCount();
    EXPECT_EQ(platform::callByName(quoted, "bRebootAll")->integerValue(), 1);
    EXPECT_EQ(item("Alpha")->GetInitCount(), initsBefore + 1);
}

TEST_F(DeviceFamilyTest, DeleteCollectionReleasesEveryItem) {
    ComPtr<CKyrObject> kept(item("Alpha"));
    family->DeleteCollection();
    EXPECT_EQ(family->ReadNumOfObjects(), 0);
    EXPECT_EQ(kept->refCount(), 1u);
    // An item a client still holds counts no items once its collection is gone.
    family.reset();
    EXPECT_EQ(kept->ReadNumOfObjects(), 0);
}

TEST(FamilyDispatchMap, HoldsTheCommonMembersAtTheFamilysDispIdsAndNothingAbsent) {
    EXPECT_TRUE(CTestDeviceOle::dispatchMap().validate());
    constexpr FamilyDispIds kWithoutReboot{.lCount = 4, .bExists = 5, .pItem = 6, .strName = 9};
    const FamilyInterface partial{nullptr, "IPartial", FamilyRows<kWithoutReboot>::kRows};
    const auto map = MakeFamilyDispatchMap<kWithoutReboot>(partial);
    EXPECT_TRUE(map.validate());
    EXPECT_EQ(map.entries().size(), 4u);
    EXPECT_EQ(*map.idOfName("PITEM"), 6);
    EXPECT_FALSE(map.idOfName("bReboot"));
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

// A family whose items keep the base Init: the collection's Init must not recurse through
// them (items share the family's map).
class CBareItem : public test_support::CTestDeviceOle {
public:
    CBareItem() : CTestDeviceOle("CBareItem") { ReadCommonFields(); }
};

class CBareFamily : public test_support::CTestDeviceOle {
public:
    CBareFamily() : CTestDeviceOle("CBareFamily") {}

protected:
    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t) override {
        return platform::makeCom<CBareItem>();
    }
};

TEST_F(DeviceFamilyTest, ItemsWithoutTheirOwnInitGetTheBaseReportInsteadOfRecursing) {
    auto bare = platform::makeCom<CBareFamily>();
    EXPECT_TRUE(bare->CreateObjects());
    EXPECT_GT(bare->ReadNumOfObjects(), 0);
    EXPECT_TRUE(reported("Base class should not be called!!->CKyrObject::Init()"));
}

} // namespace
} // namespace mavik
