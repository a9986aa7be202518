// CKyrBase: the base of every binding object, a named holder of client wrappers that attaches
// them to another program's objects and lets them go again.
//
// Invariants:
//   1. m_bound is non-zero only while the object's main attachment exists; the derived classes
//      store their connection result there.
//   2. m_state is the derived class's second mark (the current item of a device collection). Every
//      IsBound() call clears it, so a caller that asks first must re-establish it.
// The name passed to the attach and release calls only says which object a wrapper holds.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kyr7vba {

inline constexpr const char* kKyrBaseName = "CKyrBase";

class CKyrBase {
public:
    CKyrBase() = default;
    CKyrBase(const CKyrBase&) = delete;
    CKyrBase& operator=(const CKyrBase&) = delete;
    virtual ~CKyrBase() = default;

    // Whether the main attachment exists; forgets the second mark.
    virtual bool IsBound();

    // Attaches `object` to `driver`, which takes over the reference; a driver that held another
    // object lets it go first. False for a null object.
    template <class Face>
    bool AttachByName(CDispatchDriver<Face>& driver, platform::ComPtr<platform::IDispatch> object,
                      std::string_view name) {
        if (!object)
            return false;
        if (driver.IsBound())
            ReleaseByName(driver, name);
        driver.AttachDispatch(std::move(object));
        return true;
    }
    // As AttachByName, refused when the wrapper the object was read from is missing.
    template <class Face, class SourceFace>
    bool AttachByNameFrom(CDispatchDriver<Face>& driver, const CDispatchDriver<SourceFace>* source,
                          platform::ComPtr<platform::IDispatch> object, std::string_view name) {
        if (source == nullptr)
            return false;
        return AttachByName(driver, std::move(object), name);
    }
    template <class Face>
    void ReleaseByName(CDispatchDriver<Face>& driver, std::string_view /*name*/) {
        driver.ReleaseDispatch();
    }

    // Sets the name and clears both marks.
    virtual void Reset();

    const std::string& GetName() const { return m_name; }
    std::int32_t GetState() const { return m_state; }

protected:
    explicit CKyrBase(std::string name) : m_name(std::move(name)) {}

    std::int32_t m_bound = 0;
    std::int32_t m_state = 0;
    std::string m_name = kKyrBaseName;
};

} // namespace kyr7vba
