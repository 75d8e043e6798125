#include "core/reference/FontList.h"

#include "core/base/AppError.h"
#include "core/base/Collation.h"
#include "core/document/TextFileFormat.h"

#include "core/base/WholeFile.h"

#include <QRegularExpression>

#include <algorithm>

namespace FontList {

QStringList lines(const QStringList &installedFamilies)
{
    // Where several foundries ship a family, the font database tags each name with
    // its foundry ("C059 [urw]"); a style sheet names the family alone.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList names;
    names.reserve(installedFamilies.size() + 1);
    for (const QString &family : installedFamilies)
        names << QString(family).remove(foundry);
    names << QStringLiteral("Default");
    std::sort(names.begin(), names.end(), alphabeticallyLess);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void write(const QString &path, const QStringList &installedFamilies)
{
    QByteArray bytes;
    if (!TextFileFormat::encode(lines(installedFamilies), TextFileFormat::LineEnd::CrLf, TextFileFormat::Encoding::Utf8,
                                bytes))
        throw AppError::cannotCreate(path);
    if (const WriteResult written = writeWholeFile(path, bytes); !written)
        throw AppError::cannotCreate(path, written.error);
}

} // namespace FontList
