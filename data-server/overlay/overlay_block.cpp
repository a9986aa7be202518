// Writing an overlay model into its block and reading it back.
#include <data-server/overlay/overlay_block.h>

#include <data-server/overlay/overlay_element_factory.h>
#include <data-server/overlay/overlay_record_bytes.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <algorithm>
#include <limits>
#include <new>

namespace ostra {
namespace {

using namespace OverlayBlock;

// The largest block written: its size must fit the signed size field.
constexpr std::uint64_t kMaxBlockSize = std::numeric_limits<std::int32_t>::max();

// Summed in 64 bits so that a total too large for the size field is still seen as such by
// GetSaveSizeLocked. Two records of 100 bytes give 200 + 200 = 400; an empty list gives 0, not the
// bare frame.
std::uint64_t blockSize(const std::vector<std::unique_ptr<COverlayElement>>& elements) {
    if (elements.empty())
        return 0;
    std::uint64_t size = kFrameSize;
    for (const auto& e : elements)
        size += e->GetRecordSize();
    return size;
}

} // namespace

// Returns 0 both for an empty model and for a block too large to write. SaveToMemory tells the two
// apart by looking at the list first.
std::uint32_t CVectorOverlayModel::GetSaveSizeLocked() {
    const std::uint64_t size = blockSize(m_elements);
    return size > kMaxBlockSize ? 0 : std::uint32_t(size);
}

// The lock is released on return, so the size may be out of date by the time a buffer is ready.
// WriteBlock computes it again and refuses a buffer that has become too small.
std::uint32_t CVectorOverlayModel::GetSaveSize() {
    Lock lock(m_lock);
    return GetSaveSizeLocked();
}

// Expects the caller to hold the lock, so that the elements cannot change between sizing and
// writing. After a failed record the buffer is left partly written.
bool CVectorOverlayModel::WriteBlockLocked(std::span<std::byte> buffer) {
    const std::uint32_t size = GetSaveSizeLocked();
    if (buffer.size() < 12 || size == 0 || buffer.size() < size)
        return false;
    // A larger buffer is accepted; bytes past the block are not touched.
    RecordWriter out(buffer.first(size));
    // Clears the header first, so the ranges without a field and the rest of a short face name
    // hold zero.
    out.Zero(0, kHeaderSize);
    out.Store(kRecordCount, std::int32_t(m_elements.size()));
    out.Store(kSize, std::int32_t(size));
    out.Store(kLineWidth, m_lineWidth);
    out.Store(kMeasureMode, std::int32_t(m_measureMode));
    out.Store(kColor, m_color);
    out.Store(kEnabled, std::int32_t(m_enabled));
    out.Store(kHandleSize, m_handleSize);
    out.Store(kHitDistance, m_hitDistance);
    const std::int32_t integers[5] = {m_font.height, m_font.width, m_font.escapement,
                                      m_font.orientation, m_font.weight};
    for (std::uint32_t i = 0; i < 5; ++i)
        out.Store(kFontIntegers + 4 * i, integers[i]);
    const std::uint8_t bytes[8] = {m_font.italic,  m_font.underline,     m_font.strikeOut,
                                   m_font.charSet, m_font.outPrecision,  m_font.clipPrecision,
                                   m_font.quality, m_font.pitchAndFamily};
    // Each font byte takes a 32-bit slot, hence the step of 4. The measure flags further down are
    // packed one byte apart.
    for (std::uint32_t i = 0; i < 8; ++i)
        out.Store(kFontBytes + 4 * i, std::int32_t(bytes[i]));
    out.StoreUtf16(kFaceName, m_font.face, kFaceNameUnits);
    for (std::uint32_t i = 0; i < kMeasureTypes; ++i)
        out.Store(kMeasureFlags + i, std::uint8_t(m_typeMeasureFlags[i] & 0xFF));
    std::size_t at = kHeaderSize;
    for (const auto& e : m_elements) {
        // The span stops before the end mark. In a block of 400 bytes, a record at 296 gets 400 -
        // 4 - 296 = 100 bytes.
        if (!e->WriteRecord(buffer.subspan(at, size - kEndMarkSize - at)))
            return false;
        // Advances by the same sizes that blockSize added up, so after the last record this is the
        // place of the end mark.
        at += e->GetRecordSize();
    }
    out.Store(std::uint64_t(at), std::int32_t(0));
    return true;
}

bool CVectorOverlayModel::WriteBlock(std::span<std::byte> buffer) {
    Lock lock(m_lock);
    return WriteBlockLocked(buffer);
}

// The size tells the outcomes apart: -1 for a model without elements, 0 for a failure, otherwise
// the length of the returned block, which the caller owns.
std::unique_ptr<std::byte[]> CVectorOverlayModel::SaveToMemory(std::int64_t& size) {
    Lock lock(m_lock);
    size = 0;
    if (m_elements.empty()) {
        size = -1;
        return nullptr;
    }
    const std::uint32_t bytes = GetSaveSizeLocked();
    if (bytes == 0)
        return nullptr;
    // Does not throw when memory runs out; the null pointer is turned into the failure result
    // below.
    std::unique_ptr<std::byte[]> block(new (std::nothrow) std::byte[bytes]);
    if (!block || !WriteBlockLocked({block.get(), bytes}))
        return nullptr;
    size = bytes;
    return block;
}

// Reads the header settings, then replaces all elements with those in the block. The scales are
// handed to each record and do not affect the header. If a record fails, those read before it stay
// in the model.
bool CVectorOverlayModel::ReadBlockLocked(std::span<const std::byte> block, double scaleX,
                                          double scaleY) {
    const RecordReader in(block);
    // Once the header and end mark are known to be present, the loads at fixed offsets below can
    // be dereferenced without a check of their own.
    if (!in.Holds(0, kFrameSize))
        return false;
    const auto int32At = [&](std::uint32_t offset) { return *in.Load<std::int32_t>(offset); };
    m_measureMode = int32At(kMeasureMode) != 0;
    m_color = *in.Load<std::uint32_t>(kColor);
    m_enabled = int32At(kEnabled) != 0;
    m_handleSize = int32At(kHandleSize);
    m_hitDistance = int32At(kHitDistance);
    LogFont font;
    std::int32_t* integers[5] = {&font.height, &font.width, &font.escapement, &font.orientation,
                                 &font.weight};
    for (std::uint32_t i = 0; i < 5; ++i)
        *integers[i] = int32At(kFontIntegers + 4 * i);
    std::uint8_t* bytes[8] = {&font.italic,  &font.underline,     &font.strikeOut,
                              &font.charSet, &font.outPrecision,  &font.clipPrecision,
                              &font.quality, &font.pitchAndFamily};
    for (std::uint32_t i = 0; i < 8; ++i)
        *bytes[i] = std::uint8_t(int32At(kFontBytes + 4 * i));
    font.face = in.LoadUtf16(kFaceName, kFaceNameUnits, kFaceNameMaxChars);
    m_font = std::move(font);
    for (std::uint32_t i = 0; i < kMeasureTypes; ++i)
        m_typeMeasureFlags[i] = *in.Load<std::uint8_t>(kMeasureFlags + i);
    // The stored width only widens the redraw margin; new elements keep this model's pen.
    m_maxLineWidth = std::max({m_maxLineWidth, int32At(kLineWidth), 1});

    const std::int64_t size = int32At(kSize);
    // Refuses a negative size, one smaller than the header, and one larger than the data given.
    // Bytes beyond the stated size are ignored. The old elements are removed only after this test.
    if (size < kHeaderSize || !in.Holds(0, std::uint64_t(size)))
        return false;
    RemoveAllLocked();
    const std::int64_t count = int32At(kRecordCount);
    std::uint64_t at = kHeaderSize;
    // A count of zero or less reads no records and succeeds with an empty model.
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint64_t left = std::uint64_t(size) - at;
        // The kind and size fields take 8 bytes. As no record may exceed what is left, the offset
        // never passes the block's size and this subtraction cannot wrap.
        if (left < 8)
            return false;
        const std::int32_t kind = *in.Load<std::int32_t>(at);
        const std::uint32_t recordSize = *in.Load<std::uint32_t>(at + 4);
        if (recordSize > left)
            return false;
        const std::int32_t type = InternalTypeOfRecordKind(kind);
        std::unique_ptr<COverlayElement> e = type ? CreateOverlayElement(type) : nullptr;
        // Type 0 marks an unknown kind. A record may be longer than its element needs: if 120
        // bytes are stored and 100 needed, the next record still starts 120 further on.
        if (!e || recordSize < e->GetRecordSize())
            return false;
        e->SetType(type);
        if (!e->ReadRecord(block.subspan(std::size_t(at), recordSize), scaleX, scaleY))
            return false;
        e->SetMeasureFlags(e->MeasureFlags());
        // The three tables lie one after the other in a single array, 256 entries apart; an empty
        // array means no tables.
        if (m_tables.empty())
            e->SetLookupTables(nullptr, nullptr, nullptr);
        else
            e->SetLookupTables(&m_tables[0], &m_tables[256], &m_tables[512]);
        // Must come before the push_back, which moves the element out of e.
        AddBoundsToUpdate(*e);
        // The list was emptied above, so the new element's number is its count: the elements
        // read before it keep theirs.
        if (m_showNumbers)
            e->SetNumber(std::int32_t(m_elements.size()) + 1);
        try {
            m_elements.push_back(std::move(e));
        } catch (const std::bad_alloc&) {
            return false;
        }
        MarkChanged();
        at += recordSize;
    }
    return true;
}

bool CVectorOverlayModel::ReadBlock(std::span<const std::byte> block, double scaleX,
                                    double scaleY) {
    return ReadBlockLocked(block, scaleX, scaleY);
}

// Holds the lock for the whole read, so other users of the lock do not see a half-filled list.
bool CVectorOverlayModel::LoadFromMemory(std::span<const std::byte> block, double scaleX,
                                         double scaleY) {
    Lock lock(m_lock);
    return ReadBlockLocked(block, scaleX, scaleY);
}

} // namespace ostra
