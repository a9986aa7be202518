// The copy and contrast kernels on a 2048 x 2048 plane, each beside its baseline of the same run:
// CopyChannel 8 -> 8 beside a memcpy of the plane, 12 -> 8 beside its plain loop, brightness and
// contrast beside a plain table loop, and the copy between paged images beside the same copy in
// memory. Then, on each vector target from AVX2 up that the processor runs, every ratio and
// arithmetic formula of two 2048 x 2048 channels, 8-bit and 12-bit: the kernel (line locks, stop
// polls and progress included) beside the plain loop of its formula over the same samples, and
// the kernel on paged images beside the same kernel in memory. Prints milliseconds (best of the
// rounds; a tenth of them, at least 3, for the two-channel figures) and the ratios. Last, the add
// dialog's preview of two 2048 x 2048 channels, from a coefficient changed to the preview job's
// last line written (the job made, prepared, started and ended), beside the add kernel alone on
// the same plane. Then the convolution filter's rows (filter_benchmark_rows.h) and the projection
// renderer's (projection_benchmark_rows.h), the channel shift's, interpolation's and
// extractions' (plane_benchmark_rows.h), the depth coding's and height maps'
// (depth_coding_benchmark_rows.h), the camera's frame delivery (camera_benchmark_rows.h) and the
// SIM combination of three 1280 x 1024 phases (sim_benchmark_rows.h).
// Usage: image_operations_benchmark [rounds] [renderers|planes|camera|sim]: with "renderers" only
// the renderers' rows, with "planes" only the channel shift's, interpolation's and extractions',
// with "camera" only the camera's frame deliveries, with "sim" only the SIM combination's.
#include <data-server/image-operations/camera/drivers/tests/sim_benchmark_rows.h>
#include <data-server/image-operations/camera/tests/camera_benchmark_rows.h>
#include <data-server/image-operations/kernels/copy_kernels.h>
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/kernels/sample_conversion.h>
#include <data-server/image-operations/kernels/tests/benchmark_turns.h>
#include <data-server/image-operations/kernels/tests/filter_benchmark_rows.h>
#include <data-server/image-operations/kernels/tests/plane_benchmark_rows.h>
#include <data-server/image-operations/kernels/tests/two_channel_test_cases.h>
#include <data-server/image-operations/kernels/two_channel_lines.h>
#include <data-server/image-operations/renderers/tests/depth_coding_benchmark_rows.h>
#include <data-server/image-operations/renderers/tests/projection_benchmark_rows.h>

#include <data-server/core/worker_thread.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/dialogs/two_source_dialogs.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <hwy/targets.h>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using namespace ostra;
using ostra::benchmark::BestOfTurns;
using ostra::benchmark::Print;

constexpr std::uint32_t kImageOperationsBenchmarkSide = 2048;
// Counts samples, not bytes: 2048 x 2048 = 4,194,304, and a 12-bit plane takes two bytes for each.
constexpr std::size_t kImageOperationsBenchmarkPlane =
    std::size_t(kImageOperationsBenchmarkSide) * kImageOperationsBenchmarkSide;

// The job the kernels take for their progress and stop polls. main makes it with new and gives it
// up with Release, on every way out after that point.
class Progress : public CProgressThread {
public:
    ~Progress() override = default;
};

// A plane of a pattern; planes of different salts differ at most samples.
CImageContainer* ImageOperationsBenchmarkPlane(std::int32_t type, std::int32_t kind,
                                               std::uint32_t salt = 0) {
    // The caller owns the image and ends it with Release.
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types{type};
    if (!image->Allocate(1, 1, 1, kImageOperationsBenchmarkSide, kImageOperationsBenchmarkSide,
                         types, kind, nullptr)) {
        std::fprintf(stderr, "no memory for a plane\n");
        std::exit(1);
    }
    std::vector<std::uint16_t> line(kImageOperationsBenchmarkSide);
    for (std::uint32_t y = 0; y < kImageOperationsBenchmarkSide; ++y) {
        // With salt 0 the sample at x = 3, y = 2 is 21 + 26 = 47; with salt 5 it is 47 ^ (5 x 11)
        // = 24. The mask keeps the value within 8 or 12 bits.
        for (std::uint32_t x = 0; x < kImageOperationsBenchmarkSide; ++x)
            line[x] = static_cast<std::uint16_t>(((x * 7 + y * 13) ^ (salt * (x * 3 + y))) &
                                                 (type == 1 ? 0xFF : 0xFFF));
        // The narrowing loses nothing for an 8-bit plane, whose values are already masked to 0xFF.
        // For 12 bits the line itself is written and this copy goes unused.
        std::vector<std::uint8_t> bytes(line.begin(), line.end());
        (void)image->WriteLine(0, 0, 0, y, kImageOperationsBenchmarkSide, type,
                               type == 1 ? static_cast<const void*>(bytes.data()) : line.data());
    }
    return image;
}

// Keeps a result alive so that the optimiser cannot drop a baseline loop.
volatile std::uint8_t g_sink;

using testing::TwoChannelKind;

// In the order of TwoChannelKind's values, because TwoChannelFigures uses one index for the name
// and for the kind.
constexpr const char* kKindNames[testing::kTwoChannelKindCount] = {
    "ratio type 1", "ratio type 2", "ratio type 3", "add", "subtract", "multiply", "divide"};

// The plain loop of a formula over a whole plane, as one line.
void PlainFormula(TwoChannelKind kind, const testing::Coefficients& c, TwoChannelPath path,
                  std::byte* to, const std::byte* a, const std::byte* b) {
    using K = TwoChannelKind;
    // Each kind has to compute the same formula as the kernel it is timed against, or the ratio
    // printed would compare different work.
    switch (kind) {
    // Ratio type 1 and subtract share one linear formula and differ in the coefficients passed in.
    case K::kRatio1:
    case K::kSubtract:
        return scalar::ComputeTwoChannelLine(LinearFormula::Difference(c[0], c[1], c[2], c[3]),
                                             path, to, a, b, kImageOperationsBenchmarkPlane);
    case K::kAdd:
        return scalar::ComputeTwoChannelLine(LinearFormula::Sum(c[0], c[1], c[2], c[3]), path, to,
                                             a, b, kImageOperationsBenchmarkPlane);
    case K::kRatio2:
        return scalar::ComputeTwoChannelLine(QuotientFormula::Ratio(c[0], c[1], c[2], c[3]), path,
                                             to, a, b, kImageOperationsBenchmarkPlane);
    case K::kDivide:
        return scalar::ComputeTwoChannelLine(QuotientFormula::Divide(c[0], c[1], c[2], c[3]), path,
                                             to, a, b, kImageOperationsBenchmarkPlane);
    case K::kRatio3:
        // The one formula here that reads six coefficients; the others stop at c[3].
        return scalar::ComputeTwoChannelLine(
            NormalisedDifferenceFormula::Of(c[0], c[1], c[2], c[3], c[4], c[5]), path, to, a, b,
            kImageOperationsBenchmarkPlane);
    case K::kMultiply:
        return scalar::ComputeTwoChannelLine(ProductFormula::Of(c[0], c[1], c[2], c[3]), path, to,
                                             a, b, kImageOperationsBenchmarkPlane);
    }
}

// The bytes of a one-channel plane, for the plain loops.
std::vector<std::byte> BytesOf(CImageContainer& image) {
    // The lines are read in the image's own type, so the plain loops see the samples as the image
    // stores them.
    const std::int32_t type = image.GetDimensions().GetSampleType(0);
    const std::size_t width = static_cast<std::size_t>(SampleTypeToBytes(type));
    std::vector<std::byte> bytes(kImageOperationsBenchmarkPlane * width);
    for (std::uint32_t y = 0; y < kImageOperationsBenchmarkSide; ++y)
        (void)image.ReadLine(0, 0, 0, y, kImageOperationsBenchmarkSide, type,
                             bytes.data() + y * kImageOperationsBenchmarkSide * width);
    return bytes;
}

// Every formula on 8-bit and 12-bit channels on the target the dispatch picks now.
void TwoChannelFigures(int rounds, CProgressThread& job) {
    // Names the target in force at this moment, so the caller has to force its target before the
    // call.
    std::printf("two-channel formulas, vector target: %s\n",
                KernelTargetName(DispatchedTwoChannelTarget()));
    for (const std::int32_t type : {SampleType::k8Bit, SampleType::k12Bit}) {
        const bool eight = type == SampleType::k8Bit;
        // The plain loop gets bare bytes and knows their width from the path alone, so the path
        // must match the type of all three planes.
        const TwoChannelPath path =
            eight ? TwoChannelPath::kEightFromEightEight : TwoChannelPath::kTwelveFromTwelveTwelve;
        CImageContainer* first = ImageOperationsBenchmarkPlane(type, AllocationKind::kCommitted);
        // Salt 5 makes the second source differ from the first, so that ratios and differences are
        // not of equal samples.
        CImageContainer* second =
            ImageOperationsBenchmarkPlane(type, AllocationKind::kCommitted, 5);
        // The pattern in it does not matter: the kernels overwrite it.
        CImageContainer* into = ImageOperationsBenchmarkPlane(type, AllocationKind::kCommitted);
        // The plain loop works on copies in ordinary vectors, so no image call counts in its time.
        const std::vector<std::byte> a = BytesOf(*first);
        const std::vector<std::byte> b = BytesOf(*second);
        std::vector<std::byte> to(a.size());
        for (std::int32_t k = 0; k < testing::kTwoChannelKindCount; ++k) {
            // Valid because k stays below kTwoChannelKindCount.
            const auto kind = static_cast<TwoChannelKind>(k);
            const testing::Coefficients c = testing::DefaultCoefficients(kind);
            const std::string what = std::string(kKindNames[k]) + (eight ? ", 8-bit" : ", 12-bit");
            const ImageOperand d = OperandOf(*into);
            const ImageOperand fa = OperandOf(*first);
            const ImageOperand fb = OperandOf(*second);
            const auto kernel = [&] {
                (void)testing::RunTwoChannelKernel(kind, c, job, false, {d, 0, fa, 0, fb, 0});
            };
            Print(what.c_str(), "plain loop of the formula", BestOfTurns(rounds, kernel, [&] {
                      PlainFormula(kind, c, path, to.data(), a.data(), b.data());
                      // Reading one byte of the result into the volatile sink forces the loop
                      // above to be carried out.
                      g_sink = static_cast<std::uint8_t>(to[to.size() / 2]);
                  }));
        }
        // Released within the pass, so the 8-bit planes are gone before the 12-bit ones are made.
        for (CImageContainer* image : {first, second, into})
            (void)image->Release();
    }
    CImageContainer* first =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kCommitted);
    CImageContainer* second =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kCommitted, 5);
    CImageContainer* into =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kCommitted);
    // The same patterns and salts as the committed planes, so the two sides differ in the kind of
    // storage alone.
    CImageContainer* pagedFirst =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kPaged);
    CImageContainer* pagedSecond =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kPaged, 5);
    CImageContainer* pagedInto =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kPaged);
    for (std::int32_t k = 0; k < testing::kTwoChannelKindCount; ++k) {
        const auto kind = static_cast<TwoChannelKind>(k);
        const testing::Coefficients c = testing::DefaultCoefficients(kind);
        // Makes the timed function for three given images, so the paged and the in-memory run
        // share the same code.
        const auto on = [&](CImageContainer* to, CImageContainer* a, CImageContainer* b) {
            // The image pointers are captured by value, as they are parameters that end when the
            // outer lambda returns. The kind, the coefficients and the job live outside it and may
            // be captured by reference.
            return [&, to, a, b] {
                const ImageOperand d = OperandOf(*to);
                const ImageOperand fa = OperandOf(*a);
                const ImageOperand fb = OperandOf(*b);
                (void)testing::RunTwoChannelKernel(kind, c, job, false, {d, 0, fa, 0, fb, 0});
            };
        };
        const std::string what = std::string(kKindNames[k]) + ", 8-bit, use-disk";
        // Here the baseline is a kernel too: the ratio shows what paged storage costs.
        Print(what.c_str(), "the same in memory",
              BestOfTurns(rounds, on(pagedInto, pagedFirst, pagedSecond), on(into, first, second)));
    }
    for (CImageContainer* image : {first, second, into, pagedFirst, pagedSecond, pagedInto})
        (void)image->Release();
}

// The session of the preview figure: two source documents, and each preview run as its job on a
// thread of its own, waited for by the figure.
class PreviewSession final : public ICalculationSession {
public:
    // Each document gets its own image, filled line by line from a pattern plane that is then
    // released. The salts 0 and 5 keep the two sources different.
    PreviewSession() {
        for (std::uint32_t salt : {0u, 5u}) {
            auto* document = new CRecordingDocument();
            CImageContainer* plane =
                ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kCommitted, salt);
            CImageContainer& image = *document->GetImageContainer();
            const std::vector<std::int32_t> types{SampleType::k8Bit};
            (void)image.Allocate(1, 1, 1, kImageOperationsBenchmarkSide,
                                 kImageOperationsBenchmarkSide, types, AllocationKind::kCommitted,
                                 nullptr);
            std::vector<std::uint8_t> line(kImageOperationsBenchmarkSide);
            for (std::uint32_t y = 0; y < kImageOperationsBenchmarkSide; ++y) {
                (void)plane->ReadLine(0, 0, 0, y, kImageOperationsBenchmarkSide, SampleType::k8Bit,
                                      line.data());
                (void)image.WriteLine(0, 0, 0, y, kImageOperationsBenchmarkSide, SampleType::k8Bit,
                                      line.data());
            }
            (void)plane->Release();
            // The list owns the document from here on; the destructor or CloseRecording releases
            // it.
            documents.push_back(document);
        }
    }
    // Waits first, because a running job still works on the images of the documents released next.
    ~PreviewSession() override {
        WaitForJob();
        for (CRecordingDocument* d : documents)
            d->Release();
    }
    std::vector<CRecordingDocument*> GetRecordingDocuments() override { return documents; }
    // Compares pointers without following them, so a pointer to a recording already closed gets
    // the answer false.
    bool IsRecordingDocument(const CRecordingDocument* d) override {
        return std::find(documents.begin(), documents.end(), d) != documents.end();
    }
    // The figure uses the add dialog alone, so this and the two runs below start nothing and
    // return null.
    CRecordingDocument* RunRatio(const ImageOperationTarget&, const RatioParameters&) override {
        return nullptr;
    }
    CRecordingDocument* RunFilter(const ImageOperationTarget&, const FilterParameters&) override {
        return nullptr;
    }
    CRecordingDocument* RunCopy(const ImageOperationTarget&) override { return nullptr; }
    // Starts the add job and returns without waiting for it; whoever needs the finished plane
    // calls WaitForJob. The operation passed in is not looked at: the job is set to OpAdd.
    CRecordingDocument* RunArithmetic(ArithmeticOperation, const ImageOperationTarget& target,
                                      const ArithmeticParameters& block) override {
        // One job at a time: the last one must be over before m_job is replaced, or it would stay
        // unreleased and could still write the destination.
        WaitForJob();
        CRecordingDocument* into = target.DestinationDocument;
        // A target without a destination gets a new recording flagged as a preview. Later calls
        // that pass it back reuse it, so its making does not count in the timed turns.
        if (!into) {
            into = new CRecordingDocument();
            into->SetPreviewFlag(1);
            documents.push_back(into);
        }
        m_job = new CImageOperationJob;
        m_job->OperationType = OpAdd;
        m_job->Target = target;
        // Set after the copy of the target, whose own destination is null on the first preview.
        m_job->Target.DestinationDocument = into;
        m_job->Arithmetic[0] = block;
        // Start is reached only when Prepare has succeeded. Either failure ends the program, since
        // there would be no preview to time.
        if (!m_job->Prepare(into->GetImageContainer(), target.SourceDocument->GetImageContainer(),
                            target.SecondSourceDocument->GetImageContainer(), "A", "B", nullptr,
                            false) ||
            !m_job->Start()) {
            std::fprintf(stderr, "the preview job did not start\n");
            std::exit(1);
        }
        return into;
    }
    // The job may be writing into this recording, so it is waited for before the release. The
    // recording must be one of the documents, as the result of the search is erased unchecked.
    void CloseRecording(CRecordingDocument& d) override {
        WaitForJob();
        documents.erase(std::find(documents.begin(), documents.end(), &d));
        d.Release();
    }
    void CloseDialog(CCalculationDialog&) override {}
    // The last preview's job has written its last line and ended.
    void WaitForJob() {
        // Without a job there is nothing to wait for, so the call may be repeated freely.
        if (!m_job)
            return;
        (void)m_job->WaitUntilEnded(-1);
        (void)m_job->Release();
        // Marks the job as gone; a second call would otherwise wait on a released object.
        m_job = nullptr;
    }

    // Public, because PreviewFigure takes the two sources as elements 0 and 1. The preview
    // recording is appended behind them and does not shift them.
    std::vector<CRecordingDocument*> documents;

private:
    // Owned by the session from RunArithmetic to WaitForJob, and null in between.
    CImageOperationJob* m_job = nullptr;
};

// A coefficient of the add dialog changed, to the preview's last line written, beside the kernel
// alone on the same plane.
void PreviewFigure(int rounds, CProgressThread& job) {
    // Declared before the dialog, so that it is destroyed after it: the dialog is opened on this
    // session.
    PreviewSession session;
    CArithAddDialog dialog;
    dialog.Target.SourceDocument = session.documents[0];
    dialog.Target.SecondSourceDocument = session.documents[1];
    dialog.Target.SecondSourceChannel = 0;
    // Initialise runs only on a dialog that has opened, and both come after the sources are set.
    if (!dialog.Open(&session, true) || !dialog.Initialise()) {
        std::fprintf(stderr, "the add dialog did not open\n");
        std::exit(1);
    }
    // The same four coefficients as the kernel baseline below: 1, 1, 2 and 0.
    dialog.Block = {1.0, 1.0, 2.0, 0.0, 0, 0};
    dialog.SetPreview(true); // the first preview makes the preview recording
    // The first preview must be over before the turns begin, so that neither its work nor the
    // making of its recording falls into the figure.
    session.WaitForJob();
    CRecordingDocument* preview = dialog.PreviewDocument;
    if (!preview) {
        std::fprintf(stderr, "no preview\n");
        std::exit(1);
    }
    // Starts at the value already in the block, so the first turn changes it to 4.0, the next back
    // to 2.0, and so on: no turn repeats the value before it.
    double divisor = 2.0;
    const auto changed = [&] {
        divisor = divisor == 2.0 ? 4.0 : 2.0;
        dialog.Block.Coeff3 = divisor;
        dialog.OnValueChanged();
        // Part of the measured time: the figure runs to the end of the job, not just to its start.
        session.WaitForJob();
    };
    CImageContainer& a = *session.documents[0]->GetImageContainer();
    CImageContainer& b = *session.documents[1]->GetImageContainer();
    // The kernel baseline writes into the preview's own image, so both sides fill the same plane.
    CImageContainer& into = *preview->GetImageContainer();
    // Stays at a divisor of 2.0 while the dialog's side alternates between 2.0 and 4.0.
    const testing::Coefficients c{1.0, 1.0, 2.0, 0.0};
    const auto kernel = [&] {
        (void)testing::RunTwoChannelKernel(TwoChannelKind::kAdd, c, job, true,
                                           {OperandOf(into), 0, OperandOf(a), 0, OperandOf(b), 0});
    };
    Print("add preview after a coefficient change", "the add kernel alone",
          BestOfTurns(rounds, changed, kernel));
    // If the dialog had made another recording on the way, the two sides would have written
    // different planes. The figure is printed all the same, with this message.
    if (dialog.PreviewDocument != preview)
        std::fprintf(stderr, "the preview moved to another recording\n");
    // Called while the session still exists, ahead of both destructors.
    dialog.OnDestroy();
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1, so there is at least one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // Paged images go to the per-user runtime folder: a folder of this run.
    std::string folder = (std::filesystem::temp_directory_path() / "kernelbench-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so folder holds the path that is set as
    // the runtime folder and removed at the end. This has to come before the first paged image.
    if (::mkdtemp(folder.data()) == nullptr)
        return 1;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    auto* job = new Progress;
    std::printf("vector target: %s\n", KernelTargetName(DispatchedKernelTarget()));
    // The word is the second argument, so the rounds must be given before it, as in "50 planes".
    // Each of these branches releases the job and removes the folder itself, because it returns
    // early.
    if (argc > 2 && std::string_view(argv[2]) == "planes") {
        // The default of 200 rounds gives 20 here; anything below 40 gives the minimum of 3.
        benchmark::PlaneOperationFigures(std::max(3, rounds / 10), *job);
        (void)job->Release();
        std::filesystem::remove_all(folder);
        return 0;
    }
    if (argc > 2 && std::string_view(argv[2]) == "camera") {
        benchmark::CameraFigures(std::max(3, rounds / 10));
        benchmark::GrabberMFigures(std::max(3, rounds / 10));
        (void)job->Release();
        std::filesystem::remove_all(folder);
        return 0;
    }
    if (argc > 2 && std::string_view(argv[2]) == "sim") {
        benchmark::SimCombineFigures(std::max(3, rounds / 10));
        (void)job->Release();
        std::filesystem::remove_all(folder);
        return 0;
    }
    if (argc > 2 && std::string_view(argv[2]) == "renderers") {
        // The renderers take a fortieth of the rounds: 200 gives 5, and 100 gives 2, raised to 3.
        benchmark::ProjectionFigures(std::max(3, rounds / 40), *job);
        benchmark::DepthCodingFigures(std::max(3, rounds / 40), *job);
        (void)job->Release();
        std::filesystem::remove_all(folder);
        return 0;
    }

    // Reached without a second argument, and also with one that is none of the four words: then
    // everything runs.
    CImageContainer* eight =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kCommitted);
    CImageContainer* twelve =
        ImageOperationsBenchmarkPlane(SampleType::k12Bit, AllocationKind::kCommitted);
    CImageContainer* into =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kCommitted);
    // Plain buffers for the baselines, with a pattern of their own; they need not match the
    // images, as only the times are compared.
    std::vector<std::uint8_t> from(kImageOperationsBenchmarkPlane);
    std::vector<std::uint16_t> words(kImageOperationsBenchmarkPlane);
    std::vector<std::uint8_t> to(kImageOperationsBenchmarkPlane);
    for (std::size_t i = 0; i < kImageOperationsBenchmarkPlane; ++i) {
        // The cast wraps at 256: i = 37 gives 259, stored as 3. The 12-bit words wrap at 4096: i =
        // 316 gives 4108, stored as 12.
        from[i] = static_cast<std::uint8_t>(i * 7);
        words[i] = static_cast<std::uint16_t>((i * 13) & 0xFFF);
    }

    // Named because it serves twice: as the kernel beside memcpy here, and as the in-memory
    // baseline of the paged copy below.
    const auto copyEight = [&] {
        (void)CopyChannel(*job, OperandOf(*into), 0, OperandOf(*eight), 0);
    };
    Print("CopyChannel 8 -> 8", "memcpy of the plane", BestOfTurns(rounds, copyEight, [&] {
              std::memcpy(to.data(), from.data(), kImageOperationsBenchmarkPlane);
              g_sink = to[kImageOperationsBenchmarkPlane / 2];
          }));
    Print("CopyChannel 12 -> 8", "plain 12 -> 8 loop",
          BestOfTurns(
              rounds, [&] { (void)CopyChannel(*job, OperandOf(*into), 0, OperandOf(*twelve), 0); },
              [&] {
                  // The count is in samples: the loop reads two bytes and writes one for each.
                  scalar::ConvertTwelveToEight(reinterpret_cast<std::byte*>(to.data()),
                                               reinterpret_cast<const std::byte*>(words.data()),
                                               kImageOperationsBenchmarkPlane);
                  g_sink = to[kImageOperationsBenchmarkPlane / 2];
              }));

    // The kernel takes this display table itself, and the baseline takes the lookup table drawn
    // from it, so both apply the same brightness and contrast.
    auto* display = new CChannelDisplayTable;
    (void)display->SetChannelCount(1);
    (void)display->SetBrightness(0, 0.4);
    (void)display->SetContrast(0, 0.6);
    // One entry for each 8-bit value, so no sample of the baseline can index past the end.
    std::uint8_t table[256];
    (void)display->GetOutputLut(0, table, false);
    Print("ApplyContrastBrightness 8 -> 8", "plain table loop",
          BestOfTurns(
              rounds,
              [&] {
                  (void)ApplyContrastBrightness(*job, OperandOf(*into), OperandOf(*eight),
                                                *display);
              },
              [&] {
                  for (std::size_t i = 0; i < kImageOperationsBenchmarkPlane; ++i)
                      to[i] = table[from[i]];
                  g_sink = to[kImageOperationsBenchmarkPlane / 2];
              }));

    CImageContainer* pagedFrom =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kPaged);
    CImageContainer* pagedInto =
        ImageOperationsBenchmarkPlane(SampleType::k8Bit, AllocationKind::kPaged);
    // The in-memory copy is timed again in turns with the paged one instead of reusing its earlier
    // figure, so both sides meet the same conditions.
    Print("CopyChannel 8 -> 8, use-disk", "CopyChannel in memory",
          BestOfTurns(
              rounds,
              [&] { (void)CopyChannel(*job, OperandOf(*pagedInto), 0, OperandOf(*pagedFrom), 0); },
              copyEight));

    // Freed before the two-channel figures, which make planes of their own. copyEight refers to
    // these pointers and must not be called after this.
    for (CImageContainer* image : {eight, twelve, into, pagedFrom, pagedInto})
        (void)image->Release();

    // From AVX2 up (on x86 a lower bit is a better target), else the best one there is.
    const int twoChannelRounds = std::max(3, rounds / 10);
    const std::vector<std::int64_t> targets = RunnableTwoChannelTargets();
    // With no runnable target at all this stays empty: the two-channel figures are left out and
    // the rest still runs.
    std::vector<std::int64_t> measured;
    for (const std::int64_t target : targets)
        if (target <= HWY_AVX2)
            measured.push_back(target);
    if (measured.empty() && !targets.empty())
        measured.push_back(targets.front());
    for (const std::int64_t target : measured) {
        // Must precede the call, because TwoChannelFigures measures whatever target the dispatch
        // picks.
        ForceKernelTarget(target);
        TwoChannelFigures(twoChannelRounds, *job);
    }
    // Ends the forcing of the loop above; without it the figures below would stay on the last
    // target measured.
    ForceKernelTarget(0);
    // Takes the smaller number of rounds as well, since each turn makes, runs and ends a whole
    // job.
    PreviewFigure(twoChannelRounds, *job);
    benchmark::FilterFigures(std::max(3, rounds / 10), *job);
    benchmark::ProjectionFigures(std::max(3, rounds / 40), *job);
    benchmark::PlaneOperationFigures(std::max(3, rounds / 10), *job);
    benchmark::DepthCodingFigures(std::max(3, rounds / 40), *job);
    benchmark::CameraFigures(std::max(3, rounds / 10));
    benchmark::GrabberMFigures(std::max(3, rounds / 10));
    benchmark::SimCombineFigures(std::max(3, rounds / 10));
    (void)display->Release();
    (void)job->Release();
    // Comes after the figures, because the paged images they use are kept in this folder.
    std::filesystem::remove_all(folder);
    return 0;
}
