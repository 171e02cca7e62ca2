/*
 * Opens the help pages behind the "?" menu. registerAideActions binds each item of kTopics to
 * Aide_Ouvrir with its topic. Aide_Ouvrir gets the address from Aide_Adresse and hands it to the
 * desktop shell. That address comes from the AIDE/ADRESSE setting or, when the setting is empty,
 * from the shipped pages that helpPagesRoot finds. Missing pages and failed launches end in a
 * warning to the user rather than an error.
 */
#include "app/aide.h"

#include "form/unit1.h"
#include "support/shell.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_ini.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace velmora {

namespace {

// The items of the "?" menu and their topics; an empty topic is the general page, which holds a
// section for each of those subjects.
const struct
{
    const char *item;
    const char *topic;
} kTopics[] = {
    {"Principedefonctionnement1", "principe"},
    {"Matrieletlogicielsutiliss1", "materiel"},
    {"Algorithmedanalyse1", "algorithme"},
    {"Lefonctonnementenmodeautomatique1", "auto"},
    {"LefonctionnementenmodeRTFCurseur1", "mode-curseur"},
    {"LefonctionnementenmodePDFSlectionnerCopier1", "pdf"},
    {"Lefonctionnementmanuel1", "mode-manuel"},
    {"LAprriodedapprendtissage1", "apprentissage"},
    {"Pasdereconnaissancequefaire1", "echec"},
    {"Lesdiffrentsdossies1", "dossiers"},
    {"Exempledutilisationentempsrel1", ""},
    {"Bugouplantage1", ""},
    {"lesdiffrentstypesdefichiersL1", ""},
    {"lesdiffrentsfichiersdeconfiguration1", ""},
    {"unmotsurleprincipedesexpressionsrguliresutilises1", ""},
    {"lesdiffrentsmodesdesauvegarde1", ""},
};

// Every topic folder starts with this prefix; the general page's folder is the prefix with nothing
// after it.
const QString kPages = QStringLiteral("mesprogrammes/velmora-2-");

// A root counts as holding the pages only when the general page is there, as
// "<root>/mesprogrammes/velmora-2-/index.html".
bool holdsPages(const QString &root)
{
    return QFileInfo::exists(root + u'/' + kPages + QStringLiteral("/index.html"));
}

// Topic "mode-curseur" gives "mesprogrammes/velmora-2-mode-curseur/", and the empty topic gives
// "mesprogrammes/velmora-2-/", the general page.
QString topicPath(const QString &topic)
{
    QString key = topic;
    key.remove(u'&');
    return kPages + key + u'/';
}

} // namespace

QString helpPagesRoot(const QString &executablePath)
{
    if (executablePath.isEmpty())
        return {};
    const QDir bin = QFileInfo(executablePath).absoluteDir();
    // Where the build puts them beside the installed program, then in its own tree.
    for (const char *relative : {VELMORA_HELP_FROM_BINDIR, VELMORA_HELP_IN_BUILD}) {
        // cleanPath folds any "../" of the relative place into the path before the existence test.
        const QString root = QDir::cleanPath(bin.absoluteFilePath(QString::fromUtf8(relative)));
        if (holdsPages(root))
            return root;
    }
    return {};
}

QString Aide_Adresse(TForm1 &form, const QString &topic)
{
    const QString setting =
        Ini_ReadString(QStringLiteral("AIDE"), QStringLiteral("ADRESSE"), QString(), form.FICHIER_INI).trimmed();
    QString root = setting;
    if (root.isEmpty() || QFileInfo(root).isDir()) {
        if (root.isEmpty())
            root = helpPagesRoot(programIdentity().executablePath);
        if (root.isEmpty())
            return {};
        return QUrl::fromLocalFile(QDir::cleanPath(root) + u'/' + topicPath(topic) + QStringLiteral("index.html"))
            .toString(QUrl::FullyEncoded);
    }
    // Trailing slashes are dropped so the topic path follows a single slash.
    while (root.endsWith(u'/'))
        root.chop(1);
    return root + u'/' + topicPath(topic);
}

void Aide_Ouvrir(TForm1 &form, const QString &topic)
{
    Dialogs &dialogs = form.dialogs();
    const QString address = Aide_Adresse(form, topic);
    if (address.isEmpty()) {
        dialogs.Msg_Avertissement(
            QStringLiteral("Les pages d'aide ne sont pas installées avec le programme.\r\n\r\n"
                           "Vous pouvez indiquer l'adresse d'un site d'aide dans le fichier de configuration, "
                           "rubrique [AIDE], clé ADRESSE."));
        return;
    }
    const QUrl url(address);
    // Only a local page can be checked before launch; a site address is handed on unchecked.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        dialogs.Msg_Avertissement(QStringLiteral("Cette page d'aide n'existe pas :\r\n\r\n")
                                  + QDir::toNativeSeparators(url.toLocalFile()));
        return;
    }
    reportLaunchFailure(dialogs, Shell_OuvrirDossier(form.shell(), address), LaunchTarget::HelpPage, address);
}

void registerAideActions(TForm1 &form)
{
    // Each lambda holds its own QString of the topic, so it stays valid after this loop.
    for (const auto &entry : kTopics) {
        form.addAction(QString::fromLatin1(entry.item),
                       [topic = QString::fromLatin1(entry.topic)](TForm1 &f) { Aide_Ouvrir(f, topic); });
    }
}

} // namespace velmora
