// CRecordElement: the hardware side shared by every acquisition object that has a twin in the
// scan controller (tracks, detection, illumination and data channels, beam splitters, timers,
// markers): creating and deleting the twin, sending the object's packed record and reading back
// what the hardware accepted.
//
// The derived class gives:
//   Record               its record type;
//   Fields()             its schema, whose rows say which fields the record carries and which
//                        the read-back takes over;
//   kPosition            its position in the ScanObjectAddress;
//   kInTrack             whether its scan-controller methods take the track index first;
//   kMethods             the scan controller's Add, Delete, Set and Get rows (Get null when
//                        the record is not read back);
//   kReadsBack           whether it has a Get row;
// and may hide KeptRecordGroups(): the schema groups that a send leaves as the hardware has
// them (it then builds on the hardware's record) and that the read-back leaves alone.
#pragma once

#include <data-server/acquisition/acquisition_object.h>
#include <data-server/acquisition/field_table_object.h>
#include <data-server/acquisition/record_fields.h>
#include <data-server/acquisition/scan_record_carriage.h>

#include <platform/automation/dispatch_client.h>

#include <vector>

namespace ostra {

struct ScanControllerMethods {
    const platform::MemberInfo* add;
    const platform::MemberInfo* remove;
    const platform::MemberInfo* set;
    const platform::MemberInfo* get; // null: no read-back
};

template <class Derived, class Record>
class CRecordElement : public CFieldTableObject<Derived> {
public:
    using CFieldTableObject<Derived>::CFieldTableObject;
    using COleAndDatabaseCommandTarget::GetScanController;
    using COleAndDatabaseCommandTarget::GetTreeLockTarget;

    // Packs the record and passes it to the Set method, then reads back. FALSE when not bound,
    // when the record cannot be built, or when the read-back fails.
    bool SendToHardware() override {
        ScanObjectAddress address;
        const CMavikScanControllerDriver driver = GetScanController(address);
        if (!driver)
            return false;
        std::vector<platform::Variant> args = Indices(address);
        Record record{};
        const std::uint8_t kept = self().KeptRecordGroups();
        if constexpr (Derived::kReadsBack) {
            if (kept != 0) {
                platform::Variant hardware =
                    CallScanController(driver, *Derived::kMethods.get, args);
                if (!UnpackScanRecord(hardware, record))
                    return false;
            }
        }
        FillRecordFields(self(), record, kept);
        platform::Variant packed;
        if (!PackScanRecord(record, packed))
            return false;
        args.push_back(packed);
        (void)CallScanController(driver, *Derived::kMethods.set, std::move(args));
        (void)ScanRecordVariantClear(&packed);
        return ReadFromHardware();
    }

    bool ReadFromHardware() override {
        if constexpr (!Derived::kReadsBack) {
            return true;
        } else {
            return ReadRecordBack();
        }
    }

    bool ReadRecordBack() {
        ScanObjectAddress address;
        const CMavikScanControllerDriver driver = GetScanController(address);
        if (!driver)
            return false;
        platform::Variant answer =
            CallScanController(driver, *Derived::kMethods.get, Indices(address));
        Record record{};
        if (!UnpackScanRecord(answer, record))
            return false;
        CTreeLock lock(GetTreeLockTarget());
        return TakeRecordFields(self(), record, self().KeptRecordGroups());
    }

    bool AddToHardware() override {
        ScanObjectAddress address;
        const CMavikScanControllerDriver driver = GetScanController(address);
        if (!driver)
            return false;
        std::vector<platform::Variant> args;
        if constexpr (Derived::kInTrack)
            args.emplace_back(address[AddressPosition::Track]);
        const platform::Variant index =
            CallScanController(driver, *Derived::kMethods.add, std::move(args));
        return index.toI4().valueOr(-1) >= 0;
    }

    // Deletes the hardware twin with the object's current indices (the answer is ignored),
    // then detaches.
    void Disconnect() override {
        ScanObjectAddress address;
        const CMavikScanControllerDriver driver = GetScanController(address);
        if (driver)
            (void)platform::invokeDispatch(driver.GetDispatch().get(), Derived::kMethods.remove->id,
                                           platform::InvokeKind::Method, Indices(address));
        COleAndDatabaseCommandTarget::Disconnect();
    }

    std::uint8_t KeptRecordGroups() const { return 0; }

protected:
    // The indices the Set, Get and Delete methods take.
    static std::vector<platform::Variant> Indices(const ScanObjectAddress& address) {
        std::vector<platform::Variant> args;
        if constexpr (Derived::kInTrack)
            args.emplace_back(address[AddressPosition::Track]);
        args.emplace_back(address[Derived::kPosition]);
        return args;
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

} // namespace ostra
