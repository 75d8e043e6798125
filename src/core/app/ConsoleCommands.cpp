/*
 * Runs the commands that work without a window and gives their exit status, or no value when the
 * program is to go on and open its window. The checks come in a fixed order: an argument error,
 * then help, check, the three file reports, and the version. With several options, only the first
 * in that order is run. Output that cannot be written gives status 3.
 */
#include "core/app/ConsoleCommands.h"

#include "core/app/CommandLine.h"
#include "core/app/Installation.h"
#include "core/app/SheetCheck.h"
#include "core/app/SheetReport.h"
#include "core/base/AppError.h"
#include "core/base/Version.h"

#include <QFileInfo>

#include <cstdio>

namespace ConsoleCommands {

namespace {

// All of `text` into the stream, flushed: false when the output did not take it (a
// full disk, say), which a report must not pass over in silence.
bool writeOut(std::FILE *stream, const QByteArray &text)
{
    // A short write and a failed flush both count as failure.
    return std::fwrite(text.constData(), 1, size_t(text.size()), stream) == size_t(text.size())
        && std::fflush(stream) == 0;
}

int outputFailed()
{
    std::fputs("In die Ausgabe kann nicht geschrieben werden.\n", stderr);
    return 3;
}

} // namespace

std::optional<int> run(const CommandLine &commandLine)
{
    if (!commandLine.error.isEmpty()) {
        // An argument error prints the error and the usage to standard error and ends with status
        // 2.
        std::fprintf(stderr, "%s\n\n%s", qPrintable(commandLine.error), qPrintable(CommandLine::helpText()));
        return 2;
    }
    if (commandLine.showHelp)
        return writeOut(stdout, CommandLine::helpText().toUtf8()) ? 0 : outputFailed();
    if (commandLine.check) {
        // The standards' extract beside the program, or where it is installed.
        const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        const AppPaths paths = Installation::paths(AppPaths::appDirFromExecutable(program), {}, {});
        const SheetCheck::Output out = SheetCheck::run(commandLine.files, commandLine.json, paths.grammarFile());
        if (!writeOut(stdout, out.text) || !writeOut(stderr, out.errors))
            return outputFailed();
        return out.exitCode;
    }
    if (!commandLine.analyseFile.isEmpty() || !commandLine.previewHtmlFile.isEmpty()
        || !commandLine.tokensFile.isEmpty()) {
        bool toStandardError = false;
        bool writeFailed = false;
        // When several of the three options are given, --analyse wins over --preview-html, which
        // wins over --tokens. tokens gets a callback that writes each piece straight to standard
        // output, plus writeFailed, which is tested together with the write of the final text.
        const SheetReport::Output out = !commandLine.analyseFile.isEmpty()
            ? SheetReport::analyse(commandLine.analyseFile, commandLine.syntax, toStandardError)
            : !commandLine.previewHtmlFile.isEmpty()
            ? SheetReport::previewHtml(commandLine.previewHtmlFile, commandLine.syntax, toStandardError)
            : SheetReport::tokens(
                commandLine.tokensFile, toStandardError,
                [](const QByteArray &piece) { return writeOut(stdout, piece); }, writeFailed);
        if (writeFailed || !writeOut(toStandardError ? stderr : stdout, out.text))
            return outputFailed();
        return out.exitCode;
    }
    if (commandLine.showVersion) {
        try {
            // versionString can end in an AppError, which is printed with its full stop and gives
            // status 1.
            return writeOut(stdout, QStringLiteral("Stylograf %1\n").arg(versionString()).toUtf8()) ? 0
                                                                                                    : outputFailed();
        } catch (const AppError &error) {
            std::fprintf(stderr, "%s\n", qPrintable(errorBoxText(error.text())));
            return 1;
        }
    }
    // No console command was asked for, so the caller goes on.
    return std::nullopt;
}

} // namespace ConsoleCommands
