// An in-process stand-in for the hardware control program as a session sees it: a document
// with a boot mode and a registered event handler, a hardware tree with system information, a
// scan controller and a correlation controller. Every call a session makes is recorded.
#pragma once

#include <data-server/hardware/mavik_faces.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_map.h>

#include <string>
#include <vector>

namespace ostra::test_support {

using platform::ComPtr;
using platform::IDispatch;

// Answers come straight from the public fields at the time of each call, so a test can change a
// field after the session has connected and the next query sees it.
class FakeSystemInfo : public platform::DispatchObject<FakeSystemInfo> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using S = mavik::ISystemInfo;
        using F = FakeSystemInfo;
        // Built once, on the first call, and shared by all objects of the class. The lambdas
        // therefore capture nothing and take the object they act on as their argument; state kept
        // in a lambda would leak from one test to the next.
        static const platform::DispatchMap map(
            "ISystemInfo", {platform::bind<S::bIsFCS>([](F& f) { return f.fcs; }),
                            platform::bind<S::bIsKYR>([](F& f) { return f.kyr; }),
                            platform::bind<S::bIsTall>([](F& f) { return f.tall; }),
                            platform::bind<S::bIsSidePort>([](F& f) { return f.sidePort; })});
        return map;
    }
    std::int16_t fcs = 0;
    std::int16_t kyr = 1;
    std::int16_t tall = 0;
    std::int16_t sidePort = 0;
};

// Works from one flag and one list: `scanning` is what the session is told, and `calls` holds the
// commands in the order they came. Asking IsScanning leaves no entry, so polling does not clutter
// the list.
class FakeScanController : public platform::DispatchObject<FakeScanController> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using C = IScanController;
        using F = FakeScanController;
        static const platform::DispatchMap map(
            "IScanController",
            {platform::bind<C::IsScanning>([](F& f) { return std::int16_t(f.scanning ? 1 : 0); }),
             platform::bind<C::Halt>([](F& f) {
                 // The scan ends within the call itself, so the very next IsScanning answers 0 and
                 // a wait for the end finishes at its first poll.
                 f.scanning = false;
                 f.calls.push_back("Halt");
             }),
             platform::bind<C::RebootDsp>([](F& f) {
                 // Only recorded: the answer is a fixed 0 and `scanning` keeps its value.
                 f.calls.push_back("RebootDsp");
                 return std::int16_t{0};
             }),
             platform::bind<C::UseIntervalInstedOfDelay>([](F& f, std::int16_t interval) {
                 // The argument is part of the entry, so an interval of 1 gives
                 // "UseIntervalInstedOfDelay 1". Expected texts must use the member's spelling
                 // exactly as it stands here.
                 f.calls.push_back("UseIntervalInstedOfDelay " + std::to_string(interval));
             })});
        return map;
    }
    bool scanning = false;
    std::vector<std::string> calls;
};

// StopMeasure clears `running` without an entry in `calls`; a test sees the stop by the flag
// alone. Only focus moves are listed.
class FakeFcsController : public platform::DispatchObject<FakeFcsController> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using C = IFcsController;
        using F = FakeFcsController;
        static const platform::DispatchMap map(
            "IFcsController",
            {platform::bind<C::IsMeasureRunning>([](F& f) { return std::int16_t(f.running); }),
             platform::bind<C::StopMeasure>([](F& f) { f.running = 0; }),
             platform::bind<C::IsFocusInitialized>([](F& f) { return f.focusInitialized; }),
             platform::bind<C::MoveFocusToPosition>([](F& f, double z) {
                 // std::to_string writes a double with six decimals, so a move to 1.5 is kept as
                 // "MoveFocusToPosition 1.500000". Expected texts need the same form.
                 f.calls.push_back("MoveFocusToPosition " + std::to_string(z));
                 return std::int16_t{1};
             })});
        return map;
    }
    std::int16_t running = 0;
    std::int16_t focusInitialized = 1;
    std::vector<std::string> calls;
};

// Hands out the same three objects at every query. A test can therefore set them up before the
// session asks and read their `calls` afterwards through the typed pointers below.
class FakeHardware : public platform::DispatchObject<FakeHardware> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using H = mavik::IHardware;
        using F = FakeHardware;
        static const platform::DispatchMap map(
            "IHardware",
            {platform::bind<H::pSystemInfo>([](F& f) { return ComPtr<IDispatch>(f.info); }),
             platform::bind<H::pScanController>(
                 [](F& f) { return ComPtr<IDispatch>(f.scanController); }),
             platform::bind<H::pFcsController>(
                 [](F& f) { return ComPtr<IDispatch>(f.fcsController); })});
        return map;
    }
    ComPtr<FakeSystemInfo> info = platform::makeCom<FakeSystemInfo>();
    ComPtr<FakeScanController> scanController = platform::makeCom<FakeScanController>();
    ComPtr<FakeFcsController> fcsController = platform::makeCom<FakeFcsController>();
};

// bBootAll sets the mode it was asked for (or fails when told to); every boot call is kept.
class FakeMavik : public platform::DispatchObject<FakeMavik> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using M = mavik::IMavik;
        using F = FakeMavik;
        static const platform::DispatchMap map(
            "IMavik", {platform::bind<M::strMavikVersion>([](F&) { return std::string("9.8.7"); }),
                       platform::bind<M::pHardwareObjects>([](F& f) {
                           // The hardware tree is reachable only while a boot mode other than 0 is
                           // set. The object itself lives on through mode 0, so its fields and
                           // recorded calls survive a shutdown and a new boot.
                           return f.mode != 0 ? ComPtr<IDispatch>(f.hardware) : nullptr;
                       }),
                       platform::bind<M::bBootAll>([](F& f, std::int32_t mode) {
                           // Recorded before the failure check, so refused boots are in the list
                           // too.
                           f.boots.push_back(mode);
                           // Mode 0 succeeds even with `failBoot` set. A refused boot leaves the
                           // mode alone: in mode 1 with `failBoot`, asking for 2 adds 2 to
                           // `boots`, answers 0 and stays in mode 1.
                           if (mode != 0 && f.failBoot)
                               return std::int16_t{0};
                           f.mode = mode;
                           return std::int16_t{1};
                       }),
                       platform::bind<M::lBootMode>([](F& f) { return f.mode; }),
                       platform::bind<M::bOleSetEventHandler>([](F& f, ComPtr<IDispatch> sink) {
                           // The field is tested in the next line, not the parameter, which is
                           // empty after the move. A null handler replaces an earlier one and
                           // answers 0.
                           f.sink = std::move(sink);
                           return std::int16_t(f.sink ? 1 : 0);
                       }),
                       platform::bind<M::OleReleaseEventHandler>([](F& f) { f.sink.reset(); })});
        return map;
    }
    // The hardware event call (code, object name, value, data) on the registered handler.
    platform::Status Fire(std::int32_t code, const std::string& name, std::int32_t value,
                          platform::Variant data = {}) {
        // As the program's event sink does: the handler is held for the length of the call.
        const ComPtr<IDispatch> target = sink;
        // The handler may release itself during this call, which resets `sink`; the local
        // reference keeps the object alive until the call returns.
        return platform::call<mavik::IHardwareEventSink::OnHardwareEvent>(target, code, name, value,
                                                                          std::move(data));
    }

    std::int32_t mode = 0;
    bool failBoot = false;
    std::vector<std::int32_t> boots;
    // An owning reference: a registered handler stays alive until it is released, replaced or this
    // object goes.
    ComPtr<IDispatch> sink;
    ComPtr<FakeHardware> hardware = platform::makeCom<FakeHardware>();
};

} // namespace ostra::test_support
