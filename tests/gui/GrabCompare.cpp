// Writes pictures of the comparison window and of the scattering matrix view for two
// libraries given on the command line: compare.png (the window after comparing), ratio.png
// (the first row with graphs, double-clicked) and matrix.png (the main window in the matrix
// view of the first library's H1-in-H2O, when its material list names one):
//   qelvar_grab_compare FOLDER A.lib B.lib

#include "GuiFixture.h"
#include "core/export/DiffGraphs.h"
#include "core/graphs/GraphLoader.h"
#include "core/util/Messages.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVemoApp.h"
#include "gui/common/CVemoDoc.h"
#include "gui/export/CCompareDlg.h"
#include "gui/view/CVemoView.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>

#include <cstdio>

using namespace qelvar;

namespace {

void Save(QWidget& widget, const QString& folder, const char* name) {
    widget.grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

} // namespace

int main(int argc, char** argv) {
    CVemoApp app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: qelvar_grab_compare FOLDER A.lib B.lib\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    CVemoDoc doc;
    CMainFrame frame(doc);
    RecordingMessages messages;
    CVemoView& view = *frame.View();
    view.SetMessages(&messages);
    if (!view.OnInitialUpdate({argv[2], argv[3]})) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    frame.resize(1100, 700);
    frame.show();
    QApplication::processEvents();

    GraphChoice moderator;
    moderator.nuclideName = "H1-in-H2O";
    if (LoadGraphIntoSlot(view.Libraries(), view.Graphs(), 0, moderator, messages) ==
        ReadStatus::kLoaded) {
        view.OnViewScatterMatrix();
        QApplication::processEvents();
        Save(frame, folder, "matrix.png");
        view.OnViewScatterMatrix();
    }

    view.OnCompareLibraries();
    CCompareDlg* compare = view.CompareDlg();
    compare->resize(1100, 520);
    if (!compare->Compare())
        return 1;
    QApplication::processEvents();
    Save(*compare, folder, "compare.png");

    QTableWidget* table = compare->findChild<QTableWidget*>(QStringLiteral("Findings"));
    for (int row = 0; row < table->rowCount(); ++row)
        if (DiffFindingHasGraphs(*compare->FindingAt(row))) {
            emit table->cellDoubleClicked(row, 0);
            break;
        }
    frame.UpdateCommandUi();
    QApplication::processEvents();
    Save(frame, folder, "ratio.png");

    for (const std::string& text : messages.Texts())
        std::fprintf(stderr, "%s\n", text.c_str());
    return 0;
}
