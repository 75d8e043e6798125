/*
 * Loads the program's icons from resource files named name-size.png, adding only the sizes that
 * exist. For actions with a freedesktop name, it prefers the desktop theme's icon. Each analysis
 * picture is picked by its enum value as an index into a name table, and the selector and status
 * helpers map their kinds onto that enum.
 */
#include "ui/pictures/Pictures.h"

#include <QFile>
#include <QHash>

namespace Pictures {

namespace {

QIcon fromFiles(const QString &name, std::initializer_list<int> sizes)
{
    QIcon result;
    for (int size : sizes) {
        const QString file = QStringLiteral(":/pictures/%1-%2.png").arg(name).arg(size);
        // Missing sizes are skipped, so a name with no files gives a null icon.
        if (QFile::exists(file))
            result.addFile(file, QSize(size, size));
    }
    return result;
}

// The freedesktop names of the actions that have one.
const QHash<QString, QString> &themeNames()
{
    // A function-local static, built on the first call and shared by every call after it.
    static const QHash<QString, QString> names = {
        {QStringLiteral("new"), QStringLiteral("document-new")},
        {QStringLiteral("open"), QStringLiteral("document-open")},
        {QStringLiteral("save"), QStringLiteral("document-save")},
        {QStringLiteral("saveas"), QStringLiteral("document-save-as")},
        {QStringLiteral("close"), QStringLiteral("document-close")},
        {QStringLiteral("print"), QStringLiteral("document-print")},
        {QStringLiteral("exit"), QStringLiteral("application-exit")},
        {QStringLiteral("undo"), QStringLiteral("edit-undo")},
        {QStringLiteral("redo"), QStringLiteral("edit-redo")},
        {QStringLiteral("cut"), QStringLiteral("edit-cut")},
        {QStringLiteral("copy"), QStringLiteral("edit-copy")},
        {QStringLiteral("paste"), QStringLiteral("edit-paste")},
        {QStringLiteral("delete"), QStringLiteral("edit-delete")},
        {QStringLiteral("selectall"), QStringLiteral("edit-select-all")},
        {QStringLiteral("search"), QStringLiteral("edit-find")},
        {QStringLiteral("replace"), QStringLiteral("edit-find-replace")},
        {QStringLiteral("settings"), QStringLiteral("preferences-system")},
        {QStringLiteral("help"), QStringLiteral("help-contents")},
        {QStringLiteral("info"), QStringLiteral("help-about")},
        {QStringLiteral("homepage"), QStringLiteral("go-home")},
    };
    return names;
}

} // namespace

QPixmap splash()
{
    // Through QIcon, which takes splash@2x.png on a screen of double density.
    return QIcon(QStringLiteral(":/pictures/splash.png")).pixmap(QSize(345, 90));
}

QIcon icon(const QString &name)
{
    const QIcon ours = fromFiles(name, {16, 24, 32});
    const QString themeName = themeNames().value(name);
    // The theme is asked only when we have an icon of our own, which it falls back to. For
    // example, "save" with its files gives fromTheme("document-save", ours). An unknown name
    // returns the null icon with no theme lookup.
    return themeName.isEmpty() || ours.isNull() ? ours : QIcon::fromTheme(themeName, ours);
}

QIcon analysisPicture(AnalysisPicture picture)
{
    // The enum's value indexes this array, so its order must match AnalysisPicture's: Status uses
    // "analysis" and SelectorsTab uses "selectors".
    static const char *const names[] = {"element",  "class",    "id",    "declaration",  "analysis", "selectors",
                                        "comments", "no-error", "error", "not-analysed", "atrule"};
    // Only the 16 and 32 px files are looked for here.
    return fromFiles(QLatin1String(names[int(picture)]), {16, 32});
}

QIcon selectorPicture(SelectorKind kind)
{
    switch (kind) {
    case SelectorKind::Element:
        return analysisPicture(AnalysisPicture::Element);
    case SelectorKind::Class:
        return analysisPicture(AnalysisPicture::Class);
    case SelectorKind::Id:
        // Id, and any value outside the listed cases, fall through to the Id picture after the
        // switch.
        break;
    }
    return analysisPicture(AnalysisPicture::Id);
}

QIcon statusPicture(AnalysisStatus status)
{
    switch (status) {
    case AnalysisStatus::NoError:
        return analysisPicture(AnalysisPicture::NoError);
    case AnalysisStatus::Error:
        return analysisPicture(AnalysisPicture::Error);
    case AnalysisStatus::NotAnalysed:
        // NotAnalysed, and any value not listed, fall through to the NotAnalysed picture.
        break;
    }
    return analysisPicture(AnalysisPicture::NotAnalysed);
}

} // namespace Pictures
