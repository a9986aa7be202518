// A recording document saved as an own image file and loaded into a fresh document: its pixels,
// overlays, ROI lists and recording come back.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/scan_region_list.h>
#include <data-server/files/formats/tests/codec_test_support.h>
#include <data-server/files/image-file/document_file_parts.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/files/image-file/recording_scan_information.h>
#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_memory_pool.h>
#include <data-server/recording/recording_document.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace ostra {
namespace {

using FileChars = std::vector<char>;

// A region list kept in an overlay model, as a recording's scan set-up holds it.
class ModelRegionList final : public IScanRegionList {
public:
    // Every element of the model counts as enabled, so two added rectangles give 2.
    std::int32_t EnabledCount() const override { return model.GetNumberElements(); }
    // Masks are refused because these tests only store and reload lists.
    bool MakeMask(std::int32_t, const RegionRect&, double, bool, RegionMask&) const override {
        return false;
    }
    std::vector<std::byte> SaveToMemory() const override {
        // The model returns a buffer and reports its length through size. A null buffer becomes an
        // empty vector, which CStoredRegionList::HasElements reads as no elements.
        std::int64_t size = 0;
        const auto block = model.SaveToMemory(size);
        return block ? std::vector<std::byte>(block.get(), block.get() + size)
                     : std::vector<std::byte>{};
    }
    bool LoadFromMemory(std::span<const std::byte> block, double scaleX, double scaleY) override {
        return model.LoadFromMemory(block, scaleX, scaleY);
    }
    void DeleteAll() override { model.RemoveAll(); }
    std::shared_ptr<IScanRegionList> Clone() const override { return nullptr; }

    // Mutable, so that the const methods above can use the model without const restrictions;
    // public, so that tests can add elements and inspect them directly.
    mutable CVectorOverlayModel model;
};

// Holds one reference to a new document and gives it up with Release rather than delete. Copying
// is disabled because a second holder would release the same reference again.
struct Document {
    CRecordingDocument* d = new CRecordingDocument();
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document() { d->Release(); }
    CRecordingDocument* operator->() const { return d; }
};

FileChars ReadChars(const std::filesystem::path& file) {
    // Binary mode keeps the bytes untranslated for the file comparison. A file that cannot be
    // opened yields an empty vector.
    std::ifstream in(file, std::ios::binary);
    return FileChars(std::istreambuf_iterator<char>(in), {});
}

// A failed ASSERT here returns from this helper only and the calling test runs on, so the tests
// also check element counts later.
void AddRectangle(CVectorOverlayModel& model, double x0, double y0, double x1, double y1) {
    // Two opposite corners define the rectangle; the second one is knot 1, which the scaling check
    // reads back.
    const OverlayPoint corners[2] = {{x0, y0}, {x1, y1}};
    ASSERT_TRUE(model.AddElement(OverlayMode::kRectangle, 2, corners));
}

class DocumentFilePartsTest : public testing::CodecFolder {
protected:
    // Two 12 x 12 channels of a ramp, a named recording and a drawing overlay of one line.
    void MakeSource() {
        CImageContainer* c = m_source->GetImageContainer();
        ASSERT_NE(c, nullptr);
        const std::int32_t types[] = {SampleType::k8Bit, SampleType::k8Bit};
        ASSERT_TRUE(c->Allocate(2, 1, 1, 12, 12, types, AllocationKind::kCommitted, nullptr));
        for (std::int64_t ch = 0; ch < 2; ++ch)
            for (std::int64_t y = 0; y < 12; ++y) {
                std::uint8_t line[12];
                // Channel 0 holds 0 to 143 and channel 1 holds 50 to 193 (50 + 11 * 12 + 11), so
                // no value wraps in 8 bits and the two channels differ at every pixel.
                for (std::uint8_t x = 0; x < 12; ++x)
                    line[x] = static_cast<std::uint8_t>(ch * 50 + y * 12 + x);
                ASSERT_TRUE(c->WriteLine(ch, 0, 0, y, 12, SampleType::k8Bit, line));
            }
        COleRecording* r = m_source->GetAcquisitionParameters();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(
            platform::put<IOleRecording::Name>(platform::ComPtr<COleRecording>(r), "Cells"));
        const OverlayPoint ends[2] = {{1, 1}, {9, 4}};
        ASSERT_TRUE(m_drawing.AddElement(OverlayMode::kLine, 2, ends));
        // The overlay is registered against the source's own container, the one whose pixels were
        // just written.
        m_sourceParts.SetOverlay(*c, StoredOverlayKind::kDrawing, &m_drawing);
    }
    // Returns a string by value; the c_str() taken from it in a call stays valid until that call's
    // full expression ends, so it must not be kept.
    std::string Path(const char* name) const { return File(name).string(); }

    // Members are destroyed in reverse order, so m_sourceParts goes first, while the drawing and
    // the document it was used with still exist. Keep it declared last.
    CKyrImageFile m_file;
    Document m_source;
    CVectorOverlayModel m_drawing;
    CDocumentFileParts m_sourceParts;
};

TEST_F(DocumentFilePartsTest, DocumentWithTwoRoisComesBackWhole) {
    MakeSource();
    auto rois = std::make_shared<ModelRegionList>();
    AddRectangle(rois->model, 1, 1, 4, 4);
    AddRectangle(rois->model, 6, 2, 11, 8);
    // Only the ROI list is set; the null bleach list is what the later check for a missing bleach
    // list relies on.
    m_source->GetAcquisitionParameters()->SetRoiLists(rois, nullptr);
    ASSERT_EQ(SaveRecordingDocument(m_file, *m_source.d, Path("a.kyr").c_str(), m_sourceParts,
                                    nullptr, false),
              1);

    Document loaded;
    CVectorOverlayModel drawing;
    // The fresh recording has no ROI list of its own, so the factory must supply one for the
    // stored rectangles.
    CDocumentFileParts parts([] { return std::make_shared<ModelRegionList>(); });
    CImageContainer* c = loaded->GetImageContainer();
    // The empty drawing model is registered before the load so that the stored line has somewhere
    // to go.
    parts.SetOverlay(*c, StoredOverlayKind::kDrawing, &drawing);
    ASSERT_EQ(LoadRecordingDocument(m_file, *loaded.d, Path("a.kyr").c_str(), parts, true), 1);

    COleRecording* r = loaded->GetAcquisitionParameters();
    ASSERT_NE(r, nullptr);
    const auto roisBack = r->GetRoiListIfAny();
    ASSERT_NE(roisBack, nullptr);
    EXPECT_EQ(roisBack->EnabledCount(), 2);
    // Comparing the serialized bytes also covers the coordinates, which the count of 2 would not
    // show.
    EXPECT_EQ(roisBack->SaveToMemory(), rois->SaveToMemory());
    EXPECT_EQ(r->GetBleachRoiListIfAny(), nullptr); // none stored, none made
    EXPECT_EQ(drawing.GetNumberElements(), 1);
    EXPECT_EQ(r->m_name.View(), "Cells");
    // Each side is written from its own document, so this compares the recording entries beyond
    // the name.
    EXPECT_EQ(parts.WriteScanInformation(*c),
              m_sourceParts.WriteScanInformation(*m_source->GetImageContainer()));

    // Saved again, the loaded document gives the same file.
    ASSERT_EQ(
        SaveRecordingDocument(m_file, *loaded.d, Path("b.kyr").c_str(), parts, nullptr, false), 1);
    // A byte comparison of the whole files also catches differences that none of the checks above
    // look at.
    EXPECT_EQ(ReadChars(File("a.kyr")), ReadChars(File("b.kyr")));
}

TEST_F(DocumentFilePartsTest, RoiListsLoadIntoTheRecordingsOwnListOrNotAtAll) {
    MakeSource();
    auto bleach = std::make_shared<ModelRegionList>();
    AddRectangle(bleach->model, 2, 2, 5, 5);
    // Only the bleach list is stored, so the two loads below can tell the slots apart.
    m_source->GetAcquisitionParameters()->SetRoiLists(nullptr, bleach);
    ASSERT_EQ(SaveRecordingDocument(m_file, *m_source.d, Path("a.kyr").c_str(), m_sourceParts,
                                    nullptr, false),
              1);

    {
        // The recording's list takes the elements, scaled by the reduction; the ROI list the
        // file lacks is emptied.
        Document loaded;
        auto own = std::make_shared<ModelRegionList>();
        auto stale = std::make_shared<ModelRegionList>();
        AddRectangle(stale->model, 0, 0, 3, 3);
        loaded->GetImageContainer();
        // The first argument is the ROI list and the second the bleach list, so the stale
        // rectangle sits in the slot for which the file has nothing.
        loaded->GetAcquisitionParameters()->SetRoiLists(stale, own);
        // No factory is given, so the elements can only go into the list already on the recording.
        CDocumentFileParts parts;
        m_file.SetReductionXY(2);
        ASSERT_EQ(LoadRecordingDocument(m_file, *loaded.d, Path("a.kyr").c_str(), parts, true), 1);
        // The reduction is state of the shared m_file and would otherwise still apply to the load
        // in the next block.
        m_file.SetReductionXY(1);
        // Compares pointers: the list must be the same object, filled in place and not replaced.
        EXPECT_EQ(loaded->GetAcquisitionParameters()->GetBleachRoiListIfAny(), own);
        ASSERT_EQ(own->model.GetNumberElements(), 1);
        EXPECT_EQ(stale->model.GetNumberElements(), 0);
        OverlayPoint corner{};
        ASSERT_TRUE(own->model.GetKnot(0, 1, corner));
        // The stored corner lies at 5, and a reduction of 2 halves it to 2.5.
        EXPECT_DOUBLE_EQ(corner.x, 2.5);
    }
    {
        // Without a way to make a list, the image still loads and the recording stays bare.
        Document loaded;
        CDocumentFileParts parts;
        // With neither a list nor a factory the region list cannot be loaded, yet the result for
        // the whole document must still be 1.
        ASSERT_EQ(LoadRecordingDocument(m_file, *loaded.d, Path("a.kyr").c_str(), parts, true), 1);
        EXPECT_EQ(loaded->GetAcquisitionParameters()->GetBleachRoiListIfAny(), nullptr);
    }
}

} // namespace
} // namespace ostra
