// The codec entries: each passes the bitmap between the shared export and import and its codec.
#include <data-server/files/formats/table/codec_formats.h>

#include <data-server/files/formats/bmp_file.h>
#include <data-server/files/formats/jpeg_file.h>
#include <data-server/files/formats/tiff_file.h>

namespace ostra {

// Puts each codec behind the table's common format interface. A constructor hands the shared base
// a display name, file pattern, import and export flags and an export id, and the overrides
// forward their arguments to the codec's free functions, returning what those return. The entries
// hold no state beyond what their constructor was given, so the same object can serve repeated
// reads and writes. The BMP information query is the exception to plain forwarding: it builds its
// result from the file header.
CBitmapFileFormat::CBitmapFileFormat(const char* name, const char* pattern, bool imports,
                                     bool exports, std::int32_t exportId)
    : m_name(name), m_pattern(pattern), m_imports(imports), m_exports(exports),
      m_exportId(exportId) {}

// An entry built with eExportNone matches no id, because that value is refused before the
// comparison. On false, name keeps its old content.
bool CBitmapFileFormat::GetNameForExportId(std::string& name, std::int32_t value) {
    if (value == eExportNone || value != m_exportId)
        return false;
    name = m_name;
    return true;
}

// Both variants share the *.tif pattern, but the LZW one is built with imports off:
// CTiffFormat(true) exports under eExportTiffLzw, while CTiffFormat(false) both imports and
// exports.
CTiffFormat::CTiffFormat(bool lzw)
    : CBitmapFileFormat(lzw ? "TIFLZW - Compressed TIFF (*.tif)"
                            : "TIF - Tagged Image File (*.tif)",
                        "*.tif", !lzw, true, lzw ? eExportTiffLzw : eExportTiff),
      m_lzw(lzw) {}

int CTiffFormat::WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                                 CProgressThread* progress) {
    return WriteTiffFile(path, bitmap, progress, m_lzw);
}

int CTiffFormat::ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                                CWorkerThread* stopSource) {
    // The compression flag is not passed on here; m_lzw matters to writing alone.
    return ReadTiffFile(out, path, progress, stopSource);
}

std::optional<BitmapFileInfo> CTiffFormat::ReadBitmapInfo(const char* path) {
    return ReadTiffInfo(path);
}

CBmpFormat::CBmpFormat()
    : CBitmapFileFormat("BMP - Windows Bitmap (*.bmp)", "*.bmp", true, true, eExportBmp) {}

int CBmpFormat::WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                                CProgressThread* progress) {
    return WriteBmpFile(path, bitmap, progress);
}

int CBmpFormat::ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                               CWorkerThread* stopSource) {
    return ReadBmpFile(out, std::filesystem::path(path), progress, stopSource);
}

std::optional<BitmapFileInfo> CBmpFormat::ReadBitmapInfo(const char* path) {
    const std::optional<BitmapInfoHeader> header = ReadBmpHeader(path);
    if (!header)
        return std::nullopt;
    // A BMP header may carry a negative height for rows stored top down, so the row count comes
    // from BitmapRowCount and not from the raw field.
    return BitmapFileInfo{header->width, static_cast<std::int32_t>(BitmapRowCount(*header)),
                          header->bitCount};
}

CGifFormat::CGifFormat()
    : CBitmapFileFormat("GIF - CompuServe (*.gif)", "*.gif", true, true, eExportGif) {}

int CGifFormat::WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                                CProgressThread* progress) {
    // This writer takes the bitmap before the path, the reverse of the TIFF, BMP and JPEG writers.
    return WriteGifFile(bitmap, path, progress, true, true);
}

int CGifFormat::ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                               CWorkerThread* stopSource) {
    return ReadGifFile(out, std::filesystem::path(path), progress, stopSource);
}

std::optional<BitmapFileInfo> CGifFormat::ReadBitmapInfo(const char* path) {
    return ReadGifInfo(path);
}

// The quality is kept for writing and plays no part in reading, so entries with different
// qualities read a given file alike.
CJpegFormat::CJpegFormat(const char* name, double quality, bool imports, bool exports,
                         std::int32_t exportId)
    : CBitmapFileFormat(name, "*.jpg", imports, exports, exportId), m_quality(quality) {}

int CJpegFormat::WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                                 CProgressThread* progress) {
    return WriteJpegFile(path, bitmap, m_quality, progress);
}

int CJpegFormat::ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                                CWorkerThread* stopSource) {
    return ReadJpegFile(out, path, progress, stopSource);
}

std::optional<BitmapFileInfo> CJpegFormat::ReadBitmapInfo(const char* path) {
    return ReadJpegInfo(path);
}

} // namespace ostra
