// Velmora benchmarks — generated letters and homes: a patient's identity as letters write it, a
// body of as many pages as asked, settings that point at the home's folders.
#pragma once

#include "support/text.h"
#include "support/tk32_ini.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace velmora::bench {

// A surname of its own for each letter number (below 65,536): the identity checks leave a letter
// whose patient was filed before under another birth date, as a homonym would be.
inline QString surname(int i)
{
    static const char *const syllables[] = {"KER", "LO", "MA", "RI", "BER", "NA", "DU", "PON", "GAL", "TAN", "MOR", "VAN",
                                            "LE", "ROU", "SAL", "DE"};
    return QString::fromLatin1(syllables[i % 16]) + QString::fromLatin1(syllables[(i / 16) % 16])
           + QString::fromLatin1(syllables[(i / 256) % 16]) + QString::fromLatin1(syllables[(i / 4096) % 16])
           + QStringLiteral("EC");
}

inline const QStringList &firstNames()
{
    static const QStringList s = {"Marie", "Jean", "Hélène", "Pierre", "Anne", "Louis", "Élodie", "Paul",
                                  "Claire", "Michel", "Sophie", "André", "Julie", "François"};
    return s;
}

// RTF of a plain text: paragraphs at line breaks, Windows-1252 letters as \'xx.
inline QByteArray rtfOf(const QString &text)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    const QByteArray bytes = text::toWindows1252(text);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\par\r\n";
        else if (c == '\\' || c == '{' || c == '}')
            out += QByteArray("\\") + c;
        else if (u >= 0x80)
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out + "}";
}

// Letter number `i`: the patient's identity near the top (every third letter with the birth date
// on the line below, where no strategy finds the civility and the date together), then `pages` pages of about 3,000
// characters of a hospital report: other people named with their civility, exams with their
// dates (one new date per page, as a long record has), results.
inline QString letterText(int i, int pages)
{
    const QString nom = surname(i);
    const QString prenom = firstNames()[i % firstNames().size()];
    const QString civilite = i % 2 ? QStringLiteral("Monsieur") : QStringLiteral("Madame");
    const QString ddn = QStringLiteral("%1/%2/19%3")
                            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                            .arg(40 + i % 60);
    QString t = QStringLiteral("CENTRE HOSPITALIER DE L'EXEMPLE\nService de médecine interne\n\n"
                               "Rennes, le 23/09/2020\n\nCOMPTE RENDU D'HOSPITALISATION\n\n");
    // Two ways of writing the identity: with the birth date on its line, or on the line below.
    if (i % 3 == 1)
        t += civilite + u' ' + nom + u' ' + prenom + QStringLiteral("\nNé(e) le ") + ddn + u'\n';
    else
        t += civilite + u' ' + nom + u' ' + prenom + QStringLiteral(", né(e) le ") + ddn + u'\n';
    t += QStringLiteral("Hospitalisé(e) du 14/09/2020 au 21/09/2020\n\nCher confrère,\n\n");
    for (int page = 0; page < pages; ++page) {
        const QString day = QStringLiteral("%1/%2/20%3")
                                .arg(1 + page % 28, 2, 10, QLatin1Char('0'))
                                .arg(1 + (page / 28) % 12, 2, 10, QLatin1Char('0'))
                                .arg(10 + page / 336, 2, 10, QLatin1Char('0'));
        t += QStringLiteral("Consultation du ") + day
             + QStringLiteral(" : la patiente est revue avec le Docteur Antoine GUÉGUEN et la sage-femme, Madame "
                              "Sophie MORVAN. La tension artérielle est à 135/85 mmHg, le poids stable, l'examen "
                              "clinique sans particularité. Le bilan biologique retrouve une protéinurie à 0,18 g/24 h, "
                              "des plaquettes à 212 000/mm3, des transaminases normales et une uricémie à 290 µmol/l.\n");
        t += QStringLiteral("L'échographie réalisée le même jour montre une croissance harmonieuse au 40e percentile, "
                            "un liquide en quantité normale et des dopplers sans anomalie. Le traitement par "
                            "labétalol 200 mg deux fois par jour est poursuivi avec une bonne efficacité ; les chiffres "
                            "tensionnels se sont stabilisés. Pas de céphalées, pas de troubles visuels ni de barre "
                            "épigastrique. La conduite à tenir est expliquée à la patiente et à son conjoint.\n");
        t += QStringLiteral("Prochain contrôle dans quinze jours avec un bilan biologique complet, une surveillance "
                            "tensionnelle trois fois par semaine par la sage-femme libérale et une consultation au "
                            "centre de diagnostic si une anomalie apparaît. Le compte rendu est adressé au médecin "
                            "traitant et au Docteur Hélène KERVELLA, qui suit la patiente depuis de nombreuses années "
                            "pour une hypertension connue, bien équilibrée jusqu'ici sous traitement.\n\n");
    }
    t += QStringLiteral("Bien confraternellement,\n\nDocteur Nicolas MADEC\n");
    return t;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A home whose settings (of `user`) name its working folder (courrier/) and HPRIM folder (hprim/),
// with `letters` one-page letters in the working folder, every other one with its PDF twin.
inline void writeHome(const QString &home, int letters, const QString &user = QStringLiteral("bench"))
{
    QDir().mkpath(home + QStringLiteral("hprim"));
    QDir().mkpath(home + QStringLiteral("courrier"));
    const QString settings = home + QStringLiteral("velmora@") + user + QStringLiteral(".INI");
    Ini_WriteString(QStringLiteral("FICHIERS"), QStringLiteral("CHEMIN_RTF"), home + QStringLiteral("courrier/"), settings);
    Ini_WriteString(QStringLiteral("FICHIERS"), QStringLiteral("CHEMIN_HPRIM"), home + QStringLiteral("hprim/"), settings);
    for (int i = 0; i < letters; ++i) {
        const QString name = home + QStringLiteral("courrier/2020_09_23 courrier %1").arg(i, 5, 10, QLatin1Char('0'));
        writeFile(name + QStringLiteral(".rtf"), rtfOf(letterText(i, 1)));
        if (i % 2 == 0)
            writeFile(name + QStringLiteral(".pdf"), "%PDF-1.4\n% courrier\n" + QByteArray(20000, ' ') + "\n%%EOF\n");
    }
}

} // namespace velmora::bench
