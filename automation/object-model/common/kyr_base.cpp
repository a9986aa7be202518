// The shared part of the binding objects.
#include <automation/object-model/common/kyr_base.h>

namespace kyr7vba {

bool CKyrBase::IsBound() {
    m_state = 0;
    return m_bound != 0;
}

void CKyrBase::Reset() {
    m_name = kKyrBaseName;
    m_bound = 0;
    m_state = 0;
}

} // namespace kyr7vba
