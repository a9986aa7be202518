// The client side of window subclassing, as C++ code implements it: a client object (an
// automation object, so that the library can hold it weakly) that also derives from
// ISubclassClient answers how it responds to the current message and handles it. The library
// reaches it through dynamic_cast, as COM's QueryInterface; a client that is only a dispatch
// object answers by its members "MsgResponse" and "WindowProc" (the iSubclass rows).
#pragma once

#include <support-library/interface/persistent_object.h>

#include <cstdint>

namespace calivox {

// How a client responds to a message: the previous window procedure never sees it, sees it
// after the clients, or before them.
enum eMsgRsp : std::int32_t {
    emrConsume = 0,
    emrPostProcess = 1,
    emrPreprocess = 2,
};

class CALIVOX_INTERFACE ISubclassClient {
public:
    virtual std::int32_t MsgResponse() = 0;
    virtual std::int32_t WindowProc(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                                    std::int32_t lParam) = 0;

protected:
    ~ISubclassClient() = default;
};

} // namespace calivox
