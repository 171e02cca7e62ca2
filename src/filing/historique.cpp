/*
 * Keeps the identity history and the success score of the main window. Historique_Build refreshes
 * the identity display, marks the magic-line words that start each found value and, when both name
 * lights are lit, writes an upper-case, pipe-separated entry into the history box. HistoriqueSave
 * puts that entry at the top of the list, and ComboHistoriqueClick or btn_HistoClick split an
 * entry back into the four fields.
 */
#include "filing/historique.h"

#include "form/unit1.h"
#include "filing/indicateurs.h"
#include "filing/save.h"
#include "lists/tk32_listes.h"
#include "recognition/tk32_dates.h"
#include "support/clock.h"

#include <QDate>
#include <QDateTime>

namespace velmora {

namespace {

void markPrefix(Liste &list, const QString &value)
{
    // An empty value would mark the first word whatever it is.
    if (value.isEmpty())
        return;
    // Only the row Liste_FINDPREFIX returns is checked; a negative row means no word starts with
    // the value.
    const int row = Liste_FINDPREFIX(list, value);
    if (row >= 0)
        list.setChecked(row, true);
}

} // namespace

void SCORE_Calcul(TForm1 &form)
{
    // Each light is one bit: surname, first name and birth date lit with the letter date unlit
    // give 8 + 4 + 2 = 14; all four give 15.
    form.SCORE = 8 * int(form.led_NOM.isLit()) + 4 * int(form.LED_PRE.isLit()) + 2 * int(form.Led_DDN.isLit())
                 + int(form.Led_DAT.isLit());
    form.lbl_SuccessScore.setText(QString::number(form.SCORE));
}

void Historique_Build(TForm1 &form)
{
    // Lights, score, age labels and the save button's caption follow the fields by themselves;
    // they are brought up to date here too, since the build is what the other steps wait for.
    Identite_Afficher(form);

    markPrefix(form.MAGIC_LINE, form.Identite.NOM);
    markPrefix(form.MAGIC_LINE, form.Identite.PRENOM);
    markPrefix(form.MAGIC_LINE, form.Identite.DDN);
    // The birth date is marked both on the magic line and on the line below it.
    markPrefix(form.MAGIC_FLOOR, form.Identite.DDN);

    // Without both names the history box keeps its previous text.
    if (!form.led_NOM.isLit() || !form.LED_PRE.isLit())
        return;
    // The history box holds capitals only.
    form.ComboHistorique.setText(
        QStringLiteral("%1|%2|%3|%4")
            .arg(form.COMBONOM.text(), form.COMBO_PRENOM.text(), form.DDN.text(), form.DATE.text())
            .toUpper());
}

void HistoriqueSave(TForm1 &form)
{
    // The newest entry goes to index 0, which btn_HistoClick recalls; saving the same entry twice
    // lists it twice.
    form.ComboHistorique.items().insert(0, form.ComboHistorique.text().toUpper());
}

QStringList splitHistoryEntry(const QString &text)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    // A quote opens a quoted run; inside it a doubled quote stands for one quote and a single
    // quote closes it, while '|' outside quotes ends a field.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"')
                field.append(c);
            else if (i + 1 < text.size() && text.at(i + 1) == u'"')
                field.append(text.at(++i));
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'|') {
            fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    // The last field is added even when empty, so "A|" gives the two fields "A" and "".
    fields.append(field);
    return fields;
}

void ComboHistoriqueClick(TForm1 &form)
{
    ComboField &history = form.ComboHistorique;
    if (history.text().isEmpty())
        return;
    QString entry = history.text();
    // Quote marks inside a part are doubled so that they survive the split.
    entry.replace(u'"', QStringLiteral("\"\""));
    // Each part is then wrapped in quotes: DUPONT|MARIE becomes "DUPONT"|"MARIE", and the box
    // keeps this quoted text.
    history.setText(u'"' + entry.replace(u'|', QStringLiteral("\"|\"")) + u'"');

    const QStringList fields = splitHistoryEntry(history.text());
    TextField *boxes[] = {&form.COMBONOM, &form.COMBO_PRENOM, &form.DDN, &form.DATE};
    // At most four fields are used, in the order surname, first name, birth date, letter date; a
    // missing field leaves its box as it is.
    for (qsizetype i = 0; i < fields.size() && i < 4; ++i)
        boxes[i]->setText(fields.at(i));
}

void btn_HistoClick(TForm1 &form)
{
    ComboField &history = form.ComboHistorique;
    if (history.items().isEmpty())
        return;
    // Recalls the newest entry; an empty list leaves everything unchanged.
    history.setText(history.items().at(0));
    ComboHistoriqueClick(form);
}

void registerHistoryActions(TForm1 &form)
{
    form.addAction(QStringLiteral("Historique_Build"), Historique_Build);
    form.addAction(QStringLiteral("SCORE_Calcul"), SCORE_Calcul);
    form.addAction(QStringLiteral("HistoriqueSave"), HistoriqueSave);
    form.addAction(QStringLiteral("ComboHistoriqueClick"), ComboHistoriqueClick);
    form.addAction(QStringLiteral("btn_HistoClick"), btn_HistoClick);
}

} // namespace velmora
