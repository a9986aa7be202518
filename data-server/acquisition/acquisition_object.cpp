// The acquisition-parameter object base: owner chain, tree lock, finding the scan controller.
#include <data-server/acquisition/acquisition_object.h>

#include <data-server/acquisition/acquisition_collection.h>

#include <platform/automation/dispatch_client.h>

#include <strings.h>

#include <functional>

namespace ostra {

CTreeLock::CTreeLock(TreeLockTarget target) : m_section(target.section) {
    // Keep the root (and so its critical section) alive while the lock is held; a root that is
    // being destroyed is not revived.
    if (target.root && target.root->tryAddRef())
        m_root = platform::ComPtr<COleAndDatabaseCommandTarget>::adopt(target.root);
    if (m_section)
        m_section->lock();
}

CTreeLock::~CTreeLock() {
    if (m_section)
        m_section->unlock();
}

namespace {

bool LocksFirst(const TreeLockTarget& a, const TreeLockTarget& b) {
    return !std::less<>()(b.section, a.section);
}

} // namespace

CTreeLockPair::CTreeLockPair(TreeLockTarget a, TreeLockTarget b)
    : m_first(LocksFirst(a, b) ? a : b), m_second(LocksFirst(a, b) ? b : a) {}

bool COleAndDatabaseCommandTarget::IsNamed(const char*) const {
    return false;
}

bool COleAndDatabaseCommandTarget::LoadFromDatabase(bool&, CDaoRecordAccess*, std::uint32_t,
                                                    std::int32_t) {
    return false;
}

bool COleAndDatabaseCommandTarget::SaveToDatabase(CDaoRecordAccess*, std::uint32_t, std::int32_t) {
    return false;
}

CMavikScanControllerDriver
COleAndDatabaseCommandTarget::GetScanController(ScanObjectAddress& address) {
    return m_owner ? m_owner->GetScanController(address, this) : CMavikScanControllerDriver();
}

bool COleAndDatabaseCommandTarget::IsHardwareScanning() {
    ScanObjectAddress address;
    const CMavikScanControllerDriver driver = GetScanController(address);
    if (!driver)
        return false;
    return CallScanController(driver, IScanController::IsScanning, {}).toI2().valueOr(0) != 0;
}

TreeLockTarget COleAndDatabaseCommandTarget::GetTreeLockTarget() {
    return m_owner ? m_owner->GetTreeLockTarget() : TreeLockTarget{};
}

void COleAndDatabaseCommandTarget::Lock() {
    if (auto target = GetTreeLockTarget(); target.section)
        target.section->lock();
}

void COleAndDatabaseCommandTarget::Unlock() {
    if (auto target = GetTreeLockTarget(); target.section)
        target.section->unlock();
}

platform::Expected<platform::DispId>
COleAndDatabaseCommandTarget::GetIDsOfNames(std::string_view name) {
    return MemberTable().idOfName(name);
}

platform::Status COleAndDatabaseCommandTarget::Invoke(platform::DispId id,
                                                      platform::InvokeKind kind,
                                                      std::span<platform::Variant> args,
                                                      platform::Variant* result) {
    return MemberTable().invoke(*this, id, kind, args, result);
}

bool NameMatches(const char* own, const char* name) {
    return own && *own && name && ::strcasecmp(own, name) == 0;
}

void ThrowScanControllerError(const platform::Error& error) {
    throw platform::DispatchException(error.code, "Scan controller: " + error.message);
}

platform::Variant CallScanController(const CMavikScanControllerDriver& driver,
                                     const platform::MemberInfo& row,
                                     std::vector<platform::Variant> args) {
    auto answer = platform::invokeDispatch(driver.GetDispatch().get(), row.id,
                                           platform::InvokeKind::Method, std::move(args));
    if (!answer)
        ThrowScanControllerError(answer.error());
    return std::move(*answer);
}

} // namespace ostra
