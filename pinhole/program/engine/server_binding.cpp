// The process's way to the data server.
#include <pinhole/program/engine/server_binding.h>

#include <pinhole/shared/x_reg.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/running_object_table.h>

namespace irisett {

namespace {

// Answers IServerBinding from this process's own services: the registry store gives the class
// identifier for a ProgID, and that identifier then selects a running object or a newly created
// one. It keeps no state between calls, so one shared object serves all callers.
class ProcessBinding : public IServerBinding {
public:
    std::optional<std::string> ClassIdOf(std::string_view progId) override {
        pinhole::xReg reg;
        std::string classId;
        const std::string key = std::string(progId) + "\\CLSID";
        // The steps run in this order and stop at the first failure; an empty value counts as a
        // failure too.
        if (!reg.Connect(pinhole::RootKey::ClassesRoot) ||
            !reg.OpenKey(key.c_str(), pinhole::KEY_READ) || !reg.ReadString("", classId) ||
            classId.empty())
            return std::nullopt;
        return classId;
    }
    platform::ComPtr<platform::IDispatch> RunningObject(std::string_view classId) override {
        auto running = platform::getActiveObject(classId, platform::runningObjectTable(),
                                                 platform::classRegistry());
        // A failed lookup becomes null, so callers can't tell it from a class with no running
        // instance.
        return running ? std::move(*running) : nullptr;
    }
    platform::Expected<platform::ComPtr<platform::IDispatch>>
    CreateObject(std::string_view classId) override {
        return platform::classRegistry().createObject(classId);
    }
};

} // namespace

IServerBinding& ProcessServerBinding() {
    static ProcessBinding binding;
    return binding;
}

} // namespace irisett
