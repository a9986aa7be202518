// What the three pages of the Method Optimization window share apart from their windows: the
// modes of Apply, the host through which a page reports (the frame, which first shows the page
// that speaks) and the page base with the connection, the channel count and the initialised
// flag. While a page is not initialised, value transfers read nothing from its controls.
// User-interface thread only.
#pragma once

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace fluctor {

class CFcsDataServer;
class CDevelopConf;
class CDevelopMeas;
class CDevelopEvaluate;

inline constexpr int kMethodDevelopTemplate = 218;
inline constexpr int kDevelopConfTemplate = 176;
inline constexpr int kDevelopMeasTemplate = 177;
inline constexpr int kDevelopEvaluateTemplate = 178;

// Apply's modes: after a change inside the page, before a measurement or z-scan (all checks),
// before saving into the method database.
enum DevelopApplyMode : int {
    kApplyAfterChange = 0,
    kApplyBeforeMeasure = 1,
    kApplyBeforeSave = 2
};

enum DevelopPageIndex : int { kInstrumentationPage = 0, kAnalysisPage = 1, kResultPage = 2 };
inline constexpr int kDevelopPageCount = 3;

// What a page asks of its frame. Each report names the page, which the frame shows first.
class IDevelopHost {
public:
    virtual ~IDevelopHost() = default;
    virtual void ShowMessage(int page, std::string_view text) = 0;
    // True for OK.
    virtual bool AskOkCancel(int page, std::string_view question) = 0;
    // Focuses the page's control and shows the message.
    virtual void ShowInputError(int page, int controlId, std::string_view message) = 0;
    // The page's values into its controls.
    virtual void PageChanged(int page) = 0;
    virtual void SetCaptionSuffix(const std::string& name) = 0;
    // The document's Carrier Position and Pinhole Adjustment dialogs, and its laser dialog.
    virtual void OpenAdjust() = 0;
    virtual void OpenPinhole() = 0;
    virtual void OpenLaser() = 0;
    // The document's current beam path name.
    virtual std::string DocumentBeamPath() = 0;
    // The other pages.
    virtual CDevelopConf* Instrumentation() = 0;
    virtual CDevelopEvaluate* ResultHandling() = 0;
};

class CDevelopPage {
public:
    CDevelopPage(int index, CFcsDataServer& server, IDevelopHost& host)
        : m_index(index), m_server(server), m_host(host) {}
    virtual ~CDevelopPage() = default;
    CDevelopPage(const CDevelopPage&) = delete;
    CDevelopPage& operator=(const CDevelopPage&) = delete;

    // Checks the page's values and writes them into the current measurement parameters; false
    // with the refusal shown.
    virtual bool Apply(int /*mode*/) { return true; }
    // The page becomes visible.
    virtual bool OnActivate() { return true; }
    // A module or data-server event forwarded by the frame.
    virtual void OnPageEvent(std::int32_t /*code*/, const platform::Variant* /*value*/) {}

    int Index() const { return m_index; }
    bool IsInitialised() const { return m_initialised; }
    void SetChannels(std::int32_t channels) { m_channels = channels == 2 ? 2 : 1; }
    std::int32_t Channels() const { return m_channels; }
    // The window leaves: transfers stop until the next initialisation.
    void Destroyed() { m_initialised = false; }

protected:
    void Message(std::string_view text) { m_host.ShowMessage(m_index, text); }
    bool Ask(std::string_view question) { return m_host.AskOkCancel(m_index, question); }
    void InputError(int controlId, std::string_view text) {
        m_host.ShowInputError(m_index, controlId, text);
    }
    void Changed() { m_host.PageChanged(m_index); }

    const int m_index;
    CFcsDataServer& m_server;
    IDevelopHost& m_host;
    std::int32_t m_channels = 1;
    bool m_initialised = false;
};

// The text of an event's value when it is a string, else empty.
std::string EventText(const platform::Variant* value);

} // namespace fluctor
