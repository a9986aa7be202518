// The recording document object on a fake data-server document: every member reaches its
// document member with its arguments in order and answers its default while unbound; the source
// of a copy must be a document object, a subregion needs a place for its pixel size, and the
// scan set-up and overlay come out as new objects.
#include <automation/object-model/data-server-objects/ostra_recording_doc.h>

#include <automation/object-model/data-server-objects/tests/forwarding_cases.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <data-server/interface/recording_document_interface.h>

#include <automation/object-model/data-server-objects/ostra_recording.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeServerObject;
using test_support::ForwardCase;
using test_support::Long;
using test_support::Shown;
using test_support::TestRoot;
using test_support::Text;

using test_support::kCall;
using test_support::kGet;
using test_support::kPut;

// Expected answer where a member has nothing to return, which includes the puts.
const Variant kNone;
const Variant kFalse(false);
// A double, kept apart from the integer Long(0) used in some rows: sizes, origins and times answer
// 0.0, while handles, event counts and colours answer an integer zero.
const Variant kZero(0.0);
const Variant kNoText = Text("");
// The dimension members, the display mode and SaveToDatabase answer -1 while unbound, which a
// caller can tell from a real 0.
const Variant kMinusOne = Long(-1);

// One table feeds both the bound and the unbound test, so a new row is checked in both states.
// Members 9, 47 and 48 are not in it: the first two answer with new objects and the third inspects
// its source argument, so they have tests of their own.
std::vector<ForwardCase> DocumentCases() {
    // A row gives the object's number and kind, then the document's number and kind, then the
    // unbound answer. Most properties are a pair of methods on the document: reading VoxelSizeX is
    // object member 1 and document member 22, writing it is 1 and 23. ScanLine alone stays a
    // property on both sides, with member 5 for get and put.
    return {
        {"VoxelSizeX", 1, kGet, 22, kCall, kZero},
        {"VoxelSizeX", 1, kPut, 23, kCall, kNone},
        {"VoxelSizeY", 2, kGet, 24, kCall, kZero},
        {"VoxelSizeY", 2, kPut, 25, kCall, kNone},
        {"VoxelSizeZ", 3, kGet, 26, kCall, kZero},
        {"VoxelSizeZ", 3, kPut, 27, kCall, kNone},
        {"OriginX", 4, kGet, 28, kCall, kZero},
        {"OriginX", 4, kPut, 29, kCall, kNone},
        {"OriginY", 5, kGet, 30, kCall, kZero},
        {"OriginY", 5, kPut, 31, kCall, kNone},
        {"OriginZ", 6, kGet, 32, kCall, kZero},
        {"OriginZ", 6, kPut, 33, kCall, kNone},
        {"ColorPalette", 7, kGet, 48, kCall, kNone},
        {"ColorPalette", 7, kPut, 49, kCall, kNone},
        {"Mono", 8, kGet, 66, kCall, kFalse},
        {"Mono", 8, kPut, 67, kCall, kNone},
        {"Title", 10, kCall, 2, kCall, kNoText},
        {"CloseAllWindows", 11, kCall, 3, kCall, kFalse},
        {"SwitchToLineScanDiagram", 12, kCall, 4, kCall, kFalse},
        {"GetCurrentMousePosition", 13, kCall, 6, kCall, kFalse},
        {"IsMousePointerOverWindow", 14, kCall, 7, kCall, kFalse},
        {"EnableImageWindowEvent", 15, kCall, 8, kCall, kFalse},
        {"GetCurrentDisplayMode", 16, kCall, 9, kCall, kMinusOne},
        {"SwitchToDisplayMode", 17, kCall, 10, kCall, kFalse},
        {"CanSwitchToDisplayMode", 18, kCall, 11, kCall, kFalse},
        {"GetFrameWindowHandle", 19, kCall, 12, kCall, Long(0)},
        {"RedrawImage", 20, kCall, 13, kCall, kFalse},
        {"SetHotSpot", 21, kCall, 14, kCall, kFalse},
        {"GetHotSpot", 22, kCall, 16, kCall, kFalse},
        {"GetDimensionX", 23, kCall, 17, kCall, kMinusOne},
        {"GetDimensionY", 24, kCall, 18, kCall, kMinusOne},
        {"GetDimensionZ", 25, kCall, 19, kCall, kMinusOne},
        {"GetDimensionTime", 26, kCall, 20, kCall, kMinusOne},
        {"GetDimensionChannels", 27, kCall, 21, kCall, kMinusOne},
        {"IsDataTypeAnimation", 28, kCall, 34, kCall, kFalse},
        {"SetDataTypeAnimation", 29, kCall, 35, kCall, kFalse},
        {"IsDataTypeOriginalData", 30, kCall, 36, kCall, kFalse},
        {"SetDataTypeOriginalData", 31, kCall, 37, kCall, kFalse},
        {"IsDataTypeCalculatedData", 32, kCall, 38, kCall, kFalse},
        {"SetDataTypeCalculatedData", 33, kCall, 39, kCall, kFalse},
        {"IsScanTypeLineScan", 34, kCall, 40, kCall, kFalse},
        {"IsScanTypeMeanOfRoi", 35, kCall, 41, kCall, kFalse},
        {"SetTitle", 36, kCall, 42, kCall, kFalse},
        {"RecalculateLayout", 37, kCall, 43, kCall, kFalse},
        {"GetNumberEvents", 38, kCall, 52, kCall, Long(0)},
        {"GetEventTime", 39, kCall, 53, kCall, kZero},
        {"GetEventType", 40, kCall, 54, kCall, Long(0)},
        {"GetEventDescription", 41, kCall, 55, kCall, kNoText},
        {"AddEvent", 42, kCall, 56, kCall, kFalse},
        {"RemoveEvent", 43, kCall, 57, kCall, kFalse},
        {"IsBusy", 44, kCall, 59, kCall, kFalse},
        {"ExtractLine", 45, kCall, 58, kCall, kNone},
        {"SaveToDatabase", 46, kCall, 60, kCall, kMinusOne},
        {"BringToTop", 49, kCall, 63, kCall, kFalse},
        {"NeverAgainScanToTheImage", 50, kCall, 64, kCall, kNone},
        {"ShowToolbars", 51, kCall, 65, kCall, kNone},
        {"Export", 52, kCall, 68, kCall, kFalse},
        {"IsValid", 53, kCall, 15, kCall, kFalse},
        {"EnableCrop", 54, kCall, 69, kCall, kNone},
        {"EnableReuse", 55, kCall, 70, kCall, kNone},
        {"ScanLine", 56, kGet, 5, kGet, kNone},
        {"ScanLine", 56, kPut, 5, kPut, kNone},
        {"ChannelColor", 57, kGet, 44, kCall, Long(0)},
        {"ChannelColor", 57, kPut, 45, kCall, kNone},
        {"ChannelName", 58, kGet, 46, kCall, kNoText},
        {"ChannelName", 58, kPut, 47, kCall, kNone},
        {"TimeStamp", 59, kGet, 50, kCall, kZero},
        {"TimeStamp", 59, kPut, 51, kCall, kNone},
        {"GetSubregion", 60, kCall, 71, kCall, kNone},
    };
}

// Fixture with one fake document that the tests prepare by member number: values for answers,
// outputs for by-reference arguments and raising for failures. What the fakes were asked is read
// back from the shared log.
class RecordingDocTest : public ::testing::Test {
protected:
    ComPtr<FakeServerObject> NewServerObject(const char* name) {
        return platform::makeCom<FakeServerObject>(m_log, name);
    }
    // Makes a new object on each call. Two objects bound to the same document share its values and
    // its log but nothing else.
    ComPtr<IDispatch> Bound(const ComPtr<FakeServerObject>& document) {
        return test_support::MakeObject<OstraRecordingDoc>(m_root, ComPtr<IDispatch>(document));
    }
    // Takes the list over: a copied by-reference argument would no longer refer to its place.
    Variant Call(const ComPtr<IDispatch>& object, DispId id, std::vector<Variant> args = {}) {
        Variant result;
        // Invokes as a method only, so property rows go through the case helpers instead. The list
        // is passed on as it is, which lets by-reference entries write back to the caller's
        // variables.
        const auto status = object->Invoke(id, kCall, args, &result);
        EXPECT_TRUE(status) << status.error().message;
        return result;
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
    // Has to stay below the log: members are initialized in order of declaration, and the fake is
    // handed the log when it is made.
    ComPtr<FakeServerObject> m_document = NewServerObject("document");
};

TEST_F(RecordingDocTest, EveryMemberReachesItsDocumentMemberWithItsArgumentsInOrder) {
    // One object serves all rows, so a member that left state behind could show up in a later row.
    const auto object = Bound(m_document);
    for (const ForwardCase& c : DocumentCases())
        test_support::ExpectPassedThrough(c, OstraRecordingDoc::dispatchMap(),
                                          ostra::kIRecordingDocumentRows, object, *m_document,
                                          *m_log);
}

TEST_F(RecordingDocTest, AnUnboundDocumentAnswersItsDefaultsWithoutACall) {
    const auto unbound = test_support::MakeObject<OstraRecordingDoc>(m_root, nullptr);
    for (const ForwardCase& c : DocumentCases())
        test_support::ExpectUnboundAnswer(c, OstraRecordingDoc::dispatchMap(), unbound, *m_log);
    // An unbound document answers with an object variant that holds null, not with an empty
    // variant; a macro can then still compare the result with Nothing.
    EXPECT_EQ(Shown(Call(unbound, 9)), Shown(Variant(ComPtr<IDispatch>())));
    EXPECT_EQ(Shown(Call(unbound, 47)), Shown(Variant(ComPtr<IDispatch>())));
    EXPECT_TRUE(m_log->empty());
    // Attaching needs a root as well as a document. Without a root it is refused even though the
    // document is valid.
    EXPECT_FALSE(platform::makeCom<OstraRecordingDoc>()->Attach(nullptr, m_document));
}

TEST_F(RecordingDocTest, OutArgumentsReachTheCaller) {
    m_document->values[16] = Variant(std::int16_t{-1});
    // The fake writes these into the by-reference arguments by position. Five different numbers
    // make a swapped or dropped argument visible.
    m_document->outputs[16] = {Long(1), Long(2), Long(3), Long(4), Long(5)};
    // Created at full size and not resized afterwards, because the arguments below refer to its
    // elements and growing the vector would move them.
    std::vector<Variant> places(5, Long(0));
    std::vector<Variant> args;
    for (Variant& place : places)
        args.push_back(Variant::byRef(place));
    // The document's 16-bit -1 has to come back as a plain true.
    EXPECT_EQ(Shown(Call(Bound(m_document), 22, std::move(args))), Shown(Variant(true)));
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(places[i].toI4().valueOr(-1), i + 1);
}

// The copy source: only a bound document object of this server; the server gets its document.
TEST_F(RecordingDocTest, CopySubregionTakesOnlyADocumentObjectAsSource) {
    // Document member 62 is the copy itself, prepared to answer true. A false below can therefore
    // only come from the object's own check.
    m_document->values[62] = Variant(std::int16_t{-1});
    const auto target = Bound(m_document);
    // A different document from the target's, so that the identity check below can tell source and
    // target apart.
    const auto sourceDocument = NewServerObject("source document");
    const auto recording = NewServerObject("recording");
    // Besides foreign and missing objects, the table holds the raw server document. It is refused
    // too, although it is the very thing that the document would receive for a valid source.
    const struct {
        const char* what;
        Variant source;
        bool called;
    } cases[] = {
        {"a document object", Variant(Bound(sourceDocument)), true},
        {"a recording object",
         Variant(test_support::MakeObject<OstraRecording>(m_root, ComPtr<IDispatch>(recording))),
         false},
        {"the server's document itself", Variant(ComPtr<IDispatch>(sourceDocument)), false},
        {"an unbound document object",
         Variant(test_support::MakeObject<OstraRecordingDoc>(m_root, nullptr)), false},
        {"no object", Variant(ComPtr<IDispatch>()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Variant> args;
        // The source is argument 9 of 23. The others carry their own position as value, so any
        // shift in the forwarded list shows up as a wrong number.
        for (std::int32_t i = 0; i < 23; ++i)
            args.push_back(i == 9 ? c.source : Long(i));
        m_log->clear();
        // A refused source is an answer of false, not an error; Call would report a failed status.
        EXPECT_EQ(Shown(Call(target, 48, args)), Shown(Variant(c.called)));
        // Asserted because the code below takes the first call by index.
        ASSERT_EQ(m_document->callsTo().size(), c.called ? 1u : 0u);
        if (!c.called)
            continue;
        const auto sent = m_document->callsTo()[0].args;
        ASSERT_EQ(sent.size(), 23u);
        // The document must receive the source's server document, not the automation object that
        // the caller passed.
        EXPECT_EQ(sent[9].toDispatch().valueOr(nullptr).get(), sourceDocument.get());
        // The neighbour of the replaced argument and the last one: the unwrapping must not move
        // what follows it.
        EXPECT_EQ(sent[10].toI4().valueOr(-1), 10);
        EXPECT_EQ(sent[22].toI4().valueOr(-1), 22);
    }
}

TEST_F(RecordingDocTest, GetSubregionWithoutAPlaceForThePixelSizeAsksNothing) {
    m_document->values[71] = Long(42);
    // Thirteen blank outputs move the pixel size to position 13, right after the arguments 0 to
    // 12.
    m_document->outputs[71] = std::vector<Variant>(13);
    m_document->outputs[71].push_back(Long(2));
    const auto object = Bound(m_document);
    std::vector<Variant> args;
    // Thirteen arguments, one short of the place for the pixel size.
    for (std::int32_t i = 0; i < 13; ++i)
        args.push_back(Long(i));
    // The call itself succeeds but its answer is empty. A copy of the list goes in here, so it can
    // be completed and used again below.
    EXPECT_TRUE(Call(object, 60, args).isEmpty());
    EXPECT_TRUE(m_log->empty());

    Variant bytesPerPixel = Long(0);
    args.push_back(Variant::byRef(bytesPerPixel));
    // With the fourteenth argument present the prepared 42 comes through, and the 2 arrives in the
    // caller's variable.
    EXPECT_EQ(Call(object, 60, std::move(args)).toI4().valueOr(-1), 42);
    EXPECT_EQ(bytesPerPixel.toI4().valueOr(-1), 2);
}

TEST_F(RecordingDocTest, RecordingAndOverlayAreNewObjectsOnTheDocumentsOwn) {
    const auto recording = NewServerObject("recording");
    const auto overlay = NewServerObject("overlay");
    // The document answers member 1 with its recording and member 61 with its overlay. The object
    // offers them as members 9 and 47.
    m_document->values[1] = Variant(ComPtr<IDispatch>(recording));
    m_document->values[61] = Variant(ComPtr<IDispatch>(overlay));
    const auto object = Bound(m_document);
    const auto first = Call(object, 9).toDispatch().valueOr(nullptr);
    const auto second = Call(object, 9).toDispatch().valueOr(nullptr);
    ASSERT_TRUE(first && second);
    // Two reads give two wrappers. The loop below shows that both are nevertheless bound to the
    // same server recording.
    EXPECT_NE(first.get(), second.get());
    for (const auto& handedOut : {first, second}) {
        auto* bound = dynamic_cast<OstraRecording*>(handedOut.get());
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->GetHelper().Item().GetDispatch().get(), recording.get());
    }
    const auto drawn = Call(object, 47).toDispatch().valueOr(nullptr);
    ASSERT_TRUE(drawn);
    // Recognized by the name it answers when asked through the dispatch interface, so the test
    // does not need the overlay's class.
    EXPECT_EQ(platform::callByName(drawn, "InterfaceName")->toString().valueOr(""),
              "OstraVectorOverlay");

    // A document without either hands out nothing.
    m_document->values.erase(1);
    // Two forms of absence are covered: member 1 has no prepared answer at all, and member 61
    // answers with a null object. Neither may be wrapped.
    m_document->values[61] = Variant(ComPtr<IDispatch>());
    EXPECT_FALSE(Call(object, 9).toDispatch().valueOr(nullptr));
    EXPECT_FALSE(Call(object, 47).toDispatch().valueOr(nullptr));
}

TEST_F(RecordingDocTest, AFailingDocumentCallIsTheCallersError) {
    // Makes document member 17 fail, which the object reaches through its own member 23.
    m_document->raising.insert(17);
    Variant result;
    std::vector<Variant> none;
    // Invoked directly because Call treats a failed status as a test failure, while here the
    // failure is the expected result.
    const auto status = Bound(m_document)->Invoke(23, kCall, none, &result);
    ASSERT_FALSE(status);
    // The message has to name the server interface and its member, so that the macro's author sees
    // which document call failed.
    EXPECT_NE(status.error().message.find("IRecordingDocument.GetDimensionX"), std::string::npos)
        << status.error().message;
}

TEST_F(RecordingDocTest, NamesOfTheObjectAndItsBinding) {
    EXPECT_EQ(platform::makeCom<OstraRecordingDoc>()->GetInterfaceName(), "OstraRecordingDoc");
    EXPECT_EQ(COstraRecordingDoc().GetName(), "COstraRecordingDoc");
    // Checks that the object's own member table is valid, which the forwarding tests rely on when
    // they look up members in it.
    EXPECT_TRUE(OstraRecordingDoc::dispatchMap().validate());
}

} // namespace
} // namespace kyr7vba
