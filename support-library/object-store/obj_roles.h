// cObjRoles: the roles of one loaded object, named partner lists in the order they were made
// (names without case), stored in the object's bag under "Roles". A role exists while it has
// at least one entry.
//
// Roles bag, the byte array stored under "Roles":
//   "numRoles"   I4           the number of roles
//   "Role<i>"    byte array   the contents of role i's role bag (cObjRole), i = 1 .. numRoles
//
// Changed is true after any Add or Remove, false after Init, Store and Load.
#pragma once

#include <support-library/object-store/admin_link.h>
#include <support-library/object-store/keyed_list.h>
#include <support-library/object-store/obj_role.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace calivox {

class PropertyBag;

class cObjRoles {
public:
    static constexpr std::int32_t kMaxRoles = 32767;

    void Init(AdminRef admin);

    void Add(const std::string& OID, const std::string& memberRoleName, const std::string& RoleName,
             bool EnforceRefIntegrity);
    // A role or an entry that is absent is no error; a role left empty goes.
    void Remove(std::string_view OID, std::string_view RoleName);
    std::int32_t Count() const { return m_roles.count(); }
    // A position from 1 or a role name (9, 5).
    const platform::ComPtr<cObjRole>& Item(const platform::Variant& index) const;
    // The partner object at `Index` of the named role (the role's Item); 5 without the role.
    platform::ComPtr<platform::IDispatch> ObjRoleItem(std::string_view RoleName,
                                                      std::int32_t Index) const;
    // The named role, or null when the object has no entry under it.
    platform::ComPtr<cObjRole> ObjRoleItems(std::string_view RoleName) const;
    // Writes "Roles"; 6 before anything is written for more than kMaxRoles roles.
    void Store(PropertyBag& properties);
    // Reads "Roles": 327 without it (the roles stay as they were), 457 for a role or an OID of
    // a role twice, 6 for counts beyond 16 bits; a failed load keeps the roles it had.
    void Load(const PropertyBag& properties);
    bool Changed() const { return m_changed; }

    const internal::KeyedList<platform::ComPtr<cObjRole>>& roles() const { return m_roles; }

private:
    AdminRef m_admin;
    internal::KeyedList<platform::ComPtr<cObjRole>> m_roles;
    bool m_changed = false;
};

} // namespace calivox
