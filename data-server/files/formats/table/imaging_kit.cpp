// The imaging kit over Qt's image reader and writer.
#include <data-server/files/formats/table/imaging_kit.h>

#include <data-server/files/formats/table/image_file_format.h>

#include <data-server/core/file_queries.h>

#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <unistd.h>

namespace ostra {
namespace {

// A user's file for Qt's reader: a regular file only, opened without blocking on anything else.
bool OpenForReading(const char* path, QFile& file) {
    // OpenRegularFileForReading hands back a raw descriptor, negative on failure, and this
    // function owns it until QFile takes it over.
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0)
        return false;
    // AutoCloseHandle passes the descriptor to QFile on success, so it is closed together with the
    // caller's QFile. When open fails, the descriptor still belongs to this function and has to be
    // closed below, or it would leak.
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

// The kit's export list in its order; the import list is its first thirteen rows and the JFIF
// row. Rows the codec entries serve stay in the table for their names and numbers but never
// enter the kit's lists.
constexpr KitFormatRow kExportRows[] = {
    {"TIF - Tagged Image File (*.tif)", "*.tif", 3, 1.0, eExportTiff, "tiff", true},
    {"TIFLZW - Compressed TIFF (*.tif)", "*.tif", 17, 1.0, eExportTiffLzw, "tiff", true},
    {"BMP - Windows Bitmap (*.bmp)", "*.bmp", 6, 1.0, eExportBmp, "bmp", true},
    {"BMP - OS/2 - Version 1.x Bitmap (*.bmp)", "*.bmp", 14, 1.0, eExportNone, nullptr, false},
    {"BMP - OS/2 - Version 2.x Bitmap (*.bmp)", "*.bmp", 74, 1.0, eExportNone, nullptr, false},
    {"PCX - ZSoft (*.pcx)", "*.pcx", 1, 1.0, eExportNone, "pcx", false},
    {"GIF - CompuServe (*.gif)", "*.gif", 2, 1.0, eExportGif, "gif", true},
    {"PSD - Adobe Photshop (*.psd)", "*.psd", 76, 1.0, eExportNone, "psd", false},
    {"RAS - SUN Raster File (*.ras)", "*.ras", 55, 1.0, eExportNone, "ras", false},
    {"PCT - Macintosh QuickDraw (*.pct)", "*.pct", 56, 1.0, eExportNone, "pic", false},
    {"TARGA - Truevision (*.tga)", "*.tga", 4, 1.0, eExportNone, "tga", false},
    {"PNG - Portable Network Graphics (*.png)", "*.png", 75, 1.0, eExportNone, "png", false},
    {"EPS - Encapsulated PostScript (*.eps)", "*.eps", 16, 1.0, eExportNone, "eps", false},
    {"JPEG - Best Quality (*.jpg)", "*.jpg", 10, 1.0, eExportJpegAccurate, "jpeg", true},
    {"JPEG - Medium Quality (*.jpg)", "*.jpg", 10, 0.9, eExportJpegMedium, "jpeg", true},
    {"JPEG - Highest Compression (*.jpg)", "*.jpg", 10, 0.0, eExportJpegPoor, "jpeg", true},
};
// The count takes the rows from TIF down to EPS and stops before the three JPEG rows. It is a
// position, not a search: a row inserted above the JPEG rows needs this number raised with it, or
// EPS drops out of the import candidates.
constexpr std::size_t kImportRowsFromExport = 13;
constexpr KitFormatRow kJfifRow = {
    "JPEG - JPEG File Interchange Format (*.jpg)", "*.jpg", -1, 1.0, eExportNone, "jpeg", true};

// Names are lowered here because Offers compares them exactly with the lower-case library names of
// the table; "PNG" from a plugin would otherwise match no row.
CImagingKit::LibraryFormats QtFormats() {
    CImagingKit::LibraryFormats formats;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        formats.readable.push_back(f.toLower().toStdString());
    for (const QByteArray& f : QImageWriter::supportedImageFormats())
        formats.writable.push_back(f.toLower().toStdString());
    return formats;
}

// The null test has to come first, since the search compares std::string with row.library and a
// null pointer there is undefined. With "png" and "tiff" in the list, the PNG row passes, while
// the TIF row is turned down because the codecs serve it.
bool Offers(const std::vector<std::string>& formats, const KitFormatRow& row) {
    return row.library != nullptr && !row.servedByCodecs &&
           std::find(formats.begin(), formats.end(), row.library) != formats.end();
}

// Builds a "name|pattern|" pair as used in file dialog filters, such as "PNG - Portable Network
// Graphics (*.png)|*.png|". The whole pair is searched for, so a filter that already holds it,
// from an earlier call or another source, stays unchanged.
void AppendItem(std::string& filter, const KitFormatRow& row) {
    const std::string item = std::string(row.name) + "|" + row.pattern + "|";
    if (filter.find(item) == std::string::npos)
        filter += item;
}

} // namespace

// Qt is not asked yet: the function is stored and runs when Bind is called, so until then both row
// lists are empty and every lookup fails.
CImagingKit::CImagingKit() : m_query(QtFormats) {}

// The query must not be empty. Bind calls it without a test, and an empty std::function throws
// when called.
CImagingKit::CImagingKit(FormatQuery query) : m_query(std::move(query)) {}

// Rebuilds both lists from scratch, so a second call reflects what the query says then and adds no
// duplicates. The lists hold pointers into the constant tables above, which live as long as the
// program, so nothing is owned or freed.
bool CImagingKit::Bind() {
    const LibraryFormats formats = m_query();
    m_exportRows.clear();
    m_importRows.clear();
    for (const KitFormatRow& row : kExportRows) {
        if (Offers(formats.writable, row))
            m_exportRows.push_back(&row);
    }
    for (std::size_t i = 0; i < kImportRowsFromExport; ++i) {
        if (Offers(formats.readable, kExportRows[i]))
            m_importRows.push_back(&kExportRows[i]);
    }
    if (Offers(formats.readable, kJfifRow))
        m_importRows.push_back(&kJfifRow);
    // One side is enough: a library that can read PNG but not write it still binds, with an empty
    // export list.
    return !m_exportRows.empty() || !m_importRows.empty();
}

// Fills the width, height and depth that the getters return and that LoadBitmap checks against.
// The three fields change only on success; after a failure they still describe the last file
// accepted, so callers must test the result before using them.
bool CImagingKit::ReadFileInfo(const char* path) {
    if (path == nullptr)
        return false;
    QFile file;
    if (!OpenForReading(path, file))
        return false;
    // The reader sees an open descriptor without a file name, so the format comes from the content
    // and not from the suffix.
    QImageReader reader(&file);
    const std::string format = reader.format().toLower().toStdString();
    // Qt may read more formats than the kit lists. A file counts only if its format belongs to an
    // import row, which also turns down files whose format Qt cannot tell (an empty name). Offers
    // has made sure that row->library is not null here.
    const bool ours = std::any_of(m_importRows.begin(), m_importRows.end(),
                                  [&](const KitFormatRow* row) { return format == row->library; });
    // The size comes without decoding the pixels. Image handlers that cannot report it give an
    // invalid size, and such files are refused.
    const QSize size = reader.size();
    if (!ours || !size.isValid() || size.width() < 1 || size.height() < 1)
        return false;
    m_infoWidth = size.width();
    m_infoHeight = size.height();
    // Depths are folded to three values. Whatever is not mono, indexed or 8-bit grey counts as 24,
    // including a PNG with alpha or 16-bit grey, and will be loaded as RGB888.
    switch (reader.imageFormat()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        m_infoBits = 1;
        break;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        m_infoBits = 8;
        break;
    default:
        m_infoBits = 24;
        break;
    }
    return true;
}

// Needs a successful ReadFileInfo for the same path first. Callers size their buffers from those
// fields, so a decoded image of another size is refused: after 512 x 512 was reported, an image of
// 512 x 256 fails.
bool CImagingKit::LoadBitmap(const char* path, bool colour) {
    QFile file;
    if (path == nullptr || !OpenForReading(path, file))
        return false;
    QImageReader reader(&file);
    const QImage image = reader.read();
    if (image.isNull() || image.width() != m_infoWidth || image.height() != m_infoHeight)
        return false;
    // Every bitmap ends up as one byte or three bytes per pixel, which is what GetRow and PutRow
    // reckon with. A 1-bit image becomes Indexed8 and so takes a whole byte per pixel from here
    // on.
    m_bitmap = image.convertToFormat(colour ? QImage::Format_RGB888 : QImage::Format_Indexed8);
    return !m_bitmap.isNull();
}

bool CImagingKit::GetRow(std::uint8_t* buffer, std::int32_t row) const {
    if (buffer == nullptr || m_bitmap.isNull() || row < 0 || row >= m_bitmap.height())
        return false;
    // Counts the pixels alone, without the padding QImage adds to bring a scan line to a multiple
    // of four bytes. A 5-pixel RGB888 row copies 15 bytes of its 16, so the buffer needs room for
    // 15.
    const std::size_t bytes = static_cast<std::size_t>(m_bitmap.width()) *
                              (m_bitmap.format() == QImage::Format_RGB888 ? 3 : 1);
    std::memcpy(buffer, m_bitmap.constScanLine(row), bytes);
    return true;
}

bool CImagingKit::PutRow(const std::uint8_t* buffer, std::int32_t row) {
    if (buffer == nullptr || m_bitmap.isNull() || row < 0 || row >= m_bitmap.height())
        return false;
    // The buffer must supply width bytes for Indexed8, or three times that in red, green, blue
    // order for RGB888.
    const std::size_t bytes = static_cast<std::size_t>(m_bitmap.width()) *
                              (m_bitmap.format() == QImage::Format_RGB888 ? 3 : 1);
    std::memcpy(m_bitmap.scanLine(row), buffer, bytes);
    return true;
}

bool CImagingKit::CreateBitmap(std::int32_t width, std::int32_t height, std::int32_t bits,
                               const std::uint8_t* red, const std::uint8_t* green,
                               const std::uint8_t* blue) {
    if ((bits != 8 && bits != 24) || width < 1 || height < 1)
        return false;
    // QImage leaves new pixels uninitialised, so each row has to be filled with PutRow before
    // SaveBitmap.
    m_bitmap = QImage(width, height, bits == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (m_bitmap.isNull())
        return false;
    if (bits == 8) {
        // Each array must hold 256 entries. If one of the three is null, the whole table becomes a
        // grey ramp, since a mix of given and missing channels would tint the image. At 24 bits
        // the arrays are not looked at.
        QList<QRgb> colours(256);
        for (int i = 0; i < 256; ++i) {
            colours[i] = red != nullptr && green != nullptr && blue != nullptr
                             ? qRgb(red[i], green[i], blue[i])
                             : qRgb(i, i, i);
        }
        m_bitmap.setColorTable(colours);
    }
    return true;
}

std::int32_t CImagingKit::QualityFactor(double quality) {
    // Values outside 0 to 1 are pulled to the nearer end, which keeps the factor within 2 to 255.
    const double q = std::clamp(quality, 0.0, 1.0);
    // The cast drops the fraction: 0.9 gives 0.1 * 253 + 2 = 27.3, so 27. SaveBitmap turns that
    // into (255 - 27) * 100 / 253 = 90 for Qt.
    return static_cast<std::int32_t>((1.0 - q) * 253.0 + 2.0);
}

std::int32_t CImagingKit::SavedBitsPerPixel(std::int32_t code, std::int32_t bits) {
    // Codes 2 and 16 are the GIF and EPS rows of the export table. Other codes keep the depth they
    // are given.
    return code == 2 || code == 16 || code == 54 ? 8 : bits;
}

bool CImagingKit::SaveBitmap(const char* path, std::int32_t code, std::int32_t bits,
                             double quality) {
    // Only formats bound for export can be saved. The -1 that GetFormatCode returns for an unknown
    // name matches no export row and ends in the refusal below.
    const auto row = std::find_if(m_exportRows.begin(), m_exportRows.end(),
                                  [code](const KitFormatRow* r) { return r->code == code; });
    if (path == nullptr || m_bitmap.isNull() || row == m_exportRows.end())
        return false;
    // QImage shares its pixels until one side changes, so this copy is cheap, and a conversion to
    // 8 bits leaves the kit's own bitmap as it was.
    QImage image = m_bitmap;
    if (SavedBitsPerPixel(code, bits) == 8 && image.format() != QImage::Format_Indexed8)
        image = image.convertToFormat(QImage::Format_Indexed8);
    // The format is passed explicitly, so the suffix of the path does not decide what is written.
    QImageWriter writer(QString::fromStdString(path), (*row)->library);
    // The kit's factor runs from 2 (best) to 255 (smallest); Qt's quality from 100 down to 0.
    writer.setQuality(static_cast<int>((255 - QualityFactor(quality)) * 100 / 253));
    return writer.write(image);
}

bool CImagingKit::FreeBitmap() {
    // With a null image in place, GetRow, PutRow and SaveBitmap refuse until the next load or
    // create. The fields from ReadFileInfo stay, and calling this without a bitmap does no harm.
    m_bitmap = QImage();
    return true;
}

// Writes 256 entries to each array that is not null. Colours beyond the bitmap's own table are
// filled with grey: a table of 16 leaves entries 16 to 255 as a ramp, and an RGB888 bitmap, having
// no table, gives the full ramp.
bool CImagingKit::GetPalette(std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) const {
    const QList<QRgb> colours = m_bitmap.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : qRgb(i, i, i);
        if (red != nullptr)
            red[i] = static_cast<std::uint8_t>(qRed(c));
        if (green != nullptr)
            green[i] = static_cast<std::uint8_t>(qGreen(c));
        if (blue != nullptr)
            blue[i] = static_cast<std::uint8_t>(qBlue(c));
    }
    return true;
}

bool CImagingKit::AppendFilters(std::string& filter, bool forExport) const {
    for (const KitFormatRow* row : forExport ? m_exportRows : m_importRows)
        AppendItem(filter, *row);
    return true;
}

// The match is exact, including case. Only the export list is searched, so a format that can be
// read but not written is not found, and neither is any name before Bind.
const KitFormatRow* CImagingKit::exportRow(const char* name) const {
    if (name == nullptr)
        return nullptr;
    const auto row =
        std::find_if(m_exportRows.begin(), m_exportRows.end(),
                     [name](const KitFormatRow* r) { return std::strcmp(r->name, name) == 0; });
    return row == m_exportRows.end() ? nullptr : *row;
}

std::int32_t CImagingKit::GetFormatCode(const char* name) const {
    const KitFormatRow* row = exportRow(name);
    return row != nullptr ? row->code : -1;
}

// The 0.0 for an unknown name is also a valid quality; test GetFormatCode for -1 to tell the two
// apart.
double CImagingKit::GetQuality(const char* name) const {
    const KitFormatRow* row = exportRow(name);
    return row != nullptr ? row->quality : 0.0;
}

bool CImagingKit::GetNameOfExportFormat(std::int32_t value, std::string& name) const {
    // Rows without an export id, such as PNG, all carry eExportNone. Without this test that value
    // would name whichever of them stands first in the list.
    if (value == eExportNone)
        return false;
    for (const KitFormatRow* row : m_exportRows) {
        if (row->exportId == value) {
            name = row->name;
            return true;
        }
    }
    return false;
}

} // namespace ostra
