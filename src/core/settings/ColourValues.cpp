/*
 * Converts the text of a colour setting to a number and back, using a fixed table of named
 * colours. read accepts a name from the table (letter case ignored, surrounding blanks trimmed) or
 * a whole number that fits 32 bits, signed or unsigned. write gives the table name of a number
 * when there is one, and otherwise "$" followed by eight upper-case hex digits. Both read and
 * write scan the table from the front and stop at the first match.
 */
#include "core/settings/ColourValues.h"

#include "core/settings/IniFile.h"

#include <limits>

namespace ColourValues {

namespace {

struct Named
{
    const char *name;
    quint32 number;
};

// The entries from "clScrollBar" on are this value plus an offset; offsets 25 and 26 have no name,
// so those numbers are written in hex.
constexpr quint32 kSystem = 0x80000000u;

const Named kNames[] = {
    {"clBlack", rgbNumber(0, 0, 0)},
    {"clMaroon", rgbNumber(128, 0, 0)},
    {"clGreen", rgbNumber(0, 128, 0)},
    {"clOlive", rgbNumber(128, 128, 0)},
    {"clNavy", rgbNumber(0, 0, 128)},
    {"clPurple", rgbNumber(128, 0, 128)},
    {"clTeal", rgbNumber(0, 128, 128)},
    {"clGray", rgbNumber(128, 128, 128)},
    {"clSilver", rgbNumber(192, 192, 192)},
    {"clRed", rgbNumber(255, 0, 0)},
    {"clLime", rgbNumber(0, 255, 0)},
    {"clYellow", rgbNumber(255, 255, 0)},
    {"clBlue", rgbNumber(0, 0, 255)},
    {"clFuchsia", rgbNumber(255, 0, 255)},
    {"clAqua", rgbNumber(0, 255, 255)},
    {"clWhite", rgbNumber(255, 255, 255)},
    {"clMoneyGreen", rgbNumber(192, 220, 192)},
    {"clSkyBlue", rgbNumber(166, 202, 240)},
    {"clCream", rgbNumber(255, 251, 240)},
    {"clMedGray", rgbNumber(160, 160, 164)},
    {"clScrollBar", kSystem + 0},
    {"clBackground", kSystem + 1},
    {"clActiveCaption", kSystem + 2},
    {"clInactiveCaption", kSystem + 3},
    {"clMenu", kSystem + 4},
    {"clWindow", kSystem + 5},
    {"clWindowFrame", kSystem + 6},
    {"clMenuText", kSystem + 7},
    {"clWindowText", kSystem + 8},
    {"clCaptionText", kSystem + 9},
    {"clActiveBorder", kSystem + 10},
    {"clInactiveBorder", kSystem + 11},
    {"clAppWorkSpace", kSystem + 12},
    {"clHighlight", kSystem + 13},
    {"clHighlightText", kSystem + 14},
    {"clBtnFace", kSystem + 15},
    {"clBtnShadow", kSystem + 16},
    {"clGrayText", kSystem + 17},
    {"clBtnText", kSystem + 18},
    {"clInactiveCaptionText", kSystem + 19},
    {"clBtnHighlight", kSystem + 20},
    {"cl3DDkShadow", kSystem + 21},
    {"cl3DLight", kSystem + 22},
    {"clInfoText", kSystem + 23},
    {"clInfoBk", kSystem + 24},
    {"clGradientActiveCaption", kSystem + 27},
    {"clGradientInactiveCaption", kSystem + 28},
    {"clNone", 0x1FFFFFFFu},
    {"clDefault", 0x20000000u},
};

} // namespace

// In table order, as the entries are declared.
QStringList names()
{
    QStringList all;
    for (const Named &n : kNames)
        all << QString::fromLatin1(n.name);
    return all;
}

std::optional<quint32> read(const QString &text)
{
    const QString t = text.trimmed();
    // Names are tried before numbers.
    for (const Named &n : kNames) {
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.number;
    }
    const auto number = IniFile::parseWholeNumber(t);
    // Accepts -2147483648 up to 4294967295; a negative number wraps to its unsigned form, so "-1"
    // gives 0xFFFFFFFF.
    if (!number || *number < std::numeric_limits<qint32>::min() || *number > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return quint32(*number);
}

QString write(quint32 number)
{
    for (const Named &n : kNames) {
        if (n.number == number)
            return QString::fromLatin1(n.name);
    }
    // Pads to eight hex digits and upper-cases them, so kSystem + 25, which has no name, is
    // written as "$80000019".
    return QStringLiteral("$%1").arg(number, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace ColourValues
