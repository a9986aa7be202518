// irisett_benchmark's history part: the main view's FillHistoryList of 1000 entries read from a
// history file (the coloured list emptied and filled, the line of the entry being adjusted
// selected) beside building the same 1000 line texts alone, in the same run: the first fill,
// which measures every line's width, and the fills after it, as after each adjusted channel.
// Prints the times and ratios; the goal is at most 2 for the fills after the first.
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
    bool met = false;
    {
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
        // The first fill measures every line; the later ones, as after each adjusted channel,
        // only the lines they did not show before.
        auto start = Clock::now();
        view->FillHistoryList();
        const double first = Micros(Clock::now() - start);
        double filled = 1e300, built = 1e300;
        std::size_t lines = 0;
        for (int turn = 0; turn < 5; ++turn) {
            start = Clock::now();
            view->FillHistoryList();
            filled = std::min(filled, Micros(Clock::now() - start));
            start = Clock::now();
            const HistoryListing listing = FillHistoryList(doc.History(), kOnlyNewestText, nullptr);
            built = std::min(built, Micros(Clock::now() - start));
            lines = listing.lines.size();
        }
        std::printf("first FillHistoryList of %zu entries:  %10.1f us\n", lines, first);
        std::printf("FillHistoryList again (as after each):%10.1f us\n", filled);
        std::printf("the same line texts built alone:       %10.1f us\n", built);
        std::printf("ratio first fill / texts alone:        %10.3f\n", first / built);
        std::printf("ratio FillHistoryList / texts alone:   %10.3f (goal <= 2)\n", filled / built);
        met = filled <= 2.0 * built;
    }
    std::filesystem::remove_all(folder);
    return met;
}

} // namespace irisett::benchmark
