/*
 * Gives the magic-line search the patterns from the form's regex boxes, the document text and a
 * timed debug trace, and selects the line of a found text. R and P put a civility or first name in
 * place of their box's placeholder, while D, M and T reread the boxes and text at each call.
 */
#include "extraction/magic_context.h"

#include "form/unit1.h"
#include "recognition/hprim_fonctions.h"
#include "support/clock.h"
#include "support/tk32_rtf.h"

namespace velmora {

// The debug flag is read once, when the context is built, so ticking the box later does not affect
// this context.
MagicContext::MagicContext(TForm1 &form) : f(form), debug(form.chk_ModeDebug.isChecked()) {}

QString MagicContext::D() const
{
    return f.EDIT_REGEXDATE.text();
}

QString MagicContext::M() const
{
    return f.EDIT_REGEXMAJ.text();
}

QString MagicContext::R(const QString &c) const
{
    QString r = f.EDIT_REGEXCIV.text();
    return r.replace(kPlaceholderCivilite, c);
}

QString MagicContext::P(const QString &p) const
{
    QString r = f.EDIT_REGEXPrenom.text();
    return r.replace(kPlaceholderPrenom, p);
}

QString MagicContext::T() const
{
    return f.JvRichEdit1.text();
}

void MagicContext::trace(const QString &l1, const QString &l2, const QString &l3, const QString &l4) const
{
    if (debug)
        f.debug.Debug_Trace(debugTime(f) + u':' + l1, l2, l3, l4);
}

QString debugTime(const TForm1 &form)
{
    return form.clock().now().time().toString(QStringLiteral("HH:mm:ss"));
}

bool selectFindLine(Document &view, const QString &matched)
{
    return selectFindLineAt(view, matched, matched.isEmpty() ? -1 : view.find(matched, 0, Document::NoOptions));
}

bool selectFindLineAt(Document &view, const QString &matched, qsizetype at)
{
    if (at < 0)
        return false;
    qsizetype start = at;
    // Skips leading line breaks of the find, never past its last character, so the selected line
    // is the one where the text itself begins.
    while (start < at + matched.size() - 1 && (view.text()[start] == u'\n' || view.text()[start] == u'\r'))
        ++start;
    view.setCaret(start);
    RTF_SelectLigne(view);
    return true;
}

} // namespace velmora
