/*
 * Checks entries before they join a recognition list by rebuilding the patterns the recognition
 * would build from them and compiling each case-insensitively. patternsOfEntry chooses the
 * patterns by which of the form's lists it gets, firstInvalidEntry stops at the first one that
 * fails, and acceptEntries turns that failure into the warning. A list that patternsOfEntry does
 * not recognise gives no pattern, so its entries are always accepted.
 */
#include "maintenance/entry_check.h"

#include "form/unit1.h"
#include "recognition/hprim_fonctions.h"
#include "support/errors.h"
#include "support/regex.h"
#include "support/tk32_dialogs.h"

namespace velmora {

namespace {

std::optional<QString> compileError(const QString &pattern)
{
    // The VelmoraError caught while building the Regex carries the compiler's message; nullopt
    // means the pattern compiled.
    try {
        Regex(pattern, Regex::Case::Insensitive);
    } catch (const VelmoraError &e) {
        return e.message();
    }
    return std::nullopt;
}

// The title search turns the characters a title line often holds literally into "any character".
QString titlePattern(QString entry)
{
    // "Dr (Paris)" becomes "Dr .Paris.".
    for (const QChar c : {u'(', u')', u'*', u'+', u'{', u'}', u'\\'})
        entry.replace(c, u'.');
    return entry;
}

// The rule with the entry in its placeholder. When the rule itself does not compile (a rule
// being edited), no entry could pass: the entry is then judged on its own.
QStringList inRule(const QString &rule, const QString &placeholder, const QString &entry)
{
    QString neutral = rule;
    // "x" in the placeholder tests the rule alone, telling its errors apart from the entry's; when
    // the rule compiles, both the filled rule and the bare entry are checked.
    neutral.replace(placeholder, QStringLiteral("x"));
    if (compileError(neutral))
        return {entry};
    QString pattern = rule;
    pattern.replace(placeholder, entry);
    return {pattern, entry};
}

} // namespace

QStringList patternsOfEntry(TForm1 &form, const Liste &list, const QString &entry)
{
    if (&list == &form.LISTE_TITRES)
        return {titlePattern(entry)};
    if (&list == &form.LISTE_CIVILITES || &list == &form.LISTE_CIV_EXCLUSION) {
        const QString rule = form.EDIT_REGEXCIV.text();
        // Same test for the civility rule; when it fails, the entry is checked in the pattern
        // civilitePattern builds from kPlaceholderCivilite instead.
        if (compileError(civilitePattern(rule, QStringLiteral("x"))))
            return {civilitePattern(kPlaceholderCivilite, entry)};
        return {civilitePattern(rule, entry)};
    }
    if (&list == &form.LISTE_Prenoms)
        return inRule(form.EDIT_REGEXPrenom.text(), kPlaceholderPrenom, entry);
    if (&list == &form.LISTE_Villes) {
        QString town = entry;
        // A town entry may hold the weekday placeholder; the first name in JOURS_SEMAINE is put in
        // its place so the pattern compiles as it does in use.
        town.replace(kPlaceholderJourSem, JOURS_SEMAINE.first());
        return {QStringLiteral("\\b") + town + QStringLiteral("\\W")};
    }
    if (&list == &form.LISTE_NOMS || &list == &form.LISTE_LM_EXCLUSION || &list == &form.LISTE_NomPrenom)
        return {entry};
    return {};
}

std::optional<InvalidEntry> firstInvalidEntry(TForm1 &form, const Liste &list, const QStringList &entries)
{
    for (const QString &entry : entries) {
        for (const QString &pattern : patternsOfEntry(form, list, entry)) {
            if (const std::optional<QString> error = compileError(pattern))
                return InvalidEntry{entry, *error};
        }
    }
    return std::nullopt;
}

bool acceptEntries(TForm1 &form, const Liste &list, const QStringList &entries, const QString &refusal)
{
    const std::optional<InvalidEntry> invalid = firstInvalidEntry(form, list, entries);
    if (!invalid)
        return true;
    form.dialogs().Msg_Avertissement(QStringLiteral("\"%1\" n'est pas une expression régulière valide pour la liste %2."
                                                    "\r\n(%3)\r\n\r\n%4")
                                         .arg(invalid->entry, list.name(), invalid->reason, refusal));
    return false;
}

} // namespace velmora
