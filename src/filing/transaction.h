// Velmora — a filing as one transaction: a letter is filed completely or not at all, and once.
//
// Everything a filing writes (HPRIM file, archive copies, journals, ledgers, statistics) is first
// staged beside its target and synced; a record of intent in the application folder names the
// letter, its fingerprint and every staged file before the first of them is written. Only when
// all of them are on disk does the letter leave the working folder (to the trash); the staged
// files are then renamed into place and the letter's fingerprint joins the ledger of filed
// letters. A filing that a kill or a power cut interrupts is completed, or rolled back, by the
// next Velmora that opens the same application folder; it is never done twice.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

class Shell;

// The letter's fingerprint: SHA-256 of its bytes, in hexadecimal. Throws VelmoraError when the
// file cannot be read.
QByteArray letterFingerprint(const QString &path);

// The ledger of filed letters ("EMPREINTES_CLASSEES.LOG" in the application folder): one line per
// filing, the fingerprint as key, when and under which name as value.
QString filedLettersFile();
// The ledger's value for a fingerprint already filed (date and name), nullopt when not filed.
std::optional<QString> filedLetter(const QByteArray &fingerprint);

// The record of a filing in progress ("CLASSEMENT_EN_COURS.INI" in the application folder).
QString intentRecordFile();

struct FilingTarget
{
    QString target;     // the final path
    QByteArray bytes;   // its content, unless it is a copy of
    QString copyOf;     // a file copied as it is
    bool replace = true; // an existing file of that name is replaced; otherwise never (a counter is added)
    QString failureText; // what the user is told when it cannot be written (before the disk's reason)
    QString staged;     // filled once staged
};

struct FilingPlan
{
    QString document;        // the letter, in the working folder
    QByteArray fingerprint;  // of the letter
    QString pdf;             // its PDF twin, leaving the working folder too; empty when it stays
    QList<FilingTarget> targets;
    QString ledgerValue;     // what the ledger of filed letters keeps of this filing
};

// A filing's outcome as its steps report it.
class FilingTransaction
{
public:
    explicit FilingTransaction(FilingPlan plan);
    // Writes the record of intent, then every staged file. Throws VelmoraError with the target's
    // failure text and the disk's reason; what was staged and the record are then removed: nothing
    // of the filing remains.
    void prepare();
    // The point of no return: the record says that the filing is to be completed.
    void commit();
    // Undoes prepare() (a letter that could not leave the working folder).
    void rollback();
    // Renames the staged files into place, adds the letter to the ledger and removes the record.
    // Throws VelmoraError when a step fails: the record stays and the next start completes it.
    void publish();

    const FilingPlan &plan() const { return m_plan; }

private:
    void writeRecord(const QString &state);
    FilingPlan m_plan;
};

// What the recovery of an interrupted filing did, in French for the user.
struct RecoveryReport
{
    bool completed = false;  // the filing was completed (false: rolled back, or failed)
    bool pending = false;    // the record is still there: the filing could not be settled
    QString text;
};
// Completes or rolls back the filing that the record of intent describes, when there is one.
// Only the holder of the application folder's lock may call it.
std::optional<RecoveryReport> recoverInterruptedFiling(Shell &shell);

} // namespace velmora
