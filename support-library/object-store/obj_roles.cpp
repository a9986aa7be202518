// The roles of a loaded object and its roles bag.
#include <support-library/object-store/obj_roles.h>

#include <support-library/core/arguments.h>
#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/object-store/property_bag.h>

#include <platform/automation/safe_array.h>

namespace calivox {

namespace {

constexpr const char* kRoles = "Roles";
constexpr const char* kNumRoles = "numRoles";
constexpr const char* kRole = "Role";

} // namespace

void cObjRoles::Init(AdminRef admin) {
    m_admin = std::move(admin);
    m_roles.clear();
    m_changed = false;
}

void cObjRoles::Add(const std::string& OID, const std::string& memberRoleName,
                    const std::string& RoleName, bool EnforceRefIntegrity) {
    platform::ComPtr<cObjRole>* role = m_roles.find(memberRoleName);
    if (role == nullptr) {
        auto made = platform::makeCom<cObjRole>();
        made->Init(m_admin, memberRoleName);
        m_roles.add(memberRoleName, made);
        role = m_roles.find(memberRoleName);
    }
    (*role)->AddPartner(OID, RoleName, EnforceRefIntegrity);
    m_changed = true;
}

void cObjRoles::Remove(std::string_view OID, std::string_view RoleName) {
    if (platform::ComPtr<cObjRole>* role = m_roles.find(RoleName)) {
        (*role)->RemovePartner(platform::Variant(OID));
        if ((*role)->Count() == 0)
            (void)m_roles.remove(RoleName);
    }
    m_changed = true;
}

const platform::ComPtr<cObjRole>& cObjRoles::Item(const platform::Variant& index) const {
    return entryOf(m_roles, index);
}

platform::ComPtr<platform::IDispatch> cObjRoles::ObjRoleItem(std::string_view RoleName,
                                                             std::int32_t Index) const {
    return m_roles.at(RoleName)->Item(platform::Variant(Index));
}

platform::ComPtr<cObjRole> cObjRoles::ObjRoleItems(std::string_view RoleName) const {
    const std::int32_t position = m_roles.positionOf(RoleName);
    return position > 0 ? m_roles.at(position) : nullptr;
}

void cObjRoles::Store(PropertyBag& properties) {
    if (Count() > kMaxRoles)
        raiseRunTimeError(runtime_error::kOverflow);
    for (const auto& entry : m_roles.entries())
        if (entry.value->Count() > cObjRole::kMaxPartners)
            raiseRunTimeError(runtime_error::kOverflow);
    PropertyBag rolesBag;
    rolesBag.WriteProperty(kNumRoles, platform::Variant(Count()));
    std::int32_t i = 0;
    for (const auto& entry : m_roles.entries()) {
        PropertyBag roleBag;
        entry.value->SaveToBag(roleBag);
        rolesBag.WriteProperty(
            kRole + std::to_string(++i),
            platform::Variant(platform::SafeArray::fromBytes(roleBag.Contents())));
    }
    properties.WriteProperty(
        kRoles, platform::Variant(platform::SafeArray::fromBytes(rolesBag.Contents())));
    m_changed = false;
}

void cObjRoles::Load(const PropertyBag& properties) {
    PropertyBag rolesBag;
    rolesBag.SetContents(properties.ReadProperty(kRoles));
    const std::int16_t count = toInteger(rolesBag.ReadProperty(kNumRoles));
    internal::KeyedList<platform::ComPtr<cObjRole>> loaded;
    for (std::int32_t i = 1; i <= count; ++i) {
        PropertyBag roleBag;
        roleBag.SetContents(rolesBag.ReadProperty(kRole + std::to_string(i)));
        auto role = platform::makeCom<cObjRole>();
        role->Init(m_admin, {});
        role->LoadFromBag(roleBag);
        loaded.add(role->name(), role);
    }
    m_roles = std::move(loaded);
    m_changed = false;
}

} // namespace calivox
