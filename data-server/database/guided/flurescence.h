// COleFlurescence: one fluorescent dye of a dye database, with its two excitation and two
// emission ranges. It is a plain list entry: never part of a recording's tree, never sent to the
// hardware, and nothing a client puts is written back to the database.
#pragma once

#include <data-server/acquisition/field_table_object.h>

namespace ostra {

class COleFlurescence : public CFieldTableObject<COleFlurescence> {
public:
    static const platform::DispatchMap& dispatchMap();
    static std::span<const AcquisitionField<COleFlurescence>> Fields();

    // A dye has no owner, inside its collection too.
    COleFlurescence() : CFieldTableObject(nullptr) {}

    bool IsNamed(const char* name) const override;
    // Fills the dye from the current record: FALSE when "Name" cannot be read; the ranges take
    // 0 where their columns are missing.
    bool LoadFromRecord(CDaoRecordAccess& records);
    // Dyes are never written to a database.
    bool SaveToDatabase(CDaoRecordAccess*, std::uint32_t, std::int32_t) override { return false; }

    CSafeString m_name;
    std::int32_t m_exitation1From = 0;
    std::int32_t m_exitation1To = 0;
    std::int32_t m_exitation2From = 0;
    std::int32_t m_exitation2To = 0;
    std::int32_t m_emission1From = 0;
    std::int32_t m_emission1To = 0;
    std::int32_t m_emission2From = 0;
    std::int32_t m_emission2To = 0;
};

} // namespace ostra
