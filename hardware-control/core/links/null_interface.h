// The null link: accepts every command for devices that are not wired.
#pragma once

#include <hardware-control/core/links/interfaces_ole.h>

namespace mavik {

// Reads only "ID Available" and "Summary"; always connected. Sends succeed, answers are
// empty; the operations it does not override (answers with a time-out or up to a character,
// reset, version) keep their defaults, so they answer FALSE or empty.
class CiNull : public CInterfacesOle {
public:
    CiNull(std::shared_ptr<const LinkEnvironment> environment, const LinkRecord& record);

    void ReadFieldsData() override;
    bool Init() override;

    std::string ReadAnswer(char terminator, std::int32_t timeoutMs) override;
    bool SendString(std::string_view text) override;
    bool SendCmd(std::string_view command) override;
    bool SendCmdWait4Answer(std::string_view command, std::string& answer) override;
    char ReadChar() override;
    bool WriteChar(char c) override;

private:
    void apply(const LinkRecord& record);
};

} // namespace mavik
