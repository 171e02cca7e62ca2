// Velmora tests — a home with a working folder of real letters and an HPRIM folder. Each letter
// carries its identity in its text; once the document step has loaded it, the fixture confirms
// the identity of its table in the fields, as a person checking the screen would, so that the
// filing tests do not depend on what the recognition makes of the text.
#pragma once

#include "app/settings.h"
#include "filing/historique.h"
#include "filing/hprim.h"
#include "form/unit1.h"
#include "intake/chargement.h"
#include "intake/document_commands.h"
#include "support/rtf_writer.h"
#include "support/tk32_ini.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

struct Letter
{
    QString file;
    QString nom;
    QString prenom;
    QString ddn;
    QString date;
    QString titre;
    QString titreCourt;
    QString body = QStringLiteral("Cher confrère,\r\nVotre patiente va bien.\r\n");
    bool pdf = false;
};

class FilingTest : public ::testing::Test
{
protected:
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock{QDateTime(QDate(2020, 9, 23), QTime(10, 15))};
    std::unique_ptr<TForm1> form;
    QMap<QString, Letter> letters; // by file name, letter case ignored
    QStringList loads;             // files the document steps loaded, in order

    QString working() const { return home.file("courrier/"); }
    QString hprim() const { return home.file("hprim/"); }
    QString archives() const { return home.file("courrier/ARCHIVES/"); }

    void SetUp() override
    {
        QDir().mkpath(working());
        QDir().mkpath(hprim());
        const QString ini = home.file("velmora@tester.INI");
        Ini_WriteString("FICHIERS", "CHEMIN_RTF", working(), ini);
        Ini_WriteString("FICHIERS", "CHEMIN_HPRIM", hprim(), ini);
        start();
        dialogs.clear();
    }

    // A new module on the same home, as a new run of the program has.
    void start()
    {
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        INI_GET(*form);
        form->chk_ConfirmHprim_FileSave.setChecked(false);
        form->chk_OpenPATIENT.setChecked(false);
        follow(*form);
    }

    // Every load of `f` is recorded and its identity confirmed.
    void follow(TForm1 &f)
    {
        QObject::connect(&f, &TForm1::documentLoaded, &f, [this, &f](const QString &path) { confirm(f, path); });
    }

    // The letter as a secretary receives it: title, place and date, the patient, the text.
    static QByteArray letterRtf(const Letter &letter)
    {
        QString patient = QStringLiteral("Madame ") + letter.nom;
        if (!letter.prenom.isEmpty())
            patient += u' ' + letter.prenom;
        if (!letter.ddn.isEmpty())
            patient += QStringLiteral(", née le ") + letter.ddn;
        QStringList lines{letter.titre};
        if (!letter.date.isEmpty())
            lines << QStringLiteral("Brest, le ") + letter.date;
        lines << QString() << patient << QString() << letter.body;
        return writeRtf(lines.join(u'\n'), {});
    }

    void addLetter(const Letter &letter)
    {
        letters.insert(letter.file.toLower(), letter);
        // Each letter is a letter of its own, though two may read the same: its file name rides in
        // a group that readers skip, so that no two files hold the same bytes.
        QByteArray rtf = letterRtf(letter);
        rtf.insert(rtf.lastIndexOf('}'), "{\\*\\velmoratest " + letter.file.toUtf8() + "}");
        home.write("courrier/" + letter.file, rtf);
        if (letter.pdf)
            home.write("courrier/" + QFileInfo(letter.file).completeBaseName() + ".pdf", "%PDF-1.4 " + letter.file.toLatin1());
    }

    // The working folder applied as on leaving its field: the list shows the letters.
    void showWorkingFolder() { DIR_RTFExit(*form); }

    void select(const QString &file)
    {
        DocumentList &list = form->JvFileListBox1;
        list.reread();
        list.setCurrentIndex(static_cast<int>(list.names().indexOf(file)));
        ASSERT_GE(list.currentIndex(), 0) << file.toStdString();
    }

    // Select and load, as the document step does before any automatic save.
    void open(const QString &file)
    {
        select(file);
        RAZ(*form);
        ChargeFichier(*form, form->JvFileListBox1.currentPath());
    }

    // What a person checking the screen leaves in the fields: the letter's own identity, the
    // lights and the score following it.
    void confirm(TForm1 &f, const QString &path)
    {
        loads.append(QFileInfo(path).fileName());
        const auto known = letters.constFind(QFileInfo(path).fileName().toLower());
        if (known == letters.constEnd())
            return;
        const Letter &letter = *known;
        f.ComboTITRE.setText(letter.titre);
        f.COMBO_TitreCourt.setText(letter.titreCourt);
        f.COMBONOM.setText(letter.nom);
        f.COMBO_PRENOM.setText(letter.prenom);
        f.DDN.setText(letter.ddn);
        f.DATE.setText(letter.date);
        f.Identite.NOM = letter.nom;
        f.Identite.PRENOM = letter.prenom;
        HPRIM_Activer(f, true);
        HPRIM_BuildFileName(f);
        Historique_Build(f);
    }

    QStringList filesIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
};

// The example patient of the HPRIM header.
inline Letter dupont(const QString &file = QStringLiteral("lettre_dupont.rtf"))
{
    Letter l;
    l.file = file;
    l.nom = QStringLiteral("DUPONT");
    l.prenom = QStringLiteral("Marie");
    l.ddn = QStringLiteral("12/05/1980");
    l.date = QStringLiteral("23/09/2020");
    l.titre = QStringLiteral("ECHOGRAPHIE PELVIENNE");
    l.titreCourt = QStringLiteral("ECHO");
    return l;
}

} // namespace velmora::test
