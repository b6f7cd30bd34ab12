/*
 * Builds a fixed-size question dialog with two drawn pictures and two radio buttons: one for a
 * drill template, one for the full CAD model, with the full model preselected. The dialog filters
 * mouse releases on both picture labels, so a click on a picture checks the matching radio button.
 * drillTemplate() reads the choice after the dialog closes. Button captions come from the text
 * callback and fall back to English when it returns an empty string.
 */
#include "integration/ui/drilltempform.h"

#include "base/stringnumbers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace kx {

namespace {

// Returns text unless it is empty, so a missing translation shows the built-in English caption
// instead of a blank radio button.
QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// The two pictures are drawn: a plate with its holes, and a block with a cylinder on it.
QPixmap drillTemplatePicture()
{
    // Both pictures share the 120 by 90 size so the two labels in row 0 line up. The white fill is
    // needed because a new QPixmap's contents are uninitialised.
    QPixmap pixmap(120, 90);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x37, 0x37, 0x37), 2));
    p.drawRect(15, 15, 90, 60);
    // Four corner holes 60 pixels apart across and 30 down, plus one at the plate's centre (15 +
    // 90/2 = 60, 15 + 60/2 = 45), each a circle of radius 6.
    for (const QPoint centre :
         {QPoint(30, 30), QPoint(90, 30), QPoint(30, 60), QPoint(90, 60), QPoint(60, 45)}) {
        p.drawEllipse(centre, 6, 6);
    }
    return pixmap;
}

QPixmap fullModelPicture()
{
    QPixmap pixmap(120, 90);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x37, 0x37, 0x37), 2));
    p.setBrush(QColor(0xE5, 0xE9, 0xEC));
    // The grey block fills the lower part. The blue top piece sits on its upper edge at y 40 and
    // is centred horizontally: 35 + 50/2 = 60 = 15 + 90/2.
    p.drawRect(15, 40, 90, 35);
    p.setBrush(QColor(0x00, 0x91, 0xDC));
    p.drawRect(35, 15, 50, 25);
    return pixmap;
}

} // namespace

DrillTempForm::DrillTempForm(const Strings& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DrillTempForm"));
    setWindowTitle(QStringLiteral("CAD"));
    // Only a title and a close button are requested, so the window offers no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QGridLayout(this);
    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(drillTemplatePicture());
    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(fullModelPicture());
    auto* question = new QLabel(QStringLiteral("?"), this);
    QFont big = question->font();
    big.setPointSize(36);
    big.setBold(true);
    question->setFont(big);
    question->setAlignment(Qt::AlignCenter);
    // Kept so eventFilter can tell which picture received the click.
    m_image1 = image1;
    m_image2 = image2;
    image1->installEventFilter(this);
    image2->installEventFilter(this);
    layout->addWidget(image1, 0, 0);
    layout->addWidget(question, 0, 1);
    layout->addWidget(image2, 0, 2);

    m_drillTemplate = new QRadioButton(orDefault(text(strings::DrillTemplate), "Drill template"), this);
    m_drillTemplate->setObjectName(QStringLiteral("CBDrillTemplate"));
    m_fullCad = new QRadioButton(orDefault(text(strings::FullCadModel), "Full featured CAD model"), this);
    m_fullCad->setObjectName(QStringLiteral("CBFullCAD"));
    // The full model is the default answer, so drillTemplate() is false if the user accepts
    // without touching anything.
    m_fullCad->setChecked(true);
    layout->addWidget(m_drillTemplate, 1, 0);
    layout->addWidget(m_fullCad, 1, 2);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 3);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (parent) {
        // Centred on the main window.
        adjustSize();
        // Example: parent centre (800, 450) and dialog rect centre (150, 100) give a top-left of
        // (650, 350).
        move(parent->geometry().center() - rect().center());
    }
}

bool DrillTempForm::drillTemplate() const
{
    // Both radio buttons have this dialog as parent, so they are auto-exclusive and checking one
    // unchecks the other.
    return m_drillTemplate->isChecked();
}

bool DrillTempForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release counts as a click; presses and every other event go on to the labels as
    // usual.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_image1) {
            m_drillTemplate->setChecked(true);
            // Returning true consumes the release after switching the choice.
            return true;
        }
        if (watched == m_image2) {
            m_fullCad->setChecked(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx
