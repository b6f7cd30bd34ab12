#pragma once

#include <QDialog>
#include <QLabel>
#include <functional>

class QFrame;
class QPushButton;

namespace kx {

// A label the user clicks like a link.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// TNewVersiondialog: the installed and the new version, the one-click update where it is
// offered, and the manual route (the download page and the program's folder). Non-modal and on
// top; its height is its only layout change.
class NewVersionDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 614;
    static constexpr int kDesignHeight = 287;
    static constexpr int kUpdateOfferedHeight = 165;
    static constexpr int kManualHeight = 325;

    explicit NewVersionDialog(QWidget* parent = nullptr);

    void retranslate(const std::function<QString(int)>& s);
    // ShowNewVersionDialog steps 1 to 3.
    void showVersions(const QString& installed, const QString& latest, const QString& programFolder,
                      bool autoUpdateOffered);
    // The fallback after a failed update: no update button, the manual instructions in full.
    void showManualInstructions();
    void setDownloadPage(const QString& link, const QString& caption);
    QString downloadPage() const { return m_downloadLink; }
    QString programFolder() const;

Q_SIGNALS:
    void autoUpdateClicked();
    void downloadPageClicked();
    void programFolderClicked();

private:
    void setHeight(int height);

    QLabel* m_addInfo = nullptr;
    QLabel* m_installedCaption = nullptr;
    QLabel* m_installed = nullptr;
    QLabel* m_newCaption = nullptr;
    QLabel* m_new = nullptr;
    QPushButton* m_autoUpdate = nullptr;
    QFrame* m_manual = nullptr;
    QLabel* m_label6 = nullptr;
    QLabel* m_label2 = nullptr;
    ClickLabel* m_sharepoint = nullptr;
    QLabel* m_label3 = nullptr;
    ClickLabel* m_fileLocation = nullptr;
    QLabel* m_label5 = nullptr;
    QPushButton* m_close = nullptr;
    QString m_downloadLink;
};

} // namespace kx
