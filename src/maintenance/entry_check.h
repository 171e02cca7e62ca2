// Velmora — an entry the user gives a recognition list must work as the pattern the recognition
// builds from it: one that does not compile is refused when it is given, instead of failing at
// every letter afterwards.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class Liste;
class TForm1;

// The patterns the recognition builds from `entry` of `list`, with the rules in use; empty for a
// list whose entries are plain text (short titles excluded, lines to remove).
QStringList patternsOfEntry(TForm1 &form, const Liste &list, const QString &entry);

struct InvalidEntry
{
    QString entry;
    QString reason; // PCRE's own words
};
std::optional<InvalidEntry> firstInvalidEntry(TForm1 &form, const Liste &list, const QStringList &entries);

// True when every entry works; otherwise a warning names the first that does not, followed by
// `refusal` ("Elle n'est pas ajoutée à la liste."), and the caller changes nothing.
bool acceptEntries(TForm1 &form, const Liste &list, const QStringList &entries, const QString &refusal);

} // namespace velmora
