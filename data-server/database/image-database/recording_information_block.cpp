// The packed form of the recording information: Pack and Unpack (layout in the header).
#include <data-server/database/image-database/recording_information.h>

#include <platform/base/codepage.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace ostra {

namespace {

namespace Id = RecordingInformationId;
using Info = CRecordingInformation;

// Selects which member pointer of a ScalarEntry is used and how many bytes the value takes: length
// + 1 for a text, 4 for a number, 8 for a double.
enum class Kind { kText, kLong, kDouble };

// One pointer is set, the one that belongs to `kind`, and Pack and Unpack follow it without a null
// check. Entries are therefore built through T, N and R, which keep the two in step.
struct ScalarEntry {
    std::int32_t id;
    Kind kind;
    CSafeString Info::*text = nullptr;
    std::int32_t Info::*number = nullptr;
    double Info::*real = nullptr;
};

constexpr ScalarEntry T(std::int32_t id, CSafeString Info::*text) {
    return {id, Kind::kText, text};
}
constexpr ScalarEntry N(std::int32_t id, std::int32_t Info::*number) {
    return {id, Kind::kLong, nullptr, number};
}
constexpr ScalarEntry R(std::int32_t id, double Info::*real) {
    return {id, Kind::kDouble, nullptr, nullptr, real};
}

// The entries other than the table cells, in the order they are written.
constexpr ScalarEntry kScalars[] = {
    T(Id::kName, &Info::m_name),
    T(Id::kDescription, &Info::m_description),
    T(Id::kNotes, &Info::m_notes),
    T(Id::kStoredFileName, &Info::m_storedFileName),
    T(Id::kObjective, &Info::m_objective),
    T(Id::kFormDate, &Info::m_formDate),
    T(Id::kListDate, &Info::m_listDate),
    T(Id::kGalleryDate, &Info::m_galleryDate),
    T(Id::kScanMode, &Info::m_scanMode),
    T(Id::kPixelDepth, &Info::m_pixelDepth),
    T(Id::kPixelTime, &Info::m_pixelTime),
    T(Id::kProcessingSummary, &Info::m_processingSummary),
    T(Id::kListPosition, &Info::m_listPosition),
    T(Id::kSparePosition, &Info::m_sparePosition),
    T(Id::kFormPosition, &Info::m_formPosition),
    T(Id::kStackSizePixels, &Info::m_stackSizePixels),
    T(Id::kGalleryStackSize, &Info::m_galleryStackSize),
    T(Id::kFormStackSize, &Info::m_formStackSize),
    T(Id::kStackSizeMicrometres, &Info::m_stackSizeMicrometres),
    T(Id::kFormSize, &Info::m_formSize),
    T(Id::kListSize, &Info::m_listSize),
    T(Id::kGallerySize, &Info::m_gallerySize),
    T(Id::kSpareScaling, &Info::m_spareScaling),
    T(Id::kListScaling, &Info::m_listScaling),
    T(Id::kFormScaling, &Info::m_formScaling),
    N(Id::kWidth, &Info::m_width),
    N(Id::kHeight, &Info::m_height),
    N(Id::kPlanes, &Info::m_planes),
    N(Id::kStacks, &Info::m_stacks),
    N(Id::kChannels, &Info::m_channels),
    R(Id::kRotation, &Info::m_rotation),
    R(Id::kNutation, &Info::m_nutation),
    R(Id::kPrecession, &Info::m_precession),
    R(Id::kExtentX, &Info::m_extentX),
    R(Id::kExtentY, &Info::m_extentY),
    R(Id::kExtentZ, &Info::m_extentZ),
};

// Null for an id that is not in kScalars, which includes the four table ids. Unpack therefore asks
// FindTable first and skips an entry that neither function knows.
const ScalarEntry* FindScalar(std::int32_t id) {
    for (const ScalarEntry& entry : kScalars)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

struct TableEntry {
    std::int32_t id;
    std::unique_ptr<CTextTable> Info::*table;
};

// Pack writes the tables in this order, after all the scalars, so reordering the rows changes the
// blocks it makes. Unpack looks entries up by id and accepts any order.
constexpr TableEntry kTables[] = {
    {Id::kBeamSplitterCell, &Info::m_beamSplitterTable},
    {Id::kLaserCell, &Info::m_laserTable},
    {Id::kFilterCell, &Info::m_filterTable},
    {Id::kPinholeCell, &Info::m_pinholeTable},
};

const TableEntry* FindTable(std::int32_t id) {
    for (const TableEntry& entry : kTables)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// Writes the low byte first whatever the machine's byte order, so 40 becomes 28 00 00 00 in hex.
// Nothing is checked here: the caller must have sized `out` to at least at + 4 bytes.
void PutInt32(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The caller must make sure that at + 4 bytes exist. The value is assembled unsigned, since the
// top byte of a negative number would not fit a signed shift.
std::int32_t GetInt32(std::span<const std::uint8_t> in, std::size_t at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The texts one unpack may produce, as a multiple of the block: a Windows-1252 byte becomes at
// most three in UTF-8, so a block whose entries each point at a stretch of their own stays well
// inside. Entries that point at one stretch again and again beyond it mark a damaged block.
constexpr std::int64_t kUnpackedTextPerBlockByte = 4;
constexpr std::int64_t kUnpackedTextAllowance = 4096;

struct DirectoryEntry {
    std::int32_t id, size, offset, column, row;
};

// Collects the directory and the data while packing.
class BlockWriter {
public:
    // A null text is written like an empty one. Because the zero byte is always added, an empty
    // text has size 1, never 0, and Unpack treats a size of 0 as a value that is not there.
    void Text(std::int32_t id, const char* utf8, std::int32_t column = 0, std::int32_t row = 0) {
        std::string bytes = platform::utf8ToCp1252(utf8 ? utf8 : "");
        bytes.push_back('\0');
        Add(id, column, row, bytes.data(), bytes.size());
    }
    void Long(std::int32_t id, std::int32_t value) {
        std::uint8_t bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        Add(id, 0, 0, bytes, 4);
    }
    // Copies the bit pattern rather than converting the number, so every double, NaN included,
    // comes back exactly as it was.
    void Double(std::int32_t id, double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, 8);
        std::uint8_t bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        Add(id, 0, 0, bytes, 8);
    }

    // To be called once, after the last value: it appends the end entry, and without that entry
    // Unpack reports failure.
    std::vector<std::uint8_t> Finish() {
        m_directory.push_back({Id::kEnd, 0, 0, 0, 0});
        const std::size_t directoryBytes = m_directory.size() * kRecordingInformationEntrySize;
        // The data offset depends on the number of entries. With no table there are 36 scalars and
        // the end entry, so the directory takes 37 * 20 = 740 bytes and the data starts at 40 +
        // 740 = 780.
        const std::size_t dataStart = kRecordingInformationHeaderSize + directoryBytes;
        // The vector starts out zeroed, which supplies the 32 unused header bytes and the 10
        // trailing ones. With every text empty and no table the data is 25 + 5 * 4 + 6 * 8 = 93
        // bytes and the block 780 + 93 + 10 = 883.
        std::vector<std::uint8_t> block(dataStart + m_data.size() +
                                        kRecordingInformationTrailerSize);
        PutInt32(block, 0, kRecordingInformationHeaderSize);
        PutInt32(block, 4, static_cast<std::int32_t>(dataStart));
        std::size_t at = kRecordingInformationHeaderSize;
        for (const DirectoryEntry& e : m_directory) {
            for (const std::int32_t field : {e.id, e.size, e.offset, e.column, e.row}) {
                PutInt32(block, at, field);
                at += 4;
            }
        }
        std::memcpy(block.data() + dataStart, m_data.data(), m_data.size());
        return block;
    }

private:
    void Add(std::int32_t id, std::int32_t column, std::int32_t row, const void* bytes,
             std::size_t size) {
        // The offset is taken before the bytes are appended, so it is where this value begins. It
        // counts from the start of the data, because the directory's final length is not known
        // yet.
        m_directory.push_back({id, static_cast<std::int32_t>(size),
                               static_cast<std::int32_t>(m_data.size()), column, row});
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        m_data.insert(m_data.end(), first, first + size);
    }

    std::vector<DirectoryEntry> m_directory;
    std::vector<std::uint8_t> m_data;
};

} // namespace

std::vector<std::uint8_t> CRecordingInformation::Pack() const {
    try {
        BlockWriter writer;
        for (const ScalarEntry& entry : kScalars) {
            switch (entry.kind) {
            case Kind::kText:
                writer.Text(entry.id, (this->*entry.text).GetString());
                break;
            case Kind::kLong:
                writer.Long(entry.id, this->*entry.number);
                break;
            case Kind::kDouble:
                writer.Double(entry.id, this->*entry.real);
                break;
            }
        }
        for (const TableEntry& entry : kTables) {
            const CTextTable* table = (this->*entry.table).get();
            if (!table)
                continue;
            // A missing row-0 cell ends the whole table: with cells in columns 0 and 2 but none at
            // row 0 of column 1, column 2 is not written. A missing cell further down ends only
            // its own column.
            for (std::int32_t column = 0; table->GetCell(0, column); ++column)
                for (std::int32_t row = 0; const char* cell = table->GetCell(row, column); ++row)
                    writer.Text(entry.id, cell, column, row);
        }
        return writer.Finish();
    } catch (const std::bad_alloc&) {
        // Running out of memory gives an empty block, a state that the first invariant allows for
        // m_packed.
        return {};
    }
}

// Succeeds only when the end entry is reached and the summaries can be composed. On failure the
// texts and cells read up to then stay in place. Numbers that the block does not mention keep
// their former values, since Clear leaves them alone.
bool CRecordingInformation::Unpack(const char* databasePath) {
    Clear();
    const std::span<const std::uint8_t> block = m_packed;
    const auto size = static_cast<std::int64_t>(block.size());
    // Also turns away an empty block, and makes the two header reads below stay inside it.
    if (size < 16)
        return false;
    const std::int64_t directory = GetInt32(block, 0);
    const std::int64_t data = GetInt32(block, 4);
    if (directory <= 0 || data <= 0 || directory > size || data > size)
        return false;

    // Where a value lies inside the block; nothing when it does not.
    const auto valueAt = [&](std::int64_t offset,
                             std::int64_t length) -> std::optional<std::size_t> {
        // The sum is formed in 64 bits, so large stored values cannot wrap round. In a block of
        // 883 bytes with data at 780, offset 90 and length 4 end at 874 and pass; offset 100 ends
        // at 884 and does not.
        if (length <= 0 || offset < 0 || data + offset + length > size)
            return std::nullopt;
        return static_cast<std::size_t>(data + offset);
    };
    // Each stretch is converted once however many entries point at it; every copy counts
    // against the budget, and nothing is read once it is spent.
    std::map<std::pair<std::int64_t, std::int64_t>, std::string> converted;
    // A block of 883 bytes may yield 4 * 883 + 4096 = 7628 bytes of text, each text counted with
    // its zero byte.
    std::int64_t textBudget = kUnpackedTextPerBlockByte * size + kUnpackedTextAllowance;
    const auto textAt = [&](std::int64_t offset,
                            std::int64_t length) -> std::optional<std::string_view> {
        // A text that lies outside the block reads as empty, costs nothing and does not stop the
        // unpacking. An empty optional from this function means only that the budget is spent.
        const std::optional<std::size_t> at = valueAt(offset, length);
        if (!at)
            return std::string_view("");
        // The key holds the length too, so one offset with two lengths is converted twice.
        // Elements of a std::map do not move, so views handed out earlier stay valid as more are
        // inserted.
        auto [it, inserted] = converted.try_emplace({offset, length});
        if (inserted) {
            // The last byte counts as the terminator whatever it holds.
            const auto* first = reinterpret_cast<const char*>(block.data() + *at);
            const std::size_t n = ::strnlen(first, static_cast<std::size_t>(length - 1));
            it->second = platform::cp1252ToUtf8(std::string_view(first, n));
        }
        textBudget -= static_cast<std::int64_t>(it->second.size()) + 1;
        if (textBudget < 0)
            return std::nullopt;
        // The view covers the whole std::string, so its data() ends in a zero byte. The SetCell
        // call below relies on that, as it passes a bare pointer.
        return std::string_view(it->second);
    };

    for (std::int64_t at = directory; at + kRecordingInformationEntrySize <= size;
         at += kRecordingInformationEntrySize) {
        const auto base = static_cast<std::size_t>(at);
        const DirectoryEntry e{GetInt32(block, base), GetInt32(block, base + 4),
                               GetInt32(block, base + 8), GetInt32(block, base + 12),
                               GetInt32(block, base + 16)};
        if (e.id == Id::kEnd) {
            (void)ExpandStoredImagePath(m_imageFilePath, m_storedFileName, databasePath);
            // `block` is a view of m_packed, and ComposeSummaries packs anew, so nothing may read
            // `block` after this call.
            return ComposeSummaries();
        }
        if (const TableEntry* table = FindTable(e.id)) {
            // Checked before the text is fetched, so a skipped cell costs no budget. Column 63 and
            // row 1023 are the last ones accepted.
            if (e.column < 0 || e.row < 0 || e.column > kLastInformationColumn ||
                e.row > kLastInformationRow)
                continue;
            const std::optional<std::string_view> text = textAt(e.offset, e.size);
            if (!text || !SetCell(this->*table->table, e.column, e.row, text->data()))
                return false;
            continue;
        }
        const ScalarEntry* entry = FindScalar(e.id);
        if (!entry)
            continue;
        switch (entry->kind) {
        case Kind::kText: {
            const std::optional<std::string_view> text = textAt(e.offset, e.size);
            if (!text || !(this->*entry->text).Assign(*text))
                return false;
            break;
        }
        case Kind::kLong: {
            // A wrong size or a place outside the block gives -1, the value for "not known", and
            // unpacking goes on.
            const std::optional<std::size_t> value =
                e.size == 4 ? valueAt(e.offset, 4) : std::nullopt;
            this->*entry->number = value ? GetInt32(block, *value) : -1;
            break;
        }
        case Kind::kDouble: {
            const std::optional<std::size_t> value =
                e.size == 8 ? valueAt(e.offset, 8) : std::nullopt;
            // Stays -1.0 when the stored value cannot be read, which differs from the 0.0 these
            // members start with.
            double real = -1.0;
            if (value) {
                std::uint64_t bits = 0;
                for (int i = 0; i < 8; ++i)
                    bits |= static_cast<std::uint64_t>(block[*value + static_cast<std::size_t>(i)])
                            << (8 * i);
                std::memcpy(&real, &bits, 8);
            }
            this->*entry->real = real;
            break;
        }
        }
    }
    // The directory ran to the end of the block without an end entry.
    return false;
}

} // namespace ostra
