// The table's property page "General": edits the layout settings of one or more tables through
// ITable (counts and sizes in edit boxes, the flags in check boxes). Apply puts every value on
// every table; a count or size out of range never reaches a table: the page shows "Value not in
// range!", puts the table's own value back into the box and goes on with the others. A size the
// automatic width or height decides (its box disabled) is left as the table has it.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>
#include <platform/automation/unknown.h>

#include <QPointer>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLineEdit;

namespace tabulon {

using platform::HResult;

class CTablePPG : public QWidget {
    Q_OBJECT

public:
    explicit CTablePPG(QWidget* parent = nullptr);

    // The tables the page edits; fills the page from them (the last one's values stay) and
    // clears the dirty flag. Null keeps the tables, fills and clears all the same, E_POINTER.
    HResult SetObjects(const std::vector<platform::ComPtr<platform::IDispatch>>* objects);
    HResult Apply();
    bool IsPageDirty() const { return dirty_; }

    // Controls by the page's ids (212 FieldWidth … 218 HeightFromTextFont).
    QLineEdit* Edit(int id) const;
    QCheckBox* Check(int id) const;

signals:
    // The page site's notice when the page first becomes dirty: 3 (dirty and validate).
    void StatusChanged(int flags);

private:
    HResult Fill();
    void MarkDirty();
    void UpdateEnabling();
    HResult ApplyTo(const platform::ComPtr<platform::IDispatch>& table);

    std::vector<platform::ComPtr<platform::IDispatch>> objects_;
    bool dirty_ = false;
    bool filling_ = false;
};

// The object of class "Tabulon.TablePPG.1": it owns one page until a frame takes the page.
class CTablePageObject : public platform::IUnknown {
public:
    CTablePageObject();
    ~CTablePageObject() override;
    CTablePPG* Page() const { return page_.data(); }

private:
    QPointer<CTablePPG> page_;
};

} // namespace tabulon
