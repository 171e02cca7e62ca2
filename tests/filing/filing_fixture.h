// Velmora tests — a home with a working folder of letters, an HPRIM folder, and a stand-in for
// the recognition (issue 5) that fills the identity fields from a table instead of the text.
#pragma once

#include "app/settings.h"
#include "app/unit1.h"
#include "filing/hprim.h"
#include "intake/document_commands.h"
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
    QStringList loads;             // files the stand-in loaded, in order
    QStringList actions;           // the stand-in actions run ("RAZ", "HistoriqueSave", ...)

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
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        INI_GET(*form);
        form->chk_ConfirmHprim_FileSave.setChecked(false);
        form->chk_OpenPATIENT.setChecked(false);
        form->chargeFichier = [this](TForm1 &f, const QString &path) { load(f, path); };
        for (const char *name : {"RAZ", "HistoriqueSave", "Historique_Build", "SAUVE_NOM", "SAUVE_PRENOM"}) {
            const QString action = QString::fromLatin1(name);
            form->addAction(action, [this, action](TForm1 &f) {
                actions.append(action);
                if (action == "RAZ") {
                    for (TextField *field : std::initializer_list<TextField *>{&f.COMBONOM, &f.COMBO_PRENOM, &f.DDN, &f.DATE, &f.ComboTITRE,
                                             &f.COMBO_TitreCourt})
                        field->clear();
                }
            });
        }
        dialogs.clear();
    }

    void addLetter(const Letter &letter)
    {
        letters.insert(letter.file.toLower(), letter);
        home.write("courrier/" + letter.file, "{\\rtf1\\ansi " + letter.body.toLatin1() + "}");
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
        load(*form, form->JvFileListBox1.currentPath());
    }

    void load(TForm1 &f, const QString &path)
    {
        loads.append(QFileInfo(path).fileName());
        const Letter letter = letters.value(QFileInfo(path).fileName().toLower());
        const QString pdf = QFileInfo(path).path() + '/' + QFileInfo(path).completeBaseName() + ".pdf";
        f.FILE_PDF = QFileInfo::exists(pdf) ? pdf : QString();
        f.Memo_HPRIM.setText(letter.body);
        f.ComboTITRE.setText(letter.titre);
        f.COMBO_TitreCourt.setText(letter.titreCourt);
        f.COMBONOM.setText(letter.nom);
        f.COMBO_PRENOM.setText(letter.prenom);
        f.DDN.setText(letter.ddn.isEmpty() ? " " : letter.ddn);
        f.DATE.setText(letter.date.isEmpty() ? " " : letter.date);
        f.Identite.NOM = letter.nom;
        f.Identite.PRENOM = letter.prenom;
        HPRIM_Activer(f, true);
        f.SCORE = (letter.nom.isEmpty() ? 0 : 8) + (letter.prenom.isEmpty() ? 0 : 4)
                  + (letter.ddn.isEmpty() ? 0 : 2) + (letter.date.isEmpty() ? 0 : 1);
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
