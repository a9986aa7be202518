// The correlation module in the program's process: the real automation root and data server,
// mavik on the offline instrument (which has a correlation unit) in its own process. The root's
// start-up creates and connects "Fluctor.Document", which reaches the data server through its
// wrappers, answers calls by name, hears every queued event before the other listeners and is
// released once.
#include <user-interface/tests/program_process_fixture.h>

#include <correlation-module/fcs_doc.h>
#include <correlation-module/fcs_module_dialog.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/interface/fcs_doc_interface.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/events/system_event_listener.h>
#include <automation/object-model/events/system_event_record.h>

#include <data-server/interface/ole_fcs_device_interface.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using Parameters = ostra::IOleFcsMeasureParameters;
using Device = ostra::IOleFcsDevice;

constexpr std::int32_t kDataServerEvent = 205;

// The entries of `log` about `event`: other events of the running system pass meanwhile.
std::vector<std::string> About(const std::vector<std::string>& log, std::int32_t event) {
    const std::string suffix = " " + std::to_string(event);
    std::vector<std::string> about;
    for (const auto& entry : log)
        if (entry.size() > suffix.size() &&
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
            about.push_back(entry);
    return about;
}

// A module dialog and a listener of the server that note, in one log, which event reached them.
class NotingDialog : public fluctor::IFcsModuleDialog {
public:
    explicit NotingDialog(std::vector<std::string>& log) : m_log(log) {}
    bool HasWindow() const override { return true; }
    void OnModuleEvent(std::int32_t event, const Variant*) override {
        m_log.push_back("module " + std::to_string(event));
        if (raise)
            throw platform::DispatchException(platform::E_FAIL, "the dialog failed");
    }
    void OnModulePropertyEvent(std::int32_t, const std::string&, std::int32_t,
                               const Variant*) override {}
    bool raise = false;

private:
    std::vector<std::string>& m_log;
};

class NotingListener : public kyr7vba::CSystemEventListener {
public:
    explicit NotingListener(std::vector<std::string>& log) : m_log(log) {}
    void OnSystemEvent(std::int32_t& eventNr, Variant&) override {
        m_log.push_back("listener " + std::to_string(eventNr));
    }

private:
    std::vector<std::string>& m_log;
};

class CorrelationModuleProcessTest : public test_support::ProgramProcessFixture {
protected:
    void SetUp() override {
        // As the program starts it: the module registered before the automation server.
        ASSERT_TRUE(m_module.InitInstance().ok());
        ProgramProcessFixture::SetUp();
    }
    void TearDown() override {
        if (m_listening)
            (void)m_server.Application()->Listeners().RemoveDialog(&m_listener);
        m_document.reset();
        ProgramProcessFixture::TearDown();
        m_module.ExitInstance();
        EXPECT_TRUE(m_module.CanUnloadNow()) << "a document outlived the program's end";
    }
    ComPtr<IDispatch> Root() const { return ComPtr<IDispatch>(m_server.Root()); }
    // The program's start-up as a person starts expert mode: the shell initialises the root and
    // logs in offline.
    fluctor::FcsDoc* Initialize() {
        if (OpenExpertWindow() == nullptr)
            return nullptr;
        m_document = m_server.Root()->FluctorDispatch();
        return dynamic_cast<fluctor::FcsDoc*>(m_document.get());
    }
    void Listen() {
        ASSERT_TRUE(m_server.Application()->Listeners().AddDialog(&m_listener));
        m_listening = true;
    }
    // Posts an event as a server does and waits until the listener heard it.
    void Post(std::int32_t event) {
        const auto heard = m_log.size();
        m_server.Application()->EventObject()->ThrowEvent(event, Variant());
        ASSERT_TRUE(platform::testing::WaitProcessingEvents(
            [&] { return m_log.size() >= heard + 2; }, std::chrono::seconds(20)));
    }

    fluctor::CFluctorApp m_module;
    ComPtr<IDispatch> m_document;
    std::vector<std::string> m_log;
    NotingListener m_listener{m_log};
    bool m_listening = false;
};

TEST_F(CorrelationModuleProcessTest, TheStartUpConnectsTheModuleWhichReadsTheDataServer) {
    fluctor::FcsDoc* document = Initialize();
    ASSERT_NE(document, nullptr) << "no module document";
    ASSERT_TRUE(document->IsConnected());
    fluctor::CFcsDataServer& server = *document->DataServer();

    // What the wrappers read is what the data server answers to a client of its own.
    auto ostra = platform::callByName(Root(), "ExternalOstraObject")->toDispatch().value();
    auto parameters = platform::call<ostra::IOstra::FcsMeasureParameters>(ostra).value();
    auto device = platform::call<ostra::IOstra::FcsDevice>(ostra).value();
    ASSERT_TRUE(device);
    EXPECT_EQ(server.MeasureParameters().Driver().Call<Parameters::MethodName>(),
              platform::call<Parameters::MethodName>(parameters).value());
    const std::int32_t channels = server.Device().Driver().Call<Device::GetNumberChannels>();
    EXPECT_EQ(channels, platform::call<Device::GetNumberChannels>(device).value());
    EXPECT_GT(channels, 0) << "the offline correlation unit has channels";

    // The entry object hands out the same document, as the user interface's buttons reach it.
    auto entry = platform::createObject(kyr7vba::kKyr7ApplicationProgId).value();
    auto handedOut = platform::call<kyr7vba::IKyr7Application::Fcs>(entry).value();
    EXPECT_EQ(handedOut.get(), m_document.get());
}

TEST_F(CorrelationModuleProcessTest, CallsByNameReachTheMembersAndMicroComesBackAsAnEvent) {
    fluctor::FcsDoc* document = Initialize();
    ASSERT_NE(document, nullptr);
    std::vector<std::string> log;
    NotingDialog dialog(log);
    ASSERT_TRUE(document->DataServer()->RegisterDialog(&dialog));
    Listen();

    auto id = m_document->GetIDsOfNames("micro");
    ASSERT_TRUE(id.ok());
    EXPECT_EQ(*id, fluctor::IFcsDoc::Micro.id);
    Variant answer;
    ASSERT_TRUE(m_document->Invoke(*id, platform::kMethod, {}, &answer).ok());
    EXPECT_TRUE(answer.toBool().valueOr(false));
    // The server queues 1011 for its listeners; the module's dialogs receive it too. (The root's
    // filter keeps 1010 for itself: it opens the server's laser dialog.)
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return !About(m_log, 1011).empty() && !About(log, 1011).empty(); },
        std::chrono::seconds(20)));
    EXPECT_EQ(About(log, 1011), std::vector<std::string>{"module 1011"});
    EXPECT_EQ(About(m_log, 1011), std::vector<std::string>{"listener 1011"});
    // The same member as the user interface's buttons call it, by name.
    EXPECT_EQ(platform::callByName(m_document, "GETVERSION")->toString().value(),
              document->GetVersion());
    document->DataServer()->UnregisterDialog(&dialog);
}

TEST_F(CorrelationModuleProcessTest,
       AQueuedEventReachesTheModuleBeforeTheListenersAlsoWhenItRaises) {
    fluctor::FcsDoc* document = Initialize();
    ASSERT_NE(document, nullptr);
    NotingDialog dialog(m_log);
    ASSERT_TRUE(document->DataServer()->RegisterDialog(&dialog));
    Listen();

    Post(kDataServerEvent);
    EXPECT_EQ(About(m_log, kDataServerEvent),
              (std::vector<std::string>{"module 205", "listener 205"}));

    m_log.clear();
    dialog.raise = true;
    Post(kDataServerEvent);
    EXPECT_EQ(About(m_log, kDataServerEvent),
              (std::vector<std::string>{"module 205", "listener 205"}));
    document->DataServer()->UnregisterDialog(&dialog);
}

TEST_F(CorrelationModuleProcessTest, TheEndReleasesTheModuleOnce) {
    fluctor::FcsDoc* document = Initialize();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(platform::callByName(Root(), "UnInitialize")->toBool().valueOr(false));
    EXPECT_FALSE(document->IsConnected());
    EXPECT_EQ(m_server.Root()->FluctorDispatch(), nullptr);

    // A second release makes no call: the event handler given to the document now stays.
    auto handler = m_server.Application()->EventObject();
    document->SetEventHandler(ComPtr<IDispatch>(handler));
    ASSERT_TRUE(platform::callByName(Root(), "UnInitialize")->toBool().valueOr(false));
    EXPECT_TRUE(document->RaiseClientEvent(1010)) << "the event handler was released again";
    document->ReleaseEventHandler();
}

} // namespace
} // namespace kyr710
