/*
 * Builds the fixed-layout dialog that announces a newer program version, with an automatic-update
 * button and a panel of manual steps holding two clickable links. Every widget has an absolute
 * position, so the window height set by showVersions or showManualInstructions decides how much of
 * the dialog shows. Clicks on the button and the links are only passed on as signals; the dialog
 * opens nothing itself. retranslate replaces the design texts and keeps each one whose string
 * comes back empty.
 */
#include "services/ui/newversiondialog.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>

namespace kx {

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    // Only the left button emits clicked, but the base handler still runs for every press.
    if (event->button() == Qt::LeftButton) {
        Q_EMIT clicked();
    }
    QLabel::mousePressEvent(event);
}

namespace {
// Sets the object name and returns the same pointer, so creating and naming a widget fit in one
// expression.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

void makeLink(QLabel* label)
{
    // The label only looks like a link through its style sheet; the click is handled by the
    // connected signal.
    label->setStyleSheet(QStringLiteral("color: #0091DC; text-decoration: underline;"));
    label->setCursor(Qt::PointingHandCursor);
}

QString orDesign(const QString& text, const QString& design)
{
    // An empty translation falls back to the current text.
    return text.isEmpty() ? design : text;
}
} // namespace

NewVersionDialog::NewVersionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("NewVersiondialog"));
    setWindowTitle(QStringLiteral("New version available"));
    // Non-modal and kept on top, so the main window stays usable while the notice remains in view.
    setModal(false);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    QFont bold = font();
    bold.setBold(true);
    m_addInfo = named(new QLabel(QStringLiteral("There is a new version available for download"), this),
                      "Label_Add_Info");
    m_addInfo->setFont(bold);
    m_addInfo->setGeometry(16, 12, kWidth - 32, 22);
    m_installedCaption = named(new QLabel(QStringLiteral("Installed version:"), this), "InstVers");
    m_installedCaption->setGeometry(16, 44, 180, 20);
    m_installed = named(new QLabel(this), "LabelVAlt");
    m_installed->setGeometry(200, 44, 300, 20);
    m_newCaption = named(new QLabel(QStringLiteral("New version: "), this), "NewVers");
    m_newCaption->setGeometry(16, 68, 180, 20);
    m_new = named(new QLabel(this), "LabelVNeu");
    m_new->setFont(bold);
    m_new->setGeometry(200, 68, 300, 20);
    m_autoUpdate = named(new QPushButton(QStringLiteral("OK"), this), "BtnAutoUpdate");
    m_autoUpdate->setGeometry(16, 100, 120, 30);
    // Stays hidden until showVersions offers the automatic update.
    m_autoUpdate->hide();
    connect(m_autoUpdate, &QPushButton::clicked, this, &NewVersionDialog::autoUpdateClicked);

    m_manual = named(new QFrame(this), "PanelManual");
    m_manual->setFrameShape(QFrame::StyledPanel);
    // The panel starts at y 140, so the window height chosen later decides whether it shows.
    m_manual->setGeometry(8, 140, kWidth - 16, 140);
    m_label6 = named(new QLabel(QStringLiteral("Please proceed as following"), m_manual), "Label6");
    m_label6->setFont(bold);
    m_label6->setGeometry(8, 8, 400, 20);
    m_label2 = named(new QLabel(QStringLiteral("1. Download new version from"), m_manual), "Label2");
    m_label2->setGeometry(8, 34, 230, 20);
    m_sharepoint = named(new ClickLabel(QStringLiteral("Norvane Support and Downloads -> Kestrix"), m_manual),
                         "Label_Sharepoint");
    m_sharepoint->setGeometry(240, 34, kWidth - 264, 20);
    makeLink(m_sharepoint);
    connect(m_sharepoint, &ClickLabel::clicked, this, &NewVersionDialog::downloadPageClicked);
    m_label3 = named(new QLabel(QStringLiteral("2. and replace here"), m_manual), "Label3");
    m_label3->setGeometry(8, 58, 230, 20);
    m_fileLocation = named(new ClickLabel(m_manual), "Label_my_File_Location");
    m_fileLocation->setGeometry(240, 58, kWidth - 264, 20);
    makeLink(m_fileLocation);
    connect(m_fileLocation, &ClickLabel::clicked, this, &NewVersionDialog::programFolderClicked);
    m_label5 =
        named(new QLabel(QStringLiteral("Note: Make sure to close Norvane Kestrix above replacing the file."),
                         m_manual),
              "Label5");
    m_label5->setGeometry(8, 82, kWidth - 32, 20);
    m_close = named(new QPushButton(QStringLiteral("OK"), m_manual), "Button3");
    // Right-aligned in the panel at x = kWidth - 126.
    m_close->setGeometry(kWidth - 16 - 110, 104, 100, 28);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);

    setHeight(kDesignHeight);
}

void NewVersionDialog::retranslate(const std::function<QString(int)>& s)
{
    const auto text = [&](QLabel* label, int n) {
        // The label's current text serves as the design text, so after an earlier translation an
        // empty string keeps that translation.
        label->setText(orDesign(s(n), label->text()));
    };
    text(m_addInfo, 126);
    // The window title follows the heading text, so both change together.
    setWindowTitle(m_addInfo->text());
    text(m_installedCaption, 127);
    text(m_newCaption, 128);
    text(m_label6, 129);
    text(m_label2, 130);
    text(m_label3, 131);
    text(m_label5, 132);
}

void NewVersionDialog::showVersions(const QString& installed, const QString& latest,
                                    const QString& programFolder, bool autoUpdateOffered)
{
    // The button and the height are set together; without the offer the height goes back to the
    // design height.
    m_autoUpdate->setVisible(autoUpdateOffered);
    setHeight(autoUpdateOffered ? kUpdateOfferedHeight : kDesignHeight);
    // The folder path is the link text, and programFolder() reads it back from this label.
    m_fileLocation->setText(programFolder);
    m_installed->setText(QStringLiteral("Kestrix V. ") + installed);
    m_new->setText(QStringLiteral("Kestrix V. ") + latest);
}

void NewVersionDialog::showManualInstructions()
{
    m_autoUpdate->hide();
    setHeight(kManualHeight);
}

void NewVersionDialog::setDownloadPage(const QString& link, const QString& caption)
{
    m_downloadLink = link;
    // An empty caption keeps the current link text, while the tooltip always shows the link.
    if (!caption.isEmpty()) {
        m_sharepoint->setText(caption);
    }
    m_sharepoint->setToolTip(link);
}

QString NewVersionDialog::programFolder() const
{
    return m_fileLocation->text();
}

void NewVersionDialog::setHeight(int height)
{
    // A fixed size stops the user from resizing the window to reveal the parts the height cuts
    // off.
    setFixedSize(kWidth, height);
}

} // namespace kx
