// The objective catalogue: every objective that can be mounted on the revolver, one entry per
// row of "Potential Objective Lenses", keyed by its catalogue number ("ID Potential").
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>
#include <memory>
#include <string>

namespace mavik {

extern const FamilyDescriptor kPotentialObjFamily;

class CPotentialObjColl;

// The one collection object, as its entries reach it for the operations that change the
// catalogue; cleared when the collection lets go of its entries, so that an entry a client
// kept beyond that changes nothing.
struct CatalogueOwner {
    CPotentialObjColl* collection = nullptr;
};

// Adding, deleting and reloading work on the collection object and on every entry alike; the
// field operations are the entries' own, and on the collection object they report the misuse.
// User-interface thread only: every operation shares the one recordset and closes it.
class CPotentialObjColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::PotentialObjectives);
    static constexpr const char* kEventName = "POTENTIALOBJ";
    // Fired by ReloadCatalogue, beyond the event codes of the devices.
    static constexpr std::int32_t kCatalogueEvent = 20;

    ~CPotentialObjColl() override;

    // Every row becomes an entry; no "Kind" or "Status" is consulted.
    bool CreateObjects() override;
    bool Init() override;
    void DeleteCollection() override;
    // The family's reboot reads the catalogue again.
    bool Reboot() override { return ReloadCatalogue(); }

    // False for an empty catalogue number, one already in the catalogue, or a row that could
    // not be written.
    virtual bool AddPotentialObjective(const std::string& id);
    virtual bool DeletePotentialObjective(const std::string& id);
    virtual bool ReloadCatalogue();

#define MAVIK_CATALOGUE_READ(Result, Name)                                                         \
    virtual Result Name() {                                                                        \
        return FamilyOperationStub<Result>(#Name);                                                 \
    }
#define MAVIK_CATALOGUE_WRITE(Value, Name)                                                         \
    virtual bool Name(Value) {                                                                     \
        return FamilyOperationStub<bool>(#Name);                                                   \
    }
    MAVIK_CATALOGUE_READ(std::string, ReadSummary)
    MAVIK_CATALOGUE_READ(double, ReadMagnification)
    MAVIK_CATALOGUE_READ(double, ReadAperture)
    MAVIK_CATALOGUE_READ(double, ReadImmersionRefraction)
    MAVIK_CATALOGUE_READ(double, ReadMaximumFreeWorkingDistance)
    MAVIK_CATALOGUE_READ(std::int32_t, ReadUVFitness)
    MAVIK_CATALOGUE_READ(std::int32_t, ReadScanFitness)
    MAVIK_CATALOGUE_READ(bool, ReadCustomerAdded)
    MAVIK_CATALOGUE_READ(std::string, ReadProducer)
    MAVIK_CATALOGUE_WRITE(double, WriteMagnification)
    MAVIK_CATALOGUE_WRITE(double, WriteAperture)
    MAVIK_CATALOGUE_WRITE(double, WriteImmersionRefraction)
    MAVIK_CATALOGUE_WRITE(double, WriteMaximumFreeWorkingDistance)
    MAVIK_CATALOGUE_WRITE(std::int32_t, WriteUVFitness)
    MAVIK_CATALOGUE_WRITE(std::int32_t, WriteScanFitness)
    MAVIK_CATALOGUE_WRITE(bool, WriteCustomerAdded)
    MAVIK_CATALOGUE_WRITE(const std::string&, WriteSummary)
    MAVIK_CATALOGUE_WRITE(const std::string&, WriteProducer)
#undef MAVIK_CATALOGUE_READ
#undef MAVIK_CATALOGUE_WRITE

    // The first entry in index order whose summary is `summary`; null for none.
    CKyrObject* FindBySummary(const std::string& summary);

protected:
    explicit CPotentialObjColl(const char* className)
        : CKyrCollection(className, kPotentialObjFamily) {}
    // An entry: shares the collection's owner record.
    CPotentialObjColl(const char* className, std::shared_ptr<CatalogueOwner> owner)
        : CKyrCollection(className, kPotentialObjFamily), m_owner(std::move(owner)) {}

    // The collection object, or null once it let go of its entries.
    CPotentialObjColl* owner() const;
    // Builds one entry per row; the recordset is closed afterwards.
    void buildEntries();

    std::shared_ptr<CatalogueOwner> m_owner;
};

} // namespace mavik
