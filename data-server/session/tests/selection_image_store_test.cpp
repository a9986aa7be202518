// The session's clipboard of image regions: planes and mask are taken over only when they cover
// the region, a region of another size drops what was kept, and the change questions travel
// back to the session.
#include <data-server/session/selection_image_store.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// Drives a CSelectionImageStore without a session, on regions small enough to work out the buffer
// sizes by hand. Planes makes filler planes of the given byte lengths, Region bundles a valid set,
// and Read collects what the getters report so that a test can compare states before and after a
// call. An accepted hand-over empties the caller's vectors and a refused one leaves them, so the
// tests build new buffers for each hand-over. The last test swaps in a recording root to follow
// the change questions.
std::vector<ScanRegionRecord> Planes(std::vector<std::size_t> sizes) {
    std::vector<ScanRegionRecord> planes;
    for (std::size_t size : sizes)
        planes.push_back({std::vector<std::uint8_t>(size, 0x5A)});
    return planes;
}

// A region of 3 x 2 pixels: mask rows of 4 bytes, one 8-bit and one 16-bit plane.
struct Region {
    // One 32-bit word holds a row of 3 pixels, so two rows take two words: the outer pixels of the
    // first row and the middle one of the second.
    std::vector<std::uint32_t> mask{0b101, 0b010};
    // 3 x 2 pixels take 6 bytes at depth 1 and 12 bytes at depth 2; the depths count bytes per
    // pixel.
    std::vector<ScanRegionRecord> planes = Planes({6, 12});
    std::vector<std::int32_t> depths{1, 2};
};

// The -1 values cannot be mistaken for a result, so a getter that leaves its argument alone shows
// up. The pointers are not owned here, and the tests read through them before they change the
// store again.
struct Kept {
    bool empty = false;
    std::int32_t width = -1, height = -1, left = -1, top = -1, count = -1;
    const std::uint32_t* mask = nullptr;
    const ScanRegionRecord* planes = nullptr;
    const std::int32_t* depths = nullptr;
};

// The getters must succeed on an empty store too, where they report null pointers and zero sizes.
// EXPECT is used so that one failure does not hide the others.
Kept Read(CSelectionImageStore& store) {
    Kept k;
    EXPECT_TRUE(store.IsScanRegionEmpty(k.empty));
    EXPECT_TRUE(store.GetScanRegionWidth(k.width));
    EXPECT_TRUE(store.GetScanRegionHeight(k.height));
    EXPECT_TRUE(store.GetScanRegionLeft(k.left));
    EXPECT_TRUE(store.GetScanRegionTop(k.top));
    EXPECT_TRUE(store.GetScanRegionCount(k.count));
    EXPECT_TRUE(store.GetScanRegionMask(k.mask));
    EXPECT_TRUE(store.GetScanRegionList(k.planes));
    EXPECT_TRUE(store.GetScanRegionTypes(k.depths));
    return k;
}

TEST(SelectionImageStoreTest, KeepsARegionHandedOverAsMaskThenPlanes) {
    CSelectionImageStore store;
    EXPECT_TRUE(Read(store).empty);

    Region r;
    ASSERT_TRUE(store.SetScanRegionMask(r.mask, 3, 2, 10, 20));
    EXPECT_TRUE(Read(store).empty) << "a mask without planes is no selection";
    ASSERT_TRUE(store.SetScanRegions(r.planes, 3, 2, 10, 20, r.depths, 2));
    EXPECT_TRUE(r.mask.empty() && r.planes.empty() && r.depths.empty())
        << "the store takes the buffers over";

    const Kept k = Read(store);
    EXPECT_FALSE(k.empty);
    EXPECT_EQ(k.width, 3);
    EXPECT_EQ(k.height, 2);
    EXPECT_EQ(k.left, 10);
    EXPECT_EQ(k.top, 20);
    EXPECT_EQ(k.count, 2);
    ASSERT_NE(k.mask, nullptr);
    EXPECT_EQ(k.mask[0], 0b101u);
    EXPECT_EQ(k.mask[1], 0b010u);
    ASSERT_NE(k.planes, nullptr);
    EXPECT_EQ(k.planes[1].pixels.size(), 12u);
    EXPECT_EQ(k.depths[0], 1);
    EXPECT_EQ(k.depths[1], 2);

    std::vector<std::uint32_t> copy;
    EXPECT_TRUE(store.CopyScanRegionMask(copy));
    EXPECT_EQ(copy, (std::vector<std::uint32_t>{0b101, 0b010}));
    copy[0] = 0;
    EXPECT_EQ(Read(store).mask[0], 0b101u) << "the copy is the caller's own";

    EXPECT_TRUE(store.ClearScanRegions());
    const Kept cleared = Read(store);
    EXPECT_TRUE(cleared.empty);
    EXPECT_EQ(cleared.mask, nullptr);
    EXPECT_EQ(cleared.planes, nullptr);
    EXPECT_EQ(cleared.count, 0);
    EXPECT_EQ(cleared.width, 0);
    // Copying from a cleared store succeeds and empties the target, which still held two words
    // from the copy above.
    EXPECT_TRUE(store.CopyScanRegionMask(copy));
    EXPECT_TRUE(copy.empty());
}

TEST(SelectionImageStoreTest, RefusesPlanesThatDoNotCoverTheRegionAndKeepsWhatItHad) {
    struct Case {
        const char* what;
        std::vector<std::size_t> sizes;
        std::vector<std::int32_t> depths;
        std::int32_t width, height, count;
    };
    // Each row breaks one rule and keeps the others. A plane needs width x height x depth bytes,
    // so the 18 bytes of "depth 3" would be enough for 3 x 2 x 3 and the depth itself is what gets
    // refused.
    const Case cases[] = {
        {"no planes", {6}, {1}, 3, 2, 0},
        {"negative count", {6}, {1}, 3, 2, -1},
        {"fewer planes than the count", {6}, {1, 1}, 3, 2, 2},
        {"fewer depths than the count", {6, 6}, {1}, 3, 2, 2},
        {"depth 3", {6, 18}, {1, 3}, 3, 2, 2},
        {"depth 0", {6}, {0}, 3, 2, 1},
        {"16-bit plane of 8-bit length", {6}, {2}, 3, 2, 1},
        {"plane one byte short", {5}, {1}, 3, 2, 1},
        {"negative width", {6}, {1}, -3, 2, 1},
        {"negative height", {6}, {1}, 3, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSelectionImageStore store;
        Region r;
        ASSERT_TRUE(store.SetScanRegionMask(r.mask, 3, 2, 1, 1));
        // A valid region goes in first, so that a refusal can be seen to leave it whole.
        ASSERT_TRUE(store.SetScanRegions(r.planes, 3, 2, 1, 1, r.depths, 2));

        auto planes = Planes(c.sizes);
        auto depths = c.depths;
        // The offset 7 differs from the kept 1, so a refused call that had already stored its
        // position would show in k.left.
        EXPECT_FALSE(store.SetScanRegions(planes, c.width, c.height, 7, 7, depths, c.count));
        EXPECT_EQ(planes.size(), c.sizes.size()) << "a refused list stays with the caller";
        EXPECT_EQ(depths, c.depths);
        const Kept k = Read(store);
        EXPECT_FALSE(k.empty);
        EXPECT_EQ(k.count, 2);
        EXPECT_EQ(k.left, 1);
        EXPECT_EQ(k.depths[1], 2);
    }
}

TEST(SelectionImageStoreTest, RefusesAMaskShorterThanItsPaddedRows) {
    struct Case {
        const char* what;
        std::size_t words;
        std::int32_t width, height;
        bool taken;
    };
    // Rows are padded to whole 32-bit words: 33 pixels need two, so two rows need 4 words and 3
    // are too few, while 32 pixels need 2 in all. The negative rows bring 4 words, more than their
    // size without the sign would need, so the sign is what is refused.
    const Case cases[] = {
        {"33 pixels need two words a row", 3, 33, 2, false},
        {"33 pixels in two words a row", 4, 33, 2, true},
        {"32 pixels in one word a row", 2, 32, 2, true},
        {"empty region", 0, 0, 0, true},
        {"negative width", 4, -1, 2, false},
        {"negative height", 4, 1, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSelectionImageStore store;
        std::vector<std::uint32_t> mask(c.words, 0xFFFFFFFFu);
        EXPECT_EQ(store.SetScanRegionMask(mask, c.width, c.height, 0, 0), c.taken);
        EXPECT_EQ(mask.empty(), c.taken || c.words == 0);
    }
}

TEST(SelectionImageStoreTest, ARegionOfAnotherSizeDropsWhatWasKept) {
    CSelectionImageStore store;
    Region r;
    ASSERT_TRUE(store.SetScanRegionMask(r.mask, 3, 2, 0, 0));
    ASSERT_TRUE(store.SetScanRegions(r.planes, 3, 2, 0, 0, r.depths, 2));

    // Same size, new offset: the mask stays with the new planes.
    auto same = Planes({6});
    std::vector<std::int32_t> one{1};
    // Planes alone do not make a selection, so a store that is not empty after this call shows
    // that the old mask was kept.
    ASSERT_TRUE(store.SetScanRegions(same, 3, 2, 4, 5, one, 1));
    Kept k = Read(store);
    EXPECT_FALSE(k.empty);
    EXPECT_EQ(k.count, 1);
    EXPECT_EQ(k.left, 4);

    // Planes of 2 x 2 pixels: the 3 x 2 mask no longer fits them.
    auto smaller = Planes({4});
    std::vector<std::int32_t> depth{1};
    // 2 x 2 pixels at depth 1 take 4 bytes, so the planes are accepted. The old mask is dropped,
    // and the store counts as empty although it has planes and the new width.
    ASSERT_TRUE(store.SetScanRegions(smaller, 2, 2, 0, 0, depth, 1));
    k = Read(store);
    EXPECT_TRUE(k.empty);
    EXPECT_EQ(k.mask, nullptr);
    EXPECT_EQ(k.width, 2);

    // A mask of 5 x 1 pixels drops the 2 x 2 planes.
    std::vector<std::uint32_t> wide{0x1F};
    // The same rule the other way round: five pixels fit in one word, the mask is taken, and the
    // planes of the former size go.
    ASSERT_TRUE(store.SetScanRegionMask(wide, 5, 1, 0, 0));
    k = Read(store);
    EXPECT_EQ(k.count, 0);
    EXPECT_EQ(k.planes, nullptr);
    EXPECT_NE(k.mask, nullptr);
}

// The session root's side of the store's second route.
class AnsweringRoot : public CScanRegionPipe {
public:
    // Both answers come from one flag, and the calls are logged in order so the test can check
    // which question arrived when.
    bool CanChangeScanRegions() override {
        calls.push_back("can change");
        return answer;
    }
    bool OnScanRegionsChanged() override {
        calls.push_back("changed");
        return answer;
    }
    bool answer = true;
    std::vector<std::string> calls;
};

TEST(SelectionImageStoreTest, ChangeQuestionsGoBackToTheSession) {
    CSelectionImageStore store;
    EXPECT_FALSE(store.QueryWindowsForRegionChange()) << "no session: the route ends";
    EXPECT_FALSE(store.NotifyWindowsOfRegionChange());

    AnsweringRoot root;
    store.SetSecond(&root);
    EXPECT_TRUE(store.QueryWindowsForRegionChange());
    EXPECT_TRUE(store.NotifyWindowsOfRegionChange());
    // The session's refusal must come back as the store's own result.
    root.answer = false;
    EXPECT_FALSE(store.QueryWindowsForRegionChange());
    // Three entries for three questions: each was passed on once, and to the matching method.
    EXPECT_EQ(root.calls, (std::vector<std::string>{"can change", "changed", "can change"}));
}

} // namespace
} // namespace ostra
