/*
 * Maps each EditorSettings field to its section and key in the settings file through tables of
 * member pointers, and reads and writes the fields through IniFile. read starts from the defaults
 * and overwrites a field only when its key holds a usable value. write stores the display
 * switches, the language, the font, the bold switches and the colours in that order. Each key is a
 * separate IniFile call, which loads and rewrites the whole file. The CSS-syntax,
 * preview-animation and language keys also have writers of their own for changes made outside the
 * settings dialog.
 */
#include "core/settings/EditorSettings.h"

#include "core/settings/ColourValues.h"

namespace {

// One key of the settings file and the field that holds it.
template<typename Field>
struct Key
{
    const char *section;
    const char *key;
    // Applied with `s.*field`, so one loop serves every field of the same type.
    Field EditorSettings::*field;
};

// Each setting once: its section, its key and its field, whose initialiser is the default.
// In the order a new file gets them.
const Key<bool> kDisplaySwitches[] = {
    {"Syntaxhighlighting", "Status", &EditorSettings::highlighting},
    {"Liniennummern", "Status", &EditorSettings::lineNumbers},
    {"Formatierungen", "Status", &EditorSettings::formattingMarks},
    {"XP-Menue", "Status", &EditorSettings::xpMenu},
    {"Farbmuster", "Status", &EditorSettings::colourSwatches},
    {"Vervollstaendigung", "Status", &EditorSettings::completion},
    {"Syntaxhinweise", "Status", &EditorSettings::propertyTips},
    {"Unbekannte Eigenschaften", "Status", &EditorSettings::unknownNames},
    {"Ungueltige Werte", "Status", &EditorSettings::invalidValues},
    {"CSS-Syntax", "Status", &EditorSettings::cssSyntax},
};
// Refers to the last entry of kDisplaySwitches, so cssSyntax must stay last there; moving it would
// make writeCssSyntax write another setting's key.
const Key<bool> &kCssSyntax = kDisplaySwitches[std::size(kDisplaySwitches) - 1];
// Switched in the preview's context menu, not in the settings dialog.
const Key<bool> kPreviewAnimations = {"Vorschau", "Animationen", &EditorSettings::previewAnimations};
// The language has no field; its value comes from the caller of write or writeLanguage.
const char kLanguageSection[] = "Sprache";
const char kLanguageKey[] = "lingual";
const Key<QString> kFont = {"Font", "Font", &EditorSettings::fontName};
// The size is kept as text, exactly as typed.
const Key<QString> kFontSize = {"Font", "Size", &EditorSettings::fontSize};
const Key<bool> kBoldSwitches[] = {
    {"Style", "Key", &EditorSettings::keyBold},
    {"Style", "Ident", &EditorSettings::identBold},
    {"Style", "Num", &EditorSettings::numBold},
};
const Key<quint32> kColours[] = {
    {"StyleColor", "Key_fg", &EditorSettings::keyColour},
    {"StyleColor", "Ident_fg", &EditorSettings::identColour},
    {"StyleColor", "Num_fg", &EditorSettings::numColour},
};

// Takes arrays or an initializer_list. The current field value is passed as the default, so a
// missing key or a non-numeric value keeps it.
void readSwitches(const IniFile &ini, EditorSettings &s, const auto &keys)
{
    for (const Key<bool> &k : keys)
        s.*k.field = ini.readSwitch(QLatin1String(k.section), QLatin1String(k.key), s.*k.field);
}

void writeSwitches(const IniFile &ini, const EditorSettings &s, const auto &keys)
{
    for (const Key<bool> &k : keys)
        ini.writeSwitch(QLatin1String(k.section), QLatin1String(k.key), s.*k.field);
}

// Gives no value when the file cannot be read or the key is absent.
template<typename Field>
std::optional<QString> readText(const IniFile &ini, const Key<Field> &k)
{
    return ini.read(QLatin1String(k.section), QLatin1String(k.key));
}

template<typename Field>
void writeText(const IniFile &ini, const Key<Field> &k, const QString &value)
{
    ini.write(QLatin1String(k.section), QLatin1String(k.key), value);
}

} // namespace

EditorSettings::EditorSettings()
    : keyColour(ColourValues::rgbNumber(0, 0, 255)), // "clblue"
      identColour(ColourValues::rgbNumber(128, 0, 0)), // maroon, the design colour
      numColour(ColourValues::rgbNumber(0, 0, 0)) // black, the design colour
{
}

EditorSettings EditorSettings::read(const IniFile &ini)
{
    EditorSettings s;
    readSwitches(ini, s, kDisplaySwitches);
    readSwitches(ini, s, kBoldSwitches);
    // Wraps the single key in a list so that the same loop reads it.
    readSwitches(ini, s, std::initializer_list<Key<bool>>{kPreviewAnimations});
    s.fontName = readText(ini, kFont).value_or(s.fontName);
    const QString size = readText(ini, kFontSize).value_or(s.fontSize);
    // A size is kept only when it is a whole number: "12pt" keeps "10". "$C" or "-5" pass here as
    // typed; pointSize checks the range later.
    if (IniFile::parseWholeNumber(size))
        s.fontSize = size;
    // A colour key that is missing or cannot be read keeps the default from the constructor.
    for (const Key<quint32> &k : kColours) {
        if (const auto text = readText(ini, k))
            s.*k.field = ColourValues::read(*text).value_or(s.*k.field);
    }
    return s;
}

std::optional<int> EditorSettings::pointSize(const QString &typed)
{
    const auto size = IniFile::parseWholeNumber(typed);
    // "0", "-3", "501" and "abc" give no size, while "$20" gives 32.
    if (!size || *size <= 0 || *size > 500)
        return std::nullopt;
    return int(*size);
}

void EditorSettings::write(const IniFile &ini, int language) const
{
    // Keys already in the file stay in place, and missing ones are added in this order.
    writeSwitches(ini, *this, kDisplaySwitches);
    writeLanguage(ini, language);
    writeText(ini, kFont, fontName);
    writeText(ini, kFontSize, fontSize);
    writeSwitches(ini, *this, kBoldSwitches);
    for (const Key<quint32> &k : kColours)
        writeText(ini, k, ColourValues::write(this->*k.field));
}

void EditorSettings::writeCssSyntax(const IniFile &ini, bool on)
{
    // Writes only this one key and leaves the rest of the file alone.
    ini.writeSwitch(QLatin1String(kCssSyntax.section), QLatin1String(kCssSyntax.key), on);
}

void EditorSettings::writePreviewAnimations(const IniFile &ini, bool on)
{
    ini.writeSwitch(QLatin1String(kPreviewAnimations.section), QLatin1String(kPreviewAnimations.key), on);
}

void EditorSettings::writeLanguage(const IniFile &ini, int language)
{
    ini.write(QLatin1String(kLanguageSection), QLatin1String(kLanguageKey), QString::number(language));
}
