#pragma once

#include "catalogue/productrange.h"
#include "output/settingslayout.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kx {

class SettingsStore;

// TSettings, the options dialog: it only holds the controls. The options live in the settings
// store, where every part of the program reads them at the moment it acts; the dialog loads them
// when it opens and writes them back when it closes, and the main window then applies what acts
// on the window itself.
class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // The 67 language entries of LanguageCB_Settings, in block order.
    void setLanguages(const QStringList& names);
    // Captions and hints of the language; internalMode decides the basket-target group's title.
    void retranslate(const std::function<QString(int)>& s, bool internalMode);

    // The options from the store, when the dialog opens: commands outside it change some of them.
    void loadOptions(const SettingsStore& store, bool internalMode);
    // The range of this run (limited: the data folder limits the list, shown as RBLimited). The
    // dialog keeps the user's choice from then on; it acts at the next start.
    void setProductRange(ProductRange range);
    // Writes every option the dialog holds except the product range and the outdated products,
    // which the program writes when it closes (they act at the next start).
    void saveOptions(SettingsStore& store, bool internalMode) const;
    ProductRange productRange() const;
    bool outdatedProducts() const;
    void setOutdatedProducts(bool on);
    bool overwriteLanguage() const;
    int overwriteLanguageIndex() const;

    // SettingsClick steps 1 to 3: TRS_Copy only in internal mode, the basket target only where
    // offered, the groups stacked, the reading direction of the main window.
    void layOut(bool internalMode, bool basketButtonShown, Qt::LayoutDirection direction);
    const SettingsLayout& currentLayout() const { return m_layout; }
    // LabelUserDomain ("D-" + domain number), LabelUserID, LabelWindowsLanguageID.
    void setIdentity(const QString& domainNumber, const QString& userNumber, const QString& windowsLanguage);

Q_SIGNALS:
    // CheckBoxStayOnTopClick, CheckBoxButtonsWithTextClick: they act while the dialog is open.
    void stayOnTopClicked(bool on);
    void buttonsWithTextClicked(bool on);
    void checkForNewVersionClicked();
    void offlinePicturesClicked();
    void offlineDocumentationClicked();
    void offlineDatasheetsClicked();
    void offlineOperatingInstructionsClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void place(QWidget* widget, int x, int y, int w, int h);
    void overwriteLanguageClick();

    SettingsLayout m_layout;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;

    QGroupBox* m_offlineFiles = nullptr;
    QLabel* m_offlineUsage = nullptr;
    QPushButton* m_offlinePictures = nullptr;
    QPushButton* m_offlineDocumentation = nullptr;
    QPushButton* m_offlineDatasheets = nullptr;
    QPushButton* m_offlineInstructions = nullptr;

    QGroupBox* m_matchCode = nullptr;
    QCheckBox* m_matchcodeBox = nullptr;
    QCheckBox* m_liveIdSearch = nullptr;
    QLabel* m_label7 = nullptr;

    QGroupBox* m_productRange = nullptr;
    QHash<ProductRange, QRadioButton*> m_ranges;
    QLabel* m_labelHint = nullptr;

    QGroupBox* m_language = nullptr;
    QCheckBox* m_overwriteLanguage = nullptr;
    QComboBox* m_languageBox = nullptr;

    QGroupBox* m_shopLink = nullptr;
    QRadioButton* m_ols = nullptr;
    QRadioButton* m_cpq = nullptr;

    QGroupBox* m_alignment = nullptr;
    QList<QRadioButton*> m_placements;

    QCheckBox* m_outdated = nullptr;
    QCheckBox* m_stayOnTop = nullptr;
    QSpinBox* m_maxHistory = nullptr;
    QSpinBox* m_maxPhotoWidth = nullptr;
    QComboBox* m_browser = nullptr;
    QCheckBox* m_buttonsWithText = nullptr;
    QCheckBox* m_trsCopy = nullptr;
    QPushButton* m_checkForNewVersion = nullptr;
    QLabel* m_userDomain = nullptr;
    QLabel* m_userId = nullptr;
    QLabel* m_windowsLanguage = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace kx
