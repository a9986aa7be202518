// The shared machinery of a device family: creating one item per table row, finding,
// initialising, rebooting and deleting the items.
#pragma once

#include <hardware-control/core/family_descriptor.h>
#include <hardware-control/core/family_name_map.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/clock.h>
#include <platform/sync/critical_section.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace mavik {

// How a family's misuse reports name an operation: `fixedText` for every operation where it is
// set, else the operation's name followed by `suffix`.
struct FamilyStubNaming {
    std::string_view suffix = "()";
    std::string_view fixedText = {};

    std::string Text(std::string_view name) const {
        if (!fixedText.empty())
            return std::string(fixedText);
        std::string text(name);
        text += suffix;
        return text;
    }
};

// A device family X is written as:
//   kXFamily : FamilyDescriptor  data (family_descriptor.h): boot slot and table, kinds and
//                             their item classes, the boot's factory, the interface
//   CXColl : CKyrCollection   the family's operations, one MAVIK_FAMILY_OPERATION line each:
//                             on the collection object each reports the misuse
//   CXOle  : CXColl           AutomationMap() from MakeFamilyDispatchMap (family_dispatch.h);
//                             the boot creates one object of this class per family
//   CX     : CXOle            one per accepted row: its constructor calls ReadFieldsData on
//                             the current row; overrides Init, Update, Reboot, the operations
//   CCmdX...: CCmdObject      one per transport or model, owned by the item
// Because items derive from the collection class, the collection object and every item serve
// the same interface, and lCount, bExists and pItem answer the same on all of them.
//
// The name map is owned by the collection object; its items see it as long as the collection
// lives (an item kept by a client after shut-down counts no items).
//
// Threads: CreateObjects, Init, DeleteCollection, ReturnObject and Reboot run on the
// user-interface thread. The item lock serialises the building and firing of an item's events
// between that thread, the update thread and the family's workers.
class CKyrCollection : public CKyrObject {
public:
    // Opens the table (one without rows is reported by ReportEmptyTable); per row: "Do not
    // use" skipped silently, a kind that CreateItem accepts becomes an item entered under its
    // name (a later row of the same name replaces the earlier item; with SkipsNamelessRows an
    // item whose name is empty is dropped without a report), any other kind is reported as
    // "<name>: no HWType found". Then Init.
    bool CreateObjects() override;
    // Init of every item in map order; true whatever the items answer.
    bool Init() override;
    std::int32_t ReadNumOfObjects() override;
    // Makes every item let go of its device (update list, command set, workers), then releases
    // the items; on an item it does nothing (only the collection owns the map).
    void DeleteCollection() override;
    // By position in the map's order; false when the index is negative or not below the count.
    bool ReturnObject(std::int32_t index, CKyrObject*& object) override;
    // Exact name.
    bool ReturnObject(std::string_view name, CKyrObject*& object) override;

    // The family's reboot of the object called. The collection's version is a stub that
    // reports the misuse; items that can reboot override it, usually with RebootFromRow().
    virtual bool Reboot();
    // Reboot of every item in map order; true whatever they answer.
    virtual bool RebootAll();

    // The clock of the items' waits, time-outs and polling: items made for the family's kinds
    // take the collection's clock when they are made (MakeFamilyItem). Not owned; the system
    // clock unless set.
    void SetClock(platform::Clock* clock) { m_clock = clock; }
    platform::Clock& FamilyClock() const { return *m_clock; }

protected:
    // `className` is the most derived class (an item passes its own); the family gives the
    // table, the collection class named in misuse reports and the kinds.
    CKyrCollection(const char* className, const FamilyDescriptor& family);
    // A family without a descriptor (the links): `collectionClassName` names the family's
    // collection class in misuse reports; CreateItem must be overridden.
    CKyrCollection(const char* className, const char* collectionClassName, std::string tableName);

    // The item for a row of the given kind, constructed on the shared recordset's current
    // row; null when the family does not handle that kind. By default the family's kinds.
    virtual platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType);

    // Options of CreateObjects. A family whose rows may lack a name (its items trim "ID
    // Available" when they read their row) skips those rows; a family may report an empty
    // table.
    virtual bool SkipsNamelessRows() const { return false; }
    virtual void ReportEmptyTable() {}

    // Deletes the item's command set (and ends what uses it) before a reboot and when the
    // collection is deleted; items that own one override it.
    virtual void ReleaseCommandSet() {}

    // Takes the item off the update list if it is on it: the first step of an item's teardown
    // (its destructor, reboot and deletion), so that the update thread never reaches an item
    // that is letting go of its device.
    void LeaveUpdateList() {
        if (IsInUpdateList())
            (void)RemoveFromUpdateList();
    }

    // The reboot every family shares: leave the update list, drop the command set, re-read
    // the item's own row (selected by name), run Init again.
    bool RebootFromRow();

    // Reads "ID Available", "Status" (deriving the dummy flag) and "Summary" of the current
    // row: the columns every item starts with.
    void ReadCommonFields();
    // A device address kept as text ("Control Position Subaddress"): read as a decimal number
    // after leading blanks, 0 when the text does not start with one.
    std::int32_t ReadDecimalTextField(std::string_view column);
    // The sub-bus delay in whole milliseconds, as command sets take it.
    std::uint32_t SubBusDelayMilliseconds() const;

    // How far the binding of a CAN-driven item got (BindCanCommandSet).
    enum class CanBinding { NoLink, NotCan, Inaccessible, Connected };
    // The binding every CAN-driven item shares at Init: status "inaccessible"; the item's link
    // ("<link>: Interface not found" when it is missing); on a CAN link a new command set,
    // constructed with the item's dummy flag and bound at `address` with `delayMilliseconds`,
    // replaces `command`; `prepare(*command)` then sets what the family's set needs before the
    // device is first asked. A link of another kind reports "no Interface" and leaves `command`
    // empty; a device that does not answer reports "IsHwAccessible failed"; one that does makes
    // the status "connected".
    template <class Can, class Cmd, class Prepare>
    CanBinding BindCanCommandSet(platform::ComPtr<Cmd>& command, std::int32_t address,
                                 std::uint32_t delayMilliseconds, Prepare&& prepare) {
        command = nullptr;
        SetStatus(ids::kStatusInaccessible);
        ILinkOperations* link = FindLinkOrReport(m_linkName);
        if (!link)
            return CanBinding::NoLink;
        if (link->GetHardwareType() != hwtype::kCanBusMk1) {
            ReportErrorId(ids::kNoInterface);
            return CanBinding::NotCan;
        }
        auto can = platform::makeCom<Can>(m_dummy);
        can->SetInterface(link, address, 0, delayMilliseconds);
        prepare(*can);
        command = can;
        if (!command->IsHwAccessible()) {
            ReportErrorId(ids::kHwAccessibleFailed);
            return CanBinding::Inaccessible;
        }
        SetStatus(ids::kStatusConnected);
        return CanBinding::Connected;
    }
    template <class Can, class Cmd>
    CanBinding BindCanCommandSet(platform::ComPtr<Cmd>& command, std::int32_t address,
                                 std::uint32_t delayMilliseconds) {
        return BindCanCommandSet<Can>(command, address, delayMilliseconds, [](Can&) {});
    }

    // Files one of the item's events (code, the item's name, value, data) with the root, under
    // the item lock so that events of one item leave in the order they were built. False
    // without a root or when the root dropped it.
    bool FireItemEvent(std::int32_t code, std::int32_t value, const platform::Variant& data);

    // "Base class should not be called!!-><collection class>::<operation>": the body of a
    // family operation that the object called does not implement.
    void FamilyStub(std::string_view operation) {
        BaseClassCalled(m_collectionClassName, operation);
    }
    // The same, answering the zero of Result and clearing the operation's outputs first.
    template <class Result, class... Outputs>
    Result FamilyOperationStub(std::string_view operation, Outputs&... outputs) {
        ((outputs = Outputs{}), ...);
        FamilyStub(operation);
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }
    // The same, answering `answer` instead of the zero.
    template <class Result, class... Outputs>
    Result FamilyOperationStubAnswering(Result answer, std::string_view operation,
                                        Outputs&... outputs) {
        FamilyOperationStub<void>(operation, outputs...);
        return answer;
    }

    // How the misuse reports of the MAVIK_FAMILY_OPERATION lines name the operation: a family
    // whose reports differ declares its own kStubNaming in its collection class.
    static constexpr FamilyStubNaming kStubNaming{};

    // Whether this object is the family's collection object rather than one of its items.
    bool IsCollectionObject() const { return m_map != nullptr; }

    // Enters an item under its name (replacing an earlier item of that name); collection
    // object only.
    void EnterItem(platform::ComPtr<CKyrCollection> item);
    // The family's map: the collection object's own, or an item's view of it; null once the
    // collection is gone.
    std::shared_ptr<FamilyNameMap> familyMap() const;

    platform::CriticalSection m_itemLock;

private:
    const char* m_collectionClassName;
    const FamilyDescriptor* m_family = nullptr;
    std::shared_ptr<FamilyNameMap> m_map;     // the collection object's own map
    std::weak_ptr<FamilyNameMap> m_familyMap; // an item's view of its collection's map
    platform::Clock* m_clock = &platform::systemClock();
};

} // namespace mavik

// One operation of a family's collection class: virtual, and where no item class overrides it
// (the collection object above all) it reports "Base class should not be called!!->..." with
// the operation named as the family's kStubNaming says ("Name()" unless the family says
// otherwise) and answers the zero of its type, its outputs (named after the parameters)
// cleared:
//   MAVIK_FAMILY_OPERATION(bool, WriteGain, (std::int32_t /*index*/, double /*gain*/))
//   MAVIK_FAMILY_OPERATION(bool, ReadMode, (std::int32_t & mode), mode)
#define MAVIK_FAMILY_OPERATION(Result, Name, Params, ...)                                          \
    virtual Result Name Params {                                                                   \
        return FamilyOperationStub<Result>(kStubNaming.Text(#Name) __VA_OPT__(, ) __VA_ARGS__);    \
    }
// The same, answering `Answer` instead of the zero.
#define MAVIK_FAMILY_OPERATION_ANSWER(Result, Name, Params, Answer, ...)                           \
    virtual Result Name Params {                                                                   \
        return FamilyOperationStubAnswering<Result>(Answer, kStubNaming.Text(#Name) __VA_OPT__(, ) \
                                                                __VA_ARGS__);                      \
    }
// The same, reporting the operation as `Text` (the reads and writes of one name that a family
// tells apart in its reports).
#define MAVIK_FAMILY_OPERATION_TEXT(Result, Name, Params, Text, ...)                               \
    virtual Result Name Params {                                                                   \
        return FamilyOperationStub<Result>(Text __VA_OPT__(, ) __VA_ARGS__);                       \
    }
// The same for an operation the family's role declares: it overrides the role's.
#define MAVIK_FAMILY_ROLE_OPERATION(Result, Name, Params, ...)                                     \
    Result Name Params override {                                                                  \
        return FamilyOperationStub<Result>(kStubNaming.Text(#Name) __VA_OPT__(, ) __VA_ARGS__);    \
    }
