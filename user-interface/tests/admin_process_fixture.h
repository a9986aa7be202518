// The administration window's process tests' common ground: the window opened from the expert
// window's "Admin" button past the server's password dialog, a tab clicked, a chooser entry
// picked as a person picks them, and the hardware program's item read and written by name.
#pragma once

#include <user-interface/hardware-admin/ui/hardware_admin_form.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <string>
#include <utility>

namespace kyr710::test_support {

class AdminProcessFixture : public ProgramProcessFixture {
protected:
    using V = platform::Variant;
    using DeviceObject = platform::ComPtr<platform::IDispatch>;

    AdminProcessFixture() { m_useServerDialogs = true; }

    HardwareAdminForm& OpenAdmin() {
        ExpertMainFrm& expert = OpenExpertMode();
        platform::setNonInteractive(false);
        kyr7vba::test_support::OnceOpen<kyr7vba::CPasswordDialog>(
            [](kyr7vba::CPasswordDialog& open) {
                kyr7vba::Control<QLineEdit>(open, kyr7vba::kPasswordEditId)->setText("thimble");
                kyr7vba::Control<QPushButton>(open, kyr7vba::kPasswordOkId)->click();
            });
        qobject_cast<platform::PackButton*>(expert.Control("SSHWAdmin"))->click();
        platform::setNonInteractive(true);
        HardwareAdminForm* form = m_shell->programForms.hardwareAdminForm.ifLoaded();
        EXPECT_NE(form, nullptr) << "the window did not open";
        return *form;
    }
    static void ClickTab(HardwareAdminForm& form, AdminTab tab) {
        QTest::mouseClick(form.TabRow, Qt::LeftButton, {},
                          form.TabRow->TabRect(TabIndex(tab)).center());
        ASSERT_EQ(form.SSTab1->tab(), TabIndex(tab));
    }
    // Picks the chooser's entry of that text, as a person picks it from the list.
    static void Pick(HardwareAdminForm& form, const std::string& entry) {
        for (int i = 0; i < form.NameCmb->listCount(); ++i)
            if (form.NameCmb->list(i).toStdString() == entry) {
                (void)form.NameCmb->setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no entry " << entry;
    }
    // The item the window shows, as mavik has it: a single device or the named collection item.
    DeviceObject Device(const char* kind, const std::string& item) {
        auto object = platform::callByName(m_shell->state.hardwareObjects, kind);
        if (!object)
            return nullptr;
        DeviceObject found = object->toDispatch().valueOr(nullptr);
        if (auto named = platform::callByName(found, "pItem", V(item)))
            if (DeviceObject inner = named->toDispatch().valueOr(nullptr))
                return inner;
        return found;
    }
    template <class... A>
    static V Get(const DeviceObject& device, const char* member, A&&... args) {
        return platform::callByName(device, member, std::forward<A>(args)...).valueOr(V());
    }
    static void Put(const DeviceObject& device, const char* member, const V& value) {
        const auto id = platform::dispIdOfName(device.get(), member);
        ASSERT_TRUE(id) << member;
        ASSERT_TRUE(platform::putProperty(device, *id, value)) << member;
    }
    // KYR_UI_KEEP_PNG names a folder for the windows' pictures.
    static void Keep(QWidget& widget, const char* name) {
        if (const char* folder = std::getenv("KYR_UI_KEEP_PNG"))
            widget.grab().toImage().save(QString::fromUtf8(folder) + "/" + name);
    }
};

} // namespace kyr710::test_support
