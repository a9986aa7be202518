// The image list's key table over a store that records its images by name: how keys and
// positions resolve, keys refused and blank, inserting adds, strips, removes and exchanges, the
// list's making, and the members without a list.
#include <support-library/controls/image_list_model.h>
#include <support-library/testing/expect_error.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::Variant;
using testing::raisedBy;

// Bitmap handles 1..99 add one image named "b<handle>"; 100 + n adds a strip of n images.
class FakeStore : public ImageStore {
public:
    // Records its arguments in the order given, then empties the list. 7 is a fixed handle for
    // success and 0 stands for a refusal.
    std::int32_t create(std::int32_t cx, std::int32_t cy, std::int32_t flags, std::int32_t initial,
                        std::int32_t grow) override {
        made = {cx, cy, flags, initial, grow};
        images.clear();
        return refuse ? 0 : 7;
    }
    void destroy() override { images.clear(); }
    // Adds the unnamed images, so a test can reach a huge count without storing that many strings.
    int count() const override { return static_cast<int>(images.size()) + uncounted; }
    // The same colour for every bitmap; finding it in masks shows that the model asked for the
    // corner's colour.
    std::int32_t cornerColour(std::int32_t) override { return 0xFF00FF; }
    // Returns the position of the first image added, so the model can tell where a strip begins.
    int addMasked(std::int32_t bitmap, std::int32_t maskColour) override {
        masks.push_back(maskColour);
        const int first = count();
        // Handle 103 gives three images, "b103.0" to "b103.2"; handle 3 gives one, "b3".
        const int cells = bitmap > 100 ? bitmap - 100 : 1;
        for (int i = 0; i < cells; ++i)
            images.push_back("b" + std::to_string(bitmap) +
                             (cells > 1 ? "." + std::to_string(i) : ""));
        return first;
    }
    int addIcon(std::int32_t icon) override {
        images.push_back("i" + std::to_string(icon));
        return count() - 1;
    }
    // The position is not checked here, so the model must have resolved it to an existing image
    // first.
    bool remove(int position) override {
        images.erase(images.begin() + position);
        return true;
    }
    // Copying overwrites the destination and leaves the source; swapping changes both. Neither
    // touches keys, which are the model's own to move.
    bool copy(int destination, int source, bool swap) override {
        if (swap)
            std::swap(images[static_cast<std::size_t>(destination)],
                      images[static_cast<std::size_t>(source)]);
        else
            images[static_cast<std::size_t>(destination)] =
                images[static_cast<std::size_t>(source)];
        return true;
    }

    std::vector<std::int32_t> made;
    std::vector<std::string> images;
    // The mask colour of each addMasked call, in call order.
    std::vector<std::int32_t> masks;
    bool refuse = false;
    int uncounted = 0; // images beyond the named ones
};

using Keys = std::vector<std::string>;

class ImageListModelTest : public ::testing::Test {
protected:
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and does not
    // compile in a constructor.
    ImageListModelTest() { EXPECT_TRUE(list.Create()); }
    // Without a key or a position the image is appended unkeyed. kNoColour leaves the mask to the
    // corner's colour.
    bool add(std::int32_t bitmap, const Variant& key = Variant::missing(),
             const Variant& after = Variant::missing()) {
        return list.AddFromHandle(bitmap, IMG_BITMAP, key, kNoColour, after);
    }
    static void expectSubscript(const std::function<void()>& call) {
        const auto raised = raisedBy(call);
        // 0x800A0009 is run-time error 9, subscript out of range, in its HRESULT form.
        EXPECT_EQ(raised.code, static_cast<std::int32_t>(0x800A0009));
        EXPECT_EQ(raised.source, "Calivox.cImageList");
    }

    FakeStore store;
    // Built on store, which therefore has to be declared before it.
    ImageListModel list{store};
};

TEST_F(ImageListModelTest, ANewListIsSixteenSquareWithAMaskGrowingByFour) {
    EXPECT_EQ(store.made, (std::vector<std::int32_t>{16, 16, ILC_COLOR | ILC_MASK, 4, 4}));
    EXPECT_EQ(list.hIml(), 7);
    // A refused creation must also reset the handle of the earlier list from 7 to 0.
    store.refuse = true;
    EXPECT_FALSE(list.Create());
    EXPECT_EQ(list.hIml(), 0);
}

TEST_F(ImageListModelTest, KeysAndPositionsResolveToZeroBasedPositions) {
    ASSERT_TRUE(add(1, Variant("a")));
    EXPECT_EQ(store.masks, (std::vector<std::int32_t>{0xFF00FF})) << "the corner's colour";
    EXPECT_EQ(list.ItemIndex(Variant("a")), 0);
    // Positions count from 1 on the way in and from 0 on the way out.
    EXPECT_EQ(list.ItemIndex(Variant(std::int32_t{1})), 0);
    EXPECT_EQ(list.ItemIndex(Variant(" 1 ")), 0) << "a text that reads as a number";
    // Rounded to the whole number 1, so it names the first image.
    EXPECT_EQ(list.ItemIndex(Variant(1.4)), 0);
    // With one image, 0 and 2 lie just outside on either side. "A" fails because keys are
    // case-sensitive, and an empty text or empty Variant is neither a key nor a number.
    for (const Variant& bad :
         {Variant(std::int32_t{0}), Variant(std::int32_t{2}), Variant("A"), Variant(""), Variant()})
        expectSubscript([&] { (void)list.ItemIndex(bad); });
}

TEST_F(ImageListModelTest, ItemKeyWritesAndReadsByPositionFromOne) {
    ASSERT_TRUE(add(1));
    // Unlike ItemIndex, which gives positions from 0, this takes the position from 1 and gives a
    // key to an image added without one.
    list.SetItemKey(1, Variant("x"));
    EXPECT_EQ(list.ItemKey(1), "x");
    EXPECT_EQ(list.ItemIndex(Variant("x")), 0);
    expectSubscript([&] { (void)list.ItemKey(2); });
    expectSubscript([&] { list.SetItemKey(2, Variant("y")); });
    expectSubscript([&] { (void)list.ItemKey(0); });
}

TEST_F(ImageListModelTest, ADuplicateKeyLeavesTheImageBlankAndBlanksAreNoKeys) {
    ASSERT_TRUE(add(1, Variant("a")));
    // The add still succeeds and the image is kept; the repeated key alone is dropped, so "a" goes
    // on naming the first image.
    ASSERT_TRUE(add(2, Variant("a")));
    ASSERT_TRUE(add(3, Variant("   ")));
    ASSERT_TRUE(add(4, Variant("   ")));
    EXPECT_EQ(list.keys(), (Keys{"a", "", "   ", "   "})) << "blanks are never duplicates";
    EXPECT_EQ(list.ImageCount(), 4);
    EXPECT_FALSE(list.KeyExists("A"));
    EXPECT_TRUE(list.KeyExists("a"));
    // The second entry of keys() is an empty text, yet that marks an image without a key and must
    // never match a lookup.
    EXPECT_FALSE(list.KeyExists("")) << "the unkeyed images have no key";
}

TEST_F(ImageListModelTest, ANumericKeyIsStoredButAlwaysMeansAPosition) {
    // Eight images, so that position 7 exists and differs from the image that carries the key "7".
    for (std::int32_t b = 1; b <= 8; ++b)
        ASSERT_TRUE(add(b, b == 2 ? Variant("7") : Variant::missing()));
    EXPECT_TRUE(list.KeyExists("7"));
    // A text that reads as a number is taken as a position before any key is looked up: 7 becomes
    // index 6.
    EXPECT_EQ(list.ItemIndex(Variant("7")), 6) << "the seventh image, not the keyed second";
}

TEST_F(ImageListModelTest, InsertingAfterAPositionPutsTheNewImagesThereWithTheirKey) {
    ASSERT_TRUE(add(1, Variant("first")));
    ASSERT_TRUE(add(2, Variant("second")));
    // The new image takes the given position and pushes the old holder back: b3 lands at index 0
    // and "first" moves to 1.
    ASSERT_TRUE(add(3, Variant("new"), Variant(std::int32_t{1})));
    EXPECT_EQ(store.images, (std::vector<std::string>{"b3", "b1", "b2"}));
    EXPECT_EQ(list.keys(), (Keys{"new", "first", "second"}));
    // "second" stands at index 2, so the three images of the strip take 2 to 4 and it moves to 5.
    // The key table needs three new entries as well, or later keys would name the wrong images.
    ASSERT_TRUE(add(103, Variant("strip"), Variant("second")));
    EXPECT_EQ(store.images,
              (std::vector<std::string>{"b3", "b1", "b103.0", "b103.1", "b103.2", "b2"}));
    EXPECT_EQ(list.keys(), (Keys{"new", "first", "strip", "", "", "second"}));
    ASSERT_TRUE(add(4, Variant("end"), Variant(std::int32_t{0}))) << "0 appends";
    // Six images were there before, so the appended one has index 6.
    EXPECT_EQ(list.ItemIndex(Variant("end")), 6);
    // The position has to be resolved before the store is touched; otherwise the error would leave
    // an image behind without its entry in the key table.
    expectSubscript([&] { (void)add(5, Variant("x"), Variant("nowhere")); });
    EXPECT_EQ(list.ImageCount(), 7) << "a bad position adds nothing";
}

TEST_F(ImageListModelTest, AStripKeysItsFirstImageOnly) {
    ASSERT_TRUE(add(103, Variant("s")));
    EXPECT_EQ(list.ImageCount(), 3);
    EXPECT_EQ(list.keys(), (Keys{"s", "", ""}));
}

TEST_F(ImageListModelTest, RemovingAndExchangingKeepTheKeysWithTheirImages) {
    // Turns "a", "b" and "c" into the bitmaps 1, 2 and 3.
    for (const char* key : {"a", "b", "c"})
        ASSERT_TRUE(add(key[0] - 'a' + 1, Variant(key)));
    // Removes "b"; the key "c" must move down with its image from index 2 to 1.
    list.RemoveImage(Variant(std::int32_t{2}));
    EXPECT_EQ(list.keys(), (Keys{"a", "c"}));
    EXPECT_EQ(list.ItemIndex(Variant("c")), 1);
    // Copies over the first image, b1, with b3. The keys change places even though the images are
    // copied and not swapped.
    list.SwapOrCopyImage(Variant("a"), Variant("c"), false);
    EXPECT_EQ(store.images, (std::vector<std::string>{"b3", "b3"}))
        << "the destination's image shows twice";
    EXPECT_EQ(list.keys(), (Keys{"c", "a"}));
    // Exchanges positions 1 and 2, which brings the keys back to their former order.
    list.SwapOrCopyImage(Variant(std::int32_t{1}), Variant(std::int32_t{2}), true);
    EXPECT_EQ(list.keys(), (Keys{"a", "c"}));
}

TEST_F(ImageListModelTest, IconsAddAndOtherTypesAddNothing) {
    EXPECT_TRUE(list.AddFromHandle(9, IMG_ICON, Variant("i"), kNoColour, Variant::missing()));
    // 7 is neither of the two types used here, and the next line passes a null bitmap; both are
    // refused with false and no error.
    EXPECT_FALSE(list.AddFromHandle(9, 7, Variant("j"), kNoColour, Variant::missing()));
    EXPECT_FALSE(list.AddFromHandle(0, IMG_BITMAP, Variant("k"), kNoColour, Variant::missing()));
    // A given colour goes to the store unchanged, without the corner being asked.
    EXPECT_TRUE(list.AddFromHandle(5, IMG_BITMAP, Variant(), 0x123456, Variant::missing()));
    EXPECT_EQ(store.masks, (std::vector<std::int32_t>{0x123456})) << "bgClr as it is";
    // The refused "j" and "k" leave no entry, so keys and images stay equal in number.
    EXPECT_EQ(list.keys(), (Keys{"i", ""}));
}

TEST_F(ImageListModelTest, ACountBeyondSixteenBitsOverflows) {
    // The largest count a signed 16-bit number holds; one more raises run-time error 6, overflow.
    store.uncounted = 32767;
    EXPECT_EQ(list.ImageCount(), 32767);
    ++store.uncounted;
    EXPECT_EQ(raisedBy([&] { (void)list.ImageCount(); }).code,
              static_cast<std::int32_t>(0x800A0006));
}

TEST_F(ImageListModelTest, WithoutAListNothingIsAddedAndKeysRaiseNine) {
    // From here the members fall into two groups: adding, removing, swapping, counting and
    // KeyExists do nothing or answer empty, while resolving or touching a key by position raises
    // error 9.
    list.Destroy();
    EXPECT_EQ(list.ImageCount(), 0);
    EXPECT_FALSE(add(1, Variant("a")));
    EXPECT_FALSE(list.KeyExists("a"));
    list.RemoveImage(Variant("a"));
    list.SwapOrCopyImage(Variant("a"), Variant("b"), true);
    expectSubscript([&] { (void)list.ItemIndex(Variant(std::int32_t{1})); });
    expectSubscript([&] { (void)list.ItemKey(1); });
    expectSubscript([&] { list.SetItemKey(1, Variant("a")); });
}

} // namespace
} // namespace calivox
