// CFcsSampleCarrier: the automation object FcsSampleCarrier (IID_IOleFcsSampleCarrier), the
// holder on the stage that carries the samples of a correlation measurement: the stage position
// of its reference point, a grid of rows and columns of cells with their spacing, which cells
// hold a sample (the distribution), and a free list of measurement positions instead of the
// grid. Bound to the table "FcsSampleCarriers" of the correlation method database.
//
// Three kinds of carrier exist, told apart by who made them:
//   the navigator's (SetNavigator, opened on the table): stands for the current row, may be
//     written, and hands every edit to its peers, the carriers in use of the same name;
//   the current settings' (SetOwner, whose method is bound to the correlation controller):
//     never opened, may be written and sends every change to the controller at once;
//   any other method's (SetOwner, not bound): holds values only; the checked setters refuse to
//     change it with 32812.
// Name, reference position, gaps and the grid's size and cells are stored; the free positions
// and the flag that chooses them live in memory, in correlation files and in the controller.
//
// Invariants:
//  1. Cells() holds Rows x Columns cells when that product is above 0, else none; whenever the
//     number of cells changes, every cell becomes 0.
//  2. Positions() holds NumberSamplePositions entries when that number is above 0, else none
//     (the number may be negative).
//  3. No size beyond kFcsCarrierMaxCount (rows, columns in magnitude, positions) is ever taken,
//     from a client, a file or the database, and no coordinate, gap or reference position put
//     by a client is NaN or infinite.
//
// Lifetime: the owner and the navigator outlive their pointers here: each clears its pointer
// before it goes, while clients may keep the object. User-interface thread only.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/fcs_database_record.h>
#include <data-server/correlation/model/fcs_method_owner.h>

#include <hardware-control/interface/fcs_sample_position_record.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

class CFcsSampleCarrier;
class CPropertyArchive;

// One free measurement position (metres) and its usage, as the controller takes it.
using FcsSamplePosition = mavik::wire::FcsSamplePositionRecord;

// The most rows or columns (in magnitude) and free positions a carrier holds.
inline constexpr std::int32_t kFcsCarrierMaxCount = 4096;

// What a sample carrier asks of the method database navigator that made it its own: the
// carriers in use that may share its name, without gaps (the current settings' carrier first,
// when there is one, then that of the navigator's method object); null from the first index
// beyond them.
class IFcsCarrierNavigator {
public:
    virtual CFcsSampleCarrier* GetCarrierInUse(std::int32_t index) = 0;

protected:
    ~IFcsCarrierNavigator() = default;
};

class CFcsSampleCarrier final : public CFcsDatabaseRecord {
public:
    static constexpr const char* kNameColumn = "IDSampleCarrier";
    static constexpr const char* kRowsColumn = "Rows";
    static constexpr const char* kColumnsColumn = "Columns";
    static constexpr const char* kDistributionColumn = "SampleDistribution";

    // The lengths kept in a column and sent to the controller, in member order.
    enum class Length : std::uint8_t { ReferenceX, ReferenceY, RowGap, ColumnGap };
    enum class Axis : std::uint8_t { X, Y, Z };

    // The defaults: no name, reference -1/-1, no grid, no positions, the grid in use.
    CFcsSampleCarrier();
    ~CFcsSampleCarrier() override;

    static const platform::DispatchMap& dispatchMap();

    void SetOwner(IFcsMethodOwner* owner) { m_owner = owner; }
    IFcsMethodOwner* GetOwner() const { return m_owner; }
    void SetNavigator(IFcsCarrierNavigator* navigator) { m_navigator = navigator; }
    IFcsCarrierNavigator* GetNavigator() const { return m_navigator; }

    // The owner's controller; empty without an owner or when its method is not bound.
    CMavikFcsControllerDriver GetController();
    // TRUE for the navigator's carrier and for one whose owner has a controller; otherwise
    // 32812 is reported and the result is FALSE.
    bool CheckWritable();
    // The first carrier in use, at the navigator's index i or later, whose name equals this
    // one's without regard to case; null without a navigator or when none is left.
    CFcsSampleCarrier* GetPeer(std::int32_t i);

    // The reference position and gaps, then the positions and, when they went, the grid. FALSE
    // without a controller or when a byte array cannot be made.
    bool SendToController();
    bool SendPositionsToController();
    bool SendGridToController();

    // Resize and zero-fill as the invariants say; FALSE (reported, nothing changed) for a size
    // beyond kFcsCarrierMaxCount or when memory runs out.
    bool ResizePositions(std::int32_t n);
    bool ResizeGrid(std::int32_t rows, std::int32_t columns);

    // The grid's size and cells from the current record and into it (one byte per cell); FALSE
    // when not open or a column cannot be read or written.
    bool ReadGridFromRecord();
    bool WriteGridToRecord();
    // Every stored column of the current record, without a message; FALSE when not open or the
    // grid or the name cannot be read.
    bool ReadRecord();
    // Another carrier's values (refreshed from its record first). A carrier with a controller
    // keeps its own cells, when the grid's size stays, and its own positions. FALSE for null or
    // when a part cannot be copied.
    bool CopyFrom(CFcsSampleCarrier* source);
    // Every cell 0, written to the record and sent to the controller.
    void ClearDistribution();
    std::int32_t CountUsedCells() const;
    // The usage of one free position: 0 outside the positions; the put grows them for an index
    // at or beyond their number and ignores a negative one.
    std::int32_t GetPositionUsage(std::int32_t index) const;
    void SetPositionUsage(std::int32_t index, std::int32_t value);
    // The block "SampleCarrier" in memory only; FALSE at the first failing key, for a size
    // beyond the carrier's limits or a number that is not finite.
    bool Exchange(CPropertyArchive& archive);
    // After every repositioning: the name alone (the getters read the other columns).
    bool ReadFields() override;

    // What the object holds, without reading the database.
    const CSafeString& HeldName() const { return m_name; }
    std::int32_t HeldRows() const { return m_rows; }
    std::int32_t HeldColumns() const { return m_columns; }
    std::int32_t HeldNumberSamplePositions() const { return m_numberPositions; }
    double HeldLength(Length length) const;
    bool HeldKyrPositions() const { return m_kyrPositions != 0; }
    std::span<const std::int32_t> Cells() const { return m_cells; }
    std::span<const FcsSamplePosition> Positions() const { return m_positions; }

    // ---- automation members (IID_IOleFcsSampleCarrier) ----
    std::string GetName();
    void PutName(std::string_view name);
    double GetLength(Length length);
    void PutLength(Length length, double value);
    std::int32_t GetRows();
    void PutRows(std::int32_t rows);
    std::int32_t GetColumns();
    void PutColumns(std::int32_t columns);
    std::int32_t GetNumberSamplePositions() const { return m_numberPositions; }
    void PutNumberSamplePositions(std::int32_t n);
    // 0.0 outside the positions.
    double GetSamplePosition(std::int32_t index, Axis axis) const;
    void PutSamplePosition(std::int32_t index, Axis axis, double value);
    // The cells as 4 x cells bytes of little-endian 32-bit integers; empty without a grid.
    platform::Variant GetSampleDistribution();
    // A byte array's whole 32-bit integers replace the first cells (a ragged tail is ignored);
    // an array with more bytes than the grid's is refused.
    void PutSampleDistribution(const platform::Variant& value);
    bool GetSampleInChamber(std::int32_t index);
    void PutSampleInChamber(std::int32_t index, bool inChamber);
    bool GetKyrPositions() const { return m_kyrPositions != 0; }
    void PutKyrPositions(bool kyrPositions);

protected:
    const platform::DispatchMap& MemberTable() const override { return dispatchMap(); }

private:
    double& LengthMember(Length length);
    void PutGridSize(bool rows, std::int32_t size);
    // Positions up to `index` exist (grown to index + 1 when needed); FALSE when they cannot.
    bool GrowPositionsFor(std::int32_t index);
    // The grid as the record holds it, before a setter changes it: a navigator's carrier that
    // moved to another record must not write the grid it read before into this one.
    void RefreshGrid();
    // Applies `edit` to each peer once, in the navigator's order.
    template <class Edit>
    void ForEachPeer(Edit edit);
    CFcsSampleCarrier* FindPeer(std::int32_t from, std::int32_t& at);
    bool ExchangeTables(CPropertyArchive& archive, std::int32_t positionRows);

    CSafeString m_name;
    double m_referenceX = -1.0;
    double m_referenceY = -1.0;
    std::int32_t m_rows = 0;
    std::int32_t m_columns = 0;
    double m_rowGap = 0.0;
    double m_columnGap = 0.0;
    std::int32_t m_numberPositions = 0;
    std::int32_t m_kyrPositions = 0; // BOOL
    std::vector<std::int32_t> m_cells;
    std::vector<FcsSamplePosition> m_positions;
    IFcsMethodOwner* m_owner = nullptr;          // not owned; cleared by the owner
    IFcsCarrierNavigator* m_navigator = nullptr; // not owned; cleared by the navigator
};

} // namespace ostra
