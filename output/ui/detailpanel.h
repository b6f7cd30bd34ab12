#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace kx {

struct ProductRow;
class LocalArchives;

// The focused article: part number, type code, description, photo and circuit symbol.
class DetailPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DetailPanel(QWidget* parent = nullptr);

    void setArchives(const LocalArchives* archives) { m_archives = archives; }
    // Shows the row's texts and pictures; nullptr shows the empty state.
    void showArticle(const ProductRow* row, const QString& partNoText);
    QString shownPartNo() const;

private:
    const LocalArchives* m_archives = nullptr;
    QLabel* m_partNo = nullptr;
    QLabel* m_typeCode = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_packingUnit = nullptr;
    QLabel* m_photo = nullptr;
    QLabel* m_symbol = nullptr;
};

} // namespace kx
