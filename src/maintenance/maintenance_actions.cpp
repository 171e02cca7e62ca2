/*
 * Creates the maintenance state as a child of the main window, makes its fields known to the form
 * and binds each command name used by the menus and buttons to its handler. maintenanceOf finds
 * that state again by object name among the form's direct children. registerMaintenanceActions
 * must therefore run before any handler that calls maintenanceOf.
 */
#include "maintenance/maintenance_actions.h"

#include "filing/apprentissage.h"
#include "form/unit1.h"
#include "maintenance/list_commands.h"
#include "maintenance/maintenance_state.h"
#include "maintenance/rule_testers.h"
#include "maintenance/selection_commands.h"

namespace velmora {

namespace {

// The object name that maintenanceOf searches for. The constructor sets it on each
// MaintenanceState.
const QString kStateName = QStringLiteral("MaintenanceState");

} // namespace

MaintenanceState::MaintenanceState(QObject *parent) : QObject(parent)
{
    setObjectName(kStateName);
}

MaintenanceState &maintenanceOf(TForm1 &form)
{
    // Only direct children of the form are searched. The assertion checks that
    // registerMaintenanceActions has already run, but it is checked only in debug builds.
    auto *state = form.findChild<MaintenanceState *>(kStateName, Qt::FindDirectChildrenOnly);
    Q_ASSERT(state);
    return *state;
}

void registerMaintenanceActions(TForm1 &form)
{
    auto *state = new MaintenanceState(&form);
    // The fields are the state's QObject children, created by its member initializers, so each
    // field member is registered with the form here.
    for (QObject *field : state->children())
        form.registerComponent(field);
    // Comes after the state is a child of the form, because setUpRuleTesters finds it through
    // maintenanceOf.
    setUpRuleTesters(form);
    // The search follows the text whoever types it.
    QObject::connect(&state->cherche_p, &TextField::changed, &form, [&form] { cherche_pChange(form); });

    // Turns each UTF-16 literal into a QString and registers the handler under that name.
    const auto add = [&form](const char16_t *name, TForm1::Action action) {
        form.addAction(QString::fromUtf16(name), std::move(action));
    };
    // Pop-up menu of a list; the table's "Ouvrir" and "Supprimer" run the same commands, which
    // only act on a list.
    add(u"Ouvrir1", Ouvrir1);
    add(u"mnu_ListeEDIT", mnu_ListeEDIT);
    add(u"Supprimer1", Supprimer1);
    add(u"Purger1", Purger1);
    add(u"Rier1", Rier1);
    add(u"mnu_TriTaille", mnu_TriTaille);
    add(u"Ddoublonner1", Ddoublonner1);
    add(u"Majusculiser1", Majusculiser1);
    add(u"Capitaliser1", Capitaliser1);
    add(u"Filtrer1", Filtrer1);
    add(u"DoublePrnoniser1", DoublePrnoniser1);
    add(u"Rechargerlaliste1", Rechargerlaliste1);
    add(u"Enregistrerlaconfiguration1", Enregistrerlaconfiguration1);
    // Double-clicking the first-names list or the names list edits the current entry, like the
    // menu's edit command.
    add(u"LISTE_PrenomsDblClick", mnu_ListeEDIT);
    add(u"LISTE_NOMSDblClick", mnu_ListeEDIT);
    // "Outils"
    add(u"riertoutesleslistes1", riertoutesleslistes1);
    add(u"Faireuencopiedesauvegardedeslistes1", Faireuencopiedesauvegardedeslistes1);
    add(u"Consulterleficherdesexpressionsrgulires1", Consulterleficherdesexpressionsrgulires1);
    add(u"Consulterlefichierdeconfiguration1", Consulterlefichierdeconfiguration1);
    add(u"TriertitresLongs1", TriertitresLongs1);
    // Fields of the list pages
    add(u"LISTE_NOMSExit", LISTE_NOMSExit);
    add(u"cherche_pChange", cherche_pChange);
    add(u"PageControl_listesChange", PageControl_listesChange);
    // The document's pop-up menu
    add(u"AjoutercommeNouveauTitrepourTyperleDocument1", AjoutercommeNouveauTitrepourTyperleDocument1);
    add(u"Ajoutercommenouvellecivilit1", Ajoutercommenouvellecivilit1);
    add(u"AjouterunnouveauNOM1", AjouterunnouveauNOM1);
    add(u"AjouterunnouveauPrnom1", AjouterunnouveauPrnom1);
    add(u"AjouterunmarqueurdedateVille1", AjouterunmarqueurdedateVille1);
    add(u"AjouterunNOMPrnom1", AjouterunNOMPrnom1);
    add(u"ExcluredesCivilits1", ExcluredesCivilits1);
    add(u"Ignorertoutesleslignesquicommencentpar1", Ignorertoutesleslignesquicommencentpar1);
    add(u"IgnorertoutcequisetrouveSOUScetteligne1", IgnorertoutcequisetrouveSOUScetteligne1);
    add(u"Supprimertouslesespacesdelaslection1", Supprimertouslesespacesdelaslection1);
    add(u"MettrelaslectionenMaj1", MettrelaslectionenMaj1);
    // The rule testers
    add(u"Button15Click", Button15Click);
    add(u"Button7Click", Button7Click);
    add(u"Button8Click", Button8Click);
    add(u"Button12Click", Button12Click);
    add(u"btn_TestDateClick", btn_TestDateClick);
    add(u"Button13Click", Button13Click);
    // Button14Click is bound to the same handler as Button13Click, the city-rule test.
    add(u"Button14Click", Button13Click);
    // What the identity fields teach
    add(u"SAUVE_NOM", SAUVE_NOM);
    add(u"SAUVE_PRENOM", SAUVE_PRENOM);
}

} // namespace velmora
