// The imaging kit's table entry: kit bitmaps in and out of the packed bitmaps that the shared
// export and import work with.
#include <data-server/files/formats/table/kit_image_format.h>

#include <data-server/files/formats/table/packed_bitmap_image.h>

#include <array>
#include <vector>

namespace ostra {

// No kit is made here. The query is kept for bindKit, so constructing the entry does not ask the
// image library anything.
CKitImageFormat::CKitImageFormat(CImagingKit::FormatQuery query)
    : CBitmapFileFormat("", "", true, true, eExportNone), m_query(std::move(query)) {}

CKitImageFormat::~CKitImageFormat() = default;

// The pointer returned is owned by m_kit and stays valid as long as this object, because a bound
// kit is not replaced. A kit that fails to bind is dropped on return and leaves m_kit null.
CImagingKit* CKitImageFormat::bindKit() {
    if (m_kit)
        return m_kit.get();
    // An empty query must choose the default constructor: handed on to the kit, it would throw
    // once Bind called it.
    auto kit = m_query ? std::make_unique<CImagingKit>(m_query) : std::make_unique<CImagingKit>();
    if (kit->Bind())
        m_kit = std::move(kit);
    return m_kit.get();
}

// The return value is true even without a kit; the answer is in *found, and a null pointer there
// is accepted. A null name counts as not found.
bool CKitImageFormat::IsNamed(const char* name, bool* found) {
    CImagingKit* kit = bindKit();
    // An unknown name gives -1, while the codes in the export table are all positive.
    if (found != nullptr)
        *found = kit != nullptr && kit->GetFormatCode(name) >= 0;
    return true;
}

// Unlike IsNamed, this fails when there is no kit or nowhere to put the answer. On a match it also
// overwrites the size and depth held by the kit, so it must not come between the kit's
// ReadFileInfo and LoadBitmap.
bool CKitImageFormat::IsFileOfFormat(const char* path, bool* found) {
    CImagingKit* kit = bindKit();
    if (kit == nullptr || found == nullptr)
        return false;
    *found = kit->ReadFileInfo(path);
    return true;
}

void CKitImageFormat::AddFilter(std::string& filter, bool forExport) {
    if (CImagingKit* kit = bindKit())
        kit->AppendFilters(filter, forExport);
}

bool CKitImageFormat::GetNameForExportId(std::string& name, std::int32_t value) {
    CImagingKit* kit = bindKit();
    return kit != nullptr && kit->GetNameOfExportFormat(value, name);
}

int CKitImageFormat::ExportAllImages(CImageContainer* container, const char* path,
                                     const char* formatName, const ExportSettings& settings,
                                     CProgressThread* progress) {
    // WriteBitmapFile has no format name among its parameters and takes it from m_formatName, so
    // the name has to be stored before the base class starts. Null becomes an empty string because
    // std::string cannot be assigned from a null pointer.
    m_formatName = formatName != nullptr ? formatName : "";
    return CBitmapFileFormat::ExportAllImages(container, path, formatName, settings, progress);
}

int CKitImageFormat::ExportCurrentImage(CImageContainer* container, const char* path,
                                        const char* formatName, const ExportSettings& settings,
                                        CProgressThread* progress) {
    // Stored anew for each export, so a name left by an earlier one cannot decide the format of
    // this one.
    m_formatName = formatName != nullptr ? formatName : "";
    return CBitmapFileFormat::ExportCurrentImage(container, path, formatName, settings, progress);
}

int CKitImageFormat::ExportWindowImages(CImageContainer* container, const char* path,
                                        const char* formatName, const ExportSettings& settings,
                                        CProgressThread* progress) {
    // As in the other two exports, the name must be in place before the base class runs.
    m_formatName = formatName != nullptr ? formatName : "";
    return CBitmapFileFormat::ExportWindowImages(container, path, formatName, settings, progress);
}

// Copies the packed bitmap into a kit bitmap row by row, then saves that under the remembered
// format name. Only 8-bit and 24-bit bitmaps are taken, the two depths CreateBitmap accepts.
int CKitImageFormat::WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                                     CProgressThread*) {
    CImagingKit* kit = bindKit();
    const auto header = ReadPlainBitmapHeader(bitmap);
    if (kit == nullptr || !header || (header->bitCount != 8 && header->bitCount != 24))
        return kFormatFailed;
    const std::int32_t width = header->width;
    // The header's height carries a sign that tells the row order, so the number of rows is taken
    // from BitmapRowCount and the sign is looked at separately below.
    const auto height = static_cast<std::int32_t>(BitmapRowCount(*header));
    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> blue{};
    const bool indexed = header->bitCount == 8;
    if (indexed) {
        // The packed table may hold fewer than 256 colours; indices past its end get grey instead
        // of bytes read from beyond the table. Entries are four bytes, blue first: entry 10 has
        // blue at byte 40, green at 41 and red at 42.
        const std::uint32_t entries = GetBitmapColorCount(bitmap);
        const std::uint8_t* table = bitmap->Data() + kBitmapInfoHeaderSize;
        for (std::uint32_t i = 0; i < 256; ++i) {
            const auto grey = static_cast<std::uint8_t>(i);
            blue[i] = i < entries ? table[4 * i] : grey;
            green[i] = i < entries ? table[4 * i + 1] : grey;
            red[i] = i < entries ? table[4 * i + 2] : grey;
        }
    }
    if (!kit->CreateBitmap(width, height, header->bitCount, red.data(), green.data(), blue.data()))
        return kFormatFailed;
    const std::uint8_t* bits = GetBitmapBits(bitmap);
    const std::int64_t rowSize = BitmapRowSize(header->bitCount, width);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowSize));
    bool ok = true;
    for (std::int32_t i = 0; i < height && ok; ++i) {
        // Kit rows run from the top. A positive height means the bottom row is stored first, so
        // with 100 rows kit row 0 comes from stored row 99; a negative height means the order is
        // already top first.
        const std::int64_t stored = header->height > 0 ? height - 1 - i : i;
        const std::uint8_t* source = bits + stored * rowSize;
        // Index rows need no change and go straight in; PutRow takes width bytes and leaves the
        // row padding behind.
        if (indexed) {
            ok = kit->PutRow(source, i);
            continue;
        }
        // Packed bitmaps store blue first and RGB888 red first. The swap goes through a separate
        // row because the source bitmap is const.
        CopySwappingRedBlue(row.data(), source, width);
        ok = kit->PutRow(row.data(), i);
    }
    const char* name = m_formatName.c_str();
    // Nothing is saved once a row has failed. A format name the kit does not know yields code -1,
    // which SaveBitmap refuses.
    ok = ok &&
         kit->SaveBitmap(path, kit->GetFormatCode(name), header->bitCount, kit->GetQuality(name));
    // Freed whether or not the save worked, as the kit is kept between calls and would otherwise
    // hold on to the pixels.
    kit->FreeBitmap();
    return ok ? kFormatDone : kFormatFailed;
}

// Probes the file, loads it into the kit and copies it into a new packed bitmap. The kit's
// ReadFileInfo has to run before LoadBitmap, which compares sizes with it. The caller's pointer is
// left alone unless everything succeeds.
int CKitImageFormat::ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread*,
                                    CWorkerThread*) {
    CImagingKit* kit = bindKit();
    if (kit == nullptr || !kit->ReadFileInfo(path))
        return kFormatFailed;
    // Depths 1 and 8 are both read as 8-bit indices with a palette; 24 is read as colour.
    const bool colour = kit->GetBitsPerPixel() > 8;
    if (!kit->LoadBitmap(path, colour))
        return kFormatFailed;
    BitmapInfoHeader header;
    header.width = kit->GetWidth();
    // The positive height declares the bottom row as stored first, which the row loop below must
    // match.
    header.height = kit->GetHeight();
    header.bitCount = colour ? 24 : 8;
    header.xPelsPerMeter = kBitmapPixelsPerMetre;
    header.yPelsPerMeter = kBitmapPixelsPerMetre;
    header.clrUsed = colour ? 0 : 256;
    PackedBitmapPtr bitmap = PackedBitmap::Create(header, colour ? 0 : 256);
    if (!bitmap) {
        kit->FreeBitmap();
        return kFormatFailed;
    }
    if (!colour) {
        std::array<std::uint8_t, 256> red{};
        std::array<std::uint8_t, 256> green{};
        std::array<std::uint8_t, 256> blue{};
        // All 256 entries are filled, with grey where the file has fewer colours, so the table
        // agrees with the clrUsed of 256 set above.
        kit->GetPalette(red.data(), green.data(), blue.data());
        std::uint8_t* entry = bitmap->Data() + kBitmapInfoHeaderSize;
        for (std::size_t i = 0; i < 256; ++i, entry += 4) {
            entry[0] = blue[i];
            entry[1] = green[i];
            entry[2] = red[i];
        }
    }
    std::uint8_t* bits = GetBitmapBits(bitmap.get());
    const std::int64_t rowSize = BitmapRowSize(header.bitCount, header.width);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowSize));
    bool ok = true;
    for (std::int32_t i = 0; i < header.height && ok; ++i) {
        // Kit row 0 is the top one and lands in the last stored row: with 100 rows it goes to
        // offset 99 * rowSize.
        std::uint8_t* target = bits + (header.height - 1 - i) * rowSize;
        // Index rows are copied directly to their place. Colour rows stop in the buffer first,
        // because red and blue still have to change places.
        ok = kit->GetRow(colour ? row.data() : target, i);
        if (!colour || !ok)
            continue;
        CopySwappingRedBlue(target, row.data(), header.width);
    }
    kit->FreeBitmap();
    if (!ok)
        return kFormatFailed;
    out = std::move(bitmap);
    return kFormatDone;
}

// Reads no pixels and leaves no kit bitmap behind. The depth is that of the file, so a 1-bit image
// reports 1 here although ReadBitmapFile delivers it with 8 bits.
std::optional<BitmapFileInfo> CKitImageFormat::ReadBitmapInfo(const char* path) {
    CImagingKit* kit = bindKit();
    if (kit == nullptr || !kit->ReadFileInfo(path))
        return std::nullopt;
    return BitmapFileInfo{kit->GetWidth(), kit->GetHeight(), kit->GetBitsPerPixel()};
}

} // namespace ostra
