#pragma once
// The application: settings names, the document with its frame and view, the start-up
// sequence, and the maximised main window.

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace qelvar {

class CMainFrame;
class CVemoDoc;

// Makes the compiled-in pictures, help pages and read-me text available (a static library's
// resources must be pulled in by name).
void InitQelvarResources();

class CVemoApp : public QApplication {
    Q_OBJECT
public:
    CVemoApp(int& argc, char** argv);
    ~CVemoApp() override;

    // Creates the document, frame and view and runs the start-up sequence; the library paths
    // of the command line, when there are any, are the start-up selection. False when the
    // application is to end without its window.
    bool InitInstance();

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    // The arguments that are library paths (made absolute), in order.
    static std::vector<std::string> LibraryArguments(const QStringList& arguments);

private:
    std::unique_ptr<CVemoDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

} // namespace qelvar
