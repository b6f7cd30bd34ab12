#pragma once

#include <QDialog>
#include <functional>

namespace kx {

// TPDMNotFoundForm: no PARTdataManager was found. Explains where the installer is and lets the
// user point the program to an installation.
class PdmNotFoundForm : public QDialog
{
    Q_OBJECT
public:
    explicit PdmNotFoundForm(QWidget* parent = nullptr);

Q_SIGNALS:
    // Label_FTPServer: the installer's folder on the download server.
    void downloadFolderRequested();
    // LabelFindPDMInstallation: the user wants to choose the installation folder.
    void chooseFolderRequested();
};

} // namespace kx
