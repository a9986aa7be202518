// The columns of the image database list.
#include <data-server/database/document/database_list_columns.h>

#include <data-server/database/database_texts.h>
#include <data-server/database/document/database_document.h>
#include <data-server/database/image-database/recording_information.h>
#include <data-server/options/program_options.h>

#include <algorithm>

namespace ostra {

namespace {

namespace Id = DatabaseStringId;
// Ties each list column to a header string and a visibility option, reads one record into a row of
// texts, and carries the column layout between the options and the list. One column number, 0 to
// 18, indexes the table below, the row texts, the widths and the visibility, so their orders must
// agree. A layout that is read can be used as it stands: its order is a permutation and no width
// is below the least one. Storing hands back only the order and the widths.
constexpr std::uint32_t kUserColumnVersion = 0x20004; // 2.4
constexpr std::int32_t kLeastWidth = 8;
constexpr std::int32_t kUsualWidth = 100;

// An entry's index is its column's number, also in the stored order and widths, so moving or
// inserting an entry would give stored layouts another meaning.
constexpr std::array<ListColumn, kListColumnCount> kColumns = {{
    {Id::kListName, OptionId::StatusDatabaseListName},
    {Id::kListDescription, OptionId::StatusDatabaseListDescription},
    {Id::kListNotes, OptionId::StatusDatabaseListNotes},
    {Id::kListDateTime, OptionId::StatusDatabaseListDate},
    {Id::kListScanMode, OptionId::StatusDatabaseListType},
    {Id::kListPixelDepth, OptionId::StatusDatabaseListFormat},
    {Id::kListStackSizePixels, OptionId::StatusDatabaseListStackSize},
    {Id::kListStackSizeMicrometres, OptionId::StatusDatabaseListStackSizeMicrons},
    {Id::kListPosition, OptionId::StatusDatabaseListPosition},
    {Id::kListScaling, OptionId::StatusDatabaseListPixelDistance},
    {Id::kListObjective, OptionId::StatusDatabaseListObjective},
    {Id::kListBeamSplitters, OptionId::StatusDatabaseListBeamSplitters},
    {Id::kListWavelength, OptionId::StatusDatabaseListLaserLines},
    {Id::kListFilters, OptionId::StatusDatabaseListFilters},
    {Id::kListPinhole, OptionId::StatusDatabaseListPinhole},
    {Id::kListProcessingSummary, OptionId::StatusDatabaseListProcessingSummary},
    {Id::kListProcessedSize, OptionId::StatusDatabaseListProcessedSize},
    {Id::kListPathName, OptionId::StatusDatabaseListImagePathname},
    {Id::kListUser, OptionId::StatusDatabaseListUser},
}};

// True when each number from 0 to 18 occurs once. The array has exactly kListColumnCount places,
// so if none is out of range and none repeats, none can be missing either.
bool IsPermutation(const std::array<std::int32_t, kListColumnCount>& order) {
    std::array<bool, kListColumnCount> seen{};
    for (std::int32_t column : order) {
        // The range tests come first: they keep a stray stored number from indexing `seen` outside
        // its bounds.
        if (column < 0 || column >= kListColumnCount || seen[std::size_t(column)])
            return false;
        seen[std::size_t(column)] = true;
    }
    return true;
}

// An option's value, or its default without options.
bool FlagOf(const IProgramOptions* options, OptionId id) {
    return options ? options->GetFlag(id) : SpecOf(id).defaultValue != 0.0;
}

} // namespace

const std::array<ListColumn, kListColumnCount>& ListColumns() {
    return kColumns;
}

bool ReadListRow(CDatabaseDocument& document, std::int32_t index, ListRow& row) {
    // Callers reuse one row for many records, so the texts of the previous record must go before
    // anything is read.
    row = {};
    if (!document.MoveToRecord(index))
        return false;
    (void)document.ReadTextColumn("RecordingName", row[0]);
    (void)document.ReadTextColumn("Description", row[1]);
    (void)document.ReadTextColumn("Notes", row[2]);
    // Below 0x20004 the column is not asked for and row[18] stays empty.
    if (document.GetDatabaseVersion() >= kUserColumnVersion)
        (void)document.ReadTextColumn("User", row[18]);
    const std::unique_ptr<CRecordingInformation> information =
        document.ReadRecordingInformation(index);
    if (!information)
        return true; // a damaged record shows what its columns hold
    // Fifteen texts in column order, from Date / Time (3) to Path Name (17): entry i lands in
    // row[3 + i]. For example, m_objective is entry 7 and fills row[10], the Objective column. A
    // change here must match kColumns.
    const CSafeString* texts[] = {
        &information->m_listDate,
        &information->m_scanMode,
        &information->m_pixelDepth,
        &information->m_stackSizePixels,
        &information->m_stackSizeMicrometres,
        &information->m_listPosition,
        &information->m_listScaling,
        &information->m_objective,
        &information->m_beamSplitters,
        &information->m_wavelengths,
        &information->m_filters,
        &information->m_pinholes,
        &information->m_processingSummary,
        &information->m_listSize,
        &information->m_storedFileName,
    };
    for (std::size_t i = 0; i < std::size(texts); ++i)
        row[3 + i] = std::string(texts[i]->View());
    return true;
}

ListColumnLayout ReadListColumnLayout(const IProgramOptions* options) {
    ListColumnLayout layout;
    for (std::int32_t i = 0; i < kListColumnCount; ++i) {
        const std::size_t at = std::size_t(i);
        layout.visible[at] = FlagOf(options, kColumns[at].shown);
        // The identity goes in first, so the order is already valid when there are no options.
        layout.order[at] = i;
        if (options)
            (void)options->GetColumnOrder(layout.order[at], i);
        std::int32_t width = kUsualWidth;
        if (options)
            (void)options->GetColumnWidth(width, i);
        // A stored width of 3 becomes 8; without options the width is 100.
        layout.widths[at] = std::max(width, kLeastWidth);
    }
    // One bad entry discards the whole order: with column 4 stored twice, some other column would
    // have no position at all.
    if (!IsPermutation(layout.order))
        for (std::int32_t i = 0; i < kListColumnCount; ++i)
            layout.order[std::size_t(i)] = i;
    layout.autoArrange = FlagOf(options, OptionId::DatabaseListAutoArrange);
    return layout;
}

// The two arrays are indexed differently: the order by display position, the widths by list
// column.
void StoreListColumnLayout(IProgramOptions& options, const ListColumnLayout& layout) {
    (void)options.SetColumnOrder(layout.order.data(), kListColumnCount);
    (void)options.SetColumnWidths(layout.widths.data(), kListColumnCount);
}

} // namespace ostra
