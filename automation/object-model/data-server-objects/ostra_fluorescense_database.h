// OstraFluorescenseDatabase: a fluorescence (dye) database of the data server as macros see it:
// the list of dyes with one current dye whose name and excitation and emission ranges the
// record members read and write; and COstraFluorescenseDatabase, its binding object.
//
// COstraFluorescenseDatabase states (m_bound: the list is attached; m_state: a dye is current):
//   unbound --Attach (root and list)--> bound, dye 0 current when the list has one
//   bound --Select(i) inside the list / AddNew--> the dye the server returned is current (none
//          when it returned none)
//   any --Reset--> unbound, no dye current
// Invariants:
//   1. m_state is non-zero only while m_bound is and m_record holds the dye.
//   2. Remove never changes the current dye, even when it removes it.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/data-server-objects/document_faces.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

#include <cstdint>
#include <memory>

namespace kyr7vba {

class COstraFluorescenseDatabase : public COstraItemHelper<AcquisitionCollectionFace> {
public:
    COstraFluorescenseDatabase()
        : COstraItemHelper("COstraFluorescenseDatabase", "FlurescenceCollection") {}
    ~COstraFluorescenseDatabase() override { ReleaseByName(m_record, kRecordName); }

    // Binds the list and makes its first dye current.
    bool Attach(std::shared_ptr<IKyrRoot> root, platform::ComPtr<platform::IDispatch> list);
    void Reset() override;

    bool HasCurrent() const { return Bound() && m_state != 0; }
    std::int32_t Count() const;
    // Makes the dye at `index` current; false (the current dye kept) outside the list.
    bool Select(std::int32_t index);
    // Adds a dye and makes it current.
    bool AddNew();
    bool Remove(std::int32_t index) const;

    // The current dye's value; the empty value while no dye is current.
    template <const platform::MemberInfo& Row>
    platform::ResultOf<Row> GetRecord() const {
        return HasCurrent() ? m_record.Call<Row>() : platform::ResultOf<Row>();
    }
    template <const platform::MemberInfo& Row, class T>
    void PutRecord(const T& value) const {
        if (HasCurrent())
            m_record.Put<Row>(value);
    }

private:
    static constexpr const char* kRecordName = "Flurescence";
    bool MakeCurrent(platform::ComPtr<platform::IDispatch> record);

    CDispatchDriver<FlurescenceFace> m_record;
};

class OstraFluorescenseDatabase
    : public COstraObject<OstraFluorescenseDatabase, COstraFluorescenseDatabase> {
public:
    OstraFluorescenseDatabase() : COstraObject("OstraFluorescenseDatabase") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
