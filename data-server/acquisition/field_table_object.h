// CFieldTableObject: the shared half of every acquisition-parameter class that is written as a
// schema (acquisition_fields.h): its automation members, copy operations and image-database row
// all come from the table. A class overrides only where a Part treats it specially.
#pragma once

#include <data-server/acquisition/acquisition_fields.h>
#include <data-server/acquisition/database_columns.h>

namespace ostra {

// The member table, the three copy operations and the database row of a class whose settings are
// the schema Derived::Fields() and whose automation members are Derived::dispatchMap().
template <class Derived, class Base = COleAndDatabaseCommandTarget>
class CFieldTableObject : public Base {
public:
    using Base::Base;

    COleAndDatabaseCommandTarget* CopyFrom(const COleAndDatabaseCommandTarget& other) override {
        (void)CopyFieldsFromLike(self(), other, kCopied);
        return this;
    }
    bool AssignFrom(const COleAndDatabaseCommandTarget& other) override {
        return CopyFieldsFromLike(self(), other, kAssigned);
    }
    bool AdoptSettingsFrom(const COleAndDatabaseCommandTarget& other) override {
        return CopyFieldsFromLike(self(), other, kAdopted);
    }
    bool LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                          std::int32_t ownerKey) override {
        return LoadFromRow(self(), ok, records, version, ownerKey);
    }
    bool SaveToDatabase(CDaoRecordAccess* records, std::uint32_t, std::int32_t ownerKey) override {
        return SaveAsRow(self(), records, ownerKey);
    }

protected:
    const platform::DispatchMap& MemberTable() const override { return Derived::dispatchMap(); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

} // namespace ostra
