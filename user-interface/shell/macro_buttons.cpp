// Filling and clicking the macro buttons of a main window.
#include <user-interface/shell/macro_buttons.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_project_rows.h>

#include <platform/automation/variant.h>
#include <platform/base/strings.h>

#include <string_view>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;

constexpr std::string_view kProjectExtension = ".kvb";

} // namespace

void MacroButtons::FillMacroFrame(IMacroButtonControls& controls) {
    for (int i = 0; i < controls.MacroButtonCount(); ++i) {
        const std::int32_t index = i;
        std::string caption = Call<IKyr7Tools::MacroButtonCaption>(m_state.kyr7Tools, index);
        const std::string path = Call<IKyr7Tools::MacroButtonPath>(m_state.kyr7Tools, index);
        const bool assigned = !caption.empty() && !path.empty();
        if (!assigned)
            caption = kEmptyMacroButtonCaption;
        controls.ShowMacroButton(i, caption, assigned);
        controls.ShowMacroMenuItem(i, caption, assigned);
    }
}

void MacroButtons::Run(int index) {
    const std::int32_t button = index;
    const std::string path = Call<IKyr7Tools::MacroButtonPath>(m_state.kyr7Tools, button);
    // A project file that is gone takes its assignment with it, without a word: the macro host
    // is not asked to load it, which would tell of the file it could not read.
    if (!ProjectFileExists(path)) {
        (void)Call<IKyr7Tools::MacroButtonDelete>(m_state.kyr7Tools, button);
        return;
    }
    platform::Variant success(std::int16_t{0});
    const Object project = Call<kyr7vba::IKyr7Application::ProjectLoad>(
        m_state.kyr7App, path, platform::Variant::byRef(success));
    if (success.toI2().valueOr(0) != 0 && project) {
        const std::string macro = Call<IKyr7Tools::MacroButtonName>(m_state.kyr7Tools, button);
        Call<kyr7vba::IKyr7VbaProject::MacroRun>(project, macro);
        return;
    }
    // A project that is there but does not load (on a drive away for a moment, say) keeps its
    // button.
    m_tools.ShowErrorMessage(kCantLoadMacroProject, path);
}

bool MacroButtons::ProjectFileExists(const std::string& path) const {
    if (path.empty())
        return false;
    const auto exists = [&](const std::string& file) {
        return Call<IKyr7Tools::IsFileExist>(m_state.kyr7Tools, file, std::int16_t{0}) != 0;
    };
    // The macro host appends the extension a path lacks.
    return exists(path) || (!platform::endsWithNoCase(path, kProjectExtension) &&
                            exists(path + std::string(kProjectExtension)));
}

} // namespace kyr710
