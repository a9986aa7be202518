// CMavikDeviceHelper: the binding of a device the hardware control program offers as one
// object rather than a collection (laser lines, scan controller, signal-processor triggers).
// Its members go to that one object and answer their type's empty value while it is unbound.
//
// Traits: Face, kCollection (the IHardware row), kName (the helper's name) and kLabel.
#pragma once

#include <automation/object-model/hardware-objects/mavik_binding.h>

#include <utility>

namespace kyr7vba {

template <class Traits>
class CMavikDeviceHelper : public CMavikBinding {
public:
    using Face = typename Traits::Face;

    CMavikDeviceHelper() : CMavikBinding(Traits::kName) {}
    ~CMavikDeviceHelper() override { Release(); }

    bool Attach(const CDispatchDriver<HardwareFace>* parent) {
        return AttachThrough<Traits::kCollection>(parent, m_device, Traits::kLabel);
    }
    // Lets go of the device and the hardware tree it came from.
    void Release() {
        ReleaseByName(m_device, Traits::kLabel);
        m_bound = 0;
        Clear();
    }
    bool IsAttached() const { return m_bound != 0; }

    template <const platform::MemberInfo& Row, class... A>
    platform::ResultOf<Row> Device(A&&... args) const {
        if (!m_bound)
            return platform::ResultOf<Row>();
        return m_device.template Call<Row>(std::forward<A>(args)...);
    }
    // A write of a property of the device (its index arguments, then the value); nothing while
    // it is unbound.
    template <const platform::MemberInfo& Row, class... A>
    void PutDevice(A&&... indicesAndValue) const {
        if (m_bound)
            m_device.template Put<Row>(std::forward<A>(indicesAndValue)...);
    }

private:
    CDispatchDriver<Face> m_device;
};

} // namespace kyr7vba
