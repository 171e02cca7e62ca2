// Velmora — the rule testers of the configuration pages: each tries a recognition rule, as the
// recognition uses it, on a sample text and shows what it catches; and the two commands that open
// the rules file and the settings file in the text editor.
#pragma once

namespace velmora {

class TForm1;

// Samples and pickers as the pages show them at start; the pickers follow their lists.
void setUpRuleTesters(TForm1 &form);

// "Tester" of the pages "Civilité", "Nom cliqué", "Nom Majuscules", "Prénom", "Date",
// "Ville + Date" (both buttons of the last run the same test).
void Button15Click(TForm1 &form);
void Button7Click(TForm1 &form);
void Button8Click(TForm1 &form);
void Button12Click(TForm1 &form);
void btn_TestDateClick(TForm1 &form);
void Button13Click(TForm1 &form);

void Consulterleficherdesexpressionsrgulires1(TForm1 &form);
void Consulterlefichierdeconfiguration1(TForm1 &form);

} // namespace velmora
