// The recording document in the middle of the recording chain: its pipes lead up to the session
// root's and down to its window manager's, the manager's lead up to the document's, a call no
// one carries out ends with the null result, and the crop and scanning requests the document
// answers itself.
#include <data-server/recording/recording_document.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/safe_string.h>
#include <data-server/recording/tests/event_pipe_log.h>
#include <data-server/recording/tests/fake_document_session.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostra {
namespace {

// The upward route of an interface is the one that follows the peer link by default.
template <class Pipe>
Pipe* Upward(Pipe* pipe) {
    // The branch is resolved at compile time, so a pipe type without kSecondDefault still
    // compiles: the name is looked up only where kCommonOperations is 4.
    if constexpr (Pipe::kCommonOperations == 4) {
        if (Pipe::kSecondDefault == PipeLink::Peer)
            return pipe->GetSecondTarget();
    }
    return pipe->GetFirstTarget();
}
// Of the two targets, the one whose default link is Second leads down. GetSecondTarget is named
// for every Pipe this is instantiated with, so it suits only interfaces that have two targets.
template <class Pipe>
Pipe* Downward(Pipe* pipe) {
    return Pipe::kFirstDefault == PipeLink::Second ? pipe->GetFirstTarget()
                                                   : pipe->GetSecondTarget();
}

class CropLog final : public CCropPipe {
public:
    bool SetScanFieldWidth(const ScanField* source, double) override {
        // The field is copied, since the pointer need not outlive the call. A null source is
        // logged as an empty optional, which keeps "called without a field" apart from "not
        // called".
        sources.push_back(source ? std::optional<ScanField>(*source) : std::nullopt);
        return true;
    }
    bool SetCropDocument(CRecordingDocument* document) override {
        documents.push_back(document);
        return true;
    }
    std::vector<std::optional<ScanField>> sources;
    std::vector<CRecordingDocument*> documents;
};

class ScanningRoot final : public CLineScanPipe {
public:
    bool IsScanning() override { return scanning; }
    bool scanning = true;
};

// A session root with a pipe of every interface (a command pipe too, which no document reaches).
class RootedSession final : public testing::FakeDocumentSession {
public:
    // Tests pick the elements by type with std::get, which compiles only while each pointer type
    // occurs once. The derived logs are handed out as pointers to their interfaces, so calls reach
    // the overrides.
    RecordingPipes RootPipes() override {
        return {&options,  &command,       &image,          &scanRegion,   &fcsPosition,
                &lineScan, &roi,           &rangeSelection, &channelColor, &crop,
                &event,    &lineSelection, &database};
    }
    COptionsPipe options;
    CCommandPipe command;
    CImagePipe image;
    CScanRegionPipe scanRegion;
    CFcsPositionPipe fcsPosition;
    ScanningRoot lineScan;
    CRoiPipe roi;
    CRangeSelectionPipe rangeSelection;
    CChannelColorPipe channelColor;
    CropLog crop;
    testing::EventPipeLog event;
    CLineSelectionPipe lineSelection;
    CDatabasePipe database;
};

struct DocumentInSession {
    // The session is declared before the document, so it exists when the document is created, and
    // the destructor's body releases the document before the session goes. The document is linked
    // to the session by address, so reversing the two would leave it pointing at a destroyed
    // object.
    DocumentInSession() { document->SetSession(&session); }
    ~DocumentInSession() { document->Release(); }
    RootedSession session;
    CRecordingDocument* document = new CRecordingDocument();
};

TEST(RecordingDocumentRoutes, UpToTheSessionRootDownToTheWindowManagerAndNothingWithoutASession) {
    DocumentInSession f;
    const RecordingPipes document = f.document->GetPipes();
    const RecordingPipes root = f.session.RootPipes();
    const RecordingPipes windows = f.document->GetWindowManager().GetPipes();

    const auto expectUpward = [&](auto* pipe, bool inSession) {
        using Pipe = std::remove_pointer_t<decltype(pipe)>;
        // The image pipe is left out because it does not lead up to the root: the document serves
        // it from its own containers.
        if constexpr (!std::is_same_v<Pipe, CImagePipe>) {
            Pipe* expected = std::get<Pipe*>(root);
            if (std::is_same_v<Pipe, CCommandPipe> || !inSession)
                expected = nullptr; // commands go up from the session root, never a document
            EXPECT_EQ(Upward(pipe), expected) << typeid(Pipe).name();
        }
    };
    // The fold calls the check once for each pipe of the tuple, with Pipe deduced anew each time,
    // so a new interface in RecordingPipes is covered without a change here.
    std::apply([&](auto*... pipe) { (expectUpward(pipe, true), ...); }, document);

    // The eight interfaces whose calls go down to the windows.
    const auto expectDownward = [&](auto* pipe) {
        using Pipe = std::remove_pointer_t<decltype(pipe)>;
        EXPECT_EQ(Downward(pipe), std::get<Pipe*>(windows)) << typeid(Pipe).name();
        // The link is checked from both ends; a manager with a wrong upward target would still
        // receive calls from the document but lose those of its windows.
        EXPECT_EQ(Upward(std::get<Pipe*>(windows)), pipe) << "the manager leads back up";
    };
    std::apply([&](auto*... pipe) { (expectDownward(pipe), ...); },
               std::make_tuple(
                   std::get<CRoiPipe*>(document), std::get<CFcsPositionPipe*>(document),
                   std::get<CLineScanPipe*>(document), std::get<CRangeSelectionPipe*>(document),
                   std::get<CCropPipe*>(document), std::get<CScanRegionPipe*>(document),
                   std::get<CCommandPipe*>(document), std::get<CLineSelectionPipe*>(document)));

    // The pointers taken earlier stay valid, as the document still owns its pipes; only their
    // upward targets must have become null.
    f.document->SetSession(nullptr);
    std::apply([&](auto*... pipe) { (expectUpward(pipe, false), ...); }, document);
}

TEST(RecordingDocumentRoutes, CallsFromTheWindowsReachTheSessionRootOrEndWithTheNullResult) {
    DocumentInSession f;
    const RecordingPipes windows = f.document->GetWindowManager().GetPipes();

    // The call enters at the window manager's pipe, passes the document's and ends in the
    // session's log, so one logged event proves both links.
    EXPECT_TRUE(std::get<CEventPipe*>(windows)->FireEventLong(205, 0));
    ASSERT_EQ(f.session.event.events.size(), 1u);
    EXPECT_EQ(f.session.event.events[0].first, 205);

    // 7.0 is an arbitrary mark: a route that cleared the angle before giving up would leave a
    // different number.
    double angle = 7.0;
    EXPECT_FALSE(std::get<CLineScanPipe*>(windows)->GetLineAngle(angle))
        << "no line-scan view below the windows";
    EXPECT_EQ(angle, 7.0) << "the out-parameter stays untouched";
    EXPECT_EQ(std::get<CLineScanPipe*>(windows)->GetReadBackState(), 0)
        << "the root carries out nothing here";
    // Windows without views allow a change of the scan regions and take it.
    EXPECT_TRUE(f.document->Pipes().scanRegion.CanChangeScanRegions());
    EXPECT_TRUE(f.document->Pipes().scanRegion.OnScanRegionsChanged());

    f.document->SetSession(nullptr);
    // The window manager still leads to the document, but the chain now ends there. The log in the
    // detached session must keep its single entry.
    EXPECT_FALSE(std::get<CEventPipe*>(windows)->FireEventLong(205, 0));
    EXPECT_EQ(f.session.event.events.size(), 1u);
}

TEST(RecordingDocumentRoutes, CropRequestsCarryTheDocumentsOwnScanFieldAndTheDocument) {
    DocumentInSession f;
    COleRecording* parameters = f.document->GetAcquisitionParameters();
    ASSERT_NE(parameters, nullptr);
    // The paired values all differ (256 and 128, 5 and -6, 2 and 3), so a swap of samples with
    // lines, or of x with y, shows in the expectations below.
    parameters->SetScanField(256, 128, 30.0, 5.0, -6.0, 2.0, 3.0);
    ASSERT_TRUE(parameters->m_scanMode.Assign("Stack"));

    ScanField caller;
    // The caller's field says 1 sample per line and the caller's document is null. Seeing 256 and
    // f.document at the root shows that the document replaced both arguments on the way up.
    caller.samplesPerLine = 1;
    CRecordingDocument* other = nullptr;
    EXPECT_TRUE(f.document->Pipes().crop.SetScanFieldWidth(&caller, 1e-5));
    EXPECT_TRUE(f.document->Pipes().crop.SetCropDocument(other));

    ASSERT_EQ(f.session.crop.sources.size(), 1u);
    // The optional is empty if the root was given a null field, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(f.session.crop.sources[0]);
    const ScanField& field = *f.session.crop.sources[0];
    EXPECT_EQ(field.samplesPerLine, 256);
    EXPECT_EQ(field.linesPerPlane, 128);
    EXPECT_EQ(field.rotation, 30.0);
    EXPECT_EQ(field.originX, 5.0);
    EXPECT_EQ(field.originY, -6.0);
    EXPECT_EQ(field.zoomX, 2.0);
    EXPECT_EQ(field.zoomY, 3.0);
    EXPECT_EQ(field.scanMode, "Stack");
    EXPECT_EQ(f.session.crop.documents, std::vector<CRecordingDocument*>{f.document});
}

TEST(RecordingDocumentRoutes, ALineSelectionImageOnShowDoesNotCountAsScanning) {
    // Only the second row departs from the session's answer. The first has the mode without the
    // window and the third the window without the mode, so neither condition suffices alone; the
    // last shows that an open window does not turn an idle session into a scanning one.
    struct Case {
        bool sessionScans;
        bool shown;
        const char* mode;
        bool scanning;
    } cases[] = {
        {true, false, "LineSelect", true},
        {true, true, "LineSelect", false},
        {true, true, "Plane", true},
        {false, true, "Plane", false},
    };
    for (const Case& c : cases) {
        DocumentInSession f;
        f.session.lineScan.scanning = c.sessionScans;
        ASSERT_TRUE(f.document->GetAcquisitionParameters()->m_scanMode.Assign(c.mode));
        if (c.shown) {
            ASSERT_TRUE(f.document->ShowWindowOfType(2, false));
        }
        EXPECT_EQ(f.document->Pipes().lineScan.IsScanning(), c.scanning)
            << c.mode << (c.shown ? " shown" : " not shown")
            << (c.sessionScans ? ", session scans" : "");
    }
}

} // namespace
} // namespace ostra
