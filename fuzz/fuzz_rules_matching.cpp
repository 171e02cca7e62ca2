// Velmora — libFuzzer target for the rules file and the searches it drives: a rules file of any
// bytes is read into the seven rules, which then search a letter of any text with lists of any
// entries. Nothing may crash, hang or trip a sanitizer; a rule that is not a valid pattern, or
// that hits the match limits, fails with a report (VelmoraError), as for the user.
#include "lists/liste.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/rulefield.h"
#include "recognition/rulesfile.h"
#include "support/errors.h"
#include "support/tk32_dialogs.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QList>

#include <cstdint>
#include <memory>

using namespace velmora;

namespace {

// Nobody to ask: every window gets the cancel answer.
class SilentDialogs : public Dialogs
{
protected:
    ReportChoice showErrorReport(const QString &) override { return ReportChoice::Ignorer; }
    bool showMessage(const QString &, MsgKind, Buttons) override { return false; }
    void showPlainMessage(const QString &, const QString &) override {}
    bool showInputBox(const QString &, const QString &, QString &) override { return false; }
    bool showInputWindow(const QString &, const QString &, QString &) override { return false; }
    bool showConfirmWindow(const QString &, const QString &) override { return false; }
    void showBalloon(const QString &, const QString &, MsgKind, int) override {}
    QString showOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showFolderChooser(const QString &, const QString &) override { return {}; }
};

QString rulesFile()
{
    static const QString path = QDir::tempPath() + QStringLiteral("/velmora-fuzz-rules-%1.INI").arg(qint64(::getpid()));
    return path;
}

QStringList entries(FuzzedDataProvider &input)
{
    QStringList out;
    const int count = input.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < count; ++i)
        out.append(QString::fromUtf8(input.ConsumeRandomLengthString(24)));
    return out;
}

template <typename F>
void reported(F search)
{
    try {
        search();
    } catch (const VelmoraError &) {
        // A rule that cannot be compiled or matched is reported to the user: not a finding.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string rules = input.ConsumeRandomLengthString(400);
    {
        QFile file(rulesFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write("[REGLES]\r\n");
        file.write(rules.data(), qint64(rules.size()));
    }
    std::vector<std::unique_ptr<RuleField>> fields;
    QMap<QString, QString> rule;
    for (const QString &name : RuleField::ruleNames()) {
        fields.push_back(std::make_unique<RuleField>(name));
        readRule(*fields.back(), rulesFile());
        rule.insert(name, fields.back()->text());
    }

    Liste prenoms(QStringLiteral("LISTE_Prenoms"));
    prenoms.setEntries(entries(input));
    Liste villes(QStringLiteral("LISTE_Villes"));
    villes.setEntries(entries(input));
    Liste civilites(QStringLiteral("LISTE_CIVILITES"));
    civilites.setEntries(entries(input));
    const QString text = QString::fromUtf8(input.ConsumeRemainingBytesAsString());

    SilentDialogs dialogs;
    Liste found(QStringLiteral("LISTBOX_P"));
    Liste foundCiv(QStringLiteral("ListBox_CIV"));
    Liste known(QStringLiteral("ListBox_NOCIV"));
    reported([&] { PRENOMS_Collecte(dialogs, text, prenoms, found, rule.value(QStringLiteral("EDIT_REGEXPrenom"))); });
    reported([&] { VILLES_Collecte(text, villes, found); });
    reported([&] {
        CIVILITES_Collecte(text, civilites, foundCiv, known, rule.value(QStringLiteral("EDIT_REGEXCIV")),
                           [](const QString &, const QString &) {});
    });
    for (const QString &name : RuleField::ruleNames()) {
        QString match;
        reported([&] { REGEX_Premier(text, rule.value(name), match); });
        reported([&] { REGEX_Cherche(text, rule.value(name), match); });
    }
    return 0;
}
