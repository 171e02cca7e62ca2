// Velmora — file names and journal names built from document text.
#pragma once

#include <QString>

namespace velmora {

// A name taken from a document (surname, first name, dates, short title) becomes a single
// component of a path, whatever the document holds: path separators, control characters and the
// characters a Windows share refuses (the HPRIM folder is often one) become '_', and a name made
// of dots only ("..") becomes underscores, so that it never names a parent folder.
QString safeFileName(const QString &name);

// The same containment where a journal, a ledger or the statistics use a name from a letter as a
// section or a key: '[', ']', '=' and control characters (line breaks among them) would make it
// read as another section, another key or another line, so they become '_'; a leading ';' (a
// comment to other INI readers) too. Characters the file's code page cannot hold become what
// reading the file back gives ('?'), so that the next filing finds the same section again.
QString safeIniName(const QString &name);
// A value of such a line: only the line breaks and other control characters are contained.
QString safeIniValue(const QString &value);

} // namespace velmora
