// Velmora — the lists, table, drop-downs and text areas of the main window in the settings load
// and save: their files in the lists folder and their built-in contents.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace velmora {

class TForm1;

// One item kept in a file of the lists folder, in component order.
struct ListFileItem
{
    QString name;
    std::function<void(TForm1 &)> load; // from its file when the file exists
    std::function<void(TForm1 &)> save; // to its file, when the item's rule says so
};
QList<ListFileItem> listFileItems(TForm1 &form);

// The lists folder of the settings, or the application folder's "LISTES/" before the first load.
QString listsFolder(const TForm1 &form);

// Every item from its file, in component order, with no guard of its own: the first failure stops
// the rest. The drop-downs of titles and surnames are not refilled here (copyListsToCombos).
void LoadLists(TForm1 &form);
// Every non-empty list, the table when it has a row, the drop-downs with entries, the text areas
// always. No guard: a file that cannot be written stops the save at that item.
void SaveLists(TForm1 &form);
// ComboTITRE takes the entries of LISTE_TITRES and COMBONOM those of LISTE_NOMS, in alphabetical order.
void copyListsToCombos(TForm1 &form);

// Gives the lists their built-in contents, puts the list items at the front of the settings pass
// and the copy to the drop-downs after it.
void setUpLists(TForm1 &form);

} // namespace velmora
