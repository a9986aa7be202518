// DyeDBDisplay: the window "Dye database", a read-only list of the system's dyes with their
// excitation and emission ranges in nm (dye_database_display_model.h), filled at each load, and
// its "Close" button, the only way to close it. Opened modeless by the expert main windows.
// States: not loaded --load (rows read)--> loaded, shown; "Close" unloads it, keeping its place.
// User-interface thread only.
#pragma once

#include <user-interface/configuration/dye_database_display_model.h>

#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <QTreeWidget>

namespace kyr710 {

class ShellForms;

// Reads the dye table and lists its rows in `list`, as the window does at each load.
void FillDyeList(QTreeWidget& list, const ShellState& state);
// Lists `rows` in `list`, replacing what it listed.
void ShowDyeRows(QTreeWidget& list, const std::vector<DyeRow>& rows);

class DyeDBDisplay : public platform::Form {
    Q_OBJECT
public:
    explicit DyeDBDisplay(ShellForms& forms);

    // Reads the dye table again and lists its rows.
    void FillDyeDisplay();

    QTreeWidget* FlDbListView;
    platform::PackButton* Ready;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ShellForms& m_forms;
    DyeWindowGaps m_gaps;
    bool m_measured = false;
};

} // namespace kyr710
