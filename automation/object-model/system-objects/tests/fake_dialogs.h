// The server's dialogs for tests: modeless dialogs whose window a test can close, modal dialogs
// with preset results, and a log of what was opened with which parent.
#pragma once

#include <automation/object-model/common/server_dialogs.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kyr7vba::test_support {

// Stands in for the real dialogs by keeping state and logs instead of opening windows.
// `FakeDialogs` makes a `FakeDialog` for each modeless request, stores the `gone` callback in it
// and keeps a shared pointer, so a test can inspect the dialog after the entries let go of it.
// Modal requests return at once with whatever the test preset. Both paths log the parent window.
class FakeDialog : public IModelessDialog {
public:
    explicit FakeDialog(std::function<void()> gone) : m_gone(std::move(gone)) {}
    bool IsVisible() const override { return visible; }
    void ShowOnTop() override {
        visible = true;
        ++shown;
    }
    void Destroy() override {
        destroyed = true;
        // Destroying takes the same path as a close by the user, so `gone` runs here too, while
        // the owner may still be inside its own call to `Destroy`.
        CloseWindow();
    }
    // The window goes (the user closed it, or Destroy).
    void CloseWindow() {
        visible = false;
        // The callback is cleared before it runs, so it runs at most once, even if it leads back
        // into this dialog or the window is closed again.
        if (m_gone)
            std::exchange(m_gone, nullptr)();
    }
    bool visible = false;
    bool destroyed = false;
    int shown = 0;

private:
    std::function<void()> m_gone;
};

class FakeDialogs : public IServerDialogs {
public:
    std::shared_ptr<IModelessDialog> CreateLaserDialog(LaserDialogKind kind, std::int32_t parent,
                                                       std::function<void()> gone) override {
        laserKinds.push_back(kind);
        return Make(parent, std::move(gone));
    }
    std::shared_ptr<IModelessDialog> CreateStageDialog(std::int32_t parent,
                                                       std::function<void()> gone) override {
        ++stagesMade;
        return Make(parent, std::move(gone));
    }
    PasswordDialogResult RunPasswordDialog(std::int32_t parent) override {
        parents.push_back(parent);
        ++passwordRuns;
        return password;
    }
    bool RunScannerCalibrationDialog(std::int32_t parent) override {
        parents.push_back(parent);
        return calibrationOk;
    }
    ChannelColorResult RunChannelColorDialog(std::int32_t parent, std::int32_t left,
                                             std::int32_t top) override {
        parents.push_back(parent);
        colorAt = {left, top};
        return color;
    }
    void RunConfigurationsDialog(std::int32_t parent,
                                 platform::ComPtr<platform::IDispatch> track) override {
        parents.push_back(parent);
        // Logs the bare pointer without holding a reference. It serves for comparing identity, and
        // a null track is logged as null.
        configurationTracks.push_back(track.get());
    }

    // Counts laser and stage dialogs together in the order they were made. An index out of range
    // throws.
    std::shared_ptr<FakeDialog> Made(std::size_t i) const { return made.at(i); }

    PasswordDialogResult password;
    bool calibrationOk = false;
    ChannelColorResult color;
    std::vector<LaserDialogKind> laserKinds;
    int stagesMade = 0;
    int passwordRuns = 0;
    std::pair<std::int32_t, std::int32_t> colorAt;
    std::vector<platform::IDispatch*> configurationTracks;
    std::vector<std::int32_t> parents;
    std::vector<std::shared_ptr<FakeDialog>> made;

private:
    std::shared_ptr<IModelessDialog> Make(std::int32_t parent, std::function<void()> gone) {
        parents.push_back(parent);
        made.push_back(std::make_shared<FakeDialog>(std::move(gone)));
        return made.back();
    }
};

} // namespace kyr7vba::test_support
