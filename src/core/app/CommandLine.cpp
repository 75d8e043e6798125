/*
 * Reads the program's arguments into a CommandLine and gives the usage text. The list parser goes
 * through the arguments once and carries two pieces of state to the next argument: a Qt option's
 * value to skip, or the field that an option's file name goes into. Any argument after "--", a
 * lone "-", and any argument not starting with '-' are file names. Only the first error is kept,
 * and when options set the same field, the last one wins.
 */
#include "core/app/CommandLine.h"

#include <QLocale>

#include "core/base/WholeFile.h"

namespace {

// The options Qt's application object takes for itself, with and without a value. The
// command line is read before that object exists (without a display it would end the
// program before any usage could be printed), so these are passed over here.
bool isQtOption(const QString &arg, bool &takesValue)
{
    static const QStringList withValue{QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
                                       QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
                                       QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
                                       QStringLiteral("-qwindowtitle"),    QStringLiteral("-session"),
                                       QStringLiteral("-style"),           QStringLiteral("-stylesheet"),
                                       QStringLiteral("-display"),         QStringLiteral("-geometry"),
                                       QStringLiteral("-title"),           QStringLiteral("-name"),
                                       QStringLiteral("-visual"),          QStringLiteral("-qmljsdebugger")};
    static const QStringList flags{QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                   QStringLiteral("-nograb"),  QStringLiteral("-dograb"),
                                   QStringLiteral("-sync"),    QStringLiteral("-cmap")};
    const QString name = arg.section(QLatin1Char('='), 0, 0);
    // An option is looked up by the part before its first '='. With "-style=fusion" the value is
    // in the argument itself, so takesValue is false; "-style" alone makes the next argument be
    // skipped.
    takesValue = withValue.contains(name) && !arg.contains(QLatin1Char('='));
    // A flag must match the whole argument, so "-reverse=1" is no Qt option and is reported as
    // unknown.
    return withValue.contains(name) || flags.contains(arg);
}

} // namespace

CommandLine CommandLine::parse(int argc, char **argv)
{
    QStringList arguments;
    // Index 0 is the program's own name and is skipped.
    for (int i = 1; i < argc; ++i)
        arguments << fileNameFromLocal(QByteArray(argv[i]));
    return parse(arguments);
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine result;
    bool optionsEnded = false;
    bool skipValue = false; // the value of one of Qt's options follows
    QString *valueFor = nullptr; // the option that takes the next argument
    for (const QString &arg : arguments) {
        // This argument is the value of the Qt option before it and is dropped unread.
        if (skipValue) {
            skipValue = false;
            continue;
        }
        // The argument after --analyse, --preview-html or --tokens is taken as its file name
        // whatever it looks like: in "--analyse --help" the file is "--help". An empty one is
        // still stored, but it sets the error.
        if (valueFor) {
            if (arg.isEmpty() && result.error.isEmpty())
                result.error = QStringLiteral("Der Option fehlt der Dateiname");
            *valueFor = arg;
            valueFor = nullptr;
            continue;
        }
        // A lone "-" is too short to be an option, so it counts as a file name.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg.startsWith(QLatin1Char('-'));
        if (!isOption) {
            // An empty argument becomes neither the file nor one of the files.
            if (result.file.isEmpty() && !arg.isEmpty())
                result.file = arg; // further names are ignored but by the check
            if (!arg.isEmpty())
                result.files << arg;
            continue;
        }
        // A later option overrides an earlier one for the same field, so --format=text after
        // --format=json gives text. --check takes no value of its own: the files it checks are all
        // the arguments that are no option, wherever they stand. A second "--" is a file name,
        // because isOption is false after the first. isQtOption sets skipValue when a Qt option's
        // value is in the next argument.
        if (arg == QLatin1String("--"))
            optionsEnded = true;
        else if (arg == QLatin1String("--version") || arg == QLatin1String("-v"))
            result.showVersion = true;
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            result.showHelp = true;
        else if (arg == QLatin1String("--analyse"))
            valueFor = &result.analyseFile;
        else if (arg == QLatin1String("--preview-html"))
            valueFor = &result.previewHtmlFile;
        else if (arg == QLatin1String("--tokens"))
            valueFor = &result.tokensFile;
        else if (arg == QLatin1String("--check"))
            result.check = true;
        else if (arg == QLatin1String("--format=json"))
            result.json = true;
        else if (arg == QLatin1String("--format=text"))
            result.json = false;
        else if (arg == QLatin1String("--syntax=classic"))
            result.syntax = AnalysisSyntax::Classic;
        else if (arg == QLatin1String("--syntax=css"))
            result.syntax = AnalysisSyntax::Css;
        else if (isQtOption(arg, skipValue))
            continue;
        else if (result.error.isEmpty())
            result.error = QStringLiteral("Unbekannte Option: %1").arg(arg);
    }
    // An option still waiting for its file at the end, or --check without any file, gives the same
    // error as an empty file name.
    if ((valueFor || (result.check && result.files.isEmpty())) && result.error.isEmpty())
        result.error = QStringLiteral("Der Option fehlt der Dateiname");
    return result;
}

QString CommandLine::helpText()
{
    // Any system language other than German gives the English text.
    return helpText(QLocale::system().language() == QLocale::German);
}

QString CommandLine::helpText(bool german)
{
    // Both texts list the same options, so an option added to the parser belongs in each of them.
    if (german)
        return QStringLiteral("Aufruf: stylograf [Optionen] [Datei.css]\n"
                              "\n"
                              "Öffnet die angegebene Style-Sheet-Datei; weitere Dateinamen werden nicht beachtet.\n"
                              "\n"
                              "Optionen:\n"
                              "  -h, --help     diese Hilfe anzeigen\n"
                              "  -v, --version  die Version anzeigen\n"
                              "  --analyse DATEI\n"
                              "                 die Analyse der Datei als JSON ausgeben, ohne Fenster\n"
                              "                 (Rückgabewert 0: fehlerfrei, 1: Fehler gefunden, 2: nicht lesbar,\n"
                              "                 3: die Ausgabe nimmt nichts an)\n"
                              "  --check DATEI|ORDNER…\n"
                              "                 die Style Sheets prüfen (in Ordnern alle *.css) und die Befunde\n"
                              "                 als Datei:Zeile:Spalte: error|warning: Meldung [Regel] ausgeben\n"
                              "                 (Rückgabewert 0: keine Befunde, 1: Befunde, 2: nicht lesbar)\n"
                              "  --format=json  die Befunde der Prüfung als ein JSON-Dokument\n"
                              "  --preview-html DATEI\n"
                              "                 die Vorschauseite der Datei ausgeben, ohne Fenster\n"
                              "  --syntax=classic, --syntax=css\n"
                              "                 die Analyse der beiden Optionen klassisch (Vorgabe) oder nach\n"
                              "                 CSS-Syntax: mit @-Regeln, Zeichenketten und Verschachtelung\n"
                              "  --tokens DATEI   die Token der Syntaxfärbung ausgeben, eines je Zeile als\n"
                              "                 Zeile:Anfang:Länge:Art, ohne Fenster\n"
                              "  --             alles Folgende ist ein Dateiname\n");
    return QStringLiteral("Usage: stylograf [options] [file.css]\n"
                          "\n"
                          "Opens the style sheet file; further file names are ignored.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     show this help\n"
                          "  -v, --version  show the version\n"
                          "  --analyse FILE\n"
                          "                 print the analysis of the file as JSON, without a window\n"
                          "                 (exit status 0: no error, 1: error found, 2: not readable,\n"
                          "                 3: the output takes nothing)\n"
                          "  --check FILE|FOLDER...\n"
                          "                 check the style sheets (in folders every *.css) and print the\n"
                          "                 findings as file:line:column: error|warning: message [rule]\n"
                          "                 (exit status 0: no findings, 1: findings, 2: not readable)\n"
                          "  --format=json  the check's findings as one JSON document\n"
                          "  --preview-html FILE\n"
                          "                 print the preview page of the file, without a window\n"
                          "  --syntax=classic, --syntax=css\n"
                          "                 the analysis of both options by the classic walk (default) or by\n"
                          "                 CSS syntax: with at-rules, strings and nesting\n"
                          "  --tokens FILE  print the highlighter's tokens, one per line as\n"
                          "                 line:start:length:kind, without a window\n"
                          "  --             everything after it is a file name\n");
}
