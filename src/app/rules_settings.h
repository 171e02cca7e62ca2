// Velmora — the place of the seven rules in the settings load and save.
#pragma once

#include <QList>

namespace velmora {

class RuleField;
class TForm1;

// The seven rules of the main window in component order.
QList<RuleField *> rulesOf(TForm1 &form);

// After the rules are written: the file is copied to the copy of today's weekday, then "DATE" is
// set to now. A copy that cannot be written does not stop the save.
void backupRulesFile(TForm1 &form);

// Adds the rules to the settings pass of the main window (after the components already there) and
// sets the rules backup of the settings save.
void registerRuleComponents(TForm1 &form);

} // namespace velmora
