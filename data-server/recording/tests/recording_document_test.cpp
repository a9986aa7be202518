// The recording document: the title marker, the save question, line and sub-region access for
// clients (their conversions and the indices they refuse), the default window, thumbnails and
// the reuse of scan parameters.
#include <data-server/recording/recording_document.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>

#include <platform/automation/safe_array.h>
#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <numeric>

namespace ostra {
namespace {

using platform::Variant;

// The answers are set by confirm and saveSucceeds, and the counters tell how often the document
// turned to its session. Both reuse checks agree at once, so a refused reuse in these tests comes
// from the document itself.
class FakeSession : public IDocumentSession {
public:
    bool ConfirmBeforeClose() const override { return confirm; }
    std::int32_t HostingMode() const override { return 0; }
    bool SaveImageAndParametersToDatabase(CRecordingDocument&, bool saveAs) override {
        saveAsRequested = saveAs;
        ++saves;
        return saveSucceeds;
    }
    void ActivateDocument(CRecordingDocument&) override { ++activations; }
    bool MayReuseParameters() override { return true; }
    bool CheckReuseOf(COleRecording&) override { return true; }
    bool ReuseParameters(COleRecording&) override {
        ++reuses;
        return true;
    }

    bool confirm = true;
    bool saveSucceeds = true;
    int saves = 0;
    bool saveAsRequested = false;
    int activations = 0;
    int reuses = 0;
};

// A document released at the end of the test, with a registered application for its boxes.
struct DocumentFixture {
    DocumentFixture() { document->SetSession(&session); }
    // The document is released in the destructor's body, before any member is destroyed, so the
    // session and the box host are still there for whatever it does on its way out.
    ~DocumentFixture() { document->Release(); }

    CImageContainer& Image(std::vector<std::int32_t> types, std::uint32_t stacks,
                           std::uint32_t planes, std::uint32_t lines, std::uint32_t samples) {
        CImageContainer* container = document->GetImageContainer();
        // The number of channels is the length of types. The check is an EXPECT because a fatal
        // gtest assertion cannot be used in a function that returns a value; a failed allocation
        // is therefore reported but does not end the test.
        EXPECT_TRUE(container->Allocate(static_cast<std::uint32_t>(types.size()), stacks, planes,
                                        lines, samples, types, AllocationKind::kCommitted,
                                        nullptr));
        return *container;
    }
    // Texts come in the order the boxes appeared. Comparing the whole list also catches a box too
    // many, and an empty list means that nothing was shown.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : app.host.boxes())
            texts.push_back(box.text);
        return texts;
    }

    testing::RegisteredFakeHost app;
    FakeSession session;
    CRecordingDocument* document = new CRecordingDocument();
};

TEST(RecordingDocumentTitle, TheMarkerFollowsTheModifiedFlag) {
    // The marker is " *" at the end of the title. A modified "Image 1 *" gets no second one, but a
    // title that is nothing but " *" counts as a name and becomes " * *". Unmodified titles lose a
    // final star even without the blank ("x*" gives "x"), unless nothing would remain ("*"), and a
    // star further inside stays.
    struct Case {
        bool modified;
        const char* title;
        const char* shown;
    } cases[] = {
        {true, "Image 1", "Image 1 *"},
        {true, "Image 1 *", "Image 1 *"},
        {true, " *", " * *"},
        {false, "Image 1 *", "Image 1"},
        {false, "Image 1", "Image 1"},
        {false, "x*", "x"},
        {false, "*", "*"},
        {false, "a *b", "a *b"},
    };
    for (const Case& c : cases) {
        DocumentFixture f;
        // The flag is set before the title here, so SetTitle has to apply the marker. The part
        // after the loop takes the opposite order, where SetModifiedFlag has to change a title
        // already set.
        f.document->SetModifiedFlag(c.modified);
        f.document->SetTitle(c.title);
        EXPECT_EQ(f.document->GetTitle(), c.shown) << c.title;
    }
    DocumentFixture f;
    f.document->SetTitle("Image 1");
    f.document->SetModifiedFlag(true);
    EXPECT_EQ(f.document->GetTitle(), "Image 1 *");
    f.document->SetModifiedFlag(false);
    EXPECT_EQ(f.document->GetTitle(), "Image 1");
}

TEST(RecordingDocumentSave, OnlyAModifiedDocumentAsksAndTheAnswerDecides) {
    // SaveModified returns whether the document may close, not whether it was saved: "no" gives
    // true with no save. A failed save counts as an attempt but keeps the document open, so the
    // changes are not lost.
    struct Case {
        const char* what;
        int answer;
        bool saveSucceeds;
        bool closes;
        int saves;
    } cases[] = {
        {"yes, saved", platform::IDYES, true, true, 1},
        {"yes, the save failed", platform::IDYES, false, false, 1},
        {"no", platform::IDNO, true, true, 0},
        {"cancel", platform::IDCANCEL, true, false, 0},
    };
    for (const Case& c : cases) {
        DocumentFixture f;
        f.document->SetTitle("Image 1");
        f.document->SetModifiedFlag(true);
        f.session.saveSucceeds = c.saveSucceeds;
        // The answer is queued beforehand, because the box opens and is answered inside
        // SaveModified.
        f.app.host.answerNext(c.answer);
        EXPECT_EQ(f.document->SaveModified(), c.closes) << c.what;
        EXPECT_EQ(f.session.saves, c.saves) << c.what;
        // The modified document's title reads "Image 1 *" by now, yet the question names it
        // without the marker.
        EXPECT_EQ(f.Texts(), std::vector<std::string>{"Save \"Image 1\"?"}) << c.what;
    }

    DocumentFixture saved;
    // With a path name and the block flag set, the question asks about changes and names the path
    // instead of the title.
    saved.document->SetPathName("/data/cells.img");
    saved.document->SetBlockFlag(1);
    saved.document->SetModifiedFlag(true);
    saved.app.host.answerNext(platform::IDNO);
    EXPECT_TRUE(saved.document->SaveModified());
    EXPECT_EQ(saved.Texts(), std::vector<std::string>{"Save changes in \"/data/cells.img\"?"});

    DocumentFixture quiet;
    // There are two ways past the question: nothing modified, or a session that wants no
    // confirmation. The second lets a modified document close with neither a box nor a save.
    EXPECT_TRUE(quiet.document->SaveModified()) << "not modified";
    quiet.document->SetModifiedFlag(true);
    quiet.session.confirm = false;
    EXPECT_TRUE(quiet.document->SaveModified()) << "the session does not ask";
    EXPECT_TRUE(quiet.Texts().empty());
}

TEST(RecordingDocumentLines, APutConvertsToTheChannelAndAGetTakesTheChannelsWidth) {
    DocumentFixture f;
    CImageContainer& image = f.Image({SampleType::k8Bit, SampleType::k12Bit}, 1, 1, 2, 4);

    auto words = platform::SafeArray::create1D(platform::VarType::I2, 4);
    ASSERT_TRUE(words);
    // Two-byte samples are read as 12-bit values, so storing them in the 8-bit channel drops the
    // low four bits: 0x0FF0 becomes 0xFF, 0x0100 becomes 0x10 and 0x0010 becomes 0x01.
    const std::int16_t values[] = {0x0FF0, 0x0100, 0x0010, 0x0000};
    std::copy(std::begin(values), std::end(values), words->data<std::int16_t>().begin());
    Variant line(std::move(*words));
    // The arguments are channel, time, plane and line, then 4 samples of 2 bytes each. The byte
    // width describes the array passed in, not the channel, which is what makes the conversion
    // necessary.
    ASSERT_TRUE(f.document->PutScanLine(0, 0, 0, 1, 4, 2, line));
    std::uint8_t stored[4];
    ASSERT_TRUE(image.ReadLine(0, 0, 0, 1, 4, SampleType::k8Bit, stored));
    EXPECT_EQ(std::vector<std::uint8_t>(stored, stored + 4),
              (std::vector<std::uint8_t>{0xFF, 0x10, 0x01, 0x00}));

    // A reference to the array is taken as well.
    ASSERT_TRUE(f.document->PutScanLine(1, 0, 0, 0, 4, 2, Variant::byRef(line)));
    std::int32_t samples = 0;
    std::int32_t bytes = 0; // the channel decides
    Variant got;
    // Both counts are passed as 0 and come back filled in: 4 samples, the full line, and 2 bytes,
    // the width a 12-bit channel needs. The element type of the array follows that width.
    ASSERT_TRUE(f.document->GetScanLine(1, 0, 0, 0, &samples, &bytes, got));
    EXPECT_EQ(bytes, 2);
    EXPECT_EQ(samples, 4);
    ASSERT_TRUE(got.array());
    EXPECT_EQ(got.array()->elementType(), platform::VarType::I2);
    EXPECT_EQ(got.array()->data<std::int16_t>()[0], 0x0FF0);
    EXPECT_TRUE(f.Texts().empty());
}

TEST(RecordingDocumentLines, IndicesOutsideTheImageAndWrongArraysAreRefused) {
    DocumentFixture f;
    f.Image({SampleType::k8Bit}, 1, 1, 2, 4);
    // This array fits a line of the image exactly, so the cases that use it with a wrong index can
    // fail only because of the index.
    Variant bytes(platform::SafeArray::fromBytes(std::vector<std::uint8_t>{1, 2, 3, 4}));
    Variant shortLine(platform::SafeArray::fromBytes(std::vector<std::uint8_t>{1, 2}));
    struct Case {
        const char* what;
        std::int32_t channel, stack, plane, line, bytesPerPixel;
        // The reference may bind to the temporary in the last row, because aggregate
        // initialization with braces extends its life to that of the array. Giving Case a
        // constructor would end that and leave the reference dangling.
        const Variant& value;
        const char* text;
    } cases[] = {
        {"negative channel", -1, 0, 0, 0, 1, bytes, "Invalid parameter at ole call."},
        {"negative line", 0, 0, 0, -1, 1, bytes, "Invalid parameter at ole call."},
        {"negative time", 0, -2, 0, 0, 1, bytes, "Invalid parameter at ole call."},
        {"plane past the end", 0, 0, 1, 0, 1, bytes, "Invalid parameter at ole call."},
        {"too few samples", 0, 0, 0, 0, 1, shortLine,
         "Wrong dimensions of input data at ole call. "},
        {"bytes of another width", 0, 0, 0, 0, 2, bytes,
         "Wrong dimensions of input data at ole call. "},
        {"no array", 0, 0, 0, 0, 1, Variant(std::int32_t{3}),
         "Wrong dimensions of input data at ole call. "},
    };
    for (const Case& c : cases) {
        // A host of its own for each case starts with no boxes, so the expected count is one each
        // time instead of growing with the loop.
        testing::RegisteredFakeHost app;
        EXPECT_FALSE(f.document->PutScanLine(c.channel, c.stack, c.plane, c.line, 4,
                                             c.bytesPerPixel, c.value))
            << c.what;
        ASSERT_EQ(app.host.boxes().size(), 1u) << c.what;
        EXPECT_EQ(app.host.boxes()[0].text, c.text) << c.what;
    }
    std::int32_t samples = 0;
    std::int32_t width = 1;
    Variant got;
    EXPECT_FALSE(f.document->GetScanLine(0, 0, 0, -1, &samples, &width, got));
    // The samples pointer is also an output, so a null one is refused even though the indices are
    // valid.
    EXPECT_FALSE(f.document->GetScanLine(0, 0, 0, 0, nullptr, &width, got));
}

TEST(RecordingDocumentLines, SubregionsCutCountsAndRefuseStartsOutsideTheImage) {
    DocumentFixture f;
    CImageContainer& image = f.Image({SampleType::k8Bit}, 2, 3, 4, 5);
    for (std::int32_t t = 0; t < 2; ++t)
        for (std::int32_t z = 0; z < 3; ++z)
            for (std::int32_t y = 0; y < 4; ++y) {
                std::uint8_t line[5];
                // Each voxel holds its own flat index, t * 60 + z * 20 + y * 5 + x. The largest is
                // 60 + 40 + 15 + 4 = 119, which still fits a byte, so the check of the whole image
                // can compare each element with its position.
                std::iota(line, line + 5, static_cast<std::uint8_t>(t * 60 + z * 20 + y * 5));
                ASSERT_TRUE(image.WriteLine(0, t, z, y, 5, SampleType::k8Bit, line));
            }

    std::int32_t bytes = 1;
    Variant whole;
    // Starts, steps and counts are given in the order x, y, z, t. A count of -1 takes everything
    // from the start to the end of that dimension.
    ASSERT_TRUE(
        f.document->GetSubregion(0, {0, 0, 0, 0}, {1, 1, 1, 1}, {-1, -1, -1, -1}, &bytes, whole));
    const auto all = whole.array()->data<std::uint8_t>();
    ASSERT_EQ(all.size(), 2u * 3 * 4 * 5);
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], i) << i; // t, z, y, x with x fastest

    Variant cut;
    // Nine is too many in each dimension. From x = 1 four samples remain, the step of 0 acting as
    // 1; from y = 2 two lines; from z = 1 with step 2 one plane, as the next would be 3; from t =
    // 1 one time. That makes 8 bytes.
    ASSERT_TRUE(f.document->GetSubregion(0, {1, 2, 1, 1}, {0, 1, 2, 1}, {9, 9, 9, 9}, &bytes, cut));
    EXPECT_EQ(cut.array()->data<std::uint8_t>().size(), 4u * 2 * 1 * 1);

    // A count too large is cut, but a start outside is refused: negative in x, y or t, or 5 in x,
    // one past the last sample of a line of five. The result then stays empty rather than partly
    // filled.
    for (const std::array<std::int32_t, 4> start :
         {std::array<std::int32_t, 4>{-1, 0, 0, 0}, {0, -3, 0, 0}, {0, 0, 0, -1}, {5, 0, 0, 0}}) {
        testing::RegisteredFakeHost app;
        Variant refused;
        EXPECT_FALSE(
            f.document->GetSubregion(0, start, {1, 1, 1, 1}, {-1, -1, -1, -1}, &bytes, refused));
        EXPECT_EQ(app.host.boxes().size(), 1u);
        EXPECT_TRUE(refused.isEmpty());
    }
}

TEST(RecordingDocumentWindows, TheDefaultWindowFollowsTheScanType) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{2, 20}, {7, 20}, {6, 18}, {3, 2}};
    for (const auto& [scanType, window] : cases) {
        DocumentFixture f;
        // Type 0 leaves the choice to the document, which reads the scan type when the window is
        // requested, so it has to be set before that call.
        f.document->GetImageContainer()->m_scanType = scanType;
        ASSERT_TRUE(f.document->ShowWindowOfType(0, false));
        EXPECT_EQ(f.document->GetWindowManager().GetCurrentWindowType(), window) << scanType;
        EXPECT_EQ(f.session.activations, 1);
    }

    DocumentFixture alone;
    // Without a session no window opens, whatever type is asked for: the call returns false and
    // tells the user in a box instead of failing silently.
    alone.document->SetSession(nullptr);
    EXPECT_FALSE(alone.document->ShowWindowOfType(2, false));
    EXPECT_EQ(alone.Texts(), std::vector<std::string>{
                                 "Internal program error!\nSession root object not available!"});
}

TEST(RecordingDocumentReuse, ParametersWithoutAScanTrackAreRefused) {
    DocumentFixture none;
    EXPECT_FALSE(none.document->Reuse());
    EXPECT_EQ(none.Texts(), std::vector<std::string>{"No scan parameter infomation."});

    DocumentFixture imported;
    // An image alone is not enough. The message differs from that for a document with no image,
    // and the session is not asked even though the fake would agree.
    imported.Image({SampleType::k8Bit}, 1, 1, 1, 1);
    EXPECT_FALSE(imported.document->Reuse());
    EXPECT_EQ(imported.Texts(),
              std::vector<std::string>{
                  "There is no scan parameter infomation for the image.\nImported file?"});
    EXPECT_EQ(imported.session.reuses, 0);

    COleRecording* parameters = imported.document->GetAcquisitionParameters();
    ASSERT_TRUE(parameters);
    // One track turns the refusal into a reuse, with no other parameter set: the document looks
    // for a track, and the rest is left to the session.
    parameters->GetTracks()->AddNewUnbound();
    EXPECT_TRUE(imported.document->Reuse());
    EXPECT_EQ(imported.session.reuses, 1);
}

TEST(RecordingDocumentPipes, TheImagePipeServesTheSlotsAndEndsAtThePrimaryContainer) {
    DocumentFixture f;
    CImagePipe& pipe = f.document->GetImagePipe();
    CImageContainer* primary = nullptr;
    ASSERT_TRUE(pipe.GetImageContainer(primary));
    CChannelColorTable* colors = nullptr;
    ASSERT_TRUE(pipe.GetChannelColorTable(colors));
    EXPECT_EQ(colors, primary->GetChannelColorTable());
    std::shared_ptr<IContainerRecording> parameters;
    ASSERT_TRUE(pipe.GetAcquisitionParameters(parameters));
    EXPECT_EQ(parameters, primary->GetAcquisitionParameters());

    CImageContainer* further = nullptr;
    // The flag decides whether an empty slot is filled: false only looks and fails, true creates
    // the container. Releasing empties the slot again, so the same lookup fails as it did at
    // first.
    EXPECT_FALSE(pipe.GetFurtherImageContainer2(further, false));
    ASSERT_TRUE(pipe.GetFurtherImageContainer2(further, true));
    ASSERT_TRUE(pipe.ReleaseFurtherImageContainer2());
    EXPECT_FALSE(pipe.GetFurtherImageContainer2(further, false));

    // The move hands over the container itself, not a copy, so the first further slot now returns
    // the very pointer that was primary. The lookup passes false, which would fail if the slot
    // were still empty.
    ASSERT_TRUE(pipe.MoveImageContainerToFurther1());
    ASSERT_TRUE(pipe.GetFurtherImageContainer1(further, false));
    EXPECT_EQ(further, primary);
}

} // namespace
} // namespace ostra
