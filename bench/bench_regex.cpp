// Velmora — cost of a match with the pattern cache (compiled and JIT-compiled once) and without
// (compiled at each use, as every attempt did in the original).
#include "support/regex.h"

#include <benchmark/benchmark.h>

using velmora::Regex;

namespace {

const QString kSubject = QStringLiteral(
    "Centre Hospitalier\r\nService de cardiologie\r\n\r\nCompte rendu de consultation du 23/09/2020\r\n\r\n"
    "Concerne : Madame DUPONT Marie, née le 12/05/1980\r\n\r\nCher confrère,\r\n");

void matchBirthLine(benchmark::State &state)
{
    Regex::setCacheEnabled(state.range(0) != 0);
    for (auto _ : state) {
        const auto m = Regex(QStringLiteral("(?<civ>madame|monsieur)\\s+(?<nom>[A-Z][A-Z' -]+)\\s+(?<prenom>[A-Z][a-z]+)"),
                             Regex::Case::Insensitive)
                           .match(kSubject);
        benchmark::DoNotOptimize(m.hasMatch());
    }
    Regex::setCacheEnabled(true);
}

} // namespace

BENCHMARK(matchBirthLine)->Arg(1)->Arg(0)->ArgNames({"cache"});
BENCHMARK_MAIN();
