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

    // On the collection object each field operation reports "Base class should not be
    // called!!->CPotentialObjColl::<operation>" with the plain name.
    static constexpr FamilyStubNaming kStubNaming{.suffix = ""};
    MAVIK_FAMILY_OPERATION(std::string, ReadSummary, ())
    MAVIK_FAMILY_OPERATION(double, ReadMagnification, ())
    MAVIK_FAMILY_OPERATION(double, ReadAperture, ())
    MAVIK_FAMILY_OPERATION(double, ReadImmersionRefraction, ())
    MAVIK_FAMILY_OPERATION(double, ReadMaximumFreeWorkingDistance, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadUVFitness, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadScanFitness, ())
    MAVIK_FAMILY_OPERATION(bool, ReadCustomerAdded, ())
    MAVIK_FAMILY_OPERATION(std::string, ReadProducer, ())
    MAVIK_FAMILY_OPERATION(bool, WriteMagnification, (double))
    MAVIK_FAMILY_OPERATION(bool, WriteAperture, (double))
    MAVIK_FAMILY_OPERATION(bool, WriteImmersionRefraction, (double))
    MAVIK_FAMILY_OPERATION(bool, WriteMaximumFreeWorkingDistance, (double))
    MAVIK_FAMILY_OPERATION(bool, WriteUVFitness, (std::int32_t))
    MAVIK_FAMILY_OPERATION(bool, WriteScanFitness, (std::int32_t))
    MAVIK_FAMILY_OPERATION(bool, WriteCustomerAdded, (bool))
    MAVIK_FAMILY_OPERATION(bool, WriteSummary, (const std::string&))
    MAVIK_FAMILY_OPERATION(bool, WriteProducer, (const std::string&))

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
