// Velmora — the PDF window as the core sees it: what it shows, its caption and patient label.
// The desktop window binds to this model (QtPdf view, vertical label); the core and the tests
// drive it without a display.
#pragma once

#include "support/fields.h"

#include <QObject>
#include <QString>

namespace velmora {

class PdfWindow : public QObject
{
    Q_OBJECT
public:
    // What the viewer shows when it shows nothing; showing it releases the PDF file.
    static QString blankPage() { return QStringLiteral("about:blank"); }

    explicit PdfWindow(QObject *parent = nullptr);

    TextField Caption;  // the full path of the PDF, "Pas de PDF" when the document has none
    TextField Lbl_PAT;  // vertical patient label
    TextField viewerPath; // the file the viewer shows, or blankPage()
    BoolField visible;

    // Caption := path; the viewer shows the file; the window is shown. The user asked for it
    // (a menu, the PDF tab): a window the user closed comes back.
    void showPdf(const QString &path);
    // As showPdf, for a document that is loaded: the window stays closed when the user closed
    // it, until the user asks for it again.
    void offerPdf(const QString &path);
    // The user closed the window (its close button, "Fermer").
    void closedByUser();
    bool isDismissed() const { return m_dismissed; }
    // Hidden, blank, "Pas de PDF", "Pas de PDF disponible pour ce patient".
    void noPdf();
    // The viewer lets go of the file so that it can be moved.
    void blank();
    void close();
    // Width − 1 then + 1, so that the viewer redraws.
    void nudge() { Q_EMIT nudgeRequested(); }

Q_SIGNALS:
    void nudgeRequested();
    void closeRequested();

private:
    bool m_dismissed = false;
};

} // namespace velmora
