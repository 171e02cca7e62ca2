#include "extraction/lignemagique.h"

#include "extraction/analyse.h"
#include "extraction/magic_context.h"
#include "form/unit1.h"
#include "lists/tk32_listes.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/tk32_dates.h"
#include "support/clock.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_rtf.h"

#include <QDate>
#include <QHash>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace velmora {

namespace {

const QString kNl = QStringLiteral("\r\n");

QString withEscapedDots(const QString &s)
{
    QString out = s;
    out.replace(u'.', QStringLiteral("\\."));
    return out;
}

int indexOf(const Liste &list, const QString &entry)
{
    return int(list.entries().indexOf(entry));
}

QString flag(bool found)
{
    return found ? QStringLiteral("-1") : QStringLiteral("0");
}

// What a walk through a list's entries found: the last entry and pattern tried, the last text
// matched (a match may still be refused), and whether an entry succeeded.
struct EntryWalk
{
    bool found = false;
    QString entry;
    QString pattern;
    QString matched;
};

// What a strategy that reads the whole text did: its outcome and every effect it had, in order.
// Until the text changes, running it again would do exactly the same, so the next lines replay it.
struct Outcome
{
    bool found = false;
    std::vector<std::pair<Liste *, int>> currents; // entries made current, in order
    std::optional<std::pair<qsizetype, qsizetype>> selection; // start, length
    QStringList reports;
    std::optional<std::array<QString, 4>> trace;
};

class Search : public MagicContext
{
public:
    using MagicContext::MagicContext;

    // The strategies that read the whole text, by their place in the chain.
    enum Wide { CivDat, PreDat, CivMaj, PreMaj, PreDateFloor, Civ, WideCount };

    // Runs a whole-text strategy once per text and replays its effects on the next lines.
    bool wide(Wide which, bool (Search::*strategy)())
    {
        forgetOtherText();
        std::optional<Outcome> &kept = m_outcomes[which];
        if (kept) {
            replay(*kept);
            return kept->found;
        }
        Outcome outcome;
        m_recording = &outcome;
        outcome.found = (this->*strategy)();
        m_recording = nullptr;
        kept = std::move(outcome);
        return kept->found;
    }

    // One attempt: compile and match; a pattern that fails is reported with the strategy's text
    // and counts as no match.
    std::optional<RegexMatch> attempt(const QString &pattern, const QString &subject, bool caseless,
                                      const std::function<QString(const QString &message)> &reportText)
    {
        try {
            RegexMatch m = Regex(pattern, caseless ? Regex::Case::Insensitive : Regex::Case::Sensitive).match(subject);
            if (m.hasMatch())
                return m;
            return std::nullopt;
        } catch (const VelmoraError &e) {
            report(reportText(e.message()));
            return std::nullopt;
        }
    }

    void report(const QString &text)
    {
        if (m_recording)
            m_recording->reports.append(text);
        f.dialogs().Erreur_Rapport(text);
    }

    void setCurrent(Liste &list, const QString &entry)
    {
        const int index = indexOf(list, entry);
        if (m_recording)
            m_recording->currents.emplace_back(&list, index);
        list.setCurrentIndex(index);
    }

    // Selects the line of a find; the place of each text found is kept for the rest of the text's
    // life, so that a line chosen again and again is not searched for from the start each time.
    void selectFind(const QString &matched)
    {
        Document &view = f.JvRichEdit1;
        forgetOtherText();
        auto it = m_finds.constFind(matched);
        if (it == m_finds.constEnd())
            it = m_finds.insert(matched, matched.isEmpty() ? -1 : view.find(matched, 0, Document::NoOptions));
        if (selectFindLineAt(view, matched, it.value()))
            selected();
    }

    void selectLine(qsizetype line)
    {
        Document &view = f.JvRichEdit1;
        view.setCaret(view.lineStart(line));
        RTF_SelectLigne(view);
        selected();
    }

    void strategyTrace(const QString &l1, const QString &l2 = {}, const QString &l3 = {}, const QString &l4 = {})
    {
        if (m_recording)
            m_recording->trace = std::array<QString, 4>{l1, l2, l3, l4};
        trace(l1, l2, l3, l4);
    }

    // A line trace: the time, then "[index]:" and the line, without a colon between.
    void traceLine(qsizetype index, const QString &line) const
    {
        if (debug)
            f.debug.Debug_Trace(debugTime(f) + QStringLiteral("[%1]:").arg(index) + line);
    }

    // The shape of most strategies: for each entry of `list` in order, its patterns are matched in
    // turn in the whole text, letter case ignored, until one matches. A match that `accept`
    // refuses lets the walk go on with the next entry; the first accepted one is the strategy's
    // success: its entry becomes current in the list and its find is selected. A pattern that does
    // not compile is reported with `report(entry, index of the pattern, pattern, message)` and
    // counts as no match.
    EntryWalk walk(Liste &list, const std::function<QStringList(const QString &entry)> &patternsOf,
                   const std::function<QString(const QString &, int, const QString &, const QString &)> &reportOf,
                   const std::function<bool(const RegexMatch &)> &accept = {})
    {
        EntryWalk w;
        for (const QString &entry : list.entries()) {
            w.entry = entry;
            std::optional<RegexMatch> m;
            const QStringList patterns = patternsOf(entry);
            for (int i = 0; i < patterns.size() && !m; ++i) {
                w.pattern = patterns[i];
                m = attempt(patterns[i], T(), true,
                            [&](const QString &msg) { return reportOf(entry, i, patterns[i], msg); });
            }
            if (!m)
                continue;
            w.matched = m->captured();
            if (accept && !accept(*m))
                continue;
            setCurrent(list, entry);
            selectFind(w.matched);
            w.found = true;
            break;
        }
        return w;
    }

    // The first civility of ListBox_CIV that occurs in L, letter case significant.
    QString firstCivilityIn(const QString &L) const
    {
        for (const QString &c : f.ListBox_CIV.entries()) {
            if (!c.isEmpty() && L.contains(c))
                return c;
        }
        return {};
    }

    // Civility, first name and (withDate) a date on the line L itself.
    bool civilityFirstNameOnLine(const QString &L, bool withDate)
    {
        if (f.ListBox_CIV.isEmpty() || f.LISTBOX_P.isEmpty())
            return false;
        const QString c = firstCivilityIn(L);
        if (c.isEmpty())
            return false;
        for (const QString &p : f.LISTBOX_P.entries()) {
            const QString pattern = withDate ? QStringLiteral("%1(.*)%2(.*)%3").arg(c, p, D())
                                             : QStringLiteral("%1(.*)%2").arg(c, p);
            const auto m = attempt(pattern, L, true, [&](const QString &msg) {
                return (withDate ? QStringLiteral("6174") : QStringLiteral("6257")) + kNl + QStringLiteral("Tregex.Match")
                       + kNl + pattern + msg;
            });
            if (!m)
                continue;
            setCurrent(f.ListBox_CIV, c);
            setCurrent(f.LISTBOX_P, p);
            f.Magic.line = L;
            selectFind(L);
            if (withDate) {
                QString ddn;
                try {
                    ddn = Regex(D()).match(m->captured()).captured();
                } catch (const VelmoraError &) {
                    // The same rule just matched inside the pattern: it compiles.
                }
                f.DDN.setText(ddn);
            }
            f.COMBO_PRENOM.setText(p);
            return true;
        }
        return false;
    }

    bool RTF_LM_CIV_PRE_DAT(const QString &L) { return civilityFirstNameOnLine(L, true); }
    bool RTF_LM_CIV_PRE(const QString &L) { return civilityFirstNameOnLine(L, false); }

    // A date 12 mean months or less from now is the letter's own date, not a birth date.
    bool isRecentDate(const QString &datePart) const
    {
        QString d = datePart;
        if (!DATE_Separateur(d, QStringLiteral("/")))
            return false;
        QDate date = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid()) {
            // A two-digit year takes the century that brings it within 50 years of today.
            const QDate shortYear = QDate::fromString(d, QStringLiteral("dd/MM/yy"));
            if (shortYear.isValid()) {
                const int thisYear = f.clock().today().year();
                int year = (thisYear / 100) * 100 + shortYear.year() % 100;
                if (year > thisYear + 50)
                    year -= 100;
                else if (year < thisYear - 50)
                    year += 100;
                date = QDate(year, shortYear.month(), shortYear.day());
            }
        }
        // A date that is no calendar date («31/02/1990») cannot be the letter's date either; it
        // is not allowed to end the whole search.
        if (!date.isValid())
            return false;
        const qint64 ms = std::abs(f.clock().now().msecsTo(QDateTime(date, QTime(0, 0))));
        return ms / 2629800000LL <= 12;
    }

    bool RTF_LM_CIV_DAT()
    {
        if (f.ListBox_CIV.isEmpty())
            return false;
        const EntryWalk w = walk(
            f.ListBox_CIV,
            [&](const QString &c) { return QStringList{QStringLiteral("(%1)(.+)(%2)").arg(R(withEscapedDots(c)), D())}; },
            [](const QString &, int, const QString &pattern, const QString &msg) {
                return msg + kNl + QStringLiteral("UNIT1 : 4971") + kNl + QStringLiteral("MODELE=") + pattern;
            },
            [&](const RegexMatch &m) {
                // The greedy "(.+)" takes the first digit of a two-digit day away from group 3, so
                // the date is read again whole from the end of the find.
                QString datePart = m.captured(3);
                try {
                    const QList<RegexMatch> dates = Regex(D()).matchAll(m.captured(2) + m.captured(3));
                    if (!dates.isEmpty())
                        datePart = dates.last().captured();
                } catch (const VelmoraError &) {
                    // D compiled inside the pattern that just matched.
                }
                return !isRecentDate(datePart);
            });
        strategyTrace(QStringLiteral("CIV + DAT = ") + flag(w.found), w.matched);
        return w.found;
    }

    bool RTF_LM_PRE_DAT()
    {
        const EntryWalk w = walk(
            f.LISTBOX_P, [&](const QString &p) { return QStringList{QStringLiteral("(.*)%1\\b(.+)(%2|ANS)").arg(P(p), D())}; },
            [&](const QString &p, int, const QString &pattern, const QString &msg) {
                return msg + kNl + QStringLiteral("UNIT1 : 6729") + kNl + kNl + QStringLiteral("MODELE=") + pattern + kNl
                       + kNl + QStringLiteral("PRENOM = ") + P(p) + kNl + kNl
                       + QStringLiteral("REGEX DATE = ") + D();
            });
        strategyTrace(QStringLiteral("PRE + DAT = ") + flag(w.found), w.matched, w.entry.isNull() ? QString() : P(w.entry));
        return w.found;
    }

    bool RTF_LM_CIV_MAJ()
    {
        if (f.ListBox_CIV.isEmpty())
            return false;
        const EntryWalk w = walk(
            f.ListBox_CIV, [&](const QString &c) { return QStringList{QStringLiteral("%1(.+)%2").arg(R(withEscapedDots(c)), M())}; },
            [](const QString &, int, const QString &pattern, const QString &msg) {
                return QStringLiteral("4844") + kNl + QStringLiteral("function RTF_LM_CIV_MAJ: Boolean;") + kNl + msg + kNl
                       + QStringLiteral("MODELE = ") + pattern;
            });
        strategyTrace(QStringLiteral("CIV MAJ=") + flag(w.found), R(withEscapedDots(w.entry)), w.matched, w.pattern);
        return w.found;
    }

    bool RTF_LM_PRE_MAJ()
    {
        if (f.LISTBOX_P.isEmpty())
            return false;
        const EntryWalk w = walk(
            f.LISTBOX_P,
            [&](const QString &p) {
                const QString first = P(withEscapedDots(p));
                return QStringList{QStringLiteral("%1(.+)%2").arg(first, M()), QStringLiteral("%1(.+)%2").arg(M(), first)};
            },
            [](const QString &, int index, const QString &pattern, const QString &msg) {
                return (index == 0 ? QStringLiteral("6350") : QStringLiteral("6360")) + kNl
                       + QStringLiteral("function RTF_LM_PRE_MAJ: Boolean;") + kNl + msg + kNl
                       + QStringLiteral("MODELE = ") + pattern;
            });
        strategyTrace(QStringLiteral("PRE MAJ=") + flag(w.found), P(withEscapedDots(w.entry)), w.matched, w.pattern);
        return w.found;
    }

    bool RTF_LM_PRE_DateFloor()
    {
        if (f.LISTBOX_P.isEmpty())
            return false;
        bool found = false;
        const auto reportText = [](const QString &msg) { return QStringLiteral("UNIT1 : 4778") + kNl + msg; };
        const qsizetype count = f.JvRichEdit1.lineCount();
        for (qsizetype i = 0; i < count && !found; ++i) {
            const QString line = f.JvRichEdit1.line(i);
            for (const QString &p : f.LISTBOX_P.entries()) {
                if (!attempt(P(p), line, true, reportText))
                    continue;
                setCurrent(f.LISTBOX_P, p);
                if (i + 1 < count && attempt(D(), f.JvRichEdit1.line(i + 1), false, reportText)) {
                    selectLine(i);
                    found = true;
                    break;
                }
            }
        }
        strategyTrace(QStringLiteral("PRENOM + DateFloor = ") + flag(found));
        return found;
    }

    bool RTF_LM_CIV()
    {
        if (f.ListBox_CIV.isEmpty())
            return false;
        const EntryWalk w = walk(
            f.ListBox_CIV, [](const QString &c) { return QStringList{c}; },
            [](const QString &, int, const QString &pattern, const QString &msg) {
                return msg + kNl + QStringLiteral("UNIT1 : 5086") + kNl + QStringLiteral("MODELE=") + pattern;
            });
        strategyTrace(QStringLiteral("CIV = ") + flag(w.found), w.entry);
        return w.found;
    }

    // The part of the line from an excluded civility on is taken out of the document.
    void excludeCivility(const QString &line)
    {
        const QString upperLine = text::upperAZ(line);
        for (const QString &entry : f.LISTE_CIV_EXCLUSION.entries()) {
            if (entry.isEmpty())
                continue;
            const qsizetype at = upperLine.indexOf(text::upperAZ(entry) + u' ');
            if (at < 0)
                continue;
            if (!f.check_ShowExclusions.isChecked()) {
                f.JvRichEdit1.replaceAll(line.mid(at), QStringLiteral("~§~"), Document::WholeWord);
                f.NOT_MAGIC.append(line);
            }
            return;
        }
    }

    void excludePhrases()
    {
        for (const QString &entry : f.LISTE_LM_EXCLUSION.entries()) {
            const auto m = attempt(entry, T(), true, [&](const QString &msg) {
                return msg + kNl + QStringLiteral("UNIT1 : 5160") + kNl + entry;
            });
            if (!m || f.check_ShowExclusions.isChecked())
                continue;
            const QString matched = m->captured();
            if (matched.isEmpty())
                continue;
            f.JvRichEdit1.replaceAll(matched, QStringLiteral("~¤~"), Document::WholeWord);
            f.NOT_MAGIC.append(matched);
        }
    }

private:
    void selected()
    {
        if (m_recording)
            m_recording->selection.emplace(f.JvRichEdit1.selectionStart(), f.JvRichEdit1.selectionLength());
    }

    void replay(const Outcome &outcome)
    {
        for (const QString &text : outcome.reports)
            f.dialogs().Erreur_Rapport(text);
        for (const auto &[list, index] : outcome.currents)
            list->setCurrentIndex(index);
        if (outcome.selection) {
            Document &view = f.JvRichEdit1;
            view.select(outcome.selection->first, outcome.selection->second);
            view.requestCaretVisible();
        }
        if (outcome.trace)
            trace((*outcome.trace)[0], (*outcome.trace)[1], (*outcome.trace)[2], (*outcome.trace)[3]);
    }

    // What was worked out from another text is of no use on this one.
    void forgetOtherText()
    {
        const quint64 revision = f.JvRichEdit1.revision();
        if (revision == m_revision)
            return;
        m_revision = revision;
        for (auto &outcome : m_outcomes)
            outcome.reset();
        m_finds.clear();
    }

    quint64 m_revision = 0;
    std::array<std::optional<Outcome>, WideCount> m_outcomes;
    QHash<QString, qsizetype> m_finds;
    Outcome *m_recording = nullptr;
};

} // namespace

QStringList splitWords(const QString &lineIn)
{
    QString line = lineIn;
    line.remove(u',');
    QStringList words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i].unicode() <= 0x20) {
            ++i;
            continue;
        }
        QString word;
        if (line[i] == u'"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == u'"') {
                    if (i + 1 < line.size() && line[i + 1] == u'"') {
                        word += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                word += line[i++];
            }
        } else {
            while (i < line.size() && line[i].unicode() > 0x20)
                word += line[i++];
        }
        words.append(word);
    }
    return words;
}

void LigneMagic_CHERCHE(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    Search search(form);
    // 1.
    form.btn_SAVE_Bold.setValue(true);
    form.btn_SAVE.setText(QStringLiteral("Cherche ligne magique ..."));
    // 2.
    if (const auto failure = guarded([&] {
            form.MAGIC_LINE.clear();
            view.setCaret(0);
            for (Liste *list : {&form.ListBox_CIV, &form.LISTBOX_P, &form.ListBox_V, &form.LISTBOX_DDN, &form.ListBox_DATE})
                list->setCurrentIndex(-1);
            form.Identite = TPatient();
            try {
                search.excludePhrases();
            } catch (const VelmoraError &e) {
                form.dialogs().Erreur_Rapport(QStringLiteral("4806\r\n\t// *** LIGNE MAGIQUE CHERCHE\r\n") + e.message());
            }
        })) {
        form.dialogs().Erreur_Rapport(QStringLiteral("UNIT1:6141 - MagigLigne Cherche\r\n\r\n") + *failure);
    }
    // 3.
    if (search.debug) {
        form.debug.Debug_Clear();
        search.trace(QString(40, u'*'), QStringLiteral("=> LIGNE MAGIQUE=CHERCHE :"));
    }
    // 4. Every line runs the chain; the magic line is the selection of the last success.
    for (qsizetype i = 0; i < view.lineCount(); ++i) {
        const QString L = view.line(i);
        search.traceLine(i, L);
        if (L.size() < 6)
            continue;
        search.excludeCivility(L);
        // What the exclusion took out of the line («fils de Mme …») is nobody's identity line:
        // the line-wise strategies see what is left of it.
        const QString kept = view.line(i);
        // The strategies that read the whole text give the same outcome on every line until the
        // text changes: each runs once per text, and the next lines replay what it did.
        if (search.RTF_LM_CIV_PRE_DAT(kept) || search.RTF_LM_CIV_PRE(kept)
            || search.wide(Search::CivDat, &Search::RTF_LM_CIV_DAT) || search.wide(Search::PreDat, &Search::RTF_LM_PRE_DAT)
            || search.wide(Search::CivMaj, &Search::RTF_LM_CIV_MAJ) || search.wide(Search::PreMaj, &Search::RTF_LM_PRE_MAJ)
            || search.wide(Search::PreDateFloor, &Search::RTF_LM_PRE_DateFloor) || search.wide(Search::Civ, &Search::RTF_LM_CIV)) {
            continue;
        }
    }
    // 5.
    form.Magic.Row = int(RTF_LigneCaret(view));
    form.StatusBar1_Panel2.setText(QStringLiteral(" %1/%2 ")
                                       .arg(form.Magic.Row, 2, 10, QLatin1Char('0'))
                                       .arg(std::max<qsizetype>(0, view.lineCount() - 1), 2, 10, QLatin1Char('0')));
    // 6.
    form.Magic.line = view.selectedText();
    // 7.
    if (form.chk_CIVBOL.isChecked() && view.hasSelection())
        view.replaceSelection(form.Magic.line);
    // 8.
    form.Magic.ceil = form.Magic.Row > 0 ? view.line(form.Magic.Row - 1) : QString();
    form.Magic.floor = view.line(form.Magic.Row + 1);
    // 9.
    search.trace(QStringLiteral("LIGNE MAGIQUE :") + form.Magic.line);
    // 10.
    LigneMagic_SPLIT(form);
    LigneMagic_STYLE(form);
    form.StatusBar1_Panel3.setText(form.Magic.line);
}

void LigneMagic_SPLIT(TForm1 &form)
{
    if (form.Magic.line.isEmpty())
        return;
    form.MAGIC_LINE.setEntries(splitWords(form.Magic.line));
    form.MAGIC_CEIL.setEntries(splitWords(form.Magic.ceil));
    form.MAGIC_FLOOR.setEntries(splitWords(form.Magic.floor));
}

void LigneMagic_STYLE(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    // One highlighted line at a time.
    view.clearHighlights();
    if (form.Magic.line.isEmpty())
        return;
    const qsizetype at = view.find(form.Magic.line, 0, Document::NoOptions);
    if (at < 0)
        return;
    view.select(at, form.Magic.line.size());
    view.highlightSelection(form.highlightFormat());
    view.setCaret(at);
}

void LigneMagique_RTF(TForm1 &form)
{
    Document &view = form.JvRichEdit1;
    form.Magic.line = view.hasSelection() ? view.selectedText() : RTF_LigneCourante(view, -1);
    LigneMagic_STYLE(form);
    LigneMagic_SPLIT(form);
    LigneMAGIC_Analyse(form);
}

void ExlureLignemagique(TForm1 &form)
{
    if (const auto failure = guarded([&] {
            QString value = text::trim(form.JvRichEdit1.selectedText());
            if (form.dialogs().Saisie_Simple(QStringLiteral("Ajouter une ligne à exclure de la Ligne Magique"),
                                             QStringLiteral("Exclure"), value)) {
                AddToListe(form.dialogs(), form.LISTE_LM_EXCLUSION, value, false);
            }
        })) {
        form.dialogs().Erreur_Rapport(
            QStringLiteral("1692 procedure TForm1.ExlureLignemagique1Click(Sender: TObject);\r\n") + *failure);
    }
}

void registerLigneMagiqueActions(TForm1 &form)
{
    form.addAction(QStringLiteral("LigneMagic_CHERCHE"), LigneMagic_CHERCHE);
    form.addAction(QStringLiteral("LigneMagic_SPLIT"), LigneMagic_SPLIT);
    form.addAction(QStringLiteral("LigneMagic_STYLE"), LigneMagic_STYLE);
    form.addAction(QStringLiteral("LigneMagique_RTF"), LigneMagique_RTF);
    form.addAction(QStringLiteral("ExlureLignemagique1"), ExlureLignemagique);
    form.addAction(QStringLiteral("MAGIC_CEILDblClick"), [](TForm1 &f) {
        if (f.MAGIC_CEIL.currentIndex() >= 0)
            f.DATE.setText(DATE_Extraire(f.MAGIC_CEIL.currentText()));
    });
    form.addAction(QStringLiteral("MAGIC_FLOORDblClick"), [](TForm1 &f) {
        if (f.MAGIC_FLOOR.currentIndex() >= 0)
            f.DDN.setText(DATE_Extraire(f.MAGIC_FLOOR.currentText()));
    });
    form.addAction(QStringLiteral("NOT_MAGICClick"), [](TForm1 &f) {
        if (f.NOT_MAGIC.currentIndex() >= 0)
            f.dialogs().Erreur_Rapport(f.NOT_MAGIC.currentText());
    });
}

} // namespace velmora
