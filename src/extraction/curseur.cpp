/*
 * Pulls a patient's surname, first name, birth date and date of writing out of the document shown
 * in JvRichEdit1, either around the caret or from the selection, and ties these steps and the
 * identity boxes to named form actions. TRAITEMENT is the full pass on a Ctrl+click. It stores the
 * caret's line and the lines above and below in form.Magic, then runs the surname,
 * first-name/birth-date and date steps in that order, because the first-name step skips the word
 * already in COMBONOM. Most rules come from the form's regex edit boxes, and a failing regex step
 * is reported through the form's dialogs instead of stopping the pass.
 */
#include "extraction/curseur.h"

#include "extraction/lignemagique.h"
#include "filing/apprentissage.h"
#include "form/unit1.h"
#include "filing/hprim.h"
#include "filing/save.h"
#include "lists/tk32_listes.h"
#include "support/guard.h"
#include "support/clock.h"
#include "support/regex.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_rtf.h"

#include <QDate>
#include <QFileInfo>

namespace velmora {

namespace {

// Prefix of the report when anything in NOM_SousCurseur or DATE_SousCurseur fails outside the
// inner regex steps, which are reported on their own.
const QString kCurseurTag = QStringLiteral("UNIT1 - 5015 - TRAITE NOM CURSEUTR EXECUTE\r\n\r\n");

// Text cut out of the document, made safe to stand inside a pattern: a surname part such as
// «D'ARC(» must match itself, not break the rule it is glued to.
QString escapedForPattern(const QString &text)
{
    // Each of these gets a backslash before it, so «D'ARC(» becomes «D'ARC\(». '-' is left as is
    // because it is literal outside a character class.
    static const QString metacharacters = QStringLiteral("\\^$.|?*+()[]{}");
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (metacharacters.contains(c))
            out.append(u'\\');
        out.append(c);
    }
    return out;
}

QString caretLine(const TForm1 &form)
{
    return RTF_LigneCourante(form.JvRichEdit1, -1);
}

qsizetype caretColumn(const TForm1 &form)
{
    return RTF_ColonneCaret(form.JvRichEdit1) - 1;
}

QString firstMatch(const QString &pattern, const QString &subject, Regex::Case sensitivity = Regex::Case::Sensitive)
{
    const RegexMatch m = Regex(pattern, sensitivity).match(subject);
    // No match and an empty match both give an empty string, and callers treat both as nothing
    // found.
    return m.hasMatch() ? m.captured() : QString();
}

void reportIfFailed(TForm1 &form, const QString &tag, const std::optional<QString> &failure)
{
    // A guarded step that succeeded yields no value and shows nothing; a failed one shows its
    // failure text after the tag.
    if (failure)
        form.dialogs().Erreur_Rapport(tag + *failure);
}

} // namespace

void setDateBox(DateField &box, const QString &text)
{
    box.setText(text.trimmed());
}

QString todayText(const TForm1 &form)
{
    // Day, month and year with leading zeros, read from the form's clock.
    return form.clock().today().toString(QStringLiteral("dd/MM/yyyy"));
}

bool setDdnFromAge(TForm1 &form, qint64 age)
{
    const qint64 year = form.clock().today().year() - age;
    // A negative age would give a birth date to come; a year before 1 has no dd/mm/yyyy form.
    if (age < 0 || year < 1)
        return false;
    // Only the year follows from an age, so the day and month are always 1 January. An age of 40
    // gives 01/01/(this year − 40). A year under 1000 is padded to four digits, so year 987 is
    // written 0987.
    form.DDN.setText(QStringLiteral("01/01/%1").arg(year, 4, 10, QLatin1Char('0')));
    return true;
}

Liste *focusedWordList(TForm1 &form)
{
    // The lists are tried in this order, and the first whose name equals the text of ActiveControl
    // is returned.
    for (Liste *list : {&form.MAGIC_LINE, &form.MAGIC_CEIL, &form.MAGIC_FLOOR}) {
        if (list->name() == form.ActiveControl.text())
            return list;
    }
    return nullptr;
}

QString NOM_SousCurseur(TForm1 &form, const QString &line, qsizetype column)
{
    QString result;
    const auto failure = guarded([&] {
        // column counts the characters before the caret, so this keeps those and the one just
        // after the caret. A caret placed right before a word's first letter still leaves that
        // letter for ruleDeb to find.
        QString left = line.left(column + 1);
        const QString ruleDeb = form.EDIT_REGEXNomDEB.text();
        // ruleDeb picks the part of the word under the caret that lies before it. A failure is
        // reported with the rule's own text so the faulty setting can be seen.
        const auto failed = guarded([&] { left = firstMatch(ruleDeb, left); });
        reportIfFailed(form, QStringLiteral("4986\r\nTregex.Match\r\n") + ruleDeb + QStringLiteral("\r\n"), failed);
        // Without the part before the caret (no word there, or a rule that failed) the rest of the
        // rule alone would take the line's first word, or the whole start of the line, for the
        // surname.
        if (failed || left.isEmpty())
            return;
        // The escaped part plus EDIT_REGEXNomFIN is searched over the whole line. The result is
        // the first place in the line where that part is followed by the rest of a word.
        reportIfFailed(form, QStringLiteral("UNIT1 : 5004\r\n"), guarded([&] {
                           result = firstMatch(escapedForPattern(left) + form.EDIT_REGEXNomFIN.text(), line);
                       }));
    });
    reportIfFailed(form, kCurseurTag, failure);
    return result;
}

QString DATE_SousCurseur(TForm1 &form, const QString &line, qsizetype column)
{
    // A blank, then digits, then up to two separators each followed by optional digits. It is
    // searched only in the text up to the caret, and its first match there is kept.
    static const QString kNumberGroup = QStringLiteral("\\s\\d+[/-]?\\d*[/-]?\\d*");
    // The rest of the group: one separator or digit, then digits up to the end of the number.
    static const QString kRest = QStringLiteral("[/\\-\\d]?\\d*\\b");
    QString result;
    const auto failure = guarded([&] {
        QString left = line.left(column + 1);
        reportIfFailed(form, QStringLiteral("1163\r\nTregex.Match\r\n") + kNumberGroup + QStringLiteral("\r\n"),
                       guarded([&] { left = firstMatch(kNumberGroup, left); }));
        // An empty prefix can never pass this test. A caret with no blank-led number before it
        // therefore gets the warning and an empty result.
        if (!Regex(QStringLiteral("[\\d/-]+")).matches(left)) {
            form.dialogs().Msg_Avertissement(QStringLiteral("Le mot pointé ne semble pas correpondre à une date ?"));
            return;
        }
        // Worked example: the line «né le 12/34/5678 à» with the caret after «56» gives the prefix
        // group « 12/34/56». kRest then adds «7» and «8» up to the word boundary, so the result is
        // « 12/34/5678».
        reportIfFailed(form, QStringLiteral("UNIT1 : 5004\r\n"),
                       guarded([&] { result = firstMatch(escapedForPattern(left) + kRest, line); }));
    });
    reportIfFailed(form, kCurseurTag, failure);
    return result;
}

void TRAITE_Nom_SousCURSEUR(TForm1 &form)
{
    reportIfFailed(form, QStringLiteral("UNIT1 - 5500 - TRAITE NOM CURSEUTR EXECUTE\r\n\r\n"), guarded([&] {
                       // NOM keeps the raw match, which may end with the blank the rule takes
                       // after the word; the box gets it trimmed and in capitals.
                       form.Identite.NOM = NOM_SousCurseur(form, caretLine(form), caretColumn(form));
                       form.COMBONOM.setText(form.Identite.NOM.trimmed().toUpper());
                       HPRIM_BuildFileName(form);
                   }));
}

void TRAITE_Prenom_DDN(TForm1 &form)
{
    // All three are cleared first, so nothing from an earlier pass survives when this one finds
    // nothing.
    form.Identite.PRENOM.clear();
    form.COMBO_PRENOM.clear();
    form.DDN.clear();

    const QString ruleDate = form.EDIT_REGEXDATE.text();
    const QString surname = form.COMBONOM.text();
    // The first-name rule takes the comma after a name with it ("Marie,"), the words of the line
    // come without: the candidates are compared without what follows the name.
    QStringList candidates;
    for (const QString &entry : form.LISTBOX_P.entries()) {
        QString name = entry;
        while (!name.isEmpty() && (name.back() == u',' || name.back().isSpace()))
            name.chop(1);
        candidates.append(name);
    }
    Liste &words = form.MAGIC_LINE;
    for (qsizetype k = 0; k < words.count(); ++k) {
        const QString w = words.at(k);
        // The comparison with the box text is exact and case-sensitive; the surname word is
        // skipped only when written exactly as in COMBONOM.
        if (w == surname)
            continue;
        if (Liste_CONTAINS(candidates, w)) {
            form.Identite.PRENOM = w;
            form.COMBO_PRENOM.setText(w);
            // The first word found among the first names ends the scan, so words after it are
            // never examined for a birth date.
            break;
        }
        reportIfFailed(form,
                       QStringLiteral("4240:\r\nTregex.Match\r\n\r\n") + w + QStringLiteral("\r\n") + ruleDate
                           + QStringLiteral("\r\n\r\n"),
                       guarded([&] {
                           // Each other word is tried against the date rule; a later word that
                           // matches replaces a date found earlier.
                           const QString date = firstMatch(ruleDate, w);
                           if (!date.isEmpty())
                               setDateBox(form.DDN, date);
                       }));
        // For «42 ans»: when no date has been found yet and this word is ANS in any case, the
        // number in the word before it is read as an age. That gives 01/01/(this year − 42), and
        // the ANS word is checked in the list. The scan stops here even when no number or valid
        // year came out, so a first name after the age is not looked for.
        if (!form.DDN.hasDate() && w.compare(QStringLiteral("ANS"), Qt::CaseInsensitive) == 0 && k > 0) {
            const QString n = firstMatch(QStringLiteral("\\d+"), words.at(k - 1));
            if (!n.isEmpty() && setDdnFromAge(form, n.toLongLong()))
                words.setChecked(k, true);
            break;
        }
    }

    // Fallbacks, in order: the first date in the words of the line below (joined one per line),
    // then the first entry of LISTBOX_DDN.
    if (!form.DDN.hasDate()) {
        reportIfFailed(form, QStringLiteral("4240:\r\nTregex.Match\r\n\r\n"), guarded([&] {
                           const QString date = firstMatch(ruleDate, form.MAGIC_FLOOR.entries().join(u'\n'));
                           if (!date.isEmpty())
                               setDateBox(form.DDN, date);
                       }));
    }
    if (!form.DDN.hasDate() && !form.LISTBOX_DDN.isEmpty())
        setDateBox(form.DDN, form.LISTBOX_DDN.at(0));
    HPRIM_BuildFileName(form);
}

void TRAITE_DATE(TForm1 &form)
{
    const QString ruleDate = form.EDIT_REGEXDATE.text();
    const QString text = form.JvRichEdit1.text();
    bool found = false;
    for (const QString &v : form.ListBox_V.entries()) {
        // The marker is used as written, so its characters act as rule syntax. A marker that makes
        // an invalid rule is reported, and the next one is tried. The search is case-insensitive
        // over the whole document text.
        const QString pattern = v + QStringLiteral("(.+)") + ruleDate;
        RegexMatch m;
        try {
            m = Regex(pattern, Regex::Case::Insensitive).match(text);
        } catch (const VelmoraError &e) {
            form.dialogs().Msg_Avertissement(QStringLiteral("ERR 2080 UNIT1 TRAITE_DATEExecute\r\n\r\n") + e.message()
                                             + QStringLiteral("\r\n\r\nVILLE = ") + v
                                             + QStringLiteral("\r\nMODELE = ") + pattern);
            continue;
        }
        if (!m.hasMatch())
            continue;
        reportIfFailed(form, QStringLiteral("4130\r\nTregex.Match\r\n"), guarded([&] {
                           // The whole match, marker included, is searched again with the date
                           // rule alone. The date kept is the first text inside that match that
                           // fits the rule.
                           const QString date = firstMatch(ruleDate, m.captured());
                           if (!date.isEmpty()) {
                               setDateBox(form.DATE, date);
                               found = true;
                           }
                       }));
        // Only the first marker that matches is used. If no date comes out of it, found stays
        // false and the file name is tried next.
        break;
    }

    if (!found) {
        // The date that a scanner or a mail client put in the file name (yyyy.mm.dd). The groups
        // are used rather than fixed positions, so a name that does not begin with its date does
        // not give a date made of other characters.
        const QString name = QFileInfo(form.JvFileListBox1.currentName()).completeBaseName().toUpper();
        // The unescaped dots match any character, so yyyy-mm-dd or yyyy_mm_dd are read too. Groups
        // 2, 3 and 4 hold year, month and day, which are put back in day/month/year order.
        const RegexMatch m = Regex(QStringLiteral("((\\d{4}).(\\d{2}).(\\d{2}))")).match(name);
        if (m.hasMatch())
            form.DATE.setText(m.captured(4) + u'/' + m.captured(3) + u'/' + m.captured(2));
    }
    // Last resort: today's date.
    if (!form.DATE.hasDate())
        form.DATE.setText(todayText(form));
}

void TRAITEMENT(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    view.setSearchPosition(0);
    // The status bar shows the caret as row:column, and the same row selects the magic line.
    const qsizetype row = RTF_LigneCaret(view);
    form.StatusBar1_Panel1.setText(QStringLiteral("%1:%2").arg(row).arg(RTF_ColonneCaret(view)));

    TMagic &magic = form.Magic;
    magic.Row = int(row);
    magic.line = view.line(row);
    // On the first row there is no line above, so the ceiling is empty.
    magic.ceil = row > 0 ? view.line(row - 1) : QString();
    magic.floor = view.line(row + 1);
    form.StatusBar1_Panel2.setText(QString::number(magic.Row));
    form.StatusBar1_Panel3.setText(magic.line);

    LigneMagic_SPLIT(form);
    // The surname step is guarded here, so a failure is reported and the first-name and date steps
    // still run. It must come first, because TRAITE_Prenom_DDN skips the word equal to COMBONOM.
    reportIfFailed(form, QStringLiteral("UNit1:5296 )=> TRAITE_Nom_SousCURSEUR.Execute  dans TRAITEMENT\r\n\r\n"),
                   guarded([&] { TRAITE_Nom_SousCURSEUR(form); }));
    // Every case-sensitive occurrence of the surname is taken out of the stored line text.
    if (!form.COMBONOM.text().isEmpty())
        magic.line.remove(form.COMBONOM.text(), Qt::CaseSensitive);
    TRAITE_Prenom_DDN(form);
    TRAITE_DATE(form);
}

void InsNOM(TForm1 &form)
{
    const Document &view = form.JvRichEdit1;
    // A selection takes precedence over the word at the caret.
    const QString name = view.hasSelection() ? view.selectedText() : NOM_SousCurseur(form, caretLine(form), caretColumn(form));
    // The box holds capitals; the blank the rule takes after the word is not part of the name.
    form.COMBONOM.setText(name.trimmed().toUpper());
}

void InsPRENOM(TForm1 &form)
{
    const Document &view = form.JvRichEdit1;
    const QString name = view.hasSelection() ? view.selectedText() : NOM_SousCurseur(form, caretLine(form), caretColumn(form));
    // First names keep their case; only the surrounding blanks are trimmed.
    form.COMBO_PRENOM.setText(name.trimmed());
}

void insDDN(TForm1 &form)
{
    // When the caret is not on a number, DATE_SousCurseur warns and returns empty, and the box is
    // emptied.
    setDateBox(form.DDN, DATE_SousCurseur(form, caretLine(form), caretColumn(form)));
}

void InsDATE(TForm1 &form)
{
    setDateBox(form.DATE, DATE_SousCurseur(form, caretLine(form), caretColumn(form)));
}

void CalculerlaDDNdaprslge1(TForm1 &form)
{
    QString n;
    reportIfFailed(form, QStringLiteral("1350\r\nTregex.Match\r\n"), guarded([&] {
                       // The first whole number of the selection is the age, so a selection «âgé
                       // de 42 ans» gives 42. An age that gives no valid year leaves DDN
                       // unchanged, with no message.
                       n = firstMatch(QStringLiteral("\\b\\d+\\b"), form.JvRichEdit1.selectedText());
                   }));
    if (!n.isEmpty())
        setDdnFromAge(form, n.toLongLong());
}

void Datecalculedaprslgedupatient1(TForm1 &form)
{
    QString typed;
    if (!form.dialogs().Saisie_Simple(QStringLiteral("Entrez l'âge du patient en années pleines"),
                                      QStringLiteral("AGE"), typed))
        return;
    bool ok = false;
    // Only a whole number passes. «-3» is a number but gives no birth year, while «abc» or «4.5»
    // is not a whole number; each case gets its own message.
    const qint64 age = typed.trimmed().toLongLong(&ok);
    if (!ok || !setDdnFromAge(form, age)) {
        const QString reason = ok ? QStringLiteral("\"%1\" ne donne pas une année de naissance valide").arg(typed)
                                  : QStringLiteral("\"%1\" n'est pas un nombre entier valide").arg(typed);
        form.dialogs().Msg_Avertissement(QStringLiteral("ERREUR UNIT1#2050\r\n\r\n") + reason
                                         + QStringLiteral("\r\n\r\n") + typed);
    }
}

void JvRichEdit1CtrlKey(TForm1 &form, bool pressed)
{
    // The notice appears only on the change from released to pressed, so a held, repeating key
    // does not show it again. Any key release clears the flag.
    if (pressed && !form.CTRL_APPUYE)
        form.dialogs().Notice_Tray(QStringLiteral("TOUCHE \"CTRL\" PRESSEE !"),
                                   QStringLiteral("Veuillez cliquer n'importe ou sur le NOM du patient"));
    form.CTRL_APPUYE = pressed;
}

void JvRichEdit1Click(TForm1 &form)
{
    if (form.CTRL_APPUYE)
        TRAITEMENT(form);
}

void registerCursorActions(TForm1 &form)
{
    form.addAction(QStringLiteral("TRAITEMENT"), TRAITEMENT);
    form.addAction(QStringLiteral("TRAITE_Nom_SousCURSEUR"), TRAITE_Nom_SousCURSEUR);
    form.addAction(QStringLiteral("TRAITE_Prenom_DDN"), TRAITE_Prenom_DDN);
    form.addAction(QStringLiteral("TRAITE_DATE"), TRAITE_DATE);
    form.addAction(QStringLiteral("InsNOM"), InsNOM);
    form.addAction(QStringLiteral("InsPRENOM"), InsPRENOM);
    form.addAction(QStringLiteral("insDDN"), insDDN);
    form.addAction(QStringLiteral("InsDATE"), InsDATE);
    form.addAction(QStringLiteral("CalculerlaDDNdaprslge1"), CalculerlaDDNdaprslge1);
    form.addAction(QStringLiteral("Datecalculedaprslgedupatient1"), Datecalculedaprslgedupatient1);
    form.addAction(QStringLiteral("JvRichEdit1CtrlDown"), [](TForm1 &f) { JvRichEdit1CtrlKey(f, true); });
    form.addAction(QStringLiteral("JvRichEdit1KeyUp"), [](TForm1 &f) { JvRichEdit1CtrlKey(f, false); });
    form.addAction(QStringLiteral("JvRichEdit1Click"), JvRichEdit1Click);

    // Word-list menu of the magic line.
    const auto wordInto = [](ComboField TForm1::*box) {
        return [box](TForm1 &f) {
            if (Liste *list = focusedWordList(f); list && list->currentIndex() >= 0)
                (f.*box).setText(list->currentText());
        };
    };
    form.addAction(QStringLiteral("Popup_MAGIC_Nom"), wordInto(&TForm1::COMBONOM));
    form.addAction(QStringLiteral("Popup_MAGIC_Prenom"), wordInto(&TForm1::COMBO_PRENOM));

    form.addAction(QStringLiteral("InverserNometPrnom1"), [](TForm1 &f) {
        const QString nom = f.COMBONOM.text();
        f.COMBONOM.setText(f.COMBO_PRENOM.text());
        f.COMBO_PRENOM.setText(nom);
    });
    form.addAction(QStringLiteral("PointerleNOM1"), [](TForm1 &f) { requestFocus(f, f.COMBONOM.objectName()); });
    form.addAction(QStringLiteral("PointerlePrnom1"), [](TForm1 &f) { requestFocus(f, f.COMBO_PRENOM.objectName()); });
    form.addAction(QStringLiteral("PointerlaDDN1"), [](TForm1 &f) { requestFocus(f, f.DDN.objectName()); });
    form.addAction(QStringLiteral("PointerlaDate1"), [](TForm1 &f) { requestFocus(f, f.DATE.objectName()); });

    // --- The identity boxes
    form.addAction(QStringLiteral("COMBONOMExit"), [](TForm1 &f) {
        f.ENTETE.NOM = f.COMBONOM.text();
        SAUVE_NOM(f);
        requestFocus(f, f.COMBO_PRENOM.objectName());
    });
    form.addAction(QStringLiteral("COMBO_PRENOMExit"), [](TForm1 &f) {
        SAUVE_PRENOM(f);
        requestFocus(f, f.DDN.objectName());
    });
    form.addAction(QStringLiteral("DDNExit"), [](TForm1 &f) { requestFocus(f, f.DATE.objectName()); });
    form.addAction(QStringLiteral("DATEExit"), [](TForm1 &f) { requestFocus(f, f.btn_SAVE.objectName()); });
    // Moves the surname into the first-name box and empties the surname box.
    form.addAction(QStringLiteral("COMBONOMDblClick"), [](TForm1 &f) {
        f.COMBO_PRENOM.setText(f.COMBONOM.text());
        f.COMBONOM.clear();
    });
    // Moves the first name into the surname box. When exactly one first name is selected in
    // LISTBOX_P, it becomes the new first name; otherwise that box stays empty.
    form.addAction(QStringLiteral("COMBO_PRENOMDblClick"), [](TForm1 &f) {
        f.COMBONOM.setText(f.COMBO_PRENOM.text());
        f.COMBO_PRENOM.clear();
        const QList<qsizetype> selected = f.LISTBOX_P.selectedIndexes();
        if (selected.size() == 1)
            f.COMBO_PRENOM.setText(f.LISTBOX_P.at(selected.first()));
    });
    // Run when a particle is chosen, the same one again included; the empty particle would only
    // put a blank before the surname.
    form.addAction(QStringLiteral("LISTE_PARTICULESSelect"), [](TForm1 &f) {
        // For example, «DE» before «GAULLE» gives «DE GAULLE».
        const QString particle = f.LISTE_PARTICULES.text();
        if (!particle.isEmpty())
            f.COMBONOM.setText(particle + u' ' + f.COMBONOM.text());
    });

}

} // namespace velmora
