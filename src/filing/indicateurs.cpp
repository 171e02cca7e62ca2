/*
 * Derives every identity indicator on the form from the four identity fields and how each value
 * was obtained, and recomputes them whenever something they show changes. followIdentity ties the
 * IdentityState to the name, first-name, birth-date and letter-date fields. It then connects that
 * state's signals, the identity-checks toggle, the short title and the history model to the
 * refresh functions. It finishes by running Identite_Afficher once. Identite_Afficher sets the
 * lights, the score, the two age labels and the failed checks, and ends with the save button's
 * caption, which copies the age label it has just written.
 */
#include "filing/indicateurs.h"

#include "filing/controles.h"
#include "filing/historique.h"
#include "filing/save.h"
#include "form/unit1.h"
#include "recognition/tk32_dates.h"
#include "support/clock.h"

#include <QDateTime>

namespace velmora {

namespace {

// An average month, as the age of a letter is counted.
constexpr qint64 kMonthMs = 2629800000;

QDateTime dateOf(const DateField &box)
{
    // An empty or malformed value gives an invalid date, and startOfDay then returns an invalid
    // QDateTime, which the callers test with isValid before using it.
    return QDate::fromString(box.value(), QStringLiteral("dd/MM/yyyy")).startOfDay();
}

// Lit: a value shown that was found or confirmed, not guessed.
bool found(const TForm1 &form, IdentityState::Field field, bool hasValue)
{
    // A light needs both conditions: a value present in the field, and a provenance other than
    // guessed; a guessed value stays dark even when shown.
    return hasValue && !form.identity.isGuessed(field);
}

void showLastPatient(TForm1 &form)
{
    const Liste &history = form.ComboHistorique.items();
    if (history.isEmpty()) {
        form.btn_histo.setText(QStringLiteral("Dernier"));
        form.btn_histo_Hint.setText(QStringLiteral("Nom du Dernier patient enregistré"));
        return;
    }
    // Row 0 is taken as the newest patient; its '|' separators become line breaks on the button
    // and spaces in the hint, so "NOM|PRENOM" shows on two lines.
    const QString newest = history.at(0);
    form.btn_histo.setText(QString(newest).replace(u'|', QStringLiteral("\r\n")));
    form.btn_histo_Hint.setText(QString(newest).replace(u'|', u' '));
}

} // namespace

void Identite_Afficher(TForm1 &form)
{
    IdentityState &id = form.identity;
    form.led_NOM.setLit(found(form, IdentityState::Nom, !form.COMBONOM.text().isEmpty()));
    form.LED_PRE.setLit(found(form, IdentityState::Prenom, !form.COMBO_PRENOM.text().isEmpty()));
    form.Led_DDN.setLit(found(form, IdentityState::Ddn, form.DDN.hasDate()));
    form.Led_DAT.setLit(found(form, IdentityState::Date, form.DATE.hasDate()));
    SCORE_Calcul(form);

    const QDateTime birth = dateOf(form.DDN);
    // Without a valid birth date the label falls back to the word "Age"; btn_saveCaption later
    // copies this label text.
    form.lbl_AGe.setText(birth.isValid() ? Age_STR(birth, QDateTime(), form.clock()) : QStringLiteral("Age"));
    const QDateTime written = dateOf(form.DATE);
    if (written.isValid()) {
        // The distance counts in either direction and is cut to whole average months by integer
        // division: a letter written 90 days before now gives 7776000000 / 2629800000 = 2, shown
        // as "<2 mois".
        const qint64 months = qAbs(written.msecsTo(form.clock().now())) / kMonthMs;
        form.lbl_AgeREDAC.setText(u'<' + QString::number(months) + QStringLiteral(" mois"));
    } else {
        form.lbl_AgeREDAC.clear();
    }
    // The checks read the whole letter: they wait for the end of its load.
    if (!id.isBusy())
        id.setFailedChecks(Controles_Identite(form));
    // Runs last because the caption reads lbl_AGe, which is set above.
    btn_saveCaption(form);
}

void followIdentity(TForm1 &form)
{
    IdentityState &id = form.identity;
    id.follow(IdentityState::Nom, form.COMBONOM);
    id.follow(IdentityState::Prenom, form.COMBO_PRENOM);
    id.follow(IdentityState::Ddn, form.DDN);
    id.follow(IdentityState::Date, form.DATE);
    // The form is each connection's context object, so the connections end with the form that the
    // lambdas capture by reference.
    QObject::connect(&id, &IdentityState::changed, &form, [&form] { Identite_Afficher(form); });
    QObject::connect(&id, &IdentityState::checksChanged, &form,
                     [&form] { form.lbl_Controles.setText(form.identity.failedChecks().join(QStringLiteral(", "))); });
    QObject::connect(&form.chk_ControlesIdentite, &CheckItem::toggled, &form, [&form] { Identite_Afficher(form); });
    QObject::connect(&form.COMBO_TitreCourt, &TextField::changed, &form, [&form] { btn_saveCaption(form); });

    Liste &history = form.ComboHistorique.items();
    const auto last = [&form] { showLastPatient(form); };
    // Any insert, removal, reset or data change can alter row 0, so each one refreshes the
    // last-patient button.
    QObject::connect(&history, &QAbstractItemModel::rowsInserted, &form, last);
    QObject::connect(&history, &QAbstractItemModel::rowsRemoved, &form, last);
    QObject::connect(&history, &QAbstractItemModel::modelReset, &form, last);
    QObject::connect(&history, &QAbstractItemModel::dataChanged, &form, last);
    // One pass now, so that the indicators match the fields before the first change signal
    // arrives.
    Identite_Afficher(form);
}

} // namespace velmora
