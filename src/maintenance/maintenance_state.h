// Velmora — the fields of the list pages and of the rule testers: models the windows bind to by
// name, children of the main-window module like every other model.
#pragma once

#include "lists/combofield.h"
#include "support/fields.h"

#include <QObject>

#include <algorithm>

namespace velmora {

class TForm1;

// A one-line field whose caret and selection the commands read and set (a tester's sample).
// Positions count characters from 0; the caret is at the end of the selection.
class SampleField : public TextField
{
    Q_OBJECT
public:
    using TextField::TextField;

    qsizetype caret() const { return std::min<qsizetype>(m_caret, text().size()); }
    qsizetype selectionStart() const { return std::min(m_anchor, m_caret); }
    qsizetype selectionLength() const { return std::max(m_anchor, m_caret) - selectionStart(); }
    void setCaret(qsizetype position) { setSelection(position, position); }
    void select(qsizetype start, qsizetype length) { setSelection(start, start + length); }
    void setSelection(qsizetype anchor, qsizetype caret)
    {
        const qsizetype size = text().size();
        anchor = std::clamp<qsizetype>(anchor, 0, size);
        caret = std::clamp<qsizetype>(caret, 0, size);
        if (anchor == m_anchor && caret == m_caret)
            return;
        m_anchor = anchor;
        m_caret = caret;
        Q_EMIT selectionChanged();
    }
    // The window asks for the keyboard focus to come here.
    void requestFocus() { Q_EMIT focusRequested(); }

Q_SIGNALS:
    void selectionChanged();
    void focusRequested();

private:
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;
};

// One tester page: its sample, its picker (for the rules with a placeholder), its results.
struct TesterFields
{
    SampleField *sample = nullptr;
    ComboField *picker = nullptr;
    TextField *result = nullptr;
};

class MaintenanceState : public QObject
{
    Q_OBJECT
public:
    explicit MaintenanceState(QObject *parent = nullptr);

    // --- The list pages
    // The page shown by PageControl_listes ("Titres" is 0, "Civilités" 3, "Villes" 8).
    SizeValue PageControl_listes{QStringLiteral("PageControl_listes"), 0, this};
    TextField cherche_p{QStringLiteral("cherche_p"), this};
    // The progress of "Trier toutes les listes", in percent, shown only while it runs.
    SizeValue Gauge1{QStringLiteral("Gauge1"), 0, this};
    BoolField Gauge1_Visible{QStringLiteral("Gauge1.Visible"), false, this};

    // --- The rule testers: samples, pickers filled from the lists, results ("..." until a test)
    SampleField ex_civ{QStringLiteral("ex_civ"), this};
    SampleField EX_Nom{QStringLiteral("EX_Nom"), this};
    SampleField EX_MAJ{QStringLiteral("EX_MAJ"), this};
    SampleField EX_PRENOM{QStringLiteral("EX_PRENOM"), this};
    SampleField EX_DATE{QStringLiteral("EX_DATE"), this};
    SampleField EX_VILLE{QStringLiteral("EX_VILLE"), this};
    ComboField test_civ{QStringLiteral("test_civ"), false, this};
    ComboField TEST_Prenom{QStringLiteral("TEST_Prenom"), false, this};
    ComboField TEST_VILLE{QStringLiteral("TEST_VILLE"), false, this};
    TextField res_civ{QStringLiteral("res_civ"), this};
    TextField RES_NomDEB{QStringLiteral("RES_NomDEB"), this};
    TextField RES_NomFIN{QStringLiteral("RES_NomFIN"), this};
    TextField res_maj{QStringLiteral("res_maj"), this};
    TextField RES_Prenom{QStringLiteral("RES_Prenom"), this};
    TextField res_date{QStringLiteral("res_date"), this};
    TextField RES_VILLE{QStringLiteral("RES_VILLE"), this};
    // Free fields of the "Date" and "Ville + Date" pages: neither a rule, nor kept, nor tested.
    TextField Edit1{QStringLiteral("Edit1"), this};
    TextField Edit2{QStringLiteral("Edit2"), this};
};

// The state added to the module by registerMaintenanceActions.
MaintenanceState &maintenanceOf(TForm1 &form);

} // namespace velmora
