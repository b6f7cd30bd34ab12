#pragma once

#include <QDialog>
#include <QPixmap>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx {

// One article as the alternatives dialog shows it.
struct AlternativeArticleView
{
    QPixmap picture;
    QString partNo;
    QString type;
    QString description;
    QString packingUnitText; // column-12 caption + "=" + unit
    QString quantity;
    QString difference;
    QString replaceHint;
    QString insertHint;
};

// TFormAlternative: the entry's own article and up to three alternatives, each of which may
// replace the entry or go below it. The dialog ends with the result codes of alternativeresult
// (partslist/partslistchecks.h); the compare buttons leave it open.
class AlternativeForm : public QDialog
{
    Q_OBJECT
public:
    explicit AlternativeForm(QWidget* parent = nullptr);

    // Captions of Skip, Skip All and the remarks label; the difference labels are emptied.
    void prepare(const QString& skip, const QString& skipAll, const QString& remarksLabel);
    void setOriginal(const AlternativeArticleView& view, const QString& remarksCaption);
    // The groups of the alternatives are titled with this and their number ("Alternative 2").
    void setAlternativeTitle(const QString& title);
    // k = 1..3; a group without a view is hidden.
    void setAlternative(int k, const AlternativeArticleView* view);
    bool alternativeShown(int k) const;
    // The quantity the user left in alternative k's field.
    QString alternativeQuantity(int k) const;
    QString remark() const;
    void setRemark(const QString& text);

Q_SIGNALS:
    void compareRequested();
    void cadCompareRequested(int alternative);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Group
    {
        QGroupBox* box = nullptr;
        QLabel* image = nullptr;
        QLabel* partNo = nullptr;
        QLabel* type = nullptr;
        QLabel* description = nullptr;
        QLabel* packingUnit = nullptr;
        QLineEdit* quantity = nullptr;
        QLabel* difference = nullptr;
        QPushButton* replace = nullptr;
        QPushButton* insertBelow = nullptr;
        QPushButton* cadCompare = nullptr;
    };

    QGroupBox* m_original = nullptr;
    QLabel* m_originalImage = nullptr;
    QLabel* m_originalPartNo = nullptr;
    QLabel* m_originalType = nullptr;
    QLabel* m_originalDescription = nullptr;
    QLabel* m_originalPackingUnit = nullptr;
    QLineEdit* m_originalQuantity = nullptr;
    std::array<Group, 3> m_groups{};
    QLabel* m_remarksLabel = nullptr;
    QLineEdit* m_remark = nullptr;
    QPushButton* m_insertAll = nullptr;
    QPushButton* m_skip = nullptr;
    QPushButton* m_skipAll = nullptr;
};

} // namespace kx
