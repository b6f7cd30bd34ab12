/*
 * Builds a dialog that tells the user a required catalogue installation was not found. It shows
 * install steps, two link labels and a Close button. The links open nothing themselves: activating
 * one emits downloadFolderRequested or chooseFolderRequested, and the owner must connect those
 * signals for anything to happen.
 */
#include "integration/ui/pdmnotfoundform.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx {

PdmNotFoundForm::PdmNotFoundForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PDMNotFoundForm"));
    setWindowTitle(QStringLiteral("No valid installation of PartDataManager found."));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Local CAD needs PARTdataManager with the Norvane catalogue data.\n\n"
                                           "1. Download the installer from the Norvane download server.\n"
                                           "2. Install PARTdataManager.\n"
                                           "3. Restart Kestrix."),
                            this);
    // Word wrap lets the multi-line explanation follow the dialog's width instead of forcing it
    // wide.
    text->setWordWrap(true);
    layout->addWidget(text);
    // Each link is a rich-text anchor with a dummy target. Only linkActivated is used, and nothing
    // here turns on opening external links.
    const auto link = [this, layout](const char* name, const QString& caption) {
        // The caption is HTML-escaped, so characters such as < or & show as text rather than
        // markup.
        auto* label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()), this);
        label->setObjectName(QLatin1String(name));
        label->setCursor(Qt::PointingHandCursor);
        layout->addWidget(label);
        return label;
    };
    connect(link("Label_FTPServer", QStringLiteral("Download server: PARTdataManager installer")),
            &QLabel::linkActivated, this, &PdmNotFoundForm::downloadFolderRequested);
    connect(link("LabelFindPDMInstallation", QStringLiteral("Click here to manually select the path to PARTdataManager")),
            &QLabel::linkActivated, this, &PdmNotFoundForm::chooseFolderRequested);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    // close() on a dialog ends it through reject, so exec returns Rejected.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace kx
