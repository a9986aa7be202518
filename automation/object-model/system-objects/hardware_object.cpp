// The members of the Hardware object: each names its device class in kMavikObjectClasses.
#include <automation/object-model/system-objects/hardware_object.h>

#include <automation/interface/mavik_object_classes.h>
#include <automation/object-model/connections/kyr_mavik.h>
#include <automation/object-model/hardware-objects/mavik_object_factory.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>

#include <algorithm>
#include <vector>

namespace kyr7vba {

namespace {

// The member at `Row` hands out the class whose table row names that member.
template <const platform::MemberInfo& Row>
platform::DispatchEntry HandOutEntry() {
    constexpr auto cls =
        std::find_if(kMavikObjectClasses.begin(), kMavikObjectClasses.end(),
                     [](const MavikObjectClass& c) { return c.hardwareMemberId == Row.id; });
    static_assert(cls != kMavikObjectClasses.end(), "every member hands out a device class");
    return platform::bind<Row>([](Hardware& self) { return self.HandOut(cls->className); });
}

} // namespace

bool Hardware::SetRoot(std::shared_ptr<const IRootServices> root) {
    if (!root)
        return false;
    m_root = std::move(root);
    SetBound(true);
    return true;
}

platform::ComPtr<platform::IDispatch> Hardware::HandOut(std::string_view className) const {
    // The tree is looked up at each call: a login after this object was made binds a new one.
    static const CDispatchDriver<HardwareFace> kNoTree;
    auto object =
        CreateMavikObject(className, m_root ? m_root->HardwareLink().Hardware() : kNoTree);
    // The scan control checks track indexes against the recording current at each call.
    if (auto* scan = dynamic_cast<MavikScancontrol*>(object.get()); scan != nullptr && m_root)
        scan->SetTrackCount([root = m_root] { return root->CurrentTrackCount(); });
    return object;
}

const platform::DispatchMap& Hardware::dispatchMap() {
    using I = IKyr7Hardware;
    static const platform::DispatchMap map(
        "IKyr7Hardware", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            HandOutEntry<I::MavikFilterSets>(),  HandOutEntry<I::MavikObjectiveRevolver>(),
            HandOutEntry<I::MavikAmplifiers>(),  HandOutEntry<I::MavikPinholes>(),
            HandOutEntry<I::MavikScancontrol>(), HandOutEntry<I::MavikFocus>(),
            HandOutEntry<I::MavikCollimators>(), HandOutEntry<I::MavikLamps>(),
            HandOutEntry<I::MavikLasers>(),      HandOutEntry<I::MavikPmts>(),
            HandOutEntry<I::MavikServos>(),      HandOutEntry<I::MavikShutters>(),
            HandOutEntry<I::MavikStages>(),      HandOutEntry<I::MavikIntegrators>(),
            HandOutEntry<I::MavikLaserLines>(),  HandOutEntry<I::MavikTriggers>(),
            HandOutEntry<I::MavikZdr>(),         HandOutEntry<I::AomDrv>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
