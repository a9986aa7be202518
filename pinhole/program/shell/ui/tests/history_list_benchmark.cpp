// irisett_benchmark's history part: the main view's FillHistoryList of 1000 entries read from a
// history file (the coloured list emptied and filled, the line of the entry being adjusted
// selected) beside building the same 1000 line texts alone, in the same run: the first fill of
// a fresh list and the fills after it, as after each adjusted channel. Prints the times and
// ratios; the goal is at most 2 for both.
#include <pinhole/program/shell/ui/tests/history_list_benchmark.h>

#include <pinhole/program/shell/main_view_model.h>
#include <pinhole/program/shell/ui/main_frame.h>
#include <pinhole/program/shell/ui/main_view.h>

#include <pinhole/shared/history_line.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace irisett::benchmark {

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The history file of `entries` lines: keys of every channel and wheel position, several
// adjustments each, some of them failed.
void WriteHistory(const std::filesystem::path& file, int entries) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << pinhole::HistoryHeaderLine1() << "\r\n" << pinhole::HistoryHeaderLine2() << "\r\n";
    for (int i = 0; i < entries; ++i) {
        pinhole::HistoryEntry entry;
        entry.channel = 1 + i % 4;
        entry.filters = {"HFT 488",     "NFT 545",      "NFT 635",       "Not Used",
                         1 + i / 4 % 8, 1 + i / 32 % 4, 1 + i / 128 % 2, 1};
        entry.x = 100 + i % 50;
        entry.y = 90 + i % 70;
        entry.ratio = 0.4 + (i % 5) * 0.1;
        entry.remark = i % 7 == 0 ? "Ratio too low" : "ok";
        // A minute of its own: the reader takes one entry per key and minute.
        entry.when.tm_year = 99;
        entry.when.tm_mon = i / 1440 % 12;
        entry.when.tm_mday = 1 + i / 60 / 24 % 28;
        entry.when.tm_hour = i / 60 % 24;
        entry.when.tm_min = i % 60;
        out << pinhole::FormatHistoryEntry(entry, pinhole::IntensDigits::Rounded) << "\r\n";
    }
}

} // namespace

bool RunHistoryListBenchmark(int entries) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("irisett-bench-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ::setenv("KYR_REGISTRY_DIR", (folder / "reg").c_str(), 1);
    WriteHistory(folder / "bin" / "PINHOLE.ADJ", entries);
    // Each round a fresh window whose list is filled first, then again, as after each adjusted
    // channel; beside them the texts alone. Each figure the best round's; the process's very
    // first fill, which also learns the font's advances, is printed on its own.
    double coldest = 0.0, first = 1e300, filled = 1e300, built = 1e300;
    std::size_t lines = 0;
    for (int round = 0; round < 5; ++round) {
        CMainFrame frame;
        auto* view = new CMainView(frame);
        frame.SetView(view);
        CDoc doc(*view);
        view->SetDocument(doc);
        doc.m_strHardwareFolder = folder.string() + "/";
        if (!doc.ReadHistory() || doc.History().size() != static_cast<std::size_t>(entries)) {
            std::fprintf(stderr, "the history of %d entries was not read (%zu)\n", entries,
                         doc.History().size());
            std::filesystem::remove_all(folder);
            return false;
        }
        frame.show();
        QCoreApplication::processEvents();
        auto start = Clock::now();
        view->FillHistoryList();
        const double fill = Micros(Clock::now() - start);
        if (round == 0)
            coldest = fill;
        first = std::min(first, fill);
        start = Clock::now();
        view->FillHistoryList();
        filled = std::min(filled, Micros(Clock::now() - start));
        start = Clock::now();
        const HistoryListing listing = FillHistoryList(doc.History(), kOnlyNewestText, nullptr);
        built = std::min(built, Micros(Clock::now() - start));
        lines = listing.lines.size();
    }
    std::printf("first FillHistoryList of %zu entries:  %10.1f us (a fresh list)\n", lines, first);
    std::printf("FillHistoryList again (as after each):%10.1f us\n", filled);
    std::printf("the same line texts built alone:       %10.1f us\n", built);
    std::printf("the process's first fill (learns font):%10.1f us, ratio %.3f\n", coldest,
                coldest / built);
    std::printf("ratio first FillHistoryList / texts:   %10.3f (goal <= 2)\n", first / built);
    std::printf("ratio FillHistoryList again / texts:   %10.3f (goal <= 2)\n", filled / built);
    std::filesystem::remove_all(folder);
    return first <= 2.0 * built && filled <= 2.0 * built;
}

} // namespace irisett::benchmark
