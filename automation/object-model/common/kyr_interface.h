// CKyrInterface: the base of every automation object of this server. It answers InterfaceName
// (each class names itself; "CKyrInterface" when it does not) and keeps whether the object is
// bound to the server objects it fronts. A failing clean-up at the final release never reaches
// the client that let the object go.
//
// Usage:
//   class CInfo : public CKyrInterface<CInfo> {
//   public:
//       CInfo() : CKyrInterface("Info") {}
//       static const platform::DispatchMap& dispatchMap() {
//           static const platform::DispatchMap map("IKyr7Info", {InterfaceNameEntry(), ...});
//           return map;
//       }
//   };
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/dispatch_map.h>

#include <string>

namespace kyr7vba {

inline constexpr const char* kDefaultInterfaceName = "CKyrInterface";

template <class T>
class CKyrInterface : public platform::DispatchObject<T> {
public:
    const std::string& GetInterfaceName() const { return m_interfaceName; }
    bool IsBound() const { return m_bound; }

    // The InterfaceName row for the derived class's dispatch map.
    static platform::DispatchEntry InterfaceNameEntry() {
        return platform::bind<IKyrInterface::InterfaceName>(
            [](T& self) { return self.GetInterfaceName(); });
    }
    // The same for a class whose own members start at DISPID 1.
    static platform::DispatchEntry DerivedInterfaceNameEntry() {
        return platform::bind<kInterfaceNameOfDerived>(
            [](T& self) { return self.GetInterfaceName(); });
    }

protected:
    explicit CKyrInterface(std::string interfaceName = kDefaultInterfaceName)
        : m_interfaceName(std::move(interfaceName)) {}

    void SetBound(bool bound) { m_bound = bound; }
    // Lets go of what the object holds, before it is destroyed. May throw: the failure is
    // swallowed.
    virtual void Cleanup() {}

    void onFinalRelease() override {
        try {
            Cleanup();
        } catch (...) {
            // The client released its last reference; nobody is left to tell.
        }
        platform::DispatchObject<T>::onFinalRelease();
    }

private:
    std::string m_interfaceName;
    bool m_bound = false;
};

} // namespace kyr7vba
