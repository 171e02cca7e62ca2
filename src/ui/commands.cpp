/*
 * Builds the menus and actions of the main window from constant MenuEntry tables. The constructor
 * indexes kActionList by command, so that an entry flagged Action can borrow the caption, key and
 * tip of the action it links to. makeAction turns one entry into a QAction tagged with its command
 * name, wires it either to the binder (check items) or to a runner command, and keeps it in m_all.
 * fill walks a table into a menu and its submenus, and refresh recomputes every action's
 * availability from the runner each time a menu is about to show.
 */
#include "ui/commands.h"

#include "ui/binder.h"
#include "ui/commandrunner.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>
#include <iterator>

// T only marks the text for extraction and leaves a plain const char *, so the tables stay
// constexpr; translated() looks it up at run time under the same context.
#define T(text) QT_TRANSLATE_NOOP("velmora::CommandTable", text)

namespace velmora {

namespace {

using F = MenuEntry::Flag;

// An action of ActionList1: its name is also the command it runs.
constexpr MenuEntry act(const char *name, const char *caption, const char *key = nullptr)
{
    // The fields are given as item, caption, key, command, flags; here the object name and the
    // command are the same string.
    return {name, caption, key, name, 0};
}
// A menu item linked to an action.
constexpr MenuEntry linked(const char *action, const char *item = nullptr, const char *key = nullptr,
                           const char *caption = nullptr)
{
    // Caption and key may be null and are then taken from the linked kActionList entry; a null
    // item leaves the menu action without an object name.
    return {item, caption, key, action, F::Action};
}
constexpr MenuEntry item(const char *name, const char *caption, const char *key = nullptr)
{
    // With no command, makeAction uses the item name itself as the command.
    return {name, caption, key, nullptr, 0};
}
// An item that runs the command of another item.
constexpr MenuEntry alias(const char *name, const char *caption, const char *command)
{
    // The alias keeps its own object name but runs the other item's command.
    return {name, caption, nullptr, command, 0};
}
constexpr MenuEntry check(const char *name, const char *caption, const char *key = nullptr)
{
    // A checkable item is bound to the binder under its name instead of being connected to the
    // runner.
    return {name, caption, key, nullptr, F::Check};
}
constexpr MenuEntry sub(const char *caption)
{
    // In fill, every later entry goes into this submenu until the matching endSub.
    return {nullptr, caption, nullptr, nullptr, F::SubMenu};
}
constexpr MenuEntry endSub()
{
    // Closes the submenu opened last; the entry makes no action.
    return {nullptr, nullptr, nullptr, nullptr, F::EndSubMenu};
}

// Also indexed by command in the constructor, so linked() entries find their defaults here.
// file_DELETE has an empty caption; its menu entry supplies one.
constexpr MenuEntry kActionList[] = {
    act("TRAITEMENT", T("Relance l'analyse")),
    act("TRAITE_Nom_SousCURSEUR", T("Traiter Curseur")),
    act("TRAITE_Prenom_DDN", T("TRAITE_Prenom_DDN")).hint(T("isole la date de naissance du patient")),
    act("TRAITE_DATE", T("TRAITE_DATE")).hint(T("isole la date de rédaction du courrier")),
    act("INI_SAVE", T("Enregistrer la configuration")).hint(T("enregistrer la configuration")),
    act("INI_GET", T("Recharger la configuration")).hint(T("restaurer la configuration à l'ouverture")),
    act("LigneMagic_CHERCHE", T("LM"), "Ctrl+M"),
    act("LigneMAGIC_Analyse", T(" =")),
    act("Cherche_DATE_VILLE", T("DM")),
    act("RAZ", T("RAZ")),
    act("Historique_Build", T("Historique_Build")),
    act("HistoriqueSave", T("HistoriqueSave")),
    act("file_DELETE", "", "Ctrl+Del").hint(T("supprimer le document")),
    act("file_SAVE", T("Enregistrer HPR (CTRL+ENTREE)"), "F4"),
    act("DOC_Save", T("Sauvegarder les Modifications du document")).hint(T("Enregistre les modifications (RTF)")),
    act("HPRIM_BuildFileName", T("HPRIM_BuildFileName")),
    act("HPRIM_SAVE", T("Enregistrer au format HPRIM (CTRL+ENTREE)")).hint(T("Enregistrer au Format HPRIM")),
    act("btn_saveCaption", T("btn_saveCaption")),
    act("SaisieMEdL12", T("Entrer le nom du médecin  (Ligne 12 = Correspondant)")),
    act("EXTRAIRE", T("Raffraichir l'extration automatique des données Magiques")),
    act("PRE_TRAITEMENT", T("PRE_TRAITEMENT")),
    act("FileListBox_UPDATE", T("Rafraichir la liste")),
    act("DELETE_FileListBox_Filename", T("DELETE_FileListBox_Filename")),
    act("RTF_Purger", T("Purger les RTF non conformes")),
    act("Digits_Affiche", T("Digits_Affiche")),
    act("Explore_RTF", T("Explorer le dossier de Travail"), "Shift+Alt+T"),
    act("Focus_RTF", T("Focus_RTF")),
    act("Focus_PDF", T("Focus_PDF")),
    act("LigneMagique_RTF", T("Définir comme ligne magique et lancer l'analyse"), "F5"),
    act("LigneMagic_SPLIT", T("Découpe la ligne magique")),
    act("LigneMagic_STYLE", T("LigneMagic_STYLE")),
    act("LM_POLICE", T("Police")),
    act("LM_FOND", T("Couleur du surlignage")),
    act("DATES_TRIER", T("DATES_TRIER")),
    act("DATES_CONVERT", T("DATES_CONVERT")),
    act("DATE_PointeDDN", T("Pointe DDN")),
    act("InsNOM", T("Nom"), "F1"),
    act("InsPRENOM", T("Prénom"), "F2"),
    act("insDDN", T("DDN"), "F3"),
    act("InsDATE", T("Date"), "F4"),
    act("SAUVE_NOM", T("SAUVE_NOM")),
    act("SAUVE_PRENOM", T("SAUVE_PRENOM")),
    act("PDF_SAVE", T("PDF")).hint(T("Enregistre uniquement le PDF dans le dossier du Patient.")),
    act("PDF_Open", T("Ouvrir le PDF"), "Shift+Alt+P"),
    act("PDF_LigneMagic_ANALYSE", T("PDF_LigneMagic_ANALYSE")),
    act("TRAITE_CLIPBRD_PDF", T("TRAITE_CLIPBRD_PDF")),
    act("AlignLeft", T("Aligner à gauche")),
    act("FichierFileExit1", T("&Quitter")),
    act("EditionEditCopy1", T("C&opier"), "Ctrl+C"),
    act("EditionEditCut1", T("Co&uper"), "Ctrl+X"),
    act("EditionEditPaste1", T("Co&ller"), "Ctrl+V"),
};

// The NewColumn flags on the first-name statistics and on Quitter1 each become a separator in
// fill.
constexpr MenuEntry kFichiers[] = {
    linked("file_SAVE", "EnregistrerCTRLENTREE1", "F4"),
    linked("PDF_Open", "pdfop1", "Shift+Alt+P"),
    item("Crerledossierpatient1", T("Créer le dossier patient")),
    item("Explorerledossierdesarchives1", T("Explorer le dossier des archives")),
    item("mnu_EXPLORE_RTF", T("Explorer le dossier de travail")),
    item("ExplorerlesListes1", T("Explorer les Listes")),
    item("ExplorereldossierHPRIM1", T("Explorer le dossier HPRIM")),
    item("ExplorerledosseirdelAPplication1", T("Explorer le dossier de l'Application ")),
    item("ConsulterleJournal1", T("Consulter le Journal")),
    item("Consulterlegrandlivre1", T("Consulter le grand livre des patients")),
    item("Consulterlegrandlivredescorrespondants1", T("Consulter le grand livre des correspondants")),
    item("StatistiquesdesPrnoms1", T("Statistiques des Prénoms")).with(F::NewColumn),
    item("OccurencesdesPrnoms1", T("Occurences des Prénoms")),
    linked("FichierFileExit1", "Quitter1", "Ctrl+Q").with(F::NewColumn),
};

// The sub/endSub pair nests the two LM entries in a submenu; having no item name, their actions
// have empty object names.
constexpr MenuEntry kAfficher[] = {
    check("chk_AffDir", T("Localiser Dossier de travail"), "Alt+D"),
    check("chk_AffDirArc", T("Localiser Dossier Archives")),
    check("chk_Aff_PanelEnteteHprim", T("Entête HPRIM"), "Alt+E"),
    check("chk_Aff_PanelMagic", T("Panneau Magique"), "Alt+M"),
    sub(T("STYLE de la ligne magique")),
    linked("LM_POLICE"),
    linked("LM_FOND"),
    endSub(),
    check("chk_AffPDF", T("Afficher le document PDF"), "Alt+P"),
    item("Demicran1", T("Demi écran"), "Alt+F11"),
    item("mnu_AffMoiteMoite", T("Moite-Moite"), "Alt+F12"),
};

// Each entry replaces the linked action's caption with its own.
constexpr MenuEntry kInserer[] = {
    linked("InsNOM", "NOM3", "F1", T("NOM")),
    linked("InsPRENOM", "Prnom3", "F2", T("Prénom")),
    linked("insDDN", "DDN3", "F3", T("DDN")),
    linked("InsDATE", "Date4", "F4", T("Date")),
};

// Plain items run the command named like themselves, so they are enabled only once the form's
// action table holds that name.
constexpr MenuEntry kAller[] = {
    item("Dbutdudocument1", T("Début du document")),
    item("PointerleNOM1", T("Pointer le NOM"), "Alt+1"),
    item("PointerlePrnom1", T("Pointer le Prénom"), "Alt+2"),
    item("PointerlaDDN1", T("Pointer la DDN"), "Alt+3"),
    item("PointerlaDate1", T("Pointer la Date"), "Alt+4"),
    item("itreCourt1", T("Titre Court"), "Ctrl+F2"),
};

// The first entry's F5 wins over the TRAITEMENT action, which has no key, because makeAction
// prefers the entry's own key.
constexpr MenuEntry kOutils[] = {
    linked("TRAITEMENT", "RaffraichirlextrationautomatiquededonnesMagiques1", "F5"),
    linked("LigneMagic_CHERCHE", "CherchelaLigneMagique1", "Ctrl+M"),
    item("RajouterlesNumrosdelignes1", T("Rajouter les Numéros de lignes"), "Ctrl+Shift+Alt+N"),
    item("mnu_CodeANSI", T("Code ANSI du caractère selectionné")),
    item("Ouvrirlacorbeille1", T("Ouvrir la corbeille"), "Ctrl+Shift+P"),
    item("Faireuencopiedesauvegardedeslistes1", T("Faire une copie de sauvegarde des listes ..."), "Ctrl+Shift+W"),
    item("Consulterleficherdesexpressionsrgulires1", T("Consulter le fichier des expressions régulières")),
    item("riertoutesleslistes1", T("Trier toutes les listes par ordre décroissant")),
    item("Consulterlefichierdeconfiguration1", T("Consulter le fichier de configuration")),
    linked("INI_GET", "INIGET1"),
};

constexpr MenuEntry kOptions[] = {
    item("ChangerlextensiondesfichiersHPRIMHPR1", T("Changer l'extension des fichiers HPRIM (HPR)")),
    linked("SaisieMEdL12"),
    linked("INI_SAVE"),
    check("chk_AlignLeft", T("Toujours aligner le texte à gauche")),
    check("chk_CIVBOL", T("Toujours placer civilités en début de ligne")),
    check("chk_WORDWRAP", T("Adapter la longueur des lignes (WordWrap)")),
    check("check_ShowExclusions", T("Montrer les expressions exclues ~§~")),
    check("chk_DelConfirm", T("Confirmer les suppressions")),
    check("chk_ConfirmHprim_FileSave", T("Confirmer l'enregistrement HPRIM")),
    check("chk_ConfirmPDF_FileSave", T("Confirmer l'enregistrement PDF")),
    check("chk_SaveRTF", T("Sauvegarder le RTF dans le dossier patient")),
    check("chk_RTF_Demander", T("Toujours demander de remplacer les PDF manquants par le RTF équivalent")),
    check("chk_OpenPATIENT", T("Ouvrir le dossier PATIENT à la fin du traitement")),
    check("chk_OpenHPRIM", T("Ouvrir le dossier HPRIM à la fin du traitement")),
    check("chk_ControlesIdentite", T("Contrôler l'identité avant tout enregistrement automatique")),
    sub(T("Avancé")),
    check("chk_AutoUpdate", T("Activer la minuterie")),
    check("chk_LMAuto", T("Extraction automatique  (recommandé)")),
    check("chk_AutoSave", T("Enregistrement automatique")),
    check("chk_FullAuto", T("Mode FULL-AUTO")).hint(T("Enregistre automatiquement tous les scores à 15")),
    check("chk_ModeDebug", T("Mode débogage")),
    endSub(),
};

// VueArchives1 is NeverAvailable: shown greyed, never connected to the runner and left out of
// commandNames.
constexpr MenuEntry kApplications[] = {
    item("VueArchives1", T("Ouvrir le gestionnaire des Archives"), "Alt+A").with(F::NeverAvailable),
    sub(T("Macros")),
    item("entravaux1", T("Tout Auto")),
    item("outManuel1", T("Tout Manuel")),
    endSub(),
    item("Apimail1", T("Apimail")),
    item("OCR1", T("OCR")),
    item("Mdical1", T("Logiciel Médical")),
};

// Note1 starts a new column, so a separator comes before it.
constexpr MenuEntry kAide[] = {
    item("Principedefonctionnement1", T("Principe de fonctionnement")),
    item("Matrieletlogicielsutiliss1", T("Matériel et logiciels utilisés")),
    item("Algorithmedanalyse1", T("Algorithme d'analyse")),
    item("Lefonctonnementenmodeautomatique1", T("Le fonctionnement en mode automatique")),
    item("LefonctionnementenmodeRTFCurseur1", T("Le fonctionnement semi-automatique en mode RTF-Curseur")),
    item("LefonctionnementenmodePDFSlectionnerCopier1",
         T("Le fonctionnement semi–automatique en mode PDF-Sélectionner/Copier")),
    item("Lefonctionnementmanuel1", T("Le fonctionnement manuel")),
    item("LAprriodedapprendtissage1", T("La période d'apprentissage")),
    item("Exempledutilisationentempsrel1", T("Exemple d'utilisation en temps réel")),
    item("Pasdereconnaissancequefaire1", T("Pas de reconnaissance: que faire ?")),
    item("Bugouplantage1", T("Bug ou plantage ...")),
    item("Lesdiffrentsdossies1", T("Les différents dossiers")),
    item("lesdiffrentstypesdefichiersL1", T("Les différents types de fichiers")),
    item("lesdiffrentsfichiersdeconfiguration1", T("Les différents fichiers de configuration")),
    item("unmotsurleprincipedesexpressionsrguliresutilises1",
         T("Un mot sur le principe des expressions régulières utilisées")),
    item("lesdiffrentsmodesdesauvegarde1", T("Les différents modes de sauvegarde")),
    item("Note1", T("Note"), "Ctrl+F1").with(F::NewColumn),
    item("Apropos1", T("A propos"), "Ctrl+Alt+F1"),
};

constexpr MenuEntry kPopupListes[] = {
    item("Ouvrir1", T("Ouvrir dans le Wordpad"), "Shift+Alt+W"),
    item("mnu_ListeEDIT", T("Modifier")),
    item("Supprimer1", T("Supprimer")),
    item("Purger1", T("Purger")),
    item("Rier1", T("Trier A-Z")),
    item("mnu_TriTaille", T("Trier par Taille décroissante")),
    item("Ddoublonner1", T("Dédoublonner")),
    item("Majusculiser1", T("Majusculiser")).with(F::NewColumn),
    item("Capitaliser1", T("Capitaliser")),
    item("Filtrer1", T("Déponctuer")),
    item("DoublePrnoniser1", T("REGLES : Remplacer un caractère par une expression régulière")),
    item("Rechargerlaliste1", T("Recharger la liste")).with(F::NewColumn),
    item("Enregistrerlaconfiguration1", T("Sauvegarder la liste")),
};

// Default makes file_SAVE the menu's default action.
constexpr MenuEntry kPopupFiles[] = {
    linked("file_SAVE").with(F::Default),
    item("Enregistrersous1", T("Enregistrer sous ...")),
    item("CopiersurleBureau1", T("Copier sur le Bureau")),
    item("Rafraichir1", T("Rafraichir"), "F5").hint(T("mettre à jour la liste des fichiers")),
    item("Renommer1", T("Renommer"), "F2"),
    linked("file_DELETE", "Supprimer2", nullptr, T("Supprimer")),
    linked("RTF_Purger"),
    item("mnu_FILE_OPEN", T("Ouvrir"), "Ctrl+O").hint(T("ouvrir le document")),
    linked("PDF_Open"),
    linked("Explore_RTF"),
};

// AjouterunnouveauNOM1 is Hidden, yet refresh still gives it an availability, so its key can reach
// it.
constexpr MenuEntry kPopupTexte[] = {
    linked("LigneMagique_RTF").with(F::Default),
    item("Relancerlanalyse1", T("Relancer l'analyse"), "F6"),
    linked("DOC_Save", "Enregistrer1", "Ctrl+S"),
    linked("InsNOM", "RemplirleNom1", "F1", T("Remplir le Nom")),
    linked("InsPRENOM", "RemplirlePrnom1", "F2", T("Remplir le Prénom")),
    linked("insDDN", "RemplirlaDatedeNaissance1", "F3", T("Remplir la Date de Naissance")),
    linked("InsDATE", "RemplirlaDateducourrier1", "F4", T("Remplir la Date du courrier")),
    linked("RAZ"),
    linked("file_SAVE"),
    linked("PDF_Open"),
    linked("EditionEditCopy1"),
    linked("EditionEditCut1"),
    linked("EditionEditPaste1"),
    linked("LM_POLICE"),
    linked("LM_FOND"),
    item("AjoutercommeNouveauTitrepourTyperleDocument1", T("Ajouter comme Nouveau Titre pour Typer le Document"),
         "Ctrl+Shift+T")
        .with(F::NewColumn),
    item("Ajoutercommenouvellecivilit1", T("Ajouter comme nouvelle civilité"), "Ctrl+Shift+C"),
    item("AjouterunnouveauNOM1", T("Ajouter un nouveau NOM"), "Ctrl+Shift+N").with(F::Hidden),
    item("AjouterunnouveauPrnom1", T("Ajouter un nouveau Prénom"), "Ctrl+Shift+P"),
    item("AjouterunmarqueurdedateVille1", T("Ajouter un marqueur de date (Ville) ..."), "Ctrl+Shift+V"),
    item("AjouterunNOMPrnom1", T("Ajouter un NOM/Prénom"), "Ctrl+Shift+M"),
    item("ExcluredesCivilits1", T("Exclure des Civilités")),
    item("ExlureLignemagique1", T("Exclure l'expression de la  Ligne magique"), "Ctrl+Shift+X"),
    item("Supprimertouslesespacesdelaslection1", T("Supprimer tous les espaces de la sélection"))
        .with(F::NewColumn)
        .hint(T("retire les espaces inutiles d'un mot")),
    item("MettrelaslectionenMaj1", T("Mettre la sélection en Maj")),
    item("ConvertirlaDateenjjmmaaaa1", T("Convertir la Date en jj/mm/aaaa")),
    item("CalculerlaDDNdaprslge1", T("Calculer la DDN d'après l'âge")),
    item("Ignorertoutesleslignesquicommencentpar1", T("Supprimer toutes les lignes qui commencent par ..."))
        .with(F::NewColumn),
    item("IgnorertoutcequisetrouveSOUScetteligne1", T("Supprimer tout ce qui se trouve SOUS cette ligne")),
};

// Ouvrir2 and Supprimer3 run Ouvrir1's and Supprimer1's commands, so those names appear twice in
// m_all; commandNames lists them once.
constexpr MenuEntry kPopupValueList[] = {
    alias("Ouvrir2", T("Ouvrir"), "Ouvrir1"),
    alias("Supprimer3", T("Supprimer"), "Supprimer1"),
    item("TriertitresLongs1", T("Trier titres Longs")),
    item("rierTitreCourts1", T("Trier Titres Courts")),
    linked("INI_SAVE"),
};

constexpr MenuEntry kPopupTitreCourt[] = {
    item("ExclurecetitredelasauvegardeHPRIMPDFseul1", T("Exclure ce titre de la sauvegarde HPRIM (PDF seul)")),
    item("Organiser1", T("Organiser")),
};

constexpr MenuEntry kPopupListboxD[] = {
    item("mnu_DDN", T("DDN")).with(F::Default),
    // Shown, never available: it has no command.
    item("ChercheDDN1", T("Cherche DDN")).with(F::NeverAvailable),
    item("DATE2", T("DATE")),
    linked("Cherche_DATE_VILLE"),
};

constexpr MenuEntry kPopupMagic[] = {
    item("Popup_MAGIC_Nom", T("Nom")),
    item("Popup_MAGIC_Prenom", T("Prénom")),
    item("Popup_MAGIC_DDN", T("DDN")),
    item("Popup_MAGIC_Date", T("Date")),
};

constexpr MenuEntry kPopupDdn[] = {
    item("Datelaplusancienne1", T("Date la plus ancienne")),
    item("Datecalculedaprslgedupatient1", T("Date calculée d'après l'âge du patient")),
    item("Datedujour1", T("Date du jour")),
};

constexpr MenuEntry kPopupDate[] = {
    item("mnu_drec", T("Date la plus récente")),
    item("mnu_dsys", T("Date du fichier")),
    item("mnu_ddj", T("Date du jour")),
};

constexpr MenuEntry kMnuNom[] = {
    item("InverserNometPrnom1", T("Inverser Nom et Prénom")),
};

constexpr MenuEntry kPopupHprim[] = {
    linked("SaisieMEdL12"),
};

// Quitter2 runs its own name, not the FichierFileExit1 action that Quitter1 is linked to.
constexpr MenuEntry kPopupTray[] = {
    item("Afficher1", T("Afficher")),
    linked("FileListBox_UPDATE"),
    item("Quitter2", T("&Quitter")),
};

// A menu caption or pop-up name with the half-open range [begin, end) over one entry array.
struct MenuTable
{
    const char *name;
    const MenuEntry *begin;
    const MenuEntry *end;
};

// std::begin and std::end give the range, so a table's length follows its array without a count.
#define TABLE(name, entries) MenuTable{name, std::begin(entries), std::end(entries)}

// Captions are translated in buildMainMenu; the order here is the order of the menu bar.
constexpr MenuTable kMainMenu[] = {
    TABLE(T("Fichiers"), kFichiers),         TABLE(T("Afficher"), kAfficher), TABLE(T("Insérer"), kInserer),
    TABLE(T("Aller"), kAller),               TABLE(T("Outils"), kOutils),     TABLE(T("Options"), kOptions),
    TABLE(T("Applications"), kApplications), TABLE(T("?"), kAide),
};

// Pop-up names are object names, not translated; buildPopup compares them exactly.
constexpr MenuTable kPopups[] = {
    TABLE("Popup_listes", kPopupListes),
    TABLE("PopupFiles", kPopupFiles),
    TABLE("Popup_TEXTE", kPopupTexte),
    TABLE("Popup_ValueList", kPopupValueList),
    TABLE("Popup_TITRECOURT", kPopupTitreCourt),
    TABLE("Popup_listboxD", kPopupListboxD),
    TABLE("Popup_MAGIC", kPopupMagic),
    TABLE("Popup_DDN", kPopupDdn),
    TABLE("Popup_DATE", kPopupDate),
    TABLE("mnu_NOM", kMnuNom),
    TABLE("Popuphprim", kPopupHprim),
    TABLE("Popup_TRAY", kPopupTray),
};

QString translated(const char *text)
{
    return QCoreApplication::translate("velmora::CommandTable", text);
}

// Null gives a null QString, which is how an entry without an item gets an empty object name.
QString latin(const char *text)
{
    return text ? QString::fromLatin1(text) : QString();
}

// Dynamic property names on each QAction: its command, the NeverAvailable mark, and the
// availability last set by refresh.
const char *const kCommand = "command";
const char *const kNeverAvailable = "neverAvailable";
const char *const kAvailable = "available";

} // namespace

// The stored pointers refer to the static kActionList, so they stay valid for the program's life.
CommandTable::CommandTable(CommandRunner &runner, ComponentBinder &binder, QObject *parent)
    : QObject(parent), m_runner(runner), m_binder(binder)
{
    for (const MenuEntry &entry : kActionList)
        m_actionSpecs.insert(latin(entry.command), &entry);
}

// A null action, or one without the property, gives an empty string.
QString CommandTable::commandOf(const QAction *action)
{
    return action ? action->property(kCommand).toString() : QString();
}

// Each value falls back from the entry to its linked action, then to a default. Example:
// linked("LM_POLICE") takes caption "Police" and no key from kActionList, while
// linked("file_SAVE", "EnregistrerCTRLENTREE1", "F4") keeps its own key.
QAction *CommandTable::makeAction(const MenuEntry &entry, QObject *owner)
{
    const QString command = latin(entry.command ? entry.command : entry.item);
    // Only an Action-flagged entry looks up a spec; an unknown command gives nullptr and so the
    // empty caption.
    const MenuEntry *linkedTo = (entry.flags & F::Action) ? m_actionSpecs.value(command) : nullptr;
    const char *caption = entry.caption ? entry.caption : (linkedTo ? linkedTo->caption : "");
    const char *key = entry.key ? entry.key : (linkedTo ? linkedTo->key : nullptr);
    const char *tip = entry.tip ? entry.tip : (linkedTo ? linkedTo->tip : nullptr);

    // The action is a child of owner, which deletes it with itself.
    auto *action = new QAction(translated(caption), owner);
    action->setObjectName(latin(entry.item));
    action->setProperty(kCommand, command);
    if (key) {
        // PortableText reads table strings such as "Ctrl+Shift+Alt+N" the same way on every
        // platform.
        action->setShortcut(QKeySequence::fromString(latin(key), QKeySequence::PortableText));
        // Shown in the menus, never dispatched by Qt: the key router offers each key to the
        // focused control's pop-up menu, then the main menu, then the actions, in that order.
        action->setShortcutContext(Qt::WidgetShortcut);
        // So pop-up menus show the key beside the caption as well.
        action->setShortcutVisibleInContextMenu(true);
    }
    if (tip)
        action->setToolTip(translated(tip));
    if (entry.flags & F::Hidden)
        action->setVisible(false);
    // Read back by refresh and commandNames.
    if (entry.flags & F::NeverAvailable)
        action->setProperty(kNeverAvailable, true);
    // A check item never goes through the runner, and a NeverAvailable item gets no connection at
    // all, so triggering it does nothing.
    if (entry.flags & F::Check) {
        action->setCheckable(true);
        m_binder.bindCheck(action, command);
    } else if (!(entry.flags & F::NeverAvailable)) {
        // command() also records the name, so calledNames lists every command a menu can run.
        connect(action, &QAction::triggered, this, m_runner.command(command));
        m_binder.bindCaption(action);
    }
    m_all.append(action);
    return action;
}

// Made in table order and kept in m_actionList apart from the menu actions, though they are in
// m_all too.
void CommandTable::buildActionList(QWidget *owner)
{
    for (const MenuEntry &entry : kActionList)
        m_actionList.append(makeAction(entry, owner));
}

// open is a stack of menus: sub pushes a child, endSub pops it, and every other entry goes into
// the top. Example: in kAfficher the style sub pushes a submenu, LM_POLICE and LM_FOND land in it,
// and endSub returns to Afficher for chk_AffPDF.
void CommandTable::fill(QMenu *menu, const MenuEntry *begin, const MenuEntry *end)
{
    menu->setToolTipsVisible(true);
    // Showing any top menu refreshes every action in m_all, so availability follows what the form
    // has registered since.
    connect(menu, &QMenu::aboutToShow, this, &CommandTable::refresh);
    QList<QMenu *> open{menu};
    for (const MenuEntry *entry = begin; entry != end; ++entry) {
        QMenu *current = open.last();
        if (entry->flags & F::SubMenu) {
            QMenu *child = current->addMenu(translated(entry->caption));
            child->setToolTipsVisible(true);
            open.append(child);
            continue;
        }
        if (entry->flags & F::EndSubMenu) {
            // In the tables each endSub follows its own sub, so the root menu stays on the stack.
            open.removeLast();
            continue;
        }
        // Qt menus have no column break: a separator stands for it.
        if ((entry->flags & F::NewColumn) && !current->isEmpty())
            current->addSeparator();
        QAction *action = makeAction(*entry, current);
        current->addAction(action);
        // A menu has one default action; a later Default entry would replace an earlier one.
        if (entry->flags & F::Default)
            current->setDefaultAction(action);
    }
}

// One top menu per kMainMenu table, then a refresh so every action carries its availability before
// any menu is shown.
void CommandTable::buildMainMenu(QMenuBar *bar)
{
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuTable &table : kMainMenu)
        fill(bar->addMenu(translated(table.name)), table.begin, table.end);
    refresh();
}

// Linear search by name; an unknown name gives nullptr. Each call builds a new menu with new
// actions, all added to m_all.
QMenu *CommandTable::buildPopup(const QString &name, QWidget *parent)
{
    for (const MenuTable &table : kPopups) {
        if (latin(table.name) == name) {
            auto *menu = new QMenu(parent);
            menu->setObjectName(name);
            fill(menu, table.begin, table.end);
            refresh();
            return menu;
        }
    }
    return nullptr;
}

// In kPopups order.
QStringList CommandTable::popupNames()
{
    QStringList names;
    for (const MenuTable &table : kPopups)
        names.append(latin(table.name));
    return names;
}

// For a control that runs a command without a table entry: the action has no text or object name,
// its availability is set now and again by each refresh.
QAction *CommandTable::addCommandAction(const QString &command, QObject *owner)
{
    auto *action = new QAction(owner);
    action->setProperty(kCommand, command);
    connect(action, &QAction::triggered, this, m_runner.command(command));
    m_all.append(action);
    action->setProperty(kAvailable, m_runner.isAvailable(command));
    action->setEnabled(m_runner.isAvailable(command));
    return action;
}

// Check items belong to the binder and NeverAvailable items run nothing, so both are left out.
// Example: Ouvrir1 and its alias Ouvrir2 both give "Ouvrir1", listed once.
QStringList CommandTable::commandNames() const
{
    QStringList names;
    for (const QAction *action : m_all) {
        if (!action->isCheckable() && !action->property(kNeverAvailable).toBool())
            names.append(commandOf(action));
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

bool CommandTable::isAvailable(const QAction *action)
{
    return action && action->property(kAvailable).toBool();
}

// Check items are always available; every other action follows whether the form currently knows
// its command.
void CommandTable::refresh()
{
    for (QAction *action : std::as_const(m_all)) {
        bool available = false;
        if (action->property(kNeverAvailable).toBool())
            available = false;
        else if (action->isCheckable())
            available = true;
        else
            available = m_runner.isAvailable(commandOf(action));
        // Qt greys a hidden action by itself: the availability is kept apart so that the key of
        // a hidden item still works.
        action->setProperty(kAvailable, available);
        action->setEnabled(available);
    }
}

// A check item toggles through trigger so the binder sees it; any other action goes straight to
// the runner, which itself refuses an unknown name.
void CommandTable::activate(QAction *action)
{
    if (action->isCheckable())
        action->trigger();
    else
        m_runner.run(commandOf(action));
}

// Depth-first through submenus, the first match in menu order wins. Separators and actions without
// a key are skipped, so an empty sequence never matches; hidden and disabled actions can still be
// found.
QAction *CommandTable::findKey(const QMenu *menu, const QKeySequence &key)
{
    for (QAction *action : menu->actions()) {
        if (QMenu *child = action->menu()) {
            if (QAction *found = findKey(child, key))
                return found;
        } else if (!action->isSeparator() && !action->shortcut().isEmpty() && action->shortcut() == key) {
            return action;
        }
    }
    return nullptr;
}

} // namespace velmora
