// A fake automation server for the shell's tests: the entry object "Kyr7Vba.Application",
// registered while the fake lives, with its root, Tools (whose registry is a map), Info,
// Constants, Options, Hardware with one proxy per hardware member, the hardware document and
// the list of recently used databases. Every object answers from its table of values, keeps
// what is written, can be told to raise on a member, and logs its calls in one shared log. A
// recorder of what the shell shows comes with it (shell_doubles.h).
#pragma once

#include <user-interface/shell/tests/shell_doubles.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_options_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <platform/automation/class_registry.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kyr710::test_support {

using kyr7vba::test_support::FakeServerObject;
using platform::ComPtr;
using platform::DispId;
using platform::Variant;

// The entry object: a fake with the connection point of the server's events.
class FakeEntry : public FakeServerObject, public kyr7vba::IKyr7ApplicationEventSource {
public:
    using FakeServerObject::FakeServerObject;
    std::uint32_t Advise(ComPtr<platform::IDispatch> sink) override {
        sinks[++m_lastCookie] = std::move(sink);
        return m_lastCookie;
    }
    bool Unadvise(std::uint32_t cookie) override { return sinks.erase(cookie) != 0; }
    std::map<std::uint32_t, ComPtr<platform::IDispatch>> sinks;

private:
    std::uint32_t m_lastCookie = 0;
};

// The root: logged in by Login (when its value says so), out by Logout (likewise); InitDone
// turns true on a given poll.
class FakeRoot : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    bool loggedIn = false;
    int initDoneOnPoll = 1; // 0: never
    int initDonePolls = 0;
    // How Logout fails: it raises with the login kept or ended, or the server goes with it.
    enum class LogoutFault { None, RaisesLoggedIn, RaisesLoggedOut, ServerGone };
    LogoutFault logoutFault = LogoutFault::None;
    bool gone = false;

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        using I = kyr7vba::IKyr7;
        if (id == I::Logout.id && logoutFault != LogoutFault::None) {
            gone = logoutFault == LogoutFault::ServerGone;
            loggedIn = logoutFault == LogoutFault::RaisesLoggedIn;
        }
        if (gone)
            return platform::automationError(platform::RPC_E_DISCONNECTED, "the server is gone");
        if (id == I::Logout.id && logoutFault != LogoutFault::None)
            return platform::automationError(platform::DISP_E_EXCEPTION, "Logout failed");
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr)
            return status;
        if (id == I::InitDone.id) {
            ++initDonePolls;
            *result = Variant(initDoneOnPoll != 0 && initDonePolls >= initDoneOnPoll);
        } else if (id == I::IsLoggedIn.id) {
            *result = Variant(loggedIn);
        } else if (id == I::Login.id && result->toBool().valueOr(false)) {
            loggedIn = true;
        } else if (id == I::Logout.id && result->toBool().valueOr(false)) {
            loggedIn = false;
        }
        return status;
    }
};

// Tools with its registry: keys and their REG_DWORD values in maps.
class FakeTools : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    std::set<std::string> keys;
    std::map<std::pair<std::string, std::string>, std::int32_t> longs;

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        using T = kyr7vba::IKyr7Tools;
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status)
            return status;
        auto text = [&](std::size_t i) { return args[i].deref().toString().valueOr(""); };
        Variant answer;
        if (id == T::RegExistKey.id) {
            answer = Variant(std::int32_t{keys.count(text(0)) != 0 ? 1 : 0});
        } else if (id == T::RegCreateKey.id) {
            keys.insert(text(0));
            answer = Variant(std::int32_t{1});
        } else if (id == T::GetDisplayKey.id) {
            answer = Variant("UI\\Display");
        } else if (id == T::GetSettingKey.id) {
            answer = Variant("UI\\Settings");
        } else if (id == T::RegLongValue.id && kind == platform::InvokeKind::PropertyPut) {
            longs[{text(0), text(1)}] = args[2].deref().toI4().valueOr(-1);
            return status;
        } else if (id == T::RegLongValue.id) {
            const auto it = longs.find({text(0), text(1)});
            answer = Variant(it == longs.end() ? std::int32_t{0} : it->second);
        } else if (id == T::MakeScanModeName.id || id == T::MakeSpecialScanModeName.id) {
            static const char* const kModes[] = {"Point", "Line",  "LineSelect",
                                                 "Plane", "Stack", "ZScan"};
            static const char* const kSpecial[] = {"NoSpecialMode", "FocusStep", "OnTheFly",
                                                   "ZScanner", "ZScanner"};
            const std::int32_t mode = args[0].deref().toI4().valueOr(-1);
            const bool special = id == T::MakeSpecialScanModeName.id;
            const std::int32_t count = special ? 5 : 6;
            answer = Variant(mode < 0 || mode >= count ? ""
                             : special                 ? kSpecial[mode]
                                                       : kModes[mode]);
        } else if (id == T::ConvertSeconds.id) {
            // Whole hours, minutes, seconds, milliseconds and tenths of a millisecond.
            const auto tenths = static_cast<std::int64_t>(
                std::abs(args[0].deref().toR8().valueOr(0)) * 10000 + 1e-6);
            const std::int64_t fields[] = {tenths / 36000000, tenths / 600000 % 60,
                                           tenths / 10000 % 60, tenths / 10 % 1000, tenths % 10};
            for (std::size_t i = 0; i < 5 && i + 1 < args.size(); ++i)
                args[i + 1].deref() = Variant(static_cast<std::int16_t>(fields[i]));
            return status;
        } else {
            return status;
        }
        if (result != nullptr)
            *result = std::move(answer);
        return status;
    }
};

// The list of recently used databases.
class FakeMruList : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    std::vector<std::string> names;

    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        if (!status || result == nullptr)
            return status;
        if (id == 1)
            *result = Variant(static_cast<std::int32_t>(names.size()));
        else if (id == 2 && !args.empty())
            *result =
                Variant(names.at(static_cast<std::size_t>(args[0].deref().toI4().valueOr(-1))));
        return status;
    }
};

// The hardware document: its hardware tree is reached by the member's name.
class FakeMavikDocument : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    static constexpr DispId kHardwareObjects = 3; // pHardwareObjects
    platform::Expected<DispId> GetIDsOfNames(std::string_view name) override {
        if (name == "pHardwareObjects")
            return kHardwareObjects;
        return FakeServerObject::GetIDsOfNames(name);
    }
};

// An object whose members are called by name: each name it is asked for gets a DISPID from 1000
// on, in the order asked, so that the log's calls read back as names.
class FakeByName : public FakeServerObject {
public:
    using FakeServerObject::FakeServerObject;
    static constexpr DispId kFirst = 1000;
    platform::Expected<DispId> GetIDsOfNames(std::string_view name) override {
        const auto known = std::find(names.begin(), names.end(), name);
        if (known != names.end())
            return kFirst + static_cast<DispId>(known - names.begin());
        names.emplace_back(name);
        return kFirst + static_cast<DispId>(names.size() - 1);
    }
    // The names called, in order.
    std::vector<std::string> Called() const {
        std::vector<std::string> called;
        for (const auto& call : callsTo())
            called.push_back(names.at(static_cast<std::size_t>(call.id - kFirst)));
        return called;
    }
    std::vector<std::string> names;
};

class FakeKyr7 {
public:
    using Log = FakeServerObject::Log;
    // A scanning system on an upright stand, logged out, whose members all succeed.
    FakeKyr7() {
        s_current = this;
        using A = kyr7vba::IKyr7Application;
        using I = kyr7vba::IKyr7;
        using In = kyr7vba::IKyr7Info;
        using T = kyr7vba::IKyr7Tools;
        app->values[A::Kyr7.id] = Variant(ComPtr<platform::IDispatch>(root));
        root->values[I::Initialize.id] = Variant(true);
        root->values[I::Login.id] = Variant(true);
        root->values[I::Logout.id] = Variant(true);
        root->values[I::UnInitialize.id] = Variant(true);
        root->values[I::Tools.id] = Variant(ComPtr<platform::IDispatch>(tools));
        root->values[I::Info.id] = Variant(ComPtr<platform::IDispatch>(info));
        root->values[I::Constants.id] = Variant(ComPtr<platform::IDispatch>(constants));
        root->values[I::Options.id] = Variant(ComPtr<platform::IDispatch>(options));
        root->values[I::Hardware.id] = Variant(ComPtr<platform::IDispatch>(hardware));
        root->values[I::ExternalMavikObject.id] = Variant(ComPtr<platform::IDispatch>(mavik));
        root->values[I::OstraRecording.id] = Variant(ComPtr<platform::IDispatch>(recording));
        root->values[I::MruDatabases.id] = Variant(ComPtr<platform::IDispatch>(mru));
        root->values[I::IsStatusDialogVisible.id] = Variant(false);
        root->values[I::CloseAllImageWindows.id] = Variant(true);
        root->values[I::ExternalOstraObject.id] = Variant(ComPtr<platform::IDispatch>(ostra));
        info->values[In::IsKYR.id] = Variant(true);
        info->values[In::IsFCS.id] = Variant(false);
        info->values[In::IsVeltan.id] = Variant(false);
        info->values[In::IsVeltanLaserModule.id] = Variant(false);
        info->values[In::IsFS.id] = Variant(false);
        info->values[In::StandType.id] = Variant("Brev");
        info->values[In::StandSubType.id] = Variant("Invented Upright");
        info->values[In::SystemVersion.id] = Variant("KYR710");
        info->values[In::GetTubusSliderState.id] = Variant(std::int32_t{0});
        info->values[In::NumberOfPmtsInSystem.id] = Variant(true);
        info->outputs[In::NumberOfPmtsInSystem.id] = {
            Variant(std::int32_t{3}), Variant(std::int32_t{1}), Variant(std::int32_t{1})};
        // No splash: its pauses are not the tests'.
        options->values[kyr7vba::IKyr7Options::StartupDontShowLogo.id] = Variant(true);
        constants->values[kyr7vba::IKyr7Constants::StandBrev.id] = Variant("Brev");
        constants->values[kyr7vba::IKyr7Constants::StandTall.id] = Variant("Tall");
        tools->values[T::WaitForScanEnd.id] = Variant(true);
        for (const platform::MemberInfo* row : kyr7vba::IKyr7Hardware::kRows) {
            if (row->result != platform::VarType::Dispatch)
                continue;
            auto proxy = platform::makeCom<FakeServerObject>(log, row->name);
            hardware->values[row->id] = Variant(ComPtr<platform::IDispatch>(proxy));
            proxies[row->id] = proxy;
        }
        mavik->values[FakeMavikDocument::kHardwareObjects] =
            Variant(ComPtr<platform::IDispatch>(hardwareTree));
        Serve();
    }
    // The fake made before this one serves again.
    ~FakeKyr7() {
        // The log keeps the objects passed as arguments, and every object keeps the log.
        log->clear();
        Unregister();
        s_current = m_previous;
        if (m_previous != nullptr)
            m_previous->Serve();
    }
    FakeKyr7(const FakeKyr7&) = delete;
    FakeKyr7& operator=(const FakeKyr7&) = delete;

    // Serves nothing: creating the entry object fails.
    void Unregister() {
        (void)platform::classRegistry().revokeClass(kyr7vba::kKyr7ApplicationProgId);
    }
    // "Kyr7Vba.Application" gives this fake's entry object; the fake made last serves.
    void Serve() {
        Unregister();
        (void)platform::classRegistry().registerClass(
            kyr7vba::kKyr7ApplicationProgId, kyr7vba::kKyr7ApplicationClassId,
            platform::Instancing::MultipleUse,
            [entry = app]() -> platform::Expected<ComPtr<platform::IUnknown>> {
                return ComPtr<platform::IUnknown>(entry);
            });
    }
    // The proxy fetched by a member of IKyr7Hardware.
    FakeServerObject& Proxy(const platform::MemberInfo& member) { return *proxies.at(member.id); }

    // Calls of `member` to `object`, with their arguments.
    std::vector<FakeServerObject::Call> CallsTo(const FakeServerObject& object, DispId id) const {
        std::vector<FakeServerObject::Call> calls;
        for (const auto& call : *log)
            if (call.object == &object && call.id == id)
                calls.push_back(call);
        return calls;
    }

    std::shared_ptr<Log> log = std::make_shared<Log>();
    ComPtr<FakeEntry> app = platform::makeCom<FakeEntry>(log, "Kyr7Vba.Application");
    ComPtr<FakeRoot> root = platform::makeCom<FakeRoot>(log, "IKyr7");
    ComPtr<FakeTools> tools = platform::makeCom<FakeTools>(log, "IKyr7Tools");
    ComPtr<FakeServerObject> info = platform::makeCom<FakeServerObject>(log, "IKyr7Info");
    ComPtr<FakeServerObject> constants = platform::makeCom<FakeServerObject>(log, "IKyr7Constants");
    ComPtr<FakeServerObject> options = platform::makeCom<FakeServerObject>(log, "IKyr7Options");
    ComPtr<FakeServerObject> hardware = platform::makeCom<FakeServerObject>(log, "IKyr7Hardware");
    ComPtr<FakeServerObject> recording =
        platform::makeCom<FakeServerObject>(log, "IOstraRecording");
    ComPtr<FakeMruList> mru = platform::makeCom<FakeMruList>(log, "IOstraMruList");
    ComPtr<FakeMavikDocument> mavik = platform::makeCom<FakeMavikDocument>(log, "IMavik");
    ComPtr<FakeServerObject> hardwareTree = platform::makeCom<FakeServerObject>(log, "IHardware");
    // The data server's root object and the correlation module, both called by name.
    ComPtr<FakeByName> ostra = platform::makeCom<FakeByName>(log, "IOstra");
    ComPtr<FakeByName> fcs = platform::makeCom<FakeByName>(log, "FcsDoc");
    std::map<DispId, ComPtr<FakeServerObject>> proxies;

private:
    static inline FakeKyr7* s_current = nullptr;
    FakeKyr7* m_previous = s_current;
};

} // namespace kyr710::test_support
