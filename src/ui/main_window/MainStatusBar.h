#pragma once

#include <QStatusBar>

class DocumentController;
class QLabel;
class SheetEditor;

// The status bar: the caret's place, the "geändert" marker, the file name and the
// search's note.
class MainStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit MainStatusBar(QWidget *parent = nullptr);

    // Shows the document's state and the editor's caret from now on.
    void follow(const DocumentController &document, const SheetEditor &editor);

    void showCaretPosition(int line, int column);
    void showModified(bool modified);
    // The document's name as it is shown.
    void showFileName(const QString &name);
    void showSearchNote(const QString &note);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_caretField;
    QLabel *m_modifiedField;
    QLabel *m_fileNameField;
    QLabel *m_searchNote; // "Text not found"
};
