// `setupvet_benchmark [rounds]`: a batch check of 500 listed files beside opening each of them,
// reading its first 64 KiB and stat-ing it, in the same run. The files are links to one staged
// library, so that each carries the version stamp.
#include <tools/install-check/setupvet_app.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Times a batch check of 500 listed files against a plain open, read and stat of the same files,
// and prints both medians with their ratio. main first builds a temporary folder of links and a
// matching list, so that none of this is timed, and removes the folder at the end. medianMs sorts
// its times and takes the element at half the count: 9 rounds give the fifth smallest, an even
// count the upper of the middle two. It needs at least one round.
double medianMs(int rounds, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for a word that is no number; the lower bound of 1 keeps medianMs from indexing
    // an empty vector.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // mkdtemp writes over the six X in place, so pattern must be a writable string and holds the
    // real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "setupvet-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const fs::path folder = pattern;
    const fs::path library = fs::path(KYR_TEST_STAGE_DIR) / "libplatform_base.so";
    std::string ini = "[Installed Kyr Files]\r\nNumber=500\r\n";
    std::string sections;
    std::vector<fs::path> files;
    setupvet::CSetupvetApp app(folder);
    const std::string version = "1.0.0";
    // Recorded with a point before each group of three digits, the form the check expects in the
    // list.
    const std::string size = setupvet::groupedDigits(fs::file_size(library));
    for (int i = 0; i < 500; ++i) {
        const std::string name = "lib" + std::to_string(i) + ".so";
        std::error_code failed;
        // A hard link cannot cross file systems, so a temporary folder on another one gets copies
        // instead.
        fs::create_hard_link(library, folder / name, failed);
        if (failed) {
            fs::copy_file(library, folder / name);
        }
        files.push_back(folder / name);
        // The numbered entries must stay together in the first section, so the sections of the
        // files are gathered apart and appended after them.
        ini += std::to_string(i) + "=" + name + "\r\n";
        for (const std::string& piece :
             {"[" + name + "]\r\nPath=.\r\n", "FileVersion=" + version + "\r\n",
              "FileSize=" + size + "\r\n"}) {
            sections += piece;
        }
    }
    // The temporary stream is closed at the end of this statement, so the list is fully written
    // before the app is given its path.
    std::ofstream(folder / "Setupvet.ini", std::ios::binary) << ini << sections;
    app.SetIniPath((folder / "Setupvet.ini").string());

    std::size_t findings = 0;
    const double check = medianMs(rounds, [&] {
        // A new string in each round makes findings the size of one report, not of all rounds
        // together.
        std::string report;
        (void)app.CheckFiles(report, true, true);
        findings = report.size();
    });
    const double baseline = medianMs(rounds, [&] {
        std::vector<char> head(64 * 1024);
        for (const fs::path& file : files) {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                (void)!::read(fd, head.data(), head.size());
                ::close(fd);
            }
            struct stat info {};
            (void)::stat(file.c_str(), &info);
        }
    });
    std::printf(
        "batch check of 500 files (%zu bytes of findings): %.2f ms, opening, reading 64 KiB "
        "and stat-ing each %.2f ms, ratio %.2f\n",
        findings, check, baseline, check / baseline);
    // The error_code form keeps a failed removal from throwing once the result is printed.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
