/*
 * A modal dialog that shows an original article beside up to three alternatives and ends with a
 * result code telling the caller what to do. The caller fills it with prepare, setOriginal and
 * setAlternative, runs it, and afterwards reads alternativeShown, alternativeQuantity and remark.
 * The replace, insert, insert-all, skip and skip-all buttons each end the dialog with their own
 * result. A left click on an alternative's box or texts does the same as that alternative's
 * replace button. The comparison buttons only emit signals and leave the dialog open.
 */
#include "partslist/ui/alternativeform.h"

#include "partslist/partslistchecks.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx {

namespace {

// Pictures are fitted into a square of this size, and the image labels are fixed to the same size.
constexpr int kPictureSize = 96;

// The result each alternative's replace and insert-below choices end the dialog with.
constexpr std::array<int, 3> kReplaceResults{alternativeresult::Replace1, alternativeresult::Replace2,
                                             alternativeresult::Replace3};
constexpr std::array<int, 3> kInsertResults{alternativeresult::Insert1, alternativeresult::Insert2,
                                            alternativeresult::Insert3};

// These labels get no text interaction, so their text can be read and clicked but not selected.
QLabel* namedLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// A null picture clears the label. Any other picture is scaled to fit 96 by 96 with its aspect
// ratio kept, so 200 by 100 becomes 96 by 48.
void showPicture(QLabel* image, const QPixmap& picture)
{
    image->setPixmap(picture.isNull() ? QPixmap()
                                      : picture.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
}

} // namespace

AlternativeForm::AlternativeForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAlternative"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);

    m_original = new QGroupBox(this);
    m_original->setObjectName(QStringLiteral("GroupBoxOriginalProduct"));
    auto* originalLayout = new QVBoxLayout(m_original);
    m_originalImage = namedLabel(QStringLiteral("ImageOriginal"), m_original);
    m_originalImage->setFixedSize(kPictureSize, kPictureSize);
    m_originalPartNo = namedLabel(QStringLiteral("LabelPartNo"), m_original);
    m_originalType = namedLabel(QStringLiteral("LabelTypeCode"), m_original);
    m_originalDescription = namedLabel(QStringLiteral("LabelDESCRIPTION"), m_original);
    m_originalDescription->setWordWrap(true);
    m_originalPackingUnit = namedLabel(QStringLiteral("LabelPU"), m_original);
    m_originalQuantity = new QLineEdit(m_original);
    m_originalQuantity->setObjectName(QStringLiteral("EditQuantity"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_originalImage, m_originalPartNo, m_originalType,
                                         m_originalDescription, m_originalPackingUnit, m_originalQuantity}) {
        originalLayout->addWidget(w);
    }
    originalLayout->addStretch(1);
    row->addWidget(m_original);

    // Groups are numbered 1 to 3 in object names and signals, but are stored at index k - 1 in
    // m_groups.
    for (int k = 1; k <= 3; ++k) {
        Group& g = m_groups[size_t(k - 1)];
        const QString n = QString::number(k);
        g.box = new QGroupBox(this);
        g.box->setObjectName(QStringLiteral("GroupBoxAlternative") + n);
        auto* groupLayout = new QVBoxLayout(g.box);
        g.image = namedLabel(QStringLiteral("ImageAlternative") + n, g.box);
        g.image->setFixedSize(kPictureSize, kPictureSize);
        g.partNo = namedLabel(QStringLiteral("LabelAlternative%1PartNo").arg(k), g.box);
        g.type = namedLabel(QStringLiteral("LabelAlternative%1Type").arg(k), g.box);
        g.description = namedLabel(QStringLiteral("LabelAlternative%1Decription").arg(k), g.box);
        g.description->setWordWrap(true);
        g.packingUnit = namedLabel(QStringLiteral("LabelAlternative%1PU").arg(k), g.box);
        g.quantity = new QLineEdit(g.box);
        g.quantity->setObjectName(QStringLiteral("EditAlternative%1Quantity").arg(k));
        g.difference = namedLabel(QStringLiteral("LabelAlternative%1Difference").arg(k), g.box);
        g.difference->setWordWrap(true);
        g.difference->setStyleSheet(QStringLiteral("color: #D00019;"));
        g.replace = new QPushButton(QStringLiteral("\u2194"), g.box);
        g.replace->setObjectName(QStringLiteral("BtnAlternative%1Replace").arg(k));
        g.insertBelow = new QPushButton(QStringLiteral("\u21B3"), g.box);
        g.insertBelow->setObjectName(QStringLiteral("BtnAlternative%1InsertBelow").arg(k));
        g.cadCompare = new QPushButton(QStringLiteral("3D \u21C4"), g.box);
        g.cadCompare->setObjectName(QStringLiteral("CADCompareAlternative") + n);
        for (QWidget* w : std::initializer_list<QWidget*>{g.image, g.partNo, g.type, g.description,
                                                          g.packingUnit, g.quantity, g.difference}) {
            groupLayout->addWidget(w);
        }
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(g.replace);
        buttons->addWidget(g.insertBelow);
        buttons->addWidget(g.cadCompare);
        groupLayout->addLayout(buttons);
        groupLayout->addStretch(1);
        row->addWidget(g.box);

        // A click on the group or its texts chooses the alternative as a replacement.
        for (QWidget* w : std::initializer_list<QWidget*>{g.box, g.image, g.partNo, g.type, g.description,
                                                          g.packingUnit, g.difference}) {
            // The quantity edit and the buttons are not watched, so typing a quantity or pressing
            // a button never triggers the replace click.
            w->installEventFilter(this);
            w->setCursor(Qt::PointingHandCursor);
        }
        // Each lambda captures its own result and k by value, so every group's buttons end the
        // dialog with that group's codes.
        const int replaceResult = kReplaceResults[size_t(k - 1)];
        const int insertResult = kInsertResults[size_t(k - 1)];
        connect(g.replace, &QPushButton::clicked, this, [this, replaceResult] { done(replaceResult); });
        connect(g.insertBelow, &QPushButton::clicked, this, [this, insertResult] { done(insertResult); });
        // The dialog stays open, and k is passed as 1 to 3.
        connect(g.cadCompare, &QPushButton::clicked, this, [this, k] { Q_EMIT cadCompareRequested(k); });
    }

    auto* remarkRow = new QHBoxLayout;
    m_remarksLabel = namedLabel(QStringLiteral("LabelRemarks"), this);
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("EditAlternativeRemark"));
    remarkRow->addWidget(m_remarksLabel);
    remarkRow->addWidget(m_remark, 1);
    layout->addLayout(remarkRow);

    auto* bottom = new QHBoxLayout;
    auto* compare = new QPushButton(QStringLiteral("Compare"), this);
    compare->setObjectName(QStringLiteral("AlternativeDatasheetCompare"));
    connect(compare, &QPushButton::clicked, this, &AlternativeForm::compareRequested);
    m_insertAll = new QPushButton(QStringLiteral("\u21B3 \u21B3 \u21B3"), this);
    m_insertAll->setObjectName(QStringLiteral("BtnAlternativeALLInsertBelow"));
    connect(m_insertAll, &QPushButton::clicked, this, [this] { done(alternativeresult::InsertAll); });
    m_skip = new QPushButton(this);
    m_skip->setObjectName(QStringLiteral("ButtonSkip"));
    connect(m_skip, &QPushButton::clicked, this, [this] { done(alternativeresult::Skip); });
    m_skipAll = new QPushButton(this);
    m_skipAll->setObjectName(QStringLiteral("ButtonSkipAll"));
    connect(m_skipAll, &QPushButton::clicked, this, [this] { done(alternativeresult::SkipAll); });
    bottom->addWidget(compare);
    bottom->addWidget(m_insertAll);
    bottom->addStretch(1);
    bottom->addWidget(m_skip);
    bottom->addWidget(m_skipAll);
    layout->addLayout(bottom);
    // Sets the default Skip and Skip All texts and an empty remarks label, so the dialog has
    // usable captions before any outside call to prepare.
    prepare(QString(), QString(), QString());
}

// Empty captions fall back to English defaults, and the arrow prefix is kept either way. The
// difference texts of all groups are cleared; pictures and other texts stay until the next
// setAlternative.
void AlternativeForm::prepare(const QString& skip, const QString& skipAll, const QString& remarksLabel)
{
    m_skip->setText(QStringLiteral("\u2BC8 ") + (skip.isEmpty() ? QStringLiteral("Skip") : skip));
    m_skipAll->setText(QStringLiteral("\u2BC8\u2BC8 ") +
                       (skipAll.isEmpty() ? QStringLiteral("Skip All") : skipAll));
    m_remarksLabel->setText(remarksLabel);
    for (Group& g : m_groups) {
        g.difference->clear();
    }
}

void AlternativeForm::setOriginal(const AlternativeArticleView& view, const QString& remarksCaption)
{
    showPicture(m_originalImage, view.picture);
    m_originalPartNo->setText(view.partNo);
    m_originalType->setText(view.type);
    m_originalDescription->setText(view.description);
    m_originalPackingUnit->setText(view.packingUnitText);
    m_originalQuantity->setText(view.quantity);
    // The remarks caption replaces whatever prepare set.
    m_remarksLabel->setText(remarksCaption);
}

// k must be 1 to 3. A null view hides that group and leaves its old texts unchanged. A non-null
// view shows the group and replaces its picture, texts and tooltips.
void AlternativeForm::setAlternative(int k, const AlternativeArticleView* view)
{
    Group& g = m_groups[size_t(k - 1)];
    g.box->setVisible(view != nullptr);
    if (k == 2) {
        // Inserting all makes sense only with more than one alternative.
        m_insertAll->setVisible(view != nullptr);
    }
    if (!view) {
        return;
    }
    showPicture(g.image, view->picture);
    g.partNo->setText(view->partNo);
    g.type->setText(view->type);
    g.description->setText(view->description);
    g.packingUnit->setText(view->packingUnitText);
    g.quantity->setText(view->quantity);
    g.difference->setText(view->difference);
    g.replace->setToolTip(view->replaceHint);
    g.insertBelow->setToolTip(view->insertHint);
}

void AlternativeForm::setAlternativeTitle(const QString& title)
{
    // Titles number the groups from 1: the title "Alternative" gives "Alternative 1" to
    // "Alternative 3".
    for (size_t k = 0; k < m_groups.size(); ++k) {
        m_groups[k].box->setTitle(title + u' ' + QString::number(k + 1));
    }
}

// isHidden reflects only an explicit hide, so the answer is correct before the dialog itself is
// shown, when isVisible would still be false.
bool AlternativeForm::alternativeShown(int k) const
{
    return !m_groups[size_t(k - 1)].box->isHidden();
}

QString AlternativeForm::alternativeQuantity(int k) const
{
    // Surrounding blanks are removed, and an empty field gives an empty string.
    return m_groups[size_t(k - 1)].quantity->text().trimmed();
}

QString AlternativeForm::remark() const
{
    return m_remark->text();
}

void AlternativeForm::setRemark(const QString& text)
{
    m_remark->setText(text);
}

// A left-button release on a group box, or on a watched widget whose parent is that box, ends the
// dialog with that group's replace result and consumes the event. Other events and other buttons
// go on to QDialog.
bool AlternativeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (size_t k = 0; k < m_groups.size(); ++k) {
            const Group& g = m_groups[k];
            // Every watched child was created with g.box as its parent, so the parent test finds
            // its group.
            if (watched == g.box || watched->parent() == g.box) {
                done(kReplaceResults[k]);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx
