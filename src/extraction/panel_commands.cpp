/*
 * Carries out the small panel commands of the main window: copying a date button's caption into
 * its date field, searching the document for the search box's text, choosing and saving the
 * highlight's font and background colour, and reporting how many first names, dates and towns were
 * found. registerPanelCommands adds each command to the form's action table under its name. It
 * also ties the magic-line light to the word list's model signals, so the light follows every
 * refill, insertion and removal of rows.
 */
#include "extraction/panel_commands.h"

#include "extraction/lignemagique.h"
#include "form/unit1.h"
#include "recognition/tk32_dates.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_ini.h"
#include "support/tk32_rtf.h"

namespace velmora {

namespace {

// Settings section that both the font choice and the background colour are written under.
const QString kFont = QStringLiteral("FONT");

// Shared by both date buttons; when DATE_EstJJMMAAAA rejects the caption, the field keeps its
// current text.
void captionInto(DateField &field, const TextField &button)
{
    // "jj/mm/aaaa" while the document has no date: nothing to take.
    if (DATE_EstJJMMAAAA(button.text()))
        field.setText(button.text());
}

} // namespace

void btn_DDNClick(TForm1 &form)
{
    captionInto(form.DDN, form.btn_DDN);
}

void btn_DATEClick(TForm1 &form)
{
    captionInto(form.DATE, form.btn_DATE);
}

void edit_SearchExit(TForm1 &form)
{
    // The box's text is passed as typed, without trimming.
    RTF_Cherche(form.JvRichEdit1, form.edit_Search.text(), true, Document::NoOptions);
}

void LM_POLICE(TForm1 &form)
{
    // The dialog starts from the current highlight format; a cancelled dialog changes nothing and
    // writes nothing.
    HighlightFormat chosen = form.highlightFormat();
    if (!form.dialogs().chooseFont(QStringLiteral("Police"), chosen))
        return;
    HighlightFont &font = form.highlight;
    font.name = chosen.fontName;
    font.size = chosen.size;
    font.color = chosen.color;
    font.bold = chosen.bold;
    font.italic = chosen.italic;
    font.underline = chosen.underline;
    // The magic line is restyled with the new font first, then the six attributes are written to
    // FICHIER_INI under FONT.
    LigneMagic_STYLE(form);
    const QString &ini = form.FICHIER_INI;
    Ini_WriteInteger(kFont, QStringLiteral("SIZE"), font.size, ini);
    Ini_WriteInteger(kFont, QStringLiteral("COLOR"), font.color, ini);
    Ini_WriteString(kFont, QStringLiteral("NAME"), font.name, ini);
    Ini_WriteBool(kFont, QStringLiteral("BOLD"), font.bold, ini);
    Ini_WriteBool(kFont, QStringLiteral("ITALIC"), font.italic, ini);
    // The key is spelled so in every settings file.
    Ini_WriteBool(kFont, QStringLiteral("UNDELINE"), font.underline, ini);
}

void LM_FOND(TForm1 &form)
{
    // The colour dialog starts from the current background; on cancel the form and the settings
    // stay untouched.
    int colour = form.highlight.backColor;
    if (!form.dialogs().chooseColor(QStringLiteral("Couleur du surlignage"), colour))
        return;
    form.highlight.backColor = colour;
    LigneMagic_STYLE(form);
    Ini_WriteInteger(kFont, QStringLiteral("BackColor"), colour, form.FICHIER_INI);
}

void PANEL_MAGICHelpClick(TForm1 &form)
{
    // One row per report: its label, the finds in the document, and the size of its reference
    // list.
    const struct
    {
        const char16_t *kind;
        const Liste &found;
        int known; // the size of its reference list; -1: none
    } lists[] = {
        {u"Prénom", form.LISTBOX_P, int(form.LISTE_Prenoms.count())},
        {u"Date", form.LISTBOX_DDN, -1},
        {u"Ville", form.ListBox_V, int(form.LISTE_Villes.count())},
    };
    Dialogs &dialogs = form.dialogs();
    // Each row gets its own message box, in the order Prénom, Date, Ville.
    for (const auto &list : lists) {
        const QString kind = QString::fromUtf16(list.kind);
        const QString found = QString::number(list.found.count());
        // An empty find list gets the "none of the known list" message whatever `known` holds, so
        // the Date row also lands here when no date was found.
        if (list.found.count() == 0) {
            dialogs.Msg_InfoFmt(QStringLiteral("Aucun %s de la LISTE DES %s CONNUS n'est présent dans ce texte\r\n\r\n"
                                               "Vous pouvez en rajouter en \"cliquant droit\" sur un %s dans le texte"),
                                {kind, kind, kind});
        } else if (list.known >= 0) {
            // With a reference list, 3 first names found among 1200 known are shown as 3, the
            // kind, then 1200.
            dialogs.Msg_InfoFmt(QStringLiteral("%d Occurence(s) %s(s) trouvée(s)\r\n\r\nparmi les %d répertoriés"),
                                {found, kind, QString::number(list.known)});
        } else {
            dialogs.Msg_InfoFmt(QStringLiteral("%d Occurence(s) %s(s) trouvée(s)"), {found, kind});
        }
    }
}

void registerPanelCommands(TForm1 &form)
{
    form.addAction(QStringLiteral("btn_DDNClick"), btn_DDNClick);
    form.addAction(QStringLiteral("btn_DATEClick"), btn_DATEClick);
    form.addAction(QStringLiteral("edit_SearchExit"), edit_SearchExit);
    form.addAction(QStringLiteral("LM_POLICE"), LM_POLICE);
    form.addAction(QStringLiteral("LM_FOND"), LM_FOND);
    form.addAction(QStringLiteral("PANEL_MAGICHelpClick"), PANEL_MAGICHelpClick);

    // The magic line's light: lit while the line has words.
    Liste &words = form.MAGIC_LINE;
    // The lambda holds references, so the form and the list must outlive it; the form is also the
    // connection's context, so the connections end when the form is destroyed.
    const auto follow = [&form, &words] { form.led_LM.setValue(words.count() > 0); };
    // A full refill, an insertion and a removal are the changes of row count the light reacts to.
    QObject::connect(&words, &QAbstractItemModel::modelReset, &form, follow);
    QObject::connect(&words, &QAbstractItemModel::rowsInserted, &form, follow);
    QObject::connect(&words, &QAbstractItemModel::rowsRemoved, &form, follow);
}

} // namespace velmora
