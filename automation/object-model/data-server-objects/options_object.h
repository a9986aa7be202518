// Options: the automation object over the data server's program options, and COptions, its
// binding object. Neither keeps an option value: every member reads or writes the session's one
// options object of the data server, so a value put through one Options object (or the root's
// own link) reads back at once through every other.
//
// COptions states (m_bound = the driver holds the data server's options object):
//   unbound --Attach (the root's connection gave the object)--> bound
//   bound --Detach / Reset / Attach without an object--> unbound
// While unbound every read answers FALSE, 0 or "" and every write and method does nothing.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/kyr_base.h>
#include <automation/object-model/common/kyr_interface.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kyr7vba {

class CMacro;

inline constexpr const char* kOptionsHelperName = "COptions";
inline constexpr const char* kOptionsBindingName = "OleOptions";
inline constexpr const char* kOptionsInterfaceName = "Options";

// What the Options objects take from the root that hands them out.
class IOptionsRoot {
public:
    virtual ~IOptionsRoot() = default;
    // Null: nothing is recorded.
    virtual CMacro* GetMacro() = 0;
    // The data server's options object through the root's connection; null without one.
    virtual platform::ComPtr<platform::IDispatch> GetOptionsObject() = 0;
};

class COptions : public CKyrBase {
public:
    COptions() : CKyrBase(kOptionsHelperName) {}
    ~COptions() override { ClearState(); }

    // Binds to the options object the root's connection gives. False (nothing changed) for a
    // null root; true otherwise, also when the root gave no object and the helper stays unbound.
    bool Attach(const std::shared_ptr<IOptionsRoot>& root);
    void Detach();
    void Reset() override;
    void ClearState() { m_owner.reset(); }

    bool Bound() const { return m_bound != 0; }

    // A truth value: the server's 16-bit value, any non-zero value read as true.
    template <const platform::MemberInfo& ServerRow>
    bool GetFlag() const {
        return Bound() && m_driver.Call<ServerRow>() != 0;
    }
    template <const platform::MemberInfo& ServerRow>
    void PutFlag(bool on) const {
        if (Bound())
            m_driver.Put<ServerRow>(static_cast<std::int16_t>(on ? -1 : 0));
    }
    template <const platform::MemberInfo& ServerRow>
    platform::ResultOf<ServerRow> Get() const {
        return Bound() ? m_driver.Call<ServerRow>() : platform::ResultOf<ServerRow>();
    }
    template <const platform::MemberInfo& ServerRow, class T>
    void Put(const T& value) const {
        if (Bound())
            m_driver.Put<ServerRow>(value);
    }
    template <const platform::MemberInfo& ServerRow>
    void Invoke() const {
        if (Bound())
            m_driver.Call<ServerRow>();
    }

private:
    // The root whose connection gave the object; weak, since the root keeps a helper of its own.
    std::weak_ptr<IOptionsRoot> m_owner;
    CDispatchDriver<OleOptionsFace> m_driver;
};

class Options : public CKyrInterface<Options> {
public:
    Options() : CKyrInterface(kOptionsInterfaceName) {}
    static const platform::DispatchMap& dispatchMap();

    // False (and nothing changed) for a null root; otherwise the result of the helper's Attach.
    bool Attach(std::shared_ptr<IOptionsRoot> root);

    const COptions& Helper() const { return m_options; }

    // Reports a setting to the root's recorder as a setting of the root's Options member, the
    // one name a replayed macro knows it by.
    void RecordFlag(std::string_view member, bool on) const;
    void RecordText(std::string_view member, const std::string& value) const;
    void RecordLong(std::string_view member, std::int32_t value) const;

protected:
    void Cleanup() override { m_options.Detach(); }

private:
    CMacro* Recorder() const;

    COptions m_options;
    std::shared_ptr<IOptionsRoot> m_root;
};

} // namespace kyr7vba
