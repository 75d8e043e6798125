/*
 * Keeps a set of selectors compared without regard to case, along with a sorted list of their
 * spellings that is updated from run to run. Entries live in a vector whose freed slots are
 * reused, and entries sharing a hash are chained from m_heads. A run starts with begin and stamps
 * every selector it meets through record or replay with the run's number. It ends with finish,
 * which drops the entries the run left unstamped and applies the added and removed spellings to
 * the sorted list.
 */
#include "core/analysis/SelectorSet.h"

#include "core/base/Collation.h"

#include <algorithm>

quint64 SelectorSet::foldedHash(QStringView s)
{
    // Folded by code point, as the comparison folds: letters outside the Basic
    // Multilingual Plane (Deseret, say) fold as a pair of UTF-16 units.
    quint64 h = 1469598103934665603ULL;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t u = s[i].unicode();
        if (u < 0x80) {
            if (u >= 'A' && u <= 'Z')
                u += 32;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            u = QChar::toCaseFolded(QChar::surrogateToUcs4(char16_t(u), s[i + 1].unicode()));
            ++i;
        } else {
            u = QChar::toCaseFolded(u);
        }
        // One FNV-1a step over the folded code point, so spellings that differ only in case hash
        // alike.
        h = (h ^ u) * 1099511628211ULL;
    }
    return h;
}

int SelectorSet::find(QStringView text, quint64 hash) const
{
    const auto head = m_heads.constFind(hash);
    if (head == m_heads.constEnd())
        return -1;
    // Walks the chain of entries that share the hash; sameEntry decides which of them matches.
    for (int i = *head; i >= 0; i = m_entries[size_t(i)].next) {
        if (sameEntry(m_entries[size_t(i)].text, text))
            return i;
    }
    return -1;
}

int SelectorSet::insert(QString text, quint64 hash)
{
    int index;
    if (m_free.empty()) {
        index = int(m_entries.size());
        m_entries.emplace_back();
    } else {
        index = m_free.back();
        m_free.pop_back();
    }
    Entry &e = m_entries[size_t(index)];
    e.text = std::move(text);
    e.hash = hash;
    e.run = m_run;
    // A new entry goes to the front of its hash's chain, already stamped as met in the current
    // run.
    const auto head = m_heads.find(hash);
    if (head == m_heads.end()) {
        e.next = -1;
        m_heads.insert(hash, index);
    } else {
        e.next = *head;
        *head = index;
    }
    ++m_alive;
    return index;
}

void SelectorSet::remove(int index)
{
    // The index must be a live entry: its hash is assumed to be in m_heads, with the entry on that
    // chain.
    Entry &e = m_entries[size_t(index)];
    auto head = m_heads.find(e.hash);
    if (*head == index) {
        if (e.next >= 0)
            *head = e.next;
        else
            m_heads.erase(head);
    } else {
        int before = *head;
        while (m_entries[size_t(before)].next != index)
            before = m_entries[size_t(before)].next;
        m_entries[size_t(before)].next = e.next;
    }
    // The cleared slot goes on the free list for the next insert.
    e = Entry();
    m_free.push_back(index);
    --m_alive;
}

void SelectorSet::begin()
{
    ++m_run;
    // m_touched counts the live entries stamped in this run, and finish compares it with m_alive.
    m_touched = 0;
    m_added.clear();
    m_removed.clear();
}

void SelectorSet::replay(int entry, Outcome outcome)
{
    // Stamps an entry kept from the last run without searching for it. Only the Added outcome
    // stamped it then, because Repeat and Dropped found it already stamped.
    if (outcome != Outcome::Added)
        return;
    m_entries[size_t(entry)].run = m_run;
    ++m_touched;
}

SelectorSet::Outcome SelectorSet::record(QStringView selector, int &entry)
{
    const quint64 hash = foldedHash(selector);
    const int index = find(selector, hash);
    if (index < 0) {
        QString text = selector.toString();
        m_added << text;
        entry = insert(std::move(text), hash);
        ++m_touched;
        return Outcome::Added;
    }
    entry = index;
    Entry &e = m_entries[size_t(index)];
    // The selector was already met in this run: the same spelling is a repeat, while another case
    // of it is dropped and the first spelling stays.
    if (e.run == m_run)
        return e.text == selector ? Outcome::Repeat : Outcome::Dropped;
    e.run = m_run;
    ++m_touched;
    if (e.text != selector) {
        // Written in another case than before: the new spelling replaces the old.
        m_removed << e.text;
        e.text = selector.toString();
        m_added << e.text;
    }
    return Outcome::Added;
}

const QStringList &SelectorSet::finish()
{
    // Fewer stamps than live entries means some went unmet, and only those are removed; entries
    // with run 0 are skipped.
    if (m_touched < m_alive) {
        for (int i = 0; i < int(m_entries.size()); ++i) {
            const Entry &e = m_entries[size_t(i)];
            if (e.run != 0 && e.run != m_run) {
                m_removed << e.text;
                remove(i);
            }
        }
    }
    if (m_added.isEmpty() && m_removed.isEmpty())
        return m_sorted;

    // A few changes are searched in and out; many (a file opened) are merged.
    const qsizetype few = qMax<qsizetype>(8, m_sorted.size() / 64);
    if (m_removed.size() <= few) {
        for (const QString &gone : std::as_const(m_removed)) {
            const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), gone, alphabeticallyLess);
            if (at != m_sorted.end() && *at == gone)
                m_sorted.erase(at);
        }
    } else {
        // The rebuild keeps only spellings that an entry still holds exactly, which also drops the
        // old case of a respelled selector.
        QStringList kept;
        kept.reserve(m_alive);
        for (const QString &text : std::as_const(m_sorted)) {
            const int index = find(text, foldedHash(text));
            if (index >= 0 && m_entries[size_t(index)].text == text)
                kept << text;
        }
        m_sorted = std::move(kept);
    }
    if (m_added.size() <= few) {
        for (const QString &text : std::as_const(m_added))
            m_sorted.insert(std::upper_bound(m_sorted.begin(), m_sorted.end(), text, alphabeticallyLess), text);
    } else {
        // std::merge needs both lists sorted by the same order.
        std::sort(m_added.begin(), m_added.end(), alphabeticallyLess);
        QStringList merged;
        merged.reserve(m_sorted.size() + m_added.size());
        std::merge(m_sorted.cbegin(), m_sorted.cend(), m_added.cbegin(), m_added.cend(), std::back_inserter(merged),
                   alphabeticallyLess);
        m_sorted = std::move(merged);
    }
    m_added.clear();
    m_removed.clear();
    return m_sorted;
}
