// What the stand's turrets share.
#include <hardware-control/devices/turret_coll.h>

#include <hardware-control/core/kyr_codes.h>

#include <platform/base/cformat.h>

namespace mavik {

namespace {
constexpr const char* kTurretCollControlPosition = "Control Position";
constexpr const char* kTurretCollSubaddress = "Control Position Subaddress";
constexpr const char* kTurretCollControlManual = "Control Manual";
constexpr const char* kTurretCollPositions = "Positions";
constexpr const char* kPosition = "Position";
constexpr const char* kMotorization = "Motorization";

// The step through 32 bits keeps a negative count at 32-bit width where unsigned long is wider: -1
// prints as 4294967295. The result type is the one that %lu expects.
unsigned long asUnsigned(std::int32_t value) {
    return static_cast<unsigned long>(static_cast<std::uint32_t>(value));
}
} // namespace

std::int32_t CTurretColl::MotorizationOf(const std::string& text, FixedKind fixed) {
    if (text == "manual")
        return CCmdRevolverStativF::kManual;
    if (text == "coded")
        return CCmdRevolverStativF::kCoded;
    if (fixed == FixedKind::Known && text == "fixed")
        return CCmdRevolverStativF::kFixed;
    return CCmdRevolverStativF::kMotorized;
}

// A turret item takes the plain collection Init; only the collection object walks its items. An
// item whose CreateObjects fails does not stop the others and does not change the result.
bool CTurretColl::Init() {
    if (!IsCollectionObject())
        return CKyrCollection::Init();
    if (auto map = familyMap())
        for (const auto& item : map->Items())
            (void)item->CreateObjects();
    return true;
}

// The row's position is handed back rather than stored, so the caller decides what to do with it;
// the other values go into members.
std::int32_t CTurretColl::ReadTurretFields() {
    ReadCommonFields();
    ReadStringField(m_linkName, kTurretCollControlPosition);
    ReadLongField(m_positions, kTurretCollPositions);
    std::int32_t position = 0;
    ReadLongField(position, kPosition);
    m_address = ReadDecimalTextField(kTurretCollSubaddress);
    ReadBoolField(m_manual, kTurretCollControlManual);
    return position;
}

void CTurretColl::ReadMotorizationField(FixedKind fixed) {
    std::string text;
    ReadStringField(text, kMotorization);
    m_motorization = MotorizationOf(text, fixed);
}

// Must run after ReadTurretFields, which fills m_positions. With 4 in the row and 6 from the
// device the text is "Has 6 Positions, should be 4".
bool CTurretColl::AcceptPositionCount(std::int32_t count) {
    if (count == m_positions)
        return true;
    // Set before the report, which reads the text back through GetStatusText.
    SetStatusText(platform::formatC("Has %lu Positions, should be %lu", asUnsigned(count),
                                    asUnsigned(m_positions)));
    m_statusCode = eStatusCodeWrongPositions;
    ReportError(GetStatusText());
    SetLastErrorCode(eErrorCodeWrongPositions);
    return false;
}

} // namespace mavik
