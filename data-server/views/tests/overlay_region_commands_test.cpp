// The overlay view's pixel commands on real images, painter and clipboard store: copy, cut and
// undo on 8-bit and 12-bit two-channel images, paste at the first visible pixel, a paste that
// follows a plane change, a region larger than its target, 8-bit into 12-bit, the extraction's
// mask and its refusal, a failed store, and which region buttons can be used.
#include <data-server/views/overlay_region_commands.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/session/selection_image_store.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/view_document_links.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

// A k8 line travels in a buffer of bytes and a k12 line in one of 16-bit words; the tests only
// ever tell the two types apart by comparing with these constants.
constexpr std::int32_t k8 = SampleType::k8Bit;
constexpr std::int32_t k12 = SampleType::k12Bit;

// Every sample of the image, channel by channel, plane by plane, row by row.
using Samples = std::vector<std::uint16_t>;

// A document of two channels of one type with random samples, bound to its own links, sharing
// the session's clipboard store.
class RegionDocument {
public:
    // The steps build on each other. The image must be in the owner before Write, which reaches it
    // through Image(), and the links are bound before the commands that hold them are made. The
    // commands' callback captures this, so a document must stay at one address. The same seed
    // gives the same samples on every run, since mt19937 is fully defined by the standard.
    RegionDocument(CSelectionImageStore& store, std::int32_t type, std::uint32_t planes,
                   std::uint32_t lines, std::uint32_t samples, std::uint32_t seed)
        : m_type(type), m_planes(planes), m_lines(lines), m_samples(samples) {
        auto* image = new CImageContainer;
        const std::vector<std::int32_t> types(2, type);
        EXPECT_TRUE(image->Allocate(2, 1, planes, lines, samples, types, AllocationKind::kCommitted,
                                    nullptr));
        owner.image.container = image;
        std::mt19937 random(seed);
        // With 255 the samples run from 1 to 1 + 254 = 255, and with 4095 from 1 to 4095, so the
        // largest still fits its type and zero never occurs.
        const std::uint32_t top = type == k8 ? 255 : 4095;
        Samples all(Size());
        for (auto& s : all)
            s = static_cast<std::uint16_t>(1 + random() % top); // never 0: a cleared pixel shows
        Write(all);
        owner.painter.SetContainerOverlaySource(&overlays);
        // Two documents built on the same store share one clipboard, which is how a test copies in
        // one and pastes in the other.
        clipboard.SetPeer(&store);
        EXPECT_TRUE(links.Bind(&owner));
        commands =
            std::make_unique<COverlayRegionCommands>(links, clipboard, [this] { ++redraws; });
    }

    std::size_t Size() const { return std::size_t{2} * m_planes * m_lines * m_samples; }
    // Channel is the slowest index and column the fastest. With 2 planes of 16 x 16, At(1, 0, 2,
    // 3) is ((1 * 2 + 0) * 16 + 2) * 16 + 3 = 547 out of 1024. The row comes before the column
    // here, while SelectedMask::Inside takes x first.
    std::size_t At(std::uint32_t c, std::uint32_t z, std::uint32_t y, std::uint32_t x) const {
        return ((std::size_t{c} * m_planes + z) * m_lines + y) * m_samples + x;
    }
    CImageContainer* Image() { return owner.image.container; }

    // Reads through the container line by line, with no use of the document's indices, so the
    // result covers every plane whichever one is current. 8-bit samples are widened, which lets
    // the tests compare both types in the same way.
    Samples Read() {
        Samples all(Size());
        std::vector<std::uint16_t> words(m_samples);
        std::vector<std::uint8_t> bytes(m_samples);
        for (std::uint32_t c = 0; c < 2; ++c)
            for (std::uint32_t z = 0; z < m_planes; ++z)
                for (std::uint32_t y = 0; y < m_lines; ++y) {
                    // Only the buffer that matches the type is filled. The cast gives both
                    // branches of the conditional a common pointer type, void*.
                    void* line = m_type == k8 ? static_cast<void*>(bytes.data()) : words.data();
                    EXPECT_TRUE(Image()->ReadLine(c, 0, z, y, m_samples, m_type, line));
                    for (std::uint32_t x = 0; x < m_samples; ++x)
                        all[At(c, z, y, x)] = m_type == k8 ? bytes[x] : words[x];
                }
        return all;
    }
    // The counterpart of Read: what Read returned can be written back unchanged. The vector must
    // have Size() elements, because At indexes it without a check.
    void Write(const Samples& all) {
        std::vector<std::uint16_t> words(m_samples);
        std::vector<std::uint8_t> bytes(m_samples);
        for (std::uint32_t c = 0; c < 2; ++c)
            for (std::uint32_t z = 0; z < m_planes; ++z)
                for (std::uint32_t y = 0; y < m_lines; ++y) {
                    for (std::uint32_t x = 0; x < m_samples; ++x) {
                        words[x] = all[At(c, z, y, x)];
                        // Filled for both types but used only for k8, where the value must be at
                        // most 255 or its upper bits are lost. For k12 this truncated copy is
                        // ignored.
                        bytes[x] = static_cast<std::uint8_t>(all[At(c, z, y, x)]);
                    }
                    const void* line =
                        m_type == k8 ? static_cast<void*>(bytes.data()) : words.data();
                    EXPECT_TRUE(Image()->WriteLine(c, 0, z, y, m_samples, m_type, line));
                }
    }

    // A selected rectangle element over image pixels [left, right] x [top, bottom].
    void SelectRectangle(double left, double top, double right, double bottom) {
        // The new element goes to the end of the list, hence the index count - 1 below. A failed
        // ASSERT leaves only this helper, not the test that called it.
        CVectorOverlayModel* model =
            Image()->GetVectorOverlay(static_cast<std::int32_t>(ContainerOverlay::kImage));
        ASSERT_NE(model, nullptr);
        const OverlayPoint corners[2] = {{left, top}, {right, bottom}};
        ASSERT_TRUE(model->AddElement(OverlayMode::kRectangle, 2, corners));
        model->SetCurrentElement(model->GetNumberElements() - 1);
    }
    CVectorOverlayModel* Model() { return owner.painter.GetOverlayModel(Image(), false); }

    test_support::FakeImageOverlays overlays; // before the painter that reads it
    FakeViewOwner owner;
    CScanRegionPipe clipboard;
    CViewDocumentLinks links;
    // Declared after links and clipboard, which it was given on construction, so it is destroyed
    // before them.
    std::unique_ptr<COverlayRegionCommands> commands;
    int redraws = 0;

private:
    std::int32_t m_type;
    std::uint32_t m_planes;
    std::uint32_t m_lines;
    std::uint32_t m_samples;
};

// The mask the painter makes for the selected element, as a test reads it.
struct SelectedMask {
    // One bit per pixel of rect, lowest bit first, each row starting at a multiple of RoiBitStride
    // bytes. With rect.left 5, pixel x = 15 is column 10, which is bit 2 of the row's second byte.
    std::vector<std::uint8_t> bits;
    OverlayRect rect;
    bool Inside(std::int32_t x, std::int32_t y) const {
        // This must come before the lookup: a point left of or above rect would give a negative
        // offset, and one beyond it would read another row's bits or run past the buffer.
        if (!rect.Contains(x, y))
            return false;
        const std::int64_t stride = RoiBitStride(rect.right - rect.left);
        const std::int64_t c = x - rect.left;
        return ((bits[static_cast<std::size_t>((y - rect.top) * stride + c / 8)] >> (c % 8)) & 1) !=
               0;
    }
};

// Takes the element that is current at the time of the call, so the tests call it while their
// rectangle is still selected. The painter's own mask is the reference, which spares the tests
// from assuming which border pixels belong to a rectangle.
SelectedMask MaskOf(RegionDocument& doc) {
    SelectedMask mask;
    EXPECT_TRUE(doc.owner.painter.MakeOverlayMask(
        &mask.bits, mask.rect, doc.Image(), doc.owner.painter.GetIndexOfCurrentElement(doc.Image()),
        true));
    return mask;
}

// The parameter is the sample type. The store is a member of the fixture, so it outlives the
// documents that the test bodies create on it.
class OverlayRegionCommands : public ::testing::TestWithParam<std::int32_t> {
protected:
    testing::RegisteredFakeHost m_app;
    CSelectionImageStore m_store;
};

// The flag true makes CopyRoi a cut: the region goes to the clipboard and its pixels are cleared,
// with what lay there kept for the undo.
TEST_P(OverlayRegionCommands, CutClearsUnderTheMaskAndUndoRestoresTheBytesAndRemovesTheFrame) {
    RegionDocument doc(m_store, GetParam(), 1, 20, 24, 1);
    const Samples before = doc.Read();
    doc.SelectRectangle(5, 4, 15, 12);
    // Taken before the cut, while the rectangle is certain to be the current element.
    const SelectedMask mask = MaskOf(doc);
    ASSERT_FALSE(mask.rect.IsEmpty());

    ASSERT_TRUE(doc.commands->CopyRoi(true));
    const Samples cut = doc.Read();
    std::size_t cleared = 0;
    for (std::uint32_t c = 0; c < 2; ++c)
        for (std::uint32_t y = 0; y < 20; ++y)
            for (std::uint32_t x = 0; x < 24; ++x) {
                const std::size_t i = doc.At(c, 0, y, x);
                // Pixels inside are counted, and those outside must match one by one. As the
                // document starts without a zero sample, every zero counted here was written by
                // the cut.
                if (mask.Inside(std::int32_t(x), std::int32_t(y)))
                    cleared += cut[i] == 0;
                else
                    EXPECT_EQ(cut[i], before[i]) << c << " " << x << "," << y;
            }
    // The corners are 10 columns and 8 rows apart, 80 pixels in each of the 2 channels. The bound
    // is a strict one, so the count must exceed 160.
    EXPECT_GT(cleared, 2u * 80u) << "the inside of the rectangle is cleared in both channels";
    EXPECT_TRUE(doc.commands->ClipboardHoldsRegion());
    EXPECT_TRUE(doc.commands->ButtonStates().undo);

    ASSERT_TRUE(doc.commands->UndoPasteRoi());
    EXPECT_EQ(doc.Read(), before);
    // Undo has to drop its saved pixels as well as write them back; otherwise the undo button
    // would stay enabled for a paste that is already gone.
    EXPECT_TRUE(doc.owner.roiStore.IsEmpty());
    ClipRect frame;
    EXPECT_FALSE(doc.owner.painter.GetCropRect(doc.Image(), frame, 1.0));
    EXPECT_FALSE(doc.commands->ButtonStates().undo);
}

TEST_P(OverlayRegionCommands, CopyThenPasteBackRestoresTheRegionAndUndoTheImageUnder) {
    RegionDocument doc(m_store, GetParam(), 1, 20, 24, 2);
    const Samples original = doc.Read();
    // The rectangle starts at the image's origin because PasteRoi(nullptr) pastes there, so the
    // mask's coordinates hold for the pasted pixels without a shift.
    doc.SelectRectangle(0, 0, 9, 7);
    const SelectedMask mask = MaskOf(doc);
    ASSERT_TRUE(doc.commands->CopyRoi(false));
    EXPECT_EQ(doc.Read(), original) << "a copy leaves the image alone";

    // The image is wiped between copy and paste, so any sample that is not zero afterwards came
    // from the clipboard.
    const Samples zeros(doc.Size(), 0);
    doc.Write(zeros);
    ASSERT_TRUE(doc.commands->PasteRoi(nullptr));
    const Samples pasted = doc.Read();
    for (std::uint32_t c = 0; c < 2; ++c)
        for (std::uint32_t y = 0; y < 20; ++y)
            for (std::uint32_t x = 0; x < 24; ++x) {
                const std::size_t i = doc.At(c, 0, y, x);
                // The paste follows the mask and not just its bounding rectangle: a pixel outside
                // the mask must still be zero.
                EXPECT_EQ(pasted[i],
                          mask.Inside(std::int32_t(x), std::int32_t(y)) ? original[i] : 0)
                    << c << " " << x << "," << y;
            }
    ClipRect frame;
    ASSERT_TRUE(doc.owner.painter.GetCropRect(doc.Image(), frame, 1.0));
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right - frame.left, mask.rect.right - mask.rect.left);

    // Undo returns the zeros that lay under the paste and not the random samples the image had at
    // first, so it works from what the paste replaced.
    ASSERT_TRUE(doc.commands->UndoPasteRoi());
    EXPECT_EQ(doc.Read(), zeros);
}

TEST_P(OverlayRegionCommands, ChangingThePlaneMovesThePastedPixelsAndRestoresTheOldPlane) {
    RegionDocument doc(m_store, GetParam(), 2, 16, 16, 3);
    const Samples original = doc.Read();
    doc.SelectRectangle(2, 2, 8, 8);
    const SelectedMask mask = MaskOf(doc);
    ASSERT_TRUE(doc.commands->CopyRoi(false));
    // The region is copied from plane 0 and pasted into plane 1, so the pasted pixels differ from
    // both what plane 1 held and what the origin of plane 0 holds.
    doc.links.Indices().SetPlaneIndex(1);
    ASSERT_TRUE(doc.commands->PasteRoi(nullptr)); // plane 1 at the origin

    doc.links.Indices().SetPlaneIndex(0);
    // Setting the plane index does not move anything by itself. This call puts the old pixels back
    // in plane 1, saves those of plane 0 and pastes there.
    ASSERT_TRUE(doc.commands->MovePastedRoi(true));
    EXPECT_EQ(doc.links.Indices().GetPlaneIndex(), 0) << "the indices are switched back";
    const Samples moved = doc.Read();
    const std::int32_t w = mask.rect.right - mask.rect.left;
    const std::int32_t h = mask.rect.bottom - mask.rect.top;
    for (std::uint32_t c = 0; c < 2; ++c)
        for (std::int32_t y = 0; y < 16; ++y)
            for (std::int32_t x = 0; x < 16; ++x) {
                const auto ux = std::uint32_t(x);
                const auto uy = std::uint32_t(y);
                // The whole of plane 1 is compared, not only the pasted part, so a stray write
                // during the restore shows too.
                EXPECT_EQ(moved[doc.At(c, 1, uy, ux)], original[doc.At(c, 1, uy, ux)])
                    << "plane 1 restored at " << x << "," << y;
                // The region sits at the origin now, so a target point is shifted by the mask's
                // corner before it is looked up. The tests on w and h limit it to the region's own
                // extent.
                const bool inside =
                    x < w && y < h && mask.Inside(x + mask.rect.left, y + mask.rect.top);
                // If the mask starts at (2, 2), target pixel (1, 3) must hold what plane 0 had at
                // (3, 5). Outside the region the pixel must equal its own old value.
                const std::size_t source = inside ? doc.At(c, 0, uy + std::uint32_t(mask.rect.top),
                                                           ux + std::uint32_t(mask.rect.left))
                                                  : doc.At(c, 0, uy, ux);
                EXPECT_EQ(moved[doc.At(c, 0, uy, ux)], original[source])
                    << "plane 0 pasted at " << x << "," << y;
            }
    // Entry 2 of the stored indices is the plane that the saved pixels belong to. It must follow
    // the move, or the next change of plane would restore into the wrong one.
    EXPECT_EQ(doc.owner.roiStore.GetIndices()[2], 0);
    EXPECT_TRUE(doc.commands->MovePastedRoi(true)) << "unchanged: nothing to do";
    EXPECT_EQ(doc.Read(), moved);
}

INSTANTIATE_TEST_SUITE_P(EightAndTwelveBit, OverlayRegionCommands, ::testing::Values(k8, k12));

// Unlike the fixture above this one has no parameter, as its tests choose their sample types
// themselves. The fake host collects the error boxes that some of them read.
class OverlayRegionPaste : public ::testing::Test {
protected:
    testing::RegisteredFakeHost m_app;
    CSelectionImageStore m_store;
};

// The table checks the arithmetic alone, and the document after it shows that PasteRoi uses the
// same result. At zoom 2 a tile that starts at -50 hides 50 / 2 = 25 columns, so a rectangle 10
// wide moves to 25..35. In the mirrored case pixel 0 lies at the right end, and the 150 - 100 = 50
// hidden there count instead.
TEST_F(OverlayRegionPaste, PasteLandsAtTheFirstVisibleImagePixel) {
    struct Case {
        const char* name;
        PasteViewport view;
        RoiRect expected;
    };
    // A 100 x 80 image at zoom 2: the tile is 200 x 160.
    const Case cases[] = {
        {"scrolled right by 50",
         {{-50, 0, 150, 160}, {0, 0, 120, 100}, {-50, 0}, {148, 158}, 100, 80},
         {25, 0, 35, 5}},
        {"scrolled down by 20",
         {{0, -20, 200, 140}, {0, 0, 120, 100}, {0, -20}, {198, 138}, 100, 80},
         {0, 10, 10, 15}},
        {"mirrored: the hidden right side",
         {{-50, 0, 150, 160}, {0, 0, 100, 100}, {148, 0}, {-50, 158}, 100, 80},
         {25, 0, 35, 5}},
        {"nothing hidden",
         {{10, 10, 210, 170}, {0, 0, 300, 300}, {10, 10}, {208, 168}, 100, 80},
         {0, 0, 10, 5}},
        {"empty natural size",
         {{-50, 0, 150, 160}, {0, 0, 120, 100}, {-50, 0}, {148, 158}, 0, 80},
         {0, 0, 10, 5}},
    };
    for (const Case& c : cases) {
        // Only the position changes; the 10 x 5 size is kept. With a natural size of 0 there is no
        // zoom to compute, and the rectangle stays where it was.
        const RoiRect r = ShiftToFirstVisiblePixel({0, 0, 10, 5}, c.view);
        EXPECT_EQ(r.left, c.expected.left) << c.name;
        EXPECT_EQ(r.top, c.expected.top) << c.name;
        EXPECT_EQ(r.right, c.expected.right) << c.name;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.name;
    }

    RegionDocument doc(m_store, k8, 1, 20, 40, 4);
    const Samples original = doc.Read();
    doc.SelectRectangle(0, 0, 5, 5);
    ASSERT_TRUE(doc.commands->CopyRoi(false));
    // The 40 columns are shown 80 wide, so the zoom is 2 and the 60 hidden on the left are 30
    // columns. What was copied from column 2 must then be found in column 32.
    const PasteViewport scrolled{{-60, 0, 20, 40}, {0, 0, 20, 40}, {-60, 0}, {18, 38}, 40, 20};
    ASSERT_TRUE(doc.commands->PasteRoi(&scrolled));
    const Samples pasted = doc.Read();
    EXPECT_EQ(pasted[doc.At(0, 0, 2, 32)], original[doc.At(0, 0, 2, 2)]) << "column 30 on";
    ClipRect frame;
    ASSERT_TRUE(doc.owner.painter.GetCropRect(doc.Image(), frame, 1.0));
    EXPECT_EQ(frame.left, 30);
}

TEST_F(OverlayRegionPaste, ARegionFromALargerImagePastesOnlyItsPartInside) {
    RegionDocument large(m_store, k8, 1, 40, 40, 5);
    // A different seed gives this image other samples, so agreement with the large image inside
    // the mask comes from the paste.
    RegionDocument small(m_store, k8, 1, 10, 12, 6);
    const Samples source = large.Read();
    large.SelectRectangle(0, 0, 30, 30);
    ASSERT_TRUE(large.commands->CopyRoi(false));
    const SelectedMask mask = MaskOf(large);
    // The region reaches about 30 pixels each way and the target is 12 x 10. Columns from 12 and
    // rows from 10 on have no place to go and are left out, yet the paste succeeds.
    ASSERT_TRUE(small.commands->PasteRoi(nullptr));
    const Samples pasted = small.Read();
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 12; ++x)
            if (mask.Inside(x, y)) {
                EXPECT_EQ(pasted[small.At(1, 0, std::uint32_t(y), std::uint32_t(x))],
                          source[large.At(1, 0, std::uint32_t(y), std::uint32_t(x))]);
            }
    // The undo has to cope with the same clipped region, since only the part inside was saved.
    ASSERT_TRUE(small.commands->UndoPasteRoi());
}

TEST_F(OverlayRegionPaste, AnEightBitRegionPastedIntoATwelveBitImageStoresSixteenTimes) {
    RegionDocument eight(m_store, k8, 1, 10, 10, 7);
    RegionDocument twelve(m_store, k12, 1, 10, 10, 8);
    const Samples source = eight.Read();
    eight.SelectRectangle(0, 0, 6, 6);
    const SelectedMask mask = MaskOf(eight);
    ASSERT_TRUE(eight.commands->CopyRoi(false));
    ASSERT_TRUE(twelve.commands->PasteRoi(nullptr));
    const Samples pasted = twelve.Read();
    // A precondition for the two checks below: outside the mask the target keeps its own sample
    // and the factor would not show. Inside(2, 3) and At(c, 0, 3, 2) name the same pixel.
    ASSERT_TRUE(mask.Inside(2, 3));
    // Going from 8 to 12 bits adds 4 bits, a factor of 16. The largest sample, 255, becomes 4080
    // and still fits under 4095.
    EXPECT_EQ(pasted[twelve.At(0, 0, 3, 2)], source[eight.At(0, 0, 3, 2)] * 16);
    EXPECT_EQ(pasted[twelve.At(1, 0, 3, 2)], source[eight.At(1, 0, 3, 2)] * 16);
}

TEST_F(OverlayRegionPaste, AFailedStoreReportsLowMemoryAndLeavesTheImageAsItWas) {
    RegionDocument doc(m_store, k8, 1, 10, 10, 9);
    doc.SelectRectangle(0, 0, 6, 6);
    ASSERT_TRUE(doc.commands->CopyRoi(false));
    const Samples before = doc.Read();
    // A plane beyond the image: the kernels refuse it.
    doc.links.Indices().SetPlaneIndex(5);
    // Counted before the paste, so that the check below proves the box came from this call.
    const std::size_t boxes = m_app.host.boxes().size();
    EXPECT_FALSE(doc.commands->PasteRoi(nullptr));
    doc.links.Indices().SetPlaneIndex(0);
    EXPECT_EQ(doc.Read(), before);
    ASSERT_GT(m_app.host.boxes().size(), boxes);
    EXPECT_EQ(m_app.host.boxes().back().text, "System is low on memory.");
    // A failed paste must leave nothing to undo. If the store kept its pixels, an undo would write
    // to a plane that does not exist.
    EXPECT_TRUE(doc.owner.roiStore.IsEmpty());
    ClipRect frame;
    EXPECT_FALSE(doc.owner.painter.GetCropRect(doc.Image(), frame, 1.0)) << "no frame";
}

TEST_F(OverlayRegionPaste, ExtractionTakesTheClosedElementsMaskOrReportsItsAbsence) {
    RegionDocument doc(m_store, k8, 1, 10, 10, 10);
    doc.owner.canExtract = true;
    // No element is drawn yet, so there is no mask. The owner allows the extraction, which leaves
    // the missing mask as the reason for the refusal, and the owner is handed nothing.
    EXPECT_FALSE(doc.commands->ExtractSubStack());
    ASSERT_EQ(m_app.host.boxes().size(), 1u);
    EXPECT_EQ(m_app.host.boxes()[0].text, "Can not determine the mask for the region extraction.");
    EXPECT_TRUE(doc.owner.extractions.empty());

    doc.SelectRectangle(2, 3, 7, 8);
    ASSERT_TRUE(doc.commands->ExtractSubStack());
    ASSERT_EQ(doc.owner.extractions.size(), 1u);
    const CExtractionMask& mask = doc.owner.extractions[0];
    // The mask is asked in image coordinates. If they were counted from the rectangle's corner,
    // (0, 0) would be inside.
    EXPECT_TRUE(mask.Contains(4, 5));
    EXPECT_FALSE(mask.Contains(0, 0));
    EXPECT_FALSE(mask.Contains(9, 9));
}

TEST_F(OverlayRegionPaste, RegionButtonsFollowTheSelectionClipboardAndUndoStore) {
    // Each step below changes one condition, so a wrong flag points to its cause. The first check
    // has no selection, no clipboard content and no saved pixels, and expects the default states.
    RegionDocument doc(m_store, k8, 1, 10, 10, 11);
    EXPECT_EQ(doc.commands->ButtonStates(), RegionButtonStates{});
    doc.owner.canExtract = true;
    CVectorOverlayModel* model =
        doc.Image()->GetVectorOverlay(static_cast<std::int32_t>(ContainerOverlay::kImage));
    const OverlayPoint line[2] = {{1, 1}, {8, 8}};
    ASSERT_TRUE(model->AddElement(OverlayMode::kLine, 2, line));
    model->SetCurrentElement(0);
    EXPECT_EQ(doc.commands->ButtonStates(), RegionButtonStates{}) << "a line encloses nothing";

    doc.SelectRectangle(1, 1, 6, 6);
    RegionButtonStates expected;
    expected.cut = expected.copy = expected.extract = true;
    EXPECT_EQ(doc.commands->ButtonStates(), expected);
    doc.owner.canExtract = false;
    expected.extract = false;
    EXPECT_EQ(doc.commands->ButtonStates(), expected) << "the document cannot extract yet";

    ASSERT_TRUE(doc.commands->CopyRoi(false));
    ASSERT_TRUE(doc.commands->PasteRoi(nullptr));
    // Lets go of the current selection first, so the frame is chosen by its index alone. Paste
    // adds the frame as the last element, and the assertion after it confirms that this is the one
    // picked.
    model->SetCurrentElement(-1);
    const std::int32_t frame = model->GetNumberElements() - 1;
    model->SetCurrentElement(frame);
    ASSERT_TRUE(model->IsCropRectangleSelected());
    // Paste is on because the clipboard still holds the region, and undo because the pixels under
    // the paste are saved.
    expected = {};
    expected.paste = expected.undo = true;
    EXPECT_EQ(doc.commands->ButtonStates(), expected) << "the paste frame is not cut or copied";
}

TEST_F(OverlayRegionPaste, AnElementJustDrawnEnablesTheButtonsOfTheCommandsThatTakeIt) {
    RegionDocument doc(m_store, k8, 1, 10, 10, 13);
    doc.owner.canExtract = true;
    CVectorOverlayModel* model =
        doc.Image()->GetVectorOverlay(static_cast<std::int32_t>(ContainerOverlay::kImage));
    ASSERT_NE(model, nullptr);
    model->SetDrawingMode(OverlayMode::kRectangle, false);
    // The element is drawn through the mouse calls instead of AddElement, because the model
    // remembers an element as just drawn only when it is made this way.
    ASSERT_TRUE(model->OnButtonDown(2, 3));
    ASSERT_TRUE(model->OnDrag(7, 8));
    ASSERT_TRUE(model->OnButtonUp(7, 8));
    // The switch back to the selection tool lets the selection go; the element just drawn is
    // still the one Copy, Cut and Extract Region take.
    model->SetCurrentElement(-1);
    // Index 0 although -1 was just set: the model falls back to the drawn element, and both the
    // button states and ExtractSubStack depend on that.
    ASSERT_EQ(model->GetIndexOfCurrentElement(), 0);
    RegionButtonStates expected;
    expected.cut = expected.copy = expected.extract = true;
    EXPECT_EQ(doc.commands->ButtonStates(), expected);
    ASSERT_TRUE(doc.commands->ExtractSubStack());
    ASSERT_EQ(doc.owner.extractions.size(), 1u);
    EXPECT_TRUE(doc.owner.extractions[0].Contains(4, 5));
    EXPECT_FALSE(doc.owner.extractions[0].Contains(9, 9));
}

TEST_F(OverlayRegionPaste, OneLineImagesNeverExtract) {
    RegionDocument doc(m_store, k8, 1, 1, 10, 12);
    // Set so that a refusal cannot come from the owner; the button must be off with a document
    // that otherwise permits extraction.
    doc.owner.canExtract = true;
    doc.SelectRectangle(0, 0, 6, 0);
    EXPECT_FALSE(doc.commands->ButtonStates().extract);
}

TEST(RoiPixelStore, RefusesWhatItCannotHoldAndClearsOnANewSize) {
    CRoiPixelStore store;
    // A row of 10 bits takes 4 bytes here, so 8 bytes cover two rows where three need 12.
    std::vector<std::uint8_t> shortBits(4 * 2);
    EXPECT_FALSE(store.SetMask(shortBits, 10, 3, 0, 0)) << "bits for 2 of 3 rows";
    EXPECT_FALSE(store.SetMask(shortBits, -1, 1, 0, 0));
    std::vector<std::uint8_t> bits(4 * 3, 0xFF);
    ASSERT_TRUE(store.SetMask(bits, 10, 3, 1, 2));
    EXPECT_TRUE(bits.empty()) << "taken over";

    RegionPixelBlock none;
    std::vector<std::int32_t> types{k8};
    EXPECT_FALSE(store.SetPixels(none, 10, 3, 1, 2, types, 1));
    // One allocation holds a table of one channel pointer and, right behind it, the 10 x 3 = 30
    // bytes of that channel. The pointer is set to the first byte after the table.
    auto* raw = static_cast<std::uint8_t**>(std::calloc(1, sizeof(std::uint8_t*) + 30));
    ASSERT_NE(raw, nullptr);
    raw[0] = reinterpret_cast<std::uint8_t*>(raw + 1);
    RegionPixelBlock block(raw);
    EXPECT_FALSE(store.SetPixels(block, 10, 3, 1, 2, types, 0)) << "no channels";
    // The refused calls must leave the block intact, because the same one is passed again and
    // accepted next.
    EXPECT_FALSE(store.SetPixels(block, 11, 3, 1, 2, types, 1)) << "not the mask's size";
    ASSERT_TRUE(store.SetPixels(block, 10, 3, 1, 2, types, 1));
    EXPECT_TRUE(store.HoldsRegion());
    ASSERT_EQ(store.ChannelBuffers().size(), 1u);
    // 30 is exactly 10 x 3 samples of one byte: pixel rows are packed without the padding that
    // mask rows have.
    EXPECT_EQ(store.ChannelBuffers()[0].size(), 30u);

    std::vector<std::uint8_t> other(4 * 4);
    // The pixels belong to a 10 x 3 mask and would not match one of 5 x 4, so the store cannot
    // keep them.
    ASSERT_TRUE(store.SetMask(other, 5, 4, 0, 0));
    EXPECT_FALSE(store.HoldsRegion()) << "a new size drops the pixels";
}

} // namespace
} // namespace ostra
