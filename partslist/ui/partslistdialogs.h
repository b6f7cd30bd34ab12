#pragma once

#include "partslist/partslistentry.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kx {

// Which of the ten lists to empty, and whether the emptied lists get their default names back.
class PartsListDeleteAllDialog : public QDialog
{
    Q_OBJECT
public:
    using Strings = std::function<QString(int)>;
    PartsListDeleteAllDialog(const QStringList& captions, int currentNumber, const Strings& text,
                             QWidget* parent = nullptr);

    std::array<bool, 10> ticked() const;
    bool resetNames() const;

private:
    std::array<QCheckBox*, 10> m_lists{};
    QCheckBox* m_selectAll = nullptr;
    QCheckBox* m_reset = nullptr;
};

// The fields of one entry for editing, with stepping to the neighbours and fetching an article
// by part number or type code.
class PartsListEditDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PartsListEditDialog(QWidget* parent = nullptr);

    void load(const PartsListEntry& entry, int index, bool withNumber);
    // Writes quantity, part number, type code, designation, ID1, ID2 and remarks back.
    void store(PartsListEntry& entry) const;
    void focusColumn(int column);
    int focusedColumn() const;
    void clearArticleFields();
    void setConfigureAgainVisible(bool visible);
    // What the configure command produced goes into the ID1, ID2, part-number and type fields.
    void takeConfigured(const QString& id1, const QString& id2, const QString& partNo,
                        const QString& typeCode);

    QLineEdit* field(int column) const; // list column: 0 quantity, 2 part number, ...

Q_SIGNALS:
    void previousRequested();
    void nextRequested();
    void fetchByPartNoRequested(const QString& partNo);
    void fetchByTypeRequested(const QString& typeCode);
    void configureAgainRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_partNo = nullptr;
    QLineEdit* m_type = nullptr;
    QLineEdit* m_designation = nullptr;
    QLineEdit* m_id1 = nullptr;
    QLineEdit* m_id2 = nullptr;
    QLineEdit* m_remarks = nullptr;
    QPushButton* m_fetchPartNo = nullptr;
    QPushButton* m_fetchType = nullptr;
    QPushButton* m_configureAgain = nullptr;
    int m_lastColumn = 1;
};

} // namespace kx
