#pragma once

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace kx {

// The search fields above the results: the ordering code in one or two lines, the length of
// articles with a length to give, the quantity and the customer's search keys.
class SearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit SearchBar(QWidget* parent = nullptr);

    QLineEdit* editId1() const { return m_editId1; }
    QLineEdit* editId2() const { return m_editId2; }
    QLineEdit* editX() const { return m_editX; }
    // LabelX2: the allowed range of the length, shown together with the length field.
    QLabel* lengthRange() const { return m_lengthRange; }
    QComboBox* custNoBox() const { return m_custNo; }
    // BtnAdditionalSearchDocumentation: the documentation of the chosen key; shown by the key file.
    QToolButton* keyDocumentationButton() const { return m_keyDocumentation; }
    // BtnAddToAddSearchKey: adds the focused article to the customer's keys; shown with the box.
    QToolButton* addToSearchKeysButton() const { return m_addToKeys; }
    QLabel* searchLabel() const { return m_label; }
    QSpinBox* quantity() const { return m_quantity; }

    // The "🔎" buttons at the right end of EditID1 and EditID2 (ButtonSearchClick).
    QAction* searchButton1() const { return m_searchButton1; }
    QAction* searchButton2() const { return m_searchButton2; }

    // A widget at the right end of the search line (the switches of the keys that act on it).
    void addTrailingWidget(QWidget* widget);

    void setSecondLineVisible(bool visible);
    bool secondLineVisible() const;
    // Puts a row's type text into the fields: "ID1 | ID2" fills both.
    void showTypeText(const QString& typeText);
    void clearFields();

Q_SIGNALS:
    // One of the "🔎" buttons was clicked: search the web for what the fields show.
    void searchButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QLineEdit* m_editId1 = nullptr;
    QLineEdit* m_editId2 = nullptr;
    QLineEdit* m_editX = nullptr;
    QLabel* m_lengthRange = nullptr;
    QComboBox* m_custNo = nullptr;
    QToolButton* m_keyDocumentation = nullptr;
    QToolButton* m_addToKeys = nullptr;
    QSpinBox* m_quantity = nullptr;
    QAction* m_searchButton1 = nullptr;
    QAction* m_searchButton2 = nullptr;
};

} // namespace kx
