// CMavikObject: the base of the hardware device objects. Each is one device collection of the
// hardware control program with a current item, served through a binding helper of its own;
// the members below are the ones every device object builds its dispatch map from.
//
// An object is handed out attached or not: without a current item its item reads answer the
// empty value of their type, its writes do nothing, and no call reaches the hardware program.
// What the hardware program raises is not caught and reaches the macro as a run-time error.
#pragma once

#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/common/kyr_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/hresult.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace kyr7vba {

// A wavelength or servo value as the hardware program takes it: the fraction cut off. A value
// outside the 32-bit range is refused rather than wrapped.
inline std::int32_t TruncateToLong(double value) {
    const double whole = std::trunc(value);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max()))
        throw platform::DispatchException(platform::DISP_E_OVERFLOW,
                                          "The value " + std::to_string(value) +
                                              " does not fit a whole number");
    return static_cast<std::int32_t>(whole);
}

template <class T, class Helper>
class CMavikObject : public CKyrInterface<T> {
public:
    // Binds the helper to its collection; item 0 becomes current when there is one.
    bool Attach(const CDispatchDriver<HardwareFace>* hardware) {
        const bool attached = m_helper.Attach(hardware);
        this->SetBound(attached);
        return attached;
    }
    Helper& GetHelper() { return m_helper; }

protected:
    explicit CMavikObject(std::string interfaceName) : CKyrInterface<T>(std::move(interfaceName)) {}

    void Cleanup() override { m_helper.Release(); }

    template <const platform::MemberInfo& Row>
    static platform::DispatchEntry CountEntry() {
        return platform::bind<Row>([](T& self) { return self.GetHelper().GetCount(); });
    }
    template <const platform::MemberInfo& Row>
    static platform::DispatchEntry ExistEntry() {
        return platform::bind<Row>(
            [](T& self, const std::string& name) { return self.GetHelper().Exists(name); });
    }
    template <const platform::MemberInfo& Row>
    static platform::DispatchEntry SelectEntry() {
        return platform::bind<Row>(
            [](T& self, const platform::Variant& which) { return self.GetHelper().Select(which); });
    }
    template <const platform::MemberInfo& Row>
    static platform::DispatchEntry IsSelectedEntry() {
        return platform::bind<Row>([](T& self) { return self.GetHelper().HasCurrentItem(); });
    }
    // A read of the current item, of the same type.
    template <const platform::MemberInfo& Row, const platform::MemberInfo& ItemRow>
    static platform::DispatchEntry ItemEntry() {
        return platform::bind<Row>(
            [](T& self) { return self.GetHelper().template Item<ItemRow>(); });
    }
    // A 16-bit truth value of the current item as a BOOL.
    template <const platform::MemberInfo& Row, const platform::MemberInfo& ItemRow>
    static platform::DispatchEntry ItemBoolEntry() {
        return platform::bind<Row>(
            [](T& self) { return self.GetHelper().template Item<ItemRow>() != 0; });
    }
    // A whole number of the current item as a double.
    template <const platform::MemberInfo& Row, const platform::MemberInfo& ItemRow>
    static platform::DispatchEntry ItemAsDoubleEntry() {
        return platform::bind<Row>(
            [](T& self) { return static_cast<double>(self.GetHelper().template Item<ItemRow>()); });
    }
    // A property of the current item read and written unchanged.
    template <const platform::MemberInfo& Row, const platform::MemberInfo& ItemRow>
    static platform::DispatchEntry ItemPropertyEntry() {
        using Value = platform::ResultOf<ItemRow>;
        return platform::bindProperty<Row>(
            [](T& self) { return self.GetHelper().template Item<ItemRow>(); },
            [](T& self, Value value) { self.GetHelper().template PutItem<ItemRow>(value); });
    }

private:
    Helper m_helper;
};

} // namespace kyr7vba
