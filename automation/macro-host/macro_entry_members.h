// The members that the macro entry object (IApplication) and the external entry object
// (IKyr7Application) share: the project folder, the root, the editor and the project and macro
// operations of the host application. One set of handlers serves the rows of either interface,
// which spell these members alike under their own DISPIDs.
//
// `Self` answers `std::shared_ptr<CKyr7VbaApp> HostApplication() const`; without an
// application every member answers 0, "" or nothing, and out-parameters stay 0.
#pragma once

#include <automation/macro-host/kyr7vba_app.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kyr7vba {

namespace macro_entry_detail {

// The handler's answer from the application, or `none` without one.
template <class Self, class R, class F>
R OnApplication(const Self& self, R none, F&& use) {
    const std::shared_ptr<CKyr7VbaApp> app = self.HostApplication();
    return app ? use(*app) : none;
}

} // namespace macro_entry_detail

template <class I, class Self>
std::vector<platform::DispatchEntry> MacroEntryMembers() {
    using macro_entry_detail::OnApplication;
    using platform::ComPtr;
    using platform::IDispatch;
    using App = CKyr7VbaApp;
    return {
        platform::bindProperty<I::ProjectFilePath>(
            [](Self& self) {
                return OnApplication(self, std::string(), [](App& app) {
                    const CVbaHostSettings* settings = app.HostSettings();
                    return settings != nullptr ? settings->GetProjectFilePath() : std::string();
                });
            },
            [](Self& self, const std::string& folder) {
                (void)OnApplication(self, 0, [&](App& app) {
                    if (CVbaHostSettings* settings = app.HostSettings())
                        settings->SetProjectFilePath(folder);
                    return 0;
                });
            }),
        platform::bind<I::VBE>([](Self& self) {
            return OnApplication(self, ComPtr<IDispatch>(),
                                 [](App& app) { return app.EditorObject(); });
        }),
        platform::bind<I::Kyr7>([](Self& self) {
            return OnApplication(self, ComPtr<IDispatch>(),
                                 [](App& app) { return app.RootDispatch(); });
        }),
        platform::bind<I::Fcs>([](Self& self) {
            return OnApplication(self, ComPtr<IDispatch>(),
                                 [](App& app) { return app.FluctorDispatch(); });
        }),
        platform::bind<I::ShowVBAEditor>([](Self& self, std::int16_t show) {
            return OnApplication(self, std::int32_t{0}, [&](App& app) {
                app.ShowMacroEditor(show != 0);
                return std::int32_t{1};
            });
        }),
        platform::bind<I::ProjectLoad>(
            [](Self& self, std::string_view path, std::int16_t& success) {
                success = 0;
                return OnApplication(self, ComPtr<IDispatch>(),
                                     [&](App& app) { return app.LoadProject(path, success); });
            }),
        platform::bind<I::MacroDialog>([](Self& self) {
            return OnApplication(self, std::int32_t{0}, [](App& app) {
                return static_cast<std::int32_t>(app.ShowMacroDialog() ? 1 : 0);
            });
        }),
        platform::bind<I::ProjectCount>([](Self& self) {
            return OnApplication(self, std::int32_t{0},
                                 [](App& app) { return app.ProjectCount(); });
        }),
        platform::bind<I::ProjectNew>([](Self& self, std::int16_t& success) {
            success = 0;
            return OnApplication(self, ComPtr<IDispatch>(),
                                 [&](App& app) { return app.NewProject(success); });
        }),
        platform::bind<I::ProjectTitle>([](Self& self, std::int32_t index, std::int16_t& success) {
            success = 0;
            return OnApplication(self, std::string(),
                                 [&](App& app) { return app.ProjectTitleAt(index, success); });
        }),
        platform::bind<I::ProjectPath>([](Self& self, std::int32_t index, std::int16_t& success) {
            success = 0;
            return OnApplication(self, std::string(),
                                 [&](App& app) { return app.ProjectPathAt(index, success); });
        }),
        platform::bind<I::MacroRecordStart>([](Self& self, std::string_view title,
                                               std::string_view macro,
                                               std::string_view description) {
            return OnApplication(self, std::int32_t{0}, [&](App& app) {
                return app.RecordStart(title, macro, description);
            });
        }),
        platform::bind<I::MacroRecordEnd>([](Self& self, std::int16_t editNow) {
            (void)OnApplication(self, std::int32_t{0},
                                [&](App& app) { return app.RecordEnd(editNow); });
        }),
        platform::bind<I::MacroRecordCancel>([](Self& self) {
            (void)OnApplication(self, std::int32_t{0}, [](App& app) { return app.RecordCancel(); });
        }),
        platform::bind<I::MacroRun>([](Self& self, std::string_view path, std::string_view macro) {
            return OnApplication(self, std::int32_t{0},
                                 [&](App& app) { return app.RunMacro(path, macro); });
        }),
        platform::bind<I::MacroRunByTitle>(
            [](Self& self, std::string_view title, std::string_view macro) {
                return OnApplication(self, std::int32_t{0},
                                     [&](App& app) { return app.RunMacroByTitle(title, macro); });
            }),
        // TRUE whatever the user answered about each modified project.
        platform::bind<I::ProjectCloseAll>([](Self& self) {
            return OnApplication(self, std::int32_t{0}, [](App& app) {
                (void)app.CloseAllProjects();
                return std::int32_t{1};
            });
        }),
        platform::bind<I::GetProjectObject>(
            [](Self& self, std::string_view title, std::int16_t& success) {
                success = 0;
                return OnApplication(self, ComPtr<IDispatch>(), [&](App& app) {
                    return app.ProjectHandleByTitle(title, success);
                });
            }),
        platform::bind<I::ProjectUnLoad>([](Self& self, std::string_view path) {
            (void)OnApplication(self, std::int32_t{0},
                                [&](App& app) { return app.UnloadProject(path); });
        }),
        platform::bind<I::ProjectObjectByIndex>(
            [](Self& self, std::int32_t index, std::int16_t& success) {
                success = 0;
                return OnApplication(self, ComPtr<IDispatch>(),
                                     [&](App& app) { return app.ProjectHandleAt(index, success); });
            }),
    };
}

} // namespace kyr7vba
