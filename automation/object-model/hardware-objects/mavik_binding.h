// CMavikBinding: what the device binding helpers share: their name and the IHardware wrapper
// they were attached through, and the first step of every attach, which reads the device object
// (a collection or a single device) from that wrapper.
#pragma once

#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/common/kyr_base.h>

#include <string>

namespace kyr7vba {

class CMavikBinding : public CKyrBase {
public:
    // The helper's name, both marks cleared, the IHardware wrapper forgotten.
    void Reset() override {
        CKyrBase::Reset();
        m_name = m_helperName;
        m_parent.ReleaseDispatch();
    }
    // Forgets the IHardware wrapper.
    void Clear() { m_parent.ReleaseDispatch(); }

protected:
    explicit CMavikBinding(const char* helperName) : m_helperName(helperName) { Reset(); }

    // Keeps `parent` and binds `driver` to the object its member `Row` returns; the result is
    // the bound mark. False for a missing parent.
    template <const platform::MemberInfo& Row, class Face>
    bool AttachThrough(const CDispatchDriver<HardwareFace>* parent, CDispatchDriver<Face>& driver,
                       const char* label) {
        if (parent == nullptr)
            return false;
        Clear();
        m_parent = *parent;
        m_bound = AttachByNameFrom(driver, parent, parent->template Call<Row>(), label) ? 1 : 0;
        return m_bound != 0;
    }

private:
    const char* m_helperName;
    CDispatchDriver<HardwareFace> m_parent;
};

} // namespace kyr7vba
