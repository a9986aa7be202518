// CDatabaseListTable: the record table of a database window's list: filled with the rows of
// its document, its columns laid out as the options keep them, and its selection that of the
// document.
#pragma once

#include <data-server/database/document/database_list_columns.h>
#include <data-server/database/document/database_record_table.h>

#include <cstdint>
#include <vector>

namespace ostra {

class CDatabaseDocument;

class CDatabaseListTable final : public CDatabaseRecordTable {
public:
    explicit CDatabaseListTable(CDatabaseDocument& document) : m_document(document) {}

    bool IsRowSelected(std::int32_t row) const override;
    std::int32_t GetSelectedCount() const override;

    // Reads the header and every record's row from the document (a record without information
    // shows its own columns and goes on to the next); false when memory ran out.
    bool Fill();
    // The header texts, the measures, visibility, order and widths from `layout` (the natural
    // widths when it arranges them itself).
    void BuildColumns(const ListColumnLayout& layout, const MeasureText& measure);
    // The display order and the widths as they are now, for the options.
    ListColumnLayout CurrentLayout() const;

    CDatabaseDocument& Document() const { return m_document; }
    // The IDRecording of each filled row (-1 where it could not be read), ascending.
    const std::vector<std::int32_t>& RowIds() const { return m_ids; }
    // The last row whose identifier does not exceed `id`; 0 when none.
    std::int32_t LastRowNotAfter(std::int32_t id) const;

private:
    CDatabaseDocument& m_document;
    std::vector<std::int32_t> m_ids;
};

} // namespace ostra
