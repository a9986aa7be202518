// The image conversion job: what each starter puts into the job and what its thread does with
// it, a starter whose thread cannot be made, and stopped jobs.
//
// The recording's header comes before any Qt header: Qt's "slots" keyword macro would otherwise
// change it.
#include <data-server/acquisition/ole_recording.h>

#include <data-server/files/conversion/image_file_job.h>

#include <data-server/files/conversion/tests/job_without_thread.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/image-file/kyr_image_file_access.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_dimensions.h>

#include <platform/base/oledate.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <fstream>

#include <chrono>
#include <filesystem>
#include <thread>

namespace ostra {
namespace {

using testing::Container;
using testing::JobWithoutThread;
using testing::MakeContainer;
using testing::ReadSample;

// Holds a job made with new and lets it go at the end of the test.
template <class Job = CImageFileJob>
struct JobHolder {
    // Passes its arguments on to the job's constructor, such as the format factory of the import
    // and export tests.
    template <class... Args>
    explicit JobHolder(Args&&... args) : job(new Job(std::forward<Args>(args)...)) {}
    // Gives back the reference that came with new, also when a failed ASSERT leaves the test
    // early.
    ~JobHolder() { job->Release(); }
    Job* operator->() const { return job; }
    Job* job;
};

// A job whose stop was asked for before it ran.
class StoppedImageFileJob : public CImageFileJob {
public:
    // Answers at once instead of waiting out the given time, so the stop does not depend on how
    // the test and the worker thread are timed.
    bool WaitForStopRequest(std::int64_t) override { return true; }
};

// A foreign format that claims every file and describes it as a 2-channel recording of three
// stacks of four planes, 5 x 6 pixels, with 0.5 µm voxels.
class MultiPageFormat : public CImageFileFormat {
public:
    const char* GetName() const override { return "MultiPage"; }
    bool CanImport() const override { return true; }
    bool CanExport() const override { return false; }
    // The content is not looked at, which is why a file holding just a word will do for these
    // tests.
    bool IsFileOfFormat(const char*, bool* found) override {
        *found = true;
        return true;
    }
    bool GetImageDimensions(ImageDimensions& d, CImageContainer*, std::int32_t imageSet,
                            VoxelSizes voxel, const char*) override {
        // Only set 0 exists, so a job using this format finds no second set to import.
        if (imageSet != 0)
            return false;
        d.channels = 2;
        d.stacks = 3;
        d.planes = 4;
        d.lines = 6;
        d.samples = 5;
        // One sample type for each of the two channels.
        d.sampleTypes = {SampleType::k8Bit, SampleType::k8Bit};
        *voxel.x = *voxel.y = *voxel.z = 0.5e-6;
        return true;
    }
    int ImportImages(CImageContainer*, CImageContainer*, CImageContainer*, const char*,
                     const ExportSettings&, CProgressThread*) override {
        // Reads no pixels: the tests with this format check sizes, descriptions and results, none
        // of which need image data.
        return kFormatDone;
    }

protected:
    const char* GetPattern() const override { return "*.mp"; }
};

// An export format that records what it was asked to write and walks the images with the job's
// progress.
class RecordingExportFormat : public CImageFileFormat {
public:
    // What one export call received, copied so that the test can look at it after the format and
    // its arguments are gone.
    struct Call {
        std::string path;
        std::string format;
        ExportContent content{};
        double progress = 0;
    };
    explicit RecordingExportFormat(Call& call) : m_call(call) {}
    const char* GetName() const override { return "Probe export"; }
    bool CanImport() const override { return false; }
    bool CanExport() const override { return true; }
    int ExportCurrentImage(CImageContainer* container, const char* path, const char* formatName,
                           const ExportSettings& settings, CProgressThread* progress) override {
        const ImageDimensions d = container->GetDimensions();
        // Reports the whole image in one step, counted in samples. The first factor is made a
        // double so that the product is not formed in integers.
        progress->Advance(double(d.channels) * d.stacks * d.planes * d.lines * d.samples);
        m_call = {path, formatName, settings.content, progress->GetProgress()};
        return kFormatDone;
    }

protected:
    const char* GetPattern() const override { return "*.probe"; }

private:
    // Belongs to the test, which must keep it alive for as long as the job may use the format.
    Call& m_call;
};

// Each call of the returned factory makes new entries, so no format object is shared between
// lists.
CImageFormatList::EntryFactory MultiPageFormats() {
    return [] {
        std::vector<std::unique_ptr<CImageFileFormat>> entries;
        entries.push_back(std::make_unique<MultiPageFormat>());
        return entries;
    };
}

class ImageFileJobTest : public testing::FormatFolder {
protected:
    // The multi-page format's file: its entry makes up the pages, the list looks for a file.
    std::string PagesFile() const {
        const std::string path = PathOf("pages.mp");
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a job can open it.
        std::ofstream(path) << "pages";
        return path;
    }
    // Waits for the run to end and shows what the worker reported meanwhile.
    bool WaitUntilFinished(CProgressThread& job) {
        // This thread keeps serving its queue while it waits, so what the worker posts is handled
        // meanwhile. The deadline turns a job that hangs into a failed test.
        const bool finished = m_app.host.queue.runUntil([&] { return job.IsFinished(); },
                                                        platform::testing::kWaitDeadline.count());
        // A last pass for what was posted just before the job finished; without it the messages a
        // test checks could be incomplete.
        m_app.host.queue.processPending();
        return finished;
    }
    bool MessageMentions(const std::string& text) const {
        for (const std::string& message : Messages())
            if (message.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(ImageFileJobTest, SaveWritesTheSetsTheRequestAsksFor) {
    struct Case {
        bool saveSecondSet;
        std::int32_t secondScanType;
        std::uint32_t firstSetPlanes; // 1: the primary, 5: the second container
        bool fileHasSecondSet;
    };
    // The first two cases save one set: normally the primary, but the second container when its
    // scan type is 6. The last two ask for both, and then the primary comes first whatever the
    // second's type, so set 0 has 1 plane.
    const Case cases[] = {
        {false, 0, 1, false},
        {false, 6, 5, false}, // region means saved alone
        {true, 6, 1, true},
        {true, 0, 1, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        Container primary, second;
        MakeContainer(*primary.c, 1, 1, 1, 8, 8);
        // Region means: one float per region (plane) and time point.
        const std::int32_t floats[] = {SampleType::kFloat};
        // Five planes against the primary's one let the plane count alone tell which container was
        // written as the first set.
        ASSERT_TRUE(second->Allocate(1, 4, 5, 1, 1, floats, AllocationKind::kCommitted, nullptr));
        second->m_scanType = c.secondScanType;
        // Each case writes its own file, save0.kyr to save3.kyr, so no result can come from an
        // earlier case.
        const std::string path = PathOf(("save" + std::to_string(n++) + ".kyr").c_str());

        JobHolder job;
        job->m_request.imageFilePath = path;
        job->m_request.saveSecondSet = c.saveSecondSet;
        // StartSave also sets the worker going. The read starters differ: after StartLoad or
        // StartImport the job waits for Start.
        ASSERT_TRUE(job->StartSave(primary.c, second.c, nullptr));
        EXPECT_EQ(job->GetCaptionId(), 109u);
        ASSERT_TRUE(WaitUntilFinished(*job.job));
        ASSERT_EQ(job->GetResult(), 1) << ::testing::PrintToString(Messages());

        CKyrImageFileAccess file;
        ImageDimensions d;
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(file.ReadDimensions(&d, &x, &y, &z, path.c_str(), 0, true), 1);
        EXPECT_EQ(d.planes, c.firstSetPlanes);
        // Set 1 must be readable exactly when the case expects it, so a second set written without
        // being asked for fails as well.
        EXPECT_EQ(file.ReadDimensions(&d, &x, &y, &z, path.c_str(), 1, true) == 1,
                  c.fileHasSecondSet);
        // The job let go of what it saved.
        EXPECT_EQ(job->GetObject(CImageFileJob::kFirstWriteSlot), nullptr);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ImageFileJobTest, LoadReadsEveryNthPixelAndPlaneIntoTheContainer) {
    const std::string path = PathOf("stack.kyr");
    {
        // The inner block lets go of the source and the file access before the load begins, so the
        // pixels checked later can only come from the file.
        Container source;
        MakeContainer(*source.c, 1, 1, 4, 8, 8);
        CKyrImageFileAccess file;
        ASSERT_EQ(file.Save(path.c_str(), source.c, nullptr, nullptr, nullptr, false), 1);
    }
    Container target;
    JobHolder job;
    job->m_request.imageFilePath = path;
    // Every second pixel and plane: 8 x 8 pixels in 4 planes shrink to 4 x 4 in 2.
    job->m_request.reductionXY = 2;
    job->m_request.reductionZ = 2;
    ASSERT_TRUE(job->StartLoad(target.c, nullptr, nullptr, m_folder.c_str(), false));
    EXPECT_EQ(job->GetCaptionId(), 111u);
    EXPECT_TRUE(job->ReadsIntoDocument());
    // Sized by the starter, before the thread runs.
    const ImageDimensions d = target->GetDimensions();
    EXPECT_EQ(d.samples, 4u);
    EXPECT_EQ(d.lines, 4u);
    EXPECT_EQ(d.planes, 2u);

    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(WaitUntilFinished(*job.job));
    EXPECT_EQ(job->GetResult(), 1);
    EXPECT_NEAR(job->GetProgress(), 1.0, 1e-9);
    EXPECT_EQ(ReadSample(*target.c, 0, 0, 1, 1, 3), testing::Sample(0, 0, 2, 2, 6));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ImageFileJobTest, ImportSizesOneStackAndPlaneUnlessASeriesIsAsked) {
    // The same file is imported both ways, so only the series flag can account for the different
    // sizes.
    for (const bool series : {false, true}) {
        SCOPED_TRACE(series);
        Container target;
        JobHolder job(MultiPageFormats());
        job->m_settings.fileName = PagesFile();
        job->m_settings.series = series;
        ASSERT_TRUE(job->StartImport(target.c, nullptr, nullptr, m_folder.c_str(), false));
        EXPECT_EQ(job->GetCaptionId(), 142u);
        const ImageDimensions d = target->GetDimensions();
        EXPECT_EQ(d.channels, 2u);
        // The format describes 3 stacks of 4 planes; without a series one of each is allocated,
        // while channels and lines stay as described.
        EXPECT_EQ(d.stacks, series ? 3u : 1u);
        EXPECT_EQ(d.planes, series ? 4u : 1u);
        EXPECT_EQ(d.lines, 6u);
        EXPECT_DOUBLE_EQ(target->GetVoxelSizeZ(), 0.5e-6);
        EXPECT_TRUE(job->HasImportSet(0));
        EXPECT_FALSE(job->HasImportSet(1));
        ASSERT_TRUE(job->Start());
        ASSERT_TRUE(WaitUntilFinished(*job.job));
        EXPECT_EQ(job->GetResult(), 1);
    }
}

TEST_F(ImageFileJobTest, ImportDescribesTheFileInTheRecording) {
    Container target;
    auto recording = platform::makeCom<COleRecording>();
    // The container reaches the recording through this link, and so does the import when it
    // describes the file.
    target->SetAcquisitionParameters(std::make_shared<CContainerRecordingLink>(recording));
    // A fixed time makes the recorded start time predictable. The clock is declared before the
    // job, so it outlives the job's pointer to it.
    platform::ManualClock clock(86'400'000); // 1970-01-02 00:00 UTC
    JobHolder job(MultiPageFormats());
    job->m_clock = &clock;
    job->m_settings.fileName = PagesFile();
    job->m_settings.series = false;
    // The description is complete when the starter returns, so the checks need no run of the
    // worker.
    ASSERT_TRUE(job->StartImport(target.c, nullptr, nullptr, m_folder.c_str(), false));

    // The file's own counts, also when a single image is imported.
    EXPECT_EQ(recording->m_samplesPerLine, 5);
    EXPECT_EQ(recording->m_linesPerPlane, 6);
    EXPECT_EQ(recording->m_planesPerVolume, 4);
    EXPECT_EQ(recording->m_stacksPerRecord, 3);
    EXPECT_STREQ(recording->m_scanType.GetString(), "Imported file");
    EXPECT_STREQ(recording->m_scanMode.GetString(), "Imported file");
    EXPECT_STREQ(recording->m_processingSummary.GetString(), "Imported file");
    // Five samples of 0.5 µm give a width of 2.5 µm, and four planes give a depth of 2 µm.
    EXPECT_DOUBLE_EQ(recording->m_planeWidth, 5 * 0.5e-6);
    EXPECT_DOUBLE_EQ(recording->m_volumeDepth, 4 * 0.5e-6);
    EXPECT_DOUBLE_EQ(recording->m_sample0Time.value,
                     platform::oleDateFromTimePoint(std::chrono::system_clock::time_point(
                         std::chrono::milliseconds(86'400'000))));
    // The job was prepared but never started, so it is ended here before the holder releases it.
    job->StopAndExit(1000);
    recording->Disconnect();
}

TEST_F(ImageFileJobTest, ExportHandsTheFirstObjectWithTheSettingsToTheFormat) {
    // Declared before the job holder and so destroyed after it: the format writes into it from the
    // job's run.
    RecordingExportFormat::Call call;
    Container image;
    // Sizes 2, 1, 3, 4 and 5 make 120 samples, the amount the format advances by in its single
    // step.
    MakeContainer(*image.c, 2, 1, 3, 4, 5);
    JobHolder job(CImageFormatList::EntryFactory([&call] {
        std::vector<std::unique_ptr<CImageFileFormat>> entries;
        entries.push_back(std::make_unique<RecordingExportFormat>(call));
        return entries;
    }));
    job->m_settings.fileName = PathOf("out.probe");
    job->m_settings.formatName = "Probe export";
    job->m_settings.content = ExportContent::kCurrentImage;
    ASSERT_TRUE(job->StartExport(image.c, nullptr, nullptr));
    EXPECT_EQ(job->GetCaptionId(), 143u);
    ASSERT_TRUE(WaitUntilFinished(*job.job));
    EXPECT_EQ(job->GetResult(), 1);
    EXPECT_EQ(call.path, PathOf("out.probe"));
    EXPECT_EQ(call.format, "Probe export");
    // The step makes the whole image one unit of progress.
    EXPECT_NEAR(call.progress, 1.0, 1e-9);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ImageFileJobTest, StarterWithoutThreadReportsThePathAndLetsGoOfTheContainers) {
    // A real image file, because the load starter has to get past reading its dimensions before
    // the thread is what fails.
    const std::string path = PathOf("no-thread.kyr");
    {
        Container source;
        MakeContainer(*source.c, 1, 1, 1, 4, 4);
        CKyrImageFileAccess file;
        ASSERT_EQ(file.Save(path.c_str(), source.c, nullptr, nullptr, nullptr, false), 1);
    }
    using Starter = bool (*)(CImageFileJob&, CImageContainer*);
    // The lambdas capture nothing, so they convert to plain function pointers and the four
    // starters fit in one table.
    const struct {
        const char* name;
        Starter start;
        const char* message;
    } starters[] = {
        {"load",
         [](CImageFileJob& j, CImageContainer* c) {
             return j.StartLoad(c, nullptr, nullptr, "", false);
         },
         "Unable to read from image file."},
        {"import",
         [](CImageFileJob& j, CImageContainer* c) {
             return j.StartImport(c, nullptr, nullptr, "", false);
         },
         "Unable to read from image file."},
        {"save", [](CImageFileJob& j, CImageContainer* c) { return j.StartSave(c, c, nullptr); },
         "Unable to write to image file."},
        {"export",
         [](CImageFileJob& j, CImageContainer* c) { return j.StartExport(c, nullptr, nullptr); },
         "Unable to write to image file."},
    };
    for (const auto& s : starters) {
        SCOPED_TRACE(s.name);
        Container container;
        MakeContainer(*container.c, 1, 1, 1, 4, 4);
        // Taken before the start; an equal count afterwards shows that the starter gave back each
        // reference it took.
        const std::int32_t references = container->GetReferenceCount();
        JobHolder<JobWithoutThread> job(MultiPageFormats());
        // Load and save take the path from the request, import and export from the settings, so
        // both are filled for the shared loop.
        job->m_request.imageFilePath = path;
        job->m_settings.fileName = path;
        EXPECT_FALSE(s.start(*job.job, container.c));
        EXPECT_TRUE(job->IsFinished());
        EXPECT_EQ(container->GetReferenceCount(), references);
        ASSERT_FALSE(Messages().empty());
        // The system's text of the last error may follow.
        EXPECT_EQ(Messages().back().rfind(path + "\n" + s.message, 0), 0u) << Messages().back();
    }
}

TEST_F(ImageFileJobTest, ReadStartersRefuseAMissingPrimaryContainer) {
    JobHolder job;
    EXPECT_FALSE(job->StartLoad(nullptr, nullptr, nullptr, "", false));
    EXPECT_FALSE(job->StartImport(nullptr, nullptr, nullptr, "", false));
    // The whole list is compared, so each starter must report exactly once, in the order of the
    // calls.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Invalid parameters for read image operation.",
                              "Invalid Parameter for file Import",
                          }));
}

TEST_F(ImageFileJobTest, StoppedSaveLeavesNoFile) {
    Container primary;
    MakeContainer(*primary.c, 1, 1, 2, 16, 16);
    const std::string path = PathOf("stopped.kyr");
    JobHolder<StoppedImageFileJob> job;
    job->m_request.imageFilePath = path;
    // The starter still succeeds; the stop shows only in the result of the run, which is -1 where
    // a finished job gives 1.
    ASSERT_TRUE(job->StartSave(primary.c, nullptr, nullptr));
    ASSERT_TRUE(WaitUntilFinished(*job.job));
    EXPECT_EQ(job->GetResult(), -1);
    // The whole folder is checked rather than just the path, so a partial file left under another
    // name would fail too.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
}

} // namespace
} // namespace ostra
