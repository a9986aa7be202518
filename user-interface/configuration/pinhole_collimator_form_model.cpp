// The pinhole and collimator window's lists, choices and event forwarding.
#include <user-interface/configuration/pinhole_collimator_form_model.h>

#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/shell/late_call.h>

#include <hardware-control/interface/collimator_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/pinhole_interface.h>

#include <platform/base/strings.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace kyr710 {
namespace {

// The common members by name: the calls ask each class for its own DISPIDs.
using PinholeCommon = mavik::FamilyCommonRows<mavik::kPinholeIds>;

// Fills two name lists from the hardware program's collections and hands the object behind a
// chosen name to the matching panel. Load fetches both collections, fills the lists and, through
// FillList, picks the first entry, so the panels get their object without a click. Later picks
// look the object up again by name in the kept collection, until Unload lets it go. Property
// events are filtered by code and passed on, to the collimator panel only while its frame is
// visible.
constexpr std::int32_t kPinholesAndServos = 3;
constexpr std::int32_t kFocus = 5;
constexpr std::int32_t kFilterSets = 1;

// A null collection counts as empty, which spares the callers a test of their own. The pinhole
// rows serve collimators too, because `calls` carries the class that is asked.
std::int32_t CountOf(const ClassCalls& calls, const Object& collection) {
    return collection ? calls.Call<PinholeCommon::lCount>(collection) : 0;
}

} // namespace

PinholeCollimatorFormModel::PinholeCollimatorFormModel(ShellState& state, MemberNames& names,
                                                       IPinholeCollimatorPanels& panels)
    : m_state(state), m_panels(panels), m_hardware(names, kHardwareClass),
      m_pinholeCalls(names, mavik::kPinholeInterface.interfaceName),
      m_collimatorCalls(names, mavik::kCollimatorInterface.interfaceName) {}

void PinholeCollimatorFormModel::Load() {
    // FillList appends to the names, so a second Load without this reset would list them twice.
    m_pinholes = {};
    m_collimators = {};
    // A hardware program without the objects gives empty lists, as an empty collection does.
    (void)EndsSilently([&] {
        if (!m_state.hardwareObjects)
            return;
        // A result that is not an object becomes null and is then counted as an empty collection.
        m_collimatorCollection =
            m_hardware.CallRow(m_state.hardwareObjects, mavik::IHardware::pCollimators)
                .toDispatch()
                .valueOr(nullptr);
        m_pinholeCollection =
            m_hardware.CallRow(m_state.hardwareObjects, mavik::IHardware::pPinholes)
                .toDispatch()
                .valueOr(nullptr);
    });
    (void)EndsSilently([&] { FillList(m_pinholeCollection, m_pinholeCalls, m_pinholes); });
    // Starts at 0, so a count that could not be read hides the collimator frame.
    std::int32_t collimators = 0;
    (void)EndsSilently([&] { collimators = CountOf(m_collimatorCalls, m_collimatorCollection); });
    // Decides the window height in HeightTwips and whether Update forwards to the collimator
    // panel.
    m_collimatorFrameVisible = collimators > 0;
    if (m_collimatorFrameVisible)
        (void)EndsSilently(
            [&] { FillList(m_collimatorCollection, m_collimatorCalls, m_collimators); });
    m_state.open.pinholeCollimatorForm = true;
}

void PinholeCollimatorFormModel::Unload() {
    m_pinholeCollection = nullptr;
    m_collimatorCollection = nullptr;
    m_state.open.pinholeCollimatorForm = false;
}

void PinholeCollimatorFormModel::FillList(const Object& collection, const ClassCalls& calls,
                                          PickList& list) {
    const std::int32_t count = CountOf(calls, collection);
    // The loop counter has 16 bits. With a count of 40000, `shown` is 32767 and the last index is
    // 32766; without the limit the counter could not reach the count.
    const std::int32_t shown =
        std::min<std::int32_t>(count, std::numeric_limits<std::int16_t>::max());
    for (std::int16_t i = 0; i < shown; ++i) {
        const Object item = calls.Call<PinholeCommon::pItem>(collection, i);
        if (item)
            list.names.push_back(calls.Call<PinholeCommon::strName>(item));
    }
    // After sorting, a row number no longer equals the collection's index, which is why Pick asks
    // for the item by name.
    std::stable_sort(list.names.begin(), list.names.end(), platform::NoCaseLess{});
    if (count == 0 || list.names.empty())
        return;
    // The list is told apart by its address, so the caller must pass the member itself and not a
    // copy.
    if (&list == &m_pinholes)
        PickPinhole(0);
    else
        PickCollimator(0);
}

std::optional<Object> PinholeCollimatorFormModel::Pick(const Object& collection,
                                                       const ClassCalls& calls, PickList& list,
                                                       int index) {
    list.summary.clear();
    // An index out of range leaves the former choice in place, though its summary is already
    // cleared.
    if (index < 0 || index >= static_cast<int>(list.names.size()))
        return std::nullopt;
    list.index = index;
    std::optional<Object> item;
    (void)EndsSilently([&] {
        if (CountOf(calls, collection) == 0)
            return;
        const std::string& name = list.names[static_cast<std::size_t>(index)];
        // Assigned before the summary is read, so the object found is kept if that read fails. An
        // optional that holds a null object differs from an empty one: the lookup ran but found
        // nothing, and the panel is still called.
        item = calls.Call<PinholeCommon::pItem>(collection, name);
        // The panel reports an object that is not there.
        if (*item)
            list.summary = calls.Call<PinholeCommon::strSummary>(*item);
    });
    return item;
}

void PinholeCollimatorFormModel::PickPinhole(int index) {
    if (const auto pinhole = Pick(m_pinholeCollection, m_pinholeCalls, m_pinholes, index))
        m_panels.ChoosePinhole(*pinhole);
}

void PinholeCollimatorFormModel::PickCollimator(int index) {
    if (const auto collimator =
            Pick(m_collimatorCollection, m_collimatorCalls, m_collimators, index))
        m_panels.ChooseCollimator(*collimator);
}

void PinholeCollimatorFormModel::Update(std::int32_t code, const std::string& objectName,
                                        std::int32_t subCode, const platform::Variant& value) {
    // Code 3 with sub-code 1 goes to both panels, code 3 with sub-code 2 to neither; codes 5 and 1
    // go to the pinhole panel with whatever sub-code they carry.
    const bool servoMoved = code == kPinholesAndServos && subCode == 1;
    if (servoMoved || code == kFocus || code == kFilterSets)
        m_panels.UpdatePinhole(code, subCode, objectName, value);
    if (servoMoved && m_collimatorFrameVisible)
        m_panels.UpdateCollimator(subCode, objectName, value);
}

} // namespace kyr710
