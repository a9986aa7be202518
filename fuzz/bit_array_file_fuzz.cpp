// Fuzz target: the bit array's file reader.
//
// Input: the bytes of a file read from its start. A read that succeeds took exactly the count
// the file gives plus one words and left the position after them, and writing the array back
// gives the bytes read; a read that fails (62, input past end) leaves the array and the position
// as they were.
#include "fuzz_check.h"

#include <support-library/core/file_table.h>
#include <support-library/utilities/bit_array.h>

#include <platform/automation/dispatch.h>

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// One file in memory for every input, opened twice: to read and to write back.
struct MemoryFile {
    MemoryFile() {
        descriptor = ::memfd_create("bit_array_file", 0);
        path = "/proc/self/fd/" + std::to_string(descriptor);
        back = ::memfd_create("bit_array_back", 0);
        backPath = "/proc/self/fd/" + std::to_string(back);
    }
    int descriptor = -1;
    int back = -1;
    std::string path;
    std::string backPath;
};

std::vector<std::uint8_t> contentsOf(int descriptor) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(::lseek(descriptor, 0, SEEK_END)));
    if (!bytes.empty())
        (void)::pread(descriptor, bytes.data(), bytes.size(), 0);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    FUZZ_CHECK(file.descriptor >= 0 && file.back >= 0, "no memory file");
    (void)::ftruncate(file.descriptor, 0);
    if (size > 0)
        (void)::pwrite(file.descriptor, data, size, 0);
    const std::string input = kyrfuzz::escaped(kyrfuzz::asText(data, size));

    calivox::FileTable& files = calivox::fileTable();
    auto number = files.open(file.path, calivox::FileMode::Read);
    FUZZ_CHECK(number.ok(), "cannot open the memory file");
    calivox::cBitArray bits;
    bits.SetBit(5, true);
    bool read = true;
    try {
        bits.FileRead(static_cast<std::int16_t>(*number));
    } catch (const platform::DispatchException&) {
        read = false;
    }
    const std::int64_t position = files.position(*number).valueOr(-1);
    (void)files.close(*number);
    if (!read) {
        FUZZ_CHECK(position == 0 && bits.words().size() == 51 && bits.IsBitSet(5),
                   input + ": a failed read changed the array or the position");
        return 0;
    }
    const std::size_t taken = 4 + 2 * bits.words().size();
    FUZZ_CHECK(static_cast<std::size_t>(position) == taken && taken <= size,
               input + ": the position is not after the words read");

    (void)::ftruncate(file.back, 0);
    auto out = files.open(file.backPath, calivox::FileMode::Write);
    FUZZ_CHECK(out.ok(), "cannot open the memory file to write");
    bits.FileWrite(static_cast<std::int16_t>(*out));
    (void)files.close(*out);
    const std::vector<std::uint8_t> written = contentsOf(file.back);
    FUZZ_CHECK(written == std::vector<std::uint8_t>(data, data + taken),
               input + ": writing back gives other bytes");
    return 0;
}
