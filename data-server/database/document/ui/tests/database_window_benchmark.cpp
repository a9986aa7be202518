// How long a database window of 10,000 records takes, beside plain work on the same database in
// the same run:
//  - opening it with the table view current (open, requery with the position restored, the fill
//    of every row, the first paint), beside a plain SQLite query that steps the 10,000 rows and
//    reads the same columns, the recording information block included (goal: within 5 x);
//  - a requery that keeps the last record current, beside one that keeps the first (goal:
//    within 1.2 x: the position is found in one pass);
//  - switching to the gallery and painting its first page, beside reading and decoding the
//    thumbnails of that page from the database alone.
// Best of the rounds, wall clock. The records are copies of one saved recording with its
// information block and thumbnail.
//   database_window_benchmark [folder] [records] [rounds]
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/database/document/database_document.h>
#include <data-server/database/document/database_session.h>
#include <data-server/database/document/ui/database_frame_window.h>
#include <data-server/database/document/ui/database_gallery_view.h>
#include <data-server/database/document/ui/database_list_view.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/database/image-database/thumbnail_column.h>
#include <data-server/files/transfer/recording_transfer.h>
#include <data-server/options/options_store.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <platform/ui/application.h>

#include <sqlite3.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace ostra;

namespace {

namespace fs = std::filesystem;

// Ends the program with exit code 1, so callers go on without handling the failure. The locals of
// main are not destroyed on this way out.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "database_window_benchmark: %s\n", what.c_str());
    std::exit(1);
}

// Other work on the machine can only make a round longer, so the shortest one is nearest to the
// real cost. With no rounds the result stays at 1e300 and run is never called.
double bestSeconds(int rounds, const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        // The steady clock does not jump when the system time is set during a round.
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// A session that gives the options and nothing else.
class BenchSession final : public IDatabaseSession {
public:
    CRecordingTransferList& RecordClipboard() override { return clipboard; }
    bool PasteRecords(const char*) override { return false; }
    bool TransferRecords(const char*, const char*, std::span<const std::int32_t>, bool) override {
        return false;
    }
    void RefreshDatabaseDocuments(const char*) override {}
    bool LoadRecording(const char*, std::int32_t, bool) override { return false; }
    bool ReuseParameters(const char*, std::int32_t) override { return false; }
    std::int32_t FormInitialRecord() override { return 0; }
    // Makes the table the first view, so that the time for opening includes filling the list.
    std::int32_t StartView() override { return 1; } // the table
    IProgramOptions* Options() override { return options; }

    CRecordingTransferList clipboard;
    // Not owned; main sets it before a document is attached, and the options outlive the session.
    IProgramOptions* options = nullptr;
};

// A 128 x 128 24-bit bitmap file of a soft pattern.
std::vector<std::uint8_t> ThumbnailBitmap() {
    QImage image(128, 128, QImage::Format_RGB888);
    // The largest values are 2 x 127 and 127 + 127, both 254, so at this size the masks cut
    // nothing off.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            image.setPixel(x, y, qRgb((x * 2) & 0xFF, (y * 2) & 0xFF, (x + y) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

// Runs statements that return no rows to the caller. An error ends the program, so an open
// transaction needs no handling here.
void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, because the text belongs to SQLite and is freed on the next line.
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        fail(sql + ": " + message);
    }
}

// One saved recording with its information block and thumbnail, copied to `records` rows.
void MakeDatabase(const std::string& path, int records) {
    // Saves one recording through the program's own code, then multiplies its row directly in SQL,
    // which is much quicker than saving each one.
    if (!CreateEmptyUserDatabase(path.c_str()))
        fail("cannot create " + path);
    const fs::path image = fs::path(path).parent_path() / "IMAGES" / "cells.kyr";
    fs::create_directories(image.parent_path());
    // The recording names this file as its image, so it exists, but its content is only filler.
    // The temporary stream closes it at the end of the statement.
    std::ofstream(image, std::ios::binary) << std::string(4096, 'k');
    auto recording = platform::makeCom<COleRecording>();
    using test_support::Put;
    Put(recording.get(), "ScanMode", platform::Variant("Plane"));
    Put(recording.get(), "SamplesPerLine", platform::Variant(512));
    Put(recording.get(), "LinesPerPlane", platform::Variant(512));
    test_support::AddScanTrack(*recording);
    (void)recording->m_name.Assign("Cells");
    (void)recording->m_sampleData.Assign("%DatabasePath%\\IMAGES\\cells.kyr");
    if (!SaveToImageDatabase(*recording, path.c_str(), ThumbnailBitmap(), false))
        fail("cannot save the recording");
    recording->Disconnect();

    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        fail("cannot open " + path);
    std::string columns;
    sqlite3_stmt* info = nullptr;
    // The columns are read from the table itself, so the copy follows the table when columns are
    // added. Field 1 of each result row is the column's name.
    sqlite3_prepare_v2(db, "PRAGMA table_info([Recordings])", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        // The key is left out, so that SQLite gives each copy an id of its own instead of refusing
        // a second 1.
        if (name != "IDRecording")
            columns += (columns.empty() ? "[" : ", [") + name + "]";
    }
    sqlite3_finalize(info);
    // The condition keeps the source at one row. Without it each pass would copy all the rows so
    // far and double the table.
    std::string copy = "INSERT INTO [Recordings] (";
    copy += columns;
    copy += ") SELECT ";
    copy += columns;
    copy += " FROM [Recordings] WHERE [IDRecording] = 1";
    // One transaction around all the copies; otherwise SQLite would commit each of them
    // separately, which takes far longer.
    Exec(db, "BEGIN");
    // Starts at 1 because the saved recording is the first row: 10,000 records need 9,999 copies.
    for (int i = 1; i < records; ++i)
        Exec(db, copy);
    Exec(db, "UPDATE [Recordings] SET [RecordingName] = 'Cells ' || [IDRecording]");
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// The plain query: every row's columns the list reads, the block's bytes touched.
std::uint64_t PlainQuery(const std::string& path) {
    // The measure for opening the window: SQLite alone, with no document or view. The sum is
    // returned so that reading the values has a visible result and cannot be left out as unused.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        fail("cannot open " + path);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT [IDRecording], [RecordingName], [Description], [Notes], [User], "
                       "[SampleData], [FastViewInformation] FROM [Recordings] ORDER BY "
                       "[IDRecording]",
                       -1, &rows, nullptr);
    std::uint64_t sum = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        sum += std::uint64_t(sqlite3_column_int(rows, 0));
        // A null column gives a null pointer and is skipped; an empty text adds 0 from its closing
        // zero byte.
        for (int c = 1; c <= 5; ++c)
            if (const unsigned char* text = sqlite3_column_text(rows, c))
                sum += text[0];
        // The pointer is valid only until the next step, so the bytes are used at once. A null or
        // empty block has the length 0 and the loop does not run.
        const auto* block = static_cast<const std::uint8_t*>(sqlite3_column_blob(rows, 6));
        for (int i = 0, n = sqlite3_column_bytes(rows, 6); i < n; ++i)
            sum += block[i];
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return sum;
}

// Takes seconds and prints milliseconds: 0.050 beside 0.0125 gives 50.0 ms, 12.5 ms and a ratio of
// 4.00. The goal is printed for comparison only; missing it does not change the exit code.
void Print(const char* what, double seconds, const char* baseline, double base, double goal) {
    std::printf("%-44s %9.1f ms  %-34s %9.1f ms  ratio %5.2f (goal %.1f)\n", what, seconds * 1e3,
                baseline, base * 1e3, seconds / base, goal);
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before the application is built, as Qt chooses its platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "dbbench";
    const int records = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    // Removes the whole folder with all it holds, also when it was named on the command line, so
    // it must be one that holds nothing else.
    fs::remove_all(folder);
    fs::create_directories(folder / "program");
    ::setenv("KYR_HOME", (folder / "program").c_str(), 1);
    ::setenv("KYR_REGISTRY_DIR", (folder / "registry").c_str(), 1);
    // Qt is told of one argument, the program's name, and does not see the folder and the numbers
    // meant for the benchmark.
    int qtArgc = 1;
    platform::Application app(qtArgc, argv);
    ostra::testing::RegisteredFakeHost errors;
    COptionsStore options;
    BenchSession session;
    session.options = &options;

    const std::string path = (folder / "Cells.mdb").string();
    MakeDatabase(path, records);

    // Being volatile, it has to be written each time, so the measured work keeps a use for its
    // result.
    volatile std::uint64_t sink = 0;
    const double query = bestSeconds(rounds, [&] { sink = sink + PlainQuery(path); });

    CDatabaseFrameWindow* frame = nullptr;
    std::unique_ptr<CDatabaseDocument> document;
    // The phases of the best open: the document, the window, the session (the table view
    // filled as it shows), the first paint.
    double phases[4] = {1e300, 0, 0, 0};
    const double open = bestSeconds(rounds, [&] {
        // The window goes before the document it was built on. From the second round on this
        // cleaning up counts in the round's time but not in the phases, which begin at at[0].
        delete frame;
        document.reset();
        double at[5];
        const auto now = [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
        at[0] = now();
        document = std::make_unique<CDatabaseDocument>();
        if (!document->OnOpenDocument(path.c_str()))
            fail("cannot open the database");
        at[1] = now();
        frame = OpenDatabaseFrame(*document, nullptr, {});
        if (!frame)
            fail("no window");
        at[2] = now();
        document->AttachToSession(&session);
        at[3] = now();
        (void)frame->ListView()->grab();
        at[4] = now();
        // Keeps the four parts of one and the same round, the one with the smallest sum, rather
        // than the best of each part. The first phase starts at 1e300, so the first round is
        // always taken.
        if (at[4] - at[0] < phases[0] + phases[1] + phases[2] + phases[3])
            for (int i = 0; i < 4; ++i)
                phases[i] = at[i + 1] - at[i];
    });
    // A list with rows missing would make the time for opening worthless.
    if (frame->ListView()->Table().DataRowCount() != records)
        fail("the list holds " + std::to_string(frame->ListView()->Table().DataRowCount()));

    // A document with neither window nor session, so that only the requery itself is measured.
    CDatabaseDocument plain;
    if (!plain.OnOpenDocument(path.c_str()))
        fail("cannot open the database again");
    const std::int32_t firstId = plain.GetRecordIdAt(0);
    const std::int32_t lastId = plain.GetRecordIdAt(records - 1);
    const double keepFirst = bestSeconds(rounds * 2, [&] { (void)plain.Requery(firstId); });
    const double keepLast = bestSeconds(rounds * 2, [&] { (void)plain.Requery(lastId); });
    // The rounds that keep the last record ran last, so that record must still be current.
    if (plain.GetCurrentId() != lastId)
        fail("the requery lost the last record");

    // The gallery's first show in a window just opened.
    double gallery = 1e300;
    // Only the first show of a window costs the full work, so each round opens a new one. The
    // opening lies outside the timed part.
    for (int round = 0; round < rounds; ++round) {
        delete frame;
        document = std::make_unique<CDatabaseDocument>();
        if (!document->OnOpenDocument(path.c_str()))
            fail("cannot open the database");
        frame = OpenDatabaseFrame(*document, nullptr, {});
        document->AttachToSession(&session);
        gallery = std::min(gallery, bestSeconds(1, [&] {
                               (void)document->OnCommand(DatabaseCommand::kGallery);
                               (void)frame->GalleryView()->grab();
                           }));
    }
    const double thumbnails = bestSeconds(rounds, [&] {
        // Reads the ids 1 to 12, so the database needs at least 12 records.
        for (std::int32_t i = 1; i <= 12; ++i) {
            const auto bmp = ReadThumbnailFromDatabase(path.c_str(), i);
            if (!bmp)
                fail("no thumbnail");
            const QImage picture = QImage::fromData(bmp->data(), int(bmp->size()), "BMP");
            sink = sink + std::uint64_t(picture.width());
        }
    });

    std::printf("%d records, best of %d rounds\n", records, rounds);
    Print("open with the table view current", open, "plain SQLite query", query, 5.0);
    std::printf("  of which: document %.1f ms, window %.1f ms, session and fill %.1f ms, "
                "paint %.1f ms\n",
                phases[0] * 1e3, phases[1] * 1e3, phases[2] * 1e3, phases[3] * 1e3);
    Print("requery keeping the last record", keepLast, "requery keeping the first", keepFirst, 1.2);
    Print("switch to the gallery and its first paint", gallery, "12 thumbnails read and decoded",
          thumbnails, 2.0);
    // Deleted by hand while the document and the application still exist; both are destroyed when
    // main returns.
    delete frame;
    return 0;
}
