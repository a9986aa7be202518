// The factories of the creatable classes.
#include <support-library/server/class_registration.h>

#include <support-library/controls/header_ctrl.h>
#include <support-library/controls/stretch_ctrls.h>
#include <support-library/controls/ui/img_list.h>
#include <support-library/controls/ui/popup_menu.h>
#include <support-library/controls/ui/qt_header_host.h>
#include <support-library/controls/ui/qt_scroll_bars.h>
#include <support-library/controls/ui/screen_twips.h>
#include <support-library/controls/ui/tool_tip.h>
#include <support-library/interface/calivox_classes.h>
#include <support-library/object-store/obj_admin.h>
#include <support-library/object-store/obj_db.h>
#include <support-library/utilities/bit_array.h>
#include <support-library/utilities/coll.h>
#include <support-library/utilities/stop_watch.h>
#include <support-library/windows/isubclass.h>
#include <support-library/windows/memory.h>
#include <support-library/windows/timer.h>
#include <support-library/windows/ui/gsubclass.h>
#include <support-library/windows/ui/keyboard_hook_filter.h>
#include <support-library/windows/ui/qt_timer_service.h>
#include <support-library/windows/ui/wnd.h>

#include <memory>

namespace calivox {

namespace {

// Each object made by a factory holds a copy until it ends.
std::shared_ptr<int>& liveToken() {
    // Made at the first call and kept from then on. Its use count is this one reference plus one
    // for each object holding a copy.
    static auto token = std::make_shared<int>(0);
    return token;
}

template <class T>
platform::ClassFactory factoryOf() {
    return []() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
        platform::ComPtr<T> object = platform::makeCom<T>();
        // The copy is what makes the object count in liveObjectCount. Without it DllCanUnloadNow
        // could answer S_OK while the object still lives.
        object->holdUntilDestroyed(liveToken());
        return platform::ComPtr<platform::IUnknown>(object);
    };
}

// Timers tick on Qt timers of the creating thread.
platform::ClassFactory timerFactory() {
    return []() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
        // Runs when a timer is created, not when the class is registered, and before the object
        // exists.
        useQtTimers();
        // The first pair of parentheses gets the plain factory and the second runs it, so the
        // timer also takes its copy of the token.
        return factoryOf<cTimer>()();
    };
}

// The bars are Qt's bars of the process's widgets.
platform::ClassFactory scrollBarsFactory() {
    return []() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
        useQtScrollBars();
        return factoryOf<cScrollBars>()();
    };
}

// Forms fit the primary screen.
platform::ClassFactory stretchFactory() {
    return []() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
        useScreenInTwips();
        return factoryOf<cStretchCtrls>()();
    };
}

// Header controls make their windows as Qt header views.
platform::ClassFactory headerFactory() {
    return []() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
        // factoryOf passes no constructor arguments, so this object is made here with its host and
        // has to take the token itself on the next line.
        platform::ComPtr<cHeaderCtrl> object = platform::makeCom<cHeaderCtrl>(qtHeaderHost());
        object->holdUntilDestroyed(liveToken());
        return platform::ComPtr<platform::IUnknown>(object);
    };
}

// Popup menus take their shortcuts through the keyboard hook of Qt's events.
platform::ClassFactory popupMenuFactory() {
    return []() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
        useQtKeyboardHook();
        return factoryOf<cPopupMenu>()();
    };
}

// Pairs a class's identity with a function that returns its factory. That function is called at
// registration; the factory it returns makes the objects later.
struct Served {
    const ClassIdentity& identity;
    platform::ClassFactory (*factory)();
};

// Classes that need a Qt service or a host name their own factory function, and the others use
// factoryOf directly.
const Served kFactories[] = {
    {classes::cColl, &factoryOf<cColl>},
    {classes::cBitArray, &factoryOf<cBitArray>},
    {classes::cStopWatch, &factoryOf<cStopWatch>},
    {classes::cObjDB, &factoryOf<cObjDB>},
    {classes::cObjAdmin, &factoryOf<cObjAdmin>},
    {classes::cMemory, &factoryOf<cMemory>},
    {classes::gSubclass, &factoryOf<gSubclass>},
    {classes::iSubclass, &factoryOf<iSubclass>},
    {classes::cTimer, &timerFactory},
    {classes::cImgList, &factoryOf<cImgList>},
    {classes::cToolTip, &factoryOf<cToolTip>},
    {classes::cWnd, &factoryOf<cWnd>},
    {classes::cStretchCtrls, &stretchFactory},
    {classes::cHeaderCtrl, &headerFactory},
    {classes::cPopupMenu, &popupMenuFactory},
    {classes::cScrollBars, &scrollBarsFactory},
};
// Compares the two counts, so a new class needs its row above and its entry in kServedClasses
// together.
static_assert(std::size(kFactories) == kServedClasses.size(), "every served class has a factory");

} // namespace

// Stops at the first class that fails and returns its status. Classes added before it stay
// registered, and a later call passes over them and goes on.
platform::Status registerClasses(platform::ClassRegistry& registry) {
    for (const Served& served : kFactories) {
        // The ProgID decides, so a registration already present under it is left as it is.
        if (registry.classIdOf(served.identity.progId))
            continue;
        if (auto added =
                registry.registerClass(served.identity.progId, served.identity.classId,
                                       platform::Instancing::MultipleUse, served.factory());
            !added)
            return added;
    }
    return {};
}

std::int64_t liveObjectCount() {
    // One reference belongs to the static token itself: with three live objects the use count is 4
    // and the answer 3.
    return liveToken().use_count() - 1;
}

} // namespace calivox
