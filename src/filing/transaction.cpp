/*
 * Runs a filing as a staged transaction, with a record of intent and a ledger of filed letters,
 * both in the application folder. FilingTransaction is driven in order: prepare writes the record
 * in the PREPARATION state and stages every target, commit rewrites it as VALIDE, and publish
 * renames the staged files into place, appends the fingerprint to the ledger and deletes the
 * record. rollback undoes prepare. recoverInterruptedFiling reads a left-over record and either
 * discards its staged files or finishes publishing them. The ledger is read into a process-wide
 * cache that is reused while the file's path and size stay the same.
 */
#include "filing/transaction.h"

#include "filing/safe_name.h"
#include "support/durable_file.h"
#include "support/errors.h"
#include "support/shell.h"
#include "support/text.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace velmora {

namespace {

const QString kFiling = QStringLiteral("CLASSEMENT");
const QString kPreparing = QStringLiteral("PREPARATION");
// Only this state lets recovery finish a filing; any other value read back, an empty one included,
// counts as not committed.
const QString kCommitted = QStringLiteral("VALIDE");
const QString kSection = QStringLiteral("EMPREINTES");

// Paths are kept exactly, whatever characters they hold: UTF-8 with every byte that is not plain
// printable ASCII (and the few an INI reader would take for syntax) as %XX.
QString encodeValue(const QString &value)
{
    QString out;
    for (const char byte : value.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        // Control characters, space and bytes from 0x7F up are escaped, as are %, both quotes and
        // ';'. For example "é" (UTF-8 C3 A9) becomes %C3%A9 and a space becomes %20, so
        // decodeValue restores the exact path.
        if (c > 0x20 && c < 0x7F && c != '%' && c != '"' && c != '\'' && c != ';')
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString decodeValue(const QString &value)
{
    // The encoded text is plain ASCII, so toLatin1 loses nothing; fromPercentEncoding gives back
    // the UTF-8 bytes.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value.toLatin1()));
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Only staging files are ever removed on the record's word: a record edited by hand cannot make
// Velmora delete anything else.
void removeStaged(const QString &staged)
{
    if (!staged.isEmpty() && isStagingName(QFileInfo(staged).fileName()))
        removeFileChecked(staged);
}

// The ledger of filed letters as read last, kept while the file keeps its size: only this
// Velmora (the holder of the lock) adds to it.
struct LedgerCache
{
    QString path;
    // -1 never equals a real size, so the first call always reads the file.
    qint64 size = -1;
    // Fingerprint to ledger value, for the lines that passed the checks in ledger().
    QHash<QByteArray, QString> filed;
};

LedgerCache &ledgerCache()
{
    static LedgerCache cache;
    return cache;
}

bool isFingerprint(const QByteArray &key)
{
    // Exactly the 64 lowercase hex digits that toHex gives for SHA-256; uppercase or shorter keys
    // are refused.
    if (key.size() != 64)
        return false;
    for (const char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

const LedgerCache &ledger()
{
    LedgerCache &cache = ledgerCache();
    const QString path = filedLettersFile();
    const QFileInfo info(path);
    // A missing ledger counts as size 0, so the cache built from it stays valid until the file
    // appears with content.
    const qint64 size = info.exists() ? info.size() : 0;
    if (cache.path == path && cache.size == size)
        return cache;
    // A changed path or size drops the cache, which is rebuilt from the whole file.
    cache = LedgerCache{path, size, {}};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // A line a kill cut short has no whole fingerprint, or no line end: it is skipped.
        const QByteArray bytes = file.readAll();
        for (const QByteArray &line : bytes.split('\n')) {
            // Lines are written ending in \r\n, so after the split on '\n' every complete line
            // ends with '\r'. The "[EMPREINTES]" header passes this test but has no '='.
            if (!line.endsWith('\r'))
                continue;
            const qsizetype eq = line.indexOf('=');
            const QByteArray key = line.left(eq);
            // eq > 0 rules out both a missing '=' (-1) and an empty key; chopped(1) drops the
            // trailing '\r'.
            if (eq > 0 && isFingerprint(key))
                cache.filed.insert(key, text::fromWindows1252(line.mid(eq + 1).chopped(1)));
        }
    }
    return cache;
}

void recordFiled(const QByteArray &fingerprint, const QString &value)
{
    // A fingerprint already in the ledger is not appended again, so a recovery that repeats
    // publish's last step adds no second line.
    if (ledger().filed.contains(fingerprint))
        return;
    const QString path = filedLettersFile();
    QByteArray bytes;
    const QFileInfo info(path);
    // A new or empty ledger gets the section header first.
    if (!info.exists() || info.size() == 0) {
        bytes = text::toWindows1252(u'[' + kSection + QStringLiteral("]\r\n"));
    } else {
        QFile file(path);
        // A last line a kill cut short is closed first, so that it spoils no other.
        if (file.open(QIODevice::ReadOnly) && file.seek(info.size() - 1) && file.read(1) != "\n")
            bytes = "\r\n";
    }
    bytes += fingerprint + '=' + text::toWindows1252(safeIniValue(value)) + "\r\n";
    appendDurably(path, bytes);
    LedgerCache &cache = ledgerCache();
    // The cache is updated in place rather than re-read. It stores the value as written (after
    // safeIniValue), and the new size keeps the next ledger() call from reading the file again.
    cache.filed.insert(fingerprint, safeIniValue(value));
    cache.size = QFileInfo(path).size();
}

struct StagedFile
{
    QString target;
    QString staged;
    bool replace = true;
};

// Puts one staged file in place. A file that must not be replaced and has appeared meanwhile
// keeps its name: the staged one takes the next free name with a counter.
void publishOne(const StagedFile &file)
{
    // A failed Keep publish means the name is taken. Each retry starts from the name
    // Fichier_NomUnique proposed last time, until a Keep publish succeeds.
    if (publishStaged(file.staged, file.target, file.replace ? ExistingTarget::Replace : ExistingTarget::Keep))
        return;
    QString target = file.target;
    do {
        target = Fichier_NomUnique(target);
    } while (!publishStaged(file.staged, target, ExistingTarget::Keep));
}

// The record as read back: what a recovery needs.
struct Record
{
    QString state;
    QString document;
    QByteArray fingerprint;
    QString pdf;
    QString ledgerValue;
    QList<StagedFile> files;
};

Record readRecord(const IniText &ini)
{
    Record r;
    r.state = ini.readString(kFiling, QStringLiteral("ETAT"), QString());
    r.document = decodeValue(ini.readString(kFiling, QStringLiteral("DOCUMENT"), QString()));
    r.fingerprint = ini.readString(kFiling, QStringLiteral("EMPREINTE"), QString()).toLatin1();
    r.pdf = decodeValue(ini.readString(kFiling, QStringLiteral("PDF"), QString()));
    r.ledgerValue = decodeValue(ini.readString(kFiling, QStringLiteral("REGISTRE"), QString()));
    // FICHIERS gives the number of "FICHIER n" sections, numbered from 1 as writeRecord writes
    // them. Missing keys read as empty, and REMPLACER defaults to replace.
    const int count = ini.readInteger(kFiling, QStringLiteral("FICHIERS"), 0);
    for (int i = 1; i <= count; ++i) {
        const QString section = QStringLiteral("FICHIER %1").arg(i);
        r.files.append({decodeValue(ini.readString(section, QStringLiteral("CIBLE"), QString())),
                        decodeValue(ini.readString(section, QStringLiteral("TEMPORAIRE"), QString())),
                        ini.readInteger(section, QStringLiteral("REMPLACER"), 1) != 0});
    }
    return r;
}

bool sameFile(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    // Files that cannot be opened, or that differ in size, count as different before any content
    // is read.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    return fa.readAll() == fb.readAll();
}

} // namespace

QByteArray letterFingerprint(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The device error is checked after hashing too, so a read that stops part-way is reported and
    // not hashed as a shorter file.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file) || file.error() != QFileDevice::NoError)
        throw VelmoraError(QStringLiteral("Impossible de lire le fichier %1 : %2").arg(shown(path), file.errorString()));
    // toHex gives 64 lowercase characters, the form that isFingerprint accepts in the ledger and
    // the record.
    return hash.result().toHex();
}

QString filedLettersFile()
{
    return Prog_Folder() + QStringLiteral("EMPREINTES_CLASSEES.LOG");
}

std::optional<QString> filedLetter(const QByteArray &fingerprint)
{
    const LedgerCache &cache = ledger();
    const auto found = cache.filed.constFind(fingerprint);
    if (found == cache.filed.constEnd())
        return std::nullopt;
    return *found;
}

QString intentRecordFile()
{
    return Prog_Folder() + QStringLiteral("CLASSEMENT_EN_COURS.INI");
}

FilingTransaction::FilingTransaction(FilingPlan plan) : m_plan(std::move(plan))
{
    // Every target gets its staging path here, before prepare's first writeRecord, so the very
    // first record already names every staged file.
    for (FilingTarget &t : m_plan.targets)
        t.staged = stagingPathFor(t.target);
}

void FilingTransaction::writeRecord(const QString &state)
{
    // The record is rebuilt from empty on each call, so each write replaces the whole file with
    // the current state and target list.
    IniText record = IniText::fromBytes({});
    record.setValue(kFiling, QStringLiteral("ETAT"), state);
    record.setValue(kFiling, QStringLiteral("DOCUMENT"), encodeValue(m_plan.document));
    record.setValue(kFiling, QStringLiteral("EMPREINTE"), QString::fromLatin1(m_plan.fingerprint));
    record.setValue(kFiling, QStringLiteral("PDF"), encodeValue(m_plan.pdf));
    record.setValue(kFiling, QStringLiteral("REGISTRE"), encodeValue(m_plan.ledgerValue));
    record.setValue(kFiling, QStringLiteral("FICHIERS"), QString::number(m_plan.targets.size()));
    for (qsizetype i = 0; i < m_plan.targets.size(); ++i) {
        const FilingTarget &t = m_plan.targets[i];
        const QString section = QStringLiteral("FICHIER %1").arg(i + 1);
        record.setValue(section, QStringLiteral("CIBLE"), encodeValue(t.target));
        record.setValue(section, QStringLiteral("TEMPORAIRE"), encodeValue(t.staged));
        record.setValue(section, QStringLiteral("REMPLACER"), t.replace ? QStringLiteral("1") : QStringLiteral("0"));
    }
    writeFileAtomic(intentRecordFile(), record.bytes());
}

void FilingTransaction::prepare()
{
    // The record is on disk before any staged file, so a recovery can find and remove every staged
    // file even when prepare is killed part-way.
    writeRecord(kPreparing);
    for (const FilingTarget &t : m_plan.targets) {
        try {
            if (t.copyOf.isEmpty())
                stageBytes(t.target, t.bytes);
            else
                stageCopy(t.target, t.copyOf);
        } catch (const VelmoraError &e) {
            // rollback also deletes the record. The error then carries the target's own text ahead
            // of the disk's reason.
            rollback();
            throw VelmoraError(t.failureText + e.message());
        }
    }
}

void FilingTransaction::commit()
{
    // Only the state changes; the staged list stays as prepare wrote it.
    writeRecord(kCommitted);
}

void FilingTransaction::rollback()
{
    for (const FilingTarget &t : m_plan.targets)
        removeStaged(t.staged);
    removeFileChecked(intentRecordFile());
}

void FilingTransaction::publish()
{
    // Targets are published before the ledger entry and the record removal, so a failure here
    // leaves the VALIDE record for the next recovery to finish.
    for (const FilingTarget &t : m_plan.targets)
        publishOne({t.target, t.staged, t.replace});
    recordFiled(m_plan.fingerprint, m_plan.ledgerValue);
    // Removing the record last is what marks the filing finished; until then a restart resumes it.
    if (!removeFileChecked(intentRecordFile()))
        throw VelmoraError(QStringLiteral("Impossible de supprimer le fichier %1").arg(shown(intentRecordFile())));
}

std::optional<RecoveryReport> recoverInterruptedFiling(Shell &shell)
{
    const QString file = intentRecordFile();
    // No record file means no interrupted filing, which is reported as nullopt.
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    const Record record = readRecord(IniText::load(file));
    const QString letter = QStringLiteral("« %1 »").arg(shown(record.document));

    // The letter is still in the working folder when the filing stopped before it left: nothing
    // of it reached its targets, and it is undone.
    bool letterStayed = record.state != kCommitted;
    // Even a committed record is undone when the letter is still present with the same
    // fingerprint, since it never left the working folder. A letter that cannot be read is handled
    // the same way.
    if (!letterStayed && QFileInfo(record.document).isFile()) {
        try {
            letterStayed = letterFingerprint(record.document) == record.fingerprint;
        } catch (const VelmoraError &) {
            letterStayed = true;
        }
    }
    RecoveryReport report;
    if (letterStayed) {
        for (const StagedFile &f : record.files)
            removeStaged(f.staged);
        // pending reports that the record itself could not be deleted.
        report.pending = !removeFileChecked(file);
        report.text = QStringLiteral("Un classement interrompu a été annulé : le document %1 est resté dans le "
                                     "dossier de travail.")
                          .arg(letter);
        return report;
    }

    try {
        for (const StagedFile &f : record.files) {
            if (!QFileInfo::exists(f.staged))
                continue; // already in place
            if (!f.replace && QFileInfo::exists(f.target) && sameFile(f.staged, f.target))
                removeStaged(f.staged); // put in place by a link whose staged name was not removed yet
            else
                publishOne(f);
        }
        if (!record.pdf.isEmpty() && QFileInfo(record.pdf).isFile())
            Fichier_Corbeille(shell, record.pdf);
        // A fingerprint that fails isFingerprint, such as one from a damaged or hand-edited
        // record, is not written to the ledger.
        if (isFingerprint(record.fingerprint))
            recordFiled(record.fingerprint, record.ledgerValue);
        if (!removeFileChecked(file))
            throw VelmoraError(QStringLiteral("Impossible de supprimer le fichier %1").arg(shown(file)));
    } catch (const VelmoraError &e) {
        // The record is kept and pending is set, so the filing is tried again on a later recovery.
        report.pending = true;
        report.text = QStringLiteral("Le classement interrompu du document %1 n'a pas pu être terminé :\r\n\r\n%2\r\n\r\n"
                                     "Aucun document ne sera classé tant qu'il ne l'est pas.")
                          .arg(letter, e.message());
        return report;
    }
    // completed is set only after every staged file, the PDF, the ledger and the record removal
    // have gone through.
    report.completed = true;
    report.text = QStringLiteral("Le classement interrompu du document %1 a été terminé.").arg(letter);
    return report;
}

} // namespace velmora
