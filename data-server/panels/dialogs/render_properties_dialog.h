// CRenderPropertiesDialog: the state of the "3D Rendering" dialog of an image window: the
// current render properties (read from the profile when the window opens, written back after
// every change), the list of shading models (the default one, then one per ".rnd" file of the
// folder GLRENDER) and the long form ("Define") with the light, material and projection values.
// Every change is announced to the image window with 1465; the 2.5-D views read the record.
#pragma once

#include <data-server/panels/dialogs/display_dialog.h>
#include <data-server/panels/dialogs/render_properties.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

namespace RenderPropertiesCommand {
inline constexpr std::int32_t kChanged = 1465;
inline constexpr std::int32_t kList = 9090;
inline constexpr std::int32_t kDefine = 9091;
inline constexpr std::int32_t kAddToList = 9089;
inline constexpr std::int32_t kRemove = 9115;
} // namespace RenderPropertiesCommand

inline constexpr std::size_t kCustomColourCount = 16;
using CustomColours = std::array<std::uint32_t, kCustomColourCount>;

class CRenderPropertiesDialog final : public CDisplayDialog {
public:
    static constexpr std::int32_t kTopOffset = 100;
    // Asks for a colour starting at `initial` with the custom colours (which it may change);
    // none when cancelled.
    using ColourQuestion =
        std::function<std::optional<std::uint32_t>(std::uint32_t initial, CustomColours&)>;

    CRenderPropertiesDialog() : CDisplayDialog(kTopOffset) {}

    CRenderProperties& Properties() { return m_properties; }
    const CRenderProperties& Properties() const { return m_properties; }

    // What the window's opening does without the window: the record from the profile and the
    // list of models.
    bool Open();
    bool FillList();
    const std::vector<CRenderProperties>& Models() const { return m_models; }
    std::int32_t Selection() const { return m_selection; }
    // The user chose model `index`: the record takes it, and the profile.
    void OnListSelChange(std::int32_t index);
    bool IsRemoveEnabled() const { return m_selection > 0; }
    // Deletes the selected model's file (never the default model's).
    bool Remove();
    // Stores the record under a name asked for, in a new file of the folder GLRENDER.
    bool AddModel();
    void SetNameQuestion(std::function<std::optional<std::string>()> ask) {
        m_askName = std::move(ask);
    }
    void SetColourQuestion(ColourQuestion ask) { m_askColour = std::move(ask); }
    // Picks colour `c` of the record with the custom colours of section "Render3D".
    bool PickColour(CRenderProperties::Colour c);

    void ToggleDefine();
    bool IsDefineMode() const { return m_defineMode; }
    // The long form is shown: define mode while requested and available.
    bool IsDefineActive() const { return m_defineMode && IsAvailable() && IsRequested(); }

    // A value of the record changed in the window: profile and owner are told.
    void OnValuesEdited();
    void NotifyOwner() { PostToOwner(RenderPropertiesCommand::kChanged); }

    // Nested dialogs run: the show conditions change nothing meanwhile; in define mode a
    // change of them tells the owner.
    bool SetRequested(bool on) override;
    bool SetAvailable(bool on) override;
    bool SetDocumentActive(bool on) override;

private:
    template <typename Change>
    bool ShowCondition(Change change);

    CRenderProperties m_properties;
    std::vector<CRenderProperties> m_models;
    std::int32_t m_selection = -1;
    bool m_busy = false;
    bool m_defineMode = false;
    std::function<std::optional<std::string>()> m_askName;
    ColourQuestion m_askColour;
};

} // namespace ostra
