// A file opened for reading by the codecs: positioned reads that fail instead of running past
// the end, and the size to check offsets and lengths against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace ostra {

class InputFile {
public:
    explicit InputFile(const std::filesystem::path& file);
    // Reads from bytes in memory, which must outlive the object.
    InputFile(const void* bytes, std::size_t size);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    std::int64_t Size() const { return m_size; }
    // Exactly `size` bytes from `offset`; false when the file holds fewer.
    bool ReadAt(std::int64_t offset, void* bytes, std::size_t size);
    // Exactly `size` bytes from the current position.
    bool Read(void* bytes, std::size_t size);
    std::int64_t Position() const { return m_position; }

private:
    std::FILE* m_file = nullptr;
    std::int64_t m_size = 0;
    std::int64_t m_position = 0;
};

} // namespace ostra
