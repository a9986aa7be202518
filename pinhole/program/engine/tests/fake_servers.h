// An in-process stand-in of both servers' object trees for the engine's tests: every object is a
// FakeObject that keeps its properties, answers its methods, counts its calls and can be told to
// fail a member; FakeInstrument builds the data server's root, recording and tracks and the
// hardware control program's tree from a short description.
#pragma once

#include <pinhole/program/engine/server_binding.h>

#include <pinhole/shared/mavik_faces.h>
#include <pinhole/shared/ostra_faces.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace irisett::test_support {

class FakeObject : public platform::IDispatch {
public:
    using Method = std::function<platform::Variant(std::span<platform::Variant> args)>;

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;

    platform::Variant Get(const platform::MemberInfo& row) const;
    void Set(const platform::MemberInfo& row, platform::Variant value) { props[row.id] = value; }
    void On(const platform::MemberInfo& row, Method method) { methods[row.id] = std::move(method); }
    // The member fails with the code (DISP_E_EXCEPTION: the member raised it).
    void Fail(const platform::MemberInfo& row, platform::HResult code) { failing[row.id] = code; }
    int Calls(const platform::MemberInfo& row, platform::InvokeKind kind) const;
    int Puts(const platform::MemberInfo& row) const {
        return Calls(row, platform::InvokeKind::PropertyPut);
    }

    // Sees every call before it is answered (for the benchmark's replay); none by default.
    using Observer = std::function<void(FakeObject&, platform::DispId, platform::InvokeKind,
                                        std::span<platform::Variant>)>;
    static Observer& observer();

    std::string name;
    std::map<platform::DispId, platform::Variant> props;
    std::map<platform::DispId, Method> methods;
    std::map<platform::DispId, platform::HResult> failing;
    std::vector<std::pair<platform::DispId, platform::InvokeKind>> calls;
};

using FakePtr = platform::ComPtr<FakeObject>;

// A collection of the acquisition tree: Count, Item (by position), AddNew, Remove.
class FakeCollection {
public:
    explicit FakeCollection(std::function<FakePtr()> make);
    FakePtr object;
    std::vector<FakePtr> items;
};

struct FakeLaser {
    std::int32_t wavelength;
    std::string laser; // the hardware's laser name
    std::string status = "ok";
};

struct FakeSpec {
    std::int32_t channels = 4;
    std::string scanUnit = "KYR Scan Head";
    std::string stand = "Brevanto";
    std::vector<bool> tracksAcquiring{true, false};
    std::vector<FakeLaser> lines{{488, "Argon"}, {514, "Argon"}, {543, "HeNe1"}, {633, "HeNe2"}};
    bool nt3Wheel = false; // the model instrument has none
    bool lamps = true;
    bool shutters = true;
    bool tenfold = true;
    std::string objectiveStatus = "ok";
    std::string focusStatus = "ok";
};

// The objects of one instrument; members by name for the tests to look at and to turn.
class FakeInstrument {
public:
    explicit FakeInstrument(const FakeSpec& spec = FakeSpec());

    FakePtr ostra, recording, backup, mavik, hardware, systemInfo, laserLines, focus, revolver;
    FakePtr focusCollection, shutters, mirror, lamps, lamp, revolvers;
    std::unique_ptr<FakeCollection> tracks;
    std::map<std::string, FakePtr> devices;  // "Pmt1", "PH2", "EF1", "HT", ...
    std::map<std::string, FakePtr> families; // "detectors", "pinholes", ...
    std::map<std::string, FakePtr> lasers;   // by hardware name

    // The track collections of a track (detection, data, illumination, beam splitters).
    FakeCollection& Collection(const FakeObject& track, const platform::MemberInfo& row);

private:
    FakePtr MakeTrack(bool acquiring);
    FakePtr Family(const std::string& key, const platform::MemberInfo& count,
                   const platform::MemberInfo& exists, const platform::MemberInfo& item,
                   const std::vector<std::string>& names,
                   const std::function<void(FakeObject&, const std::string&)>& fill);
    std::map<const FakeObject*, std::map<platform::DispId, std::unique_ptr<FakeCollection>>>
        m_collections;
};

// "Ostra.Document" registered with a class id; a running instance when one is set; CreateObject
// answers the instrument's root and counts.
class FakeBinding : public IServerBinding {
public:
    std::optional<std::string> ClassIdOf(std::string_view) override { return classId; }
    platform::ComPtr<platform::IDispatch> RunningObject(std::string_view) override {
        return running;
    }
    platform::Expected<platform::ComPtr<platform::IDispatch>>
    CreateObject(std::string_view) override {
        ++created;
        return created_object;
    }

    std::optional<std::string> classId = std::string("{4D7EC780-DA4C-11CF-9F80-000092902EE9}");
    platform::ComPtr<platform::IDispatch> running;
    platform::ComPtr<platform::IDispatch> created_object;
    int created = 0;
};

} // namespace irisett::test_support
