// fcs_model_benchmark [beam paths] [rounds]: loads every beam path of a method database through
// CFcsBeamPath::MoveTo (the record, then its four detail tables) and, in the same run, reads the
// same rows and columns with plain prepared SQLite statements; prints the time per beam path of
// each and their ratio. The goal: MoveTo costs at most three times the plain reads.
//
// Then the correlation data: the average of 10 repeats of a 256-point curve read through the
// container beside a memcpy of the same 10 x 256 x 2 doubles (goal: at most 4 times), and a
// cached LocateCorrelation beside a plain vector index (goal: at most 20 times).
//
// Then the key tree of 10 positions x 3 repeats x 2 correlations of 256 points: written as
// text beside snprintf of the same numbers into one buffer (goal: at most 2 times), written in
// the binary form beside a memcpy of the doubles (goal: at most 3 times), and read from text
// beside strtod over the same text (goal: at most 3 times). Reading makes the data set's
// shared mappings, files in the mapping folder: where that folder is on a disk (no
// XDG_RUNTIME_DIR), making them costs what the disk is busy with, which the line below the
// read shows.
//
// Then one poll tick of a correlation measurement with 16 newly finished points beside a tick
// with none, against the same in-process controller, in alternating batches (goal: at most 2
// times).
//
// Then the marks of a 96-position carrier over an image window: BuildMarks as circles through a
// view that maps stage to pixels at once, beside the same 96 numbered circles added to an
// overlay model directly after emptying it (goal: at most 2 times).
//
// The plain reads go the way a move goes: one beam path at a time, its record by its row, then
// its detail rows, inside one read transaction per beam path (BEGIN ... COMMIT, as the model
// takes one per move), so that both pay the file's lock alike and the ratio is the layers' own
// cost. For comparison it also prints one scan of every beam path whose open statement holds
// the lock for the whole round, which no move by index can do.
#include <data-server/core/property_archive.h>
#include <data-server/correlation/control/fcs_kyr_positions.h>
#include <data-server/correlation/jobs/measure/fcs_measure_operation.h>
#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_key_tree.h>
#include <data-server/correlation/model/fcs_sample_carrier.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <platform/database/database.h>
#include <platform/database/schema_registry.h>
#include <platform/mapping/named_mapping.h>

#include <linux/magic.h>
#include <sqlite3.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kDetailQueries[] = {
    "SELECT * FROM [FcsDetectors] WHERE [IDBeamPath] = ? ORDER BY [IDDetector]",
    "SELECT * FROM [FcsAttenuators] WHERE [IDBeamPath] = ? ORDER BY [IDAttenuator]",
    "SELECT * FROM [FcsBeamSplitters] WHERE [IDBeamPath] = ? ORDER BY [IDBeamSplitter]",
    "SELECT * FROM [FcsCollimators] WHERE [IDBeamPath] = ? ORDER BY [IDCollimator]",
};

bool MakeDatabase(const std::string& path, int beamPaths) {
    if (!platform::createDatabaseFromSchema(path, ostra::kFcsMethodDatabaseSchema))
        return false;
    auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
    if (!db || !db->beginTransaction())
        return false;
    for (int i = 0; i < beamPaths; ++i) {
        const std::string name = "Beam path " + std::to_string(i);
        if (!db->execute("INSERT INTO [FcsBeamPath] VALUES (?, ?)",
                         {name, platform::Value::date(36378.5 + i)}))
            return false;
        for (int d = 0; d < 2; ++d)
            if (!db->execute("INSERT INTO [FcsDetectors] ([IDBeamPath], [DetectorName], "
                             "[DetectorPinholeName], [DetectorPinholeDiameter], "
                             "[DetectorPinholePositionX], [DetectorPinholePositionY], "
                             "[DetectorPinholePositionZ], [DetectorFilterSet], "
                             "[DetectorFilterName]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {name, "Ch " + std::to_string(d + 1), d ? "FCS_PH2" : "FCS_PH1", 40e-6,
                              248.0 + d, 250.0, 102.0, d ? "FCS_EF2" : "FCS_EF1", "BP 505-550"}))
                return false;
    }
    return db->commitTransaction().ok();
}

// What the plain reads keep of a row, so that the compiler keeps the reads.
struct Sink {
    double numbers = 0;
    std::size_t characters = 0;
    void Column(sqlite3_stmt* statement, int column) {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            numbers += sqlite3_column_double(statement, column);
            break;
        case SQLITE_TEXT:
            characters +=
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)))
                    .size();
            break;
        default:
            break;
        }
    }
};

double PlainSeconds(const std::string& path, int rounds, Sink& sink) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    const auto prepare = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        (void)sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    };
    std::vector<sqlite3_int64> rows;
    sqlite3_stmt* keys = prepare("SELECT rowid FROM [FcsBeamPath] ORDER BY rowid");
    while (sqlite3_step(keys) == SQLITE_ROW)
        rows.push_back(sqlite3_column_int64(keys, 0));
    sqlite3_finalize(keys);
    sqlite3_stmt* begin = prepare("BEGIN");
    sqlite3_stmt* commit = prepare("COMMIT");
    sqlite3_stmt* record = prepare("SELECT * FROM [FcsBeamPath] WHERE rowid = ?");
    std::vector<sqlite3_stmt*> details;
    for (const char* sql : kDetailQueries)
        details.push_back(prepare(sql));
    const auto run = [](sqlite3_stmt* statement) {
        (void)sqlite3_step(statement);
        sqlite3_reset(statement);
    };
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (const sqlite3_int64 row : rows) {
            run(begin);
            sqlite3_bind_int64(record, 1, row);
            if (sqlite3_step(record) != SQLITE_ROW)
                return -1;
            sink.Column(record, 0);
            sink.Column(record, 1);
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(record, 0));
            sqlite3_reset(record);
            for (sqlite3_stmt* statement : details) {
                sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(statement) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(statement); ++c)
                        sink.Column(statement, c);
                sqlite3_reset(statement);
            }
            run(commit);
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (sqlite3_stmt* statement : details)
        sqlite3_finalize(statement);
    sqlite3_finalize(record);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_close(db);
    return seconds;
}

double ScanSeconds(const std::string& path, int rounds, Sink& sink) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_stmt* paths = nullptr;
    (void)sqlite3_prepare_v2(db, "SELECT * FROM [FcsBeamPath]", -1, &paths, nullptr);
    std::vector<sqlite3_stmt*> details;
    for (const char* sql : kDetailQueries) {
        sqlite3_stmt* statement = nullptr;
        (void)sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        details.push_back(statement);
    }
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        sqlite3_reset(paths);
        while (sqlite3_step(paths) == SQLITE_ROW) {
            sink.Column(paths, 1);
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(paths, 0));
            for (sqlite3_stmt* statement : details) {
                sqlite3_reset(statement);
                sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(statement) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(statement); ++c)
                        sink.Column(statement, c);
            }
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_finalize(paths);
    for (sqlite3_stmt* statement : details)
        sqlite3_finalize(statement);
    sqlite3_close(db);
    return seconds;
}

double MoveToSeconds(const std::string& path, int beamPaths, int rounds, Sink& sink) {
    ostra::CDaoRecordAccess source;
    if (!source.OpenDatabase(path.c_str(), true))
        return -1;
    auto beamPath = platform::makeCom<ostra::CFcsBeamPath>();
    if (!beamPath->Open(source))
        return -1;
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round)
        for (int i = 0; i < beamPaths; ++i) {
            if (!beamPath->MoveTo(i))
                return -1;
            sink.numbers += beamPath->HeldPinholeAdjustment();
            sink.characters += static_cast<std::size_t>(beamPath->Detectors().GetCount());
        }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Best of three of `body` run `rounds` times, in seconds per round.
template <class Body>
double SecondsPerRound(int rounds, Body body) {
    double best = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
        const auto start = Clock::now();
        for (int round = 0; round < rounds; ++round)
            body(round);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best / rounds;
}

int CorrelationDataBenchmark() {
    constexpr std::int32_t kRepeats = 10, kLength = 256;
    auto* container = new ostra::CFcsDataContainer;
    if (!container->AddDataSet(1, 1, kRepeats, 1, 1) ||
        !container->AllocateBuffers(0, kLength, -1, -1, -1)) {
        std::fprintf(stderr, "could not make the correlation data set\n");
        container->Release();
        return 1;
    }
    std::vector<double> curve(kLength), times(kLength);
    for (std::int32_t i = 0; i < kLength; ++i) {
        curve[i] = 1.0 + 1.0 / (i + 1);
        times[i] = 1e-7 * (i + 1);
    }
    for (std::int32_t r = 0; r < kRepeats; ++r)
        container->SetCorrelationArray(0, 0, 0, r, 0, times.data(), curve.data(), kLength);

    double checksum = 0;
    std::vector<double> values, averageTimes;
    const int rounds = 20000;
    const double average = SecondsPerRound(rounds, [&](int) {
        container->GetCurve(ostra::FcsCurveKind::Correlation, 0, -1, 0, values, averageTimes);
        checksum += values[7];
    });
    std::vector<double> source(std::size_t{kRepeats} * kLength * 2, 1.5), target(source.size());
    const double copy = SecondsPerRound(rounds, [&](int round) {
        source[round % source.size()] = round;
        std::memcpy(target.data(), source.data(), source.size() * sizeof(double));
        checksum += target[7];
    });

    // Many curves, each located once before the timing so that every lookup is cached.
    constexpr std::int32_t kCurves = 4096;
    container->AddDataSet(16, 4, 1, kCurves / 64, 2);
    const std::int32_t total = container->GetTotalNumberCorrelations();
    std::int32_t p, k, c;
    for (std::int32_t gi = 0; gi < total; ++gi)
        container->LocateCorrelation(gi, p, k, c);
    std::vector<std::int32_t> plain(static_cast<std::size_t>(total));
    for (std::int32_t gi = 0; gi < total; ++gi)
        plain[gi] = gi % 7;
    const int lookups = 200;
    const double located = SecondsPerRound(lookups, [&](int) {
        for (std::int32_t gi = 0; gi < total; ++gi)
            checksum += container->LocateCorrelation(gi, p, k, c) ? c : 0;
    });
    const double indexed = SecondsPerRound(lookups, [&](int round) {
        plain[round % total] += 1;
        for (std::int32_t gi = 0; gi < total; ++gi)
            checksum += plain[gi];
    });
    container->Release();

    std::printf("correlation data (checksum %.0f)\n", checksum);
    std::printf("  average of %d repeats x %d points: %8.3f us, memcpy of the same: %8.3f us, "
                "ratio %.2f (goal <= 4)\n",
                kRepeats, kLength, average * 1e6, copy * 1e6, average / copy);
    std::printf("  cached LocateCorrelation: %8.2f ns, plain vector index: %8.2f ns, "
                "ratio %.2f (goal <= 20)\n",
                located / total * 1e9, indexed / total * 1e9, located / indexed);
    return 0;
}

// The tree's text of the container, in the archive's own form.
ostra::CArchiveBytes TreeBytes(ostra::CFcsDataContainer& container, bool text) {
    ostra::CPropertyArchive archive;
    archive.SetTextMode(text);
    archive.SetStoring();
    ostra::FcsSaveFlags curvesOnly{false, false, false, true};
    ostra::CFcsKeyTree tree(archive, "benchmark", nullptr, curvesOnly);
    if (!tree.ExchangeAll(container))
        return {};
    return archive.TakeBuffer();
}

int KeyTreeBenchmark() {
    constexpr std::int32_t kPositions = 10, kRepeats = 3, kCorrelations = 2, kLength = 256;
    auto* container = new ostra::CFcsDataContainer;
    if (!container->AddDataSet(kPositions, 1, kRepeats, kCorrelations, 2) ||
        !container->AllocateBuffers(0, kLength, 0, 0, 0)) {
        std::fprintf(stderr, "could not make the correlation data set\n");
        container->Release();
        return 1;
    }
    std::vector<double> curve(kLength), lags(kLength);
    for (std::int32_t i = 0; i < kLength; ++i) {
        curve[i] = 1.0 + 1.0 / (i + 1);
        lags[i] = 1e-7 * (i + 1) * (i + 1);
    }
    for (std::int32_t p = 0; p < kPositions; ++p)
        for (std::int32_t r = 0; r < kRepeats; ++r)
            for (std::int32_t c = 0; c < kCorrelations; ++c)
                container->SetCorrelationArray(0, p, 0, r, c, lags.data(), curve.data(), kLength);
    const std::size_t points = std::size_t{kPositions} * kRepeats * kCorrelations * kLength;
    double checksum = 0;
    const int rounds = 20;

    const double textWrite = SecondsPerRound(
        rounds, [&](int) { checksum += double(TreeBytes(*container, true).size()); });
    std::vector<char> formatted(points * 40);
    std::size_t formattedSize = 0;
    const double printed = SecondsPerRound(rounds, [&](int round) {
        std::size_t at = 0;
        for (std::size_t i = 0; i < points; ++i)
            at += std::size_t(std::snprintf(formatted.data() + at, formatted.size() - at,
                                            "\t\t\t\t%.3lf \t%.7lf \t\r\n",
                                            lags[i % kLength] * 1e5 + round, curve[i % kLength]));
        formattedSize = at;
        checksum += double(at);
    });
    const double binaryWrite = SecondsPerRound(
        rounds, [&](int) { checksum += double(TreeBytes(*container, false).size()); });
    std::vector<double> source(points * 2, 1.5), target(source.size());
    const double copied = SecondsPerRound(rounds, [&](int round) {
        source[std::size_t(round) % source.size()] = round;
        std::memcpy(target.data(), source.data(), source.size() * sizeof(double));
        checksum += target[7];
    });
    const ostra::CArchiveBytes text = TreeBytes(*container, true);
    const double textRead = SecondsPerRound(rounds, [&](int) {
        auto* read = new ostra::CFcsDataContainer;
        ostra::CPropertyArchive archive;
        archive.SetTextMode(true);
        archive.AttachCopy(text.data(), text.size());
        archive.SetLoading();
        ostra::CFcsKeyTree tree(archive, "benchmark", nullptr, {}, text.size());
        checksum += tree.ExchangeAll(*read) ? 1 : 0;
        read->Release();
    });
    // What reading spends on the data set itself: its shared mappings, made for the shape read.
    const double mapped = SecondsPerRound(rounds, [&](int) {
        auto* made = new ostra::CFcsDataContainer;
        checksum += made->AddDataSet(kPositions, 1, kRepeats, kCorrelations, 2) &&
                            made->AllocateBuffers(0, kLength, 0, 0, 0)
                        ? 1
                        : 0;
        made->Release();
    });
    formatted[formattedSize] = '\0';
    const double parsed = SecondsPerRound(rounds, [&](int) {
        const char* at = formatted.data();
        char* end = nullptr;
        for (std::size_t i = 0; i < points * 2; ++i, at = end)
            checksum += std::strtod(at, &end);
    });
    container->Release();

    std::printf("key tree of %d positions x %d repeats x %d correlations of %d points "
                "(checksum %.0f)\n",
                kPositions, kRepeats, kCorrelations, kLength, checksum);
    std::printf("  text write: %8.2f ms, snprintf of the numbers: %8.2f ms, ratio %.2f "
                "(goal <= 2)\n",
                textWrite * 1e3, printed * 1e3, textWrite / printed);
    std::printf("  binary write: %8.3f ms, memcpy of the doubles: %8.3f ms, ratio %.2f "
                "(goal <= 3)\n",
                binaryWrite * 1e3, copied * 1e3, binaryWrite / copied);
    std::printf("  text read: %8.2f ms, strtod of the numbers: %8.2f ms, ratio %.2f "
                "(goal <= 3)\n",
                textRead * 1e3, parsed * 1e3, textRead / parsed);
    std::printf("    of which making the data set and its shared mappings: %8.2f ms "
                "(ratio without it %.2f)\n",
                mapped * 1e3, (textRead - mapped) / parsed);
    const auto mappings = platform::NamedMapping::folder();
    struct statfs folder {};
    const bool inMemory =
        mappings && ::statfs(mappings->c_str(), &folder) == 0 && folder.f_type == TMPFS_MAGIC;
    std::printf("    the mappings are files in %s (%s)\n",
                mappings ? mappings->c_str() : "no folder", inMemory ? "in memory" : "on a disk");
    return 0;
}

// ---- one poll tick of a measurement --------------------------------------------------------

// Answers at once; its repeat counter moves by `step` points on every progress query.
class TickController final : public ostra::IFcsMeasurePollController {
public:
    bool IsMeasureRunning() override { return true; }
    std::int32_t GetMeasureState() override { return 0; }
    double GetMeasureProgress(std::int32_t& position, std::int32_t& repeat) override {
        position = 0;
        m_repeat += step;
        repeat = m_repeat;
        return 0.5;
    }
    void ActualizeBuffers() override {}
    void StopMeasure() override {}
    double GetTimeLeft() override { return 3725.0; }
    std::int32_t step = 0;

private:
    std::int32_t m_repeat = 0;
};

class TickPoints final : public ostra::IFcsMeasurePoints {
public:
    bool SetPointState(const ostra::FcsItem&, std::int32_t state) override {
        states += state;
        return true;
    }
    bool SetPointMeasureDate(const ostra::FcsItem&) override { return true; }
    long states = 0;
};

// Takes each item as the evaluation's queue does, which its thread empties as it goes: the
// items of one tick in a buffer used again (a buffer growing over the whole run would add the
// kernel's first touch of its pages to the ticks).
class TickEvaluation final : public ostra::IFcsMeasureEvaluation {
public:
    bool Enqueue(const ostra::FcsItem& item) override {
        items[taken++ % items.size()] = item;
        return true;
    }
    void SetInputComplete() override {}
    std::array<ostra::FcsItem, 64> items{};
    std::size_t taken = 0;
};

class TickViews final : public ostra::IFcsMeasureViews {
public:
    void NotifyActiveView(ostra::CFcsOperation*) override {}
    void PostScanStopped() override {}
};

// A measurement whose every tick finishes `step` points, prepared for `ticks` ticks in all.
class TickRun {
public:
    TickRun(std::int32_t step, int ticks) : m_operation(new ostra::CFcsMeasureOperation) {
        auto controller = std::make_shared<TickController>();
        controller->step = step;
        m_prepared = m_operation->Prepare({controller, std::make_shared<TickPoints>(),
                                           std::make_shared<TickEvaluation>(),
                                           std::make_shared<TickViews>()},
                                          {1, 1, step * ticks + 1, 1, 0});
    }
    ~TickRun() { m_operation->Release(); }
    TickRun(const TickRun&) = delete;
    TickRun& operator=(const TickRun&) = delete;

    bool Prepared() const { return m_prepared; }
    // Seconds per tick over the next `ticks` ticks. The views take the started items between
    // ticks: not part of the tick.
    double Batch(int ticks) {
        ostra::FcsItem drained;
        double seconds = 0;
        for (int t = 0; t < ticks; ++t) {
            const auto start = std::chrono::steady_clock::now();
            if (!m_operation->Tick())
                return -1;
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            while (m_operation->Items().Pop(drained)) {
            }
        }
        return seconds / ticks;
    }

private:
    ostra::CFcsMeasureOperation* m_operation;
    bool m_prepared = false;
};

// The two kinds of tick in alternating batches, each figure the best batch's: a batch that the
// machine's other work interrupted counts for neither.
void MeasureTickBenchmark() {
    constexpr int kBatches = 40;
    constexpr int kBatch = 500;
    constexpr std::int32_t kFinished = 16;
    TickRun none(0, kBatches * kBatch);
    TickRun sixteen(kFinished, kBatches * kBatch);
    if (!none.Prepared() || !sixteen.Prepared()) {
        std::printf("measurement poll tick: the measurement could not be prepared\n");
        return;
    }
    double noneSeconds = 1e300;
    double sixteenSeconds = 1e300;
    for (int b = 0; b < kBatches; ++b) {
        noneSeconds = std::min(noneSeconds, none.Batch(kBatch));
        sixteenSeconds = std::min(sixteenSeconds, sixteen.Batch(kBatch));
    }
    std::printf("measurement poll tick\n");
    std::printf(
        "  with %d finished points: %8.3f us, with none: %8.3f us, ratio %.2f (goal <= 2)\n",
        kFinished, sixteenSeconds * 1e6, noneSeconds * 1e6, sixteenSeconds / noneSeconds);
}

// ---- the marks of the positions over an image ------------------------------------------------

// Maps a stage position to pixels at once: one pixel per micrometre.
class InstantView final : public ostra::CFcsPositionPipe {
public:
    bool ConvertPositionToImage(std::int32_t& sample, std::int32_t& line, double& spacing, double x,
                                double y, double) override {
        sample = static_cast<std::int32_t>(x * 1e6);
        line = static_cast<std::int32_t>(y * 1e6);
        spacing = 1e-7;
        return true;
    }
};

class NoPeers final : public ostra::IFcsCarrierNavigator {
public:
    ostra::CFcsSampleCarrier* GetCarrierInUse(std::int32_t) override { return nullptr; }
};

void MarksBenchmark() {
    constexpr std::int32_t kPositions = 96;
    NoPeers peers;
    auto carrier = platform::makeCom<ostra::CFcsSampleCarrier>();
    carrier->SetNavigator(&peers);
    carrier->PutNumberSamplePositions(kPositions);
    for (std::int32_t i = 0; i < kPositions; ++i) {
        carrier->PutSamplePosition(i, ostra::CFcsSampleCarrier::Axis::X, 1e-4 * (i % 12 + 1));
        carrier->PutSamplePosition(i, ostra::CFcsSampleCarrier::Axis::Y, 1e-4 * (i / 12 + 1));
    }
    InstantView view;
    ostra::CFcsKyrPositions positions(ostra::CFcsKyrPositions::Context{
        [&] { return carrier.get(); },
        [] {
            return ostra::KyrMarkerOptions{ostra::KyrMarkerOptions::kCircle, 6e-7};
        },
        [] { return false; }});
    positions.SetSecond(&view);
    constexpr int kRounds = 2000;
    double checksum = 0;
    const double built = SecondsPerRound(kRounds, [&](int) {
        checksum += positions.BuildMarks(false) ? positions.Marks()->GetNumberElements() : 0;
    });
    auto direct =
        platform::ComPtr<ostra::CVectorOverlayModel>::adopt(new ostra::CVectorOverlayModel());
    const double added = SecondsPerRound(kRounds, [&](int) {
        direct->RemoveAll();
        for (std::int32_t i = 0; i < kPositions; ++i) {
            const double px = 100.0 * (i % 12 + 1), py = 100.0 * (i / 12 + 1);
            const ostra::OverlayPoint circle[2] = {{px, py}, {px, py + 3.0}};
            (void)direct->AddElement(ostra::OverlayMode::kCircle, 2, circle);
            (void)direct->SetElementNumber(i, i + 1);
        }
        checksum += direct->GetNumberElements();
    });
    carrier->SetNavigator(nullptr);
    std::printf("marks of %d carrier positions (checksum %.0f)\n", kPositions, checksum);
    std::printf("  BuildMarks: %8.2f us, the same circles added directly: %8.2f us, ratio %.2f "
                "(goal <= 2)\n",
                built * 1e6, added * 1e6, built / added);
}

} // namespace

int main(int argc, char** argv) {
    const int beamPaths = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const fs::path folder =
        fs::temp_directory_path() / ("fcs_model_benchmark_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "Methods.mdb").string();
    if (!MakeDatabase(path, beamPaths)) {
        std::fprintf(stderr, "could not make the method database in %s\n", folder.c_str());
        return 1;
    }
    Sink sink;
    // Alternate the two, best of three each, so that a busy moment hits both alike.
    double plain = 1e300;
    double scan = 1e300;
    double model = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
        plain = std::min(plain, PlainSeconds(path, rounds, sink));
        scan = std::min(scan, ScanSeconds(path, rounds, sink));
        model = std::min(model, MoveToSeconds(path, beamPaths, rounds, sink));
    }
    fs::remove_all(folder);
    if (plain <= 0 || scan <= 0 || model <= 0) {
        std::fprintf(stderr, "a pass failed\n");
        return 1;
    }
    const double loads = static_cast<double>(beamPaths) * rounds;
    std::printf("%d beam paths with 2 detectors each, %d rounds (checksum %.0f/%zu)\n", beamPaths,
                rounds, sink.numbers, sink.characters);
    std::printf("  plain prepared statements: %8.2f us per beam path\n", plain / loads * 1e6);
    std::printf("  CFcsBeamPath::MoveTo:      %8.2f us per beam path\n", model / loads * 1e6);
    std::printf("  ratio %.2f (goal <= 3)\n", model / plain);
    std::printf("  (one scan holding the lock: %.2f us per beam path, ratio %.2f)\n",
                scan / loads * 1e6, model / scan);
    const int data = CorrelationDataBenchmark();
    MeasureTickBenchmark();
    MarksBenchmark();
    return KeyTreeBenchmark() != 0 ? 1 : data;
}
