// CRecordingInformation: the ready-made display texts of one recording in an image database
// (dates, scan mode, pixel depth and time, sizes, scaling, position, objective, beam splitters,
// laser lines, filters, pinholes) with its dimensions and extents, computed from its
// acquisition parameters and kept packed in the record's "FastViewInformation" column, so that
// the database views never load the parameters.
//
// The packed block (little-endian, numbers int32 unless said otherwise):
//   offset  size      field
//   0       4         directory offset D, always 40
//   4       4         data offset A = 40 + directory length
//   8       32        zero
//   D       20 each   directory entries: id, size, offset from A, column, row; the last has
//                     id 0 (and all zero)
//   A       variable  the values one after the other: texts in Windows-1252 with their zero
//                     byte (size = length + 1), int32 (size 4), double (size 8)
//   end     10        zero
// Entry order: ids 1-22, 27, 28, 29, 30-40, then the cells of the beam-splitter (23), laser
// (24), filter (25) and pinhole (26) tables, column by column, each from row 0; a column is
// written while its row-0 cell exists and its rows end at the first missing cell.
//
// Invariants:
//  1. m_packed is empty or a block that Unpack reads back to the same texts and numbers.
//  2. A table is null until its first cell is set.
// Used on one thread at a time.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ostra {

class CDaoRecordAccess;
class COleRecording;

// Ids of the block's entries.
namespace RecordingInformationId {
enum : std::int32_t {
    kEnd = 0,
    kName = 1,
    kDescription,
    kNotes,
    kStoredFileName,
    kObjective,
    kFormDate,
    kListDate,
    kGalleryDate,
    kScanMode,
    kPixelDepth,
    kPixelTime,
    kProcessingSummary,
    kListPosition,
    kSparePosition,
    kFormPosition,
    kStackSizePixels,
    kGalleryStackSize,
    kFormStackSize,
    kStackSizeMicrometres,
    kFormSize,
    kListSize,
    kGallerySize, // 22
    kBeamSplitterCell,
    kLaserCell,
    kFilterCell,
    kPinholeCell, // 26
    kSpareScaling,
    kListScaling,
    kFormScaling, // 29
    kWidth,
    kHeight,
    kPlanes,
    kStacks,
    kChannels, // 34
    kRotation,
    kNutation,
    kPrecession,
    kExtentX,
    kExtentY,
    kExtentZ, // 40
};
} // namespace RecordingInformationId

inline constexpr std::int32_t kRecordingInformationHeaderSize = 40;
inline constexpr std::int32_t kRecordingInformationEntrySize = 20;
inline constexpr std::int32_t kRecordingInformationTrailerSize = 10;
// Cells beyond these are not read from a block: no recording has that many tracks or items.
inline constexpr std::int32_t kLastInformationColumn = 63;
inline constexpr std::int32_t kLastInformationRow = 1023;

class CRecordingInformation {
public:
    CRecordingInformation() = default;
    CRecordingInformation(const CRecordingInformation&) = delete;
    CRecordingInformation& operator=(const CRecordingInformation&) = delete;

    // Computes everything from the recording and packs it. The stored image name is expanded
    // against the recording's own database.
    bool FillFromRecording(COleRecording& recording);
    // The same with the database the recording is being saved into.
    bool FillFromRecording(COleRecording& recording, const char* databasePath);
    // The current record of `records`: its block in `column` when the database's format has
    // one (above 1.4) and it reads, else the texts computed from the parameters stored with
    // the record.
    bool LoadFromRecord(const char* databasePath, CDaoRecordAccess* records, std::uint32_t version,
                        const char* column);
    // Reads the packed block; the stored image name is expanded against `databasePath`.
    bool Unpack(const char* databasePath);
    // A new block of the current texts and numbers; empty when it cannot be made.
    std::vector<std::uint8_t> Pack() const;
    // The four one-line summaries from the tables; then packs.
    bool ComposeSummaries();
    // A copy of the packed block (empty when there is none).
    std::vector<std::uint8_t> CopyPacked() const { return m_packed; }
    // Takes a block as read from a record.
    void SetPacked(std::vector<std::uint8_t> block) { m_packed = std::move(block); }
    std::span<const std::uint8_t> GetPacked() const { return m_packed; }

    // A cell of a table (column = track, row = item); null when it has none.
    const char* GetBeamSplitterCell(std::int32_t column, std::int32_t row) const;
    const char* GetLaserCell(std::int32_t column, std::int32_t row) const;
    const char* GetFilterCell(std::int32_t column, std::int32_t row) const;
    const char* GetPinholeCell(std::int32_t column, std::int32_t row) const;

    // Empties every text and deletes the tables; the numbers and the block stay.
    void Clear();

    // -1: not known. A mean-of-regions recording has width = regions, height = time points.
    std::int32_t m_width = -1;
    std::int32_t m_height = -1;
    std::int32_t m_planes = -1;
    std::int32_t m_stacks = -1;
    std::int32_t m_channels = -1;
    CSafeString m_imageFilePath;
    CSafeString m_name;
    CSafeString m_description;
    CSafeString m_notes;
    CSafeString m_storedFileName; // SampleData as stored
    CSafeString m_objective;
    CSafeString m_listDate;
    CSafeString m_formDate;
    CSafeString m_galleryDate;
    CSafeString m_scanMode;
    CSafeString m_pixelDepth;
    CSafeString m_pixelTime;
    CSafeString m_processingSummary;
    CSafeString m_listPosition;
    CSafeString m_formPosition;
    CSafeString m_sparePosition;
    CSafeString m_listScaling;
    CSafeString m_formScaling;
    CSafeString m_spareScaling;
    CSafeString m_stackSizePixels;
    CSafeString m_formStackSize;
    CSafeString m_galleryStackSize;
    CSafeString m_stackSizeMicrometres;
    CSafeString m_listSize;
    CSafeString m_formSize;
    CSafeString m_gallerySize;
    CSafeString m_beamSplitters;
    CSafeString m_wavelengths;
    CSafeString m_filters;
    CSafeString m_pinholes;
    double m_rotation = 0.0;
    double m_nutation = 0.0;
    double m_precession = 0.0;
    double m_extentX = 0.0;
    double m_extentY = 0.0;
    double m_extentZ = 0.0;

    // The tables (null until a cell is set); cells are addressed (row = item, column = track).
    std::unique_ptr<CTextTable> m_beamSplitterTable;
    std::unique_ptr<CTextTable> m_laserTable;
    std::unique_ptr<CTextTable> m_filterTable;
    std::unique_ptr<CTextTable> m_pinholeTable;

private:
    bool FillTexts(COleRecording& recording, const char* databasePath);
    bool FillTables(COleRecording& recording);
    bool SetCell(std::unique_ptr<CTextTable>& table, std::int32_t column, std::int32_t row,
                 const char* text);

    std::vector<std::uint8_t> m_packed;
};

// A stored image name as a path: a leading "%DatabasePath%\" becomes the database's folder.
bool ExpandStoredImagePath(CSafeString& out, const char* storedName, const char* databasePath);

} // namespace ostra
