// Seconds a client waits for a session's file commands, each until its document is idle again,
// beside libtiff in the same run on the same pages:
//  - SaveToDatabase of a two-channel 8-bit stack of 1024 x 1024 x 64 planes (128 MB), beside
//    libtiff writing the same 128 pages into one file synced once;
//  - OpenRecording of that record, beside libtiff reading every page of the saved image file;
//  - Export of the stack as a 16-bit TIFF series, beside libtiff writing the same pages as
//    16-bit files of their own, each synced once;
//  - OpenRecording of a 1 MB recording (two channels, 512 x 512 x 2 planes), beside libtiff
//    reading every page of its file.
// Best of the rounds, wall clock. Goals: the large save, open and export within 2 x, the small
// open within 10 x of libtiff.
//   file_commands_benchmark [folder] [rounds]
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/recording_document_interface.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>

#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace ostra;

namespace {

namespace fs = std::filesystem;
using platform::ComPtr;
using platform::IDispatch;

// Runs the session's own file commands and plain libtiff loops over the same sample pattern, and
// compares their best times. The session makes a document, saves it, opens the saved record and
// exports the document, each command counting as done when its document is idle. The steps depend
// on each other: the saves yield the record id and the image file that the open and the libtiff
// read use. Any failed step ends the process, while a missed goal is reported at the end through
// the exit code.
constexpr std::int32_t kExportTiff16 = 9;
// Ten minutes, counted anew for each wait on a document.
constexpr std::int64_t kIdleWaitMs = 600000;

struct Stack {
    std::int32_t channels, side, planes;
};
// 2 x 1024 x 1024 x 64 samples of one byte are 134,217,728 bytes.
constexpr Stack kLarge{2, 1024, 64};
constexpr Stack kSmall{2, 512, 2};

// Being noreturn, it lets functions with a result end in a call to it. std::exit does not unwind
// local objects, so the session is not closed and the work folder stays.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "file_commands_benchmark: %s\n", what);
    std::exit(1);
}

// Keeps the shortest round, which is the one least disturbed by other load. With no rounds it
// would return the start value 1e300, so main asks for at least one.
double bestSeconds(int rounds, const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Both sides take their pixels from here, which keeps the pages equal. For c 1, z 2, y 10, x 15
// the sum is 2 + 2 + 6 + 60 + 6 = 76; sums above 255 wrap, so 600 becomes 88.
std::uint8_t Sample(std::int32_t c, std::int32_t z, std::int32_t y, std::int32_t x) {
    // Smooth structures with a little texture, as a stained specimen looks.
    return static_cast<std::uint8_t>((x / 7 + y / 5 + 3 * z + 60 * c + ((x * y) & 7)) & 0xFF);
}

class Session {
public:
    // The registry folder is redirected by the member before this body runs, and the services are
    // set on the class before the first root is made.
    explicit Session(const fs::path& folder)
        : m_registry("KYR_REGISTRY_DIR", (folder / "reg").c_str()) {
        SessionServices services;
        InstallSessionCommands(services);
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
        if (!m_root->CreateTemplates(false))
            fail("no session");
    }
    ~Session() {
        // Documents() returns a vector of its own, so messages handled while waiting cannot
        // disturb this loop. Running jobs get the chance to end before the root is released.
        for (CRecordingDocument* document : Documents())
            (void)Idle(*document);
        m_root = nullptr;
    }
    std::vector<CRecordingDocument*> Documents() {
        auto* set = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        return set ? set->GetDocuments() : std::vector<CRecordingDocument*>{};
    }
    // Polls as a client does that asks IsBusy in a loop, handling what the jobs post meanwhile.
    bool Idle(CRecordingDocument& document) {
        // The steady clock keeps the deadline right when the system time is changed.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kIdleWaitMs);
        while (document.IsOperationRunning()) {
            (void)m_app.host.queue.processPending();
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // The pause keeps the loop from taking a whole core from the jobs; it also means an
            // end is noticed at least one pause after the check that missed it.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        (void)m_app.host.queue.processPending();
        // The queue was handled once more after the operation ended, so messages posted between
        // the last pass and the end are done before the caller goes on.
        return true;
    }
    // The document behind a client's object.
    CRecordingDocument& DocumentOf(const ComPtr<IDispatch>& object) {
        // Finds the document by the identity of its automation object; the cast brings both sides
        // to the same interface pointer before they are compared.
        for (CRecordingDocument* document : Documents())
            if (static_cast<IDispatch*>(document->GetOleRecordingDocument().get()) == object.get())
                return *document;
        fail("no such document");
    }
    void Close(const ComPtr<IDispatch>& object) {
        // The document is looked up and left to finish before it is deleted. The caller's pointer
        // is not cleared here, and a second Close with it would find no document.
        CRecordingDocument& document = DocumentOf(object);
        (void)Idle(document);
        dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments())
            .DeleteDocument(document);
    }
    // A new document of the stack's size holding its pattern, as a client makes one.
    ComPtr<IDispatch> Made(const Stack& s) {
        // One time point; planes and channels come from the stack.
        ComPtr<IDispatch> object =
            m_root->MakeNewImageDocument(s.side, s.side, s.planes, 1, s.channels, 1, 0);
        if (!object)
            fail("no new document");
        CImageContainer& images = *DocumentOf(object).GetImageContainer();
        // One buffer of a line serves the whole stack, refilled before each write.
        std::vector<std::uint8_t> line(static_cast<std::size_t>(s.side));
        for (std::int32_t c = 0; c < s.channels; ++c)
            for (std::int32_t z = 0; z < s.planes; ++z)
                for (std::int32_t y = 0; y < s.side; ++y) {
                    for (std::int32_t x = 0; x < s.side; ++x)
                        line[static_cast<std::size_t>(x)] = Sample(c, z, y, x);
                    if (!images.WriteLine(c, 0, z, y, s.side, 1, line.data()))
                        fail("cannot fill the document");
                }
        return object;
    }
    std::int32_t Save(const ComPtr<IDispatch>& object, const std::string& database,
                      const std::string& name) {
        const auto id = platform::call<IRecordingDocument::SaveToDatabase>(object, database, name);
        // The id is read only after the call itself succeeded, and the wait comes last, so a timed
        // save covers the job as well as the call.
        if (!id.ok() || *id <= 0 || !Idle(DocumentOf(object)))
            fail("the save failed");
        return *id;
    }
    ComPtr<IDispatch> Open(const std::string& database, std::int32_t id) {
        ComPtr<IDispatch> object = m_root->OpenRecording(database, id);
        if (!object || !Idle(DocumentOf(object)))
            fail("the open failed");
        return object;
    }
    void Export(const ComPtr<IDispatch>& object, const std::string& file) {
        const auto done = platform::call<IRecordingDocument::Export>(
            object, kExportTiff16, file, std::int16_t{-1}, std::int16_t{0}, 0, 0, std::int16_t{0},
            0, 1, -1);
        if (!done.ok() || *done == 0 || !Idle(DocumentOf(object)))
            fail("the export failed");
    }

private:
    // Members are destroyed in reverse order, so the host and its queue outlast the registry
    // setting and the root.
    testing::RegisteredFakeHost m_app;
    testing::ScopedEnv m_registry;
    ComPtr<COstraSessionRoot> m_root;
};

void syncAndClose(TIFF* tif, const std::string& file) {
    // Closing comes first because libtiff may still write buffered data and the directory then.
    // The file is reopened just to get a descriptor for fsync.
    TIFFClose(tif);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        fail("cannot sync a libtiff file");
    ::close(fd);
}

void writePage(TIFF* tif, const Stack& s, std::int32_t c, std::int32_t z, int bits,
               std::vector<std::uint8_t>& row) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, s.side);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, s.side);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The whole page is a single strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, s.side);
    // A line of 1024 samples takes 1024 bytes at 8 bits and 2048 at 16 bits.
    const std::size_t bytes = static_cast<std::size_t>(s.side) * (bits / 8);
    row.resize(bytes);
    for (std::int32_t y = 0; y < s.side; ++y) {
        for (std::int32_t x = 0; x < s.side; ++x) {
            const std::uint8_t v = Sample(c, z, y, x);
            if (bits == 8) {
                row[static_cast<std::size_t>(x)] = v;
            } else {
                // Spreads the 8-bit value over 12 bits: 76 becomes 1216 and 255 becomes 4080.
                const std::uint16_t w = static_cast<std::uint16_t>(v << 4);
                // The row is a byte buffer, so the 16-bit value is copied in rather than stored
                // through a cast pointer.
                std::memcpy(row.data() + 2 * x, &w, 2);
            }
        }
        if (TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0) < 0)
            fail("libtiff cannot write");
    }
    // Ends this page; fields set afterwards belong to the next one, which is how one open file
    // takes the whole stack.
    TIFFWriteDirectory(tif);
}

// The pages of the stack as one multi-page file, synced once.
void libtiffWriteStack(const std::string& file, const Stack& s) {
    TIFF* tif = TIFFOpen(file.c_str(), "w");
    if (tif == nullptr)
        fail("libtiff cannot create");
    std::vector<std::uint8_t> row;
    for (std::int32_t c = 0; c < s.channels; ++c)
        for (std::int32_t z = 0; z < s.planes; ++z)
            writePage(tif, s, c, z, 8, row);
    syncAndClose(tif, file);
}

// The pages of the stack as 16-bit files of their own, each synced once.
void libtiffWriteSeries(const fs::path& folder, const Stack& s) {
    std::vector<std::uint8_t> row;
    for (std::int32_t c = 0; c < s.channels; ++c)
        for (std::int32_t z = 0; z < s.planes; ++z) {
            // Numbers run on across channels: with 64 planes, channel 1 and plane 5 give
            // page69.tif, so no two pages share a file.
            const std::string file =
                (folder / ("page" + std::to_string(c * s.planes + z) + ".tif")).string();
            TIFF* tif = TIFFOpen(file.c_str(), "w");
            if (tif == nullptr)
                fail("libtiff cannot create");
            writePage(tif, s, c, z, 16, row);
            syncAndClose(tif, file);
        }
}

// Every page of a file, read strip by strip.
void libtiffReadEveryPage(const std::string& file) {
    TIFF* tif = TIFFOpen(file.c_str(), "r");
    if (tif == nullptr)
        fail("libtiff cannot open");
    std::vector<std::uint8_t> strip;
    // TIFFOpen has already read the first directory, so the page is read before the next one is
    // asked for. The buffer is sized again for each page.
    do {
        strip.resize(static_cast<std::size_t>(TIFFStripSize(tif)));
        for (tstrip_t s = 0, n = TIFFNumberOfStrips(tif); s < n; ++s)
            if (TIFFReadEncodedStrip(tif, s, strip.data(), -1) < 0)
                fail("libtiff cannot read");
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
}

std::string imageFileOf(const fs::path& folder) {
    // The save puts the image file in a folder beside the database; the newest .kyr is ours.
    fs::path newest;
    fs::file_time_type when{};
    // Several saves leave several image files, so this must be called after the save that is meant
    // and before another. On equal times the later one found wins.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".kyr" &&
            (newest.empty() || entry.last_write_time() >= when)) {
            newest = entry.path();
            when = entry.last_write_time();
        }
    if (newest.empty())
        fail("no image file was saved");
    return newest.string();
}

// Takes seconds and prints milliseconds: 0.5 and 0.25 give 500.000, 250.000 and a ratio of 2.00.
// The goal is only printed here; main decides whether it is met.
void line(const char* what, double ours, double libtiff, double goal) {
    std::printf("%-22s ours %9.3f ms  libtiff %9.3f ms  ratio %5.2f  (goal %.0f x)\n", what,
                ours * 1e3, libtiff * 1e3, ours / libtiff, goal);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    // Text that is not a number gives 0 from atoi and is raised to one round, as are negative
    // counts.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // The process id keeps runs going on at the same time apart; a folder left under the same id
    // is cleared first.
    const fs::path folder = base / ("file-commands-benchmark-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "libtiff-series");
    fs::create_directories(folder / "series");
    // Without a handler libtiff prints no warnings, which would otherwise mix with the results and
    // cost time in the measured reads.
    TIFFSetWarningHandler(nullptr);
    bool met = true;
    {
        // The session ends with this block, before its folder is removed below.
        Session session(folder);
        const std::string database = (folder / "Images.mdb").string();
        if (!CreateEmptyUserDatabase(database.c_str()))
            fail("no database");

        const ComPtr<IDispatch> large = session.Made(kLarge);
        std::int32_t id = 0;
        int n = 0;
        // Each round saves under a new name, Stack0, Stack1 and so on. The id kept is that of the
        // last round, whichever round was fastest.
        const double save = bestSeconds(
            rounds, [&] { id = session.Save(large, database, "Stack" + std::to_string(n++)); });
        const std::string libtiffStack = (folder / "libtiff-stack.tif").string();
        const double libtiffSave =
            bestSeconds(rounds, [&] { libtiffWriteStack(libtiffStack, kLarge); });
        // Taken before the small stack is saved, while the newest image file is still the large
        // one's.
        const std::string stackFile = imageFileOf(folder);
        // Each round's document is closed outside the time, before the next round.
        ComPtr<IDispatch> opened;
        const auto openLarge = [&] {
            if (opened)
                session.Close(opened);
            opened = session.Open(database, id);
        };
        const double open = bestSeconds(rounds, openLarge);
        session.Close(opened);
        // The small open below tests this pointer to see whether a document remains to be closed,
        // so it must not keep the deleted one.
        opened = nullptr;
        const double libtiffOpen = bestSeconds(rounds, [&] { libtiffReadEveryPage(stackFile); });
        const double exported = bestSeconds(
            rounds, [&] { session.Export(large, (folder / "series" / "page.tif").string()); });
        const double libtiffExport =
            bestSeconds(rounds, [&] { libtiffWriteSeries(folder / "libtiff-series", kLarge); });
        session.Close(large);

        const ComPtr<IDispatch> small = session.Made(kSmall);
        // Saved once and not timed; it provides the record to open and the file that libtiff
        // reads.
        const std::int32_t smallId = session.Save(small, database, "Small");
        session.Close(small);
        const std::string smallFile = imageFileOf(folder);
        const double smallOpen = bestSeconds(rounds, [&] {
            if (opened)
                session.Close(opened);
            opened = session.Open(database, smallId);
        });
        session.Close(opened);
        const double libtiffSmall = bestSeconds(rounds, [&] { libtiffReadEveryPage(smallFile); });

        std::printf("2 x 8-bit, 1024 x 1024 x 64 planes: 128 MB; small: 2 x 512 x 512 x 2\n");
        line("SaveToDatabase", save, libtiffSave, 2);
        line("OpenRecording", open, libtiffOpen, 2);
        line("Export 16-bit series", exported, libtiffExport, 2);
        line("OpenRecording 1 MB", smallOpen, libtiffSmall, 10);
        // The factors repeat the goals printed above, so a changed goal has to be changed in both
        // places.
        met = save <= 2 * libtiffSave && open <= 2 * libtiffOpen && exported <= 2 * libtiffExport &&
              smallOpen <= 10 * libtiffSmall;
    }
    fs::remove_all(folder);
    if (!met)
        std::printf("a goal is not met\n");
    // A missed goal and a failed step both give exit code 1; the printed text tells them apart.
    return met ? 0 : 1;
}
