/*
 * Handles the dates found in the document: long written dates turned into dd/mm/yyyy, the
 * birth-date list LISTBOX_DDN and the recent list ListBox_DATE sorted in opposite orders, and
 * actions that find a listed date in the document or put one into the DDN or DATE box. DATES_TRIER
 * also writes the oldest and newest dates on the buttons and menus, and uses kNoDate when there is
 * none. The DDN and DATE boxes are connected to the header ENTETE, so each change of a box is
 * copied into it.
 */
#include "extraction/dates_document.h"

#include "form/unit1.h"
#include "extraction/curseur.h"
#include "filing/save.h"
#include "recognition/tk32_dates.h"
#include "support/clock.h"
#include "support/regex.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_rtf.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace velmora {

namespace {

// Shown on a date button in place of a missing date.
const QString kNoDate = QStringLiteral("jj/mm/aaaa");

// The sort works on character positions: dd/mm/yyyy read as yyyy/mm/dd sorts as text in
// chronological order. Any entry of ten characters or more is rearranged the same way.
QString toSortable(const QString &date)
{
    // dd/mm/yyyy becomes yyyy/mm/dd by taking characters 6–9, then 3–4, then 0–1.
    return date.mid(6, 4) + u'/' + date.mid(3, 2) + u'/' + date.left(2);
}

QString fromSortable(const QString &key)
{
    // Reverses toSortable, turning yyyy/mm/dd back into dd/mm/yyyy.
    return key.mid(8, 2) + u'/' + key.mid(5, 2) + u'/' + key.left(4);
}

bool isSortable(const QString &entry)
{
    return entry.size() > 9;
}

QStringList shortEntries(const Liste &list)
{
    QStringList out;
    // Keeps the entries too short to sort, in their list order.
    for (const QString &entry : list.entries()) {
        if (!isSortable(entry))
            out.append(entry);
    }
    return out;
}

void putDate(DateField &box, const Liste &list)
{
    // With no current item, the box is left as it was.
    if (list.currentIndex() >= 0)
        setDateBox(box, list.currentText());
}

QString birthDateInFocusedWord(TForm1 &form)
{
    const Liste *list = focusedWordList(form);
    if (!list || list->currentIndex() < 0)
        return {};
    // Returns the first text in the focused word that matches EDIT_REGEXDATE. It is empty when no
    // list has the focus, the list has no current word, or the word holds no date.
    const RegexMatch m = Regex(form.EDIT_REGEXDATE.text()).match(list->currentText());
    return m.hasMatch() ? m.captured() : QString();
}

} // namespace

void DATES_CONVERT(TForm1 &form)
{
    QString matched;
    QString date;
    // DATE_LongueCherche gives one matched text and its converted form. Every whole-word
    // occurrence of that text is replaced, and nothing changes when nothing is found.
    if (DATE_LongueCherche(form.JvRichEdit1.text(), matched, date))
        form.JvRichEdit1.replaceAll(matched, date, Document::WholeWord);
}

void ConvertirlaDateenjjmmaaaa1(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    // Only the selected text is converted; without a selection nothing happens.
    if (view.hasSelection())
        view.replaceSelection(DATE_LongueConvert(view.selectedText()));
}

void DATES_TRIER(TForm1 &form)
{
    Liste &ddn = form.LISTBOX_DDN;
    Liste &recent = form.ListBox_DATE;

    QStringList keys;
    // Only LISTBOX_DDN's long entries are sorted, and both lists are rebuilt from them.
    // ListBox_DATE's own long entries are replaced by the same dates in newest-first order; only
    // its short entries are kept.
    for (const QString &entry : ddn.entries()) {
        if (isSortable(entry))
            keys.append(toSortable(entry));
    }
    std::sort(keys.begin(), keys.end());

    // The sorted dates come first; the shorter entries (the empty date of a file name without
    // one, a date written «1/5/1987») follow in their order, so that none is overwritten.
    QStringList oldestFirst;
    for (const QString &key : std::as_const(keys))
        oldestFirst.append(fromSortable(key));
    QStringList newestFirst(oldestFirst.crbegin(), oldestFirst.crend());
    const QStringList restOfDdn = shortEntries(ddn);
    const QStringList restOfRecent = shortEntries(recent);
    ddn.setEntries(oldestFirst + restOfDdn);
    recent.setEntries(newestFirst + restOfRecent);

    // The first entry may be a short or empty one when nothing was sorted. An empty one shows
    // kNoDate.
    const QString oldest = ddn.isEmpty() ? QString() : ddn.at(0);
    const QString newest = recent.isEmpty() ? QString() : recent.at(0);
    form.btn_DDN.setText(oldest.isEmpty() ? kNoDate : oldest);
    form.btn_DATE.setText(newest.isEmpty() ? kNoDate : newest);

    form.mnu_ddj.setText(QStringLiteral("Date du jour : ") + todayText(form));
    // A menu is relabelled only when its list has entries; otherwise it keeps its previous text.
    if (!recent.isEmpty())
        form.mnu_drec.setText(QStringLiteral("Date + récente : ") + newest);
    if (!ddn.isEmpty())
        form.mnu_DDN.setText(QStringLiteral("Date + ancienne : ") + oldest);
}

void DATE_PointeDDN(TForm1 &form)
{
    if (!form.LISTBOX_DDN.isEmpty())
        RTF_Cherche(form.JvRichEdit1, form.LISTBOX_DDN.at(0), false, Document::NoOptions);
}

void ListeClick(TForm1 &form, const Liste &list)
{
    if (list.currentIndex() < 0)
        return;
    form.JvRichEdit1.requestFocus();
    // Looks for the clicked entry's text in the document.
    RTF_Cherche(form.JvRichEdit1, list.currentText(), true, Document::NoOptions);
}

void registerDocumentDatesActions(TForm1 &form)
{
    // The DATE button shows the placeholder until DATES_TRIER sets it.
    form.btn_DATE.setText(kNoDate);

    form.addAction(QStringLiteral("DATES_CONVERT"), DATES_CONVERT);
    form.addAction(QStringLiteral("ConvertirlaDateenjjmmaaaa1"), ConvertirlaDateenjjmmaaaa1);
    form.addAction(QStringLiteral("DATES_TRIER"), DATES_TRIER);
    form.addAction(QStringLiteral("DATE_PointeDDN"), DATE_PointeDDN);
    form.addAction(QStringLiteral("Dbutdudocument1"), [](TForm1 &f) { RTF_Debut(f.JvRichEdit1); });

    for (Liste *list : {&form.LISTBOX_DDN, &form.LISTBOX_P, &form.ListBox_DATE, &form.ListBox_V, &form.ListBox_CIV,
                        &form.ListBox_NOCIV})
        form.addAction(list->name() + QStringLiteral("Click"), [list](TForm1 &f) { ListeClick(f, *list); });
    // These four lists share one handler that always reads ListBox_DATE.
    for (Liste *list : {&form.ListBox_DATE, &form.ListBox_V, &form.ListBox_CIV, &form.ListBox_NOCIV})
        form.addAction(list->name() + QStringLiteral("DblClick"), [](TForm1 &f) { putDate(f.DATE, f.ListBox_DATE); });
    form.addAction(QStringLiteral("LISTBOX_DDNDblClick"), [](TForm1 &f) { putDate(f.DDN, f.LISTBOX_DDN); });
    form.addAction(QStringLiteral("LISTBOX_PDblClick"), [](TForm1 &f) {
        if (f.LISTBOX_P.currentIndex() < 0)
            return;
        f.COMBO_PRENOM.setText(f.LISTBOX_P.currentText());
    });
    // "DDN" and "DATE" of the date lists' menu.
    form.addAction(QStringLiteral("mnu_DDN"), [](TForm1 &f) { putDate(f.DDN, f.LISTBOX_DDN); });
    // Fills DATE, not DDN, from the current birth-date entry.
    form.addAction(QStringLiteral("DATE2"), [](TForm1 &f) { putDate(f.DATE, f.LISTBOX_DDN); });

    // "DDN" and "Date" of the magic line's word lists.
    form.addAction(QStringLiteral("Popup_MAGIC_DDN"), [](TForm1 &f) {
        // A focused word that holds no date empties DDN.
        if (focusedWordList(f))
            setDateBox(f.DDN, birthDateInFocusedWord(f));
    });
    form.addAction(QStringLiteral("Popup_MAGIC_Date"), [](TForm1 &f) {
        const Liste *list = focusedWordList(f);
        if (list && list->currentIndex() >= 0)
            setDateBox(f.DATE, DATE_Extraire(list->currentText()));
    });

    // --- Buttons and their menus
    const auto mostRecentInto = [](DateField TForm1::*box, Liste TForm1::*list) {
        return [box, list](TForm1 &f) {
            if ((f.*list).isEmpty())
                f.dialogs().Msg_Avertissement(QStringLiteral("Pas de date récente disponible"));
            else
                setDateBox(f.*box, (f.*list).at(0));
        };
    };
    form.addAction(QStringLiteral("Btn_NOW"), [](TForm1 &f) { f.DATE.setText(todayText(f)); });
    form.addAction(QStringLiteral("mnu_drec"), mostRecentInto(&TForm1::DATE, &TForm1::ListBox_DATE));
    form.addAction(QStringLiteral("mnu_dsys"), [](TForm1 &f) {
        const QString date = DATE_NomFichier(f.JvFileListBox1.currentName());
        // A name without a date would empty the box the user asked to fill.
        if (date.isEmpty())
            f.dialogs().Msg_Avertissement(QStringLiteral("Pas de date dans le nom du fichier"));
        else
            f.DATE.setText(date);
    });
    form.addAction(QStringLiteral("mnu_ddj"), [](TForm1 &f) { f.DATE.setText(todayText(f)); });
    form.addAction(QStringLiteral("BTN_DDNraz"), [](TForm1 &f) { f.DDN.clear(); });
    form.addAction(QStringLiteral("Datelaplusancienne1"), mostRecentInto(&TForm1::DDN, &TForm1::LISTBOX_DDN));
    form.addAction(QStringLiteral("Datedujour1"), [](TForm1 &f) { f.DDN.setText(todayText(f)); });

    // --- The date boxes. The header itself is rebuilt by the filing's own handler; the lights and
    // the age labels follow the identity model.
    QObject::connect(&form.DDN, &TextField::changed, &form, [&form] { form.ENTETE.DDN = form.DDN.value(); });
    QObject::connect(&form.DATE, &TextField::changed, &form, [&form] { form.ENTETE.DATE = form.DATE.value(); });
}

} // namespace velmora
