// A device collection whose rows may lack a name: such a row makes no item and is not
// reported.
#pragma once

#include <hardware-control/core/kyr_collection.h>

namespace mavik {

// Items trim their "ID Available" when they read their row; an item whose name is then empty
// is dropped at once. A family may report an empty table.
class CNamedItemCollection : public CKyrCollection {
public:
    bool CreateObjects() override {
        const std::int32_t rows = OpenTable();
        if (rows == 0) {
            CloseRecordset();
            ReportEmptyTable();
            return CKyrCollection::CreateObjects();
        }
        for (std::int32_t row = 0; row < rows; ++row) {
            const std::int32_t kind = ReadHWType(column::kKind);
            if (kind != hwtype::kDoNotUse) {
                platform::ComPtr<CKyrCollection> item = CreateItem(kind);
                if (!item)
                    ReportNoHWType();
                else if (!item->GetName().empty())
                    EnterItem(std::move(item));
            }
            (void)MoveNextRecord();
        }
        CloseRecordset();
        // Not a single named row: the family stays empty.
        if (!IsCollectionObject())
            return true;
        return Init();
    }

protected:
    using CKyrCollection::CKyrCollection;
    virtual void ReportEmptyTable() {}
};

} // namespace mavik
