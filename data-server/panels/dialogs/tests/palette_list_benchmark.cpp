// Built, never run by ctest: `palette_list_benchmark [files]` writes that many palette files
// (1,000 by default) into a PALETTE folder of a fresh program folder and prints the time the
// palette editor takes to list them (the folder scanned, every entry of each file checked)
// beside opening each file and reading it whole, in the same run; the listing should take at
// most twice as long.
#include <data-server/panels/dialogs/display_dialog_files.h>
#include <data-server/panels/dialogs/palette_file.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ostra;

namespace {

double BestMilliseconds(const std::function<void()>& run) {
    double best = 1e300;
    for (int round = 0; round < 7; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    char pattern[] = "/tmp/palette_list_benchmark.XXXXXX";
    if (!::mkdtemp(pattern))
        return 1;
    const std::filesystem::path root(pattern);
    const std::filesystem::path folder = root / "program" / kPaletteFolderName;
    std::filesystem::create_directories(folder);
    ::setenv("KYR_HOME", (root / "program").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

    std::vector<std::uint16_t> table(kPaletteTableEntries);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = std::uint16_t(i);
    for (int i = 0; i < count; ++i) {
        const std::string name = "Palette " + std::to_string(i);
        const std::vector<std::uint8_t> bytes =
            FormatPaletteFile(name, {table.data(), table.data(), table.data()});
        std::ofstream out(folder / (name + ".lut"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::size_t listed = 0;
    const double listing = BestMilliseconds([&] {
        listed = 0;
        for (const std::string& path :
             ListDialogFolderFiles(kPaletteFolderName, kPaletteFileExtension)) {
            CPaletteFile file;
            listed += file.SetPathAndRead(path) ? 1 : 0;
        }
    });
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        paths.push_back(entry.path().string());
    std::size_t sum = 0;
    // The listing checks every entry, so its baseline reads every file whole.
    std::vector<unsigned char> whole(1 << 16);
    const double baseline = BestMilliseconds([&] {
        for (const std::string& path : paths) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            if (fd >= 0 && ::read(fd, whole.data(), whole.size()) > 63)
                sum += whole[63];
            if (fd >= 0)
                ::close(fd);
        }
    });
    std::filesystem::remove_all(root);
    std::printf("palette_list_benchmark: %zu of %d palettes listed in %.2f ms; reading each "
                "whole: %.2f ms; ratio %.2f (goal <= 2.00; checksum %zu)\n",
                listed, count, listing, baseline, listing / baseline, sum);
    return listed == std::size_t(count) ? 0 : 1;
}
