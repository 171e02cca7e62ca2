/*
 * Tests of the list files behind the main window: how one file is read (line breaks, encoding
 * detected from a byte-order mark, else Windows-1252) and written back with CR LF in that
 * encoding, what a first start takes from the built-in contents, and how INI_SAVE and INI_GET
 * round-trip the lists over restarts. Session pairs a temporary application folder with a form
 * built on it; restart replaces the form and runs INI_GET again on the same folder, so whatever
 * the previous form saved is what the next one reads. Failure cases cover absent files, a folder
 * in place of a file, case-differing names and empty lists.
 */
#include "testsupport/printers.h"
#include "testsupport/strings.h"
#include "app/settings.h"
#include "form/unit1.h"
#include "app/listfiles.h"
#include "lists/tk32_listes.h"
#include "recognition/hprim_fonctions.h"
#include "support/errors.h"
#include "support/regex.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

namespace {

// Reads a list file straight from the source tree's resources, so saved files can be compared byte
// for byte with what ships; an unopenable resource gives an empty array, which makes the
// comparison fail rather than the test crash.
QByteArray builtinFile(const char *name)
{
    QFile f(QStringLiteral(VELMORA_SOURCE_DIR "/resources/lists/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A temporary application folder and a main-window module working in it.
struct Session
{
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock;
    // Built without INI_GET, so each test decides whether and when the lists are loaded from the
    // folder.
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(dialogs, shell, clock);

    // A new start of the program on the same folder.
    TForm1 &restart()
    {
        // Reassigning the pointer destroys the previous form, so any reference a test kept to it
        // must not be used afterwards.
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        INI_GET(*form);
        return *form;
    }
    QStringList listFiles() const
    {
        // Only plain files of LISTES, sorted by name, so the list of saved files can be compared
        // with a fixed sorted list.
        return QDir(home.file(QStringLiteral("LISTES"))).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

// Each case gets its own folder: the bytes are read, the lines and detected encoding are checked,
// and the lines are written back in that encoding. CR LF, LF and a lone CR all end a line, a last
// line needs no break, and every written line ends in CR LF, as two 16-bit units in the UTF-16
// case.
TEST(ListFiles, readsEveryLineBreakAndEncodingAndWritesCrLf)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
        text::Encoding encoding;
        QByteArray written;
    } cases[] = {
        {"three lines, no final break", "a\r\nb\r\nc", L({u"a", u"b", u"c"}), text::Encoding::Windows1252,
         "a\r\nb\r\nc\r\n"},
        {"LF and CR", "a\nb\rc\r\n", L({u"a", u"b", u"c"}), text::Encoding::Windows1252, "a\r\nb\r\nc\r\n"},
        {"empty entries", "\r\n\r\nx\r\n", L({u"", u"", u"x"}), text::Encoding::Windows1252, "\r\n\r\nx\r\n"},
        {"empty file", "", {}, text::Encoding::Windows1252, ""},
        {"Windows-1252", "M\xe8re :\r\nN\xb0\r\n", L({u"Mère :", u"N°"}), text::Encoding::Windows1252,
         "M\xe8re :\r\nN\xb0\r\n"},
        {"UTF-8 mark", "\xef\xbb\xbf" "Zo\xc3\xab\nA", L({u"Zoë", u"A"}), text::Encoding::Utf8Bom,
         "\xef\xbb\xbf" "Zo\xc3\xab\r\nA\r\n"},
        {"UTF-16 LE mark", QByteArray("\xff\xfe" "a\0\r\0\n\0\x41\x01", 10), L({u"a", u"Ł"}),
         text::Encoding::Utf16LeBom, QByteArray("\xff\xfe" "a\0\r\0\n\0\x41\x01\r\0\n\0", 14)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        home.write(QStringLiteral("l.TXT"), c.bytes);
        const auto file = readListFile(home.file(QStringLiteral("l.TXT")));
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->lines, c.lines);
        EXPECT_EQ(file->encoding, c.encoding);
        // A non-const copy because writeListFile takes the encoding by reference and may change
        // it, as the next test shows.
        text::Encoding encoding = file->encoding;
        writeListFile(home.file(QStringLiteral("w.TXT")), file->lines, encoding);
        EXPECT_EQ(home.read(QStringLiteral("w.TXT")), c.written);
    }
}

TEST(ListFiles, missingUnreadableAndUnencodable)
{
    TempHome home;
    // An absent file is no error, only no value; a folder with the file's name cannot be read and
    // throws.
    EXPECT_FALSE(readListFile(home.file(QStringLiteral("absent.TXT"))).has_value());
    QDir().mkpath(home.file(QStringLiteral("dossier.TXT")));
    EXPECT_THROW(readListFile(home.file(QStringLiteral("dossier.TXT"))), VelmoraError);

    // A name Windows-1252 cannot hold is not turned into "?": the file becomes UTF-8 with a mark.
    text::Encoding encoding = text::Encoding::Windows1252;
    // Here the encoding passed in is changed to UTF-8 with a mark, and reading the file back gives
    // the same two names.
    writeListFile(home.file(QStringLiteral("n.TXT")), L({u"Łukasz", u"Zoé"}), encoding);
    EXPECT_EQ(encoding, text::Encoding::Utf8Bom);
    EXPECT_EQ(readListFile(home.file(QStringLiteral("n.TXT")))->lines, L({u"Łukasz", u"Zoé"}));
}

// With an empty folder INI_GET fills every list from the built-in contents, writes no file and
// shows no dialog. Counts are exact except for the name lists, which are checked within a
// tolerance; the towns keep the built-in order rather than a length sort, and the particles list
// starts with an empty entry.
TEST(ListFiles, firstStartUsesBuiltinContentsAndWritesNothing)
{
    Session s;
    TForm1 &form = *s.form;
    INI_GET(form);
    EXPECT_TRUE(s.listFiles().isEmpty());
    EXPECT_FALSE(s.home.exists(QStringLiteral("EXPRESSIONS_REGULIERES.INI")));
    EXPECT_TRUE(s.dialogs.shown.isEmpty()) << s.dialogs.texts().join(u'|').toStdString();

    EXPECT_EQ(form.LISTE_CIVILITES.count(), 34);
    EXPECT_EQ(form.LISTE_CIV_EXCLUSION.count(), 35);
    EXPECT_EQ(form.LISTE_CIV_EXCLUSION.at(7), QStringLiteral("Prescrit par\t:"));
    EXPECT_EQ(form.LISTE_Villes.count(), 31);
    EXPECT_EQ(form.LISTE_Villes.at(0), QStringLiteral("<joursem>")); // built-in order, not sorted
    EXPECT_EQ(form.LISTE_TIT_EXCLUSION.entries(), L({u"BIO", u"SPERMO", u"TRIPLOTEST", u"DPNI"}));
    EXPECT_EQ(form.LISTE_TITRES.count(), 105);
    EXPECT_EQ(form.VALEUR_TITRES_COURTS.count(), 113);
    EXPECT_EQ(form.COMBO_TitreCourt.items().count(), 66);
    EXPECT_NEAR(form.LISTE_Prenoms.count(), 927, 10);
    EXPECT_NEAR(form.COMBO_PRENOM.items().count(), 943, 10);
    EXPECT_NEAR(form.LISTE_NomPrenom.count(), 140, 5);
    EXPECT_TRUE(form.LISTE_Prenoms.entries().contains(QStringLiteral("Marie")));
    EXPECT_TRUE(form.LISTE_Prenoms.entries().contains(QString::fromUtf16(u"St[ée]phanie")));
    EXPECT_TRUE(form.LISTE_NomPrenom.entries().contains(QString::fromUtf16(u"ANDR[Eé]")));
    EXPECT_TRUE(form.LISTE_NOMS.isEmpty());
    EXPECT_EQ(form.ComboTITRE.items().count(), 105);
    EXPECT_TRUE(form.ComboTITRE.items().isSorted());
    EXPECT_EQ(form.LISTE_PARTICULES.items().entries(),
              L({u"", u"DE", u"DI", u"DU", u"LA", u"LE", u"VAN", u"VON"}));
}

// Checks the built-in contents against the rules that use them: each first name is put in place of
// the placeholder of EDIT_REGEXPrenom and compiled ignoring case, each civility and civility
// exclusion goes through civilitePattern, each title must already be in capitals and have a
// short-title key, and each short-title value must be offered by the short-title drop-down.
TEST(ListFiles, builtinContentsAreUsablePatternsAndConsistentTables)
{
    Session s;
    TForm1 &form = *s.form;
    // Every entry compiles inside the rule that uses it (a broken entry would stop each document).
    for (const QString &prenom : form.LISTE_Prenoms.entries()) {
        QString pattern = form.EDIT_REGEXPrenom.text();
        EXPECT_NO_THROW(Regex(pattern.replace(kPlaceholderPrenom, prenom), Regex::Case::Insensitive))
            << prenom.toStdString();
    }
    for (const Liste *list : {&form.LISTE_CIVILITES, &form.LISTE_CIV_EXCLUSION}) {
        for (const QString &entry : list->entries())
            EXPECT_NO_THROW(Regex(civilitePattern(form.EDIT_REGEXCIV.text(), entry))) << entry.toStdString();
    }
    for (const QString &title : form.LISTE_TITRES.entries()) {
        EXPECT_EQ(text::upperAZ(title), title);
        EXPECT_GE(form.VALEUR_TITRES_COURTS.findKey(title), 0) << title.toStdString();
    }
    for (qsizetype i = 0; i < form.VALEUR_TITRES_COURTS.count(); ++i) {
        EXPECT_TRUE(form.COMBO_TitreCourt.items().entries().contains(form.VALEUR_TITRES_COURTS.valueAt(i)))
            << form.VALEUR_TITRES_COURTS.at(i).toStdString();
    }
    // Plain names of the drop-down are found by the patterns of the list.
    int known = 0;
    for (const QString &name : form.COMBO_PRENOM.items().entries())
        known += PRENOM_Connu(u'^' + name + u'$', form.LISTE_Prenoms) ? 1 : 0;
    // Integer arithmetic: with 943 items the floor is 943 * 95 / 100 = 895 known names.
    EXPECT_GE(known, form.COMBO_PRENOM.items().count() * 95 / 100);
}

TEST(ListFiles, saveWritesNonEmptyItemsAndReloadKeepsThem)
{
    Session s;
    INI_GET(*s.form);
    s.form->Memo1.setLines(L({u"note", u""}));
    // The first save writes one file per list and memo in the expected set; a memo with no lines
    // still gets a file, of zero bytes.
    INI_SAVE(*s.form);

    EXPECT_EQ(s.listFiles(),
              L({u"COMBO_PRENOM.TXT", u"COMBO_TITRECOURT.TXT", u"LISTE_CIVILITES.TXT", u"LISTE_CIV_EXCLUSION.TXT",
                 u"LISTE_NOMPRENOM.TXT", u"LISTE_PRENOMS.TXT", u"LISTE_TITRES.TXT", u"LISTE_TIT_EXCLUSION.TXT",
                 u"LISTE_VILLES.TXT", u"MEMO1.TXT", u"MEMO2.TXT", u"MEMO3.TXT", u"MEMO4.TXT", u"MEMO5.TXT",
                 u"MEMO7.TXT", u"MEMO_HPRIM.TXT", u"VALEUR_TITRES_COURTS.TXT"}));
    // Never read from a file: written exactly as the built-in file, Windows-1252 and CR LF.
    EXPECT_EQ(s.home.read(QStringLiteral("LISTES/LISTE_VILLES.TXT")), builtinFile("LISTE_VILLES.TXT"));
    EXPECT_EQ(s.home.read(QStringLiteral("LISTES/LISTE_CIVILITES.TXT")), builtinFile("LISTE_CIVILITES.TXT"));
    // The empty last line of the memo is kept as its own CR LF.
    EXPECT_EQ(s.home.read(QStringLiteral("LISTES/MEMO1.TXT")), QByteArray("note\r\n\r\n"));
    EXPECT_EQ(s.home.read(QStringLiteral("LISTES/MEMO2.TXT")), QByteArray());

    // On the restart the lists come from the saved files: civilities are already longest first and
    // keep their order, towns are not and come back sorted by length.
    TForm1 &second = s.restart();
    // Longest first already: taken as it is, entries of equal length keep their order.
    EXPECT_EQ(second.LISTE_CIVILITES.entries(), builtinEntries(QStringLiteral("LISTE_CIVILITES.TXT")));
    EXPECT_EQ(second.LISTE_CIVILITES.currentIndex(), 0);
    // Not longest first: the load sorts it by length.
    EXPECT_EQ(second.LISTE_Villes.entries(), sortedBySize(builtinEntries(QStringLiteral("LISTE_VILLES.TXT"))));
    EXPECT_EQ(second.Memo1.lines(), L({u"note", u""}));

    // From then on a save and a start give back the same entries, order and bytes.
    INI_SAVE(second);
    // Bytes of every file after the second save, compared below with a third save after another
    // start: from the second start on, loading and saving change nothing.
    const QStringList names = s.listFiles();
    QList<QByteArray> saved;
    for (const QString &name : names)
        saved.append(s.home.read(QStringLiteral("LISTES/") + name));
    const QStringList villes = second.LISTE_Villes.entries();
    const QStringList prenoms = second.LISTE_Prenoms.entries();
    const QStringList table = second.VALEUR_TITRES_COURTS.entries();
    TForm1 &third = s.restart(); // `second` is gone
    EXPECT_EQ(third.LISTE_Villes.entries(), villes);
    EXPECT_EQ(third.LISTE_Prenoms.entries(), prenoms);
    EXPECT_EQ(third.VALEUR_TITRES_COURTS.entries(), table);
    INI_SAVE(third);
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(s.home.read(QStringLiteral("LISTES/") + names[i]), saved[i]) << names[i].toStdString();
}

// A lower-case file name is found on load. Its towns are sorted by length on load: Quimper (7),
// Vannes (6), Brest (5).
TEST(ListFiles, lowerCaseFileIsFoundAndWrittenInPlace)
{
    Session s;
    s.home.write(QStringLiteral("LISTES/liste_villes.txt"), "Vannes\r\nBrest\r\nQuimper");
    INI_GET(*s.form);
    EXPECT_EQ(s.form->LISTE_Villes.entries(), L({u"Quimper", u"Vannes", u"Brest"}));
    EXPECT_EQ(s.form->LISTE_Villes.currentIndex(), 0);

    // The single-list save spells the name as written; both spellings name one file.
    SaveListe(listsFolder(*s.form), s.form->LISTE_Prenoms);
    INI_SAVE(*s.form);
    EXPECT_FALSE(s.listFiles().contains(QStringLiteral("LISTE_VILLES.TXT")));
    EXPECT_EQ(s.home.read(QStringLiteral("LISTES/liste_villes.txt")), QByteArray("Quimper\r\nVannes\r\nBrest\r\n"));
    const QStringList prenoms = s.listFiles().filter(QStringLiteral("LISTE_PRENOMS.TXT"), Qt::CaseInsensitive);
    EXPECT_EQ(prenoms, L({u"LISTE_Prenoms.TXT"}));
}

TEST(ListFiles, emptyListKeepsItsFileUntilSavedAlone)
{
    Session s;
    s.home.write(QStringLiteral("LISTES/LISTE_NOMS.TXT"), "DUPONT\r\n");
    INI_GET(*s.form);
    EXPECT_EQ(s.form->COMBONOM.items().entries(), L({u"DUPONT"}));

    // An empty list is not saved by INI_SAVE: the old file stays and the next start reads DUPONT
    // again.
    s.form->LISTE_NOMS.clear();
    INI_SAVE(*s.form);
    EXPECT_EQ(s.home.read(QStringLiteral("LISTES/LISTE_NOMS.TXT")), QByteArray("DUPONT\r\n"));
    EXPECT_EQ(s.restart().LISTE_NOMS.entries(), L({u"DUPONT"}));

    s.form->LISTE_NOMS.clear();
    // Saving the list on its own does write the empty file, and only then does a start find the
    // list empty.
    SaveListe(listsFolder(*s.form), s.form->LISTE_NOMS);
    EXPECT_EQ(s.home.read(QStringLiteral("LISTES/LISTE_NOMS.TXT")), QByteArray());
    EXPECT_TRUE(s.restart().LISTE_NOMS.isEmpty());
}

TEST(ListFiles, fileWithByteOrderMarkIsWrittenBackInItsEncoding)
{
    Session s;
    // UTF-16 little-endian with mark: two bytes of mark, then Madame, CR LF, Mme, CR LF as 16-bit
    // units, 28 bytes in all; the save must give back exactly these bytes.
    const QByteArray utf16("\xff\xfe" "M\0" "a\0" "d\0" "a\0" "m\0" "e\0" "\r\0\n\0" "M\0" "m\0" "e\0" "\r\0\n\0", 28);
    s.home.write(QStringLiteral("LISTES/LISTE_CIVILITES.TXT"), utf16);
    INI_GET(*s.form);
    EXPECT_EQ(s.form->LISTE_CIVILITES.entries(), L({u"Madame", u"Mme"}));
    INI_SAVE(*s.form);
    EXPECT_EQ(s.home.read(QStringLiteral("LISTES/LISTE_CIVILITES.TXT")), utf16);
}

TEST(ListFiles, unreadableFileStopsTheLoadWithAWarningAndComboStillFilled)
{
    Session s;
    s.home.write(QStringLiteral("LISTES/LISTE_TITRES.TXT"), "ECHO TEST\r\n");
    // A folder named as the civilities file makes its read throw. INI_GET shows one warning naming
    // that file; titles, read before it, keep the file's entries, while first names, read after
    // it, stay built-in even though a file exists, and the rule from the INI file is not applied.
    // The title drop-down is still filled from the titles.
    QDir().mkpath(s.home.file(QStringLiteral("LISTES/LISTE_CIVILITES.TXT")));
    s.home.write(QStringLiteral("LISTES/LISTE_PRENOMS.TXT"), "Zo\xe9\r\n");
    s.home.write(QStringLiteral("EXPRESSIONS_REGULIERES.INI"), "[REGLES]\r\nEDIT_REGEXDATE=\\d+\r\n");
    INI_GET(*s.form);

    ASSERT_EQ(s.dialogs.shown.size(), 1);
    EXPECT_EQ(s.dialogs.shown[0].kind, QStringLiteral("Avertissement"));
    EXPECT_TRUE(s.dialogs.shown[0].text.startsWith(QStringLiteral("INI_GETExecute : 1578 : Components\r\n\r\n")));
    EXPECT_TRUE(s.dialogs.shown[0].text.contains(QStringLiteral("LISTE_CIVILITES.TXT")));
    EXPECT_EQ(s.form->LISTE_TITRES.entries(), L({u"ECHO TEST"}));    // before the failure
    EXPECT_EQ(s.form->LISTE_Prenoms.entries(), builtinEntries(QStringLiteral("LISTE_PRENOMS.TXT"))); // after: built-in
    EXPECT_EQ(s.form->EDIT_REGEXDATE.text(), s.form->EDIT_REGEXDATE.factoryValue());
    EXPECT_EQ(s.form->ComboTITRE.items().entries(), L({u"ECHO TEST"})); // step 13 still ran
}

TEST(ListFiles, tableDropsRowsWithoutKeyAndKeepsBlanksInKeys)
{
    Session s;
    // Rows with an empty key and empty lines are dropped. The key is the text before the first
    // equals sign, trailing blanks and tab included, so IRM=IRM=2 has the value IRM=2; a row with
    // no equals sign is kept as a key alone, and findKey ignores case.
    s.home.write(QStringLiteral("LISTES/VALEUR_TITRES_COURTS.TXT"),
                 "=X\r\nMAMMOGRAPHIE DROITE \t=MAMMO\r\n\r\nIRM=IRM=2\r\nSANS VALEUR\r\n");
    INI_GET(*s.form);
    const ValueList &table = s.form->VALEUR_TITRES_COURTS;
    EXPECT_EQ(table.entries(), L({u"MAMMOGRAPHIE DROITE \t=MAMMO", u"IRM=IRM=2", u"SANS VALEUR"}));
    EXPECT_EQ(table.keyAt(0), QStringLiteral("MAMMOGRAPHIE DROITE \t"));
    EXPECT_EQ(table.valueAt(1), QStringLiteral("IRM=2"));
    EXPECT_EQ(table.findKey(QStringLiteral("sans valeur")), 2);
}

TEST(ListFiles, reloadReplacesWithoutLengthSort)
{
    Session s;
    INI_GET(*s.form);
    Liste &villes = s.form->LISTE_Villes;
    const QString folder = listsFolder(*s.form);
    // With no file, reload reports false and leaves the 31 built-in towns.
    EXPECT_FALSE(ReloadListe(folder, villes));
    EXPECT_EQ(villes.count(), 31);

    s.home.write(QStringLiteral("LISTES/LISTE_Villes.TXT"), "Brest\r\nSaint Brieuc\r\nAuray\r\n");
    // With a file, reload takes its order as is: Saint Brieuc, the longest, stays second. Once the
    // list is marked sorted, the reload sorts alphabetically instead.
    EXPECT_TRUE(ReloadListe(folder, villes));
    EXPECT_EQ(villes.entries(), L({u"Brest", u"Saint Brieuc", u"Auray"}));
    villes.setSorted(true);
    EXPECT_TRUE(ReloadListe(folder, villes));
    EXPECT_EQ(villes.entries(), L({u"Auray", u"Brest", u"Saint Brieuc"}));
}

} // namespace velmora::test
