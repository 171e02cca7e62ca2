// Velmora — a drop-down of the main window: the edit text of a field plus its list of entries.
#pragma once

#include "support/fields.h"
#include "lists/liste.h"

namespace velmora {

// text(), setText(), clear() and changed() are the field's edit text, as for any TextField; the
// entries are a Liste of their own, so that a window shows them as it shows any list.
class ComboField : public TextField
{
    Q_OBJECT
public:
    explicit ComboField(const QString &name, bool sorted = false, QObject *parent = nullptr)
        : TextField(name, parent), m_items(name)
    {
        m_items.setSorted(sorted);
    }

    Liste &items() { return m_items; }
    const Liste &items() const { return m_items; }

private:
    Liste m_items;
};

} // namespace velmora
