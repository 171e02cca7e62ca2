// Velmora — the configuration pages PageControl_config: the reference lists, the rule testers
// and the correction lists.
#pragma once

#include <QTabWidget>

namespace velmora {

class WindowParts;

class ConfigPages : public QTabWidget
{
    Q_OBJECT
public:
    ConfigPages(WindowParts &parts, QWidget *parent = nullptr);

private:
    QWidget *buildListsPage(WindowParts &parts);
    QWidget *buildRulesPage(WindowParts &parts);
    QWidget *buildCorrectionsPage(WindowParts &parts);
};

} // namespace velmora
