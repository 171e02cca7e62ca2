// Velmora — the records of the current document and the working folders.
#pragma once

#include <QString>

namespace velmora {

// The folders. Each ends with '/' once resolved (Hprim may not: it is kept as the user chose it).
struct TDOSSIER
{
    QString RTF;      // working folder: incoming RTF documents and their PDF twins
    QString Listes;   // application folder + "LISTES/"
    QString Hprim;    // where HPRIM files go for the records software
    QString Archives; // per-patient folders, journals, ledgers
    QString Patient;  // Archives + ENTETE.Patient + "/", rebuilt before each use
    QString Backup;   // last list backup
};

// HPRIM header values and output names of the current document.
struct THprim
{
    QString PDF;
    QString Filename;
    QString Patient;
    QString Ext;
    QString NOM;
    QString PRENOM;
    QString DDN;
    QString DATE;
    QString LABO;
    QString CORRES;
};

// The magic line: the line of the document that carries the patient's identity.
struct TMagic
{
    QString line;
    QString ceil;
    QString floor;
    QString DATE;
    int Row = 0;
};

// Identity parts cut out of the magic line.
struct TPatient
{
    QString Civilite;
    QString NOM;
    QString PRENOM;
    QString DDN;
};

} // namespace velmora
