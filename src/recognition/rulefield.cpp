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

// The factory values are kept as they always were: "['']" is one apostrophe written twice, and the
// separator class of the date holds the digit 1.
constexpr std::array<RuleDefinition, 7> kRules = {{
    {u"EDIT_REGEXCIV", u"Règle d'Isolement de la Civilité  :", u"[ \\n]<CIVILITE>[ :]", u"<CIVILITE>"},
    {u"EDIT_REGEXNomDEB", u"Partie Gauche du NOM cliqué :", u"(\\b[A-Z]{2,3}[ -._])?(\\b\\w*['']?\\w*$)", u""},
    {u"EDIT_REGEXNomFIN", u"Partie Droite du NOM cliqué :", u"\\w*['']?\\w*\\b\\s?", u""},
    {u"EDIT_REGEXMAJ", u"Mot tout en majuscules :", u"\\b([A-Z]{2,3}[ -._])?([A-Z][A-Z]{2,})([' ]H)?\\b", u""},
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
