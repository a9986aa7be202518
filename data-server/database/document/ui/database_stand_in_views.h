// The views of a database window until their own windows come: the form shows the current
// record's name, description and notes in edit fields that write back what the user changes;
// the gallery and the table list the records by name with the selection of the document.
// Both take records dragged from other database windows and the records one can drag out of
// them.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

namespace ostra {

class CDatabaseDocument;

class CDatabaseFormStandInView final : public QWidget {
public:
    CDatabaseFormStandInView(CDatabaseDocument& document, QWidget* parent);

    // Shows record `index` (nothing when it is the one shown).
    void ShowRecord(std::int32_t index);
    // Reads the shown record again (after a requery).
    void ResetRecord();
    std::int32_t ShownRecord() const { return m_shown; }
    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* DescriptionEdit() const { return m_description; }
    QPlainTextEdit* NotesEdit() const { return m_notes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void LoadRecordFields();
    void WriteBack(QWidget* edit);

    CDatabaseDocument& m_document;
    QLineEdit* m_name;
    QLineEdit* m_description;
    QPlainTextEdit* m_notes;
    std::int32_t m_shown = -1;
    bool m_notesModified = false;
};

// The records' names, each read from the document when a view first asks for it.
class CDatabaseRecordNames final : public QAbstractListModel {
public:
    explicit CDatabaseRecordNames(CDatabaseDocument& document) : m_document(document) {}
    // The records are read anew (their number and names).
    void Reset();
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    CDatabaseDocument& m_document;
    mutable std::vector<std::optional<QString>> m_names;
};

class CDatabaseRecordsStandInView final : public QListView {
public:
    CDatabaseRecordsStandInView(CDatabaseDocument& document, QWidget* parent);

    // Lists the records anew; a hidden view lists them when it is shown.
    void Rebuild();
    // Makes record `index` current and shows it.
    void SetCurrentRecord(std::int32_t index);
    int count() const { return m_names.rowCount(); }
    // The name shown in row `row`.
    QString NameAt(int row) const;

protected:
    void showEvent(QShowEvent* event) override;
    void startDrag(Qt::DropActions supported) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnSelectionChanged();
    void OnCurrentRowChanged(int row);

    CDatabaseDocument& m_document;
    CDatabaseRecordNames m_names;
    bool m_filling = false;
    bool m_stale = true;
};

} // namespace ostra
