/*
 * Provides the main-window module's plumbing: optional desktop services, a registry of components
 * by name and a table of actions by name. When the desktop never set them, the clipboard and PDF
 * reader fall back to the none() objects. Components and actions live in QMaps, so their name
 * lists come out sorted and a second entry under the same name replaces the first.
 */
#include "form/unit1.h"

#include "support/clipboard.h"

namespace velmora {

TForm1::~TForm1() = default;

void TForm1::setDesktopServices(Clipboard *clipboard, PdfTextReader *pdfReader)
{
    m_clipboard = clipboard;
    m_pdfReader = pdfReader;
}

Clipboard &TForm1::clipboard()
{
    return m_clipboard ? *m_clipboard : Clipboard::none();
}

PdfTextReader &TForm1::pdfTextReader()
{
    return m_pdfReader ? *m_pdfReader : PdfTextReader::none();
}

QList<SizeValue *> TForm1::listBoxHeights() const
{
    // The list hands out writable pointers to this module's members from a const method, hence the
    // cast.
    auto *self = const_cast<TForm1 *>(this);
    return {&self->LISTBOX_DDN_Height, &self->LISTBOX_P_Height,    &self->ListBox_DATE_Height,
            &self->ListBox_V_Height,   &self->ListBox_CIV_Height,  &self->ListBox_NOCIV_Height,
            &self->ListBox_PDF_Height};
}

void TForm1::addAction(const QString &name, Action action)
{
    m_actions.insert(name, std::move(action));
}

bool TForm1::hasAction(const QString &name) const
{
    return m_actions.contains(name);
}

void TForm1::removeAction(const QString &name)
{
    m_actions.remove(name);
}

bool TForm1::runAction(const QString &name)
{
    const auto it = m_actions.constFind(name);
    if (it == m_actions.constEnd())
        return false;
    // A copy: the action may replace entries of the table while it runs.
    const Action action = it.value();
    action(*this);
    return true;
}

void TForm1::registerChildren()
{
    // Only direct children are registered, and a model added later calls registerComponent itself.
    for (QObject *child : children())
        registerComponent(child);
}

void TForm1::registerComponent(QObject *component)
{
    // Unnamed objects are skipped because they could never be looked up by name.
    if (component && !component->objectName().isEmpty())
        m_components.insert(component->objectName(), component);
}

QObject *TForm1::component(const QString &name) const
{
    return m_components.value(name, nullptr);
}

QStringList TForm1::componentNames() const
{
    return m_components.keys();
}

QStringList TForm1::actionNames() const
{
    return m_actions.keys();
}

} // namespace velmora
