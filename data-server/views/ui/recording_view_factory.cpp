// The makers of the image views by window type.
#include <data-server/views/ui/recording_view_factory.h>

#include <data-server/views/ui/recording_view.h>

namespace ostra {

CRecordingViewFactory& CRecordingViewFactory::Instance() {
    // Built on the first call, so registration doesn't depend on the order in which static objects
    // are initialised.
    static CRecordingViewFactory factory;
    return factory;
}

void CRecordingViewFactory::Register(std::int32_t type, Maker maker) {
    // The array has 26 slots, so 25 is the last valid index and slots 0 and 1 stay empty.
    if (type >= kFirstType && type <= kLastType)
        m_makers[type] = std::move(maker);
}

bool CRecordingViewFactory::IsRegistered(std::int32_t type) const {
    return type >= kFirstType && type <= kLastType && m_makers[type] != nullptr;
}

CRecordingView* CRecordingViewFactory::Create(std::int32_t type, IRecordingViewOwner& owner,
                                              QWidget* parent) const {
    if (!IsRegistered(type))
        return nullptr;
    CRecordingView* view = m_makers[type](type, parent);
    if (!view)
        return nullptr;
    // Deleting the widget also removes it from its parent's children.
    if (!view->Create(&owner)) {
        delete view;
        return nullptr;
    }
    return view;
}

} // namespace ostra
