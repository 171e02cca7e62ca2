#include "extraction/analyse.h"

#include "filing/historique.h"
#include "form/unit1.h"
#include "extraction/lignemagique.h"
#include "extraction/magic_context.h"
#include "lists/tk32_listes.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/tk32_dates.h"
#include "support/clock.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_rtf.h"
#include "support/tk32_win.h"

#include <QDate>

namespace velmora {

namespace {

const QString kNl = QStringLiteral("\r\n");

class Analysis : public MagicContext
{
public:
    using MagicContext::MagicContext;

    // Methods 1 and 7: the first upper-case word of the rule, case-sensitive.
    QString upperCaseWord(const QString &in)
    {
        const QString n = Regex(M()).match(in).captured();
        if (!n.isEmpty())
            f.led_NOM.setLit(true);
        return n;
    }

    // Methods 2 and 4: the word between the civility and the first name.
    QString betweenCivilityAndFirstName(const QString &in)
    {
        const QString pattern = QStringLiteral("(%1)\\s(\\w+)[,]?\\s?(%2)").arg(f.Identite.Civilite, f.Identite.PRENOM);
        return text::upperAZ(Regex(pattern).match(in).captured(2));
    }

    // Methods 3 and 6: the first known surname that matches.
    QString knownSurname(const QString &in)
    {
        for (const QString &entry : f.LISTE_NOMS.entries()) {
            const RegexMatch m = Regex(entry, Regex::Case::Insensitive).match(in);
            if (m.hasMatch())
                return m.captured();
        }
        return {};
    }

    // Method 5: the word after a civility in the line above («Patiente : Madame LE GALL»).
    QString afterCivilityAbove()
    {
        const QStringList words = f.MAGIC_CEIL.entries();
        for (const QString &c : f.ListBox_CIV.entries()) {
            const RegexMatch m = Regex(c, Regex::Case::Insensitive).match(f.Magic.ceil);
            if (!m.hasMatch())
                continue;
            const QString matched = m.captured();
            for (qsizetype k = 0; k < words.size(); ++k) {
                if (words[k] != matched || k + 1 >= words.size())
                    continue;
                QString n = text::upperAZ(words[k + 1]);
                if (n == QStringLiteral("LE") && k + 2 < words.size())
                    n += u' ' + text::upperAZ(words[k + 2]);
                if (!n.isEmpty())
                    return n;
                break;
            }
        }
        return {};
    }

    // The birth date of the working line, of the line below, or from an age.
    QString birthDate(const QString &W)
    {
        QString searched = W;
        const QString &prenom = f.Identite.PRENOM;
        if (!prenom.isEmpty()) {
            const qsizetype at = W.indexOf(prenom);
            if (at >= 0)
                searched = W.mid(at + prenom.size() + 1);
        }
        QString result = Regex(D()).match(searched).captured();
        if (!result.isEmpty()) {
            f.Led_DDN.setLit(true);
        } else {
            result = Regex(D()).match(f.MAGIC_FLOOR.entries().join(kNl)).captured();
            if (!result.isEmpty())
                f.Led_DDN.setLit(true);
        }
        if (!f.DDN.hasDate()) {
            const auto fromAge = [&](const QString &in, const QString &tag) -> QString {
                try {
                    const RegexMatch m = Regex(QStringLiteral("(\\d+)(.ANS)"), Regex::Case::Insensitive).match(in);
                    if (!m.hasMatch())
                        return {};
                    bool ok = false;
                    const int age = m.captured(1).toInt(&ok);
                    const int year = f.clock().today().year() - age;
                    if (!ok || year < 1)
                        return {};
                    return QDate(year, 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
                } catch (const VelmoraError &e) {
                    f.dialogs().Erreur_Rapport(tag + kNl + QStringLiteral("Tregex.Match") + kNl + e.message());
                    return {};
                }
            };
            const QString fromLine = fromAge(searched, QStringLiteral("3360"));
            if (!fromLine.isEmpty())
                result = fromLine;
            const QString fromFloor = fromAge(f.Magic.floor, QStringLiteral("3380"));
            if (!fromFloor.isEmpty())
                result = fromFloor;
        }
        return result;
    }

    // Never later than the oldest date of the letter.
    void adjustBirthDate()
    {
        if (!f.DDN.hasDate() && !f.LISTBOX_DDN.isEmpty())
            f.DDN.setText(f.LISTBOX_DDN.at(0));
        const QString caption = f.btn_DDN.text();
        if (DATE_Presente(caption) && DATE_EstJJMMAAAA(f.DDN.text())) {
            const QDate oldest = QDate::fromString(caption, QStringLiteral("dd/MM/yyyy"));
            const QDate ddn = QDate::fromString(DATE_Extraire(f.DDN.text()), QStringLiteral("dd/MM/yyyy"));
            // A caption that is no calendar date leaves the birth date as it is.
            if (oldest.isValid() && ddn.isValid() && ddn > oldest)
                f.DDN.setText(caption);
        }
        if (DATE_EstJJMMAAAA(caption) && !DATE_EstJJMMAAAA(f.DDN.text()))
            f.DDN.setText(caption);
    }

    void dateOfWriting()
    {
        Cherche_DATE_VILLE(f);
        f.DATE.setText(DATE_Extraire(f.Magic.DATE));
        if (!DATE_Presente(f.DATE.text())) {
            QString result;
            const QString T = f.JvRichEdit1.text();
            const QString fileName = f.JvFileListBox1.currentName();
            for (const QString &d : f.LISTBOX_DDN.entries()) {
                for (const QString &v : f.ListBox_V.entries()) {
                    if (Regex(v + QStringLiteral("(.+)") + d, Regex::Case::Insensitive).match(T).hasMatch()) {
                        f.Led_DAT.setLit(true);
                        result = d;
                        break;
                    }
                    result = DATE_NomFichier(fileName);
                }
            }
            f.DATE.setText(result);
        }
        const QString caption = f.btn_DATE.text();
        if (DATE_EstJJMMAAAA(caption) && !DATE_EstJJMMAAAA(f.DATE.text()))
            f.DATE.setText(caption);
    }
};

} // namespace

void Cherche_DATE_VILLE(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    form.Magic.DATE.clear();
    for (const QString &entry : form.ListBox_V.entries()) {
        QString v = entry;
        for (const QChar c : {u'[', u']', u'(', u')'})
            v.remove(c);
        const QString pattern = v + QStringLiteral("(.*)") + form.EDIT_REGEXDATE.text();
        try {
            const RegexMatch m = Regex(pattern, Regex::Case::Insensitive).match(view.text());
            if (!m.hasMatch())
                continue;
            QString found = m.captured();
            selectFindLine(view, found);
            found.remove(u'\n');
            found.remove(u'\r');
            form.Magic.DATE = found;
        } catch (const VelmoraError &e) {
            form.dialogs().Erreur_Rapport(QStringLiteral("4340") + kNl + QStringLiteral("Tregex.Match") + kNl + pattern
                                          + kNl + e.message());
        }
    }
}

void LigneMAGIC_Analyse(TForm1 &form)
{
    Analysis a(form);
    TPatient &id = form.Identite;
    // 1.
    form.btn_SAVE.setText(QStringLiteral("Traitement ligne magique ..."));
    if (a.debug)
        form.debug.Debug_Trace(debugTime(form) + u':' + QString(40, u'*') + kNl + QStringLiteral("=> LIGNE MAGIQUE=ANALYSE"));
    // 2.
    if (const auto failure = guarded([&] {
            id.Civilite = form.ListBox_CIV.currentText();
            id.NOM.clear();
            id.PRENOM.clear();
            id.DDN.clear();
        })) {
        form.dialogs().Erreur_Rapport(QStringLiteral("4440 LigneMagic.Analyse") + *failure);
    }
    // 3-4.
    QString W;
    if (const auto failure = guarded([&] {
            W = form.Magic.line;
            a.trace(QStringLiteral("LM=") + W);
            if (!id.Civilite.isEmpty()) {
                W = u' ' + Str_COUPE(W, id.Civilite, false) + u' ';
                a.trace(QStringLiteral("4723:DECOUPAGE APRES CIVILITE=") + id.Civilite, W);
            }
        })) {
        form.dialogs().Erreur_Rapport(QStringLiteral("UNIT1 4450") + kNl + W + kNl + *failure);
    }
    // 5.
    Liste &prenoms = form.LISTBOX_P;
    for (qsizetype i = 0; i < prenoms.count(); ++i)
        prenoms.setSelected(i, !prenoms.at(i).isEmpty() && form.Magic.line.contains(prenoms.at(i)));
    // 6.
    QString F;
    const QList<qsizetype> selected = prenoms.selectedIndexes();
    if (prenoms.currentIndex() >= 0 && selected.size() > 1) {
        for (const qsizetype i : selected) {
            if (prenoms.at(i) != text::upperAZ(prenoms.at(i))) {
                F = prenoms.at(i);
                break;
            }
        }
    } else if (!selected.isEmpty()) {
        F = prenoms.at(selected.first());
    }
    id.PRENOM = F;
    // 7.
    if (F.isEmpty() || !W.contains(F, Qt::CaseInsensitive)) {
        F.clear();
        for (const QString &p : prenoms.entries()) {
            const RegexMatch m = Regex(a.P(p), Regex::Case::Insensitive).match(W);
            if (m.hasMatch())
                F = text::trim(m.captured());
        }
        id.PRENOM = F;
    }
    // 8.
    if (!F.isEmpty()) {
        W.remove(F, Qt::CaseInsensitive);
        a.trace(QStringLiteral("4748:SUPPRESSION DU PRENOM=") + F, W);
    }
    // 9.
    if (F.isEmpty()) {
        for (const QString &e : prenoms.entries()) {
            id.PRENOM = e;
            if (Liste_CONTAINS(form.MAGIC_LINE, e) || Liste_CONTAINS(form.MAGIC_FLOOR, e)) {
                form.COMBO_PRENOM.setText(e);
                break;
            }
        }
    }
    // 10. Surname cascade: each method runs while the surname is still empty.
    QString N;
    const auto method = [&](const QString &label, const QString &shown, const std::function<QString()> &run) {
        if (!N.isEmpty())
            return;
        a.trace(label, shown);
        N = run();
    };
    method(QStringLiteral("RECHERCHE DU NOM 1 : Majuscules"), W, [&] { return a.upperCaseWord(W); });
    method(QStringLiteral("RECHERCHE DU NOM 2 : EntreCivEtPrenom"), form.Magic.line,
           [&] { return a.betweenCivilityAndFirstName(form.Magic.line); });
    method(QStringLiteral("RECHERCHE DU NOM 3 : RTF_LM_ChercheNomConnu"), W, [&] { return a.knownSurname(W); });
    method(QStringLiteral("RTF_LM_ChercheEntreCivEtPrenom"), form.Magic.ceil,
           [&] { return a.betweenCivilityAndFirstName(form.Magic.ceil); });
    method(QStringLiteral("RTF_LM_ChercheApresCIV"), form.Magic.ceil, [&] { return a.afterCivilityAbove(); });
    method(QStringLiteral("RTF_LM_ChercheNomConnu"), form.Magic.ceil, [&] { return a.knownSurname(form.Magic.ceil); });
    method(QStringLiteral("RTF_LM_NOM_MAJUSCULES"), form.Magic.ceil, [&] { return a.upperCaseWord(form.Magic.ceil); });
    // 11.
    if (!N.isEmpty() && id.PRENOM.contains(N, Qt::CaseInsensitive))
        id.PRENOM.remove(N, Qt::CaseInsensitive);
    // 12.
    id.NOM = N;
    form.COMBONOM.setText(N);
    QString prenom = id.PRENOM;
    for (const QChar c : {u'.', u',', u';'})
        prenom.remove(c);
    form.COMBO_PRENOM.setText(prenom);
    // 13.
    form.DDN.setText(a.birthDate(W));
    // 14.
    a.adjustBirthDate();
    // 15.
    a.dateOfWriting();
    // 16.
    Historique_Build(form);
}

void registerAnalyseActions(TForm1 &form)
{
    form.addAction(QStringLiteral("LigneMAGIC_Analyse"), LigneMAGIC_Analyse);
    form.addAction(QStringLiteral("Cherche_DATE_VILLE"), Cherche_DATE_VILLE);
}

} // namespace velmora
