#include "app/CQtFileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace qelvar {

bool CQtFileChooser::ChooseLibraries(std::vector<std::string>& paths) {
    const QString workingDir = QDir::currentPath();
    QFileDialog dialog(m_pParent, QString::fromLatin1(kLibraryDialogTitle), workingDir);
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
