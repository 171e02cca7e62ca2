#include "ui/filepanel.h"

#include "app/unit1.h"
#include "support/clock.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_ini.h"
#include "ui/binder.h"
#include "ui/commandrunner.h"
#include "ui/folderedit.h"
#include "ui/keyrouter.h"
#include "ui/led.h"
#include "ui/windowparts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

namespace velmora {

namespace {

QListView *listBox(const QString &name, QWidget *parent)
{
    auto *list = new QListView(parent);
    list->setObjectName(name);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

FilePanel::FilePanel(WindowParts &parts, QWidget *parent)
    : CaptionPanel(QStringLiteral("PANEL_FICHIERS"), tr("Fichiers"), Close | Maximize | Minimize | Help, parent),
      m_parts(parts)
{
    TForm1 &form = parts.form;

    auto *workPanel = new CaptionPanel(QStringLiteral("panel_dir"), tr("Dossier des RTF + PDF (TRAVAIL)"),
                                       CaptionPanel::Close, this);
    m_workingFolder = new FolderEdit(QStringLiteral("DIR_RTF"), workPanel);
    m_workingFolder->setToolTip(tr("dossier dans lequel le programme va trouver les fichiers RTF à analyser"));
    auto *mask = new QLineEdit(workPanel);
    mask->setObjectName(QStringLiteral("Edit_MASK"));
    mask->setClearButtonEnabled(true);
    mask->setPlaceholderText(tr("Filtre"));
    workPanel->body()->addWidget(m_workingFolder);
    workPanel->body()->addWidget(mask);

    auto *archivePanel = new CaptionPanel(QStringLiteral("panel_DirArc"), tr("Dossier des Archives PDF (Copies)"),
                                          CaptionPanel::Close, this);
    m_archivesFolder = new FolderEdit(QStringLiteral("DIR_DATA"), archivePanel);
    m_archivesFolder->setToolTip(tr("dossier dans lequel le programme va ranger les PDF après l'analyse"));
    archivePanel->body()->addWidget(m_archivesFolder);

    auto *tabRow = new QHBoxLayout;
    auto *pdfLed = new Led(QStringLiteral("led_PDF"), this);
    pdfLed->setToolTip(tr("ROUGE = PAS DE PDF / VERT = PDF EXISTE"));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabSet1"));
    m_tabs->addTab(tr("RTF"));
    m_tabs->addTab(tr("PDF"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    tabRow->addWidget(pdfLed);
    tabRow->addWidget(new QLabel(tr("PDF existe"), this));
    tabRow->addStretch(1);
    tabRow->addWidget(m_tabs);

    m_list = listBox(QStringLiteral("JvFileListBox1"), this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    parts.attachPopup(m_list, QStringLiteral("PopupFiles"));

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("Panel_BOUTONS"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(2);
    auto *pdfOnly = parts.commandButton(QStringLiteral("JvXPButton1"), tr("PDF"), QStringLiteral("PDF_SAVE"), buttons);
    pdfOnly->setToolTip(tr("Enregistre uniquement le PDF dans le dossier du Patient."));
    auto *remove = parts.commandButton(QStringLiteral("JvXPButton4"), QString(), QStringLiteral("file_DELETE"), buttons);
    remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    remove->setToolTip(tr("supprimer le document"));
    auto *refresh = parts.commandButton(QStringLiteral("JvXPButton5"), QString(), QStringLiteral("FileListBox_UPDATE"),
                                        buttons);
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    refresh->setToolTip(tr("Rafraichir la liste"));
    auto *magic = parts.commandButton(QStringLiteral("Button6"), QStringLiteral("*"), QStringLiteral("LigneMagique_RTF"),
                                      buttons);
    magic->setToolTip(tr("Définir comme ligne magique et lancer l'analyse"));
    parts.keys.setCancelButton(magic);
    auto *digits = new QLCDNumber(3, buttons);
    digits->setObjectName(QStringLiteral("JvgDigits1"));
    digits->setSegmentStyle(QLCDNumber::Flat);
    digits->setMinimumHeight(26);
    for (QWidget *w : {static_cast<QWidget *>(pdfOnly), static_cast<QWidget *>(remove),
                       static_cast<QWidget *>(refresh), static_cast<QWidget *>(magic)})
        buttonRow->addWidget(w);
    buttonRow->addStretch(1);
    buttonRow->addWidget(digits);

    auto *filed = listBox(QStringLiteral("ListBox_PDF"), this);
    filed->setMinimumHeight(24);

    body()->addWidget(workPanel);
    body()->addWidget(archivePanel);
    body()->addLayout(tabRow);
    body()->addWidget(m_list, 1);
    body()->addWidget(buttons);
    body()->addWidget(filed);

    for (QWidget *w : std::initializer_list<QWidget *>{workPanel, archivePanel, m_workingFolder, mask,
                                                       m_archivesFolder, pdfLed, m_tabs, m_list, digits, filed})
        parts.binder.bind(w);
    // The default entry of the list's menu.
    parts.binder.setDoubleClickCommand(m_list, QStringLiteral("file_SAVE"));

    CommandRunner &runner = parts.runner;
    connect(pdfLed, &Led::clicked, &runner, [&runner] { runner.run(QStringLiteral("Rafraichir1")); });
    connect(m_workingFolder, &FolderEdit::left, &runner, [&runner] { runner.run(QStringLiteral("DIR_RTFExit")); });
    connect(m_archivesFolder, &FolderEdit::left, &runner, [&runner] { runner.run(QStringLiteral("DIR_DATAExit")); });
    connect(m_workingFolder, &FolderEdit::browseRequested, this, &FilePanel::browseWorkingFolder);
    connect(m_archivesFolder, &FolderEdit::browseRequested, this, &FilePanel::browseArchivesFolder);
    connect(m_workingFolder, &FolderEdit::folderDropped, this, [&form, &runner](const QString &folder) {
        form.DIR_RTF.setText(folder);
        runner.run(QStringLiteral("DIR_RTFExit"));
    });
    connect(m_workingFolder, &FolderEdit::otherButtonPressed, this, &FilePanel::switchDragMode);
    // The archives field takes no drops.
    m_archivesFolder->setDropsAccepted(false);

    connect(workPanel, &CaptionPanel::buttonClicked, this, [&form] { form.chk_AffDir.setChecked(false); });
    connect(archivePanel, &CaptionPanel::buttonClicked, this, [&form] { form.chk_AffDirArc.setChecked(false); });
    connect(this, &CaptionPanel::buttonClicked, this, &FilePanel::filterButton);
}

void FilePanel::filterButton(Button which)
{
    TForm1 &form = m_parts.form;
    CommandRunner &runner = m_parts.runner;
    runner.run(QStringLiteral("Focus_RTF"));
    const QDate today = form.clock().today();
    switch (which) {
    case Close:
        form.Edit_MASK.clear();
        runner.run(QStringLiteral("FileListBox_UPDATE"));
        break;
    case Maximize:
        form.Edit_MASK.setText(today.toString(QStringLiteral("yyyy_")));
        break;
    case Minimize:
        form.Edit_MASK.setText(today.toString(QStringLiteral("yyyy_MM")));
        break;
    case Help:
        form.dialogs().Msg_Info(tr(" x = Voir tout") + QStringLiteral("\r\n") + tr("[_] = L'année")
                                + QStringLiteral("\r\n") + tr("- = Le mois"));
        break;
    }
    runner.run(QStringLiteral("RAZ"));
}

void FilePanel::browseWorkingFolder()
{
    TForm1 &form = m_parts.form;
    const QString start = QFileInfo(form.DOSSIER.RTF).isDir() ? form.DOSSIER.RTF : Prog_Folder();
    const QString chosen =
        form.dialogs().chooseFolder(tr("DOSSIER DE TRAVAIL :  Lecture des Fichiers RTF / PDF (OCR)"), start);
    if (chosen.isEmpty())
        return;
    form.DIR_RTF.setText(chosen);
    m_parts.runner.run(QStringLiteral("DIR_RTFExit"));
}

void FilePanel::browseArchivesFolder()
{
    TForm1 &form = m_parts.form;
    const QString chosen =
        form.dialogs().chooseFolder(tr("Dossier dans lequel le programme va ranger les PDF après l'analyse"), Prog_Folder());
    if (chosen.isEmpty())
        return;
    form.DIR_DATA.setText(chosen);
    m_parts.runner.run(QStringLiteral("DIR_DATAExit"));
}

void FilePanel::switchDragMode()
{
    const bool automatic = !m_workingFolder->dropsAccepted();
    m_workingFolder->setDropsAccepted(automatic);
    if (automatic)
        m_parts.form.dialogs().Msg_Info(tr("Drag and drop activé") + QStringLiteral("\r\n\r\n")
                                        + tr("Déposez un dossier ici"));
    else
        m_parts.form.dialogs().Msg_Info(tr("Drag and drop désactivé") + QStringLiteral("\r\n\r\n")
                                        + tr("Saisie manuelle"));
}

} // namespace velmora
