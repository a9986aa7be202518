// A child object of the owner keeps what the table names weakly.
#include <support-library/windows/ui/owned_handles.h>

#include <QObject>

namespace calivox {

namespace {

class HandleHolder : public QObject {
public:
    HandleHolder(QObject* owner, std::shared_ptr<void> object)
        : QObject(owner), m_object(std::move(object)) {}

private:
    std::shared_ptr<void> m_object;
};

} // namespace

std::int32_t addHandleOwnedBy(QObject* owner, HandleKind kind, std::shared_ptr<void> object) {
    if (owner == nullptr || !object)
        return 0;
    const std::int32_t handle = handleTable().addWeak(kind, object);
    if (handle != 0)
        new HandleHolder(owner, std::move(object));
    return handle;
}

} // namespace calivox
