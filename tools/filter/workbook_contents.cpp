// FreeXL in a forked child, its answer written to a pipe and read back with every length checked.
#include <tools/filter/workbook_contents.h>

#include <freexl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <mutex>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Set in builds with a sanitizer: what runs when it finds a fault, before the process ends.
extern "C" void __sanitizer_set_death_callback( // NOLINT(bugprone-reserved-identifier)
    void (*callback)()) __attribute__((weak));

namespace filterdb {
namespace {

constexpr std::uint8_t kAnswerMark = 'W';
constexpr std::int32_t kProtected = 1;
constexpr std::int32_t kTooManyCells = 2;
// The cells the sheets may hold in all, as FreeXL sizes them.
constexpr std::uint64_t kMaxSheetCells = 4'000'000;
constexpr std::size_t kMaxAnswerBytes = std::size_t{256} << 20;
constexpr auto kChildTime = std::chrono::seconds(10);

platform::Error Failure(const std::string& why) {
    return {1, why};
}

std::string FreeXlText(int code) {
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return "not enough memory";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        return "it is no workbook";
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return "the file is cut or damaged";
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
    case FREEXL_CRAFTED_FILE:
        return "its workbook stream is damaged";
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return "its texts are in a character set that cannot be read";
    default:
        return "error " + std::to_string(code) + " of the workbook reader";
    }
}

// ---- the child --------------------------------------------------------------------------------

class AnswerWriter {
public:
    explicit AnswerWriter(int fd) : m_fd(fd) {}
    template <class T>
    void Put(T value) {
        Bytes(&value, sizeof value);
    }
    void Text(const char* text, std::size_t size) {
        Put(static_cast<std::uint32_t>(size));
        Bytes(text, size);
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const char*>(data);
        m_buffer.append(p, size);
        if (m_buffer.size() >= 1 << 16)
            Flush();
    }
    void Flush() {
        std::size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ::_exit(3);
            done += static_cast<std::size_t>(n);
        }
        m_buffer.clear();
    }

private:
    int m_fd;
    std::string m_buffer;
};

std::uint32_t Utf8Characters(const char* text) {
    std::uint32_t n = 0;
    for (const char* c = text; *c != '\0'; ++c)
        n += (static_cast<unsigned char>(*c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

[[noreturn]] void RunChild(const std::filesystem::path& path, int fd) {
    // The child's end is the parent's to report: none of the parent's handlers runs here.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, SIG_DFL);
    if (__sanitizer_set_death_callback != nullptr)
        __sanitizer_set_death_callback(nullptr);
    AnswerWriter out(fd);
    out.Put(kAnswerMark);
    const void* handle = nullptr;
    const int opened = freexl_open(path.c_str(), &handle);
    unsigned int value = 0;
    if (opened != FREEXL_OK) {
        out.Put(static_cast<std::int32_t>(opened));
    } else if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK &&
               value == FREEXL_BIFF_OBFUSCATED) {
        out.Put(kProtected);
    } else {
        unsigned int sheets = 0;
        if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
            sheets = 0;
        sheets = std::min(sheets, 0xFFFFu);
        // The sizes first: a damaged sheet may claim billions of rows.
        std::vector<std::pair<unsigned int, unsigned short>> sizes(sheets);
        std::uint64_t cellsInAll = 0;
        for (unsigned int s = 0; s < sheets; ++s) {
            auto& [rows, columns] = sizes[s];
            if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) !=
                    FREEXL_OK ||
                freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
                rows = 0;
                columns = 0;
            }
            // A sheet without a row or without a column has no cell to walk.
            if (rows == 0 || columns == 0) {
                rows = 0;
                columns = 0;
            }
            cellsInAll += static_cast<std::uint64_t>(rows) * columns;
        }
        if (cellsInAll > kMaxSheetCells) {
            out.Put(kTooManyCells);
            out.Flush();
            ::_exit(0);
        }
        out.Put(std::int32_t{0});
        out.Put(static_cast<std::uint32_t>(sheets));
        for (unsigned int s = 0; s < sheets; ++s) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(s), &name) !=
                    FREEXL_OK ||
                name == nullptr)
                name = "";
            out.Text(name, std::strlen(name));
            const auto [rows, columns] = sizes[s];
            if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK)
                ::_exit(5);
            out.Put(static_cast<std::uint32_t>(rows));
            out.Put(static_cast<std::uint16_t>(columns));
            // The cells follow their count: they are gathered first.
            std::string cells;
            std::uint32_t count = 0;
            auto put = [&cells](const void* data, std::size_t size) {
                cells.append(static_cast<const char*>(data), size);
            };
            for (unsigned int r = 0; r < rows; ++r) {
                for (unsigned short c = 0; c < columns; ++c) {
                    FreeXL_CellValue cell{};
                    if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK ||
                        cell.type == FREEXL_CELL_NULL)
                        continue;
                    WorkbookCell::Kind kind = WorkbookCell::Kind::Other;
                    switch (cell.type) {
                    case FREEXL_CELL_INT:
                        kind = WorkbookCell::Kind::Integer;
                        break;
                    case FREEXL_CELL_DOUBLE:
                        kind = WorkbookCell::Kind::Number;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        kind = cell.value.text_value != nullptr &&
                                       Utf8Characters(cell.value.text_value) > kLongTextCharacters
                                   ? WorkbookCell::Kind::LongText
                                   : WorkbookCell::Kind::Text;
                        break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        kind = WorkbookCell::Kind::Date;
                        break;
                    default:
                        break;
                    }
                    put(&r, sizeof r);
                    put(&c, sizeof c);
                    put(&kind, sizeof kind);
                    if (kind == WorkbookCell::Kind::Integer) {
                        put(&cell.value.int_value, sizeof(std::int32_t));
                    } else if (kind == WorkbookCell::Kind::Number) {
                        put(&cell.value.double_value, sizeof(double));
                    } else if (kind == WorkbookCell::Kind::Text) {
                        const char* text = cell.value.text_value ? cell.value.text_value : "";
                        const auto size = static_cast<std::uint32_t>(std::strlen(text));
                        put(&size, sizeof size);
                        put(text, size);
                    } else if (kind == WorkbookCell::Kind::LongText) {
                        const std::uint32_t characters = Utf8Characters(cell.value.text_value);
                        put(&characters, sizeof characters);
                    }
                    ++count;
                    if (cells.size() > kMaxAnswerBytes)
                        ::_exit(4);
                }
            }
            out.Put(count);
            out.Bytes(cells.data(), cells.size());
        }
    }
    if (handle != nullptr)
        freexl_close(handle);
    out.Flush();
    ::_exit(0);
}

// The character sets FreeXL converts from, loaded here once so that the child finds them loaded
// and never has to load a module after the fork.
void LoadCharacterSets() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* from : {"UTF-16LE", "CP1252", "CP1250", "CP1251", "CP437", "CP850"}) {
            const iconv_t converter = iconv_open("UTF-8", from);
            if (converter != reinterpret_cast<iconv_t>(-1))
                iconv_close(converter);
        }
    });
}

// ---- the reader -------------------------------------------------------------------------------

class AnswerReader {
public:
    explicit AnswerReader(const std::string& bytes) : m_bytes(bytes) {}
    template <class T>
    bool Get(T& value) {
        if (m_bytes.size() - m_at < sizeof value)
            return false;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof value);
        m_at += sizeof value;
        return true;
    }
    bool Text(std::string& text) {
        std::uint32_t size = 0;
        if (!Get(size) || m_bytes.size() - m_at < size)
            return false;
        text.assign(m_bytes, m_at, size);
        m_at += size;
        return true;
    }
    bool Done() const { return m_at == m_bytes.size(); }

private:
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

platform::Expected<WorkbookContents> ParseAnswer(const std::string& answer) {
    AnswerReader in(answer);
    const platform::Error damaged = Failure("the workbook reader's answer is damaged");
    std::uint8_t mark = 0;
    std::int32_t status = 0;
    if (!in.Get(mark) || mark != kAnswerMark || !in.Get(status))
        return damaged;
    if (status == kProtected)
        return Failure("it is protected by a password");
    if (status == kTooManyCells)
        return Failure("its sheets hold more than " + std::to_string(kMaxSheetCells) + " cells");
    if (status != 0)
        return Failure(FreeXlText(status));
    std::uint32_t sheets = 0;
    if (!in.Get(sheets) || sheets > 0xFFFF)
        return damaged;
    WorkbookContents contents;
    for (std::uint32_t s = 0; s < sheets; ++s) {
        WorkbookSheet sheet;
        std::uint32_t count = 0;
        if (!in.Text(sheet.name) || !in.Get(sheet.rows) || !in.Get(sheet.columns) || !in.Get(count))
            return damaged;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t row = 0;
            std::uint16_t column = 0;
            WorkbookCell cell;
            if (!in.Get(row) || !in.Get(column) || !in.Get(cell.kind))
                return damaged;
            bool read = true;
            switch (cell.kind) {
            case WorkbookCell::Kind::Integer:
                read = in.Get(cell.integer);
                break;
            case WorkbookCell::Kind::Number:
                read = in.Get(cell.number);
                break;
            case WorkbookCell::Kind::Text:
                read = in.Text(cell.text);
                break;
            case WorkbookCell::Kind::LongText:
                read = in.Get(cell.characters);
                break;
            case WorkbookCell::Kind::Date:
            case WorkbookCell::Kind::Other:
                break;
            default:
                return damaged;
            }
            if (!read || row >= sheet.rows || column >= sheet.columns)
                return damaged;
            sheet.cells[static_cast<std::uint64_t>(row) << 16 | column] = std::move(cell);
        }
        contents.sheets.push_back(std::move(sheet));
    }
    if (!in.Done())
        return damaged;
    return contents;
}

} // namespace

platform::Expected<WorkbookContents> ReadWorkbookContents(const std::filesystem::path& path) {
    LoadCharacterSets();
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return Failure(std::string("no pipe to the workbook reader: ") + std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return Failure(std::string("the workbook reader cannot start: ") + std::strerror(errno));
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        RunChild(path, pipeFds[1]);
    }
    ::close(pipeFds[1]);

    std::string answer;
    std::string failure;
    const auto deadline = std::chrono::steady_clock::now() + kChildTime;
    char buffer[1 << 16];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            failure = "reading it took longer than 10 s";
            break;
        }
        pollfd ready{pipeFds[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(n));
        if (answer.size() > kMaxAnswerBytes) {
            failure = "it holds more than 256 MiB of cells";
            break;
        }
    }
    ::close(pipeFds[0]);
    if (!failure.empty())
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!failure.empty())
        return Failure(failure);
    if (WIFSIGNALED(status))
        return Failure("it is damaged: the workbook reader stopped on signal " +
                       std::to_string(WTERMSIG(status)));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Failure("it is damaged: the workbook reader ended with " +
                       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    return ParseAnswer(answer);
}

} // namespace filterdb
