#include "ui/main_window/MainStatusBar.h"

#include "ui/document/DocumentController.h"
#include "ui/editor/SheetEditor.h"

#include <QLabel>

namespace {

QLabel *field(QStatusBar *bar, int index, int width)
{
    auto *label = new QLabel(bar);
    label->setObjectName(QStringLiteral("statusField%1").arg(index));
    label->setFixedWidth(width);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(label);
    return label;
}

} // namespace

MainStatusBar::MainStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setFixedHeight(19);
    setSizeGripEnabled(false);
    m_caretField = field(this, 0, 50);
    m_caretField->setAlignment(Qt::AlignCenter);
    m_modifiedField = field(this, 1, 50);
    m_fileNameField = field(this, 2, 200);
    m_searchNote = new QLabel(this);
    m_searchNote->setObjectName(QStringLiteral("searchNote"));
    addWidget(m_searchNote, 1);
}

void MainStatusBar::showCaretPosition(int line, int column)
{
    m_caretField->setText(QStringLiteral("%1:%2").arg(line).arg(column));
    // Wide enough for long sheets; it only grows, so the fields beside it stay put.
    const int needed
        = m_caretField->fontMetrics().horizontalAdvance(m_caretField->text()) + 2 * m_caretField->frameWidth() + 8;
    if (needed > m_caretField->width())
        m_caretField->setFixedWidth(needed);
}

void MainStatusBar::showModified(bool modified)
{
    m_modifiedField->setText(modified ? QStringLiteral("geändert") : QString());
}

void MainStatusBar::follow(const DocumentController &document, const SheetEditor &editor)
{
    showCaretPosition(0, 0);
    showFileName(document.shownName());
    connect(&document, &DocumentController::modifiedChanged, this, &MainStatusBar::showModified);
    connect(&document, &DocumentController::fileNameChanged, this,
            [this, &document] { showFileName(document.shownName()); });
    connect(&document, &DocumentController::fileGone, this, &MainStatusBar::showSearchNote);
    // Keys, clicks, undo, commands and searches move the caret: the field follows every move.
    const auto showCaret = [this, &editor] { showCaretPosition(editor.caretLine(), editor.caretCharacterColumn()); };
    for (auto report : {&SheetEditor::keyReport, &SheetEditor::clickReport, &SheetEditor::caretMoved})
        connect(&editor, report, this, showCaret);
}

void MainStatusBar::showFileName(const QString &name)
{
    m_fileNameField->setText(name);
}

void MainStatusBar::showSearchNote(const QString &note)
{
    m_searchNote->setText(note);
}

void MainStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    // The bar's height is fixed, so its fields' is too; a label of fixed size takes new
    // text without laying out the bar and the window around it again, at every key.
    for (QLabel *label : {m_caretField, m_modifiedField, m_fileNameField, m_searchNote})
        label->setFixedHeight(label->height());
}
