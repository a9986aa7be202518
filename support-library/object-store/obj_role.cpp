// The partner list of a role or result set, and its role bag.
#include <support-library/object-store/obj_role.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/interface/persistent_object.h>
#include <support-library/object-store/obj_admin.h>
#include <support-library/object-store/property_bag.h>

#include <platform/automation/variant_compare.h>

#include <cstring>
#include <platform/base/strings.h>

namespace calivox {

namespace {

using platform::Variant;

// Keeps an ordered list of partners keyed by OID and fetches the objects behind them on demand.
// Look-ups go through Partner, by position or key; Item then asks the cObjAdmin given to Init for
// the object. Sort loads the objects through Item, compares their field values and rebuilds the
// list in the new order. SaveToBag and LoadFromBag carry the name and the partners' texts through
// a property bag and need no cObjAdmin.
constexpr const char* kName = "Name";
constexpr const char* kNumPartners = "numPartners";
constexpr const char* kPartner = "Partner";

} // namespace

void cObjRole::Init(AdminRef admin, std::string name) {
    m_admin = std::move(admin);
    m_name = std::move(name);
    // LoadFromBag adds to the list without emptying it, so partners of an earlier use are dropped
    // here.
    m_partners.clear();
}

std::string cObjRole::ItemOID(const Variant& index) const {
    return Partner(index).OID;
}

const cObjPartner& cObjRole::Partner(const Variant& index) const {
    return entryOf(m_partners, index);
}

platform::ComPtr<platform::IDispatch> cObjRole::Item(const Variant& index) const {
    const cObjPartner& partner = Partner(index);
    // The role does not keep the cObjAdmin alive: when the link has gone or its pointer is null,
    // the call ends with an error.
    const auto link = m_admin.lock();
    cObjAdmin* admin = link ? link->admin : nullptr;
    if (admin == nullptr)
        raiseRunTimeError(runtime_error::kObjectNotSet);
    // Holds the object for the length of the call. With a count of zero no reference is taken,
    // because releasing it would bring the count back to zero and delete the object.
    const platform::ComPtr<cObjAdmin> keep(admin->refCount() > 0 ? admin : nullptr);
    return admin->GetObj(partner.OID);
}

namespace {

// The sort key of a term: a trailing word "asc" or "desc" after a blank, in any case, gives
// the direction; the term is otherwise the property name as it stands.
std::string keyOf(std::string_view term) {
    const std::string_view trimmed = platform::trimRight(term);
    // The blank is part of each word, so a property whose name merely ends in "desc" is not cut.
    // "Name DESC" gives "-Name" and "Name" gives "+Name".
    for (const auto& [word, sign] : {std::pair{" asc", '+'}, std::pair{" desc", '-'}})
        if (platform::endsWithNoCase(trimmed, word))
            return sign + std::string(platform::trim(
                              trimmed.substr(0, trimmed.size() - std::strlen(word))));
    return "+" + std::string(term);
}

} // namespace

std::int16_t cObjRole::CompareObjs(const platform::ComPtr<platform::IDispatch>& a,
                                   const platform::ComPtr<platform::IDispatch>& b,
                                   const std::vector<std::string>& keys) {
    auto* qa = dynamic_cast<iObjQuery*>(a.get());
    auto* qb = dynamic_cast<iObjQuery*>(b.get());
    // Objects that cannot be queried compare as greater, so Sort puts such an object after the
    // entries it is compared with.
    if (qa == nullptr || qb == nullptr)
        return 1;
    for (const std::string& key : keys) {
        const std::string property = key.substr(1);
        // The first character of a key is its direction and the rest the property name, as keyOf
        // builds them.
        const std::int16_t sign = key.front() == '+' ? 1 : -1;
        const Variant x = qa->Fieldvalue(property);
        const Variant y = qb->Fieldvalue(property);
        auto order = platform::compareVariants(x, y);
        if (!order)
            raiseRunTimeError(runtime_error::kTypeMismatch);
        // For "-Name" the sign is -1, so "A" against "B" is less and returns 1, which puts "A"
        // after "B". Later keys count only while the earlier ones are equal.
        if (*order == platform::VariantOrder::Less)
            return static_cast<std::int16_t>(-sign);
        if (*order == platform::VariantOrder::Greater)
            return sign;
    }
    return 0;
}

void cObjRole::Sort(std::string_view sortExpression) {
    std::vector<std::string> keys;
    for (const std::string& term : platform::splitString(sortExpression, ','))
        keys.push_back(keyOf(term));
    std::vector<std::pair<std::string, platform::ComPtr<platform::IDispatch>>> sorted;
    for (std::int32_t i = 1; i <= Count(); ++i) {
        const std::string OID = m_partners.keyAt(i);
        platform::ComPtr<platform::IDispatch> object = Item(Variant(i));
        if (!object)
            raiseRunTimeError(runtime_error::kObjectNotSet);
        // A binary search for the place behind entries that compare equal, so ties keep their
        // former order. With 1, 3, 3 sorted, a further 3 moves lo from 0 to 2 to 3 and goes in
        // last.
        std::size_t lo = 0;
        std::size_t hi = sorted.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (CompareObjs(object, sorted[mid].second, keys) < 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(lo), {OID, std::move(object)});
    }
    // Built aside and swapped in at the end, so an object that cannot be loaded or compared leaves
    // the list in its old order.
    internal::KeyedList<cObjPartner> reordered;
    for (const auto& [OID, object] : sorted)
        reordered.add(OID, m_partners.at(std::string_view(OID)));
    m_partners = std::move(reordered);
}

void cObjRole::AddPartner(std::string OID, std::string RoleName, bool EnforceRefIntegrity) {
    // The first entry wins: adding an OID again changes neither its role name nor its flag.
    if (m_partners.contains(OID))
        return;
    // The OID is copied here because the next line moves it away as the list's key.
    cObjPartner partner{OID, std::move(RoleName), EnforceRefIntegrity};
    m_partners.add(std::move(OID), std::move(partner));
}

void cObjRole::RemovePartner(const Variant& index) {
    // A key removes by OID, anything else by position. An index that does not convert to an
    // integer is ignored.
    if (isKeyArgument(index)) {
        (void)m_partners.remove(index.stringValue());
        return;
    }
    if (auto position = index.toI4())
        (void)m_partners.removeAt(*position);
}

void cObjRole::SaveToBag(PropertyBag& bag) const {
    // Checked before the first write, so a list that is too long leaves the bag as it was.
    // LoadFromBag reads the count back as a 16-bit integer.
    if (Count() > kMaxPartners)
        raiseRunTimeError(runtime_error::kOverflow);
    bag.WriteProperty(kName, Variant(m_name));
    bag.WriteProperty(kNumPartners, Variant(Count()));
    // Entries are numbered from 1 in list order ("Partner1", "Partner2"), which is how the order
    // survives a save and load.
    std::int32_t n = 0;
    for (const auto& entry : m_partners.entries())
        bag.WriteProperty(kPartner + std::to_string(++n), Variant(entry.value.ToText()));
}

void cObjRole::LoadFromBag(const PropertyBag& bag) {
    m_name = toText(bag.ReadProperty(kName));
    const std::int16_t count = toInteger(bag.ReadProperty(kNumPartners));
    // The counter is wider than the count, so a count of 32767 still ends the loop; zero or less
    // reads no partner.
    for (std::int32_t n = 1; n <= count; ++n) {
        cObjPartner partner;
        partner.FromText(toText(bag.ReadProperty(kPartner + std::to_string(n))));
        // Copied before the call, since the partner that holds the text is moved in the same
        // argument list.
        std::string key = partner.OID;
        m_partners.add(std::move(key), std::move(partner));
    }
}

const platform::DispatchMap& cObjRole::dispatchMap() {
    using R = cObjRole;
    using platform::bindProperty;
    // Only reading and sorting are bound; adding, removing, saving and loading partners stay with
    // C++ callers.
    static const platform::DispatchMap map(
        IcObjRole::kName, IcObjRole::kRows,
        {bindProperty<IcObjRole::name>([](R& r) { return r.name(); }, nullptr),
         bindProperty<IcObjRole::Count>([](R& r) { return r.Count(); }, nullptr),
         bindProperty<IcObjRole::Item>([](R& r, const Variant& index) { return r.Item(index); },
                                       nullptr),
         bindProperty<IcObjRole::ItemOID>(
             [](R& r, const Variant& index) { return r.ItemOID(index); }, nullptr),
         platform::bind<IcObjRole::Sort>(
             [](R& r, std::string_view expression) { r.Sort(expression); })});
    return map;
}

} // namespace calivox
