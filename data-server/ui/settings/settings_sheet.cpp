// The options sheet that runs the Settings dialog.
#include <data-server/ui/settings/settings_sheet.h>

#include <data-server/ui/settings/settings_dialog.h>

#include <data-server/options/options_store.h>

#include <memory>

namespace ostra {

namespace {

// Translates the options store's request into a CSettingsDialog::Request, runs the dialog on the
// same store and reports its end as the id of OK or Cancel.
class CSettingsSheet final : public IOptionsSheet {
public:
    int Run(COptionsStore& store, const OptionsSheetRequest& request) override {
        const bool correlation = request.correlationControl || request.showCorrelationPages;
        CSettingsDialog::Request shown;
        shown.recentDatabases = request.recentDatabases;
        shown.withImaging = request.showImagePages;
        // A controller named in the request only decides which panels appear; the dialog itself
        // works with m_controller, a member that outlives the local dialog.
        shown.correlation = correlation ? &m_controller : nullptr;
        shown.withOffsets = request.correlationControl != nullptr;
        CSettingsDialog dialog(store, shown);
        return dialog.Show() ? int(kIdOk) : int(kIdCancel);
    }

private:
    settings::CUnconnectedCorrelation m_controller;
};

} // namespace

void RegisterSettingsSheet() {
    SetOptionsSheetFactory([] { return std::make_unique<CSettingsSheet>(); });
}

} // namespace ostra
