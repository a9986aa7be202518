// The sample carrier: its grid and positions, their record columns, their sends to the
// correlation controller, its peers, its copy and its block.
#include <data-server/correlation/model/fcs_sample_carrier.h>

#include <data-server/core/error_report.h>
#include <data-server/core/property_archive.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/byte_array_variant.h>
#include <data-server/correlation/model/fcs_controller_put.h>
#include <data-server/correlation/model/fcs_element_array.h>
#include <data-server/correlation/model/fcs_entries.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>

namespace ostra {

using platform::Variant;

namespace {

using mavik::wire::kFcsSampleCellSize;
using mavik::wire::kFcsSamplePositionRecordSize;

constexpr const char* kNumberSamplePositionsName = "NumberSamplePositions";
constexpr const char* kBlockName = "SampleCarrier";
// Lengths in the block: millimetres with 6 decimals.
constexpr std::int32_t kLengthDigits = 6;
// Lengths are held in metres and pass through the block in millimetres: a row gap of 0.009 is
// written as 9.000000 mm. The same factor serves the three coordinates of the positions.
constexpr double kMillimetresPerMetre = 1000.0;
constexpr const char* kMillimetreUnit = "mm";

// The column (and block key) and the controller property of each length, in Length order.
struct LengthColumn {
    const char* column;
    const platform::MemberInfo* controller;
};
constexpr std::array<LengthColumn, 4> kLengthColumns{{
    {"ReferencePositionX", &IFcsController::CarrierReferencePositionX},
    {"ReferencePositionY", &IFcsController::CarrierReferencePositionY},
    {"RowGap", &IFcsController::CarrierRowGap},
    {"ColumnGap", &IFcsController::CarrierColumnGap},
}};

// Indexes by the enumerator's value, so a new Length needs its row in the table at the same place,
// and an entry in kAllLengths and in LengthMember as well. A misplaced row would read one length
// from another's column and send it to another's controller property.
constexpr const LengthColumn& ColumnOf(CFcsSampleCarrier::Length length) {
    return kLengthColumns[static_cast<std::size_t>(length)];
}

constexpr std::array<CFcsSampleCarrier::Length, 4> kAllLengths{
    CFcsSampleCarrier::Length::ReferenceX, CFcsSampleCarrier::Length::ReferenceY,
    CFcsSampleCarrier::Length::RowGap, CFcsSampleCarrier::Length::ColumnGap};

// Negative sizes down to minus the limit are accepted too; CellCount decides how many cells such a
// grid has.
bool WithinLimit(std::int64_t size) {
    return size >= -kFcsCarrierMaxCount && size <= kFcsCarrierMaxCount;
}

bool ReportLimit(const char* member) {
    return ReportUserInputError(ErrorCode::kBoxOk | StringId::kSampleCarrierLimit, member,
                                static_cast<long>(kFcsCarrierMaxCount));
}

// Cells of a grid: the product when it is above 0 (both sizes are within the limit, so it
// fits), else none.
std::size_t CellCount(std::int32_t rows, std::int32_t columns) {
    // One factor is widened before multiplying, so the product is formed in 64 bits. 8 rows by 12
    // columns give 96 cells; 8 by 0, or 8 by -1, give none.
    const std::int64_t product = std::int64_t{rows} * columns;
    return product > 0 ? static_cast<std::size_t>(product) : 0;
}

// The cells as the controller and clients take them: little-endian 32-bit integers.
std::vector<std::uint8_t> CellBytes(std::span<const std::int32_t> cells) {
    std::vector<std::uint8_t> bytes(cells.size() * kFcsSampleCellSize);
    for (std::size_t i = 0; i < cells.size(); ++i)
        mavik::wire::storeLittleEndian(
            reinterpret_cast<std::byte*>(bytes.data() + i * kFcsSampleCellSize), cells[i]);
    return bytes;
}

// Packs the positions back to back, one fixed-size wire record each, so position i starts at i
// times the record size.
std::vector<std::uint8_t> PositionBytes(std::span<const FcsSamplePosition> positions) {
    std::vector<std::uint8_t> bytes(positions.size() * kFcsSamplePositionRecordSize);
    for (std::size_t i = 0; i < positions.size(); ++i)
        mavik::wire::writeFcsSamplePosition(
            std::span<std::byte, kFcsSamplePositionRecordSize>(
                reinterpret_cast<std::byte*>(bytes.data() + i * kFcsSamplePositionRecordSize),
                kFcsSamplePositionRecordSize),
            positions[i]);
    return bytes;
}

// `out` := a byte array of the bytes `make` builds; false, reported, when memory runs out.
template <class Make>
bool MakeArray(Variant& out, Make make) {
    // `make` runs inside the try, so that running out of memory while the bytes are built ends in
    // the same report as a failure to make the array itself.
    try {
        const std::vector<std::uint8_t> bytes = make();
        if (MakeByteArrayVariant(&out, bytes.data(), static_cast<std::int64_t>(bytes.size())))
            return true;
    } catch (const std::bad_alloc&) {
    }
    return ReportLowMemory();
}

double& AxisOf(FcsSamplePosition& position, CFcsSampleCarrier::Axis axis) {
    switch (axis) {
    case CFcsSampleCarrier::Axis::X:
        return position.x;
    case CFcsSampleCarrier::Axis::Y:
        return position.y;
    case CFcsSampleCarrier::Axis::Z:
        return position.z;
    }
    // Reached only by a value that no case above handles; a reference has to be returned even
    // then.
    return position.x;
}

// Column reports off for the length of a scope.
class QuietColumns {
public:
    // The old setting is saved before reports are switched off, and the destructor puts it back on
    // whichever path the scope is left. A nested use therefore restores "off", not "on".
    explicit QuietColumns(CDaoRecordAccess& records)
        : m_records(records), m_reported(records.ReportsMissingColumns()) {
        m_records.SetReportMissingColumns(false);
    }
    ~QuietColumns() { m_records.SetReportMissingColumns(m_reported); }
    QuietColumns(const QuietColumns&) = delete;
    QuietColumns& operator=(const QuietColumns&) = delete;

private:
    CDaoRecordAccess& m_records;
    bool m_reported;
};

} // namespace

CFcsSampleCarrier::CFcsSampleCarrier() : CFcsDatabaseRecord(FcsMethodTable::SampleCarriers) {
    // Missing columns are reported by default; ReadRecord switches that off for its own duration.
    GetRecordAccess().SetReportMissingColumns(true);
}

CFcsSampleCarrier::~CFcsSampleCarrier() = default;

// The one place that maps a Length to its member. It hands out a reference, so that reading,
// writing, copying and the block exchange can all loop over kAllLengths instead of naming four
// members.
double& CFcsSampleCarrier::LengthMember(Length length) {
    switch (length) {
    case Length::ReferenceX:
        return m_referenceX;
    case Length::ReferenceY:
        return m_referenceY;
    case Length::RowGap:
        return m_rowGap;
    case Length::ColumnGap:
        return m_columnGap;
    }
    return m_referenceX;
}

double CFcsSampleCarrier::HeldLength(Length length) const {
    // The cast only lets the const getter share the switch in LengthMember; the reference is read
    // at once and nothing is changed through it.
    return const_cast<CFcsSampleCarrier*>(this)->LengthMember(length);
}

// ---- writability and peers -------------------------------------------------------------------

CMavikFcsControllerDriver CFcsSampleCarrier::GetController() {
    // A carrier without an owner gets a default driver, which the callers test and treat as "no
    // controller".
    return m_owner ? m_owner->GetController() : CMavikFcsControllerDriver();
}

bool CFcsSampleCarrier::CheckWritable() {
    // A carrier may be edited when it has a navigator, through which its peers are found, or when
    // its owner has a controller to send to. With neither, the edit is reported and dropped by the
    // setters that ask here.
    if (m_navigator || GetController())
        return true;
    return ReportInternalError(ErrorCode::kBoxOk | StringId::kSampleCarrierWriteNotAllowed);
}

// A peer is another carrier in use by the same navigator whose name is equal without regard to
// case. The search starts at `from`, ends at the first index for which the navigator returns null,
// and sets `at` only when a peer is found. If index 0 holds "Plate A", 1 this carrier and 2 "plate
// a", a "Plate A" carrier searching from 1 skips itself and returns the one at 2.
CFcsSampleCarrier* CFcsSampleCarrier::FindPeer(std::int32_t from, std::int32_t& at) {
    if (!m_navigator)
        return nullptr;
    for (std::int32_t i = std::max(from, 0);; ++i) {
        CFcsSampleCarrier* candidate = m_navigator->GetCarrierInUse(i);
        if (!candidate)
            return nullptr;
        if (candidate != this && candidate->m_name.CompareNoCase(m_name.GetString()) == 0) {
            at = i;
            return candidate;
        }
    }
}

// `i` is the index where the search starts, not the number of the peer. With peers at 2 and 5, the
// values 0, 1 and 2 all return the one at 2, and 3 returns the one at 5.
CFcsSampleCarrier* CFcsSampleCarrier::GetPeer(std::int32_t i) {
    std::int32_t at = 0;
    return FindPeer(i, at);
}

// The search goes on after the peer found, so that a peer found from two indices takes the
// edit once.
template <class Edit>
void CFcsSampleCarrier::ForEachPeer(Edit edit) {
    std::int32_t at = 0;
    for (std::int32_t from = 0; CFcsSampleCarrier* peer = FindPeer(from, at); from = at + 1)
        edit(*peer);
}

// ---- sizes -----------------------------------------------------------------------------------

bool CFcsSampleCarrier::ResizeGrid(std::int32_t rows, std::int32_t columns) {
    if (!WithinLimit(rows))
        return ReportLimit(kRowsColumn);
    if (!WithinLimit(columns))
        return ReportLimit(kColumnsColumn);
    const std::size_t cells = CellCount(rows, columns);
    // Cells are replaced by zeros only when their number changes. Going from 8 x 12 to 12 x 8
    // keeps all 96 values at their flat indices, though they now fall on other rows and columns;
    // going to 8 x 6 clears the selection.
    if (cells != m_cells.size()) {
        try {
            // The new grid is built aside and swapped in, so a failed allocation leaves the old
            // cells in place.
            std::vector<std::int32_t> grid(cells, 0);
            m_cells.swap(grid);
        } catch (const std::bad_alloc&) {
            return ReportLowMemory();
        }
    }
    m_rows = rows;
    m_columns = columns;
    return true;
}

// Keeps m_positions at m_numberPositions entries, or at none when that number is zero or negative.
// A negative number is stored as given, so code that needs a count has to clamp it, as Exchange
// does. Shrinking drops the positions at the end.
bool CFcsSampleCarrier::ResizePositions(std::int32_t n) {
    if (n == m_numberPositions)
        return true;
    if (n > kFcsCarrierMaxCount)
        return ReportLimit(kNumberSamplePositionsName);
    if (n > 0) {
        try {
            m_positions.resize(static_cast<std::size_t>(n)); // new ones: (0, 0, 0), usage 1
        } catch (const std::bad_alloc&) {
            return ReportLowMemory();
        }
    } else {
        // Swapping with an empty vector also gives the memory back, which clear() would not.
        std::vector<FcsSamplePosition>().swap(m_positions);
    }
    m_numberPositions = n;
    return true;
}

// Expects an index that is not negative; callers test that first. Never shrinks. With 2 positions,
// index 4 grows them to 5, so 2 and 3 come into being as well with their default values.
bool CFcsSampleCarrier::GrowPositionsFor(std::int32_t index) {
    if (index < m_numberPositions)
        return true;
    // The test is on the index, so the largest one allowed is the limit less 1. It also comes
    // before index + 1 is formed, which would overflow for the largest 32-bit index.
    if (index >= kFcsCarrierMaxCount)
        return ReportLimit(kNumberSamplePositionsName);
    return ResizePositions(index + 1);
}

// ---- the record ------------------------------------------------------------------------------

bool CFcsSampleCarrier::ReadFields() {
    if (!IsOpen())
        return false;
    // With a controller the held name is kept and the record is not read for it.
    if (GetController())
        return true;
    // Emptied first, so that at the end of the records no name of an earlier record remains.
    m_name.Empty();
    if (!GetRecordAccess().IsEOF())
        (void)GetRecordAccess().GetString(m_name, kNameColumn, "");
    return true;
}

// Replaces the held size and cells by those of the record; a closed record returns false and
// leaves the held grid as it is, which the getters then answer from.
bool CFcsSampleCarrier::ReadGridFromRecord() {
    if (!IsOpen())
        return false;
    CDaoRecordAccess& records = GetRecordAccess();
    // The sizes are read into locals, because ResizeGrid has to compare and set the members
    // itself. If the columns cannot be read, the rows already read are dropped with them.
    std::int32_t rows = m_rows;
    std::int32_t columns = m_columns;
    // The whole 32-bit range is passed to the reads, so that the limit is judged, and reported, in
    // one place: ResizeGrid.
    constexpr auto kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMost = std::numeric_limits<std::int32_t>::max();
    if (!records.GetLong(rows, kRowsColumn, m_rows, kLeast, kMost) ||
        !records.GetLong(columns, kColumnsColumn, m_columns, kLeast, kMost) ||
        !ResizeGrid(rows, columns))
        return false;
    // Without cells there is nothing to take from the distribution column, so it is not read.
    if (m_cells.empty())
        return true;
    std::vector<std::uint8_t> blob;
    if (!records.GetBlob(blob, kDistributionColumn))
        return false;
    if (blob.size() < m_cells.size())
        std::copy(blob.begin(), blob.end(), m_cells.begin());
    else
        for (std::size_t i = 0; i < m_cells.size(); ++i)
            m_cells[i] = blob[i] != 0 ? 1 : 0;
    return true;
}

// The record keeps one byte per cell, 0 or 1, unlike the 32-bit cells of the controller and
// clients. Held cells 1, 0, 5 are stored as 1, 0, 1, so a value other than 0 or 1 does not survive
// a reload. The result is that of the distribution alone.
bool CFcsSampleCarrier::WriteGridToRecord() {
    if (!IsOpen())
        return false;
    CDaoRecordAccess& records = GetRecordAccess();
    (void)records.SetLong(m_rows, kRowsColumn, true);
    (void)records.SetLong(m_columns, kColumnsColumn, true);
    std::vector<std::uint8_t> bytes;
    try {
        bytes.assign(std::max<std::size_t>(m_cells.size(), 1), 0); // a grid without cells: one 0
    } catch (const std::bad_alloc&) {
        return ReportLowMemory();
    }
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        bytes[i] = m_cells[i] != 0 ? 1 : 0;
    return records.SetBlob(bytes.data(), static_cast<std::int64_t>(bytes.size()),
                           kDistributionColumn, true);
}

// Called before an edit of the grid. WriteGridToRecord stores both sizes and all cells, so an edit
// made on stale members would overwrite what the record has received since they were read.
void CFcsSampleCarrier::RefreshGrid() {
    if (IsOpen())
        (void)ReadGridFromRecord();
}

bool CFcsSampleCarrier::ReadRecord() {
    if (!IsOpen())
        return false;
    // A column the record lacks is not reported while the whole record is loaded.
    const QuietColumns quiet(GetRecordAccess());
    const bool grid = ReadGridFromRecord();
    // The results of the lengths are ignored; only the grid and the name decide whether the record
    // counts as read.
    for (const Length length : kAllLengths)
        (void)GetDoubleField(LengthMember(length), ColumnOf(length).column);
    const bool name = GetRecordAccess().GetString(m_name, kNameColumn, "");
    return grid && name;
}

// ---- the controller --------------------------------------------------------------------------

bool CFcsSampleCarrier::SendPositionsToController() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return false;
    Variant positions;
    const bool usePositions = m_kyrPositions != 0;
    // The array is built before the first put, so that a lack of memory sends nothing rather than
    // a switch without its positions. When positions are not in use, the switch goes out as 0
    // together with an empty value.
    if (usePositions && !m_positions.empty() &&
        !MakeArray(positions, [this] { return PositionBytes(m_positions); }))
        return false;
    PutToController(controller, IFcsController::UsePosArrayInsteadOfCarrier,
                    platform::makeArgs(static_cast<std::int16_t>(usePositions ? 1 : 0)));
    PutToController(controller, IFcsController::SamplePositions,
                    platform::makeArgs(std::move(positions)));
    return true;
}

bool CFcsSampleCarrier::SendGridToController() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return false;
    Variant cells;
    // Built ahead of the puts for the same reason as the positions: on failure the controller gets
    // neither new sizes nor cells. A grid without cells is sent as an empty value.
    if (!m_cells.empty() && !MakeArray(cells, [this] { return CellBytes(m_cells); }))
        return false;
    PutToController(controller, IFcsController::CarrierRows, platform::makeArgs(m_rows));
    PutToController(controller, IFcsController::CarrierColumns, platform::makeArgs(m_columns));
    PutToController(controller, IFcsController::SampleDistribution,
                    platform::makeArgs(std::move(cells)));
    return true;
}

// Sends the values held, without reading the record. The grid is not sent when the positions fail.
bool CFcsSampleCarrier::SendToController() {
    const CMavikFcsControllerDriver controller = GetController();
    if (!controller)
        return false;
    for (const Length length : kAllLengths)
        PutToController(controller, *ColumnOf(length).controller,
                        platform::makeArgs(LengthMember(length)));
    return SendPositionsToController() && SendGridToController();
}

// ---- copies, cells, usage --------------------------------------------------------------------

bool CFcsSampleCarrier::CopyFrom(CFcsSampleCarrier* source) {
    if (!source)
        return false;
    // Copying onto itself is a success and must do nothing, not even reload the record. The
    // source's record is loaded next; if that fails, for instance because it is closed, the values
    // the source holds are copied.
    if (source == this)
        return true;
    (void)source->ReadRecord();
    if (!m_name.AssignShared(source->m_name))
        return false;
    for (const Length length : kAllLengths)
        LengthMember(length) = source->LengthMember(length);
    m_kyrPositions = source->m_kyrPositions;
    // Must come before the cells are copied: it makes this grid as large as the source's, so the
    // copy below cannot run past the end. The same holds for ResizePositions and the positions.
    if (!ResizeGrid(source->m_rows, source->m_columns))
        return false;
    if (GetController())
        return true; // the cells selected and the positions of the measurement stay its own
    if (!ResizePositions(source->m_numberPositions))
        return false;
    std::copy(source->m_cells.begin(), source->m_cells.end(), m_cells.begin());
    std::copy(source->m_positions.begin(), source->m_positions.end(), m_positions.begin());
    return true;
}

// Keeps the size of the grid and sets its cells to 0, then stores and sends it. A grid without
// cells is neither stored nor sent.
void CFcsSampleCarrier::ClearDistribution() {
    RefreshGrid();
    if (m_cells.empty())
        return;
    std::fill(m_cells.begin(), m_cells.end(), 0);
    (void)WriteGridToRecord();
    (void)SendGridToController();
}

// Counts the cells held, without reloading the record; any value but 0 counts, so 1, 0, 5, 0 gives
// 2.
std::int32_t CFcsSampleCarrier::CountUsedCells() const {
    return static_cast<std::int32_t>(
        std::count_if(m_cells.begin(), m_cells.end(), [](std::int32_t cell) { return cell != 0; }));
}

// An index without a position gives 0, whereas a position newly made by growing has usage 1.
std::int32_t CFcsSampleCarrier::GetPositionUsage(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_positions.size())
        return 0;
    return m_positions[static_cast<std::size_t>(index)].usage;
}

// A negative index is ignored; one beyond the end grows the positions first. Peers take the same
// index and value and grow on their own.
void CFcsSampleCarrier::SetPositionUsage(std::int32_t index, std::int32_t value) {
    if (index < 0)
        return;
    if (!GrowPositionsFor(index))
        return;
    m_positions[static_cast<std::size_t>(index)].usage = value;
    ForEachPeer([&](CFcsSampleCarrier& peer) { peer.SetPositionUsage(index, value); });
    (void)SendPositionsToController();
}

// ---- automation members ---------------------------------------------------------------------

std::string CFcsSampleCarrier::GetName() {
    return GetStringField(m_name, kNameColumn);
}

// The name is stored as it comes; peers are found by the name held before.
void CFcsSampleCarrier::PutName(std::string_view name) {
    if (RefuseZeroByte(name) || !CheckWritable())
        return;
    ForEachPeer([&](CFcsSampleCarrier& peer) { peer.PutName(name); });
    (void)SetStringField(std::string(name).c_str(), m_name, kNameColumn);
}

double CFcsSampleCarrier::GetLength(Length length) {
    return GetDoubleField(LengthMember(length), ColumnOf(length).column);
}

void CFcsSampleCarrier::PutLength(Length length, double value) {
    if (RefuseNonFinite(value))
        return;
    const CMavikFcsControllerDriver controller = GetController();
    if (!CheckWritable())
        return;
    ForEachPeer([&](CFcsSampleCarrier& peer) { peer.PutLength(length, value); });
    (void)SetDoubleField(value, LengthMember(length), ColumnOf(length).column);
    if (controller)
        PutToController(controller, *ColumnOf(length).controller, platform::makeArgs(value));
}

std::int32_t CFcsSampleCarrier::GetRows() {
    (void)ReadGridFromRecord();
    return m_rows;
}

std::int32_t CFcsSampleCarrier::GetColumns() {
    (void)ReadGridFromRecord();
    return m_columns;
}

// Rows and columns share PutGridSize, which changes one size and keeps the other.
void CFcsSampleCarrier::PutRows(std::int32_t rows) {
    PutGridSize(true, rows);
}

void CFcsSampleCarrier::PutColumns(std::int32_t columns) {
    PutGridSize(false, columns);
}

// `size` is the number of rows or, when not `rows`, of columns.
void CFcsSampleCarrier::PutGridSize(bool rows, std::int32_t size) {
    if (!CheckWritable())
        return;
    // Also brings the size that is not being changed up to date: with 8 x 12 in the record,
    // putting 4 rows gives 4 x 12, whatever was held before.
    RefreshGrid();
    if (!ResizeGrid(rows ? size : m_rows, rows ? m_columns : size))
        return;
    // Peers get only the size that changed and keep their own other one. They are reached only
    // after this grid has accepted the size, so one beyond the limit is not passed on.
    ForEachPeer([&](CFcsSampleCarrier& peer) { peer.PutGridSize(rows, size); });
    (void)WriteGridToRecord();
    (void)SendGridToController();
}

void CFcsSampleCarrier::PutNumberSamplePositions(std::int32_t n) {
    // The order matters: a carrier that may not be written is not resized, and a number that is
    // refused reaches neither peers nor controller.
    if (!CheckWritable() || !ResizePositions(n))
        return;
    ForEachPeer([&](CFcsSampleCarrier& peer) { peer.PutNumberSamplePositions(n); });
    (void)SendPositionsToController();
}

double CFcsSampleCarrier::GetSamplePosition(std::int32_t index, Axis axis) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_positions.size())
        return 0.0;
    // AxisOf needs a position it may change, so this const getter gives it a copy.
    FcsSamplePosition position = m_positions[static_cast<std::size_t>(index)];
    return AxisOf(position, axis);
}

// An index at or beyond the positions grows them to index + 1 first.
void CFcsSampleCarrier::PutSamplePosition(std::int32_t index, Axis axis, double value) {
    if (RefuseNonFinite(value) || !CheckWritable() || index < 0)
        return;
    if (!GrowPositionsFor(index))
        return;
    AxisOf(m_positions[static_cast<std::size_t>(index)], axis) = value;
    ForEachPeer([&](CFcsSampleCarrier& peer) { peer.PutSamplePosition(index, axis, value); });
    (void)SendPositionsToController();
}

// Gives the cells in 32-bit form, fresh from the record if it is open, or an empty value when
// there are no cells or the array cannot be made.
Variant CFcsSampleCarrier::GetSampleDistribution() {
    (void)ReadGridFromRecord();
    if (m_cells.empty())
        return {};
    Variant cells;
    if (!MakeArray(cells, [this] { return CellBytes(m_cells); }))
        return {};
    return cells;
}

// A byte array holds whole cells from its start; one with more bytes than the grid was made for
// another grid and is refused.
void CFcsSampleCarrier::PutSampleDistribution(const Variant& value) {
    RefreshGrid();
    if (m_cells.empty())
        return;
    Variant array(value);
    std::int64_t size = 0;
    const auto bytes = CopyFromByteArrayVariant(&array, size, false);
    if (!bytes)
        return;
    // Bytes after the last whole cell are ignored, and cells not covered keep their values: 10
    // bytes set cells 0 and 1. The check below compares bytes, not whole cells, so for a grid of 3
    // cells 12 bytes are taken and 13 are refused.
    const std::size_t whole = bytes->size() / kFcsSampleCellSize;
    if (bytes->size() > m_cells.size() * kFcsSampleCellSize) {
        (void)ReportError(ErrorCode::kUserInput | StringId::kInvalidOleParameter);
        return;
    }
    for (std::size_t i = 0; i < whole; ++i)
        m_cells[i] = mavik::wire::loadLittleEndian<std::int32_t>(
            reinterpret_cast<const std::byte*>(bytes->data() + i * kFcsSampleCellSize));
    ForEachPeer([&](CFcsSampleCarrier& peer) { peer.PutSampleDistribution(value); });
    (void)WriteGridToRecord();
    (void)SendGridToController();
}

// The index is the flat one into the cells, and the grid is reloaded on each call; an index
// outside the grid answers false.
bool CFcsSampleCarrier::GetSampleInChamber(std::int32_t index) {
    (void)ReadGridFromRecord();
    return index >= 0 && static_cast<std::size_t>(index) < m_cells.size() &&
           m_cells[static_cast<std::size_t>(index)] != 0;
}

void CFcsSampleCarrier::PutSampleInChamber(std::int32_t index, bool inChamber) {
    RefreshGrid();
    if (index < 0 || static_cast<std::size_t>(index) >= m_cells.size())
        return;
    m_cells[static_cast<std::size_t>(index)] = inChamber ? 1 : 0;
    ForEachPeer([&](CFcsSampleCarrier& peer) { peer.PutSampleInChamber(index, inChamber); });
    (void)WriteGridToRecord();
    (void)SendGridToController();
}

// Changes the held switch and sends it; the record is not written. The positions go out with it
// because whether they are sent at all depends on the switch.
void CFcsSampleCarrier::PutKyrPositions(bool kyrPositions) {
    m_kyrPositions = kyrPositions ? 1 : 0;
    (void)SendPositionsToController();
    (void)SendGridToController();
}

// ---- the block -------------------------------------------------------------------------------

bool CFcsSampleCarrier::ExchangeTables(CPropertyArchive& archive, std::int32_t positionRows) {
    std::int32_t* cells = m_cells.data();
    if (!archive.ExchangeLongTable(kDistributionColumn, 1,
                                   static_cast<std::int32_t>(m_cells.size()), std::span(&cells, 1)))
        return false;
    const auto rows = static_cast<std::size_t>(positionRows);
    // Tables are exchanged by column while positions are held as records, so the coordinates and
    // usages pass through one array per column: filled from the positions before storing, taken
    // apart into them after reading.
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    std::vector<std::int32_t> usage;
    try {
        x.resize(rows);
        y.resize(rows);
        z.resize(rows);
        usage.resize(rows);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const bool storing = archive.IsStoring();
    if (storing)
        for (std::size_t i = 0; i < rows; ++i) {
            x[i] = m_positions[i].x;
            y[i] = m_positions[i].y;
            z[i] = m_positions[i].z;
            usage[i] = m_positions[i].usage;
        }
    const std::array<DoubleTableColumn, 3> coordinates{{
        {x.data(), kLengthDigits, kMillimetresPerMetre},
        {y.data(), kLengthDigits, kMillimetresPerMetre},
        {z.data(), kLengthDigits, kMillimetresPerMetre},
    }};
    std::int32_t* usages = usage.data();
    if (!archive.ExchangeDoubleTable("SamplePositions", 3, positionRows, coordinates) ||
        !archive.ExchangeLongTable("SamplePositionsUsage", 1, positionRows, std::span(&usages, 1)))
        return false;
    if (storing)
        return true;
    for (std::size_t i = 0; i < rows; ++i) {
        // Infinite or not-a-number coordinates fail the read, as PutSamplePosition also refuses
        // them.
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || !std::isfinite(z[i]))
            return false;
        m_positions[i] = FcsSamplePosition{x[i], y[i], z[i], usage[i]};
    }
    return true;
}

// Reading sizes the grid and the positions by the numbers read before their tables are read
// into them; a size beyond the limits or a length that is not finite fails the read quietly.
bool CFcsSampleCarrier::Exchange(CPropertyArchive& archive) {
    // Sizes, number and switch go through locals, since a value read must not reach the members
    // before it is checked and the arrays are resized to match. Name and lengths are exchanged
    // straight into their members.
    std::uint32_t version = kFcsBlockVersion;
    std::int32_t rows = m_rows;
    std::int32_t columns = m_columns;
    // Written: the positions only when they are in use.
    std::int32_t number = m_kyrPositions != 0 ? m_numberPositions : 0;
    int kyrPositions = m_kyrPositions;
    // The same call reads or writes, depending on the archive, so the chain below fixes one order
    // of keys for both directions.
    const auto length = [&](Length which) {
        return archive.ExchangeDouble(ColumnOf(which).column, LengthMember(which), kLengthDigits,
                                      kMillimetresPerMetre, kMillimetreUnit);
    };
    if (!archive.BeginBlock(kBlockName, version) ||
        !archive.ExchangeString("SampleCarrierName", m_name) || !length(Length::ReferenceX) ||
        !length(Length::ReferenceY) || !archive.ExchangeLong(kRowsColumn, rows) ||
        !archive.ExchangeLong(kColumnsColumn, columns) || !length(Length::RowGap) ||
        !length(Length::ColumnGap) || !archive.ExchangeLong(kNumberSamplePositionsName, number) ||
        !archive.ExchangeInt("KyrPositions", kyrPositions))
        return false;
    if (!archive.IsStoring()) {
        for (const Length which : kAllLengths)
            if (!std::isfinite(LengthMember(which)))
                return false;
        // The limits are tested here before the resizing, because ResizeGrid and ResizePositions
        // would report a size beyond them to the user. A negative number passes and leaves no
        // positions.
        if (!WithinLimit(rows) || !WithinLimit(columns) || number > kFcsCarrierMaxCount ||
            !ResizeGrid(rows, columns) || !ResizePositions(number))
            return false;
        m_kyrPositions = kyrPositions;
    }
    // A negative number becomes zero rows here, since ExchangeTables turns the count into an
    // unsigned size. The reserved keys and the end of the block follow only if the tables succeed.
    return ExchangeTables(archive, std::max(number, 0)) && ExchangeReservedKeys(archive) &&
           archive.EndBlock();
}

} // namespace ostra
