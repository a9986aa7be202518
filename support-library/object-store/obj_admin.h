// cObjAdmin: one connection of the persistent object store to one database. It creates
// persistent objects (client classes that implement iObj) from their ProgIDs, hands them out
// by OID with at most one instance per OID in memory, writes them back when they changed,
// archives numbered versions and brings old ones back, links objects by named roles and finds
// them by role-name queries, destroys them with the objects that depend on them, keeps recently
// used objects alive in a bounded buffer, and answers SQL selections as result sets.
//
// Registers (present while connected):
//   loaded    weak entries by OID of the objects handed out and attached; an entry whose object
//             ended is never handed out (the object's end also clears it through a token)
//   roles     the cObjRoles of every loaded or parked object, by OID
//   retained  counted references, oldest first, at most about objectBufferSize of them
// An object is loaded (registered, attached), retained (in the buffer; with autoRetainObjects
// also loaded, else parked: detached, kept alive by the buffer only) or neither.
//
// The admin is made with makeCom and held by counted reference: it attaches itself to objects.
#pragma once

#include <support-library/interface/object_store_rows.h>
#include <support-library/interface/persistent_object.h>
#include <support-library/object-store/admin_link.h>
#include <support-library/object-store/keyed_list.h>
#include <support-library/object-store/obj_db.h>
#include <support-library/object-store/obj_marks.h>
#include <support-library/object-store/obj_roles.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calivox {

class cObjQueryFilter;

class cObjAdmin : public platform::DispatchObject<cObjAdmin>, public iObjAdmin {
public:
    using Object = platform::ComPtr<platform::IDispatch>;

    cObjAdmin();
    ~cObjAdmin() override;

    static const platform::DispatchMap& dispatchMap();

    void Connect(std::string_view connectionString, std::int32_t objectBufferSize = 0,
                 bool autoRetainObjects = false, platform::ComPtr<cObjDB> db = nullptr);
    void Disconnect();
    // progId: a ProgID text or an object; the OID a new GUID when empty. 457 for the OID of a
    // loaded object, 13 for an object without iObj.
    Object CreateObj(const platform::Variant& progId, std::string_view OID = {});
    // Null when the object cannot be read; an archived version above 0 that was never made
    // gives the current object.
    Object GetObj(std::string_view OID, std::uint8_t Version = 0);
    void DestroyObj(const platform::Variant& obj);
    void UnloadObj(iObj& obj) override;
    bool RetainObj(const Object& obj, bool storeBeforeRetaining = false);
    void GarbageCollection();
    void CreateNewVersion(const platform::Variant& obj);
    void Associate(const Object& left, std::string_view leftObjRole, const Object& right,
                   std::string_view rightObjRole, bool EnforceRefIntegrity = false);
    void Dissociate(const Object& left, std::string_view leftObjRole, const Object& right,
                    std::string_view rightObjRole);
    Object GetAssociate(const Object& start, std::string_view roleNameQuery);
    platform::ComPtr<cObjRole> GetAssociates(const Object& partner, std::string_view roleNameQuery,
                                             bool getOnlyFirst = false);
    // "select " + OIDfieldName + " from " + sqlFromWhereOrderby, one selection only.
    platform::ComPtr<cObjRole> SelectObjs(std::string_view OIDfieldName,
                                          std::string_view sqlFromWhereOrderby);
    void StoreObj(const Object& po, bool newVersion = false);

    // For tests and diagnostics.
    bool isConnected() const { return m_db != nullptr; }
    std::vector<std::string> retainedOIDs() const;
    bool isLoaded(std::string_view OID) const;
    void setOidSeed(std::uint64_t seed) { m_oids = OidGenerator(seed); }
    // The time limit of query filters.
    void setFilterTimeLimit(std::int64_t milliseconds) { m_filterTimeLimitMs = milliseconds; }
    const platform::ComPtr<cObjDB>& db() const { return m_db; }

private:
    struct Loaded {
        platform::IDispatch* object = nullptr;
        std::shared_ptr<const bool> alive; // false once the object ended
    };

    void requireConnected() const; // 91
    Object self();
    Object fromLoaded(const Loaded& entry) const;
    void registerLoaded(const Object& object, iObj& contract);
    cObjRoles& rolesOf(std::string_view OID); // 5 when the object is not loaded here
    void storeState(iObj& object, bool newVersion);
    Object resolve(const platform::Variant& obj); // an object, or GetObj of an OID text
    Object readObject(std::string_view OID, std::uint8_t Version);
    // Both ends of an association, each loaded here (5 otherwise).
    struct Link {
        std::string leftOID;
        std::string rightOID;
        cObjRoles* leftRoles;
        cObjRoles* rightRoles;
    };
    Link linkOf(const Object& left, const Object& right);
    // Every partner entry of every role of a loaded object, in order.
    std::vector<cObjPartner> partnersOf(std::string_view OID);
    void collectDependents(const Object& object, internal::KeyedList<Object>& destroyList);
    void removeBackLinks(const Object& object);
    // One query's walk: its result, whether the first match ends it, its filter, the objects
    // followed per segment, and the first object found (which GetAssociate hands out as read).
    struct Traversal {
        cObjRole& result;
        bool getOnlyFirst;
        cObjQueryFilter& filter;
        std::set<std::pair<std::size_t, std::string>> seen;
        Object first;
    };
    platform::ComPtr<cObjRole> associates(const Object& partner, std::string_view roleNameQuery,
                                          bool getOnlyFirst, Object* first);
    void traverseRoles(const Object& object, const std::vector<std::string>& segments,
                       std::size_t level, Traversal& walk);

    std::shared_ptr<AdminLink> m_link;
    platform::ComPtr<cObjDB> m_db;
    internal::KeyedList<Loaded> m_loaded;
    internal::KeyedList<std::unique_ptr<cObjRoles>> m_roles;
    internal::KeyedList<Object> m_retained;
    std::int32_t m_objectBufferSize = 0;
    bool m_autoRetainObjects = false;
    OidGenerator m_oids;
    std::int64_t m_filterTimeLimitMs = 30000;
};

// The persistent object contract of an object (13 when it has none; 91 for none at all).
iObj& contractOf(const platform::ComPtr<platform::IDispatch>& object);

} // namespace calivox
