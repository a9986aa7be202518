// The render properties dialog's list, models and changes.
#include <data-server/panels/dialogs/render_properties_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/panels/dialogs/display_dialog_files.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>

#include <filesystem>
#include <string>

namespace ostra {

namespace {

// The slot number counts from 0, so the 16 custom colours use the keys CustomColor0 to
// CustomColor15. PickColour reads and writes through this one function, which keeps both sides on
// the same keys.
std::string CustomColourKey(std::size_t i) {
    return "CustomColor" + std::to_string(i);
}

} // namespace

bool CRenderPropertiesDialog::Open() {
    m_properties.LoadFromProfile();
    return FillList();
}

bool CRenderPropertiesDialog::FillList() {
    // Index 0 is the default model after every refill and the files follow it. IsRemoveEnabled
    // relies on this order when it asks for an index above 0.
    m_models.clear();
    m_models.emplace_back(); // the default model
    for (const std::string& path : ListDialogFolderFiles(kRenderFolderName, kRenderFileExtension)) {
        CRenderProperties model;
        if (model.ReadFile(path, true)) // unreadable models are left out silently
            m_models.push_back(std::move(model));
    }
    // The selection is kept as a plain index: with index 2 selected and only two models left, it
    // falls back to -1, no selection.
    if (m_selection >= std::int32_t(m_models.size()))
        m_selection = -1;
    return true;
}

void CRenderPropertiesDialog::OnListSelChange(std::int32_t index) {
    m_selection = index;
    // The index is stored before this test, so -1 clears the selection while the record, the
    // profile and the owner are left alone.
    if (index < 0 || index >= std::int32_t(m_models.size()))
        return;
    m_properties.Assign(m_models[std::size_t(index)]);
    NotifyOwner();
    (void)m_properties.SaveToProfile();
    RefreshWindow();
}

bool CRenderPropertiesDialog::Remove() {
    if (!IsRemoveEnabled() || m_selection >= std::int32_t(m_models.size()))
        return false;
    const std::string path = m_models[std::size_t(m_selection)].GetPath();
    if (path.empty())
        return false;
    std::error_code error;
    // The error_code overload reports failure without throwing, and a file that is already gone
    // counts as no error. The list is reread either way, so it shows what the folder really holds.
    std::filesystem::remove(path, error);
    (void)FillList();
    RefreshWindow();
    return !error;
}

bool CRenderPropertiesDialog::AddModel() {
    if (!m_askName)
        return false;
    // While the name is asked, ShowCondition ignores show changes. The flag has to be cleared on
    // every way out, so nothing returns before that.
    m_busy = true;
    const std::optional<std::string> name = m_askName();
    bool added = false;
    std::string path;
    if (name && MakeNewDialogFileName(kRenderFolderName, kRenderFileExtension, *name,
                                      DisplayDialogError::kCannotWriteModelData, path)) {
        m_properties.SetName(*name);
        m_properties.SetPath(path);
        added = m_properties.WriteFile(path, false);
        if (added)
            (void)FillList();
    }
    m_busy = false;
    RefreshWindow();
    return added;
}

bool CRenderPropertiesDialog::PickColour(CRenderProperties::Colour c) {
    if (!m_askColour)
        return false;
    CustomColours customs{};
    for (std::size_t i = 0; i < customs.size(); ++i)
        customs[i] = std::uint32_t(
            GetProfileLong(kRenderSection, CustomColourKey(i).c_str(), 0xFFFFFF, 0, 0xFFFFFF));
    m_busy = true;
    const std::optional<std::uint32_t> chosen = m_askColour(m_properties.GetColour(c), customs);
    m_busy = false;
    // A cancelled question drops edited custom colours too. The mask keeps the low 24 bits, the
    // range accepted when reading: 0xFF102030 is stored as 0x102030.
    if (chosen) {
        for (std::size_t i = 0; i < customs.size(); ++i)
            (void)WriteProfileLong(kRenderSection, CustomColourKey(i).c_str(),
                                   std::int32_t(customs[i] & 0xFFFFFF));
        m_properties.SetColour(c, *chosen & 0xFFFFFF);
        NotifyOwner();
    }
    (void)m_properties.SaveToProfile();
    RefreshWindow();
    return chosen.has_value();
}

void CRenderPropertiesDialog::ToggleDefine() {
    m_defineMode = !m_defineMode;
    RefreshWindow();
    NotifyOwner();
}

void CRenderPropertiesDialog::OnValuesEdited() {
    (void)m_properties.SaveToProfile();
    NotifyOwner();
}

template <typename Change>
bool CRenderPropertiesDialog::ShowCondition(Change change) {
    if (m_busy)
        return true;
    const bool result = change();
    // The owner is told after the change, so it already finds the new state when it asks
    // IsDefineActive.
    if (m_defineMode)
        NotifyOwner();
    return result;
}

bool CRenderPropertiesDialog::SetRequested(bool on) {
    // The base class is named explicitly; a plain SetRequested would call this override again
    // without end.
    return ShowCondition([&] { return CDisplayDialog::SetRequested(on); });
}

bool CRenderPropertiesDialog::SetAvailable(bool on) {
    return ShowCondition([&] { return CDisplayDialog::SetAvailable(on); });
}

bool CRenderPropertiesDialog::SetDocumentActive(bool on) {
    return ShowCondition([&] { return CDisplayDialog::SetDocumentActive(on); });
}

} // namespace ostra
