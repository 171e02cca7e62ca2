#include "filing/historique.h"

#include "form/unit1.h"
#include "filing/save.h"
#include "lists/tk32_listes.h"
#include "recognition/tk32_dates.h"
#include "support/clock.h"

#include <QDate>
#include <QDateTime>

namespace velmora {

namespace {

// An average month, as the age of a letter is counted.
constexpr qint64 kMonthMs = 2629800000;

void markPrefix(Liste &list, const QString &value)
{
    // An empty value would mark the first word whatever it is.
    if (value.isEmpty())
        return;
    const int row = Liste_FINDPREFIX(list, value);
    if (row >= 0)
        list.setChecked(row, true);
}

QDateTime dateOf(const DateField &box)
{
    return QDate::fromString(box.value(), QStringLiteral("dd/MM/yyyy")).startOfDay();
}

} // namespace

void SCORE_Calcul(TForm1 &form)
{
    form.SCORE = 8 * int(form.led_NOM.isLit()) + 4 * int(form.LED_PRE.isLit()) + 2 * int(form.Led_DDN.isLit())
                 + int(form.Led_DAT.isLit());
    form.lbl_SuccessScore.setText(QString::number(form.SCORE));
}

void Historique_Build(TForm1 &form)
{
    form.led_NOM.setLit(!form.COMBONOM.text().isEmpty());
    form.LED_PRE.setLit(!form.COMBO_PRENOM.text().isEmpty());
    form.Led_DDN.setLit(form.DDN.hasDate());
    form.Led_DAT.setLit(form.DATE.hasDate());
    SCORE_Calcul(form);

    markPrefix(form.MAGIC_LINE, form.Identite.NOM);
    markPrefix(form.MAGIC_LINE, form.Identite.PRENOM);
    markPrefix(form.MAGIC_LINE, form.Identite.DDN);
    markPrefix(form.MAGIC_FLOOR, form.Identite.DDN);

    if (!form.led_NOM.isLit() || !form.LED_PRE.isLit())
        return;

    ComboField &history = form.ComboHistorique;
    // The history box holds capitals only.
    history.setText(QStringLiteral("%1|%2|%3|%4")
                        .arg(form.COMBONOM.text(), form.COMBO_PRENOM.text(), form.DDN.text(), form.DATE.text())
                        .toUpper());
    if (!history.items().isEmpty()) {
        const QString newest = history.items().at(0);
        form.btn_histo.setText(QString(newest).replace(u'|', QStringLiteral("\r\n")));
        form.btn_histo_Hint.setText(QString(newest).replace(u'|', u' '));
    }

    const QDateTime written = dateOf(form.DATE);
    if (written.isValid()) {
        const qint64 months = qAbs(written.msecsTo(form.clock().now())) / kMonthMs;
        form.lbl_AgeREDAC.setText(u'<' + QString::number(months) + QStringLiteral(" mois"));
    } else {
        form.lbl_AgeREDAC.clear();
    }
    form.lbl_AGe.setText(Age_STR(dateOf(form.DDN), QDateTime(), form.clock()));
    btn_saveCaption(form);
}

void HistoriqueSave(TForm1 &form)
{
    form.ComboHistorique.items().insert(0, form.ComboHistorique.text().toUpper());
}

QStringList splitHistoryEntry(const QString &text)
{
    QStringList fields;
    QString field;
    bool quoted = false;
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
    history.setText(u'"' + entry.replace(u'|', QStringLiteral("\"|\"")) + u'"');

    const QStringList fields = splitHistoryEntry(history.text());
    TextField *boxes[] = {&form.COMBONOM, &form.COMBO_PRENOM, &form.DDN, &form.DATE};
    for (qsizetype i = 0; i < fields.size() && i < 4; ++i)
        boxes[i]->setText(fields.at(i));
    btn_saveCaption(form);
}

void btn_HistoClick(TForm1 &form)
{
    ComboField &history = form.ComboHistorique;
    if (history.items().isEmpty())
        return;
    history.setText(history.items().at(0));
    ComboHistoriqueClick(form);
    btn_saveCaption(form);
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
