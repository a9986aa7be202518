// CMavikDeviceHelper: the binding of a device the hardware control program offers as one
// object rather than a collection (laser lines, scan controller, signal-processor triggers).
// Its members go to that one object and answer their type's empty value while it is unbound.
//
// Traits: Face, kCollection (the IHardware row), kName (the helper's name) and kLabel.
#pragma once

#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/common/kyr_base.h>

#include <utility>

namespace kyr7vba {

template <class Traits>
class CMavikDeviceHelper : public CKyrBase {
public:
    using Face = typename Traits::Face;

    CMavikDeviceHelper() { Reset(); }
    ~CMavikDeviceHelper() override {
        Release();
        Clear();
    }

    void Reset() override {
        CKyrBase::Reset();
        m_name = Traits::kName;
        m_parent.ReleaseDispatch();
    }
    void Clear() { m_parent.ReleaseDispatch(); }

    bool Attach(const CDispatchDriver<HardwareFace>* parent) {
        if (parent == nullptr)
            return false;
        Clear();
        m_parent = *parent;
        m_bound = AttachByNameFrom(m_device, parent, parent->template Call<Traits::kCollection>(),
                                   Traits::kLabel)
                      ? 1
                      : 0;
        return m_bound != 0;
    }
    void Release() {
        ReleaseByName(m_device, Traits::kLabel);
        m_bound = 0;
    }
    bool IsAttached() const { return m_bound != 0; }

    template <const platform::MemberInfo& Row, class... A>
    platform::ResultOf<Row> Device(A&&... args) const {
        if (!m_bound)
            return platform::ResultOf<Row>();
        return m_device.template Call<Row>(std::forward<A>(args)...);
    }

private:
    CDispatchDriver<HardwareFace> m_parent;
    CDispatchDriver<Face> m_device;
};

} // namespace kyr7vba
