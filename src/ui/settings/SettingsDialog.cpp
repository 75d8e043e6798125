/*
 * Modal settings dialog with three tabs: display switches, an element-name list kept in its own
 * file, and the editor font with three highlighter groups. Each group has a one-line sample
 * editor, a colour picker and a bold switch. m_switches pairs each check box with a bool member of
 * EditorSettings, and showSettings and chosenSettings walk it in opposite directions. showSettings
 * records the settings in m_shown and fills the fields with signals blocked. Font, size, colour
 * and bold edits go straight to the editor or the highlighter. "Übernehmen" writes the settings
 * file through takeSettings and emits settingsChosen only if the write succeeded. Adding or
 * deleting an element rewrites the element file at once.
 */
#include "ui/settings/SettingsDialog.h"

#include "core/app/Dialogs.h"
#include "core/base/AppError.h"
#include "core/i18n/UiTexts.h"
#include "core/reference/DataFile.h"
#include "core/settings/ColourValues.h"
#include "ui/editor/SheetEditor.h"
#include "ui/editor/highlighter/CssLexer.h"
#include "ui/widgets/ScreenRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QCheckBox *checkBox(QWidget *parent, const char *name, const char *caption, UiText textId, bool checked)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    setUiTextId(box, textId);
    box->setChecked(checked);
    return box;
}

QLabel *label(QWidget *parent, const char *caption, UiText textId)
{
    auto *l = new QLabel(QString::fromUtf8(caption), parent);
    setUiTextId(l, textId);
    return l;
}

// Item data holds each colour's number, so currentData in pickedColour and findData in
// selectColour work on the same values. ColourValues::read is dereferenced as it stands, so each
// name from names() must read back to a number.
QComboBox *colourPicker(QWidget *parent, const char *name)
{
    auto *picker = new QComboBox(parent);
    picker->setObjectName(QLatin1String(name));
    for (const QString &colourName : ColourValues::names()) {
        const quint32 number = *ColourValues::read(colourName);
        QPixmap swatch(12, 12);
        const QColor colour = colourOf(number);
        // A number that colourOf cannot turn into a valid colour gets a white swatch.
        swatch.fill(colour.isValid() ? colour : QColor(Qt::white));
        picker->addItem(QIcon(swatch), colourName, QVariant::fromValue(number));
    }
    return picker;
}

// A single-line, 22-pixel editor with no gutter, scroll bars, caret line or edge marker, so it
// shows just its sample text.
SheetEditor *sampleField(QWidget *parent, const char *name, const char *text)
{
    auto *field = new SheetEditor(parent);
    field->setObjectName(QLatin1String(name));
    field->setGutterVisible(false);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setCaretLineVisible(false);
    field->setEdgeMode(QsciScintilla::EdgeNone);
    field->setFixedHeight(22);
    field->setLines({QString::fromLatin1(text)});
    return field;
}

} // namespace

SettingsDialog::SettingsDialog(SheetEditor &editor, HighlighterAttributes &highlighter, Dialogs &dialogs,
                               const UiTexts &texts, QString settingsFile, QString elementFile,
                               std::function<void()> reloadElements, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_editor(editor),
      m_highlighter(highlighter), m_dialogs(dialogs), m_texts(texts), m_settingsFile(std::move(settingsFile)),
      m_elementFile(std::move(elementFile)), m_reloadElements(std::move(reloadElements))
{
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    // Modal: the rest of the window takes no input while the dialog is open.
    setModal(true);
    m_settingsPages = new QTabWidget(this);
    m_settingsPages->setObjectName(QStringLiteral("settingsPages"));

    // Options
    auto *options = new QWidget;
    auto *optionGroup = new QGroupBox(options);
    setUiTextId(optionGroup, UiText::Options);
    m_highlightingSwitch
        = checkBox(optionGroup, "highlightingSwitch", "Syntaxhighlighting benutzen", UiText::UseHighlighting, true);
    m_lineNumbersSwitch
        = checkBox(optionGroup, "lineNumbersSwitch", "Zeilennummern anzeigen", UiText::ShowLineNumbers, true);
    m_formattingMarksSwitch
        = checkBox(optionGroup, "formattingMarksSwitch", "Formatierungen anzeigen", UiText::ShowFormattingMarks, true);
    m_xpMenuSwitch = checkBox(optionGroup, "xpMenuSwitch", "XP-Menü verwenden", UiText::UseXpMenu, true);
    m_colourSwatchesSwitch
        = checkBox(optionGroup, "colourSwatchesSwitch", "Farbmuster anzeigen", UiText::ShowColourSwatches, true);
    m_completionSwitch
        = checkBox(optionGroup, "completionSwitch", "Vervollständigung anbieten", UiText::OfferCompletion, true);
    m_propertyTipsSwitch = checkBox(optionGroup, "propertyTipsSwitch", "Syntax der Eigenschaften zeigen",
                                    UiText::ShowPropertyTips, true);
    m_unknownNamesSwitch = checkBox(optionGroup, "unknownNamesSwitch", "Unbekannte Eigenschaften markieren",
                                    UiText::MarkUnknownNames, true);
    m_invalidValuesSwitch
        = checkBox(optionGroup, "invalidValuesSwitch", "Ungültige Werte markieren", UiText::MarkInvalidValues, true);
    // Only the CSS-syntax switch starts unchecked; showSettings replaces all these defaults.
    m_cssSyntaxSwitch
        = checkBox(optionGroup, "cssSyntaxSwitch", "Analyse nach CSS-Syntax", UiText::AnalyseByCssSyntax, false);
    m_languageSwitch
        = checkBox(optionGroup, "languageSwitch", "Zuletzt genutzte Sprache speichern", UiText::KeepLanguage, true);
    // The language switch is disabled and left out of m_switches, so the settings never set it and
    // never read it.
    m_languageSwitch->setEnabled(false);
    auto *optionLayout = new QVBoxLayout(optionGroup);
    for (QCheckBox *box : {m_highlightingSwitch, m_lineNumbersSwitch, m_formattingMarksSwitch, m_xpMenuSwitch,
                           m_colourSwatchesSwitch, m_completionSwitch, m_propertyTipsSwitch, m_unknownNamesSwitch,
                           m_invalidValuesSwitch, m_cssSyntaxSwitch, m_languageSwitch})
        optionLayout->addWidget(box);
    (new QVBoxLayout(options))->addWidget(optionGroup);

    // Elements
    auto *elements = new QWidget;
    m_elementNameEdit = new QLineEdit(elements);
    m_elementNameEdit->setObjectName(QStringLiteral("elementNameEdit"));
    m_addElementButton = new QPushButton(QStringLiteral("Hinzufügen"), elements);
    m_addElementButton->setObjectName(QStringLiteral("addElementButton"));
    setUiTextId(m_addElementButton, UiText::Add);
    m_elementList = new QListWidget(elements);
    m_elementList->setObjectName(QStringLiteral("elementList"));
    // Sorting puts each added name in its sorted place, and writeElementFile saves in that order.
    m_elementList->setSortingEnabled(true);
    m_deleteElementButton = new QPushButton(QStringLiteral("Löschen"), elements);
    m_deleteElementButton->setObjectName(QStringLiteral("deleteElementButton"));
    setUiTextId(m_deleteElementButton, UiText::Remove);
    auto *elementLayout = new QGridLayout(elements);
    elementLayout->addWidget(label(elements, "Neues Element", UiText::NewElement), 0, 0, 1, 2);
    elementLayout->addWidget(m_elementNameEdit, 1, 0);
    elementLayout->addWidget(m_addElementButton, 1, 1);
    elementLayout->addWidget(m_elementList, 2, 0);
    elementLayout->addWidget(m_deleteElementButton, 2, 1, Qt::AlignTop);

    // Highlighter
    auto *highlighting = new QWidget;
    m_fontFamilyBox = new QComboBox(highlighting);
    m_fontFamilyBox->setObjectName(QStringLiteral("fontFamilyBox"));
    m_fontFamilyBox->setEditable(true);
    m_fontSizeBox = new QComboBox(highlighting);
    m_fontSizeBox->setObjectName(QStringLiteral("fontSizeBox"));
    m_fontSizeBox->setEditable(true);
    // Sizes 6 to 24 in steps of 1 (19 entries), then 26 to 40 in steps of 2 (8 entries), 27 in
    // all; the box is editable, so other numbers can be typed.
    for (int size = 6; size <= 24; ++size)
        m_fontSizeBox->addItem(QString::number(size));
    for (int size = 26; size <= 40; size += 2)
        m_fontSizeBox->addItem(QString::number(size));
    auto *highlightLayout = new QGridLayout(highlighting);
    highlightLayout->addWidget(label(highlighting, "Schriftarten", UiText::FontFamilies), 0, 0);
    highlightLayout->addWidget(label(highlighting, "Schriftgrösse", UiText::FontSize), 0, 1);
    highlightLayout->addWidget(m_fontFamilyBox, 1, 0);
    highlightLayout->addWidget(m_fontSizeBox, 1, 1);
    // The reference members let the loop below store each group's sample, picker and bold switch
    // into m_keySample, m_keyColourBox, m_keyBoldSwitch and their identifier and number
    // counterparts.
    const struct
    {
        const char *caption;
        UiText textId;
        const char *pickerCaption;
        const char *sample;
        const char *sampleName;
        const char *pickerName;
        const char *boldName;
        bool bold;
        SheetEditor *&field;
        QComboBox *&picker;
        QCheckBox *&box;
    } groups[] = {
        {"Schlüssel-Attribute", UiText::KeyAttributes, "Schriftfarbe", "Background-Color", "keySample", "keyColourBox",
         "keyBoldSwitch", true, m_keySample, m_keyColourBox, m_keyBoldSwitch},
        {"Identifikations-Attribute", UiText::IdentifierAttributes, "Schrift", "Black", "identifierSample",
         "identifierColourBox", "identifierBoldSwitch", true, m_identifierSample, m_identifierColourBox,
         m_identifierBoldSwitch},
        {"Zahl-Attribute", UiText::NumberAttributes, "Schrift", "#FFCC66;", "numberSample", "numberColourBox",
         "numberBoldSwitch", false, m_numberSample, m_numberColourBox, m_numberBoldSwitch},
    };
    // Rows 0 and 1 hold the font labels and boxes, so the groups start at row 2.
    int row = 2;
    for (const auto &g : groups) {
        auto *group = new QGroupBox(QString::fromUtf8(g.caption), highlighting);
        setUiTextId(group, g.textId);
        g.field = sampleField(group, g.sampleName, g.sample);
        // Each sample editor gets its own CssLexer built on the same highlighter attributes the
        // dialog changes.
        g.field->setLexer(new CssLexer(m_highlighter, QFont(QStringLiteral("Courier New"), 10), g.field));
        g.picker = colourPicker(group, g.pickerName);
        g.box = checkBox(group, g.boldName, "Fett", UiText::Bold, g.bold);
        auto *groupLayout = new QGridLayout(group);
        groupLayout->addWidget(g.field, 0, 0, 1, 2);
        groupLayout->addWidget(label(group, g.pickerCaption, UiText::FontColour), 1, 0);
        groupLayout->addWidget(g.picker, 2, 0);
        groupLayout->addWidget(g.box, 2, 1);
        highlightLayout->addWidget(group, row++, 0, 1, 2);
    }

    m_settingsPages->addTab(options, QStringLiteral("Optionen"));
    m_settingsPages->addTab(elements, QStringLiteral("Elemente"));
    // Only the second and third tabs get a text id; the first page's group box has its own.
    setUiTextId(m_settingsPages->widget(1), UiText::ElementsPage);
    m_settingsPages->addTab(highlighting, QStringLiteral("Highlighter"));
    setUiTextId(m_settingsPages->widget(2), UiText::HighlighterPage);
    m_settingsPages->setCurrentIndex(0);

    m_cancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    setUiTextId(m_cancelButton, UiText::Cancel);
    m_applyButton = new QPushButton(QStringLiteral("Übernehmen"), this);
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    setUiTextId(m_applyButton, UiText::Accept);
    // Neither button becomes the dialog's default, so Enter in a field, such as the element name
    // edit, presses neither.
    m_applyButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_applyButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_settingsPages);
    layout->addLayout(buttons);

    // Each switch with the setting it shows, both ways.
    m_switches = {{m_highlightingSwitch, &EditorSettings::highlighting},
                  {m_lineNumbersSwitch, &EditorSettings::lineNumbers},
                  {m_formattingMarksSwitch, &EditorSettings::formattingMarks},
                  {m_xpMenuSwitch, &EditorSettings::xpMenu},
                  {m_colourSwatchesSwitch, &EditorSettings::colourSwatches},
                  {m_completionSwitch, &EditorSettings::completion},
                  {m_propertyTipsSwitch, &EditorSettings::propertyTips},
                  {m_unknownNamesSwitch, &EditorSettings::unknownNames},
                  {m_invalidValuesSwitch, &EditorSettings::invalidValues},
                  {m_cssSyntaxSwitch, &EditorSettings::cssSyntax},
                  {m_keyBoldSwitch, &EditorSettings::keyBold},
                  {m_identifierBoldSwitch, &EditorSettings::identBold},
                  {m_numberBoldSwitch, &EditorSettings::numBold}};

    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject); // Escape presses it too
    connect(m_applyButton, &QPushButton::clicked, this, &SettingsDialog::takeSettings);
    connect(m_addElementButton, &QPushButton::clicked, this, &SettingsDialog::addElementName);
    connect(m_deleteElementButton, &QPushButton::clicked, this, &SettingsDialog::deleteElementName);
    // clicked fires only on user clicks, not on setChecked, so showSettings filling these boxes
    // does not re-apply highlighting.
    for (QCheckBox *box : {m_keyBoldSwitch, m_identifierBoldSwitch, m_numberBoldSwitch})
        connect(box, &QCheckBox::clicked, this, &SettingsDialog::applyHighlighting);
    // currentIndexChanged also fires on programmatic changes, which is why selectColour blocks the
    // picker's signals.
    for (QComboBox *picker : {m_keyColourBox, m_identifierColourBox, m_numberColourBox})
        connect(picker, &QComboBox::currentIndexChanged, this, &SettingsDialog::applyHighlighting);

    // Creation: the element list, then centring and the font names, which do not
    // depend on the list.
    m_dialogs.reportFailureOnce([this] { m_elementList->addItems(DataFile::readLines(m_elementFile)); });
    // The dialog is sized to its contents before centreOnScreen, so the centring uses the final
    // size.
    adjustSize();
    centreOnScreen(*this);
    m_fontFamilyBox->addItems(QFontDatabase::families());
    // Connected only after the family names are added, so filling the box cannot call
    // applyFontFamily.
    connect(m_fontFamilyBox, &QComboBox::editTextChanged, this, &SettingsDialog::applyFontFamily);
    connect(m_fontSizeBox, &QComboBox::editTextChanged, this, &SettingsDialog::applyFontSize);
}

void SettingsDialog::applyFontFamily()
{
    // Uses the last valid size, not whatever text the size box holds.
    m_editor.setEditorFont(m_fontFamilyBox->currentText(), m_fontSize);
}

void SettingsDialog::applyFontSize()
{
    // Called on each edit of the size text. Text that pointSize rejects shows a failure and leaves
    // m_fontSize and the editor unchanged; for example, "12" sets the size to 12.
    const QString text = m_fontSizeBox->currentText();
    const std::optional<int> size = EditorSettings::pointSize(text);
    if (!size) {
        m_dialogs.showFailure(AppError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text)));
        return;
    }
    m_fontSize = *size;
    m_editor.setEditorFont(m_fontFamilyBox->currentText(), m_fontSize);
}

void SettingsDialog::applyHighlighting()
{
    m_highlighter.apply(chosenSettings());
}

quint32 SettingsDialog::pickedColour(const QComboBox *picker) const
{
    // Reads the number that colourPicker or selectColour stored with the entry.
    return picker->currentData().value<quint32>();
}

void SettingsDialog::selectColour(QComboBox *picker, quint32 number)
{
    // A number that is not in the list is added as a new entry named by ColourValues::write, and
    // it stays in the picker for later openings.
    int index = picker->findData(QVariant::fromValue(number));
    if (index < 0) {
        // A colour of no name: offered as itself.
        QPixmap swatch(12, 12);
        swatch.fill(colourOf(number));
        picker->addItem(QIcon(swatch), ColourValues::write(number), QVariant::fromValue(number));
        index = picker->count() - 1;
    }
    // Blocked so that showing a colour does not call applyHighlighting.
    const QSignalBlocker quiet(picker);
    picker->setCurrentIndex(index);
}

void SettingsDialog::showEvent(QShowEvent *e)
{
    m_settingsPages->setCurrentIndex(0); // every opening starts on the first page
    QDialog::showEvent(e);
}

void SettingsDialog::showCssSyntax(bool on)
{
    // Only the box changes; m_shown does not, so the change reaches the settings through
    // chosenSettings.
    m_cssSyntaxSwitch->setChecked(on);
}

void SettingsDialog::showSettings(const EditorSettings &settings)
{
    // Kept so that chosenSettings can carry over the fields the dialog has no control for.
    m_shown = settings;
    for (const auto &[box, field] : m_switches)
        box->setChecked(settings.*field);
    {
        // Blocked so that showing the settings does not apply the font to the editor twice or
        // report a bad size.
        const QSignalBlocker quiet(m_fontFamilyBox);
        m_fontFamilyBox->setEditText(settings.fontName);
    }
    {
        const QSignalBlocker quiet(m_fontSizeBox);
        m_fontSizeBox->setEditText(settings.fontSize);
    }
    // If the stored size text does not parse, the box shows it as it is, but m_fontSize falls back
    // to the default point size.
    m_fontSize = EditorSettings::pointSize(settings.fontSize).value_or(EditorSettings::kDefaultPointSize);
    selectColour(m_keyColourBox, settings.keyColour);
    selectColour(m_identifierColourBox, settings.identColour);
    selectColour(m_numberColourBox, settings.numColour);
}

EditorSettings SettingsDialog::chosenSettings() const
{
    EditorSettings s = m_shown; // with what the dialog does not show
    for (const auto &[box, field] : m_switches)
        s.*field = box->isChecked();
    s.fontName = m_fontFamilyBox->currentText();
    // If the box holds "abc" after "12" was typed, this saves "12".
    s.fontSize = QString::number(m_fontSize); // the last size that was one
    s.keyColour = pickedColour(m_keyColourBox);
    s.identColour = pickedColour(m_identifierColourBox);
    s.numColour = pickedColour(m_numberColourBox);
    return s;
}

void SettingsDialog::takeSettings()
{
    const EditorSettings s = chosenSettings();
    // The settings are written with the texts' offset. On failure, m_shown is left unchanged, so
    // the next chosenSettings starts from the last successful state.
    if (!m_dialogs.reportFailure([&] { s.write(IniFile(m_settingsFile), m_texts.offset()); }))
        return; // nothing applied, the dialog stays open
    m_shown = s;
    emit settingsChosen(s);
    accept();
}

void SettingsDialog::writeElementFile()
{
    QStringList lines;
    // Items are read in list order, which sorting keeps alphabetical.
    for (int i = 0; i < m_elementList->count(); ++i)
        lines << m_elementList->item(i)->text();
    DataFile::writeLines(m_elementFile, lines);
}

void SettingsDialog::addElementName()
{
    // Empty text is ignored; a name that is already listed is added again.
    const QString name = m_elementNameEdit->text();
    if (name.isEmpty())
        return;
    // The item stays in the list even if the write below fails; only a successful write clears the
    // edit.
    m_elementList->addItem(name);
    if (!m_dialogs.reportFailure([this] { writeElementFile(); }))
        return;
    m_elementNameEdit->clear();
}

void SettingsDialog::deleteElementName()
{
    // Any answer other than Yes leaves both the list and the file as they are.
    if (m_dialogs.message(BoxKind::Confirmation, QStringLiteral("Wollen Sie diesen Selektor wirklich löschen?"),
                          Buttons::YesNo)
        != Answer::Yes)
        return;
    // Removes the current item only when it is also selected; otherwise nothing is removed, but
    // the file is still rewritten and reloaded.
    if (QListWidgetItem *item = m_elementList->currentItem(); item && item->isSelected())
        delete item;
    m_dialogs.reportFailure([this] {
        // The file is written before the reload runs, so the main window reads the new list.
        writeElementFile();
        m_reloadElements();
    });
}
