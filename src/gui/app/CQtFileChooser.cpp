#include "app/CQtFileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace qelvar {

QStringList CQtFileChooser::Run(QFileDialog& dialog) {
    const QString workingDir = QDir::currentPath();
    if (m_onDialogReady)
        m_onDialogReady(dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QDir::setCurrent(workingDir);
    return accepted ? dialog.selectedFiles() : QStringList();
}

bool CQtFileChooser::ChooseLibraries(std::vector<std::string>& paths) {
    QFileDialog dialog(m_pParent, QString::fromLatin1(kLibraryDialogTitle), QDir::currentPath());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("lib"));
    // "*.lib" as the initial file name: the list shows the libraries, and any other file can
    // still be typed or chosen after clearing the name.
    dialog.setNameFilters({QStringLiteral("*.lib"), QStringLiteral("*")});
    const QStringList files = Run(dialog);
    if (files.isEmpty())
        return false;
    paths.clear();
    for (const QString& file : files)
        paths.push_back(QDir::toNativeSeparators(file).toStdString());
    return true;
}

bool CQtFileChooser::ChooseSaveFile(const std::string& initialName,
                                    const std::string& defaultSuffix, std::string& path) {
    QFileDialog dialog(m_pParent, QString(), QDir::currentPath());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(defaultSuffix));
    dialog.selectFile(QString::fromStdString(initialName));
    const QStringList files = Run(dialog);
    if (files.isEmpty())
        return false;
    path = QDir::toNativeSeparators(files.constFirst()).toStdString();
    return true;
}

} // namespace qelvar
