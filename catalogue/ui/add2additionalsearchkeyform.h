#pragma once

#include "catalogue/additionalsearchkeys.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx {

// What the additional-search-key dialog is opened with: the focused row, the key selected in
// the key box, and the information columns and product filters it may edit.
struct SearchKeyFormInput
{
    QString partNo;
    QString typeCode;
    QString searchText1; // EditID1
    QString searchText2; // EditID2
    bool secondFieldShown = false;
    bool configurable = false;   // kind "F"
    bool lengthVariable = false; // kind "X"
    std::optional<AddSearchKey> selectedKey;
    std::array<QString, 4> rowInfo; // the row's information 1 to 4

    struct InfoColumn
    {
        bool loaded = false;
        bool allowEdit = false;
        QString caption;
    };
    std::array<InfoColumn, 4> info;

    struct Filter
    {
        bool exists = false;
        bool allowEdit = false;
        bool rowInFilter = false;
        QString caption; // of BtnFilterProductList<i>
        QString hint;
        QColor colour;
        QColor backColour; // the button's, so that the caption reads as on the button
    };
    std::array<Filter, 9> filters;

    QString keyDescription;
    QColor keyRowColour;
    QString addCaption; // the add button
    QString okCaption;  // the settings dialog's OK button, for editing a selected key
    QString cancelCaption;
    QString column1Caption; // product-list column 1 (type)
    QString column2Caption; // product-list column 2 (part number)
    QString lengthCaption;
};

// TAdd2AdditionalSearchKeyForm: adds the focused article to the customer's own numbers, or edits
// the key selected in the key box, and its product filters and editable information.
class Add2AdditionalSearchKeyForm : public QDialog
{
    Q_OBJECT
public:
    explicit Add2AdditionalSearchKeyForm(const SearchKeyFormInput& input, QWidget* parent = nullptr);

    // The key as the fields give it (Key = the customer number, PartNo = the maker part number).
    AddSearchKey key() const;
    // Filter i's box; nullopt when it was not offered.
    std::optional<bool> filterChecked(int i) const;
    // Information field i (1..4); nullopt when it was not shown.
    std::optional<QString> info(int i) const;

Q_SIGNALS:
    // The test button: open the documentation link.
    void testLinkRequested(const QString& link);

private:
    void fieldChanged();

    QLineEdit* m_custNo = nullptr;
    QLineEdit* m_partNo = nullptr;
    QLineEdit* m_id1 = nullptr;
    QLineEdit* m_id2 = nullptr;
    QLineEdit* m_docLink = nullptr;
    QLineEdit* m_photo = nullptr;
    QLineEdit* m_symbol = nullptr;
    std::array<QLineEdit*, 4> m_info{};
    std::array<QCheckBox*, 9> m_filters{};
    QPushButton* m_add = nullptr;
    QPushButton* m_test = nullptr;
};

} // namespace kx
