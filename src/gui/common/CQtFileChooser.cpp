#include "gui/common/CQtFileChooser.h"

#include "gui/common/AppSettings.h"
#include "gui/common/WindowPlacement.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace qelvar {

namespace {

bool HasWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// A save window in which a name with wildcards, such as the initial "*.dat", lists the files
// it matches instead of being taken as the name of a file to write.
class WildcardSaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override {
        const QStringList files = selectedFiles();
        const QString name = files.isEmpty() ? QString() : QFileInfo(files.constFirst()).fileName();
        if (!HasWildcard(name)) {
            QFileDialog::accept();
            return;
        }
        setNameFilter(name);
        selectFile(name);
    }
};

} // namespace

QStringList CQtFileChooser::Run(QFileDialog& dialog) {
    const QString workingDir = QDir::currentPath();
    if (m_onDialogReady)
        m_onDialogReady(dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QDir::setCurrent(workingDir);
    return accepted ? dialog.selectedFiles() : QStringList();
}

bool CQtFileChooser::ChooseLibraries(std::vector<std::string>& paths) {
    // Centred on the screen while the main window is hidden; modal to its owner only, so that
    // the help stays readable while the user looks for the libraries.
    QFileDialog dialog(ShownOwner(m_pParent), QString::fromLatin1(kLibraryDialogTitle),
                       LastFolder(FolderKind::kLibrary));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Wide and high enough for the name, size, type and date columns of the detail view.
    dialog.setViewMode(QFileDialog::Detail);
    // The name takes the room the other columns leave; they fit their contents.
    if (auto* files = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const QScreen* screen = dialog.screen();
    dialog.resize(screen ? kChooserSize.boundedTo(screen->availableGeometry().size() * 9 / 10)
                         : kChooserSize);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("lib"));
    // "*.lib" as the initial file name: the list shows the libraries, and any other file can
    // still be typed or chosen after clearing the name.
    dialog.setNameFilters({QStringLiteral("*.lib"), QStringLiteral("*")});
    const QStringList files = Run(dialog);
    if (files.isEmpty())
        return false;
    RememberFolder(FolderKind::kLibrary, files.constFirst());
    paths.clear();
    for (const QString& file : files)
        paths.push_back(QDir::toNativeSeparators(file).toStdString());
    return true;
}

bool CQtFileChooser::ChooseSaveFile(const std::string& initialName,
                                    const std::string& defaultSuffix, std::string& path) {
    WildcardSaveDialog dialog(m_pParent, QString(), LastFolder(FolderKind::kDataFile));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(defaultSuffix));
    const QString initial = QString::fromStdString(initialName);
    if (HasWildcard(initial))
        dialog.setNameFilter(initial);
    dialog.selectFile(initial);
    const QStringList files = Run(dialog);
    if (files.isEmpty())
        return false;
    RememberFolder(FolderKind::kDataFile, files.constFirst());
    path = QDir::toNativeSeparators(files.constFirst()).toStdString();
    return true;
}

} // namespace qelvar
