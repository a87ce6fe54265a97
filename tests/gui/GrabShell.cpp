// Writes pictures of the shell on a fixture library: mainwindow.png, welcome.png, about.png,
// energyrange.png and help.png into the folder given as the only argument.

#include "GuiFixture.h"
#include "app/CAboutDlg.h"
#include "app/CHelpWindow.h"
#include "app/CMainFrame.h"
#include "app/CVemoApp.h"
#include "app/CVemoDoc.h"
#include "app/CWelcomeDlg.h"
#include "util/Messages.h"
#include "view/CEnergyRangeDlg.h"
#include "view/CVemoView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>

using namespace qelvar;

namespace {

void Save(QWidget& widget, const QString& folder, const char* name) {
    widget.grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

} // namespace

int main(int argc, char** argv) {
    CVemoApp app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    test::TempDir dir;
    CVemoDoc doc;
    CMainFrame frame(doc);
    RecordingMessages messages;
    frame.View()->SetMessages(&messages);
    if (!frame.View()->OnInitialUpdate({test::SmallLibraryFile(dir, "small.lib", true)})) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    frame.View()->State().m_bLegend = true;
    frame.UpdateCommandUi();
    frame.resize(1000, 640);
    frame.show();
    QApplication::processEvents();
    Save(frame, folder, "mainwindow.png");

    QMenu* view = frame.findChild<QMenu*>(QStringLiteral("MenuView"));
    view->popup(frame.mapToGlobal(QPoint(60, 20)));
    QApplication::processEvents();
    Save(*view, folder, "menu-view.png");
    view->hide();

    CWelcomeDlg welcome(messages);
    welcome.show();
    for (int i = 0; i < 5; ++i)
        welcome.OnTimer();
    QApplication::processEvents();
    Save(welcome, folder, "welcome.png");

    CAboutDlg about;
    about.show();
    QApplication::processEvents();
    Save(about, folder, "about.png");

    CEnergyRangeDlg* range = frame.View()->EnergyRangeDlg();
    range->show();
    range->findChild<QAbstractButton*>(QStringLiteral("1058"))->click();
    QApplication::processEvents();
    Save(*range, folder, "energyrange.png");
    range->hide();

    HelpService::Instance().Show(frame.View(), HelpCommand::kContents);
    QApplication::processEvents();
    if (HelpService::Instance().Window())
        Save(*HelpService::Instance().Window(), folder, "help.png");
    return 0;
}
