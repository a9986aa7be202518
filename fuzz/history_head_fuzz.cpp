// Fuzz target: the head check of the pinhole adjustment history and the append after it.
//
// Input: any bytes, as the start of an existing PINHOLE.ADJ.
#include "fuzz_check.h"

#include <pinhole/shared/history_line.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyrfuzz::escaped;
    const std::string_view bytes = kyrfuzz::asText(data, size);

    // The check sees the first line of at most 4096 bytes, and only that.
    const std::string_view head = bytes.substr(0, pinhole::kHistoryHeadBytes);
    const std::string_view firstLine = head.substr(0, head.find_first_of("\r\n"));
    const bool hasKey =
        pinhole::HistoryHeadHasKey(std::as_bytes(std::span(bytes.data(), bytes.size())));
    FUZZ_CHECK(hasKey == (firstLine.find("Key") != std::string_view::npos), escaped(bytes));

    // The append keeps every byte that was there and adds the headers only without "Key".
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("history_head_fuzz_" + std::to_string(::getpid()) + ".adj");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    pinhole::HistoryEntry entry;
    entry.remark = "ok";
    FUZZ_CHECK(pinhole::AppendHistoryEntry(file, entry, pinhole::IntensDigits::Cut),
               escaped(bytes));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream written;
    written << in.rdbuf();
    const std::string headers =
        hasKey ? std::string()
               : pinhole::HistoryHeaderLine1() + "\r\n" + pinhole::HistoryHeaderLine2() + "\r\n";
    FUZZ_CHECK(written.str() == std::string(bytes) + headers +
                                    pinhole::FormatHistoryEntry(entry, pinhole::IntensDigits::Cut) +
                                    "\r\n",
               escaped(bytes));
    return 0;
}
