/*
 * Keeps each sheet's preview choice and the recent pages as numbered keys in one section of the
 * settings file. entries() reads the Blatt, Seite, Zeigen and Breite keys from number 1 upward.
 * choiceFor and remember both build on that list. remember rewrites only the numbers whose entry
 * differs, then moves the page to the front of the Zuletzt keys. Every call reads the file again
 * through IniFile, so nothing is held between calls.
 */
#include "core/settings/PreviewPages.h"

namespace {

const QString kSection = QStringLiteral("Vorschauseiten");

// key("Blatt", 3) gives "Blatt3"; numbering starts at 1.
QString key(const char *name, int number)
{
    return QString::fromLatin1(name) + QString::number(number);
}

} // namespace

QList<PreviewPages::Entry> PreviewPages::entries() const
{
    QList<Entry> out;
    for (int i = 1; i <= kSheets; ++i) {
        const std::optional<QString> sheet = m_file.read(kSection, key("Blatt", i));
        // The first missing or empty sheet ends the list, and keys with higher numbers are not
        // read.
        if (!sheet || sheet->isEmpty())
            break;
        // A missing Seite reads as empty, and a Breite that is no whole number reads as 0.
        out.append({*sheet,
                    {m_file.read(kSection, key("Seite", i)).value_or(QString()),
                     m_file.readSwitch(kSection, key("Zeigen", i), false),
                     int(IniFile::parseWholeNumber(m_file.read(kSection, key("Breite", i)).value_or(QString()))
                             .value_or(0))}});
    }
    return out;
}

PreviewPages::Choice PreviewPages::choiceFor(const QString &sheet) const
{
    // The first entry with exactly the same text wins, so letter case counts here.
    for (const Entry &e : entries()) {
        if (e.sheet == sheet)
            return e.choice;
    }
    // An unknown sheet gets the default Choice: no page, not shown, width 0.
    return {};
}

QStringList PreviewPages::recentPages() const
{
    QStringList out;
    // Unlike entries(), a gap does not stop the walk here, and a page that comes again keeps only
    // its lower number.
    for (int i = 1; i <= kRecentPages; ++i) {
        const std::optional<QString> page = m_file.read(kSection, key("Zuletzt", i));
        if (page && !page->isEmpty() && !out.contains(*page))
            out << *page;
    }
    return out;
}

void PreviewPages::remember(const QString &sheet, const Choice &choice) const
{
    // A file name with a line end in it cannot be kept; its choice lasts while it is open.
    if (!IniFile::fitsOneLine(sheet) || !IniFile::fitsOneLine(choice.page))
        return;
    // The list as read is kept so that each position can be compared after the move.
    const QList<Entry> before = entries();
    QList<Entry> list = before;
    list.removeIf([&](const Entry &e) { return e.sheet == sheet; });
    list.prepend({sheet, choice});
    // When a new sheet makes 21 entries, the oldest one drops out. The list never gets shorter, so
    // no old numbers are left beyond its end.
    list = list.mid(0, kSheets);
    // Only the keys whose entry moved or changed are written: the list stays numbered
    // from 1 without gaps.
    for (qsizetype i = 0; i < list.size(); ++i) {
        // For example, moving the third sheet to the front rewrites numbers 1 to 3; number 4
        // onward keep their entries and are not written.
        if (i < before.size() && before[i].sheet == list[i].sheet && before[i].choice == list[i].choice)
            continue;
        const int n = int(i + 1);
        m_file.write(kSection, key("Blatt", n), list[i].sheet);
        m_file.write(kSection, key("Seite", n), list[i].choice.page);
        m_file.writeSwitch(kSection, key("Zeigen", n), list[i].choice.shown);
        m_file.write(kSection, key("Breite", n), QString::number(list[i].choice.width));
    }
    // A sheet without a page leaves the recent pages as they are.
    if (choice.page.isEmpty())
        return;
    QStringList recent = recentPages();
    // The page is already the newest, so there is nothing to write.
    if (!recent.isEmpty() && recent.first() == choice.page)
        return;
    recent.removeAll(choice.page);
    recent.prepend(choice.page);
    // At most kRecentPages keys are written; with five pages and a new one, the fifth old page
    // drops out.
    for (int i = 1; i <= kRecentPages && i <= recent.size(); ++i)
        m_file.write(kSection, key("Zuletzt", i), recent[i - 1]);
}
