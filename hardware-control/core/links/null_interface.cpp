// The null link: accepts every command for devices that are not wired.
#include <hardware-control/core/links/null_interface.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/string_table.h>

namespace mavik {

// Stands in for a controller by answering at once without any input or output. Construction and a
// later re-read of the row both go through apply, which ignores the row's status; Init then sets
// the link to connected.
CiNull::CiNull(std::shared_ptr<const LinkEnvironment> environment, const LinkRecord& record)
    : CInterfacesOle("CiNull", std::move(environment)) {
    m_hardwareType = hwtype::kNull;
    apply(record);
}

void CiNull::apply(const LinkRecord& record) {
    m_name = record.name;
    m_summary = record.summary;
}

void CiNull::ReadFieldsData() {
    apply(ReadLinkRecord(hwtype::kNull));
}

bool CiNull::Init() {
    SetStatus(ids::kStatusConnected);
    return true;
}

std::string CiNull::ReadAnswer(char, std::int32_t) {
    return {};
}

bool CiNull::SendString(std::string_view) {
    return true;
}

bool CiNull::SendCmd(std::string_view) {
    return true;
}

bool CiNull::SendCmdWait4Answer(std::string_view, std::string& answer) {
    // Clears what the caller's string held before, so old text cannot pass for an answer.
    answer.clear();
    return true;
}

char CiNull::ReadChar() {
    return 0;
}

bool CiNull::WriteChar(char) {
    return true;
}

} // namespace mavik
