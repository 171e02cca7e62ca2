#include "recognition/rulefield.h"

#include <array>

namespace velmora {

namespace {

struct RuleDefinition
{
    const char16_t *name;
    const char16_t *caption;
    const char16_t *factory;
    const char16_t *placeholder;
};

// The factory values are kept as they always were but for the capitals rule: "['']" is one
// apostrophe written twice, and the separator class of the date holds the digit 1.
constexpr std::array<RuleDefinition, 7> kRules = {{
    {u"EDIT_REGEXCIV", u"Règle d'Isolement de la Civilité  :", u"[ \\n]<CIVILITE>[ :]", u"<CIVILITE>"},
    {u"EDIT_REGEXNomDEB", u"Partie Gauche du NOM cliqué :", u"(\\b[A-Z]{2,3}[ -._])?(\\b\\w*['']?\\w*$)", u""},
    {u"EDIT_REGEXNomFIN", u"Partie Droite du NOM cliqué :", u"\\w*['']?\\w*\\b\\s?", u""},
    // A surname in capitals: accented capitals, hyphens, apostrophes and the usual particles
    // («THÉPAUT», «ROBERT-THOMAS», «N'GUYEN», «LE ROUX», «DE LA FONTAINE», «MAC GREGOR»).
    {u"EDIT_REGEXMAJ", u"Mot tout en majuscules :",
     u"(?<![\\p{L}\\d'\\x{2019}])"
     u"(?:(?:DE LA|DE|DU|DES|DA|DOS|DI|DEL|LE|LA|LES|VAN DER|VAN DEN|VAN|VON|DER|TER|MAC|MC|EL|AL|BEN|SAINT|SAINTE) )*"
     u"(?:[DLNO]['\\x{2019}])?[A-Z\\x{C0}-\\x{D6}\\x{D8}-\\x{DE}\\x{152}\\x{178}]{3,}"
     u"(?:[-'\\x{2019}][A-Z\\x{C0}-\\x{D6}\\x{D8}-\\x{DE}\\x{152}\\x{178}]{2,})*"
     u"(?![\\p{L}\\d'\\x{2019}])",
     u""},
    {u"EDIT_REGEXPrenom", u"Règle d'Isolement du prénom cherché :", u"\\s<PRENOM>[\\s,\\n]", u"<PRENOM>"},
    {u"EDIT_REGEXDATE", u"Date format standard :",
     u"([0-2]?[0-9]|3[0-1])[/. 1-](0?[1-9]|1[0-2])[/. 1-]([1-2]\\d{3})", u""},
    {u"EDIT_REGEXVille", u"Ville ou autre repère de date :", u"\\b<VILLE>\\W", u"<VILLE>"},
}};

} // namespace

const QStringList &RuleField::ruleNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const RuleDefinition &rule : kRules)
            out.append(QString::fromUtf16(rule.name));
        return out;
    }();
    return names;
}

RuleField::RuleField(const QString &name, QObject *parent) : TextField(name, parent)
{
    for (const RuleDefinition &rule : kRules) {
        if (name == QStringView(rule.name)) {
            m_caption = QString::fromUtf16(rule.caption);
            m_factory = QString::fromUtf16(rule.factory);
            m_placeholder = QString::fromUtf16(rule.placeholder);
            break;
        }
    }
    m_hint = m_factory;
    setText(m_factory);
}

} // namespace velmora
