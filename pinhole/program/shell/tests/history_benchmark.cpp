// The history's part of pinhole_benchmark: WriteHistory of 500 entries (lock, re-read, merge,
// rewrite, sync) beside one write and fsync of the same bytes to a file of their own, in the same
// run.
#include <pinhole/program/shell/doc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace pinhole::benchmark {

// True when the writes succeeded and the history took at most three times the bare write, for
// example 900 us beside 300 us. Returns false at once if no temporary folder can be made.
bool RunWriteHistoryBenchmark(int rounds) {
    using Clock = std::chrono::steady_clock;
    // 2000 becomes 5, and anything below 800 becomes 1, so the divisions by rounds further down
    // have no zero.
    rounds = std::max(1, rounds / 400);
    std::string folder = (std::filesystem::temp_directory_path() / "irisett-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so folder is the real path from here
    // on.
    if (::mkdtemp(folder.data()) == nullptr)
        return false;
    irisett::CDoc doc;
    doc.m_strHardwareFolder = folder + "/";
    doc.m_pPlacement = std::make_unique<irisett::CPlacementTable>();
    for (std::int32_t p = 1; p <= 4; ++p)
        for (irisett::Wheel w :
             {irisett::Wheel::HT, irisett::Wheel::NT1, irisett::Wheel::NT2, irisett::Wheel::NT3})
            doc.m_pPlacement->Set(w, p, "Filter " + std::to_string(p));
    doc.m_nWavelength = 488;
    for (int i = 0; i < 500; ++i) {
        irisett::CChannelEntry entry;
        entry.m_lChannel = i % 4;
        // For i = 5 the key is 2000 + 300 + 20 + 1 = 2321. The digits stay within 1..4, the
        // positions filled above.
        entry.m_lKey = 1000 * (i % 4 + 1) + 100 * (i % 3 + 1) + 10 * (i % 4 + 1) + 1;
        entry.m_Time = 926512200 + 3600 * i;
        entry.m_strDate = "12.05.1999";
        entry.m_lX = 100 + i % 50;
        entry.m_lY = 125;
        entry.m_dIntensity = 0.5 + (i % 100) / 1000.0;
        entry.m_strRemark = i % 7 == 0 ? "Ratio too low" : "ok";
        // These times have nine digits throughout, so text order within a key is also time order.
        entry.m_strSortKey = std::to_string(entry.m_lKey) + " " + std::to_string(entry.m_Time);
        doc.AddHistoryEntry(entry); // builds the file; not timed
    }
    const std::filesystem::path file = doc.HistoryFile();
    std::ifstream in(file, std::ios::binary);
    // Read after the last entry, so the comparison writes what the finished history file holds.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string plain = folder + "/plain.adj";

    double history = 0.0, bare = 0.0;
    bool ok = true;
    for (int r = 0; r < rounds; ++r) {
        Clock::time_point start = Clock::now();
        // The call stands before ok, so an earlier failure does not skip it and shorten the
        // measured time.
        ok = doc.WriteHistory() && ok;
        history += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        start = Clock::now();
        const int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ok = fd >= 0 &&
             ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
             ::fsync(fd) == 0 && ok;
        if (fd >= 0)
            ::close(fd);
        bare += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    std::filesystem::remove_all(folder);
    history /= rounds;
    bare /= rounds;
    std::printf("WriteHistory, 500 entries (%zu bytes):  %9.1f us per call\n", bytes.size(),
                history);
    std::printf("one write and fsync of the same bytes:  %9.1f us per call\n", bare);
    std::printf("ratio WriteHistory / write and fsync:   %9.3f (goal <= 3)\n", history / bare);
    return ok && history <= 3.0 * bare;
}

} // namespace pinhole::benchmark
