// Tests of forms and their default instances: loading once through the slot, unloads that are
// cancelled or accepted, modal shows ended from code, and key preview.
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form_slot.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace platform {
namespace {

// Counts its loads and instances, and cancels its unload while told to.
class CountingForm : public Form {
public:
    // Constructor and destructor keep the count balanced, so a test can tell a form that was
    // destroyed from one that was only hidden or dropped from its slot.
    CountingForm() { ++instances; }
    ~CountingForm() override { --instances; }

    // Both counters are shared by every test. SetUp resets only the loads; the instances must fall
    // back to zero by themselves, which TearDown checks.
    static inline int instances = 0;
    static inline int loads = 0;
    bool refuseUnload = false;
    std::vector<UnloadMode> unloadsAsked;

protected:
    void onLoad() override {
        ++loads;
        EXPECT_FALSE(isVisible()) << "Load runs before the form is shown";
    }
    // The mode is recorded before the answer is given, so refused requests show up in the list as
    // well.
    void onUnload(bool& cancel, UnloadMode mode) override {
        unloadsAsked.push_back(mode);
        cancel = refuseUnload;
    }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        setNonInteractive(false);
        CountingForm::loads = 0;
    }
    void TearDown() override {
        // Forms unloaded in a test are deleted later: let that happen before the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Checked after the deferred deletes have run; a form that is still counted here has
        // leaked from the test.
        EXPECT_EQ(CountingForm::instances, 0);
    }
};

TEST_F(FormTest, SlotLoadsHiddenOnceSetsTheFlagAndAnUnloadedFormIsLoadedAnew) {
    bool open = false;
    {
        FormSlot<CountingForm> slot(&open);
        // Asking with ifLoaded must not create the form, so the flag is still false on the next
        // line.
        EXPECT_EQ(slot.ifLoaded(), nullptr);
        EXPECT_FALSE(open);

        // The first use through the arrow loads the form; the second must reach the same instance,
        // which the load count of 1 confirms.
        slot->setCaption("first");
        slot->setCaption("second");
        EXPECT_EQ(CountingForm::loads, 1);
        EXPECT_TRUE(open);
        ASSERT_NE(slot.ifLoaded(), nullptr);
        EXPECT_FALSE(slot.ifLoaded()->isVisible());

        slot->showForm();
        slot->hide();
        EXPECT_TRUE(slot.isLoaded()) << "hide keeps the form";
        EXPECT_EQ(CountingForm::loads, 1);

        EXPECT_TRUE(slot.unload());
        EXPECT_FALSE(open);
        EXPECT_EQ(slot.ifLoaded(), nullptr);
        // The unloaded form is deleted through a posted event. Without delivering it here the
        // instance count would still be 1.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(CountingForm::instances, 0) << "unload destroys";

        // The old form's caption was "second", so an empty caption can only come from a fresh
        // instance.
        EXPECT_EQ(slot->caption(), QString()) << "a new form, not the old one";
        EXPECT_EQ(CountingForm::loads, 2);
        EXPECT_TRUE(open);
    }
    // No deferred deletes are delivered between the end of the block and this check, so the slot's
    // destructor has to destroy the form at once.
    EXPECT_EQ(CountingForm::instances, 0);
}

TEST_F(FormTest, CancelledUnloadKeepsTheFormFromCodeAndFromTheCloseBox) {
    bool open = false;
    FormSlot<CountingForm> slot(&open);
    slot->showForm();
    slot->refuseUnload = true;

    EXPECT_FALSE(slot.unload());
    EXPECT_FALSE(slot->close());
    EXPECT_TRUE(slot.isLoaded());
    EXPECT_TRUE(slot->isVisible());
    EXPECT_TRUE(open);
    // Both refused requests must have reached the same form, in call order: the slot's unload as
    // Code, then the widget's close as CloseBox.
    EXPECT_EQ(slot->unloadsAsked,
              (std::vector{Form::UnloadMode::Code, Form::UnloadMode::CloseBox}));

    slot->refuseUnload = false;
    EXPECT_TRUE(slot->close());
    EXPECT_FALSE(slot.isLoaded());
    EXPECT_FALSE(open);
}

// Ends the form's modal show when the message arrives.
class ModalEnder : public MessageTarget {
public:
    explicit ModalEnder(Form& form) : m_form(form) {}
    // The last message parameter picks the action: nonzero unloads the form, zero ends the show
    // with the answer as its result.
    void onMessage(std::uint32_t, std::uintptr_t answer, std::intptr_t unload) override {
        if (unload != 0)
            m_form.unload();
        else
            m_form.endModal(static_cast<int>(answer));
    }

private:
    Form& m_form;
};

TEST_F(FormTest, ModalShowEndedFromAPostedMessageReturnsAndKeepsOrUnloadsTheForm) {
    FormSlot<CountingForm> slot;
    // get() hands out the form itself, so the slot has loaded it by now. The ender keeps a
    // reference and must not be used once that form is unloaded.
    ModalEnder ender(slot.get());
    // Should the show never end, fail instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    // IDABORT differs from both results expected below, so a show ended by the guard fails the
    // comparison.
    QObject::connect(&guard, &QTimer::timeout, [] { endActiveModal(IDABORT); });
    guard.start(20000);

    // showModal blocks, so the post is queued beforehand with a zero timer, which fires once the
    // modal show processes events.
    QTimer::singleShot(0, [&] { uiQueue().post(&ender, WM_USER + 1, IDRETRY, 0); });
    EXPECT_EQ(slot->showModal(), IDRETRY);
    EXPECT_TRUE(slot.isLoaded()) << "ending the show only hides the form";
    EXPECT_FALSE(slot->isVisible());
    EXPECT_TRUE(slot->unloadsAsked.empty());

    ModalEnder unloader(slot.get());
    QTimer::singleShot(0, [&] { uiQueue().post(&unloader, WM_USER + 1, 0, 1); });
    // Unloading the form during its modal show ends the show too, and the caller gets IDCANCEL
    // because no answer was given.
    EXPECT_EQ(slot->showModal(), IDCANCEL);
    EXPECT_FALSE(slot.isLoaded());
}

// A form with a text box that refuses "x" before the text box sees it.
class PreviewForm : public Form {
public:
    PreviewForm() : box(new TextBox(this)) {}
    TextBox* box;
    std::vector<int> keysDown;

protected:
    void onKeyDown(int& keyCode, int) override { keysDown.push_back(keyCode); }
    void onKeyPress(int& keyAscii) override {
        // Setting the key to 0 swallows the character; other characters pass on unchanged.
        if (keyAscii == 'x')
            keyAscii = 0;
    }
};

TEST_F(FormTest, KeyPreviewLetsTheFormSeeAndStopKeysOfItsControlsFirst) {
    PreviewForm form;
    form.showForm();
    form.activateWindow();
    // Keyboard focus only takes effect in an active window, so the test waits for activation
    // before focusing the box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.box->setFocus();

    QTest::keyClicks(form.box, "axb");
    EXPECT_EQ(form.box->text(), "axb") << "without preview the form hears nothing";
    EXPECT_TRUE(form.keysDown.empty());

    form.setKeyPreview(true);
    form.box->clear();
    QTest::keyClicks(form.box, "axb");
    EXPECT_EQ(form.box->text(), "ab");
    // Key-down reports key codes, hence capitals for typed lower-case letters. X is listed
    // although its character was stopped, because onKeyPress cancels the character and not the
    // key-down before it.
    EXPECT_EQ(form.keysDown, (std::vector{int{'A'}, int{'X'}, int{'B'}}));
    form.unload();
}

} // namespace
} // namespace platform
