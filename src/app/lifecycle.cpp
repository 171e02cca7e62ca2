/*
 * Handlers for the main window's creation, first show, close, Space key and notes action, with the
 * action names they are registered under. Form1_Show loads the settings before it reads the check
 * items, and Form1_Close runs the settings save under a guard.
 */
#include "app/lifecycle.h"

#include "app/settings.h"
#include "form/unit1.h"
#include "support/guard.h"
#include "support/shell.h"
#include "support/tk32_ini.h"
#include "support/tk32_dialogs.h"

namespace velmora {

void Form1_Create(TForm1 &form)
{
    form.Caption.setText(Prog_Title(QStringLiteral("2020"), QStringLiteral("dd-mm-yy hh:mm")));
    Form_LoadPos(form.Form_PDF, form.workArea, QString());
    Checks_Load(form.Form_PDF, QString());
    // For a main window at left 0 and width 800, mainRight is 800. A PDF window at left 500 moves
    // to 800, and one at left 900 stays where it is.
    const int mainRight = form.Form1.geometry.left() + form.Form1.geometry.width();
    if (form.Form_PDF.geometry.left() < mainRight)
        form.Form_PDF.geometry.moveLeft(mainRight);
    for (WindowPlacement *window : {&form.form_confirm, &form.form_debug, &form.Form_ARCHIVES})
        Form_LoadPos(*window, form.workArea, Ini_UserFile());
}

void Form1_Show(TForm1 &form)
{
    // This must come before the panels below, because the check items they read are loaded from
    // the settings here.
    INI_GET(form);
    form.panel_dir.setValue(form.chk_AffDir.isChecked());
    form.panel_DirArc.setValue(form.chk_AffDirArc.isChecked());
    form.PANEL_MAGIC.setValue(form.chk_Aff_PanelMagic.isChecked());
    form.PANEL_ENTETEHPRIM.setValue(form.chk_Aff_PanelEnteteHprim.isChecked());
    form.debugWindowVisible.setValue(form.chk_ModeDebug.isChecked());
    // Start steps run in the order they were registered, after every panel is set.
    for (const auto &step : form.startSteps)
        step(form);
}

void Form1_Close(TForm1 &form)
{
    // guarded returns the failure text when the save throws. The close goes on after the error is
    // shown.
    if (const auto failure = guarded([&] { INI_SAVE(form); }))
        form.dialogs().Erreur_NonBloquante(2997, *failure, QStringLiteral("unit1"));
}

void Form1_SpacePressed(TForm1 &form)
{
    // INI_GET sets this back to false.
    form.STOP_AUTO = true;
}

void Notes_Ouvrir(TForm1 &form)
{
    const QString notes = Prog_Folder() + QStringLiteral("NOTES_") + Prog_Name(false) + QStringLiteral(".TXT");
    if (Shell_BlocNotes(form.shell(), notes) <= 32)
        form.dialogs().Msg_Plain(QStringLiteral("Erreur ouverture Notes"));
}

void registerLifecycleActions(TForm1 &form)
{
    form.addAction(QStringLiteral("Note1"), Notes_Ouvrir);
    form.addAction(QStringLiteral("Apropos1"), [](TForm1 &f) { APropos(f.dialogs()); });
    form.addAction(QStringLiteral("FormShow"), Form1_Show);
    form.addAction(QStringLiteral("Focus_RTF"), Focus_RTF);
    form.addAction(QStringLiteral("Focus_PDF"), Focus_PDF);
    form.addAction(QStringLiteral("FormClose"), Form1_Close);
}

} // namespace velmora
