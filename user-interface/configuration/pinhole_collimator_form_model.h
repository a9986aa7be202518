// The pinhole and collimator window (PinholeCollimatorForm) without its window: the two sorted
// pick lists of the hardware program's pinholes and collimators with the chosen one's summary,
// the choice handed to each panel, the property events forwarded to each panel in its own
// argument order, and the short form without the collimator part on a system without
// collimators. The lists are filled once per load. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/member_calls.h>
#include <user-interface/shell/shell_state.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

inline constexpr int kPinholeCollimatorFormWidth = 7095;
inline constexpr int kPinholeCollimatorFormHeight = 9195;
inline constexpr int kPinholeOnlyFormHeight = 6150;
inline constexpr const char* kPinholeCollimatorCaption = "Pinhole & Collimator Control";

// The two panels the window hosts, each with its own order of an event's arguments.
class IPinholeCollimatorPanels {
public:
    virtual ~IPinholeCollimatorPanels() = default;
    virtual void ChoosePinhole(const Object& pinhole) = 0;
    virtual void UpdatePinhole(std::int32_t code, std::int32_t subCode, const std::string& name,
                               const platform::Variant& value) = 0;
    virtual void ChooseCollimator(const Object& collimator) = 0;
    virtual void UpdateCollimator(std::int32_t subCode, const std::string& name,
                                  const platform::Variant& value) = 0;
};

class PinholeCollimatorFormModel {
public:
    // A drop-down list, sorted, with the summary of its chosen entry.
    struct PickList {
        std::vector<std::string> names;
        int index = -1;
        std::string summary;
    };

    PinholeCollimatorFormModel(ShellState& state, MemberNames& names,
                               IPinholeCollimatorPanels& panels);

    // Fills the lists, chooses the first entry of each, sets the open flag.
    void Load();
    // Lets the collections go and clears the open flag.
    void Unload();
    // A click on an entry of a list.
    void PickPinhole(int index);
    void PickCollimator(int index);
    // A property event as the shell's dispatch delivers it.
    void Update(std::int32_t code, const std::string& objectName, std::int32_t subCode,
                const platform::Variant& value);

    const PickList& Pinholes() const { return m_pinholes; }
    const PickList& Collimators() const { return m_collimators; }
    bool CollimatorFrameVisible() const { return m_collimatorFrameVisible; }
    int HeightTwips() const {
        return m_collimatorFrameVisible ? kPinholeCollimatorFormHeight : kPinholeOnlyFormHeight;
    }

private:
    // The collection's names, sorted as a sorted list sorts them.
    void FillList(const Object& collection, const ClassCalls& calls, PickList& list);
    // Clears the summary; then, unless the collection is empty, the entry's object (none when
    // the hardware program has no object of that name) with its summary.
    std::optional<Object> Pick(const Object& collection, const ClassCalls& calls, PickList& list,
                               int index);

    ShellState& m_state;
    IPinholeCollimatorPanels& m_panels;
    ClassCalls m_hardware;
    ClassCalls m_pinholeCalls;
    ClassCalls m_collimatorCalls;
    Object m_pinholeCollection;
    Object m_collimatorCollection;
    PickList m_pinholes;
    PickList m_collimators;
    bool m_collimatorFrameVisible = true;
};

} // namespace kyr710
