// COleLaser: a laser of the configuration that a recording uses, and at what power. A laser has
// no twin in the scan controller: it sends and reads nothing.
#pragma once

#include <data-server/acquisition/field_table_object.h>

namespace ostra {

class COleLaser : public CFieldTableObject<COleLaser> {
public:
    static const platform::DispatchMap& dispatchMap();
    static std::span<const AcquisitionField<COleLaser>> Fields();

    explicit COleLaser(COleCollectionCommandTarget* owner) : CFieldTableObject(owner) {}

    bool IsNamed(const char* name) const override;
    bool LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                          std::int32_t ownerKey) override;
    bool SaveToDatabase(CDaoRecordAccess* records, std::uint32_t version,
                        std::int32_t ownerKey) override;

    CSafeString m_idAvailableLaser;
    double m_power = 0.0;
    std::int32_t m_acquire = 0;
};

} // namespace ostra
