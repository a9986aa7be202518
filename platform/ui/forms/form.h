// The form kit: the windows of the user-interface program written as forms. A form is a
// top-level window with a form's life: it is loaded (its Load handler runs once, the window still
// hidden), shown without blocking or modally, hidden (still loaded) and unloaded (its Unload
// handler may cancel; a form in a slot is then destroyed). Positions and sizes are in twips, 15
// to a pixel (twips.h): Left and Top place the window's frame, Width and Height are its client
// area.
//
// How a form is written (the window in a ui/ folder, its logic in a headless model beside it):
//
//   class SampleForm : public platform::Form {
//   public:
//       SampleForm() {
//           setCaption("Sample");
//           setTwipsSize(4800, 3600);
//           m_ok = new platform::PackButton(this);          // controls are the form's children,
//           platform::placeTwips(*m_ok, 1800, 2880, 1200, 400);   // placed in twips
//           connect(m_ok, &platform::PackButton::clicked, this, [this] { hide(); });
//       }
//   protected:
//       void onLoad() override { ... }                              // Form_Load
//       void onUnload(bool& cancel, UnloadMode) override { cancel = !m_model.MayClose(); }
//   private:
//       platform::PackButton* m_ok;
//   };
//
//   platform::FormSlot<SampleForm> sampleForm(&gSampleFormOpen);  // the default instance
//   sampleForm->showForm();           // loads it first when needed (Load runs, flag set)
//   int answer = sampleForm->showModal();   // events keep running; hide() or endModal() end it
//   if (SampleForm* form = sampleForm.ifLoaded()) ...;  // only while it is loaded
//   sampleForm.unload();              // false when its Unload handler cancelled
//
// Controls: the control pack (pack_controls.h, pack_slider.h) and the forms' own controls
// (controls.h: Label, TextBox, ComboBox, ListBox, CheckBox, menu items; shapes.h: Line and Shape;
// picture_box.h; tab_pages.h), arrays of them in a ControlArray (control_array.h). A value set
// from code fires the control's change event as a person's change would, once per real change;
// a form that reacts to a change by setting values guards against loops itself. The screen, the
// hourglass and DoEvents are in screen.h.
#pragma once

#include <platform/ui/forms/screen.h>
#include <platform/ui/modal.h>

#include <QDialog>
#include <QRect>

class QKeyEvent;

namespace platform {

// States: not loaded --load()--> loaded (hidden) <--showForm()/hide()--> loaded (shown);
// loaded --unload() accepted--> not loaded. Only a loaded form is shown: showForm() and
// showModal() load it first. UI thread only.
class Form : public QDialog {
    Q_OBJECT
public:
    // Why a form is unloaded, as its Unload handler is told.
    enum class UnloadMode { CloseBox = 0, Code = 1 };
    enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

    // A form without an owner is a window of its own on the desktop.
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    bool isLoaded() const { return m_loaded; }
    // Runs onLoad() once per load; the window stays hidden. A Load handler that throws leaves
    // the form unloaded and the exception goes on to the caller.
    void load();
    // Asks onUnload(); unless it cancelled, hides the form, marks it unloaded and emits
    // unloaded(). False when cancelled. Unloading a form that is not loaded does nothing.
    bool unload(UnloadMode mode = UnloadMode::Code);

    // Loads the form when needed, shows it without blocking and brings it to the top.
    void showForm();
    // Loads the form when needed and shows it modally: posted messages and events keep running.
    // Returns when the form is hidden (IDCANCEL) or unloaded (IDCANCEL), or with the answer
    // given to endModal(). Without a person at the screen it answers as runModal() does.
    int showModal();
    // Ends the modal show with `answer`; from the UI thread, a posted message or another thread.
    // An end that comes before the show starts ends it at once. The form stays loaded.
    void endModal(int answer);
    bool isShownModal() const { return m_modal.isRunning(); }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Left and Top of the frame, Width and Height of the client area, all in twips.
    QRect twipsGeometry() const;
    void setTwipsGeometry(int left, int top, int width, int height);
    void moveTwips(int left, int top);
    // A form that is not resizable keeps this size.
    void setTwipsSize(int width, int height);
    bool isResizable() const { return m_resizable; }
    void setResizable(bool resizable);

    WindowState formWindowState() const;
    void setFormWindowState(WindowState state);

    // With key preview the form's key handlers see every key of its controls first; a handler
    // that sets the key to 0 keeps it from the control.
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool preview);

    MousePointer mousePointer() const { return m_pointer; }
    // Over this form only (Screen::setMousePointer sets it for the whole program).
    void setMousePointer(MousePointer pointer);

signals:
    // After an accepted unload; a slot holding the form destroys it.
    void unloaded();

protected:
    // The form's events. Load runs hidden; Unload may set `cancel` to keep the form loaded.
    virtual void onLoad() {}
    virtual void onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onLostFocus() {}
    // Key codes as vb_input.h gives them, `shift` 1 Shift, 2 Ctrl, 4 Alt; KeyPress gets the
    // character code. A handler that sets the code to 0 stops the key.
    virtual void onKeyDown(int& /*keyCode*/, int /*shift*/) {}
    virtual void onKeyPress(int& /*keyAscii*/) {}
    virtual void onKeyUp(int& /*keyCode*/, int /*shift*/) {}

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int answer) override;

private:
    // The form's key handlers for one key; false when a handler stopped it.
    bool keyDown(const QKeyEvent& event);
    bool keyUp(const QKeyEvent& event);
    bool ownsFocus() const;

    bool m_loaded = false;
    bool m_loading = false;
    bool m_unloading = false;
    bool m_ending = false; // done() is hiding the form: no close box
    bool m_keyPreview = false;
    bool m_resizable = false;
    MousePointer m_pointer = MousePointer::Default;
    ModalHandle m_modal;
};

} // namespace platform
