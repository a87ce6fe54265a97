// Writes pictures of the shell on a fixture library: mainwindow.png, welcome.png, about.png,
// energyrange.png, help.png, and with three graphs reference.png, ratio.png and readout.png
// into the folder given as the first argument. With "--live" as the second argument the main
// window with the three graphs then stays up for a look under a real display.

#include "GuiFixture.h"
#include "core/model/GraphSet.h"
#include "core/util/Messages.h"
#include "core/view/RatioCommand.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVemoApp.h"
#include "gui/common/CHelpWindow.h"
#include "gui/common/CVemoDoc.h"
#include "gui/common/CWelcomeDlg.h"
#include "gui/view/CCoordinatesDlg.h"
#include "gui/view/CEnergyRangeDlg.h"
#include "gui/view/CSelectReferenceDlg.h"
#include "gui/view/CVemoView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>

#include <cstdio>

using namespace qelvar;
using namespace qelvar::controls;

namespace {

// QPixmap::save() takes the format from the name's suffix, so a name has to keep its ".png". The
// grab renders the widget with its child widgets.
void Save(QWidget& widget, const QString& folder, const char* name) {
    widget.grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

} // namespace

int main(int argc, char** argv) {
    CVemoApp app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // Declared before the document and the frame and so destroyed after them: the library's folder
    // outlives the window that has the library open.
    test::TempDir dir;
    CVemoDoc doc;
    CMainFrame frame(doc);
    RecordingMessages messages;
    // Set before the start-up, so that what the start-up reports is recorded too.
    frame.View()->SetMessages(&messages);
    // The library goes in as if named on the command line, so no library window has to be
    // answered.
    if (!frame.View()->OnInitialUpdate({test::SmallLibraryFile(dir, "small.lib", true)})) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    frame.View()->State().m_bLegend = true;
    frame.UpdateCommandUi();
    frame.resize(1000, 640);
    frame.show();
    // show() only queues the layout and paint work; running the events here gets it done before
    // the grab.
    QApplication::processEvents();
    Save(frame, folder, "mainwindow.png");

    QMenu* view = frame.findChild<QMenu*>(QStringLiteral("MenuView"));
    // popup() returns at once, where exec() would wait for a user and the grab would never be
    // reached.
    view->popup(frame.mapToGlobal(QPoint(60, 20)));
    QApplication::processEvents();
    Save(*view, folder, "menu-view.png");
    view->hide();

    CWelcomeDlg welcome(messages);
    welcome.show();
    // Calling the timer's handler directly moves the window on by five ticks without waiting for
    // the clock.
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
    range->findChild<QAbstractButton*>(kRangeUserDefined)->click();
    QApplication::processEvents();
    Save(*range, folder, "energyrange.png");
    range->hide();

    HelpService::Instance().Show(frame.View(), HelpCommand::kContents);
    QApplication::processEvents();
    if (HelpService::Instance().Window())
        Save(*HelpService::Instance().Window(), folder, "help.png");

    // Graph 1's Total at two more temperatures, its absorption changed by a few percent.
    CVemoView& plot = *frame.View();
    GraphSet& graphs = plot.Graphs();
    for (int slot : {1, 2}) {
        GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(slot)];
        // Copying graph 1's whole record also overwrites the pen, so each slot's own pen is put
        // aside and restored.
        const LogPen pen = graph.logPen;
        graph = graphs.m_graphs[0];
        graph.logPen = pen;
        graph.nTemp = slot == 1 ? 600 : 900;
        // The factor depends on slot and group: slot 1 at j = 0 gives 1 + 0.04 / 3 = 1.013, slot 2
        // at j = 2 gives 1.08, so the ratio curves are not flat.
        for (size_t j = 0; j < graph.pAbsorption.size(); ++j)
            graph.pAbsorption[j] *=
                1.0f + 0.04f * static_cast<float>(slot) * static_cast<float>(j % 3 + 1) / 3.0f;
    }
    plot.State().m_nGraphs = 3;
    CSelectReferenceDlg* reference = plot.SelectReferenceDlg();
    // The window is shown without exec(), so the two halves of the ratio command are called around
    // it by hand, with m_model carrying the choice from one to the other.
    BeginViewRatio(graphs, plot.State(), messages, reference->m_model);
    reference->show();
    reference->Radio(1)->click();
    QApplication::processEvents();
    Save(*reference, folder, "reference.png");
    reference->hide();
    EndViewRatio(plot.State(), true, reference->m_model);
    frame.UpdateCommandUi();
    QApplication::processEvents();
    Save(frame, folder, "ratio.png");

    plot.OnViewCoordinates();
    const QPoint at(plot.width() / 2, plot.height() / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(plot.mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers before it returns and takes no ownership, so the event can live on the
    // stack.
    QApplication::sendEvent(&plot, &move);
    QApplication::processEvents();
    Save(*plot.CoordinatesDlg(), folder, "readout.png");
    plot.OnViewCoordinates();

    // The switch is looked for only in second place, so a folder must precede it.
    if (argc > 2 && QString::fromLatin1(argv[2]) == QStringLiteral("--live")) {
        plot.OnViewRatio(); // back to the log-log plot
        frame.UpdateCommandUi();
        return app.exec();
    }
    return 0;
}
