// FreeXL in a forked reader process that serves one workbook after another over a socket, each
// answer read back with every length checked; a reader that refused a file, crashed or took too
// long is ended, and the next workbook starts a fresh one.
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
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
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
constexpr std::uint32_t kMaxPathBytes = 1 << 16;
// The reader's exit status when its answer grows beyond kMaxAnswerBytes.
constexpr int kAnswerTooLarge = 4;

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
    template <class T>
    void Put(T value) {
        Bytes(&value, sizeof value);
    }
    void Text(const char* text, std::size_t size) {
        Put(static_cast<std::uint32_t>(size));
        Bytes(text, size);
    }
    void Bytes(const void* data, std::size_t size) {
        m_buffer.append(static_cast<const char*>(data), size);
        if (m_buffer.size() > kMaxAnswerBytes + sizeof(std::uint64_t))
            ::_exit(kAnswerTooLarge);
    }
    // Room for a value written later; its offset.
    std::size_t Reserve(std::size_t size) {
        m_buffer.append(size, '\0');
        return m_buffer.size() - size;
    }
    template <class T>
    void Patch(std::size_t at, T value) {
        std::memcpy(m_buffer.data() + at, &value, sizeof value);
    }
    // Starts the next answer, keeping the room of the last.
    void Clear() {
        m_buffer.clear();
        Reserve(sizeof(std::uint64_t));
    }
    // The answer, its length first.
    void Send(int fd) {
        Patch(0, static_cast<std::uint64_t>(m_buffer.size() - sizeof(std::uint64_t)));
        std::size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t n =
                ::send(fd, m_buffer.data() + done, m_buffer.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ::_exit(3);
            done += static_cast<std::size_t>(n);
        }
    }

private:
    std::string m_buffer;
};

std::uint32_t Utf8Characters(const char* text) {
    std::uint32_t n = 0;
    for (const char* c = text; *c != '\0'; ++c)
        n += (static_cast<unsigned char>(*c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The answer for one workbook.
void Answer(const char* path, AnswerWriter& out) {
    out.Put(kAnswerMark);
    const void* handle = nullptr;
    const int opened = freexl_open(path, &handle);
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
            freexl_close(handle);
            return;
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
            // The cells follow their count, written in its place once they are walked.
            const std::size_t countAt = out.Reserve(sizeof(std::uint32_t));
            std::uint32_t count = 0;
            auto put = [&out](const void* data, std::size_t size) { out.Bytes(data, size); };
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
                }
            }
            out.Patch(countAt, count);
        }
    }
    if (handle != nullptr)
        freexl_close(handle);
}

bool ReceiveAll(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::recv(fd, p, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The reader process: a path's length and bytes in, an answer out, until the socket closes.
[[noreturn]] void Serve(int fd) {
    // The reader's end is the program's to report: none of the program's handlers runs here.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, SIG_DFL);
    if (__sanitizer_set_death_callback != nullptr)
        __sanitizer_set_death_callback(nullptr);
    AnswerWriter out;
    for (;;) {
        std::uint32_t size = 0;
        if (!ReceiveAll(fd, &size, sizeof size) || size > kMaxPathBytes)
            ::_exit(0);
        std::string path(size, '\0');
        if (!ReceiveAll(fd, path.data(), size))
            ::_exit(0);
        out.Clear();
        Answer(path.c_str(), out);
        out.Send(fd);
    }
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
    explicit AnswerReader(std::string_view bytes, std::size_t at = 0) : m_bytes(bytes), m_at(at) {}
    template <class T>
    bool Get(T& value) {
        if (m_bytes.size() - m_at < sizeof value)
            return false;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof value);
        m_at += sizeof value;
        return true;
    }
    // A text, copied when `text` is given, else only passed over.
    bool Text(std::string* text) {
        std::uint32_t size = 0;
        if (!Get(size) || m_bytes.size() - m_at < size)
            return false;
        if (text != nullptr)
            text->assign(m_bytes, m_at, size);
        m_at += size;
        return true;
    }
    bool Done() const { return m_at == m_bytes.size(); }
    std::size_t At() const { return m_at; }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

// A cell's kind and value; its text copied into `cell` only when `keepText`.
bool ReadCell(AnswerReader& in, WorkbookCell& cell, bool keepText) {
    if (!in.Get(cell.kind))
        return false;
    switch (cell.kind) {
    case WorkbookCell::Kind::Integer:
        return in.Get(cell.integer);
    case WorkbookCell::Kind::Number:
        return in.Get(cell.number);
    case WorkbookCell::Kind::Text:
        return in.Text(keepText ? &cell.text : nullptr);
    case WorkbookCell::Kind::LongText:
        return in.Get(cell.characters);
    case WorkbookCell::Kind::Date:
    case WorkbookCell::Kind::Other:
        return true;
    }
    return false;
}

// The sheets of an answer, each cell checked whole and kept as its place in the answer.
platform::Expected<WorkbookContents> ParseAnswer(std::string_view answer) {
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
    contents.sheets.reserve(sheets);
    for (std::uint32_t s = 0; s < sheets; ++s) {
        WorkbookSheet sheet;
        std::uint32_t count = 0;
        if (!in.Text(&sheet.name) || !in.Get(sheet.rows) || !in.Get(sheet.columns) ||
            !in.Get(count))
            return damaged;
        // Each cell takes at least 7 bytes: a count beyond what is left is a damaged answer.
        if (count > (answer.size() - in.At()) / 7)
            return damaged;
        sheet.cells.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t row = 0;
            std::uint16_t column = 0;
            if (!in.Get(row) || !in.Get(column))
                return damaged;
            const std::size_t at = in.At();
            WorkbookCell cell;
            const std::uint64_t key = WorkbookSheet::Key(row, column);
            if (!ReadCell(in, cell, false) || row >= sheet.rows || column >= sheet.columns ||
                (!sheet.cells.empty() && key <= sheet.cells.back().first))
                return damaged;
            sheet.cells.emplace_back(key, static_cast<std::uint32_t>(at));
        }
        contents.sheets.push_back(std::move(sheet));
    }
    if (!in.Done())
        return damaged;
    contents.answer.assign(answer);
    return contents;
}

} // namespace

namespace {

// The one reader process of this program, started at the first workbook and kept for the next.
class ReaderProcess {
public:
    ~ReaderProcess() { Stop(false); }

    // The reader's answer for the workbook, or why there is none; valid until the next question.
    platform::Expected<std::string_view> Ask(const std::filesystem::path& path) {
        const std::string& text = path.native();
        if (text.size() > kMaxPathBytes || text.find('\0') != std::string::npos)
            return Failure("its path cannot be read");
        std::string request(sizeof(std::uint32_t), '\0');
        const auto size = static_cast<std::uint32_t>(text.size());
        std::memcpy(request.data(), &size, sizeof size);
        request += text;
        // A reader kept from an earlier workbook may have ended since (killed, or out of
        // memory): when it ends without an answer, a fresh reader is asked once more, and only
        // a fresh reader's end is the workbook's.
        const bool kept = m_pid >= 0;
        auto answer = AskOnce(request);
        if (kept && !answer && m_pid < 0 && m_ended)
            answer = AskOnce(request);
        return answer;
    }

    // After a refused workbook: what FreeXL did to the reader's memory stays with that reader.
    void Retire() { Stop(false); }

    pid_t Pid() const { return m_pid; }

private:
    enum class Received { All, Ended, Late };

    platform::Expected<std::string_view> AskOnce(const std::string& request) {
        m_ended = false;
        if (m_pid < 0) {
            if (auto started = Start(); !started)
                return started.error();
        }
        const auto deadline = std::chrono::steady_clock::now() + kChildTime;
        if (!SendAll(request))
            return Ended();
        std::uint64_t length = 0;
        const Received header = Receive(&length, sizeof length, deadline);
        if (header == Received::All && length > kMaxAnswerBytes) {
            Stop(true);
            return Failure("it holds more than 256 MiB of cells");
        }
        const Received body = header == Received::All ? ReceiveAnswer(length, deadline) : header;
        if (body == Received::Late) {
            Stop(true);
            return Failure("reading it took longer than 10 s");
        }
        if (body == Received::Ended)
            return Ended();
        return std::string_view(m_answer.data(), static_cast<std::size_t>(length));
    }

    platform::Status Start() {
        LoadCharacterSets();
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            return Failure(std::string("no socket to the workbook reader: ") +
                           std::strerror(errno));
        const pid_t child = ::fork();
        if (child < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return Failure(std::string("the workbook reader cannot start: ") +
                           std::strerror(errno));
        }
        if (child == 0) {
            ::close(fds[0]);
            Serve(fds[1]);
        }
        ::close(fds[1]);
        m_pid = child;
        m_fd = fds[0];
        return {};
    }

    // Closes the socket (the reader then ends by itself) and collects the reader's end.
    int Stop(bool kill) {
        if (m_pid < 0)
            return 0;
        // Shut, not only closed: a copy of the socket in another child must not keep it open.
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_fd = -1;
        if (kill)
            ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return status;
    }

    platform::Error Ended() {
        const int status = Stop(false);
        m_ended = true;
        if (WIFEXITED(status) && WEXITSTATUS(status) == kAnswerTooLarge)
            return Failure("it holds more than 256 MiB of cells");
        if (WIFSIGNALED(status))
            return Failure("it is damaged: the workbook reader stopped on signal " +
                           std::to_string(WTERMSIG(status)));
        return Failure("it is damaged: the workbook reader ended with " +
                       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    }

    bool SendAll(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    Received Receive(void* data, std::size_t size, std::chrono::steady_clock::time_point deadline) {
        auto* p = static_cast<char*>(data);
        while (size > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return Received::Late;
            pollfd ready{m_fd, POLLIN, 0};
            const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
            if (polled <= 0)
                continue;
            const ssize_t n = ::recv(m_fd, p, size, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return Received::Ended;
            p += n;
            size -= static_cast<std::size_t>(n);
        }
        return Received::All;
    }

    // Into the room of the last answer, grown when this one is longer.
    Received ReceiveAnswer(std::uint64_t length, std::chrono::steady_clock::time_point deadline) {
        if (m_answer.size() < length)
            m_answer.resize(static_cast<std::size_t>(length));
        return Receive(m_answer.data(), static_cast<std::size_t>(length), deadline);
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_answer;
    bool m_ended = false; // the last question found the reader ending without an answer
};

std::mutex g_readerLock;

ReaderProcess& Reader() {
    static ReaderProcess reader;
    return reader;
}

} // namespace

std::optional<WorkbookCell> WorkbookContents::Find(std::size_t sheet, std::uint64_t key) const {
    const auto& cells = sheets.at(sheet).cells;
    const auto found =
        std::lower_bound(cells.begin(), cells.end(), key,
                         [](const auto& cell, std::uint64_t k) { return cell.first < k; });
    if (found == cells.end() || found->first != key)
        return std::nullopt;
    AnswerReader in(answer, found->second);
    WorkbookCell cell;
    if (!ReadCell(in, cell, true))
        return std::nullopt; // checked whole when the answer was read
    return cell;
}

platform::Expected<WorkbookContents> ReadWorkbookContents(const std::filesystem::path& path) {
    const std::lock_guard lock(g_readerLock);
    auto answer = Reader().Ask(path);
    if (!answer)
        return answer.error();
    auto contents = ParseAnswer(*answer);
    if (!contents)
        Reader().Retire();
    return contents;
}

pid_t WorkbookReaderPid() {
    const std::lock_guard lock(g_readerLock);
    return Reader().Pid();
}

} // namespace filterdb
