// The recording chain between a session root and its recording documents: the scan-region
// questions of the root reach every document's window manager, a notice from one document's
// windows travels through the root's store to all of them, the root's downward routes reach only
// live documents, a document that outlives its session reaches nothing of it, and the correlation
// control hears when the active document's window is left and entered.
#include <data-server/module/session_recording_set.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace ostra {
namespace {

// Windows that only answer the scan-region questions, as told, and count them.
class RegionWindows final : public IRecordingWindowManager {
public:
    // The two overrides sit at the lower end of the route and count what arrives there. The upward
    // calls used in the tests, NotifyWindowsOfRegionChange and QueryWindowsForRegionChange, are
    // the base class's own.
    class RegionPipe final : public CScanRegionPipe {
    public:
        bool CanChangeScanRegions() override {
            ++asked;
            return allow;
        }
        bool OnScanRegionsChanged() override {
            ++told;
            return true;
        }
        bool allow = true;
        int asked = 0;
        int told = 0;
    };

    bool ShowWindowOfType(CRecordingDocument&, std::int32_t type, std::int32_t, bool) override {
        m_type = type;
        return true;
    }
    bool SwitchToWindowType(std::int32_t type, bool, bool) override {
        m_type = type;
        return true;
    }
    std::int32_t GetCurrentWindowType() const override { return m_type; }
    bool HasUsableFrame() const override { return m_type != 0; }
    bool EnsureLineScanTimeWindow() override { return true; }
    bool EnsureLineScanWindow() override { return true; }
    bool EnsureLineScanXyWindow() override { return true; }
    bool EnsureImageWindow(bool, bool) override { return true; }
    bool EnsureSelectLineWindow() override { return true; }
    bool EnsureSelectRangeWindow() override { return true; }
    bool EnsureScanMeanOfRoiWindow() override { return true; }
    bool EnsureLineScanOnlyWindow() override { return true; }
    void OnScanProgress(const void*) override {}
    void RedrawActiveWindow() override {}
    void ReleaseInactiveWindows() override {}
    void RelayoutWindows() override {}
    void Refresh() override {}
    void ReleaseAll() override { m_type = 0; }
    CImagePainter* GetPainter() override { return nullptr; }
    // The braces set the entries not named here to null, and the pointer type picks the entry to
    // fill. Both pointers lead into this object, so they are good only as long as the document
    // that owns it.
    RecordingPipes GetPipes() override {
        RecordingPipes pipes{};
        std::get<CScanRegionPipe*>(pipes) = &region;
        std::get<CEventPipe*>(pipes) = &event;
        return pipes;
    }

    RegionPipe region;
    CEventPipe event;

private:
    // Zero stands for no window: HasUsableFrame answers false until a type is shown and again
    // after ReleaseAll.
    std::int32_t m_type = 0;
};

// A correlation control that only hears, in order, the position pipe's notices of the active
// document's window.
class HearingFcsControl final : public IFcsControl {
public:
    class Positions final : public CFcsPositionPipe {
    public:
        // push_back returns nothing, so the comma operator supplies the answer true.
        bool OnActiveDocumentLeaving() override { return heard.push_back("leaving"), true; }
        bool OnActiveDocumentEntered() override { return heard.push_back("entered"), true; }
        std::vector<std::string> heard;
    };
    bool ConnectHardware(const CMavikDriver&) override { return false; }
    void DisconnectHardware() override {}
    const CMavikFcsControllerDriver& Controller() const override { return m_controller; }
    bool StopMeasureAndWait(std::int32_t) override { return true; }
    void SetOnSidePortOfScanningSystem(bool) override {}
    CFcsPositionPipe* PositionPipe() override { return &positions; }
    Positions positions;

private:
    CMavikFcsControllerDriver m_controller;
};

// Gives each test a real session root and recording set, with the two classes above plugged in
// through the services. The raw pointers are borrowed: an entry of made ends with its document and
// fcsControl ends with the root, so neither may be followed after its owner is gone.
class SessionDocumentLinks : public ::testing::Test {
protected:
    void SetUp() override {
        SessionServices services;
        // Runs when the root needs its control, so fcsControl may still be null when SetUp has
        // ended.
        services.makeFcsControl = [this]() -> std::unique_ptr<IFcsControl> {
            auto control = std::make_unique<HearingFcsControl>();
            fcsControl = control.get();
            return control;
        };
        services.makeDocuments = [this](COstraSessionRoot& root) {
            // The inner factory runs for each new document, so made[0] holds the windows of the
            // first document, made[1] those of the second.
            return std::make_unique<CSessionRecordingSet>(root, [this] {
                auto windows = std::make_unique<RegionWindows>();
                made.push_back(windows.get());
                return windows;
            });
        };
        COstraSessionRoot::SetServices(std::move(services));
        root = platform::makeCom<COstraSessionRoot>();
        documents = dynamic_cast<CSessionRecordingSet*>(root->GetSessionDocuments());
        ASSERT_NE(documents, nullptr);
    }
    // The root goes first, while the services it was made with and the registry folder are still
    // there.
    void TearDown() override {
        root.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
        std::filesystem::remove_all(folder);
    }
    // A new document of the session, which holds it (the caller's reference is given back).
    CRecordingDocument* NewDocument() {
        // The set keeps its own reference, so the returned pointer is borrowed. It stays good
        // until DeleteDocument or the end of the session, unless a test adds a reference.
        CRecordingDocument* document = documents->NewRecordingDocument();
        document->Release();
        return document;
    }
    // mkdtemp replaces the six X in the string's own buffer, so the returned text is the name of
    // the folder it made. When it fails the result is empty.
    static std::string NewFolder() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "ostralinks-XXXXXX").string();
        return ::mkdtemp(folder.data()) ? folder : std::string();
    }

    // The session's options and colours are read from a registry of the test's own.
    std::string folder = NewFolder();
    // Members are made in the order of their declaration: folder has its name by now, and it
    // outlives this variable that refers to it.
    testing::ScopedEnv registry{"KYR_REGISTRY_DIR", folder.c_str()};
    testing::RegisteredFakeHost errors;
    std::vector<RegionWindows*> made;        // owned by their documents
    HearingFcsControl* fcsControl = nullptr; // owned by the root
    platform::ComPtr<COstraSessionRoot> root;
    CSessionRecordingSet* documents = nullptr;
};

TEST_F(SessionDocumentLinks, TheRootsRegionQuestionReachesEveryDocumentsWindows) {
    NewDocument();
    NewDocument();
    NewDocument();
    ASSERT_EQ(made.size(), 3u);
    CScanRegionPipe& rootPipe = root->GetRootPipes().ScanRegionPipe();

    EXPECT_TRUE(rootPipe.CanChangeScanRegions());
    // The middle one of three refuses, so a route that stopped at the first refusal would leave
    // the last counter at 1.
    made[1]->region.allow = false;
    EXPECT_FALSE(rootPipe.CanChangeScanRegions()) << "one document's windows refuse";
    for (const RegionWindows* windows : made)
        EXPECT_EQ(windows->region.asked, 2) << "every one is asked, also after a refusal";

    // From one document's windows up to the store, and from there to every document's.
    EXPECT_TRUE(made[2]->region.NotifyWindowsOfRegionChange());
    for (const RegionWindows* windows : made)
        EXPECT_EQ(windows->region.told, 1);
    // made[1] still refuses, so the answer that comes back to the first document is false. Its own
    // counter goes from 2 to 3: the asker is asked as well.
    EXPECT_FALSE(made[0]->region.QueryWindowsForRegionChange());
    EXPECT_EQ(made[0]->region.asked, 3);
}

TEST_F(SessionDocumentLinks, TheRootsDownwardRoutesReachOnlyLiveDocuments) {
    CRecordingDocument* first = NewDocument();
    CRecordingDocument* second = NewDocument();
    // Selections follow the document named here and not the active one, so the routes below part:
    // second for regions and line scan, first for line and range selection.
    documents->SetLineSelectionDocument(first);
    CSessionRootPipes& pipes = root->GetRootPipes();
    EXPECT_EQ(pipes.Selection().LineSelectionDocument(), first)
        << "a selecting scan's document takes the root's selections";

    EXPECT_EQ(pipes.RoiPipe().GetFirstTarget(), &second->Pipes().roi) << "the active document";
    EXPECT_EQ(pipes.LineScanPipe().GetFirstTarget(), &second->Pipes().lineScan);
    EXPECT_EQ(pipes.Selection().LinePipe().GetFirstTarget(), &first->Pipes().lineSelection);
    EXPECT_EQ(pipes.Selection().RangePipe().GetFirstTarget(), &first->Pipes().rangeSelection);

    // The set gives up its reference in DeleteDocument. Without this one the checks on first that
    // follow could read a destroyed object.
    first->AddRef(); // a client keeps it
    documents->DeleteDocument(*first);
    EXPECT_EQ(pipes.Selection().LinePipe().GetFirstTarget(), nullptr) << "no longer live";
    // Values that a lost call must leave alone: the route has no target, so it answers false and
    // writes nothing to x.
    double x = 3.0, y = 4.0;
    EXPECT_FALSE(pipes.Selection().LinePipe().GetSelectedHorizontalLine(x, y));
    EXPECT_EQ(x, 3.0);
    EXPECT_FALSE(first->Pipes().event.FireEventLong(205, 0)) << "it left the session";
    EXPECT_EQ(first->Pipes().options.GetFirstTarget(), nullptr);
    first->Release();
}

TEST_F(SessionDocumentLinks, ADocumentThatOutlivesItsSessionReachesNothingOfIt) {
    CRecordingDocument* document = NewDocument();
    EXPECT_EQ(document->Pipes().event.GetFirstTarget(), &root->GetEventPipe());
    EXPECT_EQ(document->Pipes().options.GetFirstTarget(), &root->GetOptionsPipe());
    // Keeps the document, and with it the window manager in made[0], past the end of the root. The
    // Release at the end gives this reference back.
    document->AddRef();
    root.reset();
    EXPECT_FALSE(made[0]->event.FireEventLong(205, 0));
    EXPECT_FALSE(made[0]->region.QueryWindowsForRegionChange());
    document->Release();
}

TEST_F(SessionDocumentLinks, TheCorrelationControlHearsTheActiveWindowLeftAndEntered) {
    (void)root->FcsCanAddKyrPositions(); // the control comes with its first member
    ASSERT_NE(fcsControl, nullptr);
    std::vector<std::string>& heard = fcsControl->positions.heard;
    CRecordingDocument* first = NewDocument();
    EXPECT_TRUE(heard.empty()) << "no document was active before";
    // The new document becomes the active one: the notice that the first is left arrives, while
    // its own entry is not reported at this point.
    CRecordingDocument* second = NewDocument();
    EXPECT_EQ(heard, std::vector<std::string>{"leaving"}) << "the first one's window is left";

    heard.clear();
    // The second document is active, so this is a real change and gives both notices, the old
    // window's before the new one's.
    documents->ActivateDocument(*first);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaving", "entered"}));
    heard.clear();
    documents->ActivateDocument(*first);
    EXPECT_EQ(heard, std::vector<std::string>{"entered"}) << "its views may be new";

    heard.clear();
    // The active document is the one deleted, so its window is left before second takes over and
    // becomes the target of the position route.
    documents->DeleteDocument(*first);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaving", "entered"})) << "the next one enters";
    EXPECT_EQ(root->GetRootPipes().FcsPositionPipe().GetFirstTarget(),
              &second->Pipes().fcsPosition);
}

} // namespace
} // namespace ostra
