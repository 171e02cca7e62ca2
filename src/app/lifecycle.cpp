#include "app/lifecycle.h"

#include "app/settings.h"
#include "app/unit1.h"
#include "support/guard.h"
#include "support/tk32_dialogs.h"

namespace velmora {

void Form1_Show(TForm1 &form)
{
    INI_GET(form);
    form.panel_dir.setValue(form.chk_AffDir.isChecked());
    form.panel_DirArc.setValue(form.chk_AffDirArc.isChecked());
    form.PANEL_MAGIC.setValue(form.chk_Aff_PanelMagic.isChecked());
    form.PANEL_ENTETEHPRIM.setValue(form.chk_Aff_PanelEnteteHprim.isChecked());
    form.debugWindowVisible.setValue(form.chk_ModeDebug.isChecked());
    for (const auto &step : form.startSteps)
        step(form);
}

void Form1_Close(TForm1 &form)
{
    if (const auto failure = guarded([&] { INI_SAVE(form); }))
        form.dialogs().Erreur_NonBloquante(2997, *failure, QStringLiteral("unit1"));
}

void registerLifecycleActions(TForm1 &form)
{
    form.addAction(QStringLiteral("FormShow"), Form1_Show);
    form.addAction(QStringLiteral("FormClose"), Form1_Close);
}

} // namespace velmora
