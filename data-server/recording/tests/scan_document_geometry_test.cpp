// The receiving document of a scan: which open documents may take it, how the containers are
// sized per scan mode (and which images are kept as overview), the calibration copied into a
// container, and the refusals of new scan and image documents.
#include <data-server/recording/scan_job.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/fake_pending_job.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_session.h>
#include <data-server/recording/tests/fake_scan_session.h>
#include <data-server/recording/windowless_window_manager.h>

#include <hardware-control/interface/scan_controller_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace ostra {
namespace {

using test_support::FakeScanSession;

// Builds the two inputs the tests combine: a recording with known sizes and spacings, and a
// session document that already holds a small image. The tests pass them to the static functions
// of CScanJob and read the results from the document's containers, or from the boxes that the fake
// host collected.
class ScanDocumentTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    // A recording of `mode` with one track acquiring Ch1 and Ch2, 64 x 32 pixels of 0.5 um.
    platform::ComPtr<COleRecording> Recording(const char* mode) {
        auto recording = platform::makeCom<COleRecording>();
        EXPECT_TRUE(recording->StoreText(&COleRecording::m_scanMode, mode));
        recording->m_samplesPerLine = 64;
        recording->m_linesPerPlane = 32;
        recording->m_sampleSpacing = 0.5;
        recording->m_lineSpacing = 0.5;
        // Differs from the 64 samples and 32 lines above, so an overview of 16 x 16 can only have
        // taken its size from here.
        recording->m_lineScanXyDisplaySize = 16;
        auto track = platform::comCast<COleTrack>(recording->GetTracks()->AddNewUnbound());
        track->m_multiplexOrder = 1;
        for (const char* name : {"Ch1", "Ch2"}) {
            auto channel = platform::comCast<COleDataChannel>(
                track->GetDataChannelsCollection()->AddNewUnbound());
            EXPECT_TRUE(channel->m_name.Assign(name));
        }
        return recording;
    }
    // A document of the session with a plane image whose pixels measure `micrometres`.
    CRecordingDocument& PlaneDocument(double micrometres) {
        CRecordingDocument* document = session.NewRecordingDocument();
        document->Release(); // the session's reference keeps it
        const std::int32_t types[] = {SampleType::k8Bit};
        CImageContainer* image = document->GetImageContainer();
        // 8 x 8 pixels match neither the recording's plane nor its overview size, so a later size
        // of 8 shows that this image was kept.
        EXPECT_TRUE(image->Allocate(1, 1, 1, 8, 8, types, AllocationKind::kCommitted, nullptr));
        // The container holds metres; 0.5 becomes 0.5e-6.
        image->SetVoxelSize(micrometres * 1e-6, micrometres * 1e-6, 1e-6);
        // The shown window is part of the starting state: the unchanged document must count as
        // visible for the first reuse case to pass.
        EXPECT_TRUE(document->ShowWindowOfType(2, true));
        return *document;
    }

    // Declared first and so destroyed last: the host is still registered while the session and its
    // documents go.
    testing::RegisteredFakeHost app;
    // Counts the jobs that went; they go with their documents, so it outlives the session.
    std::atomic<int> deletedJobs{0};
    FakeScanSession session;
};

TEST_F(ScanDocumentTest, OnlyAFreeVisibleDocumentOfTheSessionTakesTheNextScan) {
    auto recording = Recording("Plane");
    std::atomic<int>& deleted = deletedJobs;
    std::vector<testing::FakePendingJob*> jobs;
    // A background operation of `kind` running on the document; `permits` is its own answer
    // to whether the document may be taken meanwhile.
    const auto busyWith = [&](std::uint32_t kind, bool permits) {
        // `kind` and `permits` are copied because busyWith has returned by the time the case runs
        // its change. The list of jobs and the counter live on in the test and are captured by
        // reference.
        return [&, kind, permits](CRecordingDocument& d) {
            auto* job =
                new testing::FakePendingJob(testing::FakePendingJob::Stopping::Honours, deleted);
            job->m_operationKind = kind;
            job->m_jobFlag = permits ? 1 : 0;
            EXPECT_TRUE(job->Start());
            EXPECT_TRUE(d.AddPendingOperation(job));
            // The reuse question must meet an operation that is really running, so the change does
            // not end before the job has reported that it runs.
            ASSERT_TRUE(testing::eventually([job] { return job->running.load(); }));
            // A plain pointer without a reference of its own; it stays usable as long as the
            // document's list holds the job.
            jobs.push_back(job);
            job->Release(); // the document's list keeps it
        };
    };
    struct Case {
        const char* what;
        std::function<void(CRecordingDocument&)> change;
        bool reusable;
    } cases[] = {
        {"as it is", [](CRecordingDocument&) {}, true},
        {"minimised",
         [](CRecordingDocument& d) {
             static_cast<CWindowlessWindowManager&>(d.GetWindowManager()).SetMinimised(true);
         },
         false},
        {"blocked after a save", [](CRecordingDocument& d) { d.SetBlockFlag(1); }, false},
        {"a preview", [](CRecordingDocument& d) { d.SetPreviewFlag(1); }, false},
        {"closed to scans for good", [](CRecordingDocument& d) { d.NeverAgainScanToTheImage(); },
         false},
        {"two derived channels for a plane",
         [](CRecordingDocument& d) {
             d.GetImageContainer()->SetDerivedChannel(0, 2);
             d.GetImageContainer()->SetDerivedChannel(1, 3);
         },
         true},
        {"busy with another operation", busyWith(7, false), false},
        {"busy with an operation that lets it go", busyWith(7, true), true},
        {"still scanning", busyWith(110, false), true},
    };
    for (const Case& c : cases) {
        // Each case starts from a new document, so one case's flags, derived channels or jobs
        // cannot affect the next.
        CRecordingDocument& document = PlaneDocument(0.5);
        c.change(document);
        EXPECT_EQ(CScanJob::CanReuseDocument(session, *recording, document), c.reusable) << c.what;
    }
    // The three busy cases each added one job in table order, so index 2 is the job of kind 110.
    // Reordering the table would change what the next check looks at.
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_FALSE(jobs[2]->IsRunning()) << "the scan into the document was stopped first";
    // The jobs of kind 7 were left running by the reuse check. They are let go here and waited
    // for, so no job is still running when the fixture is taken down.
    for (testing::FakePendingJob* job : jobs)
        job->letGo = true;
    EXPECT_TRUE(testing::eventually([&] {
        return std::none_of(jobs.begin(), jobs.end(), [](auto* job) { return job->IsRunning(); });
    }));

    // The same kind of derived channel that a plane accepted above; only the recording's mode
    // differs.
    CRecordingDocument& derived = PlaneDocument(0.5);
    derived.GetImageContainer()->SetDerivedChannel(0, 2);
    EXPECT_FALSE(CScanJob::CanReuseDocument(session, *Recording("Stack"), derived))
        << "derived channels stay only for a plane";

    // Made directly instead of through NewRecordingDocument, so the session has no part in it and
    // the test drops the only reference it took.
    CRecordingDocument* foreign = new CRecordingDocument();
    EXPECT_FALSE(CScanJob::CanReuseDocument(session, *recording, *foreign));
    foreign->Release();
}

TEST_F(ScanDocumentTest, APlaneSizesThePrimaryContainerAndDropsTheSecondary) {
    CRecordingDocument& document = PlaneDocument(0.5);
    // With true the container is created when absent, with false it is only looked up. Creating it
    // first gives the lookup after the call something to find missing.
    ASSERT_TRUE(document.GetFurtherImageContainer(1, true));
    auto recording = Recording("Plane");
    ImageDimensions acquired;
    // `acquired` is filled by the call and is compared below with the shape that the container
    // really got.
    ASSERT_TRUE(CScanJob::ApplyRecordingToDocument(session, document, *recording, acquired));
    EXPECT_FALSE(document.GetFurtherImageContainer(1, false));
    const ImageDimensions d = document.GetImageContainer()->GetDimensions();
    // Two channels, from Ch1 and Ch2; together with 32 lines and 64 samples they replace the 8 x 8
    // image the document came with.
    EXPECT_EQ(d.channels, 2u);
    EXPECT_EQ(d.lines, 32u);
    EXPECT_EQ(d.samples, 64u);
    EXPECT_TRUE(d.SameShape(acquired));
    EXPECT_EQ(document.GetImageContainer()->m_scanType, 0);
    // The recording's settings reach the document too, not just the image size.
    EXPECT_EQ(std::string(document.GetAcquisitionParameters()->m_scanMode.View()), "Plane");
}

TEST_F(ScanDocumentTest, ALineScanKeepsAPlaneOfItsPixelSizeAsOverview) {
    // 0.5 equals the sample and line spacing of the recording, 0.7 does not. The first image can
    // therefore serve as the overview of the line scan, while the second has to make way for a new
    // one.
    for (const double micrometres : {0.5, 0.7}) {
        SCOPED_TRACE(micrometres);
        CRecordingDocument& document = PlaneDocument(micrometres);
        // Remembered before the call, because afterwards the primary container may be a different
        // object and this address tells whether the old one was moved.
        CImageContainer* plane = document.GetImageContainer();
        auto recording = Recording("Line");
        ImageDimensions acquired;
        ASSERT_TRUE(CScanJob::ApplyRecordingToDocument(session, document, *recording, acquired));
        CImageContainer* overview = document.GetFurtherImageContainer(1, false);
        ASSERT_TRUE(overview);
        if (micrometres == 0.5) {
            EXPECT_EQ(overview, plane) << "the plane image became the overview";
            // Still the 8 samples of the old image: it was moved over as it was and not resized to
            // 16.
            EXPECT_EQ(overview->GetDimensions().samples, 8u);
        } else {
            EXPECT_NE(overview, plane);
            EXPECT_EQ(overview->GetDimensions().samples, 16u); // LineScanXyDisplaySize
            EXPECT_EQ(overview->GetDimensions().lines, 16u);
        }
        EXPECT_EQ(overview->m_scanType, 0);
        const ImageDimensions line = document.GetImageContainer()->GetDimensions();
        // The recording asks for 32 lines per plane, but a line scan has just one; the 64 samples
        // stay.
        EXPECT_EQ(line.lines, 1u);
        EXPECT_EQ(line.samples, 64u);
        EXPECT_EQ(document.GetImageContainer()->m_scanType, 2);
    }
}

TEST_F(ScanDocumentTest, AReadBackScanSizesOnlyItsOwnContainer) {
    CRecordingDocument* document = session.NewRecordingDocument();
    document->Release();
    auto recording = Recording("ReadBack");
    ImageDimensions acquired;
    ASSERT_TRUE(CScanJob::ApplyRecordingToDocument(session, *document, *recording, acquired));
    // The read-back data has a further container of its own, at index 4. The lookup passes false,
    // so it finds the container only if the call above created it.
    CImageContainer* readBack = document->GetFurtherImageContainer(4, false);
    ASSERT_TRUE(readBack);
    const ImageDimensions d = readBack->GetDimensions();
    // One float channel, although the recording's track has two channels.
    EXPECT_EQ(d.channels, 1u);
    EXPECT_EQ(d.GetSampleType(0), SampleType::kFloat);
    // Twice the 64 samples per line of the recording.
    EXPECT_EQ(d.samples, 128u);
    EXPECT_TRUE(d.SameShape(acquired));
    // This document never had an image allocated, so an empty primary container shows that the
    // call left it alone.
    EXPECT_TRUE(document->GetImageContainer()->IsEmpty(false));
}

TEST_F(ScanDocumentTest, TheCalibrationComesFromTheRecordingInMetres) {
    auto recording = Recording("Plane");
    // Lengths in the recording are micrometres: a plane spacing of 2.0 must arrive as 2e-6 and a
    // first sample at 10.0 as 10e-6.
    recording->m_planeSpacing = 2.0;
    recording->m_sample0X = 10.0;
    recording->m_sample0Z = -4.0;
    recording->m_rotation = 30.0;
    // The time interval is read from the track, not from the recording itself, and arrives
    // unscaled.
    platform::comCast<COleTrack>(recording->GetTracks()->GetItemAt(0))->m_timeBetweenStacks = 2.5;
    CImageContainer* container = new CImageContainer;
    // A position is set beforehand so that the false from GetPosition below shows the copy cleared
    // it. The recording is bound to no controller, so there is no new position to put in its
    // place.
    container->SetPosition(1, 2, 3);
    ASSERT_TRUE(CScanJob::CopyGeometryToContainer(*container, *recording, true, true));
    double x = 0, y = 0, z = 0;
    container->GetVoxelSize(x, y, z);
    EXPECT_DOUBLE_EQ(x, 0.5e-6);
    EXPECT_DOUBLE_EQ(z, 2e-6);
    container->GetOrigin(x, y, z);
    EXPECT_DOUBLE_EQ(x, 10e-6);
    EXPECT_DOUBLE_EQ(z, -4e-6);
    double nutation = 0, precession = 0, rotation = 0;
    container->GetScanAngles(nutation, precession, rotation);
    // Compared exactly, since the angle is passed on without a change of unit.
    EXPECT_EQ(rotation, 30.0);
    EXPECT_EQ(container->GetTimeInterval(), 2.5);
    EXPECT_FALSE(container->GetPosition(x, y, z)) << "no hardware reports a position";
    container->Release();
}

// A scan controller that reports where the scanner stands, in metres.
class PositionReporter : public platform::DispatchObject<PositionReporter> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IScanController", {platform::bind<mavik::IScanController::GetCurrentAbsolutePositon>(
                                   [](PositionReporter&, double& x, double& y, double& z) {
                                       // Three different values, so swapped axes would show up in
                                       // the checks.
                                       x = 100e-6;
                                       y = 200e-6;
                                       z = 50e-6;
                                       return std::int16_t{1};
                                   })});
        return map;
    }
};

TEST_F(ScanDocumentTest, ThePositionIsTheScannersWithAStackCentredAndAnEarlierStackKept) {
    struct Case {
        const char* what;
        const char* mode;
        bool freshScan;
        // Only the last case has more than one plane, which makes its container one that already
        // holds a stack.
        std::uint32_t planes; // of the container before the copy
        double z;
    } cases[] = {
        // 50 - 10 (Sample0Z) + (5 - 1) x 2 x 0.5 (half the stack), in micrometres.
        {"a fresh stack", "Stack", true, 1, 44e-6},
        {"a fresh plane", "Plane", true, 1, 50e-6},
        {"a plane after its scan", "Plane", false, 1, 50e-6},
        {"a stack after its scan keeps its z", "Stack", false, 3, 7e-6},
    };
    for (const Case& c : cases) {
        auto recording = Recording(c.mode);
        // This binding is what gives the copy a position to ask for; the recording of the
        // calibration test has none.
        recording->BindToScanController(CMavikScanControllerDriver(
            platform::ComPtr<platform::IDispatch>(platform::makeCom<PositionReporter>())));
        recording->m_sample0Z = 10.0;
        recording->m_planesPerVolume = 5;
        recording->m_planeSpacing = 2.0;
        CImageContainer* container = new CImageContainer;
        const std::int32_t types[] = {SampleType::k8Bit};
        ASSERT_TRUE(
            container->Allocate(1, 1, c.planes, 2, 2, types, AllocationKind::kCommitted, nullptr));
        // The position before the copy. Its x and y have to be replaced in all cases, while the z
        // of 7e-6 survives only where an earlier stack is kept.
        container->SetPosition(1e-6, 2e-6, 7e-6);
        ASSERT_TRUE(CScanJob::CopyGeometryToContainer(*container, *recording, true, c.freshScan));
        double x = 0, y = 0, z = 0;
        EXPECT_TRUE(container->GetPosition(x, y, z)) << c.what;
        EXPECT_DOUBLE_EQ(x, 100e-6) << c.what;
        EXPECT_DOUBLE_EQ(y, 200e-6) << c.what;
        // A tolerance, because the z of a fresh stack is the result of several floating-point
        // steps: 50 - 10 + 4 = 44 micrometres.
        EXPECT_NEAR(z, c.z, 1e-12) << c.what;
        container->Release();
    }
}

TEST_F(ScanDocumentTest, NewImageDocumentsRefuseShapesOutsideTheirLimits) {
    struct Case {
        const char* what;
        // Each refused row breaks a single limit and keeps its other values acceptable, so the
        // text in the box can be put down to that one value.
        std::int32_t x, y, z, t, channels, type;
        const char* text; // null: a document is made
    } cases[] = {
        {"a long series", 1, 1, 1, 100000, 1, SampleType::k8Bit, nullptr},
        {"one time point too many", 1, 1, 1, 100001, 1, SampleType::k8Bit,
         "Invalid Parameter for new image window."},
        {"nine channels", 8, 8, 1, 1, 9, SampleType::k8Bit,
         "Invalid number of detection channels."},
        {"a side of 8193", 8193, 8, 1, 1, 1, SampleType::k8Bit,
         "Invalid Parameter for new image window."},
        {"an unknown sample type", 8, 8, 1, 1, 1, 7, "Invalid Parameter for new image window."},
    };
    for (const Case& c : cases) {
        // A host for each case, so the count of boxes starts at zero and the first box belongs to
        // this case.
        testing::RegisteredFakeHost boxes;
        CRecordingDocument* document = CScanJob::CreateImageDocument(&session, c.x, c.y, c.z, c.t,
                                                                     c.channels, c.type, 2, false);
        EXPECT_EQ(document != nullptr, c.text == nullptr) << c.what;
        if (c.text) {
            ASSERT_EQ(boxes.host.boxes().size(), 1u) << c.what;
            EXPECT_EQ(boxes.host.boxes()[0].text, c.text) << c.what;
        } else {
            // Time points are stored as stacks. The accepted row sits exactly on the limit of
            // 100000, one below the refused row that follows it.
            EXPECT_EQ(document->GetImageContainer()->GetDimensions().stacks, 100000u);
            document->Release();
        }
    }
    testing::RegisteredFakeHost boxes;
    // The shape is acceptable here and only the session is missing, which is reported with a text
    // of its own.
    EXPECT_FALSE(CScanJob::CreateImageDocument(nullptr, 8, 8, 1, 1, 1, 1, 2, false));
    EXPECT_EQ(boxes.host.boxes()[0].text, "Internal program error.\nModule: Image Operations");
}

TEST_F(ScanDocumentTest, TheLargestImageDocumentIsAskedAboutNotAllocatedShort) {
    // 8192^3 x 100000 x 8 channels of 16 bits, about 8.8e17 bytes: far beyond any machine and
    // any 32-bit count, though within 64 bits.
    const std::size_t before = session.documents.size();
    // The answer is laid ready first because the question is asked during the call, which does not
    // return until it has one.
    app.host.answerNext(platform::IDNO);
    EXPECT_FALSE(CScanJob::CreateImageDocument(&session, 8192, 8192, 8192, 100000, 8,
                                               SampleType::k16Bit, 2, false));
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_NE(app.host.boxes()[0].text.find("exceeds the size of the physical memory"),
              std::string::npos);
    EXPECT_EQ(session.documents.size(), before) << "the document was closed again";
}

TEST_F(ScanDocumentTest, ANewScanDocumentTakesTheChannelsNamesAndItsWindow) {
    auto recording = Recording("Plane");
    // The 2 is the window type, checked on the next lines, and the reference returned belongs to
    // the caller.
    CRecordingDocument* document = CScanJob::CreateScanDocument(&session, recording.get(), 2, true);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetWindowManager().GetCurrentWindowType(), 2);
    CSafeString name;
    // Channel indexes start at 0, so 1 names the second channel, Ch2.
    ASSERT_TRUE(document->GetImageContainer()->GetChannelColorTable()->GetChannelName(name, 1));
    EXPECT_EQ(std::string(name.View()), "Ch2");
    document->Release();

    // A recording without tracks has no channels at all, which is refused as an invalid number of
    // them.
    auto none = platform::makeCom<COleRecording>();
    EXPECT_FALSE(CScanJob::CreateScanDocument(&session, none.get(), 2, true));
    // Boxes add up in the fixture's host over the whole test, so the latest one is read and not
    // the first.
    EXPECT_EQ(app.host.boxes().back().text, "Invalid number of detection channels.");
    EXPECT_FALSE(CScanJob::CreateScanDocument(&session, nullptr, 2, true));
    EXPECT_EQ(app.host.boxes().back().text, "No scan parameter infomation.");
}

// A scan window opened empty (Scan Control's "New") is named as a scanned one is, each with the
// session's next number; the document a scan makes for itself is named by the scan, not here.
TEST_F(ScanDocumentTest, ANewScanWindowIsNamedUnnamedAndTheSessionsNextNumber) {
    auto recording = Recording("Stack");
    // The loop uses up 4 and 5, which leaves 6 as the next number.
    session.nextNumber = 4;
    for (const char* title : {"Unnamed4", "Unnamed5"}) {
        CRecordingDocument* document =
            CScanJob::CreateScanDocument(&session, recording.get(), 2, true);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->GetTitle(), title);
        document->Release();
    }
    // The last argument, false, turns the naming off: the title stays empty and the session's
    // number is not advanced, so it is still 6 below.
    CRecordingDocument* scanned =
        CScanJob::CreateScanDocument(&session, recording.get(), 2, true, nullptr, false);
    ASSERT_TRUE(scanned);
    EXPECT_EQ(scanned->GetTitle(), "");
    EXPECT_EQ(session.nextNumber, 6);
    scanned->Release();
}

} // namespace
} // namespace ostra
