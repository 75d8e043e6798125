/*
 * Splits one line of a sheet into tokens for the highlighter. loadLine sets the line and reads its
 * first token. Each nextToken call reads the token at m_pos: m_start marks its start, m_pos moves
 * to its end and m_kind holds its kind. The first character chooses the branch or helper. loadLine
 * leaves m_range as it is, so a comment opened on one line goes on at the start of the next lines
 * until its star and slash. Words are told from keywords through a table of hash slots, built once
 * from the word list.
 */
#include "core/editor/highlighter/CssScanner.h"

#include <array>
#include <vector>

namespace {

bool isLetter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

bool isIdentifierChar(char16_t c)
{
    return isLetter(c) || isDigit(c) || c == '-' || c == '_';
}

bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Blanks are the control characters and space up to 32, but not 0, LF or CR: those end a line or
// make their own Space token in nextToken.
bool isSpaceChar(char16_t c)
{
    return c != 0 && c != 10 && c != 13 && c <= 32;
}

// A comment token stops before any of these, so each line's part of a comment is its own token.
bool endsCommentLine(char16_t c)
{
    return c == 0 || c == 10 || c == 13;
}

// Letters count alike in either case, and every character not handled here, digits included,
// counts 0. Example: "top" is 20 + 15 + 16 = 51, and "z-index" is 26 - 19 + 9 + 14 + 4 + 5 + 24 =
// 63.
int charValue(char16_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 1;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 1;
    if (c == '_')
        return 31;
    if (c == '-')
        return -19;
    return 0;
}

// The keywords in the slot of their hash.
const std::array<std::vector<int>, 256> &keywordSlots()
{
    // Built on the first call only. Each slot holds the indexes into keywords() of the words with
    // that hash, so a lookup compares only the few words that share a slot.
    static const std::array<std::vector<int>, 256> table = [] {
        std::array<std::vector<int>, 256> t;
        const QStringList &words = CssScanner::keywords();
        for (int i = 0; i < words.size(); ++i)
            t[size_t(CssScanner::keywordHash(words[i]))].push_back(i);
        return t;
    }();
    return table;
}

} // namespace

// The list is split once at single spaces, so no two spaces may stand next to each other in it.
// Its mixed-case words ("Hz", "kHz") match in any case, because isKeyword compares by charValue.
const QStringList &CssScanner::keywords()
{
    static const QStringList words
        = QStringLiteral(
              "ascent azimuth b-box background background-attachment background-color background-image "
              "background-position "
              "background-position-x background-position-y baseline behavior border border-bottom border-bottom-color "
              "border-bottom-style border-bottom-width border-collapse border-color border-left border-left-color "
              "border-left-style border-left-width border-right border-right-color border-right-style "
              "border-right-width "
              "border-spacing border-style border-top border-top-color border-top-style border-top-width border-width "
              "bottom "
              "cap-height caption-side centerline clear clip cm color content counter counter-increment counter-reset "
              "cue "
              "cue-after cue-before cursor definition-src deg descent direction display elevation em empty-cells ex "
              "filter "
              "float font font-family font-size font-size-adjust font-stretch font-style font-variant font-weight grad "
              "height Hz ime-mode in kHz layout-grid layout-grid-line layout-grid-mode layout-grid-type left "
              "letter-spacing "
              "line-break line-height list-style list-style-image list-style-position list-style-type margin "
              "margin-bottom "
              "margin-left margin-right margin-top marker-offset marks mathline max-height max-width min-height "
              "min-width "
              "mm ms orphans outline outline-color outline-style outline-width overflow overflow-x overflow-y padding "
              "padding-bottom padding-left padding-right padding-top page page-break-after page-break-before "
              "page-break-inside panose-1 pause pause-after pause-before pc pitch pitch-range play-during position pt "
              "px "
              "quotes rad richness right ruby-align ruby-overhang ruby-position run-in s scrollbar-3d-light-color "
              "scrollbar-arrow-color scrollbar-base-color scrollbar-dark-shadow-color scrollbar-face-color "
              "scrollbar-highlight-color scrollbar-shadow-color size slope speak speak-header speak-numeral "
              "speak-punctuation speech-rate src stemh stemv stress table-layout text-align text-autospace "
              "text-decoration "
              "text-indent text-justify text-kashida-space text-shadow text-transform text-underline-position top "
              "top-line "
              "unicode-bidi unicode-range units-per-em vertical-align visibility voice-family volume white-space "
              "widows "
              "width widths word-break word-spacing word-wrap writing-mode x-height z-index zoom")
              .split(QLatin1Char(' '));
    return words;
}

// A plain sum with no overflow guard. It is small for words of ordinary length; the '-' weight can
// bring a word's sum below zero.
int CssScanner::keywordHash(QStringView identifier)
{
    int hash = 0;
    for (QChar c : identifier)
        hash += charValue(c.unicode());
    return hash;
}

bool CssScanner::isKeyword(QStringView identifier)
{
    const int hash = keywordHash(identifier);
    // Sums outside the slot range belong to no keyword, and this check keeps the index inside the
    // table.
    if (hash < 0 || hash > 254)
        return false;
    for (int index : keywordSlots()[size_t(hash)]) {
        const QString &word = keywords()[index];
        // Equal hashes do not mean equal words, so the length is checked first, then each
        // character.
        if (word.size() != identifier.size())
            continue;
        bool same = true;
        // Compared by charValue, so "PX" matches "px", and one digit is as good as another.
        for (qsizetype i = 0; same && i < word.size(); ++i)
            same = charValue(word[i].unicode()) == charValue(identifier[i].unicode());
        if (same)
            return true;
    }
    return false;
}

// The caller reads the first token straight after this through m_start, m_pos and m_kind.
void CssScanner::loadLine(QStringView line)
{
    m_line = line;
    m_pos = 0;
    nextToken();
}

void CssScanner::nextToken()
{
    m_start = m_pos;
    // Inside a comment opened on an earlier line or token, nothing but the comment is looked for
    // until it closes.
    if (m_range == RangeState::InComment) {
        commentContinuation();
        return;
    }
    const char16_t c = at(m_pos);
    switch (c) {
    case 0:
        m_kind = TokenKind::EndOfLine;
        return;
    // A bare LF, or a CR with or without an LF after it, is one Space token, so CR LF never makes
    // two.
    case 10:
        ++m_pos;
        m_kind = TokenKind::Space;
        return;
    case 13:
        ++m_pos;
        if (at(m_pos) == 10)
            ++m_pos;
        m_kind = TokenKind::Space;
        return;
    // "#ff0" or "$1A" is one Number token of the mark and the hex digits after it; a mark with no
    // digits is a Number token of one character.
    case '#':
    case '$':
        ++m_pos;
        while (isHexDigit(at(m_pos)))
            ++m_pos;
        m_kind = TokenKind::Number;
        return;
    case '\'':
        string();
        return;
    case '(':
    case ')':
        ++m_pos;
        m_kind = TokenKind::Symbol;
        return;
    case '-':
        minus();
        return;
    case '/':
        ++m_pos;
        if (at(m_pos) != '*') {
            m_kind = TokenKind::Symbol;
            return;
        }
        ++m_pos;
        m_kind = TokenKind::Comment;
        m_range = RangeState::InComment;
        if (!endsCommentLine(at(m_pos)))
            commentContinuation();
        return;
    // A brace and the digits after it, as in "{12", make one token of kind String.
    case '{':
    case '}':
        ++m_pos;
        while (isDigit(at(m_pos)))
            ++m_pos;
        m_kind = TokenKind::String;
        return;
    default:
        break;
    }
    // The other characters are handled here because the switch above cannot name ranges.
    if (isSpaceChar(c)) {
        while (isSpaceChar(at(m_pos)))
            ++m_pos;
        m_kind = TokenKind::Space;
    } else if (isDigit(c)) {
        number();
    } else if (isLetter(c) || c == '_') {
        identifier();
    } else {
        // A character outside the basic plane is one token, never half of one.
        m_pos += QChar::isHighSurrogate(c) && QChar::isLowSurrogate(at(m_pos + 1)) ? 2 : 1;
        m_kind = TokenKind::Unknown;
    }
}

void CssScanner::commentContinuation()
{
    if (at(m_pos) == 0) {
        m_kind = TokenKind::EndOfLine; // an empty line inside a comment
        return;
    }
    m_kind = TokenKind::Comment;
    for (;;) {
        if (at(m_pos) == '*' && at(m_pos + 1) == '/') {
            m_pos += 2;
            m_range = RangeState::Normal;
            return;
        }
        ++m_pos;
        // The check comes after the step, so the comment token never takes in the character that
        // ends the line.
        if (endsCommentLine(at(m_pos)))
            return;
    }
}

// Entered only at a letter or '_'. Digits, '-' and '_' go on the word, so "border-top-width" is
// one token and is then looked up whole.
void CssScanner::identifier()
{
    while (isIdentifierChar(at(m_pos)))
        ++m_pos;
    m_kind = isKeyword(tokenText()) ? TokenKind::Key : TokenKind::Identifier;
}

// Entered at a digit, which is taken at once. Digits, '.', 'E' and 'e' extend the number, with two
// exceptions that let the unit stand as its own token.
void CssScanner::number()
{
    m_kind = TokenKind::Number;
    ++m_pos;
    for (;;) {
        const char16_t c = at(m_pos);
        // Stops before "..": "1..2" gives "1" and leaves the dots to the next tokens.
        if (c == '.') {
            if (at(m_pos + 1) == '.')
                return;
        } else if (c == 'e') {
            if (at(m_pos + 1) == 'x' || at(m_pos + 1) == 'm')
                return;
        } else if (c != 'E' && !isDigit(c)) {
            return;
        }
        ++m_pos;
    }
}

// Only a plain space counts as the blank before a minus, not a tab. A minus at the start of a line
// never counts as after a blank.
void CssScanner::minus()
{
    const bool afterSpace = m_pos > 0 && at(m_pos - 1) == ' ';
    ++m_pos;
    // Between word characters, as in "-moz" straight after a colon, the minus alone becomes an
    // Identifier token.
    if (!afterSpace) {
        m_kind = TokenKind::Identifier;
        return;
    }
    const char16_t next = at(m_pos);
    // Only the minus is taken here. " -5" yields a Number "-", then a Number "5".
    if (isLetter(next) || isDigit(next)) {
        m_kind = TokenKind::Number;
    } else if (next == '.' && (isLetter(at(m_pos + 1)) || isDigit(at(m_pos + 1)))) {
        ++m_pos;
        m_kind = TokenKind::Number;
    } else {
        m_kind = TokenKind::Unknown; // a lone minus between blanks, like other operators
    }
}

// Only single quotes open a string; a double quote falls through to an Unknown token in nextToken.
void CssScanner::string()
{
    ++m_pos;
    // A string that starts with three quotes skips the doubled quote, so "'''x'" is one token of
    // five characters; "''" ends at once and is two.
    if (at(m_pos) == '\'' && at(m_pos + 1) == '\'')
        m_pos += 2;
    // A NUL ends the line for the scanner, strings included.
    while (at(m_pos) != u'\0' && at(m_pos) != '\'')
        ++m_pos;
    // Without its closing quote the string runs to the end of the line, and nothing more is taken.
    if (at(m_pos) == '\'')
        ++m_pos;
    m_kind = TokenKind::String;
}
