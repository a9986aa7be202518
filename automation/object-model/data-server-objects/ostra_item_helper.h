// COstraItemHelper: the binding object of one item of the data server's acquisition-parameter
// tree (a timer, marker, laser, channel or beam splitter). It holds the root and one wrapper of
// the item; every read answers its type's empty value and every write does nothing while it is
// not bound. The settings that the objects report are recorded and announced through the root.
//
// Invariants:
//   1. m_bound is non-zero exactly while m_item holds the item; m_root is then set.
#pragma once

#include <automation/object-model/common/forwarded_members.h>
#include <automation/object-model/common/kyr_base.h>
#include <automation/object-model/data-server-objects/kyr_root.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kyr7vba {

// Records one setting of the object `variable` on the root's recorder, by the value's type.
void RecordSetting(IKyrRoot* root, std::string_view variable, std::string_view property,
                   const std::string& value);
void RecordSetting(IKyrRoot* root, std::string_view variable, std::string_view property,
                   std::int32_t value);
void RecordSetting(IKyrRoot* root, std::string_view variable, std::string_view property,
                   double value);
// A truth value: any non-zero value is true.
void RecordSettingBool(IKyrRoot* root, std::string_view variable, std::string_view property,
                       std::int32_t value);

// Announces a changed property through the root's event object (while announcements are on).
void AnnounceChange(IKyrRoot* root, std::string_view name, std::int32_t propertyNr,
                    std::int16_t value);
void AnnounceChange(IKyrRoot* root, std::string_view name, std::int32_t propertyNr,
                    std::int32_t value);
void AnnounceChange(IKyrRoot* root, std::string_view name, std::int32_t propertyNr, double value);
void AnnounceChange(IKyrRoot* root, std::string_view name, std::int32_t propertyNr,
                    const std::string& value);

// The data server's truth values: -1 and 0.
inline std::int16_t ServerBool(bool on) {
    return static_cast<std::int16_t>(on ? -1 : 0);
}

template <class Face>
class COstraItemHelper : public CKyrBase {
public:
    // Keeps the root (an unbound object still records through it) and attaches the item;
    // false (and unbound) without either.
    bool Attach(std::shared_ptr<IKyrRoot> root, platform::ComPtr<platform::IDispatch> item) {
        Reset();
        m_root = std::move(root);
        if (!m_root)
            return false;
        m_bound = AttachByName(m_item, std::move(item), m_attachName) ? 1 : 0;
        return m_bound != 0;
    }
    void Reset() override {
        ReleaseByName(m_item, m_attachName);
        m_root.reset();
        m_bound = 0;
        m_state = 0;
    }

    bool Bound() const { return m_bound != 0; }
    IKyrRoot* Root() const { return m_root.get(); }
    const std::shared_ptr<IKyrRoot>& SharedRoot() const { return m_root; }
    const CDispatchDriver<Face>& Item() const { return m_item; }

    // The server's value; the empty value of its type while unbound.
    template <const platform::MemberInfo& Row>
    platform::ResultOf<Row> Get() const {
        if (!Bound())
            return platform::ResultOf<Row>();
        return m_item.template Call<Row>();
    }
    // Writes the value when it differs from the server's; whether it wrote.
    template <const platform::MemberInfo& Row, class T>
    bool Set(const T& value, double tolerance = 0.0) {
        if (!Bound())
            return false;
        return WriteIfChanged<Row>(m_item, value, tolerance);
    }
    // A truth value, compared as one: a server value of 1 stands for on as -1 does.
    template <const platform::MemberInfo& Row>
    bool SetBool(bool on) {
        if (!Bound() || (m_item.template Call<Row>() != 0) == on)
            return false;
        m_item.template Put<Row>(ServerBool(on));
        return true;
    }

protected:
    COstraItemHelper(std::string name, std::string attachName)
        : CKyrBase(std::move(name)), m_attachName(std::move(attachName)) {}
    ~COstraItemHelper() override { ReleaseByName(m_item, m_attachName); }

private:
    std::string m_attachName;
    std::shared_ptr<IKyrRoot> m_root;
    CDispatchDriver<Face> m_item;
};

} // namespace kyr7vba
