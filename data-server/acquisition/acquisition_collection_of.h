// CAcquisitionCollection<Element, Spec>: one collection class of the tree, made from the base
// and a row of data: the element class it creates, the interface it is served as, the position
// it fills in the ScanObjectAddress and the SQL that finds its rows in an image database.
#pragma once

#include <data-server/acquisition/acquisition_collection.h>
#include <data-server/interface/acquisition_interfaces.h>

#include <cstdio>
#include <new>

namespace ostra {

struct CollectionSpec {
    const char* interfaceName;
    const char* interfaceId;
    AddressPosition position;
    // "...%ld..." with the owner key; used from `firstVersion` on.
    const char* selectSql;
    std::uint32_t firstVersion;
    // Used instead below version 1.4 where set.
    const char* selectSqlBefore14 = nullptr;
};

// The statement of `spec` for a format version and owner key; false when that version has no
// such table.
bool FormatSelectSql(const CollectionSpec& spec, std::string& sql, std::uint32_t version,
                     std::int32_t ownerKey);

template <class E, const CollectionSpec& Spec>
class CAcquisitionCollection : public COleCollectionCommandTarget {
public:
    static constexpr const CollectionSpec& kSpec = Spec;

    explicit CAcquisitionCollection(COleAndDatabaseCommandTarget* owner)
        : COleCollectionCommandTarget(owner) {}

    Element CreateElement() override {
        try {
            return Element(platform::makeCom<E>(this));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    CMavikScanControllerDriver
    GetScanController(ScanObjectAddress& address,
                      const COleAndDatabaseCommandTarget* element) override {
        address[Spec.position] = IndexOf(element);
        return m_owner ? m_owner->GetScanController(address) : CMavikScanControllerDriver();
    }

    bool BuildSelectSql(std::string& sql, std::uint32_t version,
                        std::int32_t ownerKey) const override {
        return FormatSelectSql(Spec, sql, version, ownerKey);
    }

    // The element at a position, as its own class (null for an empty entry).
    platform::ComPtr<E> At(std::int32_t position) {
        return platform::comCast<E>(GetItemAt(position));
    }

    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(Spec.interfaceName, IOleAcquisitionCollection::kRows,
                                               CommonEntries());
        return map;
    }

protected:
    const platform::DispatchMap& MemberTable() const override { return dispatchMap(); }
};

} // namespace ostra
