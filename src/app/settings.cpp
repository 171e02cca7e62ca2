/*
 * Loads and saves the main window's settings file and works out its working folders. INI_GET reads
 * window places, check items, view sizes, font and file keys, then calls resolveFolders, then runs
 * each registered settings component's load in order, then the after-components hook. INI_SAVE
 * writes the same keys back, then each component's save, the rules backup and the statistics log
 * format. settingsProblem, set by INI_GET, is the shared state: while it is non-empty, INI_SAVE
 * and the list-box height components write nothing to the settings file, but the other components
 * still save to their own files.
 */
#include "app/settings.h"

#include "form/unit1.h"
#include "support/clock.h"
#include "support/guard.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

const QString kFichiers = QStringLiteral("FICHIERS");
const QString kView = QStringLiteral("VIEW");
const QString kFont = QStringLiteral("FONT");
const QString kFirstUse = QStringLiteral("PREMIERE UTILISATION");

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// An empty path counts as no folder without asking the file system.
bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

void Demi_Ecran(TForm1 &form)
{
    // The rectangle starts at (0,0), not at the work area's own top-left. A 1920x1040 work area
    // gives a main window 960 wide and 1040 high.
    form.Form1.geometry = QRect(0, 0, form.workArea.width() / 2, form.workArea.height());
}

void Moite_Moite(TForm1 &form)
{
    Demi_Ecran(form);
    const int half = form.workArea.width() / 2;
    // For a work area 1921 wide, half is 960: the main window covers 0–959 and the PDF window
    // starts at 960, also 960 wide.
    form.Form_PDF.geometry = QRect(half, 0, half, form.workArea.height());
}

// The working (RTF) folder is resolved before the archives folder because the archives default is
// built from it.
void resolveFolders(TForm1 &form)
{
    const QString &ini = form.FICHIER_INI;
    Dialogs &dialogs = form.dialogs();
    const QString appFolder = Prog_Folder();

    // 1. Not checked or created here: the HPRIM save asks for another folder when it is missing.
    form.DOSSIER.Hprim = Ini_ReadString(kFichiers, QStringLiteral("CHEMIN_HPRIM"), appFolder, ini);

    // 2.
    form.DOSSIER.Listes = appFolder + QStringLiteral("LISTES/");
    // Only when createFolders is set is the lists folder created. Otherwise a missing lists folder
    // stays missing.
    if (form.createFolders)
        Dossier_Creer(dialogs, form.DOSSIER.Listes);

    // 3.
    if (const auto failure = guarded([&] {
            form.DOSSIER.RTF = Ini_ReadString(kFichiers, QStringLiteral("CHEMIN_RTF"), appFolder, ini);
            // The list falls back on the application folder, but nothing is filed from there in
            // place of the folder the settings name.
            form.cycle.workingFolderProblem.clear();
            // An empty value, or one equal to the application folder, falls back without a
            // warning. Only a named folder that is missing sets the problem.
            if (!isFolder(form.DOSSIER.RTF) && !form.DOSSIER.RTF.isEmpty() && form.DOSSIER.RTF != appFolder)
                form.cycle.workingFolderProblem =
                    QStringLiteral("Le dossier de travail %1 n'existe pas : aucun document n'est classé tant qu'un "
                                   "dossier de travail existant n'est pas choisi.")
                        .arg(QDir::toNativeSeparators(form.DOSSIER.RTF));
            if (!isFolder(form.DOSSIER.RTF))
                form.DOSSIER.RTF = appFolder;
            if (form.DIR_RTF.text() != form.DOSSIER.RTF)
                form.DIR_RTF.setText(form.DOSSIER.RTF);
        })) {
        dialogs.Msg_Avertissement(QStringLiteral("INI_GETExecute : 3690 : DOSSIERS\r\n\r\n") + *failure
                                  + QStringLiteral("\r\n\r\nDOSSIER DE TRAVAIL TROUVE = \"") + form.DOSSIER.RTF
                                  + u'"');
    }

    // 4. The default runs the working folder and "ARCHIVES" together when the stored folder has no
    // trailing separator; that candidate does not exist, and the fallback adds the separator.
    if (const auto failure = guarded([&] {
            // With a working folder of "/data/rtf/" and no stored key, the default is
            // "/data/rtf/ARCHIVES/".
            form.DOSSIER.Archives = withSeparator(Ini_ReadString(
                kFichiers, QStringLiteral("CHEMIN_ARCHIVES"), form.DOSSIER.RTF + QStringLiteral("ARCHIVES/"), ini));
            // A value of two characters or fewer, such as "C:" or "/", is replaced by the default
            // built with a separator, as is any path that is not an existing folder.
            if (form.DOSSIER.Archives.size() <= 2 || !isFolder(form.DOSSIER.Archives))
                form.DOSSIER.Archives = withSeparator(form.DOSSIER.RTF) + QStringLiteral("ARCHIVES/");
            if (form.DIR_DATA.text() != form.DOSSIER.Archives)
                form.DIR_DATA.setText(form.DOSSIER.Archives);
            if (form.createFolders)
                Dossier_Creer(dialogs, form.DOSSIER.Archives);
        })) {
        dialogs.Msg_Avertissement(QStringLiteral("INI_GETExecute : 3555 : DOSSIERS\r\n\r\n") + *failure
                                  + QStringLiteral("\r\n\r\nDOSSIER ARCHIVES = \"") + form.DOSSIER.Archives
                                  + u'"');
    }
}

void INI_GET(TForm1 &form)
{
    // 1.
    form.FICHIER_INI = Ini_UserFile();
    // This is the reset that ends a Space-key stop of the automatic chain.
    form.STOP_AUTO = false;
    const QString &ini = form.FICHIER_INI;
    // A settings file that cannot be read would give every key its default (the HPRIM files into
    // the application folder): the program says so, and files nothing until it is mended.
    form.cycle.settingsProblem = Ini_CheckFile(ini);
    // settingsProblem holds the text from Ini_CheckFile. Each later write to the settings file
    // depends on it being empty.
    if (!form.cycle.settingsProblem.isEmpty())
        form.dialogs().Msg_Avertissement(form.cycle.settingsProblem
                                         + QStringLiteral("\r\n\r\nAucun document ne sera classé, et la configuration "
                                                          "ne sera pas enregistrée, tant qu'il ne sera pas corrigé."));
    const QString program = Prog_Name(false);

    // 2.
    Form_LoadPos(form.Form1, form.workArea, ini);
    // 3.
    if (Ini_ReadString(program, kFirstUse, QString(), ini).isEmpty())
        Moite_Moite(form);
    // 4.
    Checks_Load(form.Form1, ini);
    // The PDF window is placed again, now from the per-user file, over the placement it had at
    // creation.
    Form_LoadPos(form.Form_PDF, form.workArea, ini);
    Checks_Load(form.Form_PDF, ini);
    // 5.
    form.PANEL_LEFT.setValue(Ini_ReadInteger(kView, QStringLiteral("PANEL_LEFT"), form.PANEL_LEFT.value(), ini));
    form.PANEL_ENTETEHPRIM_Height.setValue(
        Ini_ReadInteger(kView, QStringLiteral("PANEL_ENTETEHPRIM"), form.PANEL_ENTETEHPRIM_Height.value(), ini));
    // 6.
    form.btn_DATE.setText(shortDate(form.clock().today()));
    // 7.
    form.ENTETE.CORRES = Ini_ReadString(kFichiers, QStringLiteral("LIGNE12"), QStringLiteral("VELMORA 2"), ini);
    // 8.
    HighlightFont &font = form.highlight;
    font.size = Ini_ReadInteger(kFont, QStringLiteral("SIZE"), 14, ini);
    font.color = Ini_ReadInteger(kFont, QStringLiteral("COLOR"), 8388608, ini);
    font.name = Ini_ReadString(kFont, QStringLiteral("NAME"), font.name, ini);
    font.bold = Ini_ReadBool(kFont, QStringLiteral("BOLD"), true, ini);
    font.underline = Ini_ReadBool(kFont, QStringLiteral("UNDELINE"), false, ini);
    font.italic = Ini_ReadBool(kFont, QStringLiteral("ITALIC"), false, ini);
    font.backColor = Ini_ReadInteger(kFont, QStringLiteral("BackColor"), 65535, ini);
    // 9.
    form.DDN.clear();
    form.DATE.clear();
    // 10.
    form.Edit_MASK.setText(Ini_ReadString(kFichiers, QStringLiteral("RTF_MASQUE"), QString(), ini));
    // 11.
    form.ENTETE.Ext = Ini_ReadString(kFichiers, QStringLiteral("HPRIM_EXT"), QStringLiteral("HPR"), ini);
    // A stored empty extension also becomes "HPR", not only a missing key.
    if (form.ENTETE.Ext.isEmpty())
        form.ENTETE.Ext = QStringLiteral("HPR");
    // Folders are resolved before the components run, so the lists folder is known when the list
    // files load.
    resolveFolders(form);
    // 12. One guard for the whole pass: a failure ends the pass, step 13 still runs.
    if (const auto failure = guarded([&] {
            // Components were added by several registrations, and each load runs in list order. A
            // throw skips every load after it.
            for (const TForm1::SettingsComponent &component : form.settingsComponents) {
                // A component may have no load, so each is checked before it is called.
                if (component.load)
                    component.load(form);
            }
        })) {
        form.dialogs().Msg_Avertissement(QStringLiteral("INI_GETExecute : 1578 : Components\r\n\r\n") + *failure);
    }
    // 13.
    if (form.afterSettingsComponents)
        form.afterSettingsComponents(form);
}

// Saves the settings file, each component and the rules backup, in that order.
void INI_SAVE(TForm1 &form)
{
    const QString &ini = form.FICHIER_INI;
    // A settings file that could not be read is not written over with defaults; the lists and
    // rules, in files of their own, are still saved.
    if (form.cycle.settingsProblem.isEmpty()) {
        // 1.
        Form_SavePos(form.Form1, ini);
        Form_SavePos(form.Form_PDF, ini);
        // 2.
        Ini_WriteString(Prog_Name(false), kFirstUse, shortDate(form.clock().today()), ini);
        // 3.
        Checks_Save(form.Form_PDF, ini);
        Ini_WriteInteger(kView, QStringLiteral("PANEL_LEFT"), form.PANEL_LEFT.value(), ini);
        Ini_WriteInteger(kView, QStringLiteral("PANEL_ENTETEHPRIM"), form.PANEL_ENTETEHPRIM_Height.value(), ini);
        Checks_Save(form.Form1, ini);
        // 4.
        form.DOSSIER.RTF = form.DIR_RTF.text();
        Ini_WriteString(kFichiers, QStringLiteral("CHEMIN_HPRIM"), form.DOSSIER.Hprim, ini);
        Ini_WriteString(kFichiers, QStringLiteral("CHEMIN_RTF"), form.DOSSIER.RTF, ini);
        Ini_WriteString(kFichiers, QStringLiteral("CHEMIN_ARCHIVES"), form.DOSSIER.Archives, ini);
        Ini_WriteString(kFichiers, QStringLiteral("HPRIM_EXT"), form.ENTETE.Ext, ini);
        Ini_WriteString(kFichiers, QStringLiteral("RTF_MASQUE"), form.Edit_MASK.text(), ini);
    }
    // 5.
    for (const TForm1::SettingsComponent &component : form.settingsComponents) {
        if (component.save)
            component.save(form);
    }
    // 6.
    if (form.backupRules)
        form.backupRules(form);
    // 7.
    const QString statistics = resolvePathNoCase(Prog_Folder() + QStringLiteral("STATISTIQUE_PRENOMS.LOG"));
    if (QFileInfo(statistics).isFile())
        Inifile_Formate(form.dialogs(), statistics, 0);
}

void registerSettingsComponents(TForm1 &form)
{
    // Height components are appended after those already registered, so they load and save after
    // them.
    for (SizeValue *height : form.listBoxHeights()) {
        // The key is the list box's name: "ListBox_CIV.Height" is kept as "ListBox_CIV".
        const QString key = height->objectName().section(u'.', 0, 0);
        form.settingsComponents.append(
            {key,
             [height, key](TForm1 &f) {
                 // The current height is passed as the default, so a missing key leaves it
                 // unchanged.
                 height->setValue(Ini_ReadInteger(kView, key, height->value(), f.FICHIER_INI));
             },
             [height, key](TForm1 &f) {
                 if (f.cycle.settingsProblem.isEmpty())
                     Ini_WriteInteger(kView, key, height->value(), f.FICHIER_INI);
             }});
    }
}

void registerSettingsActions(TForm1 &form)
{
    form.addAction(QStringLiteral("INI_GET"), INI_GET);
    form.addAction(QStringLiteral("INI_SAVE"), INI_SAVE);
    form.addAction(QStringLiteral("Demicran1"), Demi_Ecran);
    form.addAction(QStringLiteral("mnu_AffMoiteMoite"), Moite_Moite);
}

} // namespace velmora
