// InputFile: positioned, bounded reads of a codec's input file.
#include <data-server/files/formats/input_file.h>

#include <data-server/core/file_queries.h>

#include <cerrno>

#include <unistd.h>

namespace ostra {

InputFile::InputFile(const std::filesystem::path& file) {
    // Only a regular file is read: a pipe or a device would block or never end.
    const int fd = OpenRegularFileForReading(file.c_str());
    if (fd < 0)
        return;
    m_file = ::fdopen(fd, "rb");
    if (!m_file) {
        ::close(fd);
        return;
    }
    if (::fseeko(m_file, 0, SEEK_END) != 0 || (m_size = ::ftello(m_file)) < 0 ||
        ::fseeko(m_file, 0, SEEK_SET) != 0) {
        std::fclose(m_file);
        m_file = nullptr;
        m_size = 0;
    }
}

InputFile::InputFile(const void* bytes, std::size_t size) {
    // fmemopen refuses an empty buffer; an empty input reads as a file of no bytes.
    static char none = 0;
    m_file =
        size != 0 ? ::fmemopen(const_cast<void*>(bytes), size, "rb") : ::fmemopen(&none, 1, "rb");
    m_size = m_file ? static_cast<std::int64_t>(size) : 0;
}

InputFile::~InputFile() {
    if (m_file)
        std::fclose(m_file);
}

bool InputFile::ReadAt(std::int64_t offset, void* bytes, std::size_t size) {
    if (!m_file || offset < 0 || offset > m_size ||
        static_cast<std::int64_t>(size) > m_size - offset)
        return false;
    // A file on disk is read straight into the caller's buffer: stdio would copy the tail of
    // every large read through its own buffer and drop that buffer at every seek.
    if (const int fd = ::fileno(m_file); fd >= 0) {
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::pread(fd, static_cast<char*>(bytes) + got, size - got,
                                      static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        m_position = offset + static_cast<std::int64_t>(got);
        return got == size;
    }
    if (offset != m_position && ::fseeko(m_file, offset, SEEK_SET) != 0)
        return false;
    const std::size_t got = std::fread(bytes, 1, size, m_file);
    m_position = offset + static_cast<std::int64_t>(got);
    return got == size;
}

bool InputFile::Read(void* bytes, std::size_t size) {
    return ReadAt(m_position, bytes, size);
}

} // namespace ostra
