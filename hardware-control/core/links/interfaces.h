// The controller links: the base of every link with the common link operations and their
// defaults, and the link collection with its name map.
#pragma once

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/links/link_environment.h>
#include <hardware-control/core/links/link_record.h>
#include <hardware-control/core/links/signal_processor_port.h>

#include <platform/automation/unknown.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform::hwlink {
class CanCarrier;
}

namespace mavik {

class FamilyNameMap;

// CInterfaces is both the link collection and the base of every link kind, so the collection
// object and every link answer the same interface, and every link can find the others.
//
// The collection object owns the name map (link name -> link, case-sensitive, row order; a
// later row of the same name replaces the earlier link) and the environment; the links it
// creates see both. Devices find their link through FindInterface (ILinkCollection) and talk
// to it through ILinkOperations.
//
// Link operations that a kind does not override answer FALSE, 0 or an empty text without a
// report.
//
// Threads: the map is filled at boot and emptied at shut-down on the user-interface thread
// and only read in between. The links hold no lock of their own except the SCSI link; each
// command set serialises its own commands.
class CInterfaces : public CKyrCollection,
                    public ILinkOperations,
                    public ILinkCollection,
                    public IFirmwareVersion {
public:
    ~CInterfaces() override;

    // ---- the collection ----
    // The family base reads "Mavik Interfaces" (CreateObjects): a row whose kind or status is
    // "Do not use" is skipped, a kind without a link class is reported as "<name>: no HWType
    // found", every other row becomes a link; then Init of every link.
    ILinkOperations* FindInterface(std::string_view name) override;
    CInterfaces* FindLink(std::string_view name) const;
    // Enters a link built from a record rather than the table, under its name. Collection
    // object only.
    void AddLink(platform::ComPtr<CInterfaces> link);

    // A link re-reads its own row and runs Init again; the collection object refuses.
    bool Reboot() override;

    // ---- link operations, with the defaults of a link that does not support them ----
    virtual bool ReturnObjectAt(std::int32_t position, CInterfaces*& link);
    // The answer up to `terminator` without it; "Error" from links that failed to read.
    virtual std::string ReadAnswer(char terminator, std::int32_t timeoutMs);
    virtual bool SendString(std::string_view text);
    virtual bool SendDspCommand(std::span<const std::byte, kDspRecordSize> record);
    virtual bool SendDspRecord(std::span<const std::byte, kDspRecordSize> record);
    bool SendCmd(std::string_view command) override;
    virtual bool SendCmdWait4AnswerTout(std::string_view command, std::string& answer,
                                        std::int32_t timeoutMs);
    bool SendCmdWait4Answer(std::string_view command, std::string& answer) override;
    virtual void ReleaseLine();
    virtual void FlushLine();
    virtual char ReadChar();
    virtual bool WriteChar(char c);
    // The controller's version text; links without a controller answer "".
    std::string GetFirmwareVersion() override;
    virtual bool Reset();
    bool SetLastSendTime(std::int32_t address, std::int64_t tickMilliseconds) override;
    virtual bool GetLastSendTime(std::int32_t address, std::int64_t& tickMilliseconds);
    bool SetAddressDelay(std::int32_t address, std::uint32_t milliseconds) override;
    void WaitAddressDelay(std::int32_t address) override;
    void MarkAddressSend(std::int32_t address) override;
    std::string GetErrorText(std::string_view errorStatusAnswer) override;
    virtual bool SendCmdWait4AnswerToChar(std::string_view command, std::string& answer,
                                          char terminator);

    // The CAN carrier of a link that carries CAN frames natively; null for links that carry
    // CAN links only through their text operations (the CAN link then wraps those).
    virtual platform::hwlink::CanCarrier* GetCanCarrier() { return nullptr; }

    std::int32_t GetHardwareType() const override { return m_hardwareType; }
    const std::string& GetControl() const { return m_control; }
    const std::string& GetAddressText() const { return m_address; }
    const std::string& GetVersion() const { return m_version; }
    CInterfaces* GetCarrier() const { return m_carrier.get(); }

    const LinkEnvironment& Environment() const { return *m_environment; }
    platform::Clock& GetClock() const { return *m_environment->clock; }

protected:
    CInterfaces(const char* className, std::shared_ptr<const LinkEnvironment> environment);

    // The link of a row of the given kind, or null when the kind has no link class.
    virtual platform::ComPtr<CInterfaces> CreateLink(std::int32_t kind,
                                                     const LinkRecord& record) = 0;
    // Releases ports, buffers and transports before a reboot re-reads the row.
    virtual void ReleaseResources() {}

    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t kind) override;
    void ReleaseCommandSet() override { ReleaseResources(); }

    // The current row of the shared recordset, with the number columns the kind reads.
    LinkRecord ReadLinkRecord(std::int32_t kind);
    // Name, status (and with it the dummy flag), summary, control, address and version.
    void ApplyCommonRecord(const LinkRecord& record);

    const std::shared_ptr<const LinkEnvironment>& SharedEnvironment() const {
        return m_environment;
    }

    std::string m_control;
    std::string m_address;
    std::string m_version;
    // The carrier link, kept alive as long as a link rides on it.
    platform::ComPtr<CInterfaces> m_carrier;

private:
    std::shared_ptr<const LinkEnvironment> m_environment;
};

} // namespace mavik
