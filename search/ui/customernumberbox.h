#pragma once

#include <QComboBox>

namespace kx {

// The customer-number box of internal mode: the lines of the data folder's customer list,
// editable, as wide as its widest line.
class CustomerNumberBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CustomerNumberBox(QWidget* parent = nullptr);

    // Fills the box and widens it to the widest line + 24 pixels (plus a scroll bar when the
    // drop-down cannot show all lines).
    void setCustomers(const QStringList& lines);
};

} // namespace kx
