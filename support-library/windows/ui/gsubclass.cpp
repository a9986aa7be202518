// The automation face of the module mSubclass.
#include <support-library/windows/ui/gsubclass.h>

#include <support-library/windows/ui/subclass.h>

namespace calivox {

// Builds the table through which automation callers reach mSubclass. Each entry ties a member of
// IgSubclass to a lambda that ignores its object and passes the arguments on, so every instance
// behaves alike. CurrentMessage has a null setter and can only be read.
const platform::DispatchMap& gSubclass::dispatchMap() {
    using platform::bind;
    using platform::bindProperty;
    using Object = platform::ComPtr<platform::IDispatch>;
    // Built on the first call and shared by all instances; the returned reference stays valid
    // afterwards.
    static const platform::DispatchMap map(
        IgSubclass::kName, IgSubclass::kRows,
        {bind<IgSubclass::AttachMessage>(
             [](gSubclass&, Object iwp, std::int32_t hwnd, std::int32_t iMsg) {
                 mSubclass::AttachMessage(iwp, hwnd, iMsg);
             }),
         bind<IgSubclass::DetachMessage>(
             [](gSubclass&, Object iwp, std::int32_t hwnd, std::int32_t iMsg) {
                 // The raw pointer suffices here: iwp holds the client during the call.
                 mSubclass::DetachMessage(iwp.get(), hwnd, iMsg);
             }),
         bindProperty<IgSubclass::CurrentMessage>(
             [](gSubclass&) { return mSubclass::CurrentMessage(); }, nullptr),
         bind<IgSubclass::CallOldWindowProc>([](gSubclass&, std::int32_t hwnd, std::int32_t iMsg,
                                                std::int32_t wParam, std::int32_t lParam) {
             return mSubclass::CallOldWindowProc(hwnd, iMsg, wParam, lParam);
         })});
    return map;
}

} // namespace calivox
