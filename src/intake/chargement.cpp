#include "intake/chargement.h"

#include "extraction/analyse.h"
#include "extraction/dates_document.h"
#include "extraction/lignemagique.h"
#include "form/unit1.h"
#include "filing/hprim.h"
#include "filing/titres_courts.h"
#include "lists/tk32_listes.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/tk32_dates.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/shell.h"
#include "support/sndkey32.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"
#include "support/tk32_rtf.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace velmora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString pdfTwinOf(const QString &path)
{
    const QFileInfo info(path);
    const QString twin = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".pdf");
    // "X.PDF" beside "X.rtf" is the same twin wherever names are compared without regard to case.
    return resolvePathNoCase(twin);
}

} // namespace

int PRENOMS_Collecte(TForm1 &form, const QString &text)
{
    return PRENOMS_Collecte(form.dialogs(), text, form.LISTE_Prenoms, form.LISTBOX_P, form.EDIT_REGEXPrenom.text());
}

int VILLES_Collecte(TForm1 &form, const QString &text)
{
    return VILLES_Collecte(text, form.LISTE_Villes, form.ListBox_V);
}

int CIVILITES_Collecte(TForm1 &form, const QString &text, const Liste &source, Liste &target,
                       const DocumentReplace &replace)
{
    return CIVILITES_Collecte(text, source, target, form.ListBox_CIV, form.EDIT_REGEXCIV.text(), replace);
}

int DATES_Collecte(TForm1 &form, const QString &text, const QString &documentFileName, const DocumentReplace &replace)
{
    return DATES_Collecte(text, form.LISTBOX_DDN, form.EDIT_REGEXDATE.text(), documentFileName, replace);
}

DocumentReplace documentReplace(TForm1 &form)
{
    return [&form](const QString &find, const QString &replacement) {
        form.JvRichEdit1.replaceAll(find, replacement, Document::WholeWord);
    };
}

QString repairMessage(const QString &path)
{
    const QString two = kCrLf + kCrLf;
    return QDir::toNativeSeparators(path) + two + QStringLiteral("Fichier RTF vide ou non conforme") + two
           + QStringLiteral("Merci de réenregistrer ce fichier dans un format RTF compatible") + two
           + QStringLiteral("P R O C E D U R E   A   S U I V R E") + two
           + QStringLiteral("Cliquer simplement [ENREGISTER] (ou taper CTRL+S) dans le WORDPAD qui va s'ouvrir") + kCrLf
           + QStringLiteral("Pour rendre ce fichier compatible") + two
           + QStringLiteral("Fermer ensuite le WordPad pour revenir à VELMORA");
}

void AlignLeft(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    QStringList lines = view.lines();
    bool changed = false;
    for (QString &line : lines) {
        const QString trimmed = text::trimLeft(line);
        if (trimmed.size() != line.size()) {
            line = trimmed;
            changed = true;
        }
    }
    if (changed) {
        // The highlight of a freshly read letter means nothing yet; the text is what matters.
        view.setText(lines.join(u'\n'));
    }
    view.setAlignLeft(true);
}

namespace {

void chargeFichierSteps(TForm1 &form, const QString &path)
{
    Dialogs &dialogs = form.dialogs();
    Document &view = form.JvRichEdit1;
    bool stop = false;

    // Until the letter is read whole, the view holds nothing a save may file or write back.
    form.cycle.loadedLetter.clear();
    // 1-2, under one guard.
    if (const auto failure = guarded([&] {
            form.FILE_PDF = pdfTwinOf(path);
            form.led_PDF.setLit(false);
            if (QFileInfo(form.FILE_PDF).isFile()) {
                form.led_PDF.setLit(true);
                if (form.chk_AffPDF.isChecked())
                    form.pdfWindow.showPdf(form.FILE_PDF);
            } else {
                form.pdfWindow.noPdf();
                form.FILE_PDF.clear();
            }
            const QString file = resolvePathNoCase(path);
            // Nothing of the previous letter may be analysed in place of this one.
            stop = true;
            view.setText(QString());
            if (!QFileInfo(file).isFile())
                return;
            view.loadRtfFile(file);
            stop = false;
            if (view.text().isEmpty()) {
                stop = true;
                if (dialogs.Msg_Confirme(repairMessage(file), MsgKind::Warning)) {
                    // The word processor re-saves the file as plain rich text when the user saves it.
                    form.shell().openInWordProcessor(file);
                    SendKeys(form.shell(), dialogs, QStringLiteral("^s"), true);
                }
                return;
            }
            if (form.chk_AlignLeft.isChecked())
                AlignLeft(form);
            view.setWordWrap(form.chk_WORDWRAP.isChecked());
            form.Memo_HPRIM.setText(view.text());
            form.cycle.loadedLetter = path;
        })) {
        dialogs.Erreur_Rapport(QStringLiteral("UNIT1:1567\r\nProcedure TForm1.ChargeFichier\r\n") + *failure);
    }
    if (stop)
        return;
    recogniseLoadedText(form, path);
}

} // namespace

void recogniseLoadedText(TForm1 &form, const QString &path)
{
    Dialogs &dialogs = form.dialogs();
    Document &view = form.JvRichEdit1;
    // 3.
    PRE_TRAITEMENT(form);
    // 4.
    if (const auto failure = guarded([&] { ChercheTITRE(form); }))
        dialogs.Erreur_Rapport(QStringLiteral("UNIT1:1620 : Appel => ChercheTITRE\r\n\r\n") + *failure);
    // 5.
    if (const auto failure = guarded([&] { PRENOMS_Collecte(form, QString(view.text())); }))
        dialogs.Erreur_Rapport(QStringLiteral("UNIT1:1630 : Erreur dans l'extraction des prénoms\r\n\r\n") + *failure);
    // 6. Each search reads the text as the previous one left it.
    VILLES_Collecte(form, QString(view.text()));
    CIVILITES_Collecte(form, QString(view.text()), form.LISTE_CIVILITES, form.ListBox_CIV, documentReplace(form));
    CIVILITES_Collecte(form, QString(view.text()), form.LISTE_CIV_EXCLUSION, form.ListBox_NOCIV,
                       documentReplace(form));
    // 7.
    if (form.chk_CIVBOL.isChecked()) {
        for (const QString &civilite : form.ListBox_CIV.entries())
            view.replaceAll(civilite, u'\n' + civilite, Document::WholeWord);
    }
    // 8.
    DATES_CONVERT(form);
    // 9.
    DATES_Collecte(form, QString(view.text()), QFileInfo(path).fileName(), documentReplace(form));
    form.ListBox_DATE.setEntries(form.LISTBOX_DDN.entries());
    // 10.
    DATES_TRIER(form);
    // 11.
    view.setCaret(0);
    // 12.
    if (const auto failure = guarded([&] { LigneMagic_CHERCHE(form); }))
        dialogs.Erreur_Rapport(QStringLiteral("1588\r\nLigneMagic_CHERCHE.Execute;\r\n") + *failure);
    // 13.
    if (form.chk_LMAuto.isChecked())
        LigneMAGIC_Analyse(form);
}

void ChargeFichier(TForm1 &form, const QString &path)
{
    {
        // The save button says "patientez" until the letter is read and analysed; the checks are
        // made once, on what the load leaves.
        const IdentityBusy busy(form.identity);
        chargeFichierSteps(form, path);
    }
    Q_EMIT form.documentLoaded(path);
}

void ChargeTexte(TForm1 &form, const QString &text, const QString &path)
{
    Document &view = form.JvRichEdit1;
    view.setText(text);
    if (form.chk_AlignLeft.isChecked())
        AlignLeft(form);
    view.setWordWrap(form.chk_WORDWRAP.isChecked());
    form.Memo_HPRIM.setText(view.text());
    recogniseLoadedText(form, path);
}

void PRE_TRAITEMENT(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    // 1. From here on the letter is plain text: its formatting is gone.
    QString plain = view.text();
    plain.replace(u'(', u' ');
    plain.replace(u')', u' ');
    view.setText(plain);
    // 2-3.
    RTF_Remplace(view, QStringLiteral(" :"), QStringLiteral(":"), Document::NoOptions);
    RTF_Remplace(view, QStringLiteral("\u2212"), QStringLiteral("-"), Document::NoOptions);
    // 4. Every date in words becomes numeric before any date search runs. Each round must take
    // away the occurrence it found, or the loop would never end.
    QString matched;
    QString date;
    while (DATE_LongueCherche(view.text(), matched, date)) {
        if (view.replaceAll(matched, date, Document::WholeWord) > 0)
            continue;
        const qsizetype at = view.find(matched, 0, Document::NoOptions);
        if (at < 0)
            break;
        view.select(at, matched.size());
        view.replaceSelection(date);
    }
    view.setCaret(0);
}

void ChercheTITRE(TForm1 &form)
{
    Dialogs &dialogs = form.dialogs();
    if (const auto failure = guarded([&] {
            // 1.
            form.ComboTITRE.clear();
            form.ComboTITRE_Found.setValue(false);
            // 2. Every entry is tried: the title kept is the match of the last entry found.
            const QStringList lines = text::splitLines(form.Memo_HPRIM.text());
            for (const QString &entry : form.LISTE_TITRES.entries()) {
                QString pattern = entry;
                for (const QChar c : {u'(', u')', u'*', u'+', u'{', u'}', u'\\'})
                    pattern.replace(c, u'.');
                std::optional<Regex> regex;
                QString compileError;
                try {
                    regex.emplace(pattern, Regex::Case::Insensitive);
                } catch (const VelmoraError &e) {
                    compileError = e.message();
                }
                for (const QString &line : lines) {
                    QString error = compileError;
                    RegexMatch m;
                    if (error.isEmpty()) {
                        try {
                            m = regex->match(line);
                        } catch (const VelmoraError &e) {
                            error = e.message();
                        }
                    }
                    if (!error.isEmpty()) {
                        dialogs.Erreur_Rapport(QStringLiteral("UNIT1:1770:TForm1.ChargeFichier(Filename: string)\r\n\r\n")
                                               + error + QStringLiteral("\r\n\r\nLIGNE=") + line
                                               + QStringLiteral("\r\nTITRE=") + entry + QStringLiteral("\r\nMODELE=")
                                               + pattern);
                        // A pattern that does not compile fails on every line alike: one report is
                        // enough, the entry is skipped.
                        if (!compileError.isEmpty())
                            break;
                        continue;
                    }
                    if (m.hasMatch()) {
                        form.ComboTITRE.setText(m.captured());
                        form.ComboTITRE_Found.setValue(true);
                        break;
                    }
                }
            }
            // 3.
            form.COMBO_TitreCourt.setText(titreCourtPour(form, form.ComboTITRE.text()));
            // 4. The exclusion distinguishes letter case.
            HPRIM_Activer(form, true);
            if (titreCourtExclu(form, form.COMBO_TitreCourt.text()))
                HPRIM_Activer(form, false);
        })) {
        dialogs.Erreur_Rapport(QStringLiteral("UNIT1:1517\r\nProcedure TForm1.ChargeFichier\r\n") + *failure);
    }
}

void RAZ(TForm1 &form)
{
    form.ComboHistorique.clear();
    form.COMBONOM.clear();
    form.COMBO_PRENOM.clear();
    form.DDN.clear();
    form.DATE.clear();
    form.ComboTITRE.clear();
    form.COMBO_TitreCourt.clear();
    // The lights, the score and the save button follow the emptied fields.
    form.MAGIC_LINE.clear();
    form.NOT_MAGIC.clear();
    form.JvRichEdit1.setCaret(0);
}

void EXTRAIRE(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    CIVILITES_Collecte(form, QString(view.text()), form.LISTE_CIVILITES, form.ListBox_CIV, documentReplace(form));
    CIVILITES_Collecte(form, QString(view.text()), form.LISTE_CIV_EXCLUSION, form.ListBox_NOCIV,
                       documentReplace(form));
    PRENOMS_Collecte(form, QString(view.text()));
    VILLES_Collecte(form, QString(view.text()));
    DATES_Collecte(form, QString(view.text()), form.JvFileListBox1.currentName(), documentReplace(form));
}

void DOC_Save(TForm1 &form)
{
    const QString path = form.JvFileListBox1.currentPath();
    // Only over the letter the view holds: never over one that did not load (its view is empty
    // or still holds the letter before), nor over another letter selected since.
    if (path.isEmpty() || path != form.cycle.loadedLetter || form.JvRichEdit1.text().isEmpty())
        return;
    // On the PDF tab the current entry is a PDF: the view's text never goes over it.
    if (QFileInfo(path).suffix().compare(QStringLiteral("rtf"), Qt::CaseInsensitive) != 0)
        return;
    // Written beside the letter and renamed into place: a failed save leaves the letter whole.
    if (const auto failure = guarded([&] { form.JvRichEdit1.saveRtfFile(path); }))
        form.dialogs().Msg_Avertissement(*failure);
}

void RajouterlesNumrosdelignes(TForm1 &form)
{
    QStringList lines = form.JvRichEdit1.lines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i] = QStringLiteral("[%1]  ").arg(i + 1, 3, 10, QLatin1Char('0')) + lines[i];
    form.JvRichEdit1.setText(lines.join(u'\n'));
}

void registerChargementActions(TForm1 &form)
{
    // F6 in the document: the selected letter loaded and analysed again.
    form.addAction(QStringLiteral("Relancerlanalyse1"), [](TForm1 &f) {
        if (f.JvFileListBox1.currentIndex() >= 0)
            ChargeFichier(f, f.JvFileListBox1.currentPath());
    });
    form.addAction(QStringLiteral("RajouterlesNumrosdelignes1"), RajouterlesNumrosdelignes);
    form.addAction(QStringLiteral("DOC_Save"), DOC_Save);
    form.addAction(QStringLiteral("RAZ"), RAZ);
    form.addAction(QStringLiteral("EXTRAIRE"), EXTRAIRE);
    form.addAction(QStringLiteral("PRE_TRAITEMENT"), PRE_TRAITEMENT);
    form.addAction(QStringLiteral("AlignLeft"), AlignLeft);
}

} // namespace velmora
