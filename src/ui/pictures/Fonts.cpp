/*
 * Maps four font family names to families that are tried in the order given when the named one is
 * not installed. QFont consults these substitutions when it resolves a family, so they must be in
 * place before those fonts are used.
 */
#include "ui/pictures/Fonts.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               QStringList{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), QStringList{QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Terminal"),
                               QStringList{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
}
