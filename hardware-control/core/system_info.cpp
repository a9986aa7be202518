// The installed system as read from "Mavik System": name, database version, stand, scan unit,
// laser module, correlation unit, channels and lens focal lengths.
#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/system_info.h>

#include <hardware-control/core/boot_order.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/interface/system_info_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/base/strings.h>
#include <platform/base/vb.h>
#include <platform/base/version.h>

#include <array>

namespace mavik {

namespace {

// Loads the description of the installed system from the configuration database and answers
// questions about it. The constructor names the table and runs ReadFieldsData, which fills the
// members, looks up a status object and compares the stand with the controller's firmware. The
// yes/no queries work out their answers from the stored texts on each call, so no separate flags
// have to be kept in step. SetFcsCalibrationOffset writes to a second table and then restores the
// table name. GetFirmwareVersion asks the links and the signal processor at the time of the call,
// and AutomationMap offers many of these queries to automation clients.
constexpr const char* kSystemTable = "Mavik System";
constexpr const char* kSystemsTable = "Available Systems";
constexpr const char* kNotImplemented = "Not implemented";

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Only `text` is converted, so `upperPart` must be given in capitals; a small letter in it would
// never match.
bool containsUpper(std::string_view text, std::string_view upperPart) {
    return contains(platform::toUpperAscii(text), upperPart);
}

bool hasLetterS(std::string_view text) {
    return text.find_first_of("Ss") != std::string_view::npos;
}

// Set and not "none" in any case.
bool isFitted(std::string_view unit) {
    // An empty field and "none", "None" or "NONE" all count as a unit that is not there.
    return !unit.empty() && !platform::equalsNoCase(unit, "none");
}

// The leading decimal digits of a text, as the version integer is read; 0 without any.
std::int32_t leadingNumber(std::string_view text) {
    // Wider than the result: the value is at most INT32_MAX before each step, so ten times that
    // plus a digit still fits. "421 b" gives 421, and "-5" gives 0 because the sign is not a
    // digit.
    std::int64_t value = 0;
    for (char c : platform::trim(text)) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

using family_detail::asShort;

// The link whose firmware text a unit reports; FS stands have the focus on "CANO".
struct FirmwareUnit {
    const char* unit;
    const char* link;
    const char* fsLink;
};
constexpr std::array<FirmwareUnit, 6> kLinkUnits = {{
    {"Focus", "CANF", "CANO"},
    {"ScanUnit", "CANI", "CANI"},
    {"Lasermodul", "CANJ", "CANJ"},
    {"Dl", "CANK", "CANK"},
    {"Stage", "CANN", "CANN"},
    {"FCS", "CANO", "CANO"},
}};

} // namespace

CSystemInfo::CSystemInfo() : CKyrObject("CSystemInfo") {
    // The table name must be set before ReadFieldsData, which opens that table. Called from the
    // constructor, the virtual ReadFieldsData is the one of this class, even for an object of a
    // derived class.
    SetTableName(kSystemTable);
    ReadFieldsData();
}

void CSystemInfo::ReadFieldsData() {
    // If OpenTable gives zero or less, no field is read and the members keep what they hold, which
    // after construction is empty texts and zeros.
    if (OpenTable() > 0) {
        ReadStringField(m_name, column::kIdAvailable);
        ReadStringField(m_laserModule, "ID Laser Module");
        ReadStringField(m_stand, "ID Stand");
        ReadStringField(m_scanUnit, "ID Scan Unit");
        ReadStringField(m_versionName, "Version Name");
        ReadDoubleField(m_pinholeLens, "f PH");
        ReadDoubleField(m_scanLens, "f SC");
        ReadStringField(m_configuration, "ID Configuration");
        ReadLongField(m_channels, "Channels");
        // The dots go first, so "4.2.1" becomes "421" and then 421, while "4.2 S" becomes "42 S"
        // and then 42. This needs m_versionName, read above.
        m_versionInteger = leadingNumber(platform::replaceAll(m_versionName, ".", ""));
        ReadStringField(m_fcsUnit, "ID FCS Unit");
        // Relies on the scan unit and the FCS unit already read above. Without both units, or for
        // a dummy, the offsets are not read and stay at 0.0 after construction.
        if (HasKyrAndFcs() && !IsDummy()) {
            ReadDoubleField(m_fcsOffsetX, "FCS Calibration Offset X");
            ReadDoubleField(m_fcsOffsetY, "FCS Calibration Offset Y");
            ReadDoubleField(m_fcsOffsetZ, "FCS Calibration Offset Z");
        }
    }
    // Closes on both paths, with or without a record, before other objects are looked up; the
    // dummy return below therefore leaves no table open.
    CloseRecordset();
    m_statusText.clear();
    if (IsDummy())
        return;
    if (CKyr* root = CKyr::Current())
        m_statusSignal = root->FindObject(TableOf(BootSlot::Status), "StatusZ1");
    checkStandAgainstController();
}

void CSystemInfo::checkStandAgainstController() {
    ILinkCollection* links = GetInterfaces();
    ILinkOperations* stand = links ? links->FindInterface("CANH") : nullptr;
    // A dynamic_cast of a null pointer gives null, so the one test below covers a missing
    // collection, a missing link and a link that offers no firmware text.
    auto* firmware = dynamic_cast<IFirmwareVersion*>(stand);
    if (!firmware)
        return;
    // A text shorter than four characters is taken whole and then matches neither prefix, so
    // nothing is reported.
    const std::string prefix = firmware->GetFirmwareVersion().substr(0, 4);
    // The message names the stand that the database describes, not the one the controller reports.
    // The stand must equal the whole word here, in any case, whereas IsTall and IsBrevanto accept
    // it as part of a longer text.
    if (prefix == "PHSF" && platform::equalsNoCase(m_stand, "Tall"))
        ReportError("Database is for Tallorin!");
    else if (prefix == "PHLV" && platform::equalsNoCase(m_stand, "Brev"))
        ReportError("Database is for Brevanto!");
}

bool CSystemInfo::IsKyr() const {
    return isFitted(m_scanUnit);
}

bool CSystemInfo::IsFcs() const {
    return isFitted(m_fcsUnit);
}

bool CSystemInfo::HasKyrAndFcs() const {
    return IsKyr() && IsFcs();
}

bool CSystemInfo::IsKyrWithoutSidePort() const {
    // Together with IsSidePort this divides the systems that have a scan unit: version "4.2" is
    // true here, "4.2S" is true there. Without a scan unit both are false.
    return IsKyr() && !hasLetterS(m_versionName);
}

bool CSystemInfo::HasSidePortSliders() const {
    // Either condition is enough. The first does not ask for a scan unit, as IsSidePort does, and
    // wants the stand to be exactly "Tall" in any case.
    return (platform::equalsNoCase(m_stand, "Tall") && hasLetterS(m_versionName)) || HasKyrAndFcs();
}

bool CSystemInfo::IsTall() const {
    return containsUpper(m_stand, "TALL");
}

bool CSystemInfo::IsFs() const {
    // Case matters here, unlike in the neighbouring stand tests. A stand "Quintelo FS" is true for
    // both this and IsQuintelo.
    return contains(m_stand, "FS");
}

bool CSystemInfo::IsQuintelo() const {
    return containsUpper(m_stand, "QUINTELO");
}

bool CSystemInfo::IsBrevanto() const {
    return containsUpper(m_stand, "BREV");
}

bool CSystemInfo::IsVeltan() const {
    return containsUpper(m_scanUnit, "VELTAN");
}

bool CSystemInfo::IsVeltanLaserModule() const {
    return containsUpper(m_laserModule, "VELTAN");
}

bool CSystemInfo::IsSidePort() const {
    return IsKyr() && hasLetterS(m_versionName);
}

bool CSystemInfo::IsSystemVersion(std::string_view text) const {
    // An empty text is contained in every name and so gives true.
    return contains(m_name, text);
}

double CSystemInfo::GetDbVersionNumber() const {
    const std::vector<std::string> parts = platform::splitString(m_versionName, '.');
    // "4.2.1" gives 4 + 0.2 + 0.01 = 4.21. Missing parts add nothing and parts after the third are
    // ignored. A part above 9 carries over: "4.12" gives 4 + 1.2 = 5.2. The weights are binary
    // fractions, so compare the result with a tolerance.
    constexpr double kWeights[] = {1.0, 0.1, 0.01};
    double number = 0.0;
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i)
        number += platform::vb::Val(parts[i]) * kWeights[i];
    return number;
}

double CSystemInfo::GetFcsCalibrationOffset(char axis) const {
    switch (platform::toLowerAscii(axis)) {
    case 'y':
        return m_fcsOffsetY;
    case 'z':
        return m_fcsOffsetZ;
    default:
        return m_fcsOffsetX;
    }
}

bool CSystemInfo::SetFcsCalibrationOffset(char axis, double value) {
    const char lower = platform::toLowerAscii(axis);
    // Picks the member by the same rule as GetFcsCalibrationOffset, and the column below follows
    // it too; the three choices must stay in step.
    double& field = lower == 'y' ? m_fcsOffsetY : lower == 'z' ? m_fcsOffsetZ : m_fcsOffsetX;
    // A dummy changes the value in memory only and leaves the database alone.
    if (IsDummy()) {
        field = value;
        return true;
    }
    const char* column = lower == 'y'   ? "FCS Calibration Offset Y"
                         : lower == 'z' ? "FCS Calibration Offset Z"
                                        : "FCS Calibration Offset X";
    // The offsets are read through "Mavik System" but written to the record of this system's name
    // in "Available Systems".
    SetTableName(kSystemsTable);
    bool written = false;
    // Unless OpenObjectRecord gives 1, nothing is written. The member follows only a successful
    // write, so after a failure the getter still returns the old offset.
    if (OpenObjectRecord(m_name) == 1 && WriteDoubleField(column, value)) {
        field = value;
        written = true;
    }
    CloseRecordset();
    // Restored after success and failure alike, because a later ReadFieldsData opens whichever
    // table is set.
    SetTableName(kSystemTable);
    return written;
}

std::string CSystemInfo::linkFirmware(std::string_view linkName) {
    ILinkCollection* links = GetInterfaces();
    auto* link = dynamic_cast<IFirmwareVersion*>(links ? links->FindInterface(linkName) : nullptr);
    return link ? link->GetFirmwareVersion() : kNotImplemented;
}

std::string CSystemInfo::GetFirmwareVersion(std::string_view unitName) {
    using platform::equalsNoCase;
    if (equalsNoCase(unitName, "Dsp")) {
        CKyr* root = CKyr::Current();
        CKyrObject* dsp =
            root ? root->FindObject(TableOf(BootSlot::Dsps), kSignalProcessorName) : nullptr;
        auto* firmware = dynamic_cast<IFirmwareVersion*>(dsp);
        return firmware ? firmware->GetFirmwareVersion() : kNotImplemented;
    }
    if (equalsNoCase(unitName, "C44")) {
        ILinkCollection* links = GetInterfaces();
        auto* board = dynamic_cast<IBoardTexts*>(links ? links->FindInterface("HCS1") : nullptr);
        // Joins board texts 0 and 5 without a separator.
        return board ? board->GetBoardText(0) + board->GetBoardText(5) : kNotImplemented;
    }
    if (equalsNoCase(unitName, "Stand"))
        return IsFs() ? "Quintelo FS without firmware" : linkFirmware("CANH");
    // Reached only by names not handled above. On an FS stand "Focus" and "FCS" both ask "CANO";
    // the other units use the same link on every stand.
    for (const FirmwareUnit& unit : kLinkUnits)
        if (equalsNoCase(unitName, unit.unit))
            return linkFirmware(IsFs() ? unit.fsLink : unit.link);
    return kNotImplemented;
}

const platform::DispatchMap* CSystemInfo::AutomationMap() const {
    using S = CSystemInfo;
    using I = ISystemInfo;
    using platform::bind;
    // Built on the first call and shared by all objects of the class. The functions capture
    // nothing and get their object as `s`, so the map is not tied to the object that built it.
    static const platform::DispatchMap map(
        "ISystemInfo",
        {
            bind<I::strSystemVersion>([](S& s) { return s.GetName(); }),
            bind<I::strMavikVersion>([](S&) { return std::string(platform::suiteVersion()); }),
            bind<I::strDBVersion>([](S& s) { return s.GetVersionName(); }),
            bind<I::bIsSidePort>([](S& s) { return asShort(s.IsSidePort()); }),
            bind<I::bIsSystemVersion>(
                [](S& s, const std::string& nr) { return asShort(s.IsSystemVersion(nr)); }),
            bind<I::strLaserModule>([](S& s) { return s.GetLaserModule(); }),
            bind<I::strScanUnit>([](S& s) { return s.GetScanUnit(); }),
            bind<I::strStand>([](S& s) { return s.GetStand(); }),
            bind<I::bIsTall>([](S& s) { return asShort(s.IsTall()); }),
            bind<I::strFirmwareVersion>(
                [](S& s, const std::string& unit) { return s.GetFirmwareVersion(unit); }),
            bind<I::dfScanLens>([](S& s) { return s.GetScanLens(); }),
            bind<I::dfPinholeLens>([](S& s) { return s.GetPinholeLens(); }),
            bind<I::strConfiguration>([](S& s) { return s.GetConfiguration(); }),
            bind<I::lChannels>([](S& s) { return s.GetChannels(); }),
            bind<I::strFCSUnit>([](S& s) { return s.GetFcsUnit(); }),
            bind<I::bIsFCS>([](S& s) { return asShort(s.IsFcs()); }),
            bind<I::bIsKYR>([](S& s) { return asShort(s.IsKyr()); }),
            bind<I::bIsFS>([](S& s) { return asShort(s.IsFs()); }),
            bind<I::bIsVELTAN>([](S& s) { return asShort(s.IsVeltan()); }),
            bind<I::bIsBrevanto>([](S& s) { return asShort(s.IsBrevanto()); }),
            bind<I::bIsQuintelo>([](S& s) { return asShort(s.IsQuintelo()); }),
            bind<I::bIsVeltanLaserModule>([](S& s) { return asShort(s.IsVeltanLaserModule()); }),
        });
    return &map;
}

} // namespace mavik
