/*
 * Drives the reference panels. At construction it fills the element, property and value trees and
 * the colour list, then wires double-clicks and Enter to insertions into the editor. It also
 * handles the definition chooser, where a confirmed name passes through confirmChosenDefinition,
 * showConfirmedName and applyConfirmedDefinition. Applying reloads the property tree, the colour
 * properties, the value folder and the property names that completion reads. m_failedDefinition
 * keeps a repeated failure of the same file from being reported again unless the user chooses it
 * again. Each insertion runs inside a ChangeBatch and an UndoGroup, then gives the editor the
 * focus.
 */
#include "ui/reference/ReferenceController.h"

#include "ui/editor/ChangeBatch.h"

#include "core/app/Dialogs.h"
#include "core/base/AppError.h"
#include "core/base/AppPaths.h"
#include "core/i18n/UiTexts.h"
#include "core/reference/Catalogue.h"
#include "core/reference/CompletionLists.h"
#include "core/reference/Insertion.h"
#include "core/reference/StyleDefinition.h"
#include "ui/editor/SheetEditor.h"
#include "ui/editor/UndoGroup.h"
#include "ui/reference/ReferencePanel.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// Recursive: a null parent puts items at the tree's top level, otherwise under parent, so the
// nodes' nesting is kept.
void addNodes(QTreeWidgetItem *parent, QTreeWidget &tree, const QList<TreeNode> &nodes)
{
    for (const TreeNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent, {node.text}) : new QTreeWidgetItem(&tree, {node.text});
        addNodes(item, tree, node.children);
    }
}

QString selectedText(const QTreeWidget &tree)
{
    // Only the first selected item's first column counts; with no selection the text is empty.
    const QList<QTreeWidgetItem *> selected = tree.selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

bool hasSelection(const QTreeWidget &tree)
{
    return !tree.selectedItems().isEmpty();
}

// Reads a tree text file into a tree; the nodes before a bad line stay.
void readInto(QTreeWidget &tree, const QString &path)
{
    QList<TreeNode> nodes;
    try {
        TreeText::read(path, nodes);
    } catch (...) {
        // On a failed read of an existing file, the nodes read before the error are shown; for a
        // missing file the tree keeps what it had. The error is passed on either way.
        if (QFile::exists(path))
            fillTree(tree, nodes);
        throw;
    }
    fillTree(tree, nodes);
}

// Enter in the element list inserts like a double-click.
class EnterKey : public QObject
{
public:
    EnterKey(QObject *parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) { }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                // Returning true consumes the key, so the tree does not also act on it; every
                // other event passes on.
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

// Focus leaving a field for another field of the window. Not when the field's own
// list opens, nor when another window (an error box) takes the focus.
class LeavingField : public QObject
{
public:
    LeavingField(QObject *parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) { }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
            // PopupFocusReason is the field's own list opening, and ActiveWindowFocusReason
            // another window taking over.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_action();
        }
        // The event is never consumed, so the field still loses its focus normally.
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void fillTree(QTreeWidget &tree, const QList<TreeNode> &nodes)
{
    // Collapsed with no current item, so no row counts as chosen until the user picks one.
    tree.clear();
    addNodes(nullptr, tree, nodes);
    tree.collapseAll();
    tree.clearSelection();
    tree.setCurrentItem(nullptr);
}

ReferenceController::ReferenceController(ReferencePanel &panel, SheetEditor &editor, Dialogs &dialogs,
                                         const UiTexts &texts, const AppPaths &paths, QObject *parent)
    : QObject(parent), m_panel(panel), m_editor(editor), m_dialogs(dialogs), m_texts(texts), m_paths(paths)
{
    // The built-in element list; reloadElementList replaces it from a file.
    QList<TreeNode> elements;
    for (const QString &name : QStringLiteral("a abbrev acronym address b big blockquote body button caption cite code "
                                              "comment dd dfn div dl dt em h1 h2 h3 h4 h5 h6 hr img input kbd label "
                                              "legend li listing ol p pre samp select small span strong table td "
                                              "textarea th tr tt ul var")
                                   .split(QLatin1Char(' ')))
        elements.append({name, {}});
    fillTree(*panel.elementTree(), elements);
    fillTree(*panel.propertyTree(), Catalogue::builtInProperties());
    QList<TreeNode> values;
    for (const QString &v : Catalogue::initialValues())
        values.append({v, {}});
    fillTree(*panel.valueTree(), values);
    // The colour list starts with no rows from a file, only the catalogue's.
    panel.setColourRows({}, Catalogue::colourRows());

    connect(panel.propertyTree(), &QTreeWidget::itemClicked, this, [this] { showValuesOfChosenProperty(); });
    connect(panel.elementTree(), &QTreeWidget::itemDoubleClicked, this, [this] { insertSelector(); });
    // The filter's parent is this controller, which owns it.
    panel.elementTree()->installEventFilter(new EnterKey(this, [this] { insertSelector(); }));
    connect(panel.valueTree(), &QTreeWidget::itemDoubleClicked, this, [this] { insertValue(); });
    connect(panel.colourList(), &QListWidget::itemDoubleClicked, this, [this] { insertColour(); });
    // A name is looked up when the user confirms it, never while it is typed: a choice
    // from the list (also Enter on a listed name), Enter, or leaving the field. A choice
    // and Enter report a failing definition again; leaving the field only a new name.
    QComboBox *chooser = panel.definitionChooser();
    // A choice and Enter pass true, so even an unchanged or failing name is applied and reported
    // again.
    connect(chooser, &QComboBox::activated, this, [this] { confirmChosenDefinition(true); });
    connect(chooser->lineEdit(), &QLineEdit::returnPressed, this, [this] { confirmChosenDefinition(true); });
    // Leaving the field passes false, so an unchanged name is not applied again.
    chooser->installEventFilter(new LeavingField(this, [this] { confirmChosenDefinition(false); }));
}

void ReferenceController::reloadElementList()
{
    readInto(*m_panel.elementTree(), m_paths.infDir + QStringLiteral("selektoren.inf"));
}

void ReferenceController::loadDefinitionList()
{
    QComboBox &chooser = *m_panel.definitionChooser();
    // Keeps the clearing and refilling from being taken as a choice.
    const QSignalBlocker quiet(chooser); // the definition is applied at activation
    chooser.clear();
    // Set before the list is read, so the chooser names the start definition even when reading
    // fails.
    m_confirmedDefinition = QStringLiteral("CSS Level 2");
    m_everyDefinitionsNames.clear();
    QStringList names;
    try {
        names = DataFile::readLines(m_paths.styleDefDir + QStringLiteral("styles.dat"));
    } catch (const AppError &) {
        // Without the list the start definition may still be there.
        chooser.setEditText(m_confirmedDefinition);
        // m_everyDefinitionsNames stays empty when the list cannot be read.
        throw;
    }
    chooser.addItems(names);
    showConfirmedName();
    // Each listed definition is read in full here. Its names are appended in list order, so a name
    // found in several definitions appears once for each of them.
    for (const QString &name : names) {
        try {
            m_everyDefinitionsNames << CompletionLists::propertyNames(
                StyleDefinition::read(m_paths.styleDefDir + name + QStringLiteral(".def")));
        } catch (const AppError &) {
            // reported when the definition is chosen
        }
    }
}

void ReferenceController::applyStyleDefinition()
{
    // false: a definition that failed last time and fails again is not reported again.
    applyConfirmedDefinition(false);
}

void ReferenceController::confirmChosenDefinition(bool chosenAgain)
{
    const QString name = m_panel.definitionChooser()->currentText();
    // Leaving the field with the name unchanged does nothing.
    if (!chosenAgain && name == m_confirmedDefinition)
        return;
    m_confirmedDefinition = name;
    showConfirmedName();
    // An AppError from applying goes to the error box through reportFailure rather than out of the
    // slot.
    m_dialogs.reportFailure([this, chosenAgain] { applyConfirmedDefinition(chosenAgain); });
}

void ReferenceController::showConfirmedName()
{
    // The list's current row follows the name, so the combo box itself never
    // activates it again when the focus leaves the field.
    QComboBox &chooser = *m_panel.definitionChooser();
    const QSignalBlocker quiet(chooser);
    // For an unlisted name, findText gives -1, and only the edit text changes.
    const int row = chooser.findText(m_confirmedDefinition);
    if (row >= 0)
        chooser.setCurrentIndex(row);
    chooser.setEditText(m_confirmedDefinition);
}

void ReferenceController::applyConfirmedDefinition(bool chosenAgain)
{
    const QString path = m_paths.styleDefDir + m_confirmedDefinition + QStringLiteral(".def");
    QTreeWidget &tree = *m_panel.propertyTree();
    // The state is reset before reading, so a failing definition leaves an empty tree, no colour
    // properties, the "inf" folder and no completion names.
    tree.clear();
    m_colourProperties = {};
    m_valueFolder = QStringLiteral("inf");
    m_propertyNames.clear();
    try {
        StyleDefinition::Definition definition = StyleDefinition::readDefinition(path);
        fillTree(tree, definition.tree);
        m_propertyNames = CompletionLists::propertyNames(definition.tree);
        m_colourProperties = std::move(definition.colourProperties);
        m_valueFolder = definition.valueFolder;
        // Success forgets the failure, so a later failure of the same file is reported again.
        m_failedDefinition.clear();
    } catch (const AppError &) {
        // A repeated failure of the same file returns quietly, so each window activation does not
        // bring up the error box again.
        if (path == m_failedDefinition && !chosenAgain)
            return;
        m_failedDefinition = path;
        throw;
    }
}

QStringList ReferenceController::elementNames() const
{
    QStringList names;
    const QTreeWidget &tree = *m_panel.elementTree();
    // Only top-level rows count; their children are not offered.
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        names << tree.topLevelItem(i)->text(0);
    return names;
}

QStringList ReferenceController::valuesOf(const QString &property) const
{
    try {
        // The third argument tells whether the applied definition marks the property as a colour
        // property.
        return CompletionLists::valuesOf(property, valueDir(), m_colourProperties.contains(property));
    } catch (const AppError &) {
        return {}; // the value panel reports an unreadable file when it is opened
    }
}

void ReferenceController::showValuesOfChosenProperty()
{
    // The colour list is hidden first, so every case but Colours leaves the value tree in view.
    m_panel.showColourList(false);
    if (!hasSelection(*m_panel.propertyTree()))
        return;
    const QString name = selectedText(*m_panel.propertyTree());
    const QString folder = valueDir();
    const Catalogue::ValueSource source = Catalogue::valueSourceIn(name, folder, m_colourProperties.contains(name));
    switch (source.kind) {
    // A group heading leaves the value tree as it was.
    case Catalogue::SourceKind::GroupHeading:
        return;
    case Catalogue::SourceKind::Colours: {
        QList<TreeNode> first;
        // A failed read is reported, yet the colour list still shows, with whatever the read left
        // in first followed by the catalogue's rows.
        if (!source.fileName.isEmpty())
            m_dialogs.reportFailure([&] { TreeText::read(folder + source.fileName, first); });
        m_panel.setColourRows(first, Catalogue::colourRows());
        m_panel.showColourList(true);
        return;
    }
    case Catalogue::SourceKind::SharedFile:
        m_dialogs.reportFailure([&] { readInto(*m_panel.valueTree(), folder + source.fileName); });
        return;
    case Catalogue::SourceKind::OwnFile: {
        const QString path = folder + source.fileName;
        // Unlike a shared file, a missing own file is no error: the value tree is just emptied.
        if (!QFile::exists(path)) {
            m_panel.valueTree()->clear();
            return;
        }
        m_dialogs.reportFailure([&] { readInto(*m_panel.valueTree(), path); });
        return;
    }
    }
}

void ReferenceController::insertSelector()
{
    if (!hasSelection(*m_panel.elementTree()))
        return;
    // Taken before the selector text is written, so the two lines go relative to where the caret
    // began.
    const int line = m_editor.caretLine();
    {
        // One undo step, and one analysis once the closing brace is in.
        ChangeBatch batch(m_editor);
        UndoGroup group(m_editor);
        m_editor.replaceSelection(Insertion::selectorText(selectedText(*m_panel.elementTree())));
        // Read after the selector text is in, so the caret lands on line + 1 at the column where
        // that text ended.
        const int column = m_editor.caretColumn();
        m_editor.insertRecordedLine(line, QString());
        m_editor.insertRecordedLine(line + 1, QStringLiteral("}"));
        m_editor.setCaretPosition(line + 1, column);
    }
    m_editor.setFocus();
}

void ReferenceController::insertDeclaration(const QString &text)
{
    // Both are taken before the change; the caret ends on line + 1 at the starting column.
    const int line = m_editor.caretLine();
    const int column = m_editor.caretColumn();
    {
        ChangeBatch batch(m_editor);
        UndoGroup group(m_editor);
        m_editor.replaceSelection(text);
        m_editor.insertRecordedLine(line, QString());
        m_editor.setCaretPosition(line + 1, column);
    }
    m_editor.setFocus();
}

void ReferenceController::insertValue()
{
    // Without a property or a value there is nothing to write; a group heading is no
    // property, and a value row with rows under it is a heading, not a value.
    if (!hasSelection(*m_panel.valueTree()) || !hasSelection(*m_panel.propertyTree()))
        return;
    // A value row with children is a heading.
    if (m_panel.valueTree()->selectedItems().first()->childCount() > 0)
        return;
    const QString value = selectedText(*m_panel.valueTree());
    // The "mixed" row writes nothing and only shows a message.
    if (value == QLatin1String("mixed")) {
        m_dialogs.message(BoxKind::Information, m_texts.text(UiText::MixOfValues), Buttons::Ok);
        return;
    }
    const QString property = selectedText(*m_panel.propertyTree());
    if (Catalogue::valueSourceOf(property).kind == Catalogue::SourceKind::GroupHeading)
        return;
    if (value == QLatin1String("url()")) {
        // An empty answer from the picture dialog writes nothing.
        const QString picture = m_dialogs.openPictureFile();
        if (!picture.isEmpty())
            insertDeclaration(Insertion::urlDeclarationText(property, picture));
        return;
    }
    insertDeclaration(Insertion::declarationText(property, value));
}

QString ReferenceController::valueDir() const
{
    // Resolved on each call, so it follows the definition applied last.
    return AppPaths::subFolder(m_paths.dataFolder(), m_valueFolder);
}

void ReferenceController::insertColour()
{
    // A heading of the list cannot be chosen, so it is never written.
    QListWidgetItem *colour = m_panel.colourList()->currentItem();
    // Heading rows are not selectable; a colour also needs a chosen property.
    if (!colour || !(colour->flags() & Qt::ItemIsSelectable) || !hasSelection(*m_panel.propertyTree()))
        return;
    const QString property = selectedText(*m_panel.propertyTree());
    if (Catalogue::valueSourceOf(property).kind == Catalogue::SourceKind::GroupHeading)
        return;
    insertDeclaration(Insertion::declarationText(property, colour->text()));
}
