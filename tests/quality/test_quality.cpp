// The quality set of letters (tests/quality: letters/ and truth.tsv) through the document step, as
// `velmora analyse` runs it: a new module per letter, the built-in lists and rules, reset, load,
// search and analysis. The guard of the two figures that matter most: the letters that would be
// filed by themselves under another patient, and the letters whose four fields are all right.
// bench/quality.py prints the same figures and the failures in detail.
#include "app/settings.h"
#include "form/unit1.h"
#include "intake/chargement.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>

using namespace velmora;
using namespace velmora::test;

namespace {

struct Truth
{
    QString file;
    QString nom, prenom, ddn, date;
};

QString clean(const QString &value)
{
    QString v = value;
    while (!v.isEmpty() && (v.front().isSpace() || v.front() == QChar(0xA0)))
        v.remove(0, 1);
    while (!v.isEmpty() && (v.back().isSpace() || v.back() == QChar(0xA0)))
        v.chop(1);
    return v;
}

QList<Truth> readTruth(const QString &path)
{
    QList<Truth> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        if (cells.size() != 5)
            continue;
        rows.append({cells[0], clean(cells[1]), clean(cells[2]), clean(cells[3]), clean(cells[4])});
    }
    return rows;
}

// Surnames and first names are compared as the program files them, without regard to letter
// case; accents, hyphens, blanks and punctuation count.
bool sameName(const QString &expected, const QString &found)
{
    return expected.toCaseFolded() == found.toCaseFolded();
}

} // namespace

TEST(QualitySet, fewLettersFiledUnderAnotherPatientAndMostFullyRight)
{
    const QString set = QStringLiteral(VELMORA_QUALITY_SET);
    const QList<Truth> truth = readTruth(set + QStringLiteral("/truth.tsv"));
    ASSERT_GE(truth.size(), 300) << "the quality set is missing";

    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    // A day after every letter of the set, so that no letter lies in the future.
    FixedClock clock{QDateTime(QDate(2026, 1, 15), QTime(9, 0))};
    int allRight = 0;
    int filedUnderAnotherPatient = 0;
    int score15 = 0;
    QStringList wrongFiled;
    for (const Truth &t : truth) {
        SCOPED_TRACE(t.file.toStdString());
        const QFileInfo info(set + QStringLiteral("/letters/") + t.file);
        ASSERT_TRUE(info.isFile());
        TForm1 form(dialogs, shell, clock);
        form.createFolders = false;
        INI_GET(form);
        form.JvFileListBox1.setFolder(info.absolutePath());
        form.JvFileListBox1.setCurrentIndex(int(form.JvFileListBox1.names().indexOf(info.fileName())));
        RAZ(form);
        ChargeFichier(form, info.absoluteFilePath());

        const bool nom = sameName(t.nom, clean(form.COMBONOM.text()));
        const bool prenom = sameName(t.prenom, clean(form.COMBO_PRENOM.text()));
        const bool ddn = t.ddn == form.DDN.value();
        const bool date = t.date == form.DATE.value();
        allRight += nom && prenom && ddn && date;
        score15 += form.SCORE == 15;
        if (form.SCORE == 15 && form.identity.failedChecks().isEmpty() && !(nom && prenom && ddn)) {
            ++filedUnderAnotherPatient;
            wrongFiled.append(t.file);
        }
    }
    const double n = truth.size();
    std::cout << "letters " << truth.size() << ", all four right " << 100.0 * allRight / n << " %, SCORE 15 "
              << 100.0 * score15 / n << " %, filed automatically under another patient "
              << 100.0 * filedUnderAnotherPatient / n << " %" << std::endl;
    EXPECT_LE(filedUnderAnotherPatient / n, 0.005) << wrongFiled.join(u' ').toStdString();
    EXPECT_GE(allRight / n, 0.60);
}
