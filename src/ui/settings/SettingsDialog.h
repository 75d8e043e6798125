#pragma once

#include "core/settings/EditorSettings.h"

#include <QDialog>

#include <functional>
#include <utility>
#include <vector>

class Dialogs;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class SheetEditor;
class HighlighterAttributes;
class UiTexts;

// "Einstellungen": the display switches, the editor's font and the highlighter's
// colours, and the element list file. Font, size, colours and boldness take effect at
// once; the switches with "Übernehmen", which writes the settings file.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // `reloadElements` reloads the main window's element list after a deletion.
    SettingsDialog(SheetEditor &editor, HighlighterAttributes &highlighter, Dialogs &dialogs, const UiTexts &texts,
                   QString settingsFile, QString elementFile, std::function<void()> reloadElements,
                   QWidget *parent = nullptr);

    // Shows these settings in the fields.
    void showSettings(const EditorSettings &settings);
    // The settings as the fields have them.
    EditorSettings chosenSettings() const;
    // The analysis's reading as chosen elsewhere (the View menu), for the switch.
    void showCssSyntax(bool on);

signals:
    // "Übernehmen" wrote these settings: the window applies them.
    void settingsChosen(const EditorSettings &settings);

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void applyFontFamily();
    void applyFontSize();
    void applyHighlighting();
    void takeSettings();
    void addElementName();
    void deleteElementName();

private:
    void writeElementFile();
    void selectColour(QComboBox *picker, quint32 number);
    quint32 pickedColour(const QComboBox *picker) const;

    QTabWidget *m_settingsPages;
    QCheckBox *m_highlightingSwitch, *m_lineNumbersSwitch, *m_formattingMarksSwitch, *m_xpMenuSwitch,
        *m_colourSwatchesSwitch, *m_completionSwitch, *m_propertyTipsSwitch, *m_unknownNamesSwitch,
        *m_invalidValuesSwitch, *m_cssSyntaxSwitch, *m_languageSwitch;
    QLineEdit *m_elementNameEdit;
    QPushButton *m_addElementButton, *m_deleteElementButton;
    QListWidget *m_elementList;
    QComboBox *m_fontFamilyBox, *m_fontSizeBox;
    QComboBox *m_keyColourBox, *m_identifierColourBox, *m_numberColourBox;
    QCheckBox *m_keyBoldSwitch, *m_identifierBoldSwitch, *m_numberBoldSwitch;
    SheetEditor *m_keySample, *m_identifierSample, *m_numberSample;
    QPushButton *m_cancelButton, *m_applyButton;

    SheetEditor &m_editor;
    HighlighterAttributes &m_highlighter;
    Dialogs &m_dialogs;
    const UiTexts &m_texts;
    QString m_settingsFile;
    QString m_elementFile;
    std::function<void()> m_reloadElements;
    int m_fontSize = EditorSettings::kDefaultPointSize;
    EditorSettings m_shown; // the settings shown last, with those the dialog has no field for
    std::vector<std::pair<QCheckBox *, bool EditorSettings::*>> m_switches;
};
