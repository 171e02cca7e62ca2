/*
 * Builds the files panel from top to bottom: the working and archive folder fields, a filter box,
 * the RTF/PDF tab bar beside the PDF light, the file list, a row of command buttons with a
 * three-digit counter, and the list of filed PDFs. Most widgets are bound by object name to the
 * form's models through parts.binder. User actions become either named commands from parts.runner
 * or direct calls of core functions (DIR_RTFMouseDown, TabSet1Change) wrapped in runner.call. The
 * caption buttons of the two folder sub-panels uncheck the form's display options, while those of
 * the panel itself run commands.
 */
#include "ui/filepanel.h"

#include "form/unit1.h"
#include "intake/document_commands.h"
#include "ui/binder.h"
#include "ui/commandrunner.h"
#include "ui/folderedit.h"
#include "ui/keyrouter.h"
#include "ui/led.h"
#include "ui/windowparts.h"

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

// Builds a read-only list; uniform item sizes let the view skip measuring each row.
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

    // The Close button of this sub-panel unchecks chk_AffDir instead of deleting anything, as
    // connected further down.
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
    // Extended selection lets several files be picked with Shift or Ctrl.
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
    auto *digits = new QLCDNumber(3, buttons);
    digits->setObjectName(QStringLiteral("JvgDigits1"));
    digits->setSegmentStyle(QLCDNumber::Flat);
    digits->setMinimumHeight(26);
    // The casts give the initializer list a single element type, QWidget *.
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
    // Only the file list has a stretch factor, so it alone takes any extra height.
    body()->addWidget(m_list, 1);
    body()->addWidget(buttons);
    body()->addWidget(filed);

    // The tab set is not a model of its own: a change of tab runs TabSet1Change below.
    for (QWidget *w : std::initializer_list<QWidget *>{workPanel, archivePanel, m_workingFolder, mask, m_archivesFolder,
                                                       pdfLed, m_list, digits, filed})
        parts.binder.bind(w);
    // Choosing a document loads it; a double click runs the default entry of the list's menu.
    parts.binder.setClickCommand(m_list, QStringLiteral("JvFileListBox1Click"));
    // The click and double-click commands are attached by the binder, not by connecting the list's
    // own signals.
    parts.binder.setDoubleClickCommand(m_list, QStringLiteral("file_SAVE"));
    parts.binder.setClickCommand(pdfLed, QStringLiteral("led_PDFClick"));
    // A double click on a filed PDF shows it and opens its patient folder.
    parts.binder.setDoubleClickCommand(filed, QStringLiteral("ListBox_PDFDblClick"));

    CommandRunner &runner = parts.runner;
    // Each call builds the callable for one command name. Connecting it with &runner as the
    // context drops the connection if the runner goes away.
    const auto run = [&runner](const char *command) { return runner.command(QString::fromLatin1(command)); };
    connect(m_workingFolder, &FolderEdit::left, &runner, run("DIR_RTFExit"));
    connect(m_archivesFolder, &FolderEdit::left, &runner, run("DIR_DATAExit"));
    connect(m_workingFolder, &FolderEdit::browseRequested, &runner, run("DIR_RTFButtonClick"));
    connect(m_archivesFolder, &FolderEdit::browseRequested, &runner, run("DIR_DATAButtonClick"));
    connect(m_workingFolder, &FolderEdit::otherButtonPressed, &runner,
            [&runner] { runner.call([&runner] { DIR_RTFMouseDown(runner.form(), false); }); });
    // A folder dropped on the field, in automatic drag mode, is taken as if typed.
    connect(m_workingFolder, &FolderEdit::folderDropped, &runner,
            [&form, leave = run("DIR_RTFExit")](const QString &folder) {
                // The text is set before the exit command runs, so that command sees the dropped
                // folder exactly as if the user had typed it.
                form.DIR_RTF.setText(folder);
                leave();
            });
    // Drops follow the DIR_RTF.DragMode model, both now and whenever it changes. Without that
    // model, the field keeps FolderEdit's own setting.
    if (auto *dragMode = form.componentAs<BoolField>(QStringLiteral("DIR_RTF.DragMode"))) {
        m_workingFolder->setDropsAccepted(dragMode->value());
        connect(dragMode, &BoolField::changed, m_workingFolder, &FolderEdit::setDropsAccepted);
    }
    // The archives field takes no drops.
    m_archivesFolder->setDropsAccepted(false);
    // The tab index, 0 for RTF and 1 for PDF, goes unchanged to TabSet1Change.
    connect(m_tabs, &QTabBar::currentChanged, &runner,
            [&runner](int tab) { runner.call([&runner, tab] { TabSet1Change(runner.form(), tab); }); });

    connect(workPanel, &CaptionPanel::buttonClicked, this, [&form] { form.chk_AffDir.setChecked(false); });
    connect(archivePanel, &CaptionPanel::buttonClicked, this, [&form] { form.chk_AffDirArc.setChecked(false); });
    // The filter buttons of the caption bar.
    const QList<std::function<void()>> filters{run("PANEL_FICHIERSCloseClick"), run("PANEL_FICHIERSMaximizeClick"),
                                               run("PANEL_FICHIERSMinimizeClick"), run("PANEL_FICHIERSHelpClick")};
    // The list is captured by value, so it lives as long as the connection does.
    connect(this, &CaptionPanel::buttonClicked, &runner, [filters](Button which) {
        // Close maps to entry 0, Maximize to 1 and Minimize to 2; any other button, Help included,
        // maps to 3.
        filters[which == Close ? 0 : which == Maximize ? 1 : which == Minimize ? 2 : 3]();
    });
}

} // namespace velmora
