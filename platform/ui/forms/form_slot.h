// FormSlot: the default instance of a form, as code names a form by its name alone. Using the
// slot loads the form when it is not loaded (hidden: its Load handler runs, the open flag is
// set); ifLoaded() gives the form only while it is loaded. An accepted unload, whoever asked for
// it (the slot, the form itself or its close box), clears the open flag and destroys the form;
// hiding keeps it. The next use loads a new one.
#pragma once

#include <platform/ui/forms/form.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

template <class T>
class FormSlot {
    static_assert(std::is_base_of_v<Form, T>, "a slot holds a form");

public:
    using Factory = std::function<std::unique_ptr<T>()>;

    // `openFlag`, when given, is true exactly while the slot's form is loaded.
    explicit FormSlot(bool* openFlag = nullptr) requires std::is_default_constructible_v<T>
        : FormSlot([] { return std::make_unique<T>(); }, openFlag) {}
    explicit FormSlot(Factory factory, bool* openFlag = nullptr)
        : m_factory(std::move(factory)), m_openFlag(openFlag) {}
    ~FormSlot() { delete m_form.data(); }
    FormSlot(const FormSlot&) = delete;
    FormSlot& operator=(const FormSlot&) = delete;

    // The form, loaded first when it is not. A Load handler that throws leaves no form behind.
    T& get() {
        if (m_form && m_form->isLoaded())
            return *m_form;
        if (!m_form) {
            T* form = m_factory().release();
            m_form = form;
            QObject::connect(form, &Form::unloaded, form, [this, form] { drop(form); });
        }
        try {
            m_form->load();
        } catch (...) {
            delete m_form.data();
            throw;
        }
        setFlag(true);
        return *m_form;
    }
    T& operator()() { return get(); }
    T* operator->() { return &get(); }

    // The form while it is loaded, else null; never loads it.
    T* ifLoaded() const { return m_form && m_form->isLoaded() ? m_form.data() : nullptr; }
    bool isLoaded() const { return ifLoaded() != nullptr; }

    // True when the form is not loaded afterwards; false when its Unload handler cancelled.
    bool unload() {
        T* form = ifLoaded();
        return form == nullptr || form->unload(Form::UnloadMode::Code);
    }

private:
    void drop(T* form) {
        if (m_form != form)
            return;
        m_form.clear();
        setFlag(false);
        // Later: the unload may have been asked for by the form's own code.
        form->deleteLater();
    }
    void setFlag(bool open) {
        if (m_openFlag)
            *m_openFlag = open;
    }

    Factory m_factory;
    bool* m_openFlag;
    QPointer<T> m_form;
};

} // namespace platform
