// Wrapping a BMP file as the Thumbnail column's embedded object, and unwrapping it.
#include <data-server/database/image-database/thumbnail_column.h>

#include <data-server/database/dao_record_access.h>

#include <hardware-control/interface/little_endian.h>

#include <string_view>

namespace ostra {

namespace {

constexpr std::uint16_t kSignature = 0x1C15;
constexpr std::uint16_t kHeaderSize = 46;
constexpr std::uint32_t kEmbedded = 2;
constexpr std::uint32_t kStreamVersion = 0x0501;
constexpr std::string_view kObjectName("Paintbrush Picture\0", 19);
constexpr std::string_view kClassName("PBrush\0", 7);
constexpr std::size_t kBmpFileHeaderSize = 14;
// The stream the converted storage holds carries a 4-byte length and the native data; a block
// of 13 bytes or less cannot be a BMP file.
constexpr std::uint32_t kSmallestNativeData = 14;

// Little-endian writes at the end of a byte vector.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : m_out(out) {}
    void U8(std::uint8_t value) { m_out.push_back(value); }
    void U16(std::uint16_t value) { Put(value); }
    void U32(std::uint32_t value) { Put(value); }
    void Bytes(std::span<const std::uint8_t> bytes) {
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
    }
    void Text(std::string_view text) { m_out.insert(m_out.end(), text.begin(), text.end()); }

private:
    template <class T>
    void Put(T value) {
        const std::size_t at = m_out.size();
        m_out.resize(at + sizeof(T));
        mavik::wire::storeLittleEndian(reinterpret_cast<std::byte*>(m_out.data() + at), value);
    }

    std::vector<std::uint8_t>& m_out;
};

template <class T>
T LoadAt(std::span<const std::uint8_t> block, std::size_t at) {
    return mavik::wire::loadLittleEndian<T>(reinterpret_cast<const std::byte*>(block.data() + at));
}

// Little-endian reads with the end of the block at hand: a read past it fails and every later
// read fails too.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> block, std::size_t at = 0)
        : m_block(block), m_at(at), m_ok(at <= block.size()) {}
    std::uint32_t U32() {
        if (!Has(4))
            return 0;
        const auto value = LoadAt<std::uint32_t>(m_block, m_at);
        m_at += 4;
        return value;
    }
    std::span<const std::uint8_t> Bytes(std::uint32_t count) {
        if (!Has(count))
            return {};
        const auto bytes = m_block.subspan(m_at, count);
        m_at += count;
        return bytes;
    }
    void Skip(std::uint32_t count) { (void)Bytes(count); }
    bool ok() const { return m_ok; }

private:
    bool Has(std::uint64_t count) {
        m_ok = m_ok && count <= m_block.size() - m_at;
        return m_ok;
    }
    std::span<const std::uint8_t> m_block;
    std::size_t m_at;
    bool m_ok;
};

// The size a BMP file's header gives; nothing for a block that is no BMP file.
std::optional<std::uint32_t> BmpFileSize(std::span<const std::uint8_t> bmp) {
    if (bmp.size() < kBmpFileHeaderSize || bmp[0] != 'B' || bmp[1] != 'M')
        return std::nullopt;
    return LoadAt<std::uint32_t>(bmp, 2);
}

} // namespace

std::optional<std::vector<std::uint8_t>> MakeThumbnailColumn(std::span<const std::uint8_t> bmp) {
    const auto size = BmpFileSize(bmp);
    if (!size || *size < kBmpFileHeaderSize || *size > bmp.size())
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(*size + kThumbnailOverhead);
    Writer write(out);
    write.U16(kSignature);
    write.U16(kHeaderSize);
    write.U32(kEmbedded);
    write.U16(static_cast<std::uint16_t>(kObjectName.size()));
    write.U16(static_cast<std::uint16_t>(kClassName.size()));
    write.U16(20);
    write.U16(static_cast<std::uint16_t>(20 + kObjectName.size()));
    write.U32(0xFFFFFFFF);
    write.Text(kObjectName);
    write.Text(kClassName);
    write.U32(kStreamVersion);
    write.U32(kEmbedded);
    write.U32(static_cast<std::uint32_t>(kClassName.size()));
    write.Text(kClassName);
    write.U32(0); // topic name
    write.U32(0); // item name
    write.U32(*size);
    write.Bytes(bmp.first(*size));
    write.U32(kStreamVersion);
    write.U32(0); // no presentation data
    write.U8(0xAA);
    write.U32(0);
    return out;
}

std::optional<std::vector<std::uint8_t>> ParseThumbnailColumn(std::span<const std::uint8_t> value) {
    if (value.size() < 4 || LoadAt<std::uint16_t>(value, 0) != kSignature)
        return std::nullopt;
    Reader stream(value, LoadAt<std::uint16_t>(value, 2));
    (void)stream.U32(); // version
    if (stream.U32() != kEmbedded)
        return std::nullopt;   // only an embedded object carries native data
    stream.Skip(stream.U32()); // class name
    stream.Skip(stream.U32()); // topic name
    stream.Skip(stream.U32()); // item name
    const std::uint32_t length = stream.U32();
    const auto native = stream.Bytes(length);
    if (!stream.ok() || length < kSmallestNativeData)
        return std::nullopt;
    const auto size = BmpFileSize(native);
    if (!size || length < *size)
        return std::nullopt;
    return std::vector<std::uint8_t>(native.begin(), native.end());
}

bool WriteThumbnailColumn(CDaoRecordAccess& records, std::span<const std::uint8_t> bmp,
                          const char* column) {
    const auto value = MakeThumbnailColumn(bmp);
    return value &&
           records.SetBlob(value->data(), static_cast<std::int64_t>(value->size()), column, false);
}

std::optional<std::vector<std::uint8_t>> ReadThumbnailFromDatabase(const char* path,
                                                                   std::int32_t idRecording) {
    CDaoRecordAccess records;
    if (!path || !records.OpenDatabase(path, true) ||
        !records.OpenRecordset("SELECT * FROM [Recordings] WHERE [IDRecording] = ?;",
                               {platform::Value(idRecording)}) ||
        !records.MoveTo(0, true))
        return std::nullopt;
    std::vector<std::uint8_t> value;
    if (!records.GetBlob(value, "Thumbnail"))
        return std::nullopt;
    return ParseThumbnailColumn(value);
}

} // namespace ostra
