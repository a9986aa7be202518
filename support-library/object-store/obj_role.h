// cObjRole: an ordered set of partner entries under their OIDs (without case): one named role
// of a loaded object, or an unnamed result set of a query. Only the library makes them.
//
// Role bag, as SaveToBag writes it and LoadFromBag reads it:
//   "Name"          string   the role name
//   "numPartners"   I4       the number of entries
//   "Partner<n>"    string   the partner text of entry n, n = 1 .. numPartners in decimal
#pragma once

#include <support-library/core/arguments.h>
#include <support-library/interface/object_store_rows.h>
#include <support-library/object-store/admin_link.h>
#include <support-library/object-store/keyed_list.h>
#include <support-library/object-store/obj_partner.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calivox {

class PropertyBag;

class cObjRole : public platform::DispatchObject<cObjRole> {
public:
    // The most entries a role holds: its loops count with 16-bit integers.
    static constexpr std::int32_t kMaxPartners = 32767;

    static const platform::DispatchMap& dispatchMap();

    const std::string& name() const { return m_name; }
    std::int32_t Count() const { return m_partners.count(); }
    // Index: a position from 1 (9 outside 1..Count) or an OID (5 when absent).
    std::string ItemOID(const platform::Variant& index) const;
    // The partner object, read through the admin's GetObj on every call: null when it no
    // longer exists; 91 when the admin has ended.
    platform::ComPtr<platform::IDispatch> Item(const platform::Variant& index) const;
    // Comma-separated terms, each a property name for Fieldvalue with an optional trailing
    // " asc" or " desc" (any case); a stable binary insertion sort that loads every object once
    // and keeps the old order when anything fails.
    void Sort(std::string_view sortExpression);
    // Below 0 when a sorts before b by the keys ("+" or "-" and a property name); 1 when either
    // has no iObjQuery.
    static std::int16_t CompareObjs(const platform::ComPtr<platform::IDispatch>& a,
                                    const platform::ComPtr<platform::IDispatch>& b,
                                    const std::vector<std::string>& keys);

    void Init(AdminRef admin, std::string name);
    // An OID already present keeps its first entry.
    void AddPartner(std::string OID, std::string RoleName, bool EnforceRefIntegrity);
    // An index that matches nothing is ignored.
    void RemovePartner(const platform::Variant& index);
    const cObjPartner& Partner(const platform::Variant& index) const;
    // 6 before anything is written when the role holds more than kMaxPartners entries.
    void SaveToBag(PropertyBag& bag) const;
    // Into a role fresh from Init: 457 for an OID twice, 327 for a key that is absent, 6 for a
    // count beyond 16 bits.
    void LoadFromBag(const PropertyBag& bag);

    const AdminRef& admin() const { return m_admin; }
    internal::KeyedList<cObjPartner>& partners() { return m_partners; }
    const internal::KeyedList<cObjPartner>& partners() const { return m_partners; }

private:
    AdminRef m_admin;
    std::string m_name;
    internal::KeyedList<cObjPartner> m_partners;
};

// The entry of a partner list or role collection that an index names: a number is a position
// (rounded, 13 or 6 when it does not convert), a text a key.
template <class T>
const T& entryOf(const internal::KeyedList<T>& list, const platform::Variant& index) {
    if (isKeyArgument(index))
        return list.at(std::string_view(index.stringValue()));
    return list.at(toLong(index));
}

} // namespace calivox
