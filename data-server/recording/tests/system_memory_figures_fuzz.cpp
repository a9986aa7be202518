// Fuzz entry for the memory and mount tables the information window reads: any bytes give rows
// with fractions between 0 and 1, never a crash.
#include <data-server/recording/system_memory_figures.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ostra::StatusMemory ram, swap;
    if (ostra::ParseMemInfo(text, ram, swap) && (ram.usedFraction < 0 || ram.usedFraction > 1 ||
                                                 swap.usedFraction < 0 || swap.usedFraction > 1))
        std::abort();
    // Every mount point reports the same small filesystem.
    const auto rows = ostra::DiskRows(text, [](const std::string&) {
        return std::optional<ostra::DiskSpace>(ostra::DiskSpace{512, 100, 40, 0});
    });
    for (const ostra::StatusMemory& row : rows)
        if (row.name.empty() || row.usedFraction < 0 || row.usedFraction > 1)
            std::abort();
    return 0;
}
