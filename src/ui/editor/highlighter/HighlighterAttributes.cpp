/*
 * Holds the highlighter's styles, one per attribute, and maps token kinds onto them. Each setter
 * changes one style and emits changed, so the lexers listening restyle. apply copies the key,
 * identifier and number settings in, turning the stored colour numbers into colours with colourOf.
 */
#include "ui/editor/highlighter/HighlighterAttributes.h"

#include "core/settings/EditorSettings.h"

#include <QApplication>
#include <QPalette>

// Numbers below 0x1FFFFFFF keep red in the low byte, then green, then blue; for example 0x00FF8000
// gives red 0, green 128 and blue 255. Numbers from 0x80000000 up pick a palette colour by their
// offset, and any offset not listed falls to the window colour.
QColor colourOf(quint32 number)
{
    if (number < 0x1FFFFFFFu)
        return QColor(int(number & 0xFF), int(number >> 8 & 0xFF), int(number >> 16 & 0xFF));
    if (number < 0x80000000u)
        return {}; // no colour, or the control's own
    // The desktop's colours of user-interface elements, as the toolkit's palette has them.
    const QPalette p = QApplication::palette();
    switch (number - 0x80000000u) {
    case 1:
    case 12:
        return p.color(QPalette::Dark);
    case 2:
    case 13:
    case 27:
        return p.color(QPalette::Highlight);
    case 3:
    case 28:
        return p.color(QPalette::Mid);
    case 4:
    case 15:
        return p.color(QPalette::Button);
    case 5:
        return p.color(QPalette::Base);
    case 9:
    case 14:
        return p.color(QPalette::HighlightedText);
    case 7:
    case 8:
    case 18:
        return p.color(QPalette::WindowText);
    case 16:
        return p.color(QPalette::Shadow);
    case 17:
    case 19:
        return p.color(QPalette::PlaceholderText);
    case 20:
        return p.color(QPalette::Light);
    case 21:
        return p.color(QPalette::Shadow).darker();
    case 22:
        return p.color(QPalette::Midlight);
    case 23:
        return p.color(QPalette::ToolTipText);
    case 24:
        return p.color(QPalette::ToolTipBase);
    default:
        return p.color(QPalette::Window);
    }
}

// Every attribute starts with no colours of its own. Before the main-window colours are added,
// only Comment is italic and only Key is bold.
HighlighterAttributes::HighlighterAttributes(bool forMainWindow, QObject *parent) : QObject(parent)
{
    m_styles[size_t(Attribute::Comment)] = {QStringLiteral("Comment"), {}, {}, false, true};
    m_styles[size_t(Attribute::Identifier)] = {QStringLiteral("Identifier"), {}, {}};
    m_styles[size_t(Attribute::Key)] = {QStringLiteral("Key"), {}, {}, true};
    m_styles[size_t(Attribute::Number)] = {QStringLiteral("Number"), {}, {}};
    m_styles[size_t(Attribute::Space)] = {QStringLiteral("Space"), {}, {}};
    m_styles[size_t(Attribute::String)] = {QStringLiteral("String"), {}, {}};
    m_styles[size_t(Attribute::Symbol)] = {QStringLiteral("Symbol"), {}, {}};
    // These set foregrounds only, so the backgrounds stay invalid and follow the editor.
    if (forMainWindow) {
        const QColor maroon(128, 0, 0);
        m_styles[size_t(Attribute::Identifier)].foreground = maroon;
        m_styles[size_t(Attribute::Identifier)].bold = true;
        m_styles[size_t(Attribute::Key)].foreground = Qt::black;
        m_styles[size_t(Attribute::Number)].foreground = Qt::black;
        m_styles[size_t(Attribute::Number)].bold = true;
        m_styles[size_t(Attribute::String)].foreground = maroon;
    }
}

void HighlighterAttributes::setForeground(Attribute a, const QColor &colour)
{
    m_styles[size_t(a)].foreground = colour;
    emit changed();
}

// Each setter emits changed, so one apply sends six signals and each connected lexer refreshes six
// times.
void HighlighterAttributes::apply(const EditorSettings &settings)
{
    setBold(Attribute::Key, settings.keyBold);
    setBold(Attribute::Identifier, settings.identBold);
    setBold(Attribute::Number, settings.numBold);
    setForeground(Attribute::Key, colourOf(settings.keyColour));
    setForeground(Attribute::Identifier, colourOf(settings.identColour));
    setForeground(Attribute::Number, colourOf(settings.numColour));
}

void HighlighterAttributes::setBold(Attribute a, bool bold)
{
    m_styles[size_t(a)].bold = bold;
    emit changed();
}

// Unknown tokens share the identifier style. EndOfLine, and any value outside the listed cases,
// falls to Space.
HighlighterAttributes::Attribute HighlighterAttributes::attributeOf(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Comment:
        return Attribute::Comment;
    case TokenKind::Identifier:
    case TokenKind::Unknown:
        return Attribute::Identifier;
    case TokenKind::Key:
        return Attribute::Key;
    case TokenKind::Number:
        return Attribute::Number;
    case TokenKind::Space:
        return Attribute::Space;
    case TokenKind::String:
        return Attribute::String;
    case TokenKind::Symbol:
        return Attribute::Symbol;
    case TokenKind::EndOfLine:
        break;
    }
    return Attribute::Space;
}
