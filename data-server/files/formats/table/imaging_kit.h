// CImagingKit: the imaging kit that reads and writes the picture formats the program's own
// codecs do not know (PNG, and whatever else the system's image library offers). Qt's image
// reader and writer serve as the kit; its lists hold the formats Qt reads or writes here, other
// than those the codec entries serve. One kit bitmap exists at a time: loaded or created, filled
// or read row by row, saved, freed.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ostra {

struct KitFormatRow {
    const char* name;
    const char* pattern;
    std::int32_t code; // the kit's format code
    double quality;
    std::int32_t exportId; // enumExportFormats value, 0 for none
    const char* library;   // the image library's name of the format; null: not offered
    bool servedByCodecs;   // the codec entries write and read it
};

class CImagingKit {
public:
    // The formats the image library reads and writes (lower case, "png").
    struct LibraryFormats {
        std::vector<std::string> readable;
        std::vector<std::string> writable;
    };
    using FormatQuery = std::function<LibraryFormats()>;

    // Asks Qt which formats it offers.
    CImagingKit();
    // Asks `query` instead, so that tests can hide formats.
    explicit CImagingKit(FormatQuery query);

    // True when the library offers at least one of the kit's formats.
    bool Bind();
    bool ReadFileInfo(const char* path);
    bool LoadBitmap(const char* path, bool colour);
    bool GetRow(std::uint8_t* buffer, std::int32_t row) const;
    bool PutRow(const std::uint8_t* buffer, std::int32_t row);
    bool CreateBitmap(std::int32_t width, std::int32_t height, std::int32_t bits,
                      const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue);
    bool SaveBitmap(const char* path, std::int32_t code, std::int32_t bits, double quality);
    bool FreeBitmap();
    std::int32_t GetBitsPerPixel() const { return m_infoBits; }
    std::int32_t GetHeight() const { return m_infoHeight; }
    std::int32_t GetWidth() const { return m_infoWidth; }
    bool IsPaletted() const { return m_infoBits < 9; }
    bool GetPalette(std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) const;
    bool AppendFilters(std::string& filter, bool forExport) const;
    std::int32_t GetFormatCode(const char* name) const;
    double GetQuality(const char* name) const;
    bool GetNameOfExportFormat(std::int32_t value, std::string& name) const;

    // The kit's quality factor: 2 for quality 1.0 up to 255 for 0.0.
    static std::int32_t QualityFactor(double quality);
    // The depth a save writes: formats 2, 16 and 54 take 8 bits only.
    static std::int32_t SavedBitsPerPixel(std::int32_t code, std::int32_t bits);

private:
    const KitFormatRow* exportRow(const char* name) const;

    FormatQuery m_query;
    std::vector<const KitFormatRow*> m_exportRows;
    std::vector<const KitFormatRow*> m_importRows;
    std::int32_t m_infoWidth = 0;
    std::int32_t m_infoHeight = 0;
    std::int32_t m_infoBits = 0;
    QImage m_bitmap; // Indexed8 or RGB888, rows top first
};

} // namespace ostra
