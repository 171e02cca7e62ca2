// Velmora — the assistant panel PANEL_MAGIC on the right: the candidates found in the document
// and the magic lines.
#pragma once

#include "ui/captionpanel.h"

namespace velmora {

class WindowParts;

class AssistantPanel : public CaptionPanel
{
    Q_OBJECT
public:
    AssistantPanel(WindowParts &parts, QWidget *parent = nullptr);
};

} // namespace velmora
