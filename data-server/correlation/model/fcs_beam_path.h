// CFcsBeamPath: the automation object FcsBeamPath (IID_IOleFcsBeamPath) over one beam path of
// the correlation method database: its row of "FcsBeamPath" and its detector, attenuator, beam
// splitter and collimator rows, held in four entry lists. A beam path that is not stored in the
// database lives on its lists alone.
//
// Two owners make beam paths: the method database's navigator (SetNavigator), whose beam path
// may be written, and a method (SetOwner), whose beam path may be written only while the method
// is bound to the correlation controller; it then sends every value it loads or changes to the
// controller at once, bracketed by the controller's DisableLighting TRUE and FALSE. Any other
// write is refused with 32811.
//
// Detail tables. Entry i of a list is row i of its table in the order of the rows' automatic
// key. A table counts as loaded once its rows of the current beam path were read; the recordset
// through which its rows are written opens on the first write. Repositioning closes them
// (ReadFields); they load on the next access, at once when there is no controller.
//
// Invariants (besides those of the base):
//  1. A loaded table and its list hold the same number of entries, unless a load failed (the
//     lists are then empty until the beam path is read again).
//  2. Counts from clients and files are checked before any resize (0 .. kFcsMaxElementCount).
//
// Lifetime: the owner and the navigator outlive their pointers here: each clears its pointer
// (SetOwner(nullptr), SetNavigator(nullptr)) before it goes, while clients may keep the object.
// User-interface thread only.
#pragma once

#include <data-server/correlation/model/fcs_database_record.h>
#include <data-server/correlation/model/fcs_element_array.h>
#include <data-server/correlation/model/fcs_entries.h>
#include <data-server/correlation/model/fcs_method_owner.h>

#include <platform/base/oledate.h>
#include <platform/database/value.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

class CFcsMethodDatabase;
class CPropertyArchive;

class CFcsBeamPath final : public CFcsDatabaseRecord {
public:
    static constexpr const char* kNameColumn = "IDBeamPath";
    static constexpr const char* kPinholeAdjustmentColumn = "PinholeAdjustment";

    // Empty lists, closed tables, no owner and no navigator; the pinhole adjustment is now.
    explicit CFcsBeamPath(FcsLocalClock clock = {});
    ~CFcsBeamPath() override;

    static const platform::DispatchMap& dispatchMap();

    void SetOwner(IFcsMethodOwner* owner) { m_owner = owner; }
    IFcsMethodOwner* GetOwner() const { return m_owner; }
    // Set by the navigator for its own beam path: that makes it writable.
    void SetNavigator(CFcsMethodDatabase* navigator) { m_navigator = navigator; }
    CFcsMethodDatabase* GetNavigator() const { return m_navigator; }

    // FALSE when not open; else the detail tables close and, without a controller, load again.
    bool ReadFields() override;
    // Loads every detail table that is not loaded, for the current beam path (no current beam
    // path: the lists are emptied, TRUE). FALSE when not open, so that a beam path filled in
    // memory serves its lists; FALSE (lists emptied, failure reported) when a table cannot be
    // opened or read.
    bool LoadDetails();
    // Makes the detail table of the current beam path hold exactly n rows: rows from index n on
    // are deleted, new rows carry the beam path's name alone. FALSE (reported as 28762
    // "Database access error ") for a count outside 0 .. kFcsMaxElementCount or a database
    // failure; the table then loads afresh on the next access.
    bool ResizeDetailTable(FcsMethodTable table, std::int32_t n);
    // The whole beam path to the owner's controller: every count and entry, in list order.
    // FALSE without a controller or when an entry cannot be sent.
    bool SendToController();
    // Another beam path's name, date and lists, in memory only. FALSE for null or when a part
    // cannot be copied.
    bool CopyFrom(const CFcsBeamPath* other);
    // The block "BeamPath" with its four lists, in memory only. FALSE at the first failing key.
    bool Exchange(CPropertyArchive& archive);
    // TRUE for the navigator's beam path and for that of a method bound to the controller;
    // otherwise 32811 is reported and the result is FALSE.
    bool CheckWritable();
    // The owner's controller; empty without an owner or when the owner is not bound.
    CMavikFcsControllerDriver GetController();
    // The owner renews its method's time stamp; nothing without an owner.
    void TouchOwner();

    // Texts of the entries for the method's own texts and saves, after LoadDetails. An index
    // outside the list gives FALSE, reported as 32809 (the pinhole name reports nothing).
    bool GetDetectorName(std::int32_t index, CSafeString& out);
    bool GetDetectorPinholeName(std::int32_t index, CSafeString& out);
    bool GetDetectorFilterSet(std::int32_t index, CSafeString& out);
    bool GetDetectorFilterName(std::int32_t index, CSafeString& out);
    bool GetBeamSplitterFilter(std::int32_t index, CSafeString& out);

    // What the object holds, without reading the database.
    const CSafeString& HeldName() const { return m_name; }
    double HeldPinholeAdjustment() const { return m_pinholeAdjustment; }
    const CFcsElementArray<CFcsDetectorEntry>& Detectors() const { return m_detectors; }
    const CFcsElementArray<CFcsAttenuatorEntry>& Attenuators() const { return m_attenuators; }
    const CFcsElementArray<CFcsBeamSplitterEntry>& BeamSplitters() const { return m_beamSplitters; }
    const CFcsElementArray<CFcsCollimatorEntry>& Collimators() const { return m_collimators; }
    bool IsDetailTableLoaded(FcsMethodTable table) const;

    // ---- automation members (IID_IOleFcsBeamPath) ----
    std::string GetName();
    void PutName(std::string_view name);
    platform::OleDate GetPinholeAdjustment();
    void PutPinholeAdjustment(platform::OleDate date);

    // A list's count in memory alone, for a beam path that neither a database nor a controller
    // holds (that of an imported curve); entries added take their defaults. FALSE for such a
    // one, for a count outside 0 .. kFcsMaxElementCount or without memory.
    template <class Entry>
    bool SetHeldEntryCount(std::int32_t count);
    // A list's count: LoadDetails, then the count.
    template <class Entry>
    std::int32_t GetEntryCount();
    // Resizes a list and its detail table (see the .cpp for the order of the steps).
    template <class Entry>
    void PutEntryCount(std::int32_t count);
    // Field `field` (of FcsEntrySchema<Entry>::kFields) of entry `index`: LoadDetails, then the
    // field; an index outside the list reports 32809 and gives the empty value.
    template <class Entry>
    std::string GetEntryText(std::int32_t index, std::size_t field);
    template <class Entry>
    double GetEntryReal(std::int32_t index, std::size_t field);
    template <class Entry>
    std::int32_t GetEntryInteger(std::int32_t index, std::size_t field);
    // Writes the field of entry `index` to its row and its entry and sends it to the
    // controller (see the .cpp).
    template <class Entry>
    void PutEntryText(std::int32_t index, std::size_t field, std::string_view value);
    template <class Entry>
    void PutEntryReal(std::int32_t index, std::size_t field, double value);
    template <class Entry>
    void PutEntryInteger(std::int32_t index, std::size_t field, std::int32_t value);

protected:
    const platform::DispatchMap& MemberTable() const override { return dispatchMap(); }

private:
    // The text, number or flag of one field, as a put hands it on.
    struct FieldValue {
        std::string_view text;
        double real = 0.0;
        std::int32_t integer = 0;
    };

    template <class Entry>
    CFcsElementArray<Entry>& EntriesOf();
    template <class Entry>
    const CFcsElementArray<Entry>& EntriesOf() const;
    // The recordset over the loaded rows of a detail table, opened on first use; a closed one
    // when the table is not loaded or cannot be opened (reported).
    CDaoRecordAccess& WritableRows(std::size_t list);

    // Reads the rows of every list that is not loaded, in list order, and sends each value.
    void LoadDetailRows(const CMavikFcsControllerDriver& controller);
    template <class Entry>
    void AppendDetailRow(const std::vector<platform::Value>& row,
                         const CMavikFcsControllerDriver& controller);
    template <class Entry>
    bool SendList(const CMavikFcsControllerDriver& controller);
    template <class Entry>
    bool CopyList(const CFcsElementArray<Entry>& from);
    template <class Entry>
    void PutEntryField(std::int32_t index, std::size_t field, const FieldValue& value);
    // LoadDetails, then entry `index`; null (reported as 32809) outside the list.
    template <class Entry>
    const Entry* LoadedEntry(std::int32_t index);
    template <class Entry>
    bool CopyEntryText(std::int32_t index, std::size_t field, CSafeString& out, bool report);

    bool AllDetailTablesLoaded() const;
    void CloseDetailTables();
    void EmptyLists();

    CSafeString m_name;
    double m_pinholeAdjustment = 0.0;
    CFcsElementArray<CFcsDetectorEntry> m_detectors;
    CFcsElementArray<CFcsAttenuatorEntry> m_attenuators;
    CFcsElementArray<CFcsBeamSplitterEntry> m_beamSplitters;
    CFcsElementArray<CFcsCollimatorEntry> m_collimators;
    // Detectors, attenuators, beam splitters, collimators: the rows of the current beam path.
    std::array<bool, 4> m_detailLoaded{};
    std::array<CDaoRecordAccess, 4> m_detailTables;
    IFcsMethodOwner* m_owner = nullptr;        // not owned; cleared by the owner
    CFcsMethodDatabase* m_navigator = nullptr; // not owned; cleared by the navigator
};

} // namespace ostra
