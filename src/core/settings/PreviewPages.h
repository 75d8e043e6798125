#pragma once

#include "core/settings/IniFile.h"

#include <QString>
#include <QStringList>

// The pages the user chose to see a sheet on in the preview, kept in the settings file:
// for each sheet its page, whether the preview shows it and the width it lays the page
// (or the samples) out at, the sheets last used first,
// and the pages last chosen. Paths are kept as given.
class PreviewPages
{
public:
    static constexpr int kRecentPages = 5;
    static constexpr int kSheets = 20; // the sheets remembered; the oldest go

    explicit PreviewPages(IniFile file) : m_file(std::move(file)) { }

    struct Choice
    {
        QString page; // empty when the sheet has none
        bool shown = false; // the preview shows the page rather than the samples
        int width = 0; // the width the preview lays the page out at; 0 for its own
        bool operator==(const Choice &) const = default;
    };
    Choice choiceFor(const QString &sheet) const;
    // The pages last chosen, newest first, each once.
    QStringList recentPages() const;

    // Remembers the sheet's choice; a page becomes the newest of the recent ones. A sheet
    // or page whose name holds a line end is not kept. Throws AppError when the settings
    // file cannot be written.
    void remember(const QString &sheet, const Choice &choice) const;

private:
    struct Entry
    {
        QString sheet;
        Choice choice;
    };
    QList<Entry> entries() const;

    IniFile m_file;
};
