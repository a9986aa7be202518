// The process's file numbers over POSIX descriptors.
#include <support-library/core/file_table.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calivox {

namespace {

// Maps small file numbers to POSIX descriptors and keeps a position for each number, so pread and
// pwrite work without the descriptor's own offset. Each operation holds m_mutex from the lookup to
// the position update, so calls from several threads run one after the other. Reads and writes
// share transfer, which repeats short steps, and the position moves once transfer has succeeded.
// Failures come back as values that carry a run-time error number and its text.
constexpr int kTooManyFiles = 67;
constexpr int kFileNotFound = 53;

platform::Error fileError(int number) {
    return platform::Error{number, runTimeErrorText(number)};
}

} // namespace

// Closes what clients left open. It takes no lock, so no other thread may still be using the
// table.
FileTable::~FileTable() {
    for (auto& [number, entry] : m_entries)
        ::close(entry.descriptor);
}

platform::Expected<int> FileTable::open(const std::filesystem::path& path, FileMode mode) {
    // O_CLOEXEC keeps the descriptor from leaking into programs the process starts.
    int flags = O_CLOEXEC;
    switch (mode) {
    case FileMode::Read:
        flags |= O_RDONLY;
        break;
    case FileMode::Write:
        flags |= O_WRONLY | O_CREAT;
        break;
    case FileMode::ReadWrite:
        flags |= O_RDWR | O_CREAT;
        break;
    }
    std::lock_guard lock(m_mutex);
    int number = kFirstNumber;
    // With 1 and 3 taken this stops at 2. With 1 to 511 taken it reaches 512, and the call fails
    // before ::open could create a file.
    while (number <= kLastNumber && m_entries.contains(number))
        ++number;
    if (number > kLastNumber)
        return fileError(kTooManyFiles);
    const int descriptor = ::open(path.c_str(), flags, 0644);
    // ENOENT also arises in the creating modes when a folder of the path is missing, so they can
    // give 53 too.
    if (descriptor < 0)
        return fileError(errno == ENOENT ? kFileNotFound : runtime_error::kFileAccess);
    m_entries.emplace(number, Entry{descriptor, 0});
    return number;
}

platform::Status FileTable::close(int number) {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(number);
    if (it == m_entries.end())
        return fileError(runtime_error::kBadFileNumber);
    ::close(it->second.descriptor);
    m_entries.erase(it);
    return {};
}

// The caller must hold m_mutex, which is not recursive and so cannot be locked again here. The
// result is a copy: a new position has to be written to m_entries itself.
platform::Expected<FileTable::Entry> FileTable::entryOf(int number) const {
    auto it = m_entries.find(number);
    if (it == m_entries.end())
        return fileError(runtime_error::kBadFileNumber);
    return it->second;
}

namespace {

// Runs `step(done)` (a pread or pwrite of the bytes from `done` on) until `size` bytes went, the
// file ended (a step of 0 when `endStops`), or a step failed; the count that went.
template <class Step>
platform::Expected<std::size_t> transfer(std::size_t size, bool endStops, Step&& step) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t moved = step(done);
        // A signal came before any byte moved, so the same step runs again with `done` unchanged.
        if (moved < 0 && errno == EINTR)
            continue;
        // A step of 0 means the end of the file for a read. For a write it is an error, as
        // retrying it could loop forever.
        if (moved < 0 || (moved == 0 && !endStops))
            return fileError(runtime_error::kFileAccess);
        if (moved == 0)
            break;
        done += static_cast<std::size_t>(moved);
    }
    return done;
}

} // namespace

platform::Expected<std::size_t> FileTable::read(int number, std::span<std::uint8_t> bytes) {
    std::lock_guard lock(m_mutex);
    auto entry = entryOf(number);
    if (!entry)
        return entry.error();
    auto done = transfer(bytes.size(), true, [&](std::size_t at) {
        return ::pread(entry->descriptor, bytes.data() + at, bytes.size() - at,
                       static_cast<off_t>(entry->position + static_cast<std::int64_t>(at)));
    });
    // The lock has been held since entryOf found the number, so operator[] finds that entry and
    // does not add one.
    if (done)
        m_entries[number].position += static_cast<std::int64_t>(*done);
    return done;
}

platform::Status FileTable::write(int number, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(m_mutex);
    auto entry = entryOf(number);
    if (!entry)
        return entry.error();
    auto done = transfer(bytes.size(), false, [&](std::size_t at) {
        return ::pwrite(entry->descriptor, bytes.data() + at, bytes.size() - at,
                        static_cast<off_t>(entry->position + static_cast<std::int64_t>(at)));
    });
    if (!done)
        return done.error();
    m_entries[number].position += static_cast<std::int64_t>(*done);
    return {};
}

platform::Expected<std::int64_t> FileTable::position(int number) const {
    std::lock_guard lock(m_mutex);
    auto entry = entryOf(number);
    if (!entry)
        return entry.error();
    return entry->position;
}

platform::Status FileTable::seek(int number, std::int64_t position) {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(number);
    if (it == m_entries.end())
        return fileError(runtime_error::kBadFileNumber);
    // Positions past the end are accepted: a read there gives 0 bytes, and a write leaves a gap
    // that reads as zeros.
    if (position < 0)
        return fileError(runtime_error::kInvalidCall);
    it->second.position = position;
    return {};
}

platform::Expected<std::int64_t> FileTable::size(int number) const {
    std::lock_guard lock(m_mutex);
    auto entry = entryOf(number);
    if (!entry)
        return entry.error();
    struct stat info {};
    if (::fstat(entry->descriptor, &info) != 0)
        return fileError(runtime_error::kFileAccess);
    return static_cast<std::int64_t>(info.st_size);
}

FileTable& fileTable() {
    // Built on the first call, which C++ makes thread-safe, and destroyed at the normal end of the
    // process.
    static FileTable table;
    return table;
}

} // namespace calivox
