// The steps every forwarding object shares, on a fake server object: binding marks, writes that
// reach the server only on a change, and items by index that stay away from the server when the
// index is out of range.
#include <automation/object-model/common/forwarded_members.h>
#include <automation/object-model/common/kyr_base.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeServerObject;
using V = platform::VarType;

struct ItemRows {
    static constexpr platform::MemberInfo Count{1, "Count", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo Item{
        2, "Item", platform::kMethod, V::Dispatch, {platform::param("Index", V::Variant)}};
    static constexpr platform::MemberInfo Name{3, "Name", platform::kProperty, V::Bstr};
    static constexpr platform::MemberInfo Zoom{4, "Zoom", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo Lines{5, "Lines", platform::kProperty, V::I4};
};
struct ItemFace {
    static constexpr const char* kName = "ITestItems";
    static constexpr std::array<const platform::MemberInfo*, 5> kRows{
        &ItemRows::Count, &ItemRows::Item, &ItemRows::Name, &ItemRows::Zoom, &ItemRows::Lines};
};

class Binding : public CKyrBase {
public:
    void SetMarks(std::int32_t bound, std::int32_t state) {
        m_bound = bound;
        m_state = state;
    }
};

class ObjectPatternTest : public ::testing::Test {
protected:
    ObjectPatternTest() {
        m_collection = platform::makeCom<FakeServerObject>(
            m_log, "Tracks",
            FakeServerObject::CollectionIds{.count = ItemRows::Count.id,
                                            .item = ItemRows::Item.id});
        for (const char* name : {"Track1", "Track2"}) {
            auto item = platform::makeCom<FakeServerObject>(m_log, name);
            item->values[ItemRows::Name.id] = Variant(std::string(name));
            item->values[ItemRows::Zoom.id] = Variant(2.0);
            item->values[ItemRows::Lines.id] = Variant(std::int32_t{512});
            m_collection->items.push_back(item);
        }
        m_tracks.AttachDispatch(ComPtr<IDispatch>(m_collection));
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    ComPtr<FakeServerObject> m_collection;
    CDispatchDriver<ItemFace> m_tracks;
};

TEST_F(ObjectPatternTest, AnItemOutsideTheCollectionIsNeverAskedFor) {
    const struct {
        std::int32_t index;
        bool bound;
        const char* expected; // nullptr: no item and no item call
    } cases[] = {{-1, true, nullptr},
                 {2, true, nullptr}, // equal to the count
                 {0, false, nullptr},
                 {0, true, "Track1"},
                 {1, true, "Track2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        m_log->clear();
        CDispatchDriver<ItemFace> tracks;
        if (c.bound)
            tracks = m_tracks;
        const ComPtr<IDispatch> item =
            ItemByIndex<ItemRows::Count, ItemRows::Item>(tracks, c.index);
        EXPECT_EQ(m_collection->wasCalled(ItemRows::Item.id), c.expected != nullptr);
        if (c.expected == nullptr) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        const auto calls = m_collection->callsTo();
        const auto& call = calls.back();
        ASSERT_EQ(call.args.size(), 1u);
        EXPECT_EQ(call.args[0].type(), V::I4);
        EXPECT_EQ(CDispatchDriver<ItemFace>(item).Call<ItemRows::Name>(), c.expected);
    }
}

TEST_F(ObjectPatternTest, AWriteReadsFirstAndReachesTheServerOnlyOnAChange) {
    CDispatchDriver<ItemFace> track(
        ItemByIndex<ItemRows::Count, ItemRows::Item>(m_tracks, std::int32_t{0}));
    auto* fake = m_collection->items[0].get();
    using Step = std::function<bool()>;
    const struct {
        const char* what;
        Step write;
        bool written;
    } cases[] = {
        {"the same text",
         [&] { return WriteIfChanged<ItemRows::Name>(track, std::string("Track1")); }, false},
        {"a text differing in case",
         [&] { return WriteIfChanged<ItemRows::Name>(track, std::string("track1")); }, true},
        {"the same number",
         [&] { return WriteIfChanged<ItemRows::Lines>(track, std::int32_t{512}); }, false},
        {"another number",
         [&] { return WriteIfChanged<ItemRows::Lines>(track, std::int32_t{256}); }, true},
        {"a tiny change compared exactly",
         [&] { return WriteIfChanged<ItemRows::Zoom>(track, 2.0005); }, true},
        {"a tiny change within the tolerance",
         [&] { return WriteIfChanged<ItemRows::Zoom>(track, 2.0009, 0.001); }, false},
        {"a change beyond the tolerance",
         [&] { return WriteIfChanged<ItemRows::Zoom>(track, 2.01, 0.001); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_log->clear();
        EXPECT_EQ(c.write(), c.written);
        const auto calls = fake->callsTo();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().kind, InvokeKind::PropertyGet);
        EXPECT_EQ(calls.size(), c.written ? 2u : 1u);
        if (c.written) {
            EXPECT_EQ(calls.back().kind, InvokeKind::PropertyPut);
        }
    }

    m_log->clear();
    EXPECT_FALSE(WriteIfChanged<ItemRows::Zoom>(CDispatchDriver<ItemFace>(), 5.0));
    EXPECT_TRUE(m_log->empty());
}

TEST_F(ObjectPatternTest, TwoWrappersOfOneItemSeeEachOthersWrites) {
    CDispatchDriver<ItemFace> first(ItemByIndex<ItemRows::Count, ItemRows::Item>(m_tracks, 0));
    CDispatchDriver<ItemFace> second(ItemByIndex<ItemRows::Count, ItemRows::Item>(m_tracks, 0));
    ASSERT_TRUE(WriteIfChanged<ItemRows::Lines>(first, std::int32_t{1024}));
    EXPECT_EQ(second.Call<ItemRows::Lines>(), 1024);
}

TEST_F(ObjectPatternTest, BindingMarksAndAttachments) {
    Binding binding;
    EXPECT_EQ(binding.GetName(), "CKyrBase");
    binding.SetMarks(1, 1);
    EXPECT_TRUE(binding.IsBound());
    EXPECT_EQ(binding.GetState(), 0) << "asking whether it is bound forgets the current item";
    binding.SetMarks(0, 1);
    EXPECT_FALSE(binding.IsBound());

    CDispatchDriver<ItemFace> driver;
    EXPECT_FALSE(binding.AttachByName(driver, nullptr, "Tracks"));
    EXPECT_FALSE(binding.AttachByNameFrom(driver, static_cast<CDispatchDriver<ItemFace>*>(nullptr),
                                          m_tracks.GetDispatch(), "Tracks"));
    EXPECT_FALSE(driver.IsBound());
    ASSERT_TRUE(binding.AttachByNameFrom(driver, &m_tracks, m_tracks.GetDispatch(), "Tracks"));
    const ComPtr<IDispatch> item(m_collection->items[1]);
    ASSERT_TRUE(binding.AttachByName(driver, item, "Track"));
    EXPECT_EQ(driver.GetDispatch().get(), item.get());
    binding.ReleaseByName(driver, "Track");
    EXPECT_FALSE(driver.IsBound());
    binding.SetMarks(1, 1);
    binding.Reset();
    EXPECT_FALSE(binding.IsBound());
}

} // namespace
} // namespace kyr7vba
