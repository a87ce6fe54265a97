#include "app/CQtFileChooser.h"

#include "WindowPlacement.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace qelvar {

bool CQtFileChooser::ChooseLibraries(std::vector<std::string>& paths) {
    const QString workingDir = QDir::currentPath();
    // Centred on the screen while the main window is hidden; modal to its owner only, so that
    // the help stays readable while the user looks for the libraries.
    QFileDialog dialog(ShownOwner(m_pParent), QString::fromLatin1(kLibraryDialogTitle), workingDir);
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
    if (m_onDialogReady)
        m_onDialogReady(dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QDir::setCurrent(workingDir);
    if (!accepted)
        return false;
    paths.clear();
    for (const QString& file : dialog.selectedFiles())
        paths.push_back(QDir::toNativeSeparators(file).toStdString());
    return !paths.empty();
}

} // namespace qelvar
