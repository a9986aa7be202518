// The expert main window's display settings, its database menu, the beep option and the scan
// state's reset.
#include <user-interface/shell/init_functions_modul.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_options_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/ostra_list_object_rows.h>

#include <algorithm>
#include <string>
#include <utility>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Options;
using kyr7vba::IKyr7Tools;

constexpr const char* kShowInfo = "ShowInfo";
constexpr const char* kShowToolBar = "ShowToolBar";

} // namespace

// Handles no failed call itself: a DispatchException goes to the caller, with the steps before it
// already applied to the window.
void InitFunctionsModul::ApplyDisplaySettings(IExpertMainMenus& window) {
    const Object& tools = m_state.kyr7Tools;
    const std::string displayKey = Call<IKyr7Tools::GetDisplayKey>(tools);
    // Any value but 0 counts as on. A display key just made by InitRegistryAndGlobals holds 1 for
    // both values, so a first start shows the scan information and ticks the toolbar.
    window.DisplayStatus(Call<IKyr7Tools::RegLongValue>(tools, displayKey, kShowInfo) != 0);
    window.SetToolBarTicked(Call<IKyr7Tools::RegLongValue>(tools, displayKey, kShowToolBar) != 0);
    window.CalculateMainWindow();
    m_state.beepEnabled = Call<IKyr7Options::BeepBeep>(m_state.kyr7Options);
    ResetScanState();
    if (tools)
        (void)Call<IKyr7Tools::LoadDefaultConfiguration>(tools);
    ReadBeepOption();
}

// Writes back the two values ApplyDisplaySettings reads, as 1 or 0 from the menu ticks.
// ShowStatusBar, the third value of a new key, is not touched here.
void InitFunctionsModul::SaveDisplaySettings(const IExpertMainMenus& window) {
    const Object& tools = m_state.kyr7Tools;
    const std::string displayKey = Call<IKyr7Tools::GetDisplayKey>(tools);
    Put<IKyr7Tools::RegLongValue>(tools, displayKey, kShowInfo,
                                  std::int32_t{window.IsStatusTicked() ? 1 : 0});
    Put<IKyr7Tools::RegLongValue>(tools, displayKey, kShowToolBar,
                                  std::int32_t{window.IsToolBarTicked() ? 1 : 0});
}

// Resets only the fields named here. The focus position, the z range and the saved scan geometry
// keep their values; AfterLogin and CheckPmts set those.
void InitFunctionsModul::ResetScanState() {
    ScanState& scan = m_state.scan;
    scan.onTheFlyMode = false;
    scan.continuousScan = false;
    scan.bitsPerSample = 8;
    scan.timeSeriesCycles = 10;
    scan.autoBcRunning = false;
    scan.autoBcBackupRecording.reset();
    scan.ddsCorrectionX = 0;
    scan.ddsCorrectionY = 0;
}

void InitFunctionsModul::FillMruDatabaseMenu(IExpertMainMenus& window) {
    // The root's list of recently used databases, the first five in its order. The data server
    // counts every place of its list, used or not: a place without a name is not offered.
    const Object list = Call<IKyr7::MruDatabases>(m_state.kyr7);
    const std::int32_t count = Call<kyr7vba::IOstraMruList::Count>(list);
    MruDatabaseMenu menu;
    // Limits the places read, not the names found. With a count of 8 and place 1 unnamed, places 0
    // to 4 are read and four names result; place 5 does not move up. An index into the names can
    // therefore differ from the place in the server's list.
    const std::int32_t places = std::min<std::int32_t>(count, MruDatabaseMenu::kItems);
    for (std::int32_t i = 0; i < places; ++i) {
        std::string name = Call<kyr7vba::IOstraMruList::Name>(list, i);
        if (!name.empty())
            menu.names.push_back(std::move(name));
    }
    // With no names the menu is still handed over, empty and without its separator, so the window
    // learns that there is nothing to offer.
    menu.separatorVisible = !menu.names.empty();
    window.ShowMruDatabases(menu);
}

void InitFunctionsModul::ReadBeepOption() {
    m_state.beepEnabled = Call<IKyr7Options::BeepBeep>(m_state.kyr7Options);
}

} // namespace kyr710
