/*
 * Runs the command-line side of the program: runCli parses the arguments once and sends them to
 * status (also the default), analyse, batch or text, while desktopRequested tells the caller when
 * no command was given so the window can start instead. Each command except text fixes the
 * application folder through initProgramIdentity before building a TForm1 on CliDialogs writing to
 * `err`, a shell and the system clock. Exit status is 0 on success, 1 when the run fails and 2 for
 * a usage error. Result lines are JSON objects assembled by hand so their keys keep a fixed order.
 */
#include "cli/cli.h"

#include "app/aide.h"
#include "app/home.h"
#include "app/lifecycle.h"
#include "app/settings.h"
#include "cli/cli_dialogs.h"
#include "filing/save.h"
#include "form/unit1.h"
#include "intake/batch.h"
#include "intake/cycle.h"
#include "intake/chargement.h"
#include "support/clock.h"
#include "support/document.h"
#include "support/errors.h"
#include "support/guard.h"
#include "support/shell.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace velmora {

namespace {

// Result of parse; a non-empty error means parsing stopped at that argument.
struct Arguments
{
    QString subcommand;
    QString home;
    QStringList rest;
    QString error;
};

// `--home` is taken out wherever it appears, even after the command. The command is the first
// argument without a leading dash, and only if nothing has gone into rest yet. Example: `--home D
// batch --dir W` gives home D, command batch, rest [--dir, W]. `-x batch` puts both words in rest,
// so no command is found.
Arguments parse(const QStringList &arguments)
{
    Arguments a;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QStringLiteral("--home")) {
            if (i + 1 >= arguments.size()) {
                a.error = QStringLiteral("--home demande un dossier");
                return a;
            }
            // Consumes the next argument as the folder, so it is never read as a command.
            a.home = arguments[++i];
        } else if (arg.startsWith(QStringLiteral("--home="))) {
            // Seven characters is the length of "--home=", so `--home=D` gives D, and `--home=`
            // alone gives an empty home.
            a.home = arg.mid(7);
        } else if (a.subcommand.isEmpty() && a.rest.isEmpty() && !arg.startsWith(u'-')) {
            a.subcommand = arg;
        } else {
            a.rest.append(arg);
        }
    }
    return a;
}

// `velmora text FILE.rtf...`: for each file, the text the document view holds right after reading
// it, then a line feed. Files that cannot be read or hold no text are reported on `err` (status 1).
int runText(const QStringList &files, QTextStream &out, QTextStream &err)
{
    // No file at all is a usage error (2), unlike an unreadable file (1).
    if (files.isEmpty()) {
        err << QStringLiteral("Usage : velmora text FICHIER.rtf...") << Qt::endl;
        return 2;
    }
    int status = 0;
    for (const QString &path : files) {
        // A fresh Document per file, so no text of one file can be printed for the next.
        Document document;
        try {
            document.loadRtfFile(path);
        } catch (const VelmoraError &e) {
            err << e.message() << Qt::endl;
            status = 1;
            continue;
        }
        if (document.text().isEmpty()) {
            err << QStringLiteral("%1 : Fichier RTF vide ou non conforme").arg(QDir::toNativeSeparators(path))
                << Qt::endl;
            status = 1;
            continue;
        }
        out << document.text() << '\n';
    }
    // The lines end in a plain '\n', so nothing has flushed the stream until here.
    out.flush();
    return status;
}

// The desktop without anybody in front of it: files still go to the trash, but no program or
// folder window is opened, however the options are set.
class BatchShell : public SystemShell
{
public:
    // Every opening call reports kShellOk without doing anything, so callers take the desktop step
    // as done. Only moveToTrash still acts on the disk.
    int openWithAssociatedProgram(const QString &) override { return kShellOk; }
    int startProgram(const QString &, const QStringList &) override { return kShellOk; }
    int openInTextEditor(const QString &) override { return kShellOk; }
    int openInWordProcessor(const QString &) override { return kShellOk; }
    int openTrash() override { return kShellOk; }
    void sendKeys(const QList<KeyStroke> &, bool) override {}
    bool moveToTrash(const QString &path) override { return moveToTrashOrStay(path); }
};

QString jsonString(const QString &value)
{
    // Serialises a one-element array and cuts its brackets, leaving the quoted, escaped string.
    // Example: a"b becomes ["a\"b"], then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The identity checks that failed, as a JSON list of their names.
QString jsonList(const QStringList &values)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

// One line per document, keys in a fixed order (a QJsonObject would sort them); the identity
// keys are those of `velmora analyse`.
QString batchLine(const BatchDocument &d)
{
    // String keys come first, each followed by a comma, so SCORE can be appended without a leading
    // one. SCORE is a bare number, CONTROLES an array, and failure and already_filed appear only
    // when set.
    const QList<std::pair<QString, QString>> strings = {
        {QStringLiteral("file"), d.file},     {QStringLiteral("action"), d.filed ? QStringLiteral("filed") : QStringLiteral("left")},
        {QStringLiteral("NOM"), d.nom},       {QStringLiteral("PRENOM"), d.prenom},
        {QStringLiteral("DDN"), d.ddn},       {QStringLiteral("DATE"), d.date},
        {QStringLiteral("TITRE"), d.titre},   {QStringLiteral("TITRE_COURT"), d.titreCourt}};
    QString line = QStringLiteral("{");
    for (const auto &[key, value] : strings)
        line += jsonString(key) + u':' + jsonString(value) + u',';
    line += QStringLiteral("\"SCORE\":") + QString::number(d.score);
    line += QStringLiteral(",\"CONTROLES\":") + jsonList(d.controles);
    line += QStringLiteral(",\"hprim\":") + jsonString(QDir::toNativeSeparators(d.hprim));
    // Why a letter stayed, when it was not its score.
    if (!d.failure.isEmpty())
        line += QStringLiteral(",\"failure\":") + jsonString(QString(d.failure).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (d.alreadyFiled)
        line += QStringLiteral(",\"already_filed\":true");
    return line + u'}';
}

// The identity a document step found, as one JSON line.
QString analyseLine(const QString &file, TForm1 &form)
{
    // Reads the identity back from the form's fields after the document step. HPRIM and PDF are
    // the lit state of their indicators, written as JSON booleans.
    const QList<std::pair<QString, QString>> strings = {
        {QStringLiteral("file"), file},
        {QStringLiteral("NOM"), form.COMBONOM.text()},
        {QStringLiteral("PRENOM"), form.COMBO_PRENOM.text()},
        {QStringLiteral("DDN"), form.DDN.value()},
        {QStringLiteral("DATE"), form.DATE.value()},
        {QStringLiteral("TITRE"), form.ComboTITRE.text()},
        {QStringLiteral("TITRE_COURT"), form.COMBO_TitreCourt.text()}};
    QString line = QStringLiteral("{");
    for (const auto &[key, value] : strings)
        line += jsonString(key) + u':' + jsonString(value) + u',';
    line += QStringLiteral("\"SCORE\":") + QString::number(form.SCORE);
    line += QStringLiteral(",\"CONTROLES\":") + jsonList(form.identity.failedChecks());
    line += QStringLiteral(",\"LIGNE_MAGIQUE\":") + jsonString(form.Magic.line);
    line += QStringLiteral(",\"HPRIM\":") + (form.LED_HPR.isLit() ? QStringLiteral("true") : QStringLiteral("false"));
    line += QStringLiteral(",\"PDF\":") + (form.led_PDF.isLit() ? QStringLiteral("true") : QStringLiteral("false"));
    return line + u'}';
}

// `velmora analyse FILE.rtf...`: the document step of each file with the home's settings, lists
// and rules; nothing is written into the home or beside the file.
int runAnalyse(const QString &executablePath, const QString &home, const QStringList &files, QTextStream &out,
               QTextStream &err)
{
    if (files.isEmpty()) {
        err << QStringLiteral("Usage : velmora analyse [--home DOSSIER] FICHIER.rtf...") << Qt::endl;
        return 2;
    }
    // --debug: the traces of the debug window go to standard error after each file.
    bool debug = false;
    QStringList documents;
    for (const QString &file : files) {
        if (file == QStringLiteral("--debug")) {
            debug = true;
        } else if (file.startsWith(u'-')) {
            err << QStringLiteral("Argument inattendu : ") << file << Qt::endl;
            return 2;
        } else {
            documents.append(file);
        }
    }
    if (documents.isEmpty()) {
        err << QStringLiteral("Usage : velmora analyse [--home DOSSIER] [--debug] FICHIER.rtf...") << Qt::endl;
        return 2;
    }
    // The application folder is the `--home` one when given, otherwise the executable's folder, as
    // resolveApplicationFolder picks it.
    initProgramIdentity(executablePath,
                        resolveApplicationFolder(home, QFileInfo(executablePath).absolutePath()));
    CliDialogs dialogs(err);
    BatchShell shell;
    SystemClock clock;
    for (const QString &file : documents) {
        // A fresh module per file: nothing of one letter leaks into the next one's answer.
        TForm1 form(dialogs, shell, clock);
        // Set before INI_GET, which reads this flag to decide whether to create folders.
        form.createFolders = false;
        INI_GET(form);
        // Set after INI_GET, so the debug state loaded from the settings cannot switch the traces
        // back off.
        if (debug)
            form.chk_ModeDebug.setChecked(true);
        const QFileInfo info(file);
        // The list holds the file alone: its folder is not read for each file given.
        form.JvFileListBox1.showOnly(info.absolutePath(), info.fileName());
        // Selects the file in the one-entry list, so the document step works on it.
        form.JvFileListBox1.setCurrentIndex(int(form.JvFileListBox1.names().indexOf(info.fileName())));
        // A missing file is only reported: the document step still runs, its failure goes through
        // Erreur_Rapport, and the exit status is not changed.
        if (!info.isFile())
            err << QStringLiteral("Fichier introuvable : ") << QDir::toNativeSeparators(file) << Qt::endl;
        if (const auto failure = guarded([&] {
                // The reset comes before the load inside the same guard, so a failure in either is
                // caught and reported the same way.
                RAZ(form);
                ChargeFichier(form, info.absoluteFilePath());
            })) {
            dialogs.Erreur_Rapport(QStringLiteral("UNIT1#3320 :CASE 0\r\nTForm1.JvFileListBox1Click\r\n") + *failure);
        }
        if (debug) {
            // The trace uses CRLF line ends; they become LF for the terminal, followed by the
            // candidate lists joined with '|'.
            QString trace = form.debug.text();
            err << trace.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            err << QStringLiteral("CIV=") << form.ListBox_CIV.entries().join(u'|') << QStringLiteral(" P=")
                << form.LISTBOX_P.entries().join(u'|') << QStringLiteral(" V=") << form.ListBox_V.entries().join(u'|')
                << QStringLiteral(" DDN=") << form.LISTBOX_DDN.entries().join(u'|') << Qt::endl;
        }
        // A line is written for every file, even one that failed or was not found.
        out << analyseLine(info.fileName(), form) << Qt::endl;
    }
    // Analyse returns 0 once every file has been processed, whatever the documents gave.
    return 0;
}

// `velmora batch [--dir WORKING]`: every document of the working folder through the document
// step with the "Tout Auto" options; a line per document and a summary on `out`.
int runBatchCommand(const QString &executablePath, const QString &home, const QStringList &rest, QTextStream &out,
                    QTextStream &err)
{
    QString folder;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        // `--dir` as the last argument has no value, so it falls through to the
        // unexpected-argument branch and gives 2.
        if (rest[i] == QStringLiteral("--dir") && i + 1 < rest.size()) {
            folder = rest[++i];
        } else if (rest[i].startsWith(QStringLiteral("--dir="))) {
            folder = rest[i].mid(6);
        } else {
            err << QStringLiteral("Argument inattendu : ") << rest[i] << Qt::endl;
            err << QStringLiteral("Usage : velmora [--home DOSSIER] batch [--dir DOSSIER_DE_TRAVAIL]") << Qt::endl;
            return 2;
        }
    }
    initProgramIdentity(executablePath,
                        resolveApplicationFolder(home, QFileInfo(executablePath).absolutePath()));
    // Unlike status, batch does not create a missing application folder.
    if (!QFileInfo(Prog_Folder()).isDir()) {
        err << QStringLiteral("Le dossier de l'application %1 n'existe pas.").arg(QDir::toNativeSeparators(Prog_Folder()))
            << Qt::endl;
        return 1;
    }
    // One Velmora at a time in an application folder: a second batch, or the window, would file
    // the same letters.
    HomeLock lock(Prog_Folder());
    QString message;
    if (!lock.acquire(&message)) {
        err << message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
        return 1;
    }
    BatchShell shell;
    // settleApplicationFolder can leave a message even when it succeeds; the message is printed
    // either way and only a failure stops the run.
    const bool settled = settleApplicationFolder(shell, &message);
    if (!message.isEmpty())
        err << message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
    if (!settled)
        return 1;
    CliDialogs dialogs(err);
    SystemClock clock;
    TForm1 form(dialogs, shell, clock);
    // The settings load only: the start sequence would write the working folder into the
    // settings, and nothing saves them at the end.
    INI_GET(form);
    // Without `--dir` the working folder comes from the settings. With it, the problem recorded
    // about the settings' working folder is cleared, since that folder is not used.
    if (folder.isEmpty())
        folder = form.DOSSIER.RTF;
    else
        form.cycle.workingFolderProblem.clear();
    if (!QFileInfo(folder).isDir()) {
        err << QStringLiteral("Le dossier de travail %1 n'existe pas.").arg(QDir::toNativeSeparators(folder))
            << Qt::endl;
        return 1;
    }
    // Nothing is filed when the configuration cannot be read or a folder refuses the files.
    form.DOSSIER.RTF = withSeparator(QFileInfo(folder).absoluteFilePath());
    ToutAuto(form);
    if (QString problem = filingProblem(form); !problem.isEmpty()) {
        err << QStringLiteral("Aucun document classé : ") << problem.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            << Qt::endl;
        return 1;
    }
    int filed = 0;
    int left = 0;
    int failed = 0;
    runBatch(form, QFileInfo(folder).absoluteFilePath(), [&](const BatchDocument &document) {
        // The conditional picks which counter is incremented. A document with a failure text is
        // counted as failed as well as filed or left.
        ++(document.filed ? filed : left);
        if (!document.failure.isEmpty())
            ++failed;
        out << batchLine(document) << Qt::endl;
    });
    // Example: 3 filed and 1 left with no failure prints "3 filed, 1 left" and returns 0. One
    // failure adds ", 1 failed" and returns 1.
    if (failed == 0) {
        out << QStringLiteral("%1 filed, %2 left").arg(filed).arg(left) << Qt::endl;
        return 0;
    }
    // A letter left because something failed (not because of its score) is an error of the run.
    out << QStringLiteral("%1 filed, %2 left, %3 failed").arg(filed).arg(left).arg(failed) << Qt::endl;
    return 1;
}

} // namespace

// True only when there is no command, no extra argument and no parse error; `--home` may be given.
// Example: [--home, D] gives true with home D, while [status] gives false.
bool desktopRequested(const QStringList &arguments, QString *home)
{
    const Arguments a = parse(arguments);
    if (!a.error.isEmpty() || !a.subcommand.isEmpty() || !a.rest.isEmpty())
        return false;
    if (home)
        *home = a.home;
    return true;
}

bool desktopAvailable()
{
    // An offscreen or minimal platform has no screen. On Linux and FreeBSD any other platform
    // named explicitly is trusted; otherwise an X11 or Wayland display variable must be set. Other
    // systems always count as having a desktop.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.startsWith(QStringLiteral("offscreen")) || platform.startsWith(QStringLiteral("minimal")))
        return false;
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (!platform.isEmpty())
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

int runStatus(const QString &executablePath, const QString &home, QTextStream &out, QTextStream &err)
{
    initProgramIdentity(executablePath,
                        resolveApplicationFolder(home, QFileInfo(executablePath).absolutePath()));
    // The application folder is created when missing; only a failed creation ends the run with 1.
    if (!QFileInfo(Prog_Folder()).isDir() && !QDir().mkpath(Prog_Folder())) {
        err << QStringLiteral("Le dossier de l'application %1 n'existe pas et ne peut pas être créé.")
                   .arg(QDir::toNativeSeparators(Prog_Folder()))
            << Qt::endl;
        return 1;
    }
    CliDialogs dialogs(err);
    SystemShell shell;
    SystemClock clock;
    TForm1 form(dialogs, shell, clock);
    // Unlike analyse and batch, status runs Form1_Show and prints the folders afterwards.
    Form1_Show(form);

    QDir working(form.DOSSIER.RTF);
    // The filter keeps any name containing ".rtf", such as a.rtf.bak; the loop below counts only
    // names that end with it.
    const QStringList rtf = working.entryList(QDir::Files).filter(QStringLiteral(".rtf"), Qt::CaseInsensitive);
    int documents = 0;
    for (const QString &name : rtf) {
        if (name.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
            ++documents;
    }
    out << Prog_Title(QStringLiteral("2020"), QStringLiteral("dd-mm-yy hh:mm")) << Qt::endl;
    out << QStringLiteral("Fichier de configuration : ") << QDir::toNativeSeparators(form.FICHIER_INI) << Qt::endl;
    out << QStringLiteral("Dossier de l'application : ") << QDir::toNativeSeparators(Prog_Folder()) << Qt::endl;
    out << QStringLiteral("Dossier des listes : ") << QDir::toNativeSeparators(form.DOSSIER.Listes) << Qt::endl;
    out << QStringLiteral("Dossier de travail : ") << QDir::toNativeSeparators(form.DOSSIER.RTF) << Qt::endl;
    out << QStringLiteral("Dossier HPRIM : ") << QDir::toNativeSeparators(form.DOSSIER.Hprim) << Qt::endl;
    out << QStringLiteral("Dossier archives : ") << QDir::toNativeSeparators(form.DOSSIER.Archives) << Qt::endl;
    out << QStringLiteral("Extension HPRIM : ") << form.ENTETE.Ext << Qt::endl;
    out << QStringLiteral("Documents en attente : ") << documents << Qt::endl;
    const QString help = Aide_Adresse(form, QString());
    // An empty help address is shown as the pages not being installed.
    out << QStringLiteral("Aide : ") << (help.isEmpty() ? QStringLiteral("pages non installées") : help) << Qt::endl;
    return 0;
}

int runCli(const QString &executablePath, const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // A parse error, an unknown command or an argument status does not accept all give 2. The text
    // command never uses `--home` and rejects any dash option before reading a file.
    const Arguments a = parse(arguments);
    if (!a.error.isEmpty()) {
        err << a.error << Qt::endl;
        return 2;
    }
    if (a.subcommand.isEmpty() || a.subcommand == QStringLiteral("status")) {
        if (!a.rest.isEmpty()) {
            err << QStringLiteral("Argument inattendu : ") << a.rest.first() << Qt::endl;
            return 2;
        }
        return runStatus(executablePath, a.home, out, err);
    }
    if (a.subcommand == QStringLiteral("analyse"))
        return runAnalyse(executablePath, a.home, a.rest, out, err);
    if (a.subcommand == QStringLiteral("batch"))
        return runBatchCommand(executablePath, a.home, a.rest, out, err);
    if (a.subcommand == QStringLiteral("text")) {
        for (const QString &arg : a.rest) {
            if (arg.startsWith(u'-')) {
                err << QStringLiteral("Option inconnue : ") << arg << Qt::endl;
                return 2;
            }
        }
        return runText(a.rest, out, err);
    }
    err << QStringLiteral("Commande inconnue : ") << a.subcommand << Qt::endl;
    err << QStringLiteral("Usage : velmora [--home DOSSIER] [batch [--dir DOSSIER_DE_TRAVAIL]] | velmora text FICHIER.rtf...")
        << Qt::endl;
    return 2;
}

} // namespace velmora
