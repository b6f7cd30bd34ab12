#include "integration/ui/drilltempform.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx {

DrillTempForm::DrillTempForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DrillTempForm"));
    setWindowTitle(QStringLiteral("CAD"));
    auto* layout = new QVBoxLayout(this);
    m_drillTemplate = new QRadioButton(QStringLiteral("Drilling template"), this);
    m_drillTemplate->setObjectName(QStringLiteral("CBDrillTemplate"));
    auto* full = new QRadioButton(QStringLiteral("Complete CAD model"), this);
    full->setObjectName(QStringLiteral("CBFullCAD"));
    full->setChecked(true);
    layout->addWidget(m_drillTemplate);
    layout->addWidget(full);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

bool DrillTempForm::drillTemplateChosen() const
{
    return m_drillTemplate->isChecked();
}

} // namespace kx
