#pragma once

#include "partslist/quickadd.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kx {

// The quick-add dialog (TQuickAddForm): the pasted block, which columns it holds in which
// layout, the separator and the accessories. The block's own content picks the separator and
// switches off columns it cannot hold.
class QuickAddForm : public QDialog
{
    Q_OBJECT
public:
    using Strings = std::function<QString(int)>;
    explicit QuickAddForm(const Strings& text, QWidget* parent = nullptr);

    // Four sample articles (part number and type code) and a second identification code for the
    // sample labels and the example button.
    void setSamples(const QStringList& partNos, const QStringList& typeCodes, const QString& secondCode);
    // Column captions of the current list: quantity, part number, type and remarks.
    void setColumnCaptions(const QString& quantity, const QString& partNo, const QString& type,
                           const QString& remarks);
    // The customer-number layout is offered while an additional-search-key file is loaded and its
    // fast-type option is off; the panel takes the key legend colour.
    void setCustomerNumbers(bool offered, const QString& description, const QColor& colour);

    void setSeparatorTab(bool tab);
    void setLayoutOne(bool one);
    bool separatorTab() const;
    bool layoutOne() const;

    // Function-key presets: which columns of both layouts to read (quantities always off).
    void presetColumns(bool partNumbers, bool codes);

    QuickAddOptions options() const;
    QString text() const;
    void setText(const QString& text);

    // RBChange, CB_Click, QuickAddMemoChange and ButtonExampleClick.
    void rbChange();
    void cbClick();
    void memoChange();
    void exampleClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool layoutBox(int column) const; // 0 quantity, 1 part number, 2 code, 3 remarks
    QCheckBox* make(const char* name, const QString& text, bool checked, QWidget* parent);
    QLabel* label(const char* name, QWidget* parent);
    void placeAddButton();

    QPlainTextEdit* m_memo = nullptr;
    QRadioButton* m_rb1 = nullptr;
    QRadioButton* m_rb2 = nullptr;
    QRadioButton* m_rbCustomer = nullptr;
    QWidget* m_panelQc = nullptr;
    QCheckBox* m_no = nullptr;
    QCheckBox* m_partNo = nullptr;
    QCheckBox* m_type = nullptr;
    QCheckBox* m_comment = nullptr;
    QCheckBox* m_partNo2 = nullptr;
    QCheckBox* m_no2 = nullptr;
    QCheckBox* m_type2 = nullptr;
    QCheckBox* m_comment2 = nullptr;
    QCheckBox* m_qcNo = nullptr;
    QCheckBox* m_qcCustPartNo = nullptr;
    QRadioButton* m_tab = nullptr;
    QRadioButton* m_semicolon = nullptr;
    QCheckBox* m_recommended = nullptr;
    QCheckBox* m_all = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_example = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_labelNo1 = nullptr;
    QLabel* m_labelPartNo1 = nullptr;
    QLabel* m_labelType1 = nullptr;
    QLabel* m_labelType3 = nullptr;
    QLabel* m_labelNo2 = nullptr;
    QLabel* m_labelPartNo2 = nullptr;
    QLabel* m_labelType2 = nullptr;
    QWidget* m_bottom = nullptr;
    QString m_separator = QStringLiteral("\t");
    QStringList m_partNos;
    QStringList m_types;
    QString m_secondCode;
    bool m_detecting = false;
};

} // namespace kx
