// The macro's subclassing client.
#include <support-library/windows/isubclass.h>

namespace calivox {

const platform::DispatchMap& iSubclass::dispatchMap() {
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        IiSubclass::kName, IiSubclass::kRows,
        {bindProperty<IiSubclass::MsgResponse>(
             [](iSubclass& s) { return s.MsgResponse(); },
             [](iSubclass& s, std::int32_t response) { s.SetMsgResponse(response); }),
         bind<IiSubclass::WindowProc>(
             [](iSubclass& s, std::int32_t hwnd, std::int32_t msg, std::int32_t wParam,
                std::int32_t lParam) { return s.WindowProc(hwnd, msg, wParam, lParam); })});
    return map;
}

} // namespace calivox
