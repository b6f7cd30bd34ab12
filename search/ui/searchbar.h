#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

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
    QLabel* searchLabel() const { return m_label; }
    QSpinBox* quantity() const { return m_quantity; }

    void setSecondLineVisible(bool visible);
    bool secondLineVisible() const;
    // Puts a row's type text into the fields: "ID1 | ID2" fills both.
    void showTypeText(const QString& typeText);
    void clearFields();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QLineEdit* m_editId1 = nullptr;
    QLineEdit* m_editId2 = nullptr;
    QLineEdit* m_editX = nullptr;
    QLabel* m_lengthRange = nullptr;
    QComboBox* m_custNo = nullptr;
    QSpinBox* m_quantity = nullptr;
};

} // namespace kx
