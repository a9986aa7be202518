// The object store manager, its associations and role-name queries.
#include <support-library/object-store/obj_admin.h>

#include <support-library/core/arguments.h>
#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/object-store/obj_db.h>
#include <support-library/object-store/obj_query_filter.h>
#include <support-library/object-store/property_bag.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/safe_array.h>
#include <platform/base/strings.h>
#include <platform/base/vb.h>

namespace calivox {

namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// storeState writes these two entries beside the object's own state and readObject needs them to
// rebuild it. Changing either text would make state that is already stored unreadable under the
// new name.
constexpr const char* kProgIdName = "_ProgID";
constexpr const char* kVersionName = "_Version";

// Runs a step whose failure the operation passes over.
template <class F>
bool tried(F&& step) {
    // Every exception is swallowed, and whatever the step did before it threw stays done. Callers
    // that depend on the outcome must look at the result.
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// The cast goes sideways from the dispatch interface to iObj, so it works only on the live object.
// The reference returned carries no count: the caller must keep its own counted pointer for as
// long as it uses the contract.
iObj& contractOf(const ComPtr<IDispatch>& object) {
    if (!object)
        raiseRunTimeError(runtime_error::kObjectNotSet);
    auto* contract = dynamic_cast<iObj*>(object.get());
    if (contract == nullptr)
        raiseRunTimeError(runtime_error::kTypeMismatch);
    return *contract;
}

// Role lists and query results receive this shared link instead of a counted reference to the
// admin, so they neither keep the admin alive nor form a reference circle with it.
cObjAdmin::cObjAdmin() : m_link(std::make_shared<AdminLink>(AdminLink{this})) {}

cObjAdmin::~cObjAdmin() {
    try {
        Disconnect();
    } catch (...) {
        // The end of the admin writes back what it can; a failure cannot reach anyone now.
    }
    // Cleared only after Disconnect, which still works with the roles. Role objects that outlive
    // the admin share the link and find null here instead of a dangling pointer.
    m_link->admin = nullptr;
}

// m_db doubles as the connected state: Connect sets it last among the steps that can fail on the
// database, and Disconnect empties it.
void cObjAdmin::requireConnected() const {
    if (!m_db)
        raiseRunTimeError(runtime_error::kObjectNotSet);
}

// The destructor's Disconnect arrives here with a count of zero. A counted pointer made then would
// drop back to zero on release and end the admin a second time, so Attach is given null instead.
cObjAdmin::Object cObjAdmin::self() {
    // An admin that is ending hands out no reference to itself.
    return refCount() > 0 ? Object(this) : nullptr;
}

// The entry's pointer is uncounted, so the token must be tested before the pointer is touched.
// tryAddRef can still refuse an object that is just ending; when it succeeds, adopt takes over
// that count without adding another.
cObjAdmin::Object cObjAdmin::fromLoaded(const Loaded& entry) const {
    if (!*entry.alive || !entry.object->tryAddRef())
        return nullptr;
    return Object::adopt(entry.object);
}

// The key comes from contract.OID(), so the object must be attached before it is registered.
void cObjAdmin::registerLoaded(const Object& object, iObj& contract) {
    const std::string OID = contract.OID();
    if (const Loaded* entry = m_loaded.find(OID)) {
        if (*entry->alive)
            return;                 // the first registration stays
        (void)m_loaded.remove(OID); // its object ended without unloading itself
    }
    // The entry and the deleter below share this one bool. It outlives both the object and the
    // entry, whichever goes first.
    auto alive = std::make_shared<bool>(true);
    // The object's end drops the token, which marks the entry as ended.
    object->holdUntilDestroyed(std::shared_ptr<void>(nullptr, [alive](void*) { *alive = false; }));
    // Only the raw pointer is stored, so registering does not keep the object alive.
    m_loaded.add(OID, Loaded{object.get(), alive});
}

// The unique_ptr keeps the roles at a fixed address, so the reference survives additions to the
// register, but not the removal of this OID's own entry.
cObjRoles& cObjAdmin::rolesOf(std::string_view OID) {
    requireConnected();
    return *m_roles.at(OID);
}

void cObjAdmin::Connect(std::string_view connectionString, std::int32_t objectBufferSize,
                        bool autoRetainObjects, ComPtr<cObjDB> db) {
    // The previous session is written back before anything changes. If that fails, the error
    // leaves Connect and the old connection stays in place.
    Disconnect();
    ComPtr<cObjDB> table = db ? std::move(db) : platform::makeCom<cObjDB>();
    // The table connects before it becomes m_db, so a failed connection leaves the admin
    // disconnected rather than half connected.
    table->Connect(connectionString);
    m_db = std::move(table);
    m_loaded.clear();
    m_roles.clear();
    m_retained.clear();
    m_autoRetainObjects = autoRetainObjects;
    m_objectBufferSize = objectBufferSize;
}

// Retained objects are written back first, then the loaded ones that remain. The role lists are
// cleared only after both loops, because storeState looks up the roles of each object it writes.
void cObjAdmin::Disconnect() {
    if (!m_db)
        return;
    const Object admin = self();
    // With m_autoRetainObjects a retained object is also loaded, so its loaded entry goes now and
    // the second loop does not store and detach it again. Without it the object is parked and must
    // be attached before it can be stored. The entry leaves the buffer last, so it is still there
    // if a step throws.
    while (!m_retained.empty()) {
        const std::string OID = m_retained.keyAt(1);
        const Object object = m_retained.at(1);
        iObj& contract = contractOf(object);
        if (m_autoRetainObjects)
            (void)m_loaded.remove(OID);
        else
            contract.Attach(admin, OID);
        storeState(contract, false);
        contract.Detach(false);
        (void)m_retained.removeAt(1);
    }
    // Taking the first entry until none is left also covers entries added while objects are being
    // stored. Entries whose object has ended are dropped without a store.
    while (!m_loaded.empty()) {
        const Object object = fromLoaded(m_loaded.at(1));
        (void)m_loaded.removeAt(1);
        if (!object)
            continue;
        iObj& contract = contractOf(object);
        storeState(contract, false);
        contract.Detach(false);
    }
    m_roles.clear();
    m_loaded.clear();
    // m_db is emptied before the database call, so the admin counts as disconnected even if that
    // call fails.
    const ComPtr<cObjDB> db = std::move(m_db);
    db->Disconnect();
}

// The order matters: attaching gives the object its OID, registering reads that OID back, and the
// role list is added only once the OID proves to be free.
cObjAdmin::Object cObjAdmin::CreateObj(const Variant& progId, std::string_view OID) {
    requireConnected();
    Object object;
    if (progId.deref().isObject()) {
        // A failed conversion becomes null, which contractOf then reports as error 91.
        object = progId.deref().toDispatch().valueOr(nullptr);
    } else {
        auto made = platform::createObject(toText(progId));
        if (!made)
            raiseError(platform::Error{429, "Can't create object: " + made.error().message});
        object = std::move(*made);
    }
    iObj& contract = contractOf(object);
    const std::string id = OID.empty() ? m_oids.NewOID() : std::string(OID);
    contract.Attach(self(), id);
    registerLoaded(object, contract);
    // The roles register is asked because it also covers parked objects, which have no loaded
    // entry.
    if (m_roles.contains(id)) {
        // The OID is another object's: the new one lets go again, the loaded one stays as it is.
        contract.Detach(false);
        raiseRunTimeError(runtime_error::kKeyPresent);
    }
    auto roles = std::make_unique<cObjRoles>();
    roles->Init(m_link);
    m_roles.add(id, std::move(roles));
    // The result is ignored on purpose: with a buffer size below 1 the object is simply not
    // buffered and is still returned.
    if (m_autoRetainObjects)
        (void)RetainObj(object, false);
    return object;
}

// Only requests for the current state look in memory: the loaded register first, then the buffer,
// then the database. A Version above 0 goes straight to the database.
cObjAdmin::Object cObjAdmin::GetObj(std::string_view OID, std::uint8_t Version) {
    requireConnected();
    const bool old = Version > 0;
    if (!old) {
        // An entry whose object has ended gives null here, and the search goes on as if there were
        // no entry.
        if (const Loaded* entry = m_loaded.find(OID))
            if (Object object = fromLoaded(*entry))
                return object;
        // A copy of the counted pointer is taken before the buffer entry is removed; otherwise the
        // buffer's reference could be the last one. With m_autoRetainObjects the object is still
        // attached and stays in the buffer.
        if (Object* parked = m_retained.find(OID)) {
            Object object = *parked;
            if (!m_autoRetainObjects) {
                iObj& contract = contractOf(object);
                contract.Attach(self(), std::string(OID));
                registerLoaded(object, contract);
                (void)m_retained.remove(OID);
            }
            return object;
        }
    }
    return readObject(OID, Version);
}

cObjAdmin::Object cObjAdmin::readObject(std::string_view OID, std::uint8_t Version) {
    const bool old = Version > 0;
    const std::string id(OID);
    auto bag = platform::makeCom<PropertyBag>();
    // A missing archived version falls back to the current object. That call passes version 0, so
    // a second failure returns null and the recursion ends there.
    if (!tried([&] { bag->SetContents(m_db->GetObj(id, Version)); }))
        return old ? GetObj(id) : nullptr;

    std::uint8_t currentVersion = 0;
    // The roles entry is left in place: an archived state is stored without roles, so the restored
    // object takes over the current ones, and storeState below needs them.
    if (old) {
        // The current instance leaves memory: fetched (a parked one attached), its version
        // noted, detached, and dropped from both registers, so no detached instance stays.
        if (const Object current = GetObj(id)) {
            (void)tried([&] {
                iObj& contract = contractOf(current);
                currentVersion = contract.Version();
                contract.Detach(false);
            });
        }
        (void)m_loaded.remove(id);
        (void)m_retained.remove(id);
    }

    Object object;
    // An unreadable ProgID, a class that cannot be created and an object without iObj all end in
    // null instead of an error.
    if (!tried([&] {
            auto made = platform::createObject(toText(bag->ReadProperty(kProgIdName)));
            if (made)
                object = std::move(*made);
        }) ||
        !object || dynamic_cast<iObj*>(object.get()) == nullptr)
        return nullptr;
    // From here on each step may fail without withholding the object; the caller gets it with
    // whatever the successful steps have set. Attach comes before registerLoaded, which needs the
    // OID, and Load comes after both.
    iObj& contract = contractOf(object);
    (void)tried([&] { contract.Attach(self(), id); });
    (void)tried([&] {
        contract.SetVersion(static_cast<std::uint8_t>(toLong(bag->ReadProperty(kVersionName))));
    });
    (void)tried([&] { registerLoaded(object, contract); });
    (void)tried([&] { contract.Load(Object(bag)); });
    if (old) {
        (void)tried([&] {
            // The restored state continues under the current number. With the current object at
            // version 5, GetObj(id, 2) loads the state archived as 2, sets Version back to 5, and
            // storeState writes it as the current record if the object or its roles report a
            // change.
            contract.SetVersion(currentVersion);
            storeState(contract, false);
        });
    } else {
        (void)tried([&] {
            // An object that ended without unloading leaves its roles entry behind, so the old one
            // is removed before the new one is added. If loading the roles fails, the entry is
            // still added, because rolesOf raises an error for an OID without one.
            auto roles = std::make_unique<cObjRoles>();
            roles->Init(m_link);
            (void)tried([&] { roles->Load(*bag); });
            (void)m_roles.remove(id);
            m_roles.add(id, std::move(roles));
        });
    }
    if (m_autoRetainObjects)
        (void)tried([&] { (void)RetainObj(object, false); });
    return object;
}

// Writes up to two records: an archived copy when newVersion is set, and the current record, under
// version 0, when something changed or a copy was archived.
void cObjAdmin::storeState(iObj& object, bool newVersion) {
    requireConnected();
    const std::string OID = object.OID();
    cObjRoles& roles = rolesOf(OID);
    // Each call fills a fresh bag from the object, so the archived and the current record do not
    // share contents. Roles are added only to the current one.
    auto stateBag = [&](std::uint8_t version) {
        auto bag = platform::makeCom<PropertyBag>();
        object.Store(Object(bag));
        bag->WriteProperty(kProgIdName, Variant(object.ProgID()));
        bag->WriteProperty(kVersionName, Variant(version));
        return bag;
    };
    if (newVersion) {
        // Archived numbers start at 1 because 0 addresses the current record. At Version 3 the
        // state goes into the archive as 4 with _Version 3 inside, and the object and its current
        // record move on to 4. At 255 the next number would wrap to 0, so it is refused before
        // anything is written.
        const std::uint8_t v = object.Version();
        if (v == 255)
            raiseRunTimeError(runtime_error::kOverflow);
        const auto bag = stateBag(v);
        m_db->StoreObj(OID, bag->Contents(), static_cast<std::uint8_t>(v + 1));
        object.SetVersion(static_cast<std::uint8_t>(v + 1));
    }
    if (!(object.Changed() || roles.Changed() || newVersion))
        return;
    const auto bag = stateBag(object.Version());
    roles.Store(*bag);
    m_db->StoreObj(OID, bag->Contents(), 0);
    // iObjFields is optional. An object that has it also names its table and key field, and its
    // values are written after the state itself.
    if (auto* fields = dynamic_cast<iObjFields*>(&object)) {
        Variant names;
        Variant values;
        fields->AssembleFieldValues(names, values);
        m_db->StoreObjFields(fields->tablename(), fields->OIDfieldName(), OID, names, values);
    }
}

void cObjAdmin::StoreObj(const Object& po, bool newVersion) {
    storeState(contractOf(po), newVersion);
}

// An object is used as it is, even if it is not registered here; any other value is read as an OID
// and may load the object from the database.
cObjAdmin::Object cObjAdmin::resolve(const Variant& obj) {
    const Variant& value = obj.deref();
    Object object = value.isObject() ? value.toDispatch().valueOr(nullptr) : GetObj(toText(value));
    if (!object)
        raiseRunTimeError(runtime_error::kObjectNotSet);
    return object;
}

void cObjAdmin::CreateNewVersion(const Variant& obj) {
    requireConnected();
    StoreObj(resolve(obj), true);
}

// Storing comes first because it needs the roles entry removed below, and a failed store leaves
// both registers as they were. The object is not detached here, and its entry in the buffer, if it
// has one, stays.
void cObjAdmin::UnloadObj(iObj& obj) {
    storeState(obj, false);
    const std::string OID = obj.OID();
    (void)m_loaded.remove(OID);
    (void)m_roles.remove(OID);
}

bool cObjAdmin::RetainObj(const Object& obj, bool storeBeforeRetaining) {
    requireConnected();
    if (m_objectBufferSize < 1)
        return false;
    // Collecting before the add means that an object new to the buffer is not among those dropped
    // in this pass.
    if (m_retained.count() >= m_objectBufferSize)
        GarbageCollection();
    iObj& contract = contractOf(obj);
    if (storeBeforeRetaining)
        storeState(contract, false);
    const std::string OID = contract.OID();
    // Retaining an object again keeps its old place, so the order follows first entry, not last
    // use.
    if (!m_retained.contains(OID))
        m_retained.add(OID, obj);
    // Parking: the buffer holds the reference while the object is detached. Its roles entry stays,
    // so GetObj can attach it again without reading the database.
    if (!m_autoRetainObjects) {
        (void)m_loaded.remove(OID);
        contract.Detach(false);
    }
    return true;
}

void cObjAdmin::GarbageCollection() {
    requireConnected();
    // n is a tenth of the buffer, with halves rounded to the even number: size 25 gives 2, size 35
    // gives 4.
    const auto n = static_cast<std::int32_t>(
        platform::vb::bankersRound(static_cast<double>(m_objectBufferSize) / 10.0));
    // With size 20, n is 2 and nothing happens up to 18 entries; at 20 entries the two oldest go
    // and 18 remain.
    if (m_retained.count() <= m_objectBufferSize - n)
        return;
    for (std::int32_t i = 0; i < n && !m_retained.empty(); ++i) {
        const std::string OID = m_retained.keyAt(1);
        // This reference keeps the object alive between its removal from the buffer and the reset
        // below. If it is the last one, the object ends at the reset, while it is attached and
        // registered.
        Object object = m_retained.at(1);
        (void)m_retained.removeAt(1);
        if (!m_autoRetainObjects) {
            // Attached again, so that it writes itself back when no client holds it.
            iObj& contract = contractOf(object);
            contract.Attach(self(), OID);
            registerLoaded(object, contract);
        }
        object.reset();
    }
}

std::vector<cObjPartner> cObjAdmin::partnersOf(std::string_view OID) {
    // A copy: reading partners loads objects, which changes the registers.
    std::vector<cObjPartner> partners;
    for (const auto& role : rolesOf(OID).roles().entries())
        for (const auto& entry : role.value->partners().entries())
            partners.push_back(entry.value);
    return partners;
}

// Walks depth first along the links that enforce integrity and appends each dependent after the
// object that led to it: A to B to C gives A, B, C. The contains test ends circles, and the list's
// counted references keep the objects alive until they are destroyed.
void cObjAdmin::collectDependents(const Object& object, internal::KeyedList<Object>& destroyList) {
    const std::string OID = contractOf(object).OID();
    const std::vector<cObjPartner> partners = partnersOf(OID);
    for (const cObjPartner& partner : partners) {
        if (!partner.EnforceRefIntegrity)
            continue;
        const Object dependent = GetObj(partner.OID);
        if (!dependent || destroyList.contains(partner.OID))
            continue;
        destroyList.add(partner.OID, dependent);
        collectDependents(dependent, destroyList);
    }
}

void cObjAdmin::removeBackLinks(const Object& object) {
    const std::string OID = contractOf(object).OID();
    const std::vector<cObjPartner> partners = partnersOf(OID);
    for (const cObjPartner& partner : partners) {
        // An empty RoleName means that the partner has no entry pointing back; Associate makes
        // such one-way links when leftObjRole is empty.
        if (partner.RoleName.empty())
            continue;
        if (const Object other = GetObj(partner.OID))
            rolesOf(contractOf(other).OID()).Remove(OID, partner.RoleName);
    }
}

void cObjAdmin::DestroyObj(const Variant& obj) {
    requireConnected();
    const Object object = resolve(obj);
    internal::KeyedList<Object> destroyList;
    destroyList.add(contractOf(object).OID(), object);
    collectDependents(object, destroyList);
    // Working from the end destroys dependents before the object they depend on. The list is
    // complete before the first removal, since removals change the roles it is built from.
    while (!destroyList.empty()) {
        const std::int32_t last = destroyList.count();
        const Object doomed = destroyList.at(last);
        iObj& contract = contractOf(doomed);
        const std::string OID = contract.OID();
        // Must run while the object's own roles are still registered, because the partners are
        // read from them.
        removeBackLinks(doomed);
        if (auto* fields = dynamic_cast<iObjFields*>(&contract))
            m_db->RemoveObj(OID, contract.Version(), fields->tablename(), fields->OIDfieldName(),
                            0);
        else
            m_db->RemoveObj(OID, contract.Version(), {}, {}, 0);
        (void)m_loaded.remove(OID);
        (void)m_retained.remove(OID);
        (void)m_roles.remove(OID);
        contract.Detach(true);
        (void)destroyList.removeAt(last);
    }
}

// Both role lists are found before either is changed, so an object that is not registered here
// fails the call with no half-made link.
cObjAdmin::Link cObjAdmin::linkOf(const Object& left, const Object& right) {
    requireConnected();
    Link link{contractOf(left).OID(), contractOf(right).OID(), nullptr, nullptr};
    link.leftRoles = &rolesOf(link.leftOID);
    link.rightRoles = &rolesOf(link.rightOID);
    return link;
}

// Each side files the other under the other's role. With left A as "parent", right B as "child"
// and integrity enforced, B lists A under "parent" and A lists B under "child". Only A's entry
// carries the flag, so destroying A takes B along, while destroying B leaves A.
void cObjAdmin::Associate(const Object& left, std::string_view leftObjRole, const Object& right,
                          std::string_view rightObjRole, bool EnforceRefIntegrity) {
    const Link link = linkOf(left, right);
    if (!leftObjRole.empty())
        link.rightRoles->Add(link.leftOID, std::string(leftObjRole), std::string(rightObjRole),
                             false);
    link.leftRoles->Add(link.rightOID, std::string(rightObjRole), std::string(leftObjRole),
                        EnforceRefIntegrity);
}

void cObjAdmin::Dissociate(const Object& left, std::string_view leftObjRole, const Object& right,
                           std::string_view rightObjRole) {
    const Link link = linkOf(left, right);
    // Mirrors Associate: without a left role there was no entry on the right side to take away.
    if (!leftObjRole.empty())
        link.rightRoles->Remove(link.leftOID, leftObjRole);
    link.leftRoles->Remove(link.rightOID, rightObjRole);
}

platform::ComPtr<cObjRole>
cObjAdmin::GetAssociates(const Object& partner, std::string_view roleNameQuery, bool getOnlyFirst) {
    return associates(partner, roleNameQuery, getOnlyFirst, nullptr);
}

platform::ComPtr<cObjRole> cObjAdmin::associates(const Object& partner,
                                                 std::string_view roleNameQuery, bool getOnlyFirst,
                                                 Object* first) {
    requireConnected();
    auto filter = platform::makeCom<cObjQueryFilter>();
    filter->setTimeLimit(m_filterTimeLimitMs);
    filter->Prepare();
    auto result = platform::makeCom<cObjRole>();
    result->Init(m_link, {});
    std::string query = platform::replaceAll(roleNameQuery, "//", "/*");
    if (query.starts_with("/*"))
        query.erase(0, 1);
    const std::vector<std::string> segments = platform::splitString(query, '/');
    if (segments.empty())
        raiseRunTimeError(runtime_error::kSubscript);
    // One filter and one set of followed objects serve the whole walk, through all segments and
    // recursions.
    Traversal walk{*result, getOnlyFirst, *filter, {}, nullptr};
    traverseRoles(partner, segments, 0, walk);
    filter->Discard();
    if (first != nullptr)
        *first = std::move(walk.first);
    return result;
}

// Follows one segment from one object. Matches of the last segment go into the result; matches of
// an earlier one become the starting points of the next.
void cObjAdmin::traverseRoles(const Object& object, const std::vector<std::string>& segments,
                              std::size_t level, Traversal& walk) {
    const std::string OID = contractOf(object).OID();
    cObjRoles& roles = rolesOf(OID);
    // Each object is followed once per segment: links around a circle end the walk.
    if (!walk.seen.emplace(level, platform::toLowerAscii(OID)).second)
        return;
    const std::string& segment = segments[level];
    std::string roleName = segment;
    std::string expression;
    // "item[expr]" splits into the role "item" and the filter "expr"; without a closing bracket
    // the filter runs to the end of the segment. The query has already been cut at each slash, so
    // a filter cannot contain one.
    if (const auto open = segment.find('['); open != std::string::npos) {
        const auto close = segment.find(']', open + 1);
        expression = std::string(platform::trim(segment.substr(
            open + 1, close == std::string::npos ? std::string::npos : close - open - 1)));
        roleName = std::string(platform::trim(segment.substr(0, open)));
    }
    const bool star = roleName.starts_with("*");
    if (star)
        roleName.erase(0, 1);
    const ComPtr<cObjRole> role = roles.ObjRoleItems(roleName);
    if (!role)
        return;
    const std::int32_t count = role->Count();
    const bool lastLevel = level + 1 == segments.size();
    // Tells the outer recursion levels to stop once a deeper one has found the single match
    // wanted.
    const auto done = [&] { return walk.getOnlyFirst && walk.result.Count() > 0; };
    if (!lastLevel && done())
        return;
    // Positions count from 1, and the filter receives the position along with the candidate and
    // its role.
    for (std::int32_t i = 1; i <= count; ++i) {
        const Object candidate = role->Item(Variant(i));
        if (!walk.filter.Evaluate(expression, candidate, i, role))
            continue;
        if (lastLevel) {
            walk.result.AddPartner(contractOf(candidate).OID(), {}, false);
            if (!walk.first)
                walk.first = candidate;
            if (walk.getOnlyFirst)
                break;
            // A star applies the same segment to the match as well: "*child" on A, where A has
            // child B and B has child C, gives B and then C.
            if (star)
                traverseRoles(candidate, segments, level, walk);
        } else {
            // The next segment is tried from this candidate before a star goes deeper along the
            // current one, so nearer matches come first in the result.
            traverseRoles(candidate, segments, level + 1, walk);
            if (done())
                break;
            if (star)
                traverseRoles(candidate, segments, level, walk);
            if (done())
                break;
        }
    }
}

// Takes the instance met during the walk, already counted, instead of looking its OID up again. It
// stays null when nothing matches.
cObjAdmin::Object cObjAdmin::GetAssociate(const Object& start, std::string_view roleNameQuery) {
    Object first;
    (void)associates(start, roleNameQuery, true, &first);
    return first;
}

platform::ComPtr<cObjRole> cObjAdmin::SelectObjs(std::string_view OIDfieldName,
                                                 std::string_view sqlFromWhereOrderby) {
    requireConnected();
    const Variant rows = m_db->RunSQLQuery("select " + std::string(OIDfieldName) + " from " +
                                           std::string(sqlFromWhereOrderby));
    auto result = platform::makeCom<cObjRole>();
    result->Init(m_link, {});
    const platform::SafeArray& array = *rows.array();
    // The array is indexed by field, then row, and the upper bound is inclusive; a bound of -1
    // gives no pass and an empty result.
    for (std::int64_t row = 0; row <= array.upperBound(1); ++row) {
        const Variant value = array.get(0, static_cast<std::int32_t>(row)).valueOr(Variant::null());
        // A failed read was turned into Null above, so it raises the same error as a Null in the
        // column, and no partial result is returned.
        if (value.isNull())
            raiseRunTimeError(runtime_error::kInvalidNull);
        result->AddPartner(toText(value), {}, false);
    }
    return result;
}

std::vector<std::string> cObjAdmin::retainedOIDs() const {
    std::vector<std::string> oids;
    for (const auto& entry : m_retained.entries())
        oids.push_back(entry.key);
    return oids;
}

bool cObjAdmin::isLoaded(std::string_view OID) const {
    // The cast is there because find is called on a non-const list; the entry is only read. An
    // entry whose object has ended counts as not loaded.
    const Loaded* entry = const_cast<internal::KeyedList<Loaded>&>(m_loaded).find(OID);
    return entry != nullptr && *entry->alive;
}

const platform::DispatchMap& cObjAdmin::dispatchMap() {
    using A = cObjAdmin;
    using platform::bind;
    static const platform::DispatchMap map(
        IcObjAdmin::kName, IcObjAdmin::kRows,
        {bind<IcObjAdmin::Connect>(
             [](A& a, std::string_view cs, std::int32_t size, bool autoRetain, const Variant& db) {
                 ComPtr<cObjDB> table;
                 // A missing or Empty argument leaves the table null, and Connect then makes its
                 // own cObjDB. Anything else must be a cObjDB: other objects and values that are
                 // not objects give error 13.
                 if (!db.isMissing() && !db.deref().isEmpty()) {
                     const Object given = db.deref().toDispatch().valueOr(nullptr);
                     table = ComPtr<cObjDB>(dynamic_cast<cObjDB*>(given.get()));
                     if (!table)
                         raiseRunTimeError(runtime_error::kTypeMismatch);
                 }
                 a.Connect(cs, size, autoRetain, table);
             }),
         bind<IcObjAdmin::Disconnect>([](A& a) { a.Disconnect(); }),
         bind<IcObjAdmin::CreateObj>([](A& a, const Variant& progId, std::string_view oid) {
             return a.CreateObj(progId, oid);
         }),
         bind<IcObjAdmin::GetObj>([](A& a, std::string_view oid, std::uint8_t version) {
             return a.GetObj(oid, version);
         }),
         bind<IcObjAdmin::DestroyObj>([](A& a, const Variant& obj) { a.DestroyObj(obj); }),
         bind<IcObjAdmin::UnloadObj>([](A& a, ComPtr<IDispatch> obj) {
             // Automation clients pass a dispatch pointer, while UnloadObj takes the contract, so
             // null and objects without iObj are refused here.
             a.UnloadObj(contractOf(obj));
             return Variant();
         }),
         bind<IcObjAdmin::RetainObj>(
             [](A& a, ComPtr<IDispatch> obj, bool store) { return a.RetainObj(obj, store); }),
         bind<IcObjAdmin::GarbageCollection>([](A& a) { a.GarbageCollection(); }),
         bind<IcObjAdmin::CreateNewVersion>(
             [](A& a, const Variant& obj) { a.CreateNewVersion(obj); }),
         bind<IcObjAdmin::Associate>(
             [](A& a, ComPtr<IDispatch> left, std::string_view leftRole, ComPtr<IDispatch> right,
                std::string_view rightRole,
                bool enforce) { a.Associate(left, leftRole, right, rightRole, enforce); }),
         bind<IcObjAdmin::Dissociate>(
             [](A& a, ComPtr<IDispatch> left, std::string_view leftRole, ComPtr<IDispatch> right,
                std::string_view rightRole) { a.Dissociate(left, leftRole, right, rightRole); }),
         bind<IcObjAdmin::GetAssociate>([](A& a, ComPtr<IDispatch> start, std::string_view query) {
             return a.GetAssociate(start, query);
         }),
         bind<IcObjAdmin::GetAssociates>(
             [](A& a, ComPtr<IDispatch> partner, std::string_view query, bool onlyFirst) {
                 return Object(a.GetAssociates(partner, query, onlyFirst));
             }),
         bind<IcObjAdmin::SelectObjs>([](A& a, std::string_view field, std::string_view sql) {
             return Object(a.SelectObjs(field, sql));
         }),
         bind<IcObjAdmin::StoreObj>(
             [](A& a, ComPtr<IDispatch> po, bool newVersion) { a.StoreObj(po, newVersion); })});
    return map;
}

} // namespace calivox
