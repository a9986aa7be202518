// The partner list of a role or result set, and its role bag.
#include <support-library/object-store/obj_role.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/object-store/property_bag.h>

namespace calivox {

namespace {

using platform::Variant;

constexpr const char* kName = "Name";
constexpr const char* kNumPartners = "numPartners";
constexpr const char* kPartner = "Partner";

} // namespace

void cObjRole::Init(AdminRef admin, std::string name) {
    m_admin = std::move(admin);
    m_name = std::move(name);
    m_partners.clear();
}

std::string cObjRole::ItemOID(const Variant& index) const {
    return Partner(index).OID;
}

const cObjPartner& cObjRole::Partner(const Variant& index) const {
    return entryOf(m_partners, index);
}

void cObjRole::AddPartner(std::string OID, std::string RoleName, bool EnforceRefIntegrity) {
    if (m_partners.contains(OID))
        return;
    cObjPartner partner{OID, std::move(RoleName), EnforceRefIntegrity};
    m_partners.add(std::move(OID), std::move(partner));
}

void cObjRole::RemovePartner(const Variant& index) {
    if (isKeyArgument(index)) {
        (void)m_partners.remove(index.stringValue());
        return;
    }
    if (auto position = index.toI4())
        (void)m_partners.removeAt(*position);
}

void cObjRole::SaveToBag(PropertyBag& bag) const {
    if (Count() > kMaxPartners)
        raiseRunTimeError(runtime_error::kOverflow);
    bag.WriteProperty(kName, Variant(m_name));
    bag.WriteProperty(kNumPartners, Variant(Count()));
    std::int32_t n = 0;
    for (const auto& entry : m_partners.entries())
        bag.WriteProperty(kPartner + std::to_string(++n), Variant(entry.value.ToText()));
}

void cObjRole::LoadFromBag(const PropertyBag& bag) {
    m_name = toText(bag.ReadProperty(kName));
    const std::int16_t count = toInteger(bag.ReadProperty(kNumPartners));
    for (std::int32_t n = 1; n <= count; ++n) {
        cObjPartner partner;
        partner.FromText(toText(bag.ReadProperty(kPartner + std::to_string(n))));
        std::string key = partner.OID;
        m_partners.add(std::move(key), std::move(partner));
    }
}

const platform::DispatchMap& cObjRole::dispatchMap() {
    using R = cObjRole;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        IcObjRole::kName, IcObjRole::kRows,
        {bindProperty<IcObjRole::name>([](R& r) { return r.name(); }, nullptr),
         bindProperty<IcObjRole::Count>([](R& r) { return r.Count(); }, nullptr),
         bindProperty<IcObjRole::ItemOID>(
             [](R& r, const Variant& index) { return r.ItemOID(index); }, nullptr)});
    return map;
}

} // namespace calivox
