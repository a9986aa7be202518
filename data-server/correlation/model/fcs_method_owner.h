// IFcsMethodOwner: what a beam path or a sample carrier asks of the method that holds it: the
// correlation controller it is bound to and the renewal of the method's time stamp.
#pragma once

#include <data-server/hardware/mavik_proxy.h>

namespace ostra {

class IFcsMethodOwner {
public:
    // The hardware control program's correlation controller when the method is bound to the
    // hardware; an empty driver otherwise.
    virtual CMavikFcsControllerDriver GetController() = 0;
    // "MethodDateTime" becomes the current time (written at once when the method record is
    // open); false when nothing was written.
    virtual bool StampMethodDateTime() = 0;

protected:
    ~IFcsMethodOwner() = default;
};

} // namespace ostra
