#include "output/ui/detailpanel.h"

#include "catalogue/localarchives.h"
#include "search/productlist.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace kx {

namespace {
QLabel* makeLabel(const QString& name, QWidget* parent, qreal scale = 1.0, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QPixmap pictureFrom(const LocalArchives* archives, const QString& partNo, PictureKind kind)
{
    if (!archives || !archives->picturesAvailable()) {
        return {};
    }
    const std::optional<QByteArray> bytes = archives->localPicture(partNo, kind);
    QPixmap pixmap;
    if (bytes) {
        pixmap.loadFromData(*bytes, "JPG");
    }
    return pixmap;
}
} // namespace

DetailPanel::DetailPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelSubTop"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    auto* texts = new QGridLayout;
    texts->setVerticalSpacing(4);
    m_partNo = makeLabel(QStringLiteral("LabelPartNo"), this, 1.6, true);
    m_typeCode = makeLabel(QStringLiteral("LabelTypeCode"), this, 1.3, true);
    m_description = makeLabel(QStringLiteral("LabelDESCRIPTION"), this, 1.05);
    m_description->setWordWrap(true);
    m_packingUnit = makeLabel(QStringLiteral("LabelPackingUnit"), this);
    texts->addWidget(m_partNo, 0, 0);
    texts->addWidget(m_typeCode, 1, 0);
    texts->addWidget(m_description, 2, 0);
    texts->addWidget(m_packingUnit, 3, 0);
    texts->setRowStretch(4, 1);
    layout->addLayout(texts, 1);
    m_symbol = new QLabel(this);
    m_symbol->setObjectName(QStringLiteral("Image_Sym"));
    m_symbol->setFixedSize(96, 72);
    m_symbol->setAlignment(Qt::AlignCenter);
    m_photo = new QLabel(this);
    m_photo->setObjectName(QStringLiteral("ImagePhoto"));
    m_photo->setMinimumSize(160, 120);
    m_photo->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_symbol, 0, Qt::AlignTop);
    layout->addWidget(m_photo, 0, Qt::AlignTop);
}

QString DetailPanel::shownPartNo() const
{
    return m_partNo->text();
}

void DetailPanel::showArticle(const ProductRow* row, const QString& partNoText)
{
    if (!row) {
        m_partNo->clear();
        m_typeCode->clear();
        m_description->clear();
        m_packingUnit->clear();
        m_photo->clear();
        m_symbol->clear();
        return;
    }
    const ProductNodeData& d = row->data;
    m_partNo->setText(partNoText);
    m_typeCode->setText(d.typeCode);
    m_description->setText(d.description);
    m_packingUnit->setText(d.packingUnit.isEmpty() ? QString() : QStringLiteral("PU: ") + d.packingUnit);
    const QPixmap photo = pictureFrom(m_archives, d.partNo, PictureKind::Photo);
    m_photo->setPixmap(photo.isNull() ? QPixmap() : photo.scaled(200, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    const QPixmap symbol = pictureFrom(m_archives, d.partNo, PictureKind::SmallSymbol);
    m_symbol->setPixmap(symbol);
}

} // namespace kx
