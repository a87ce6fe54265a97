#include "gui/app/CVemoApp.h"

#include "core/util/ProgramStart.h"
#include "gui/app/CMainFrame.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CVemoDoc.h"
#include "gui/common/SvgIcon.h"
#include "gui/view/CVemoView.h"

#include <QDir>
#include <QFileInfo>

void InitQelvarResourcesOutsideNamespace() {
    Q_INIT_RESOURCE(qelvar);
}

namespace qelvar {

void InitQelvarResources() {
    InitQelvarResourcesOutsideNamespace();
}

CVemoApp::CVemoApp(int& argc, char** argv) : QApplication(argc, argv) {
    InitQelvarResources();
    SetSettingsNames();
    setWindowIcon(SvgIcon(QStringLiteral(":/icons/app.svg")));
}

CVemoApp::~CVemoApp() = default;

std::vector<std::string> CVemoApp::LibraryArguments(const QStringList& arguments) {
    std::vector<std::string> given;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        given.push_back(arguments[i].toStdString());
    std::vector<std::string> paths;
    for (const std::string& library : ParseStartArguments(given).libraries)
        paths.push_back(
            QFileInfo(QString::fromStdString(library)).absoluteFilePath().toStdString());
    return paths;
}

bool CVemoApp::InitInstance() {
    m_pDoc = std::make_unique<CVemoDoc>();
    m_pMainFrame = std::make_unique<CMainFrame>(*m_pDoc);
    m_pMainFrame->resize(1024, 720);
    if (!m_pMainFrame->View()->OnInitialUpdate(LibraryArguments(arguments())))
        return false;
    m_pMainFrame->showMaximized();
    return true;
}

} // namespace qelvar
