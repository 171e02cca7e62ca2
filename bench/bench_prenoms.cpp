// Velmora — the first-name search of a loaded document: every pattern of the built-in first-name
// list tried on a three-page letter, with the pattern cache and with each pattern compiled at each
// use.
#include "silent_dialogs.h"
#include "lists/liste.h"
#include "lists/tk32_listes.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/rulefield.h"
#include "support/regex.h"
#include "support/tk32_dialogs.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;

// About 3 pages of 2,900 characters: a hospital discharge letter with its header, the patient's
// identity, the narrative, results and the list of people the copy goes to.
QString threePageLetter()
{
    // The letterhead, the addressee and the patient's identity, with a hyphenated first name and a
    // two-word surname.
    const QString header = QString::fromUtf16(
        u"CENTRE HOSPITALIER DE L'EXEMPLE\r\nService de Gynécologie-Obstétrique\r\n"
        u"14 avenue Yves Le Fur, 29000 Quimper\r\nSecrétariat : 02 98 00 00 00\r\n\r\n"
        u"Quimper, le mardi 22 septembre 2020\r\n\r\nDocteur Claire EXEMPLE\r\n3 rue de la Gare\r\n29100 Douarnenez\r\n\r\n"
        u"COMPTE RENDU D'HOSPITALISATION\r\n\r\n"
        u"Concerne : Madame LE GALL Marie-Claire, née le 12/05/1987, domiciliée à Douarnenez\r\n"
        u"Hospitalisée du 14/09/2020 au 21/09/2020\r\n\r\nCher confrère,\r\n\r\n");
    // Repeated to make up the length. It names several people, so the search has first names to
    // find well inside the text as well as in the header.
    const QString paragraph = QString::fromUtf16(
        u"Votre patiente a été hospitalisée dans le service pour une surveillance de grossesse à 34 semaines "
        u"d'aménorrhée devant une tension artérielle à 150/95 mmHg mesurée par la sage-femme libérale, Madame "
        u"Sophie MORVAN, lors de sa visite à domicile. Elle est accompagnée de son conjoint, Monsieur "
        u"Jean-Pierre LE GALL, et de sa mère, Madame Françoise TANGUY. Les antécédents sont marqués par une "
        u"appendicectomie dans l'enfance et une première grossesse menée à terme en 2016 par voie basse "
        u"(naissance de Louise, 3 250 g). Pas d'allergie connue. Le bilan biologique d'entrée retrouve une "
        u"protéinurie à 0,18 g/24 h, des plaquettes à 212 000/mm3, des transaminases normales et une uricémie "
        u"à 290 µmol/l. L'échographie obstétricale réalisée par le Docteur Antoine GUÉGUEN montre une "
        u"croissance foetale harmonieuse au 40e percentile, un liquide amniotique en quantité normale et des "
        u"dopplers ombilical et cérébral sans anomalie. Un traitement par labétalol 200 mg deux fois par jour "
        u"a été instauré avec une bonne efficacité ; les chiffres tensionnels se sont stabilisés autour de "
        u"135/85 mmHg. Une corticothérapie de maturation pulmonaire a été réalisée par prudence. L'évolution "
        u"clinique a été favorable, sans céphalées, sans troubles visuels ni barre épigastrique.\r\n\r\n");
    const QString footer = QString::fromUtf16(
        u"Conduite à tenir : surveillance tensionnelle trois fois par semaine par la sage-femme, bilan "
        u"biologique hebdomadaire, consultation au CPDPN si anomalie, revoir en consultation avec le "
        u"Docteur Hélène KERVELLA dans 15 jours.\r\n\r\nBien confraternellement,\r\n\r\n"
        u"Docteur Nicolas MADEC, Chef de clinique\r\nCopie : Docteur Claire EXEMPLE ; Madame Anne Laure "
        u"PRIGENT, sage-femme ; Dossier patient\r\n");
    QString letter = header;
    // Paragraphs are added until the text reaches 8,000 characters, so the result passes 8,000 by
    // up to one paragraph, plus the footer. The letter_chars counter reports the real length.
    while (letter.size() < 8'000)
        letter += paragraph;
    return letter + footer;
}

// The built-in first-name list, an empty result list and the factory first-name rule are all set
// up before the timed loop, so only PRENOMS_Collecte is measured.
void prenomsCollecte(benchmark::State &state)
{
    SilentDialogs dialogs;
    Liste prenoms(QStringLiteral("LISTE_Prenoms"));
    prenoms.setEntries(builtinEntries(QStringLiteral("LISTE_PRENOMS.TXT")));
    Liste found(QStringLiteral("LISTBOX_P"));
    const QString rule = RuleField(QStringLiteral("EDIT_REGEXPrenom")).factoryValue();
    const QString letter = threePageLetter();

    // With the cache cleared, the cached run's first iteration compiles every pattern and later
    // iterations reuse them. Arg 0 compiles each pattern at each use.
    Regex::clearCache();
    Regex::setCacheEnabled(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(PRENOMS_Collecte(dialogs, letter, prenoms, found, rule));
    // The cache is switched back on so the next run starts from the default.
    Regex::setCacheEnabled(true);

    // These counters are read after the last iteration, so names_found is the found list's count
    // at that point.
    state.counters["patterns"] = double(prenoms.count());
    state.counters["letter_chars"] = double(letter.size());
    state.counters["names_found"] = double(found.count());
}

} // namespace

// Runs twice: cache=1 first, then cache=0.
BENCHMARK(prenomsCollecte)->Arg(1)->Arg(0)->ArgNames({"cache"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
