// The controller links: the base of every link with the common link operations and their
// defaults, and the link collection with its name map.
#include <hardware-control/core/links/interfaces.h>

#include <hardware-control/core/family_name_map.h>
#include <hardware-control/core/hardware_types.h>

namespace mavik {

CInterfaces::CInterfaces(const char* className, std::shared_ptr<const LinkEnvironment> environment)
    : CKyrCollection(className, "CInterfaces", kInterfacesTable),
      m_environment(std::move(environment)) {
    // A null environment is replaced by an empty one, so Environment() can be used without a null
    // check; its members may still be unset and need their own.
    if (!m_environment)
        m_environment = std::make_shared<LinkEnvironment>();
}

CInterfaces::~CInterfaces() = default;

// ---- the collection ------------------------------------------------------------------------

platform::ComPtr<CKyrCollection> CInterfaces::CreateItem(std::int32_t kind) {
    // The kind is used twice: it decides which columns are read and then which link class is built
    // from the record.
    return CreateLink(kind, ReadLinkRecord(kind));
}

void CInterfaces::AddLink(platform::ComPtr<CInterfaces> link) {
    // Ignores null, and refuses to enter the collection in itself, which would make it its own
    // item.
    if (link && link.get() != this)
        EnterItem(std::move(link));
}

CInterfaces* CInterfaces::FindLink(std::string_view name) const {
    // Null without a map as well as for an unknown name, so callers have one case to handle. The
    // static_cast is unchecked and relies on the rule below; entering another kind of object in
    // the map would break it.
    auto map = familyMap();
    // Only links are ever entered in the map.
    return map ? static_cast<CInterfaces*>(map->Find(name)) : nullptr;
}

ILinkOperations* CInterfaces::FindInterface(std::string_view name) {
    return FindLink(name);
}

bool CInterfaces::Reboot() {
    // The collection object stands for no row, so there is nothing to read again; only a single
    // link can be rebooted.
    if (IsCollectionObject()) {
        BaseClassCalled("CInterfaces", "Reboot()");
        return false;
    }
    return RebootFromRow();
}

// ---- reading the row -----------------------------------------------------------------------

LinkRecord CInterfaces::ReadLinkRecord(std::int32_t kind) {
    // Fields that are not read for this kind keep the defaults of LinkRecord.
    LinkRecord record;
    ReadStringField(record.name, column::kIdAvailable);
    ReadStringField(record.status, column::kStatus);
    ReadStringField(record.summary, column::kSummary);
    ReadStringField(record.control, column::kControl);
    ReadStringField(record.address, link_column::kAddress);
    ReadStringField(record.version, link_column::kVersion);
    // Number columns are read only by the kinds that use them, since an empty number column
    // is reported.
    if (kind == hwtype::kSerialPort || kind == hwtype::kScsiDevice)
        ReadLongField(record.baudRate, link_column::kBaudRate);
    if (kind == hwtype::kSerialPort) {
        ReadStringField(record.softwareFile, link_column::kSoftwareFile);
        ReadLongField(record.byteSize, link_column::kByteSize);
        ReadLongField(record.stopBits, link_column::kStopBits);
        ReadStringField(record.parity, link_column::kParity);
        ReadStringField(record.flowControl, link_column::kFlowControl);
    }
    return record;
}

void CInterfaces::ApplyCommonRecord(const LinkRecord& record) {
    m_name = record.name;
    m_statusText = record.status;
    // Works on the status text, so it must come after that assignment. Derived links may rely on
    // IsDummy() once this method has returned.
    CheckDummyStatus();
    m_summary = record.summary;
    m_control = record.control;
    m_address = record.address;
    m_version = record.version;
}

// ---- link operations: the defaults ---------------------------------------------------------

bool CInterfaces::ReturnObjectAt(std::int32_t position, CInterfaces*& link) {
    // Starts as null so that `link` is null, not left undefined, when ReturnObject finds nothing
    // and sets nothing.
    CKyrObject* object = nullptr;
    const bool found = ReturnObject(position, object);
    link = static_cast<CInterfaces*>(object);
    return found;
}

// The default answer is empty, not the "Error" text that the CAN and serial links return, so a
// caller cannot detect a link without reading by that text.
std::string CInterfaces::ReadAnswer(char, std::int32_t) {
    return {};
}

// The defaults from here on refuse: false, 0 or an empty text, with no report. A link overrides
// the operations it supports, and callers can try one on a link of any kind and go by the result.
bool CInterfaces::SendString(std::string_view) {
    return false;
}

bool CInterfaces::SendDspCommand(std::span<const std::byte, kDspRecordSize>) {
    return false;
}

bool CInterfaces::SendDspRecord(std::span<const std::byte, kDspRecordSize>) {
    return false;
}

bool CInterfaces::SendCmd(std::string_view) {
    return false;
}

bool CInterfaces::SendCmdWait4AnswerTout(std::string_view, std::string&, std::int32_t) {
    return false;
}

bool CInterfaces::SendCmdWait4Answer(std::string_view, std::string&) {
    return false;
}

// Does nothing, so callers may release after every exchange without asking whether the link holds
// a line.
void CInterfaces::ReleaseLine() {}

void CInterfaces::FlushLine() {}

char CInterfaces::ReadChar() {
    return 0;
}

bool CInterfaces::WriteChar(char) {
    return false;
}

std::string CInterfaces::GetFirmwareVersion() {
    return {};
}

bool CInterfaces::Reset() {
    return false;
}

bool CInterfaces::SetLastSendTime(std::int32_t, std::int64_t) {
    return false;
}

bool CInterfaces::GetLastSendTime(std::int32_t, std::int64_t&) {
    return false;
}

bool CInterfaces::SetAddressDelay(std::int32_t, std::uint32_t) {
    return false;
}

// For a link that keeps no gaps, waiting returns at once and stamping is dropped. Command sets can
// therefore wrap each send in both calls on every link; only SetAddressDelay tells them, by false,
// that no gap is kept.
void CInterfaces::WaitAddressDelay(std::int32_t) {}

void CInterfaces::MarkAddressSend(std::int32_t) {}

std::string CInterfaces::GetErrorText(std::string_view) {
    return {};
}

// `answer` is left untouched, as in the other refusing defaults, so it holds nothing useful after
// false.
bool CInterfaces::SendCmdWait4AnswerToChar(std::string_view, std::string&, char) {
    return false;
}

} // namespace mavik
