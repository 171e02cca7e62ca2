// Velmora — the HPRIM header, the names a document is filed under, and the HPRIM file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class TForm1;

// The three names of a filed document, from the header values (dates as dd/mm/yyyy or empty).
struct HprimNames
{
    QString patient;  // patient folder: "NOM PRENOM dd-mm-yyyy"
    QString filename; // HPRIM file and RTF copy: "NOM PRENOM (dd-mm-yyyy) LABO [dd-mm-yyyy]"
    QString pdf;      // PDF copy: "yyyy-mm-dd LABO [NOM PRENOM dd-mm-yyyy]"
};
HprimNames buildHprimNames(const QString &nom, const QString &prenom, const QString &ddn, const QString &date,
                           const QString &labo);

// The value of a date field: empty when the field is empty or shows its blank mask.
QString dateFieldValue(const QString &fieldText);

// The file's bytes: header lines then body lines, CR LF after each, Windows-1252.
QByteArray hprimFileBytes(const QStringList &header, const QStringList &body);

// Rebuilds ENTETE, the header view and the captions from the identity fields; reports its own
// failures ("UNIT1 : 2980").
void HPRIM_BuildFileName(TForm1 &form);

// Where the HPRIM file of a save goes, and whether a file already there may be replaced.
struct HprimTarget
{
    QString path;
    bool replace = false; // only a file the save dialog confirmed; the direct mode never replaces
    bool fromDialog = false;
};
// The direct mode's own name (with a counter when taken) or the save dialog's choice (which
// follows the HPRIM folder the user picks); nullopt when the dialog was cancelled, after its
// warning. Nothing is written.
std::optional<HprimTarget> chooseHprimTarget(TForm1 &form);
// The direct mode: the confirmation is off and the HPRIM folder exists.
bool hprimDirectMode(const TForm1 &form);
// The file's bytes as the header view and the HPRIM text hold them now.
QByteArray hprimFileOf(const TForm1 &form);

// Writes the HPRIM file, directly or through the save dialog. False when the dialog was
// cancelled. A file that cannot be written throws VelmoraError; nothing is left half-written.
// `writtenPath` receives the file's path when one was written.
bool Sauve_HPR(TForm1 &form, QString *writtenPath = nullptr);

void HPRIM_Activer(TForm1 &form, bool enabled);
void LED_HPRClick(TForm1 &form);
// "Changer l'extension des fichiers HPRIM (HPR)"
void ChangerlextensiondesfichiersHPRIMHPR1(TForm1 &form);
// "Entrer le nom du médecin  (Ligne 12 = Correspondant)"
void SaisieMEdL12(TForm1 &form);

} // namespace velmora
