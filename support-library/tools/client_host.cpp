// The client program's macro host.
#include <support-library/tools/client_host.h>

#include <platform/automation/remote/inproc_activation.h>

#include <QCoreApplication>

namespace calivox {

void ClientHost::doEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

platform::Expected<platform::ComPtr<platform::IDispatch>>
ClientHost::createObject(std::string_view progIdOrClassId) {
    auto object = classes().createObject(progIdOrClassId);
    if (object || object.error().code != platform::REGDB_E_CLASSNOTREG)
        return object;
    return platform::remote::createInprocServerObject(progIdOrClassId);
}

} // namespace calivox
