// Velmora — file and folder names built from document text.
#pragma once

#include <QString>

namespace velmora {

// A name taken from a document (surname, first name, dates, short title) becomes a single
// component of a path, whatever the document holds: path separators, control characters and the
// characters a Windows share refuses (the HPRIM folder is often one) become '_', and a name made
// of dots only ("..") becomes underscores, so that it never names a parent folder.
QString safeFileName(const QString &name);

} // namespace velmora
