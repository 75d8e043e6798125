/*
 * Builds the editing pane: a fixed-height tool bar above a SheetEditor that takes all the
 * remaining height. The bar's buttons are wired straight to the editor's slots, so the pane keeps
 * no state of its own beyond pointers to the widgets it created. The undo and redo buttons start
 * disabled, and nothing in the pane enables them again. The comment button goes through
 * appendCommentTemplate, which adds the template at the end of the sheet.
 */
#include "ui/editor/EditorPane.h"

#include "ui/editor/SheetEditor.h"
#include "ui/pictures/Pictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a 25×25 auto-raised button with a 16×16 icon taken from Pictures. With `toggle` set, the
// button is checkable, so its toggled signal carries the new state.
QToolButton *toolButton(QWidget *parent, const char *name, const char *picture, const QString &hint, bool toggle)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(Pictures::icon(QLatin1String(picture)));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCheckable(toggle);
    button->setFixedSize(25, 25);
    return button;
}

// A sunken vertical line, 8 pixels wide, that divides the groups of buttons on the bar.
QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(8);
    return line;
}

} // namespace

EditorPane::EditorPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("editorPane"));

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("editorToolBar"));
    bar->setFixedHeight(29);
    // In the smallest window the editor is narrower than its buttons: they are cut off
    // at its edge rather than pushing the reference panel out of the window.
    bar->setMinimumWidth(1);
    m_undoButton = toolButton(bar, "undoButton", "undo", QStringLiteral("Rückgängig"), false);
    m_redoButton = toolButton(bar, "redoButton", "redo", QStringLiteral("Widerrufen"), false);
    m_formattingMarksButton = toolButton(bar, "formattingMarksButton", "specialchars",
                                         QStringLiteral("Blendet spezielle Formatierungen ein/aus"), true);
    m_lineNumbersButton
        = toolButton(bar, "lineNumbersButton", "linenumbers", QStringLiteral("Blendet die Zeilenzahl ein/aus"), true);
    m_commentButton = toolButton(bar, "commentButton", "comment", QStringLiteral("Fügt einen Kommentar ein"), false);
    // Both buttons start greyed out; this constructor never enables them.
    m_undoButton->setEnabled(false);
    m_redoButton->setEnabled(false);
    // The check is set before the toggled signal is connected below, so it does not call
    // setGutterVisible; only later clicks reach the editor.
    m_lineNumbersButton->setChecked(true);

    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    barLayout->setSpacing(0);
    barLayout->addWidget(m_undoButton);
    barLayout->addWidget(m_redoButton);
    barLayout->addWidget(separator(bar));
    barLayout->addWidget(m_formattingMarksButton);
    barLayout->addWidget(m_lineNumbersButton);
    barLayout->addWidget(separator(bar));
    barLayout->addWidget(m_commentButton);
    // The stretch takes up the spare width, which keeps the buttons packed at the left.
    barLayout->addStretch();

    m_editor = new SheetEditor(this);
    m_editor->setObjectName(QStringLiteral("sheetEditor"));
    // A 1×1 minimum lets the layout shrink the editor as far as the bar can go.
    m_editor->setMinimumSize(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // With stretch factor 1, the editor gets every pixel of height beyond the bar's 29.
    layout->addWidget(m_editor, 1);

    // The tool buttons only undo and redo; the document's Save button is the menu's business.
    connect(m_undoButton, &QToolButton::clicked, m_editor, &SheetEditor::undo);
    connect(m_redoButton, &QToolButton::clicked, m_editor, &SheetEditor::redo);
    // The toggled state is passed on unchanged, so checked means shown.
    connect(m_formattingMarksButton, &QToolButton::toggled, m_editor, &SheetEditor::setShowSpecialChars);
    connect(m_lineNumbersButton, &QToolButton::toggled, m_editor, &SheetEditor::setGutterVisible);
    connect(m_commentButton, &QToolButton::clicked, this, &EditorPane::appendCommentTemplate);
}

// Appends an empty line, the comment and another empty line. On a sheet holding just "a", the
// sheet becomes "a", "", the comment, "".
void EditorPane::appendCommentTemplate()
{
    m_editor->appendRecordedLines({QString(), QStringLiteral("/* Kommentar für CSS-Dateien*/"), QString()});
}
