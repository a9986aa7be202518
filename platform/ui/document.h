// A document that owns a program's data and tells its views when it changed. Qt Core only, so
// model code may derive from it.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

class View;

// Invariants: every view in views() has this document as its document(); a view leaves the
// list when it is destroyed or moves to another document; a destroyed document leaves its views
// without a document.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    // The file behind the document; setting it makes the file's name the title.
    QString pathName() const { return m_pathName; }
    void setPathName(const QString& path);

    bool isModified() const { return m_modified; }
    void setModifiedFlag(bool modified = true);

    // Calls onUpdate of every view except `sender` (null: all of them), in the order they were
    // added. A view may be added or removed by an update; views added then are not called.
    void updateAllViews(View* sender, std::intptr_t hint = 0, QObject* hintObject = nullptr);
    const std::vector<View*>& views() const { return m_views; }

signals:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);

private:
    friend class View;
    void addView(View* view);
    void removeView(View* view);

    QString m_title;
    QString m_pathName;
    bool m_modified = false;
    std::vector<View*> m_views;
};

} // namespace platform
