/*
 * Registers the filing commands by name in the form's action table and wires the field signals
 * that keep the HPRIM header current. The HPRIM light and its hint are set before any command
 * runs.
 */
#include "filing/filing_actions.h"

#include "filing/apprentissage.h"
#include "filing/hprim.h"
#include "filing/journal.h"
#include "filing/save.h"
#include "form/unit1.h"

namespace velmora {

void registerFilingActions(TForm1 &form)
{
    // The light starts lit; LED_HPRClick toggles it from this state.
    form.LED_HPR.setLit(true);
    form.LED_HPR_Hint.setText(QStringLiteral("Active ou annule l'enregistrement HPRIM (mode APIMAIL direct)"));

    form.addAction(QStringLiteral("HPRIM_BuildFileName"), HPRIM_BuildFileName);
    form.addAction(QStringLiteral("btn_saveCaption"), btn_saveCaption);
    form.addAction(QStringLiteral("Crerledossierpatient1"), Crerledossierpatient1);
    form.addAction(QStringLiteral("CopiersurleBureau1"), CopiersurleBureau1);
    form.addAction(QStringLiteral("LED_HPRClick"), LED_HPRClick);
    form.addAction(QStringLiteral("ChangerlextensiondesfichiersHPRIMHPR1"), ChangerlextensiondesfichiersHPRIMHPR1);
    form.addAction(QStringLiteral("SaisieMEdL12"), SaisieMEdL12);
    form.addAction(QStringLiteral("SAUVE_NOM"), SAUVE_NOM);
    form.addAction(QStringLiteral("SAUVE_PRENOM"), SAUVE_PRENOM);
    form.addAction(QStringLiteral("ConsulterleJournal1"), ConsulterleJournal1);
    form.addAction(QStringLiteral("Consulterlegrandlivre1"), Consulterlegrandlivre1);
    form.addAction(QStringLiteral("Consulterlegrandlivredescorrespondants1"), Consulterlegrandlivredescorrespondants1);
    form.addAction(QStringLiteral("StatistiquesdesPrnoms1"), StatistiquesdesPrnoms1);
    form.addAction(QStringLiteral("OccurencesdesPrnoms1"), OccurencesdesPrnoms1);

    // Whoever sets a date field (the user, a treatment, a history recall) rebuilds the header.
    for (TextField *date : {&form.DDN, &form.DATE})
        QObject::connect(date, &TextField::changed, &form, [&form] { HPRIM_BuildFileName(form); });
    // Here only ENTETE.PRENOM follows the first-name field, without a header rebuild.
    QObject::connect(&form.COMBO_PRENOM, &TextField::changed, &form,
                     [&form] { form.ENTETE.PRENOM = form.COMBO_PRENOM.text(); });
    // The save button's caption follows the identity (followIdentity).
}

} // namespace velmora
